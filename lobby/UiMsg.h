#pragma once
// The program's own UI signals: emitted on the GUI thread only (by UILogic and the UI services
// after their hop), and connected by widgets in their constructors. Declared like the bus signals
// (Msg/Bus.h), defined once in UiMsg.cpp.
#include "Msg/Bus.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Data {
struct UserBasicInfo;
struct ZuIdentifier;
} // namespace Data

namespace UiMsg {

// A fatal error (Msg::EMDescIndex code) with the location that reported it.
VK_BUS_SIGNAL(Fatal_Error_Notify, void(int, const std::string&, int, const std::string&));
// A failed master-server request: request number, error (HTTP status or system error), and
// whether its processor already handled the failure itself.
VK_BUS_SIGNAL(Fatal_Http_Error_Notify, void(unsigned int, int, bool));
VK_BUS_SIGNAL(Global_Error_Notify, void(int, boost::shared_ptr<void>, const std::string&, int, const std::string&));
// After every personal-info answer: ok flag and error code (0 on success).
VK_BUS_SIGNAL(PersonalInfo_Return_Notify, void(bool, int));

// ---- UI services: what each one tells the widgets (emitted on the GUI thread) -------------------

// Personal information.
VK_BUS_SIGNAL(PersonalInfo_Updated_Notify, void());
VK_BUS_SIGNAL(SelfLevel_Changed_Notify, void());
VK_BUS_SIGNAL(NetBarInfo_Ready_Notify, void());
// 1 danger, 0 warning.
VK_BUS_SIGNAL(PunishWarning_Notify, void(int));
VK_BUS_SIGNAL(SelfCounter_Changed_Notify, void());
VK_BUS_SIGNAL(Messager_Changed_Notify, void());
VK_BUS_SIGNAL(SelfIcon_Changed_Notify, void());

// Chat: buddies, block list and counters.
VK_BUS_SIGNAL(Buddy_StatusChanged_Notify, void(const std::string& accountId));
VK_BUS_SIGNAL(OnlineBuddyCount_Notify, void(int));
VK_BUS_SIGNAL(BuddyList_Ready_Notify, void());
VK_BUS_SIGNAL(Buddy_Approved_Notify, void(const std::string& accountId));
VK_BUS_SIGNAL(Buddy_Removed_Notify, void(const std::string& name, const std::string& group));
VK_BUS_SIGNAL(AddBlock_Failed_Notify, void(int code));
VK_BUS_SIGNAL(Block_Added_Notify, void(int accountId, const std::string& name));
VK_BUS_SIGNAL(Block_Removed_Notify, void(int accountId));
VK_BUS_SIGNAL(SelfPraise_Changed_Notify, void(unsigned int likes));
VK_BUS_SIGNAL(UnreadMessageCount_Notify, void(int));
VK_BUS_SIGNAL(UnreadNotificationCount_Notify, void(int));

// Chat: net-bar, companion and live-broadcast lists.
VK_BUS_SIGNAL(NetBarMemberList_Ready_Notify, void());
VK_BUS_SIGNAL(NetBarMember_Online_Notify, void(boost::shared_ptr<Data::UserBasicInfo>));
VK_BUS_SIGNAL(NetBarMember_Offline_Notify, void(uint32_t accountId, const std::string& name));
VK_BUS_SIGNAL(NetBarMember_Changed_Notify, void(boost::shared_ptr<Data::UserBasicInfo>));
VK_BUS_SIGNAL(CompanionList_Ready_Notify, void());
VK_BUS_SIGNAL(LiveBroadcastList_Ready_Notify, void());

// Login queue: place and waiting seconds; the token closes the queue dialog.
VK_BUS_SIGNAL(AuthQueue_Status_Notify, void(unsigned int, unsigned int));
VK_BUS_SIGNAL(AuthToken_Ready_Notify, void());

// Team finder and team match.
VK_BUS_SIGNAL(Teamfinder_Leaver_Notify, void(boost::shared_ptr<void> leaverInfo));
VK_BUS_SIGNAL(Teamfinder_CountDownUpdate_Notify, void(unsigned int queueTime, unsigned int elapsedSeconds));
VK_BUS_SIGNAL(Teamfinder_ShowCountDown_Notify, void());
VK_BUS_SIGNAL(Teamfinder_HideCountDown_Notify, void());
VK_BUS_SIGNAL(Teamfinder_UpdateStatus_Notify, void());

// Store prices, user data and inventory.
VK_BUS_SIGNAL(ProductPrice_Ready_Notify, void());
VK_BUS_SIGNAL(UserData_Return_Notify, void(boost::shared_ptr<void> answer));
VK_BUS_SIGNAL(Inventory_Updated_Notify, void());

// Match records and battle.
VK_BUS_SIGNAL(MatchRecord_Return_Notify, void(boost::shared_ptr<void> record));
VK_BUS_SIGNAL(AccountRank_Changed_Notify, void(int oldRank, int newRank));

// Membership privilege.
VK_BUS_SIGNAL(UserIdentifier_Ready_Notify, void(const Data::ZuIdentifier&));
VK_BUS_SIGNAL(ZuPrivilegeGift_Return_Notify, void(boost::shared_ptr<void> answer));

// Training camp.
VK_BUS_SIGNAL(TrainingLevel_Return_Notify, void());
VK_BUS_SIGNAL(FinishTraining_Return_Notify, void(boost::shared_ptr<void> bonus));

} // namespace UiMsg
