#pragma once
// The chat side panel: page 0 the friends panel, page 1 the notification list (current after
// construction). The friends panel is made when first asked for (most often when first shown);
// until then a backlog keeps what it was told.
#include <QWidget>
#include <boost/signals2/connection.hpp>

#include "UI/Chat/FriendsPanelBacklog.h"

namespace Data {
struct ZuIdentifier;
}

class QStackedWidget;
class QTreeWidgetItem;
class CWChat;
class CWWidgetNotificationList;

// GUI thread.
class CWWidgetChatRelatedPages : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetChatRelatedPages(QWidget* parent = nullptr);

    // Shows the panel on the friends page with the friend group open.
    void showFriendList();
    void onUserIdentifier(const Data::ZuIdentifier& record);
    // The friend list's first item of that exact nickname, in any depth.
    bool findFriendItem(const QString& nickname, QWidget*& row, QTreeWidgetItem*& item);

    QStackedWidget* chatStackPages() const { return stack_; }
    // The friends panel, made on the first call.
    CWChat* chatUser();
    // The friends panel if it was made, else null.
    CWChat* madeChatUser() const { return chatUser_; }
    CWWidgetNotificationList* notificationList() const { return notifications_; }

private:
    QStackedWidget* stack_;
    QWidget* usersPage_;
    CWChat* chatUser_ = nullptr;
    FriendsPanelBacklog backlog_;
    CWWidgetNotificationList* notifications_;
    boost::signals2::scoped_connection identifierReady_;
};
