/*
 * Shows one task of a daily-task group in a box over a dimmed backdrop and signals when the player
 * dismisses it. Control enters through setTasks: reset empties the box, a task is picked from the
 * group, showTask fills in its texts, picture and reward lines, and the badge and button are then
 * set to match the pick. Both buttons lead to slClickConfirm, so a listener to sgClickConfirm
 * cannot tell which one was pressed.
 */
#include "UI/Tasks/CWWidgetImplementTaskDlg.h"

#include "Data/Task.h"
#include "UI/Tasks/CWWidgetTaskReward.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWidgetRewardImage.h"

#include <QLabel>

CWWidgetImplementTaskDlg::CWWidgetImplementTaskDlg(QWidget* parent) : QWidget(parent), ui_(new Form())
{
    setObjectName("WidgetImplementTaskDlg");
    resize(1280, 730);
    Form& f = *ui_;
    f.background = new QWidget(this);
    f.background->setObjectName("background");
    f.background->setGeometry(0, 0, 1280, 730);
    f.background->setAttribute(Qt::WA_StyledBackground, true);
    f.background->setStyleSheet("background:rgba(0, 0, 0, 180);");
    f.dialog = new QWidget(this);
    f.dialog->setObjectName("dialog");
    // Centred on the 1280 x 730 page: (1280 - 264) / 2 = 508 and (730 - 454) / 2 = 138. The box is
    // a sibling of the backdrop, not its child, so the backdrop's style sheet, which has no
    // selector, does not cascade into it.
    f.dialog->setGeometry(508, 138, 264, 454);
    f.dialog->setAttribute(Qt::WA_StyledBackground, true);
    f.dialog->setStyleSheet("#dialog { border-image: url(:/newLauncher/images/task/bg.png); }");
    f.name = new QLabel(f.dialog);
    f.name->setObjectName("name");
    f.name->setTextFormat(Qt::PlainText); // task texts come from the server
    f.name->setGeometry(0, 0, 264, 42);
    f.name->setAlignment(Qt::AlignCenter);
    f.name->setStyleSheet("color: #bb956c; font: bold 16px \"Microsoft YaHei\";");
    f.img = new CWidgetRewardImage(f.dialog);
    f.img->setObjectName("img");
    f.img->setGeometry(74, 64, 116, 166);
    f.state = new QWidget(f.dialog);
    f.state->setObjectName("state");
    f.state->setGeometry(144, 107, 120, 123);
    f.state->setAttribute(Qt::WA_StyledBackground, true);
    f.reward = new QLabel(f.dialog);
    f.reward->setObjectName("reward");
    f.reward->setGeometry(14, 220, 46, 20);
    f.reward->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    f.reward->setStyleSheet("color: #82634a; font: 12px \"Microsoft YaHei\";");
    f.reward->setText(QString::fromUtf8("奖励"));
    f.r1 = new CWWidgetTaskReward(f.dialog);
    f.r1->setObjectName("r1");
    f.r1->setGeometry(14, 245, 210, 20);
    f.r2 = new CWWidgetTaskReward(f.dialog);
    f.r2->setObjectName("r2");
    f.r2->setGeometry(14, 270, 210, 20);
    f.desc = new QLabel(f.dialog);
    f.desc->setObjectName("desc");
    f.desc->setTextFormat(Qt::PlainText);
    f.desc->setGeometry(14, 300, 236, 90);
    f.desc->setWordWrap(true);
    f.desc->setStyleSheet("color: #afb7c4; font: 14px \"Microsoft YaHei\";");
    f.confirm = new CWGeneralButton(f.dialog);
    f.confirm->setObjectName("confirm");
    f.confirm->setGeometry(78, 406, 102, 35);
    f.confirm->setupButton(":/newLauncher/buttons/ok.png", QString(), false);
    f.confirm->setCursor(Qt::PointingHandCursor);
    f.complete = new CWGeneralButton(f.dialog);
    f.complete->setObjectName("complete");
    // Same rectangle as confirm, so the two must never be visible together; code that shows one
    // has to hide the other.
    f.complete->setGeometry(78, 406, 102, 35);
    f.complete->setupButton(":/newLauncher/buttons/complete.png", QString(), false);
    f.complete->setCursor(Qt::PointingHandCursor);
    f.asig = new QWidget(f.dialog);
    f.asig->setObjectName("asig");
    f.asig->setGeometry(15, 0, 24, 56);
    f.asig->setAttribute(Qt::WA_StyledBackground, true);
    f.asig->setStyleSheet("border-image: url(:/newLauncher/images/task/act.png);");
    connect(f.confirm, SIGNAL(clicked()), this, SLOT(slClickConfirm()));
    connect(f.complete, SIGNAL(clicked()), this, SLOT(slClickConfirm()));
    reset();
}

CWWidgetImplementTaskDlg::~CWWidgetImplementTaskDlg() = default;

// Also the fallback look: setTasks stops here for a null or empty group, which is why confirm
// stays visible and the player can still dismiss the box.
void CWWidgetImplementTaskDlg::reset()
{
    Form& f = *ui_;
    f.asig->hide();
    f.img->clearImage();
    f.name->clear();
    f.desc->clear();
    f.r1->clear();
    f.r2->clear();
    f.confirm->show();
    f.complete->hide();
    f.state->setStyleSheet(QString());
}

void CWWidgetImplementTaskDlg::setTasks(const Data::Task* group)
{
    reset();
    if (!group)
        return;
    Form& f = *ui_;
    f.asig->setVisible((group->flags & Data::Task::TypeOne) != 0);
    for (const Data::SubTask* task : group->subTasks) {
        // Bit 0 of the flags marks a reward already taken. A task at 5 of 5 with the bit clear is
        // picked; one at 4 of 5, or with the bit set, is passed over. The first match in list
        // order wins.
        if (task && task->curValue == task->threshold && !(task->flags & 1u)) {
            showTask(task);
            f.state->setStyleSheet("border-image: url(:/newLauncher/images/task/finish.png);");
            f.confirm->hide();
            f.complete->show();
            return;
        }
    }
    // Nothing is waiting to be collected, so the first task is presented as new, whatever its
    // progress. A null first entry leaves the box as reset made it.
    if (!group->subTasks.empty() && group->subTasks.front()) {
        showTask(group->subTasks.front());
        f.state->setStyleSheet("border-image: url(:/newLauncher/images/task/new.png);");
        f.confirm->show();
        f.complete->hide();
    }
}

// Fills in the content only; the badge and the choice of button belong to the caller. A null task
// leaves the earlier content standing.
void CWWidgetImplementTaskDlg::showTask(const Data::SubTask* task)
{
    if (!task)
        return;
    ui_->name->setText(QString::fromUtf8(task->name.c_str()));
    ui_->img->setReward(task, true);
    ui_->r1->setReward(&task->firstReward);
    ui_->r2->setReward(&task->secondReward);
    ui_->desc->setText(QString::fromUtf8(task->description.c_str()));
}

void CWWidgetImplementTaskDlg::slClickConfirm()
{
    // Hide before emitting: a directly connected listener may show the dialog again with the next
    // group, and a later hide would undo that.
    hide();
    emit sgClickConfirm();
}
