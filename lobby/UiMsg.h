#pragma once
// The program's own UI signals: emitted on the GUI thread only (by UILogic and the UI services
// after their hop), and connected by widgets in their constructors.
#include <boost/shared_ptr.hpp>
#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <string>

namespace Data {
struct UserBasicInfo;
struct ZuIdentifier;
} // namespace Data

namespace UiMsg {

// A fatal error (Msg::EMDescIndex code) with the location that reported it.
extern boost::signals2::signal<void(int, const std::string&, int, const std::string&)> Fatal_Error_Notify;
// A failed master-server request: request number, error (HTTP status or system error), and
// whether its processor already handled the failure itself.
extern boost::signals2::signal<void(unsigned int, int, bool)> Fatal_Http_Error_Notify;
extern boost::signals2::signal<void(int, boost::shared_ptr<void>, const std::string&, int, const std::string&)>
    Global_Error_Notify;
// After every personal-info answer: ok flag and error code (0 on success).
extern boost::signals2::signal<void(bool, int)> PersonalInfo_Return_Notify;

// ---- UI services: what each one tells the widgets (emitted on the GUI thread) -------------------

// Personal information.
extern boost::signals2::signal<void()> PersonalInfo_Updated_Notify;
extern boost::signals2::signal<void()> SelfLevel_Changed_Notify;
extern boost::signals2::signal<void()> NetBarInfo_Ready_Notify;
// 1 danger, 0 warning.
extern boost::signals2::signal<void(int)> PunishWarning_Notify;
extern boost::signals2::signal<void()> SelfCounter_Changed_Notify;
extern boost::signals2::signal<void()> Messager_Changed_Notify;
extern boost::signals2::signal<void()> SelfIcon_Changed_Notify;

// Chat: buddies, block list and counters.
extern boost::signals2::signal<void(const std::string& accountId)> Buddy_StatusChanged_Notify;
extern boost::signals2::signal<void(int)> OnlineBuddyCount_Notify;
extern boost::signals2::signal<void()> BuddyList_Ready_Notify;
extern boost::signals2::signal<void(const std::string& accountId)> Buddy_Approved_Notify;
extern boost::signals2::signal<void(const std::string& name, const std::string& group)> Buddy_Removed_Notify;
extern boost::signals2::signal<void(int code)> AddBlock_Failed_Notify;
extern boost::signals2::signal<void(int accountId, const std::string& name)> Block_Added_Notify;
extern boost::signals2::signal<void(int accountId)> Block_Removed_Notify;
extern boost::signals2::signal<void(unsigned int likes)> SelfPraise_Changed_Notify;
extern boost::signals2::signal<void(int)> UnreadMessageCount_Notify;
extern boost::signals2::signal<void(int)> UnreadNotificationCount_Notify;

// Chat: net-bar, companion and live-broadcast lists.
extern boost::signals2::signal<void()> NetBarMemberList_Ready_Notify;
extern boost::signals2::signal<void(boost::shared_ptr<Data::UserBasicInfo>)> NetBarMember_Online_Notify;
extern boost::signals2::signal<void(uint32_t accountId, const std::string& name)> NetBarMember_Offline_Notify;
extern boost::signals2::signal<void(boost::shared_ptr<Data::UserBasicInfo>)> NetBarMember_Changed_Notify;
extern boost::signals2::signal<void()> CompanionList_Ready_Notify;
extern boost::signals2::signal<void()> LiveBroadcastList_Ready_Notify;

// Login queue: place and waiting seconds; the token closes the queue dialog.
extern boost::signals2::signal<void(unsigned int, unsigned int)> AuthQueue_Status_Notify;
extern boost::signals2::signal<void()> AuthToken_Ready_Notify;

// Team finder and team match.
extern boost::signals2::signal<void(boost::shared_ptr<void> leaverInfo)> Teamfinder_Leaver_Notify;
extern boost::signals2::signal<void(unsigned int queueTime, unsigned int elapsedSeconds)>
    Teamfinder_CountDownUpdate_Notify;
extern boost::signals2::signal<void()> Teamfinder_ShowCountDown_Notify;
extern boost::signals2::signal<void()> Teamfinder_HideCountDown_Notify;
extern boost::signals2::signal<void()> Teamfinder_UpdateStatus_Notify;

// Store prices, user data and inventory.
extern boost::signals2::signal<void()> ProductPrice_Ready_Notify;
extern boost::signals2::signal<void(boost::shared_ptr<void> answer)> UserData_Return_Notify;
extern boost::signals2::signal<void()> Inventory_Updated_Notify;

// Match records and battle.
extern boost::signals2::signal<void(boost::shared_ptr<void> record)> MatchRecord_Return_Notify;
extern boost::signals2::signal<void(int oldRank, int newRank)> AccountRank_Changed_Notify;

// Membership privilege.
extern boost::signals2::signal<void(const Data::ZuIdentifier&)> UserIdentifier_Ready_Notify;
extern boost::signals2::signal<void(boost::shared_ptr<void> answer)> ZuPrivilegeGift_Return_Notify;

// Training camp.
extern boost::signals2::signal<void()> TrainingLevel_Return_Notify;
extern boost::signals2::signal<void(boost::shared_ptr<void> bonus)> FinishTraining_Return_Notify;

} // namespace UiMsg
