#include "UI/Message/MessageDisplayManager.h"

#include "DataPool/LogicState.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcPersonalInfo.h"
#include "UI/Toolkit/Dialogs/CWDialogGeneral.h"
#include "UI/Tasks/CWWidgetImplementTaskDlg.h"
#include "UI/Message/CWWidgetLevelUp.h"
#include "UI/Message/MessageQueue.h"
#include "UI/Window/FrmLobbyMain.h"
#include "UI/Window/FrameHost.h"
#include "View/FrameParts.h"

#include <boost/shared_ptr.hpp>

namespace {

// The logic thread sets and clears the flag; a copy of the record's pointer keeps it alive while
// it is read.
bool heroPicking()
{
    const boost::shared_ptr<Data::HeroPickingStructure> state =
        boost::atomic_load(&DataPool::LogicState::heropickingState_);
    return state && state->isPickingActive();
}

// The main window's pop-ups, made on first use.
PopupTargets mainWindowTargets()
{
    // Each getter looks the window up when called: the manager lives longer than the window.
    PopupTargets targets;
    targets.levelUp = []() -> CWWidgetLevelUp* {
        FrameParts* lobby = FrameHost::installedParts();
        return lobby && lobby->mainForm_ ? lobby->mainForm_->getLevelUpWidget() : nullptr;
    };
    targets.systemMessage = []() -> CWDialogGeneral* {
        FrameParts* lobby = FrameHost::installedParts();
        return lobby && lobby->mainForm_ ? lobby->mainForm_->getSystemMessageDialog() : nullptr;
    };
    targets.dailyTaskReward = []() -> CWWidgetImplementTaskDlg* {
        FrameParts* lobby = FrameHost::installedParts();
        return lobby && lobby->mainForm_ ? lobby->mainForm_->getDailyTaskRewardDialog() : nullptr;
    };
    return targets;
}

} // namespace

MessageDisplayManager& MessageDisplayManager::getInstance()
{
    static MessageDisplayManager manager;
    return manager;
}

MessageDisplayManager::MessageDisplayManager(MessageQueue* queue, const PopupTargets& targets)
    : queue_(queue), targets_(targets)
{
    connectConfirmations(this->targets());
}

MessageDisplayManager::~MessageDisplayManager() = default;

MessageQueue* MessageDisplayManager::queue() const
{
    return queue_ ? queue_ : MessageQueue::made();
}

PopupTargets MessageDisplayManager::targets() const
{
    if (targets_.levelUp || targets_.systemMessage || targets_.dailyTaskReward)
        return targets_;
    return mainWindowTargets();
}

void MessageDisplayManager::connectConfirmations(const PopupTargets& targets)
{
    // Unique: a pop-up made after this manager is wired on its first show, once.
    if (CWWidgetLevelUp* levelUp = targets.levelUpWidget())
        connect(levelUp, &CWWidgetLevelUp::confirmed, this, &MessageDisplayManager::displayNextMsg,
                Qt::UniqueConnection);
    if (CWWidgetImplementTaskDlg* task = targets.dailyTaskRewardDialog())
        connect(task, &CWWidgetImplementTaskDlg::sgClickConfirm, this, &MessageDisplayManager::displayNextMsg,
                Qt::UniqueConnection);
    if (CWDialogGeneral* system = targets.systemMessageDialog())
        connect(system, &QDialog::accepted, this, &MessageDisplayManager::displayNextMsg, Qt::UniqueConnection);
}

void MessageDisplayManager::setStopped(bool stopped)
{
    stopped_ = stopped;
    display();
}

void MessageDisplayManager::setTutorialHold(bool hold)
{
    tutorialHold_ = hold;
    display();
}

void MessageDisplayManager::onReadyToDisplay()
{
    setStopped(false);
}

void MessageDisplayManager::onStopDisplaying()
{
    setStopped(true);
}

void MessageDisplayManager::display()
{
    if (displaying_ || stopped_ || tutorialHold_)
        return;
    if (heroPicking())
        return;
    IMessage* message = queue() ? queue()->front() : nullptr;
    if (!message)
        return;
    const PopupTargets shownIn = targets();
    connectConfirmations(shownIn);
    displaying_ = true;
    // Without its pop-up (no main window yet) the message waits for the next attempt.
    if (!message->show(shownIn))
        displaying_ = false;
}

void MessageDisplayManager::displayNextMsg()
{
    // Only the shown message is confirmed: a confirmation while nothing is shown drops nothing.
    const bool wasShown = displaying_;
    displaying_ = false;
    MessageQueue* messages = queue();
    if (wasShown && messages)
        messages->popFront();
    if (messages && !messages->empty()) {
        display();
        return;
    }
    // All pop-ups confirmed: the player's data is read again.
    if (const boost::shared_ptr<UISvcPersonalInfo> info = findUISvc<UISvcPersonalInfo>(SvcPersonalInfo))
        info->requestPersonalInfo();
}
