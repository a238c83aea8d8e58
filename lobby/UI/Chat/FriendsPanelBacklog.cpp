#include "UI/Chat/FriendsPanelBacklog.h"

#include "DataPool/LogicState.h"
#include "UI/Chat/CWChat.h"
#include "UI/Chat/CWChatHeader.h"
#include "UI/Chat/CWLiveBroadcastPage.h"
#include "UI/Chat/CWNetBarPage.h"
#include "UiMsg.h"

#include <algorithm>
#include <set>

FriendsPanelBacklog::FriendsPanelBacklog()
{
    bus_.emplace_back(UiMsg::BuddyList_Ready_Notify.connect([this] { note(Kind::BuddyList); }));
    bus_.emplace_back(
        UiMsg::Buddy_StatusChanged_Notify.connect([this](const std::string& id) { note(Kind::Status, id); }));
    bus_.emplace_back(
        UiMsg::Buddy_Approved_Notify.connect([this](const std::string& id) { note(Kind::Approved, id); }));
    bus_.emplace_back(UiMsg::Block_Added_Notify.connect(
        [this](int id, const std::string&) { note(Kind::Block, std::string(), id); }));
    bus_.emplace_back(UiMsg::SelfLevel_Changed_Notify.connect([this] { note(Kind::SelfLevel); }));
    bus_.emplace_back(UiMsg::NetBarInfo_Ready_Notify.connect([this] { note(Kind::NetBarInfo); }));
    bus_.emplace_back(UiMsg::NetBarMemberList_Ready_Notify.connect([this] { note(Kind::NetBarMembers); }));
    bus_.emplace_back(UiMsg::NetBarMember_Online_Notify.connect(
        [this](boost::shared_ptr<Data::UserBasicInfo>) { note(Kind::NetBarMembers); }));
    bus_.emplace_back(
        UiMsg::NetBarMember_Offline_Notify.connect([this](uint32_t, const std::string&) { note(Kind::NetBarMembers); }));
    bus_.emplace_back(UiMsg::NetBarMember_Changed_Notify.connect(
        [this](boost::shared_ptr<Data::UserBasicInfo>) { note(Kind::NetBarMembers); }));
    bus_.emplace_back(UiMsg::CompanionList_Ready_Notify.connect([this] { note(Kind::Companions); }));
    bus_.emplace_back(UiMsg::LiveBroadcastList_Ready_Notify.connect([this] { note(Kind::LiveList); }));
    // A refused block shows its error whether or not the panel exists (the player may block from
    // elsewhere); once the panel is made, it shows it.
    bus_.emplace_back(UiMsg::AddBlock_Failed_Notify.connect([](int code) { CWChat::showAddBlockFailure(code); }));
    // Blocks lifted and buddies removed need no record: the block list and the friend group in the
    // chat state are kept up to date before they are announced, and the panel reads them whole.
    // Those added after the list are recorded only to come in the order a panel made at start-up
    // would have shown them: appended, one by one.
}

void FriendsPanelBacklog::note(Kind kind, const std::string& buddy, int blocked)
{
    latest_[Key(kind, buddy, blocked)] = ++arrivals_;
}

void FriendsPanelBacklog::replayInto(CWChat& panel)
{
    bus_.clear();
    std::vector<std::pair<unsigned long, Key>> order;
    order.reserve(latest_.size());
    for (const auto& entry : latest_)
        order.emplace_back(entry.second, entry.first);
    latest_.clear();
    std::sort(order.begin(), order.end());

    const boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    const auto isFriend = [&chat](const std::string& id) {
        return chat && chat->isGroupMember("friend", id);
    };
    // Replayed in the order they came, each announcement meets the panel as it stood then: one from
    // before the friend list finds no row, as it did; one from after finds the row.
    unsigned long listArrival = 0;
    for (const auto& entry : order)
        if (std::get<Kind>(entry.second) == Kind::BuddyList)
            listArrival = entry.first;
    std::set<std::string> laterBuddies;
    std::set<int> laterBlocks;
    for (const auto& entry : order) {
        if (listArrival == 0 || entry.first < listArrival)
            continue;
        if (std::get<Kind>(entry.second) == Kind::Approved)
            laterBuddies.insert(std::get<std::string>(entry.second));
        else if (std::get<Kind>(entry.second) == Kind::Block)
            laterBlocks.insert(std::get<int>(entry.second));
    }

    for (const auto& entry : order) {
        const std::string& buddy = std::get<std::string>(entry.second);
        switch (std::get<Kind>(entry.second)) {
        case Kind::BuddyList:
            panel.onBuddyListReady(laterBuddies, laterBlocks);
            break;
        case Kind::Status:
            panel.onBuddyStatusChanged(buddy);
            break;
        case Kind::Approved:
            // A buddy removed since then had his row taken out again.
            if (isFriend(buddy))
                panel.onBuddyApproved(buddy);
            break;
        case Kind::Block: {
            const int id = std::get<int>(entry.second);
            // Lifted since then: its row was taken out again.
            if (chat && laterBlocks.count(id)) {
                Data::UserBasicInfo blocked;
                if (chat->copyBlocked(id, blocked))
                    panel.onBlockAdded(id, blocked.name);
            }
            break;
        }
        case Kind::SelfLevel:
            panel.chatHeader()->updatePersonalInfo();
            break;
        case Kind::NetBarInfo:
            panel.netBarPage()->updateNetBarInfo();
            break;
        case Kind::NetBarMembers:
            // The service keeps the members as they came and went.
            panel.netBarPage()->rebuildMembers();
            break;
        case Kind::Companions:
            panel.onCompanionListReturned();
            break;
        case Kind::LiveList:
            panel.liveBroadcastPage()->refreshList();
            break;
        }
    }
}
