#include "UI/Chat/FriendsPanelBacklog.h"

#include "DataPool/LogicState.h"
#include "UI/Chat/CWChat.h"
#include "UI/Chat/CWChatHeader.h"
#include "UI/Chat/CWLiveBroadcastPage.h"
#include "UI/Chat/CWNetBarPage.h"
#include "UiMsg.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

const char* const kBuddyList = "list";
const char* const kSelfLevel = "level";
const char* const kNetBarInfo = "netbar";
const char* const kNetBarMembers = "members";
const char* const kCompanions = "companions";
const char* const kLiveList = "live";
const std::string kStatusOf = "status:";
const std::string kApprovedOf = "approved:";
const std::string kBlockOf = "block:";

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

FriendsPanelBacklog::FriendsPanelBacklog()
{
    bus_.emplace_back(UiMsg::BuddyList_Ready_Notify.connect([this] { note(kBuddyList); }));
    bus_.emplace_back(
        UiMsg::Buddy_StatusChanged_Notify.connect([this](const std::string& id) { note(kStatusOf + id); }));
    bus_.emplace_back(
        UiMsg::Buddy_Approved_Notify.connect([this](const std::string& id) { note(kApprovedOf + id); }));
    bus_.emplace_back(UiMsg::Block_Added_Notify.connect(
        [this](int id, const std::string&) { note(kBlockOf + std::to_string(id)); }));
    bus_.emplace_back(UiMsg::SelfLevel_Changed_Notify.connect([this] { note(kSelfLevel); }));
    bus_.emplace_back(UiMsg::NetBarInfo_Ready_Notify.connect([this] { note(kNetBarInfo); }));
    bus_.emplace_back(UiMsg::NetBarMemberList_Ready_Notify.connect([this] { note(kNetBarMembers); }));
    bus_.emplace_back(UiMsg::NetBarMember_Online_Notify.connect(
        [this](boost::shared_ptr<Data::UserBasicInfo>) { note(kNetBarMembers); }));
    bus_.emplace_back(
        UiMsg::NetBarMember_Offline_Notify.connect([this](uint32_t, const std::string&) { note(kNetBarMembers); }));
    bus_.emplace_back(UiMsg::NetBarMember_Changed_Notify.connect(
        [this](boost::shared_ptr<Data::UserBasicInfo>) { note(kNetBarMembers); }));
    bus_.emplace_back(UiMsg::CompanionList_Ready_Notify.connect([this] { note(kCompanions); }));
    bus_.emplace_back(UiMsg::LiveBroadcastList_Ready_Notify.connect([this] { note(kLiveList); }));
    // A refused block shows its error whether or not the panel exists (the player may block from
    // elsewhere); once the panel is made, it shows it.
    bus_.emplace_back(UiMsg::AddBlock_Failed_Notify.connect([](int code) { CWChat::showAddBlockFailure(code); }));
    // Blocks lifted and buddies removed need no record: the block list and the friend group in the
    // chat state are kept up to date before they are announced, and the panel reads them whole.
    // Those added after the list are recorded only to come in the order a panel made at start-up
    // would have shown them: appended, one by one.
}

void FriendsPanelBacklog::note(const std::string& key)
{
    latest_[key] = ++arrivals_;
}

void FriendsPanelBacklog::replayInto(CWChat& panel)
{
    bus_.clear();
    std::vector<std::pair<unsigned long, std::string>> order;
    order.reserve(latest_.size());
    for (const auto& entry : latest_)
        order.emplace_back(entry.second, entry.first);
    latest_.clear();
    std::sort(order.begin(), order.end());

    const boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    const auto isFriend = [&chat](const std::string& id) {
        if (!chat)
            return false;
        const auto group = chat->buddyGroups.find("friend");
        return group != chat->buddyGroups.end() && group->second.members.count(id) != 0;
    };
    // Replayed in the order they came, each announcement meets the panel as it stood then: one from
    // before the friend list finds no row, as it did; one from after finds the row.
    unsigned long listArrival = 0;
    for (const auto& entry : order)
        if (entry.second == kBuddyList)
            listArrival = entry.first;
    std::set<std::string> laterBuddies;
    std::set<int> laterBlocks;
    for (const auto& entry : order) {
        if (listArrival == 0 || entry.first < listArrival)
            continue;
        if (startsWith(entry.second, kApprovedOf))
            laterBuddies.insert(entry.second.substr(kApprovedOf.size()));
        else if (startsWith(entry.second, kBlockOf))
            laterBlocks.insert(std::atoi(entry.second.c_str() + kBlockOf.size()));
    }

    for (const auto& entry : order) {
        const std::string& key = entry.second;
        if (key == kBuddyList) {
            panel.onBuddyListReady(laterBuddies, laterBlocks);
        } else if (startsWith(key, kStatusOf)) {
            panel.onBuddyStatusChanged(key.substr(kStatusOf.size()));
        } else if (startsWith(key, kApprovedOf)) {
            const std::string id = key.substr(kApprovedOf.size());
            // A buddy removed since then had his row taken out again.
            if (isFriend(id))
                panel.onBuddyApproved(id);
        } else if (startsWith(key, kBlockOf)) {
            const int id = std::atoi(key.c_str() + kBlockOf.size());
            // Lifted since then: its row was taken out again.
            if (chat && laterBlocks.count(id)) {
                const auto blocked = chat->bannedUsers.find(id);
                if (blocked != chat->bannedUsers.end())
                    panel.onBlockAdded(id, blocked->second.name);
            }
        } else if (key == kSelfLevel) {
            panel.chatHeader()->updatePersonalInfo();
        } else if (key == kNetBarInfo) {
            panel.netBarPage()->updateNetBarInfo();
        } else if (key == kNetBarMembers) {
            // The service keeps the members as they came and went.
            panel.netBarPage()->rebuildMembers();
        } else if (key == kCompanions) {
            panel.onCompanionListReturned();
        } else if (key == kLiveList) {
            panel.liveBroadcastPage()->refreshList();
        }
    }
}
