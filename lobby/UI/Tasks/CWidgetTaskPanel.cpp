/*
 * Shows a list of task groups as pages of cards, with a row of radio buttons to turn the pages.
 * setTaskGroups takes in a new list: it resets the panel, drops null entries, sorts daily tasks,
 * then sets up the buttons and shows the first page. The button slots pass showPage the index of a
 * page's first group, not a page number. The groups are raw pointers into data that packet_ keeps
 * alive, so both members are set and dropped together.
 */
#include "UI/Tasks/CWidgetTaskPanel.h"

#include "Data/Task.h"
#include "UI/Tasks/CWWidgetDetailedTask.h"
#include "UI/Toolkit/CWidgetAlignCenter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

namespace {

// Repeats the fixed width the constructor gives the cards, so the two change together.
const int kCardWidth = 220;
const int kButtonWidth = 60;

} // namespace

CWidgetTaskPanel::CWidgetTaskPanel(QWidget* parent) : QWidget(parent), ui_(new Form())
{
    setObjectName("WidgetTaskPanel");
    resize(1180, 520);
    Form& f = *ui_;
    f.task = new CWidgetAlignCenter(this);
    f.task->setObjectName("task");
    f.task->setGeometry(0, 40, 1180, 360);
    f.tasklay = new QHBoxLayout(f.task);
    f.tasklay->setObjectName("tasklay");
    f.tasklay->setSpacing(10);
    f.tasklay->setContentsMargins(20, 0, 20, 0);
    for (int i = 0; i < kCards; ++i) {
        f.t[i] = new CWWidgetDetailedTask(f.task);
        f.t[i]->setObjectName(QString("t%1").arg(i + 1));
        f.t[i]->setFixedSize(220, 360);
        f.tasklay->addWidget(f.t[i]);
    }
    f.tabs = new CWidgetAlignCenter(this);
    f.tabs->setObjectName("tabs");
    f.tabs->setGeometry(0, 400, 1180, 120);
    f.tabslay = new QHBoxLayout(f.tabs);
    f.tabslay->setObjectName("tabslay");
    f.tabslay->setSpacing(10);
    // Leaves exactly the room of a full row: 1180 - 2 * 385 = 410, which is six buttons of 60 and
    // five gaps of 10.
    f.tabslay->setContentsMargins(385, 0, 385, 0);
    for (int i = 0; i < kPages; ++i) {
        f.s[i] = new QRadioButton(f.tabs);
        f.s[i]->setObjectName(QString("s%1").arg(i + 1));
        f.s[i]->setCursor(Qt::PointingHandCursor);
        f.s[i]->setFocusPolicy(Qt::NoFocus);
        f.s[i]->setStyleSheet("QRadioButton::indicator { width: 61px; height: 16px; }\n"
                              "QRadioButton::indicator:unchecked { image: url(:/newLauncher/buttons/task/l2.png); }\n"
                              "QRadioButton::indicator:checked { image: url(:/newLauncher/buttons/task/l1.png); }");
        f.tabslay->addWidget(f.s[i]);
    }
    f.state = new QWidget(this);
    f.state->setObjectName("state");
    f.state->setGeometry(987, 0, 190, 40);
    f.state->setStyleSheet("font: 14px \"Microsoft YaHei\";");
    f.stitle = new QLabel(f.state);
    f.stitle->setObjectName("stitle");
    f.stitle->setGeometry(52, 0, 80, 40);
    f.stitle->setAlignment(Qt::AlignCenter);
    f.stitle->setStyleSheet("color: #7d7e89;");
    f.stitle->setText(QString::fromUtf8("已完成任务"));
    f.svalue = new QLabel(f.state);
    f.svalue->setObjectName("svalue");
    f.svalue->setGeometry(132, 0, 61, 40);
    f.svalue->setStyleSheet("color: #bb956c;");

    f.tabs->itemWidth = kButtonWidth;
    f.task->itemWidth = kCardWidth;
    // These connections look the slots up by name at run time: a renamed slot still compiles, but
    // its button then does nothing.
    connect(f.s[0], SIGNAL(clicked()), this, SLOT(s1Clicked()));
    connect(f.s[1], SIGNAL(clicked()), this, SLOT(s2Clicked()));
    connect(f.s[2], SIGNAL(clicked()), this, SLOT(s3Clicked()));
    connect(f.s[3], SIGNAL(clicked()), this, SLOT(s4Clicked()));
    connect(f.s[4], SIGNAL(clicked()), this, SLOT(s5Clicked()));
    connect(f.s[5], SIGNAL(clicked()), this, SLOT(s6Clicked()));
}

CWidgetTaskPanel::~CWidgetTaskPanel() = default;

// Also the first step of setTaskGroups, so an empty list leaves the cards, the buttons and the
// counter hidden.
void CWidgetTaskPanel::clear()
{
    groups_.clear();
    packet_.reset();
    ui_->tabs->hide();
    ui_->task->hide();
    ui_->state->hide();
}

void CWidgetTaskPanel::setTaskGroups(const std::vector<const Data::Task*>& groups, int32_t finished,
                                     int32_t receivable, const boost::shared_ptr<void>& packet)
{
    Form& f = *ui_;
    clear();
    for (const Data::Task* group : groups) {
        if (group)
            groups_.push_back(group);
    }
    // Has to come after clear(), which resets packet_ and would leave the new pointers without
    // their owner.
    packet_ = packet;
    if (groups_.empty())
        return;
    // The first group decides for the whole list. A list that is not daily keeps its given order,
    // and its counter stays hidden.
    const bool daily = (groups_.front()->flags & Data::Task::TypeTwo) != 0;
    if (daily) {
        f.svalue->setText(QString::number(finished) + "/" + QString::number(receivable));
        // Highest priority first; the stable sort keeps groups of equal priority in the order they
        // came.
        std::stable_sort(groups_.begin(), groups_.end(),
                         [](const Data::Task* a, const Data::Task* b) { return a->priority > b->priority; });
    }
    f.state->setVisible(daily);
    updatePageButtons();
    // Checking the first button in code emits no clicked(), so the first page has to be shown
    // explicitly.
    showPage(0);
}

void CWidgetTaskPanel::updatePageButtons()
{
    Form& f = *ui_;
    const int n = int(groups_.size());
    if (n <= kCards) {
        f.tabs->hide();
        return;
    }
    // Groups past the sixth page have no button.
    const int pages = std::min((n + kCards - 1) / kCards, kPages);
    // The page count is rounded up: 12 groups give (12 + 4) / 5 = 3 pages, so three buttons show.
    f.tabs->alignItems(pages);
    f.s[0]->setChecked(true);
    for (int k = 0; k < kPages; ++k)
        f.s[k]->setVisible(k < pages);
    f.tabs->show();
}

void CWidgetTaskPanel::showPage(int32_t start)
{
    Form& f = *ui_;
    const int n = int(groups_.size());
    if (start < 0 || start >= n) {
        f.task->hide();
        return;
    }
    // The last page may be short: with 12 groups and start 10, count is 2, so two cards get groups
    // 10 and 11 and the other three are hidden.
    const int count = std::min(n - start, kCards);
    f.task->alignItems(count);
    for (int k = 0; k < kCards; ++k) {
        if (k < count)
            f.t[k]->setTaskGroup(groups_[size_t(start + k)], packet_);
        f.t[k]->setVisible(k < count);
    }
    f.task->show();
}

// The starts in these slots are multiples of kCards (the sixth page begins at 5 * 5 = 25) and have
// to follow it if it changes.
void CWidgetTaskPanel::s1Clicked()
{
    showPage(0);
}

void CWidgetTaskPanel::s2Clicked()
{
    showPage(5);
}

void CWidgetTaskPanel::s3Clicked()
{
    showPage(10);
}

void CWidgetTaskPanel::s4Clicked()
{
    showPage(15);
}

void CWidgetTaskPanel::s5Clicked()
{
    showPage(20);
}

void CWidgetTaskPanel::s6Clicked()
{
    showPage(25);
}
