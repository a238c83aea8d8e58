/*
 * Fills and shows the pop-up that belongs to each kind of queued message. Each show first asks the
 * targets for its widget and returns false without one, which keeps the message queued for a later
 * attempt. Until then the messages hold what they need: a level-up message owns its record, a task
 * message shares the packet, and a notification has copied its fields.
 */
#include "UI/Message/Messages.h"

#include "Data/LevelRewards.h"
#include "Data/SystemNotificationItem.h"
#include "Data/TaskPacket.h"
#include "UI/Toolkit/Dialogs/CWDialogGeneral.h"
#include "UI/Tasks/CWWidgetImplementTaskDlg.h"
#include "UI/Message/CWWidgetLevelUp.h"
#include "Products/IProduct.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/UITranslation.h"
#include "Utils/TextConv.h"

#include <QString>

namespace {

// The queue's own records: emptied before they are freed, so a stray copy of a choice pointer
// elsewhere cannot see a half-freed record.
void releaseLevelRewards(Data::LevelRewards* rewards)
{
    if (!rewards)
        return;
    rewards->level = -1;
    for (Data::LevelRewardItem* item : rewards->items)
        delete item;
    rewards->items.clear();
    delete rewards;
}

} // namespace

// The deleter travels with the shared pointer, so whichever copy goes last, here or in the widget,
// frees the items along with the record.
UpgradeRewardMessage::UpgradeRewardMessage(Data::LevelRewards* rewards) : rewards_(rewards, &releaseLevelRewards)
{
}

bool UpgradeRewardMessage::show(const PopupTargets& targets)
{
    CWWidgetLevelUp* widget = targets.levelUpWidget();
    if (!widget)
        return false;
    widget->setRewards(rewards_);
    widget->raise();
    widget->show();
    return true;
}

DailyTaskRewardMessage::DailyTaskRewardMessage(const boost::shared_ptr<void>& packet, int32_t group)
    : group_(group), packet_(packet)
{
}

bool DailyTaskRewardMessage::show(const PopupTargets& targets)
{
    CWWidgetImplementTaskDlg* dialog = targets.dailyTaskRewardDialog();
    if (!dialog)
        return false;
    const Data::TaskPacket* packet = static_cast<const Data::TaskPacket*>(packet_.get());
    const Data::Task* task = nullptr;
    // An index outside the packet's list leaves the task null; the dialog is still shown with it
    // and true is returned.
    if (packet && group_ >= 0 && std::size_t(group_) < packet->tasks.size())
        task = packet->tasks[std::size_t(group_)];
    dialog->setTasks(task);
    dialog->show();
    return true;
}

SystemNotificationMessage::SystemNotificationMessage(const Data::SystemNotificationItem& item)
    : kind_(item.typeCode),
      title_(item.title),
      body_(item.body),
      senderName_(item.senderName),
      senderAccountId_(item.senderAccountId),
      artifactId_(item.itemId),
      quantity_(item.quantity),
      duration_(item.duration)
{
}

std::string SystemNotificationMessage::text() const
{
    switch (kind_) {
    case 3:
        // The 0 is arg's field width, so the body goes in without padding. The bytes are copied
        // into the result before the temporary array is destroyed.
        return SingletonT<UITranslation>::getInstance()
            ->rechargeNotificationText.arg(QString::fromUtf8(body_.c_str()), 0)
            .toUtf8()
            .constData();
    // The name stays empty unless the id belongs to an artifact with a display name; the sentence
    // is built either way, ending in "x 2" for a quantity of 2.
    case 9: {
        std::string artifact;
        const IProduct* product = StoreDataService::getInstance()->findProductById(artifactId_);
        if (product && product->productType() == ProductTypeArtifact && product->displayName())
            artifact = wideToUtf8(product->displayName());
        return "玩家 " + senderName_ + " 赠送给你神器 " + artifact + " x " + std::to_string(quantity_);
    }
    default:
        // Kinds 1, 2 and 8 show their body; so does a kind the lobby does not know, rather than
        // the text of an earlier notice.
        return body_;
    }
}

bool SystemNotificationMessage::show(const PopupTargets& targets)
{
    CWDialogGeneral* dialog = targets.systemMessageDialog();
    if (!dialog)
        return false;
    // For kind 9, text does not read body_, so storing the sentence there cannot make a second
    // show wrap it again.
    if (kind_ == 9)
        body_ = text();
    dialog->setMessage(QString::fromUtf8(kind_ == 9 ? body_.c_str() : text().c_str()));
    dialog->show();
    dialog->raise();
    return true;
}
