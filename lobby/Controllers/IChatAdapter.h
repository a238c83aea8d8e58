#pragma once
// How the UI bridge drives the chat side of the lobby (friend list, private-chat pop-up,
// notification page). Called on the GUI thread only.
#include <boost/shared_ptr.hpp>
#include <string>

namespace Data {
class Notification;
}

class IChatAdapter
{
public:
    virtual void hideChatPanels() = 0;
    virtual void showBuddySearchResult(std::string nickname, bool found) = 0;
    virtual void showFriendList() = 0;
    virtual void hideFriendList() = 0;
    virtual void showFriendPage() = 0;
    virtual void showGroupPage() = 0;
    virtual void openBuddyChat(std::string nickname) = 0;
    virtual void showChatPopup() = 0;
    virtual void hideChatPopup() = 0;
    virtual void showNotificationList() = 0;
    virtual void hideNotificationList() = 0;
    // time: the local time of day as "HH:MM".
    virtual void receiveBuddyMessage(std::string name, std::string time, std::string text) = 0;
    virtual void showOwnMessage(std::string name, std::string time, std::string text) = 0;
    virtual std::string getInputText() = 0;
    virtual void addNotification(boost::shared_ptr<Data::Notification> notification) = 0;
    virtual void removeNotification(std::string id) = 0;
    virtual bool isNotificationListVisible() = 0;
    virtual void reloadChatHistory() = 0;

protected:
    ~IChatAdapter() = default;
};
