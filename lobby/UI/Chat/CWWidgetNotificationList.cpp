#include "UI/Chat/CWWidgetNotificationList.h"

#include "Data/Notification.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

CWWidgetNotificationList::CWWidgetNotificationList(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("cwNotification");
    list_ = new QListWidget(this);
    list_->setObjectName("notificationList");
    emptyHint_ = new QLabel(tr("No Notification"), this);
    emptyHint_->setObjectName("emptyHint");
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(emptyHint_);
    layout->addWidget(list_, 1);
}

void CWWidgetNotificationList::addNotification(boost::shared_ptr<Data::Notification> notification)
{
    if (!notification)
        return;
    QListWidgetItem* item = new QListWidgetItem(QString::fromStdString(notification->time()), list_);
    item->setData(Qt::UserRole, QString::fromStdString(notification->id()));
}

void CWWidgetNotificationList::removeNotification(const std::string& id)
{
    const QString key = QString::fromStdString(id);
    for (int i = 0; i < list_->count(); ++i) {
        if (list_->item(i)->data(Qt::UserRole).toString() == key) {
            delete list_->takeItem(i);
            return;
        }
    }
}

void CWWidgetNotificationList::updateEmptyHint()
{
    emptyHint_->setVisible(list_->count() == 0);
}

int CWWidgetNotificationList::count() const
{
    return list_->count();
}
