#pragma once
// An in-lobby notification. Kinds derive from it; the notification process calls onConfirm,
// onIgnore and onFadeout on the logic thread, the UI calls type, acceptable and post on the
// GUI thread.
#include "Data/NotificationView.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <string>

namespace Data {
namespace Protocol {
struct ChatClientInfo;
}

class Notification
{
public:
    // Kinds as type() reports them; 1 to 3 are invitations.
    enum Type { General = 0, PremadeInvite = 1, GameRoomInvite = 2, AddBuddyRequest = 3, Praise = 4 };

    Notification();
    virtual ~Notification();
    virtual void onConfirm();
    virtual void onIgnore();
    virtual void onFadeout();
    virtual int type() const;
    virtual bool acceptable() const;
    virtual void post(NotificationView* view) const;

    // Unique among the notifications of this run.
    const std::string& id() const { return id_; }
    // "HH:MM" of the creation, local time.
    const std::string& time() const { return time_; }
    bool isRead() const { return read_; }
    void setRead(bool read) { read_ = read; }

    // The other player's chat record (a copy is kept).
    template <class Client>
    void setClient(const Client& client)
    {
        client_ = boost::make_shared<Client>(client);
    }
    boost::shared_ptr<const Protocol::ChatClientInfo> client() const
    {
        return boost::static_pointer_cast<const Protocol::ChatClientInfo>(client_);
    }
    // Account icon shown with the notification.
    void setIconId(const std::string& iconId) { iconId_ = iconId; }
    const std::string& iconId() const { return iconId_; }

protected:
    bool read_ = false;

private:
    std::string id_;
    std::string time_;
    std::string iconId_;
    boost::shared_ptr<const void> client_;
};

} // namespace Data
