#pragma once
// The notification page: one row per notification, in arrival order, a "No Notification" hint and
// a minimise button.
#include <QWidget>
#include <boost/shared_ptr.hpp>
#include <string>

namespace Data {
class Notification;
}

class QLabel;
class QListWidget;
class CWSimpleButton;
class CWWidgetNotificationItem;

// GUI thread.
class CWWidgetNotificationList : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetNotificationList(QWidget* parent = nullptr);

    void addNotification(boost::shared_ptr<Data::Notification> notification);
    // Removes the first row of that notification id; nothing when there is none. The hint waits
    // for the next updateEmptyHint.
    void removeNotification(const std::string& id);
    // Shows "No Notification" only while the list is empty.
    void updateEmptyHint();
    int count() const;
    CWWidgetNotificationItem* row(int index) const;

    QListWidget* listWidget() const { return list_; }
    QLabel* emptyHint() const { return emptyHint_; }
    CWSimpleButton* minimizeButton() const { return minimize_; }

public slots:
    void removeListItem();

private:
    QListWidget* list_;
    QLabel* emptyHint_;
    CWSimpleButton* minimize_;
};
