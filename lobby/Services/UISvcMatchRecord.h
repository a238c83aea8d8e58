#pragma once
// Service 6: a cache of the local player's last match-statistics records by match id, the
// match-record requests, and praising another player of a match.
#include <boost/shared_ptr.hpp>
#include <deque>
#include <map>
#include <string>

#include "Services/UISvcBase.h"
#include "Services/UISvcLink.h"

// GUI thread only; the bus handlers hop there first.
class UISvcMatchRecord : public UISvcBase
{
public:
    static const std::size_t kCacheSize = 20;

    void init() override;

    void requestMatchRecord(int matchId, const std::string& nickname);
    void praise(int matchId, int targetId);

    void onMatchStatReady(bool ok, int value);
    void onUIMatchRecord_Return_Notify(boost::shared_ptr<void> record);

    // record: a Data::MatchStatStructure. front: a finished match (newest); else an older record.
    void addRecord(const boost::shared_ptr<void>& record, bool front);
    bool hasRecord(int matchId) const { return records_.count(matchId) != 0; }
    std::size_t size() const { return records_.size(); }
    const std::deque<int>& order() const { return recordOrder_; }

private:
    std::map<int, boost::shared_ptr<void>> records_;
    // Cached ids, newest finished match first; each id at most once.
    std::deque<int> recordOrder_;
    UISvcLink link_;
};
