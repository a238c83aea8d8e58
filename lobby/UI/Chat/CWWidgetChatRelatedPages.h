#pragma once
// The chat side panel: page 0 the friends panel, page 1 the notification list (current after
// construction).
#include <QWidget>
#include <boost/signals2/connection.hpp>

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
    bool findFriendItem(const QString& nickname, QWidget*& row, QTreeWidgetItem*& item) const;

    QStackedWidget* chatStackPages() const { return stack_; }
    CWChat* chatUser() const { return chatUser_; }
    CWWidgetNotificationList* notificationList() const { return notifications_; }

private:
    QStackedWidget* stack_;
    CWChat* chatUser_;
    CWWidgetNotificationList* notifications_;
    boost::signals2::scoped_connection identifierReady_;
};
