#pragma once
// Another player asks to become the player's buddy.
#include "Data/Notification.h"

#include <string>

namespace Data {

class AddBuddyRequestNotification : public Notification
{
public:
    AddBuddyRequestNotification() {}
    AddBuddyRequestNotification(const std::string& accountId, const std::string& name)
        : accountId_(accountId), name_(name)
    {
    }

    void setAccountId(const std::string& accountId) { accountId_ = accountId; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& accountId() const { return accountId_; }
    const std::string& name() const { return name_; }

    // Accepting approves the request with the chat server.
    void onConfirm() override;
    int type() const override;
    bool acceptable() const override;
    void post(NotificationView* view) const override;

private:
    std::string accountId_;
    std::string name_;
};

} // namespace Data
