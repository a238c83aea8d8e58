#pragma once
// What the friends panel would have been told before it was made. The panel is made when first
// shown; its lists live in the chat state and the chat service, so what is kept here is only which
// announcements came, and in what order, to have the new panel read them as one made at start-up
// would have.
#include <boost/signals2/connection.hpp>
#include <map>
#include <string>
#include <tuple>
#include <vector>

class CWChat;

// GUI thread.
class FriendsPanelBacklog
{
public:
    FriendsPanelBacklog();

    // Brings a panel made now to what the announcements so far would have left on it, then stops
    // listening (the panel listens itself from then on).
    void replayInto(CWChat& panel);
    bool listening() const { return !bus_.empty(); }

private:
    enum class Kind { BuddyList, Status, Approved, Block, SelfLevel, NetBarInfo, NetBarMembers, Companions, LiveList };
    // A kind, and the account for the kinds that name one: a buddy's id, or a blocked account.
    using Key = std::tuple<Kind, std::string, int>;

    void note(Kind kind, const std::string& buddy = std::string(), int blocked = 0);

    // The latest announcement of each kind (and of each account), by arrival: a kind announced
    // again replaces its earlier place, so the record stays as small as the lists it stands for.
    std::map<Key, unsigned long> latest_;
    unsigned long arrivals_ = 0;
    std::vector<boost::signals2::scoped_connection> bus_;
};
