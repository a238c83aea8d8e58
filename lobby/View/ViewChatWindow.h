#pragma once
// The chat window adapter: what the UI bridge asks of the chat side panel and the private-chat
// pop-up. Stateless: every visible state lives in the two widgets.
#include <QObject>

#include "Data/BuddyGroup.h"
#include "Controllers/IChatAdapter.h"

#include <QString>

// GUI thread.
class ViewChatWindow : public QObject, public IChatAdapter
{
    Q_OBJECT
public:
    ViewChatWindow();

    void hideChatPanels() override;
    void showBuddySearchResult(std::string nickname, bool found) override;
    void showFriendList() override;
    void hideFriendList() override;
    void showFriendPage() override;
    void showGroupPage() override;
    void openBuddyChat(std::string nickname) override;
    void showChatPopup() override;
    void hideChatPopup() override;
    void showNotificationList() override;
    void hideNotificationList() override;
    void receiveBuddyMessage(std::string name, std::string time, std::string text) override;
    void showOwnMessage(std::string name, std::string time, std::string text) override;
    std::string getInputText() override;
    void addNotification(boost::shared_ptr<Data::Notification> notification) override;
    void removeNotification(std::string id) override;
    bool isNotificationListVisible() override;
    void reloadChatHistory() override;

    // The message view's document for a stored conversation, oldest line first.
    static QString historyHtml(const Data::ChatHistory& history);
};
