#include "UiMsg.h"

#include "Data/UserBasicInfo.h"
#include "Data/ZuIdentifier.h"

namespace UiMsg {

boost::signals2::signal<void(int, const std::string&, int, const std::string&)> Fatal_Error_Notify;
boost::signals2::signal<void(unsigned int, int, bool)> Fatal_Http_Error_Notify;
boost::signals2::signal<void(int, boost::shared_ptr<void>, const std::string&, int, const std::string&)>
    Global_Error_Notify;
boost::signals2::signal<void(bool, int)> PersonalInfo_Return_Notify;

boost::signals2::signal<void()> PersonalInfo_Updated_Notify;
boost::signals2::signal<void()> SelfLevel_Changed_Notify;
boost::signals2::signal<void()> NetBarInfo_Ready_Notify;
boost::signals2::signal<void(int)> PunishWarning_Notify;
boost::signals2::signal<void()> SelfCounter_Changed_Notify;
boost::signals2::signal<void()> Messager_Changed_Notify;
boost::signals2::signal<void()> SelfIcon_Changed_Notify;
boost::signals2::signal<void(const std::string& accountId)> Buddy_StatusChanged_Notify;
boost::signals2::signal<void(int)> OnlineBuddyCount_Notify;
boost::signals2::signal<void()> BuddyList_Ready_Notify;
boost::signals2::signal<void(const std::string& accountId)> Buddy_Approved_Notify;
boost::signals2::signal<void(const std::string& name, const std::string& group)> Buddy_Removed_Notify;
boost::signals2::signal<void(int code)> AddBlock_Failed_Notify;
boost::signals2::signal<void(int accountId, const std::string& name)> Block_Added_Notify;
boost::signals2::signal<void(int accountId)> Block_Removed_Notify;
boost::signals2::signal<void(unsigned int likes)> SelfPraise_Changed_Notify;
boost::signals2::signal<void(int)> UnreadMessageCount_Notify;
boost::signals2::signal<void(int)> UnreadNotificationCount_Notify;
boost::signals2::signal<void()> NetBarMemberList_Ready_Notify;
boost::signals2::signal<void(boost::shared_ptr<Data::UserBasicInfo>)> NetBarMember_Online_Notify;
boost::signals2::signal<void(uint32_t accountId, const std::string& name)> NetBarMember_Offline_Notify;
boost::signals2::signal<void(boost::shared_ptr<Data::UserBasicInfo>)> NetBarMember_Changed_Notify;
boost::signals2::signal<void()> CompanionList_Ready_Notify;
boost::signals2::signal<void()> LiveBroadcastList_Ready_Notify;
boost::signals2::signal<void(unsigned int, unsigned int)> AuthQueue_Status_Notify;
boost::signals2::signal<void()> AuthToken_Ready_Notify;
boost::signals2::signal<void(boost::shared_ptr<void> leaverInfo)> Teamfinder_Leaver_Notify;
boost::signals2::signal<void(unsigned int queueTime, unsigned int elapsedSeconds)>
    Teamfinder_CountDownUpdate_Notify;
boost::signals2::signal<void()> Teamfinder_ShowCountDown_Notify;
boost::signals2::signal<void()> Teamfinder_HideCountDown_Notify;
boost::signals2::signal<void()> Teamfinder_UpdateStatus_Notify;
boost::signals2::signal<void()> ProductPrice_Ready_Notify;
boost::signals2::signal<void(boost::shared_ptr<void> answer)> UserData_Return_Notify;
boost::signals2::signal<void()> Inventory_Updated_Notify;
boost::signals2::signal<void(boost::shared_ptr<void> record)> MatchRecord_Return_Notify;
boost::signals2::signal<void(int oldRank, int newRank)> AccountRank_Changed_Notify;
boost::signals2::signal<void(const Data::ZuIdentifier&)> UserIdentifier_Ready_Notify;
boost::signals2::signal<void(boost::shared_ptr<void> answer)> ZuPrivilegeGift_Return_Notify;
boost::signals2::signal<void()> TrainingLevel_Return_Notify;
boost::signals2::signal<void(boost::shared_ptr<void> bonus)> FinishTraining_Return_Notify;

} // namespace UiMsg
