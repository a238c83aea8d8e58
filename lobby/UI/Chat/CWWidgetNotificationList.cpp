/*
 * Keeps a QListWidget in which each notification has a list item and a row widget laid over it.
 * addNotification() makes room, appends the pair, connects the row's answers to the main window's
 * slots and then lets the notification fill the row. The removal methods take out the item and
 * delete the row widget later, from the event loop. Adding hides the empty hint, but removing does
 * not bring it back: updateEmptyHint() has to be called for that.
 */
#include "UI/Chat/CWWidgetNotificationList.h"

#include "Controllers/SlotsMainWindow.h"
#include "Data/Notification.h"
#include "Data/NotificationStructure.h"
#include "UI/Toolkit/LobbyHost.h"
#include "UI/Chat/CWWidgetNotificationItem.h"
#include "UI/Toolkit/CWSimpleButton.h"

#include <QLabel>
#include <QListWidget>

CWWidgetNotificationList::CWWidgetNotificationList(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("cwNotification");
    resize(417, 744);
    QWidget* container = new QWidget(this);
    container->setObjectName("notificationContainer");
    container->setGeometry(0, 0, 349, 646);
    container->setStyleSheet("#notificationContainer {background-image: url(:/newLauncher/chat/notification_bg.png);"
                             "\nbackground-color: transparent;\nbackground-repeat: no-repeat;}");
    emptyHint_ = new QLabel(container);
    emptyHint_->setObjectName("noNotificationHint");
    emptyHint_->setGeometry(80, 240, 211, 51);
    emptyHint_->setAlignment(Qt::AlignCenter);
    emptyHint_->setStyleSheet("color: #b0b6c4; font: bold 16px \"Microsoft YaHei\";");
    emptyHint_->setText(tr("No Notification"));
    QLabel* label = new QLabel(container);
    label->setObjectName("label");
    label->setGeometry(10, 4, 339, 31);
    list_ = new QListWidget(container);
    list_->setObjectName("listWidget");
    list_->setGeometry(0, 46, 344, 600);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setResizeMode(QListView::Fixed);
    list_->setSpacing(4);
    list_->setSelectionRectVisible(true);
    list_->setStatusTip(QString());
    list_->setStyleSheet(
        "QListWidget {background: transparent; outline: none; border: none;}\n"
        "QListWidget::item {outline: none; background: transparent; margin-left: -4px;}\n"
        "QListWidget::item:focus, QListWidget::item:hover {border: none; outline: none;}\n"
        "QScrollBar:vertical {width: 8px; background: transparent; margin: 0px;}\n"
        "QScrollBar::handle:vertical {background: rgba(159, 162, 184, 140); border-width: 8px 0px 8px 0px;}\n"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical {height: 0px; background: transparent;}\n"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical {background: none;}");
    minimize_ = new CWSimpleButton(container);
    minimize_->setObjectName("minimizeButton");
    minimize_->setGeometry(320, 20, 24, 24);
    minimize_->setStyleSheet(
        "background: transparent;\nborder-image: url(:/newLauncher/buttons/setup_btn_mini.png);");
    minimize_->applyPreset(0, 1);
    minimize_->setScales(0.8, 1.0, 0.9, 0.8);
    minimize_->setAlphas(0.5, 1.0, 1.0, 0.3);
}

void CWWidgetNotificationList::addNotification(boost::shared_ptr<Data::Notification> notification)
{
    // The rows follow the notification list, which keeps its newest; the oldest row makes room.
    while (list_->count() >= int(Data::NotificationStructure::kMaxNotifications)) {
        // The widget is fetched while the item is still in the list, because the list finds it
        // through the item.
        if (QWidget* r = list_->itemWidget(list_->item(0))) {
            r->hide();
            r->deleteLater();
        }
        // takeItem() hands the item to the caller, who must delete it.
        delete list_->takeItem(0);
    }
    QListWidgetItem* item = new QListWidgetItem();
    CWWidgetNotificationItem* row = new CWWidgetNotificationItem(list_);
    // The list lays rows out by the item's size hint, not by the widget's size; without it the row
    // would not get its full 114 height.
    item->setSizeHint(row->size());
    list_->addItem(item);
    // The item must already be in the list for a widget to be set on it. From here the list owns
    // the row.
    list_->setItemWidget(item, row);
    // Without a host the row is still added and shown, but its answers go nowhere.
    if (LobbyHost* host = LobbyHost::installed()) {
        connect(row, SIGNAL(accepted(boost::shared_ptr<Data::Notification>)), &host->mainWindowSlots(),
                SLOT(on_NotificationList_ConfirmButton_Clicked(boost::shared_ptr<Data::Notification>)));
        connect(row, SIGNAL(rejected(boost::shared_ptr<Data::Notification>)), &host->mainWindowSlots(),
                SLOT(on_NotificationList_CancelButton_Clicked(boost::shared_ptr<Data::Notification>)));
    }
    if (list_->count() > 0 || emptyHint_->isVisible())
        emptyHint_->hide();
    // Comes last, so the row is in place and its answers are connected before the notification
    // starts to fill it.
    row->setNotification(notification);
}

// Null for an index outside the list, since item() answers null there, and also for an item whose
// widget is not a notification row.
CWWidgetNotificationItem* CWWidgetNotificationList::row(int index) const
{
    QListWidgetItem* item = list_->item(index);
    return item ? qobject_cast<CWWidgetNotificationItem*>(list_->itemWidget(item)) : nullptr;
}

void CWWidgetNotificationList::removeNotification(const std::string& id)
{
    for (int i = 0; i < list_->count(); ++i) {
        CWWidgetNotificationItem* r = row(i);
        if (r && r->notificationId() == id) {
            QListWidgetItem* item = list_->takeItem(i);
            // The answer that led here may still be running inside the row's button.
            r->hide();
            r->deleteLater();
            delete item;
            // Stopping here keeps the loop from going on with indexes that have shifted by the
            // removal.
            return;
        }
    }
}

// Removes the current item, whatever notification it holds; with no current item nothing happens.
// The hint is left as it was.
void CWWidgetNotificationList::removeListItem()
{
    QListWidgetItem* item = list_->currentItem();
    if (!item)
        return;
    if (QWidget* r = list_->itemWidget(item)) {
        r->hide();
        r->deleteLater();
    }
    // This is QListWidget::row(), which turns an item into its index, not this class's row().
    delete list_->takeItem(list_->row(item));
}

void CWWidgetNotificationList::updateEmptyHint()
{
    emptyHint_->setVisible(list_->count() == 0);
}

int CWWidgetNotificationList::count() const
{
    return list_->count();
}
