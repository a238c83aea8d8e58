/*
 * Keeps match records of the local player in memory so that opening one again needs no new
 * request. Finished matches enter at the front of the order, fetched ones at the back.
 * requestMatchRecord answers from the cache or forwards the request, and either way the widgets
 * get the record through the same notification. The map holds the records, the id list decides
 * which one is dropped, and addRecord changes both together.
 */
#include "Services/UISvcMatchRecord.h"

#include <algorithm>
#include <boost/bind/bind.hpp>

#include "Data/MatchStatStructure.h"
#include "Msg/Auth.h"
#include "Msg/Chat.h"
#include "Msg/GameStatMsg.h"
#include "Msg/Lobby.h"
#include "Services/UISvcChatState.h"
#include "UiMsg.h"

using namespace boost::placeholders;

void UISvcMatchRecord::init()
{
    link_.keep(Msg::Lobby::UIMatchRecord_Return_Notify.connect(
        boost::bind(&UISvcMatchRecord::onUIMatchRecord_Return_Notify, this, _1)));
    link_.keep(Msg::GameStatMsg::UI_MatchStat_Ready_Notify.connect(
        boost::bind(&UISvcMatchRecord::onMatchStatReady, this, _1, _2)));
}

void UISvcMatchRecord::addRecord(const boost::shared_ptr<void>& record, bool front)
{
    if (!record)
        return;
    // Text that does not start with a number gives id 0, so such records share one entry.
    const int id = leadingNumber(boost::static_pointer_cast<Data::MatchStatStructure>(record)->matchId);
    // An id is listed once: a record for a cached match replaces it and takes the new place, so a
    // stale listing can never evict the newer record, and the list and the map stay the same size.
    const std::deque<int>::iterator listed = std::find(recordOrder_.begin(), recordOrder_.end(), id);
    if (listed != recordOrder_.end())
        recordOrder_.erase(listed);
    if (front)
        recordOrder_.push_front(id);
    else
        recordOrder_.push_back(id);
    records_[id] = record;
    // With 20 ids listed, a new one at the front pushes out the last; a new one at the back is
    // itself the 21st and is dropped again at once.
    while (recordOrder_.size() > kCacheSize) {
        records_.erase(recordOrder_.back());
        recordOrder_.pop_back();
    }
}

void UISvcMatchRecord::onMatchStatReady(bool ok, int value)
{
    UISVC_HOP(&UISvcMatchRecord::onMatchStatReady, this, ok, value);
    if (!ok)
        return;
    const boost::shared_ptr<Data::MatchStatStructure> current =
        boost::atomic_load(&DataPool::LogicState::matchStatStructure_);
    if (!current)
        return;
    // A copy of its own: the logic core fills the shared record again for the next match.
    addRecord(boost::shared_ptr<Data::MatchStatStructure>(new Data::MatchStatStructure(*current)), true);
}

void UISvcMatchRecord::onUIMatchRecord_Return_Notify(boost::shared_ptr<void> record)
{
    UISVC_HOP(&UISvcMatchRecord::onUIMatchRecord_Return_Notify, this, record);
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    // The cache key is the match id alone, without a player, so another player's record of the
    // same match must not get in. It is still passed to the widgets below.
    if (record && chat &&
        boost::static_pointer_cast<Data::MatchStatStructure>(record)->localPlayerName == chat->getNickname())
        addRecord(record, false);
    UiMsg::MatchRecord_Return_Notify(record);
}

void UISvcMatchRecord::requestMatchRecord(int matchId, const std::string& nickname)
{
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    if (chat && nickname == chat->getNickname()) {
        const std::map<int, boost::shared_ptr<void>>::const_iterator cached = records_.find(matchId);
        if (cached != records_.end()) {
            UiMsg::MatchRecord_Return_Notify(cached->second);
            return;
        }
    }
    Msg::Auth::MatchRecord_Required_Notify(matchId, nickname);
}

void UISvcMatchRecord::praise(int matchId, int targetId)
{
    const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
    Msg::Chat::ChatPraiseSignal(matchId, chat ? leadingNumber(chat->getSelfId()) : 0, targetId);
    // Marking the cached record as well lets a later showing from the cache include this praise
    // without asking again.
    const std::map<int, boost::shared_ptr<void>>::iterator cached = records_.find(matchId);
    if (cached != records_.end())
        boost::static_pointer_cast<Data::MatchStatStructure>(cached->second)->likedAccountIds.insert(targetId);
}
