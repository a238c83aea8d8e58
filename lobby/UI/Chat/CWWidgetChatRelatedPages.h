#pragma once
// The chat side panel: page 0 the friends panel, page 1 the notification list.
#include <QWidget>

class QStackedWidget;
class CWChat;
class CWWidgetNotificationList;

// GUI thread.
class CWWidgetChatRelatedPages : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetChatRelatedPages(QWidget* parent = nullptr);

    // Shows the panel on the friends page.
    void showFriendList();

    QStackedWidget* chatStackPages() const { return stack_; }
    CWChat* chatUser() const { return chatUser_; }
    CWWidgetNotificationList* notificationList() const { return notifications_; }

private:
    QStackedWidget* stack_;
    CWChat* chatUser_;
    CWWidgetNotificationList* notifications_;
};
