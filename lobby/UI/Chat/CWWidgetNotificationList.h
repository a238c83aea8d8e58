#pragma once
// The notification page's list: one row per notification, newest last, and a hint while empty.
#include <QWidget>
#include <boost/shared_ptr.hpp>
#include <string>

namespace Data {
class Notification;
}

class QLabel;
class QListWidget;

// GUI thread.
class CWWidgetNotificationList : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetNotificationList(QWidget* parent = nullptr);

    void addNotification(boost::shared_ptr<Data::Notification> notification);
    // Removes the first row of that notification id; nothing when there is none.
    void removeNotification(const std::string& id);
    // Shows "No Notification" only while the list is empty.
    void updateEmptyHint();
    int count() const;

private:
    QListWidget* list_;
    QLabel* emptyHint_;
};
