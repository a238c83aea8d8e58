/*
 * Draws one task card: name, rewards, description, picture, progress and, for timed groups, the
 * time window. setTaskGroup blanks the card, picks the subtask to present and lets showCurrentTask
 * fill the labels, which ends in updateProgress for the counter and the bar. The group and subtask
 * are bare pointers, so the card holds the packet passed with them for as long as it uses them.
 * The width of the full bar is shared by all cards.
 */
#include "UI/Tasks/CWWidgetDetailedTask.h"

#include "Data/Task.h"
#include "QtUtils/TimeText.h"
#include "UI/Tasks/CWWidgetTaskReward.h"
#include "UI/Toolkit/CWidgetRewardImage.h"
#include "UI/Toolkit/UICommonFun.h"

#include <QLabel>

#include <algorithm>

namespace {

// Only exact equality counts as finished: 3 of 3 is, 2 of 3 is not.
bool finished(const Data::SubTask& task)
{
    return task.curValue == task.threshold;
}

QWidget* styled(QWidget* parent, const char* name, const QRect& geometry, const char* sheet)
{
    QWidget* w = new QWidget(parent);
    w->setObjectName(name);
    w->setGeometry(geometry);
    w->setAttribute(Qt::WA_StyledBackground, true);
    if (sheet)
        w->setStyleSheet(sheet);
    return w;
}

// The bar's full width, taken once from the first bar drawn; every card shares it.
int fullBarWidth(const QLabel* bar)
{
    // Must first be reached before a bar has been narrowed; a shortened bar measured here would
    // become the full width for every card.
    static const int full = bar->width();
    return full;
}

} // namespace

CWWidgetDetailedTask::CWWidgetDetailedTask(QWidget* parent) : QWidget(parent), ui_(new Form())
{
    setObjectName("WidgetDetailedTask");
    resize(220, 360);
    setStyleSheet("QWidget, QLabel { background: transparent; }");
    Form& f = *ui_;
    f.container = styled(this, "container", QRect(0, 0, 220, 360),
                         "#container { border-image: url(:/newLauncher/images/task/rew.png); }");
    f.r1 = new CWWidgetTaskReward(f.container);
    f.r1->setObjectName("r1");
    f.r1->setGeometry(10, 205, 200, 20);
    f.r2 = new CWWidgetTaskReward(f.container);
    f.r2->setObjectName("r2");
    f.r2->setGeometry(10, 225, 200, 20);
    f.name = makeStyledLabel(f.container, "name", QRect(0, 0, 220, 40),
                               "color: #bb956c; font: bold 16px \"Microsoft YaHei\";");
    f.name->setAlignment(Qt::AlignCenter);
    f.name->setText(QString::fromUtf8("为了胜利"));
    f.desc = makeStyledLabel(f.container, "desc", QRect(10, 245, 200, 60),
                               "color: #93979e; font: 12px \"Microsoft YaHei\";");
    f.desc->setWordWrap(true);
    // Task texts come from the server: never markup.
    f.name->setTextFormat(Qt::PlainText);
    f.desc->setTextFormat(Qt::PlainText);
    f.asig = styled(f.container, "asig", QRect(10, 0, 24, 56), "border-image: url(:/newLauncher/images/task/act.png);");
    f.pic = new CWidgetRewardImage(f.container);
    f.pic->setObjectName("pic");
    f.pic->setGeometry(62, 56, 96, 139);
    f.reward = makeStyledLabel(f.container, "reward", QRect(10, 180, 35, 20),
                                 "color: #624c35; font: 14px \"Microsoft YaHei\";");
    f.reward->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    f.reward->setText(QString::fromUtf8("奖励"));
    f.ptitle = makeStyledLabel(f.container, "ptitle", QRect(10, 331, 50, 26),
                                 "color: #bb956c; font: bold 15px Arial;");
    f.pvalue = makeStyledLabel(f.container, "pvalue", QRect(63, 342, 146, 6),
                     "border-image:url(:/newLauncher/heroIntro/physical.jpg);");
    // Created after the picture and the reward rows, so the finished mark lies over the parts of
    // them it overlaps.
    f.csig = styled(f.container, "csig", QRect(100, 110, 120, 123),
                    "border-image: url(:/newLauncher/images/task/finish.png);");
    f.time = styled(f.container, "time", QRect(10, 305, 200, 20), nullptr);
    f.ttitle = makeStyledLabel(f.time, "ttitle", QRect(0, 0, 35, 20),
                                 "color: #624c35; font: 14px \"Microsoft YaHei\";");
    f.ttitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    f.ttitle->setText(QString::fromUtf8("时间："));
    f.tvalue = makeStyledLabel(f.time, "tvalue", QRect(42, 0, 165, 20), "color: #bb956c; font: 12px \"Arial\";");
    f.tvalue->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

CWWidgetDetailedTask::~CWWidgetDetailedTask() = default;

void CWWidgetDetailedTask::clear()
{
    Form& f = *ui_;
    f.asig->hide();
    f.csig->hide();
    f.pvalue->hide();
    f.r1->clear();
    f.r2->clear();
    f.pic->clearImage();
    f.name->clear();
    f.desc->clear();
    f.tvalue->clear();
    // Matches what updateProgress writes for no progress and a threshold of zero or one.
    f.ptitle->setText("0/1");
}

void CWWidgetDetailedTask::setTaskGroup(const Data::Task* group, const boost::shared_ptr<void>& packet)
{
    // Blanking comes first, so a null group or one without usable subtasks leaves an empty card
    // and not the previous task.
    clear();
    // The old pointers are dropped before packet_ is replaced, as that may release the last hold
    // on the old packet.
    group_ = nullptr;
    task_ = nullptr;
    index_ = 0;
    packet_ = packet;
    if (!group)
        return;
    group_ = group;
    for (const Data::SubTask* task : group->subTasks) {
        if (!task)
            continue;
        // Set before the test, so task_ ends on the first unfinished subtask or, if there is none,
        // on the last one. With 3/3, 5/5 and 2/10 it is the third and index_ is 2; with all three
        // finished it is still the third, but index_ is 3. Null entries are not counted.
        task_ = task;
        if (!finished(*task))
            break;
        ++index_;
    }
    showCurrentTask();
}

void CWWidgetDetailedTask::showCurrentTask()
{
    if (!task_ || !group_)
        return;
    Form& f = *ui_;
    const bool timed = (group_->flags & Data::Task::TypeOne) != 0;
    f.time->setVisible(timed);
    f.asig->setVisible(timed);
    // setTaskGroup stops at the first unfinished subtask, so a finished one here means the whole
    // group is done.
    f.csig->setVisible(finished(*task_));
    if (timed) {
        // A time that is not decimal seconds leaves the window empty; it never ends the program.
        const std::string start = formatUnixTime(group_->startTime, "M/d HH:mm");
        const std::string end = formatUnixTime(group_->endTime, "M/d HH:mm");
        // Both ends are needed; if either fails to format, the text stays blank from clear().
        if (!start.empty() && !end.empty())
            f.tvalue->setText(QString::fromStdString(start + " - " + end));
    }
    f.r1->setReward(&task_->firstReward);
    f.r2->setReward(&task_->secondReward);
    f.desc->setText(QString::fromUtf8(task_->description.c_str()));
    f.name->setText(QString::fromUtf8(task_->name.c_str()));
    f.pic->setReward(task_, false);
    updateProgress();
}

void CWWidgetDetailedTask::updateProgress()
{
    if (!task_)
        return;
    Form& f = *ui_;
    // Negative progress counts as 0, and a threshold below 1 becomes 1, which also keeps the
    // division below from dividing by zero. The counter shows these adjusted values.
    const int32_t cur = std::max<int32_t>(task_->curValue, 0);
    const int32_t thr = std::max<int32_t>(task_->threshold, 1);
    f.ptitle->setText(QString::number(cur) + "/" + QString::number(thr));
    // Taken before the bar is resized, and used as the base because the bar may still have the
    // width of an earlier task.
    const int full = fullBarWidth(f.pvalue);
    // With a full width of 146, progress 3 of 10 gives 438 / 10 = 43 pixels, rounded down; 15 of
    // 10 would give 219 and is cut to 146.
    if (cur > 0) {
        // 64 bits: full width times a large progress overflows 32.
        const int64_t width = std::min<int64_t>(int64_t(full) * cur / thr, full);
        const QRect bar = f.pvalue->geometry();
        f.pvalue->setGeometry(bar.x(), bar.y(), int(width), bar.height());
    }
    // Without progress the bar is hidden and keeps its old width, which the next positive value
    // overwrites.
    f.pvalue->setVisible(cur > 0);
}
