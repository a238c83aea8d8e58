#pragma once
// Service 1: the widgets' view of the local player. Stores the personal-info answer in the shared
// chat state, keeps the net-bar membership of the master login, warns about punish points, and
// changes the messager and the account icon (request first, the answer writes the chat state).
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>

#include "Data/DoubleIconFlag.h"
#include "Services/UISvcBase.h"
#include "Services/UISvcLink.h"

namespace Data {
namespace Protocol {
struct MasterLoginResponseData;
}
} // namespace Data

// GUI thread only; the bus handlers hop there first.
class UISvcPersonalInfo : public UISvcBase
{
public:
    // Punish points from which the main window warns (inclusive).
    static const int32_t kPunishWarning = 3000;
    static const int32_t kPunishDanger = 4000;

    void init() override;

    // Asks the master server again for the local player's personal info and owned items.
    void requestPersonalInfo();
    void changeMessager(uint32_t messagerId);
    uint32_t getMessager() const;
    void useIcon(const std::string& iconId);
    int32_t getSelfLevel() const;
    int32_t getSelfPraiseCount() const;
    // The account rank read as atoi reads it (0 when it does not start with a number).
    int32_t getSelfNumber() const;
    std::string getSelfId() const;
    std::string getSelfNickname() const;
    std::string getSelfIconId() const;
    // The chat state's list itself; null before the chat state exists.
    const Data::DoubleIconFlagList* getLimitedInventory() const;
    int32_t getSelfCounter() const;
    void setSelfCounter(int32_t value);
    // The local player's own user record is in a game (presence 4 or 5).
    bool isSelfStatus4or5() const;
    bool isSelf(const std::string& name) const;

    // Bus handlers.
    void onUIPersonalInfo_Return_Notify(bool ok, boost::shared_ptr<void> data, int code);
    void onMasterLogin_Return_Notify(boost::shared_ptr<Data::Protocol::MasterLoginResponseData> answer,
                                     const std::string& file, int line, const std::string& function);
    void onReceiveChatChangeMessager(bool ok);
    void onReceiveUseIcon();
    void onReceiveLevelUpRewards(boost::shared_ptr<void> data);

    // Read by the net-bar widgets: the tab shows when netBarId_ > 0.
    int32_t netBarId_ = 0;
    std::string netBarName_;
    int32_t netBarLevel_ = 0;

private:
    uint32_t pendingMessagerId_ = 0;
    std::string pendingIconId_;
    UISvcLink link_;
};
