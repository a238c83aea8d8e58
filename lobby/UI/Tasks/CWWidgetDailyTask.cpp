/*
 * Shows the player's tasks on two tabs, each with a panel made on first use. requestTasks marks
 * both tabs stale, empties the panels and asks for data; setTasks stores the answer and shows the
 * first tab. Everything then runs through showTab, which filters the packet into the tab's panel
 * while its stale bit is set and otherwise shows the panel as it stands. requestTasks has to come
 * before setTasks, because the stale bits start at zero and only requestTasks sets them.
 */
#include "UI/Tasks/CWWidgetDailyTask.h"

#include "Controllers/UISignals.h"
#include "Data/TaskPacket.h"
#include "Msg/DailyTask.h"
#include "UI/Tasks/CWidgetTaskPanel.h"
#include "UI/Toolkit/CWSimpleButton.h"

#include <QLabel>
#include <QRadioButton>

#include <vector>

namespace {

// Each tab's four pictures are written out whole so the resource packs carry every one of them.
QRadioButton* dailyTaskTabButton(QWidget* parent, const char* name, int x, const char* sheet)
{
    QRadioButton* b = new QRadioButton(parent);
    b->setObjectName(name);
    b->setGeometry(x, 9, 74, 27);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(sheet);
    return b;
}

} // namespace

// The holder's parent and position must be set before the first call; later changes to them do not
// move an existing panel.
CWidgetTaskPanel* LazyTaskPanel::get()
{
    if (!panel) {
        panel = new CWidgetTaskPanel(parent);
        panel->move(x, y);
    }
    return panel;
}

CWWidgetDailyTask::CWWidgetDailyTask(QWidget* parent) : QWidget(parent), ui_(new Form())
{
    setObjectName("WidgetDailyTask");
    resize(1180, 575);
    setStyleSheet("QWidget { background: transparent; background-repeat: no-repeat; }");
    Form& f = *ui_;
    f.container = new QWidget(this);
    f.container->setObjectName("container");
    f.container->setGeometry(0, 0, 1180, 575);
    f.widget = new QWidget(f.container);
    f.widget->setObjectName("widget");
    f.widget->setGeometry(0, 0, 1180, 45);
    f.widget->setAttribute(Qt::WA_StyledBackground, true);
    f.widget->setStyleSheet("#widget{background-color: rgba(5, 0, 3, 178);}");
    f.r1 = dailyTaskTabButton(f.widget, "r1", 180,
                     "QRadioButton::indicator { width: 74px; height: 27px; }\n"
                     "QRadioButton::indicator:unchecked { image: url(:/newLauncher/buttons/task/0n.png); }\n"
                     "QRadioButton::indicator:unchecked:hover { image: url(:/newLauncher/buttons/task/0h.png); }\n"
                     "QRadioButton::indicator:unchecked:disabled { image: url(:/newLauncher/buttons/task/0d.png); }\n"
                     "QRadioButton::indicator:checked { image: url(:/newLauncher/buttons/task/0p.png); }");
    f.r1->setChecked(true);
    f.r2 = dailyTaskTabButton(f.widget, "r2", 270,
                     "QRadioButton::indicator { width: 74px; height: 27px; }\n"
                     "QRadioButton::indicator:unchecked { image: url(:/newLauncher/buttons/task/2n.png); }\n"
                     "QRadioButton::indicator:unchecked:hover { image: url(:/newLauncher/buttons/task/2h.png); }\n"
                     "QRadioButton::indicator:unchecked:disabled { image: url(:/newLauncher/buttons/task/2d.png); }\n"
                     "QRadioButton::indicator:checked { image: url(:/newLauncher/buttons/task/2p.png); }");
    f.r3 = dailyTaskTabButton(f.widget, "r3", 360,
                     "QRadioButton::indicator { width: 74px; height: 27px; }\n"
                     "QRadioButton::indicator:unchecked { image: url(:/newLauncher/buttons/task/1n.png); }\n"
                     "QRadioButton::indicator:unchecked:hover { image: url(:/newLauncher/buttons/task/1h.png); }\n"
                     "QRadioButton::indicator:unchecked:disabled { image: url(:/newLauncher/buttons/task/1d.png); }\n"
                     "QRadioButton::indicator:checked { image: url(:/newLauncher/buttons/task/1p.png); }");
    f.close = new CWSimpleButton(f.widget);
    f.close->setObjectName("close");
    f.close->setGeometry(1150, 10, 24, 24);
    f.close->setCursor(Qt::PointingHandCursor);
    f.close->setStyleSheet("border-image: url(:/newLauncher/buttons/setup_btn_quit.png);");
    f.label = new QLabel(f.widget);
    f.label->setObjectName("label");
    f.label->setGeometry(0, 0, 147, 45);
    f.label->setStyleSheet("image: url(:/newLauncher/images/task/quest.png);");
    f.notask = new QWidget(f.container);
    f.notask->setObjectName("notask");
    f.notask->setGeometry(0, 53, 1180, 523);
    f.notask->setAttribute(Qt::WA_StyledBackground, true);
    f.notask->setStyleSheet("background-color: rgba(5, 0, 3, 140);");

    // Both panels share one position over the notask background, so only one may be visible at a
    // time. Being created later under the same parent, they are stacked above it.
    first_.x = second_.x = 0;
    first_.y = second_.y = 55;
    first_.parent = second_.parent = f.container;
    // Connected to clicked and not toggled, so that setChecked in code, as in requestTasks, moves
    // the mark without running showTab.
    connect(f.r1, SIGNAL(clicked()), this, SLOT(slR1Clicked()));
    connect(f.r2, SIGNAL(clicked()), this, SLOT(slR2Clicked()));
    connect(f.r3, SIGNAL(clicked()), this, SLOT(slR3Clicked()));
    connect(f.close, SIGNAL(clicked()), UISignals::instance(), SLOT(slCloseCurrentMenuPage()));
    f.close->applyPreset(0, CWSimpleButton::Centre);
    f.r3->hide();
}

CWWidgetDailyTask::~CWWidgetDailyTask()
{
    // The panels go while packet_ is still held, since they were given raw pointers to its tasks.
    // Deleting a child also removes it from its parent, so the QWidget destructor does not delete
    // it again.
    delete first_.panel;
    delete second_.panel;
}

void CWWidgetDailyTask::requestTasks()
{
    staleTabs_ = StaleFirst | StaleSecond;
    for (LazyTaskPanel* holder : {&first_, &second_}) {
        // Reads the field instead of calling get(), which would create a panel just to clear it.
        if (holder->panel)
            holder->panel->clear();
    }
    ui_->r1->setChecked(true);
    Msg::DailyTask::RequestDailyTasks(true);
}

void CWWidgetDailyTask::setTasks(const boost::shared_ptr<void>& packet)
{
    packet_ = packet;
    slR1Clicked();
}

void CWWidgetDailyTask::slR1Clicked()
{
    showTab(0);
}

void CWWidgetDailyTask::slR2Clicked()
{
    showTab(1);
}

void CWWidgetDailyTask::slR3Clicked()
{
}

void CWWidgetDailyTask::showTab(int tab)
{
    LazyTaskPanel& own = tab == 0 ? first_ : second_;
    LazyTaskPanel& other = tab == 0 ? second_ : first_;
    const uint32_t staleBit = tab == 0 ? StaleFirst : StaleSecond;
    // Done before the packet is checked, so the other tab's panel disappears even when there is
    // nothing to show for this one.
    if (other.panel)
        other.panel->hide();
    const Data::TaskPacket* packet = static_cast<const Data::TaskPacket*>(packet_.get());
    // No answer yet, or one marked as an error: the stale bit stays set, so the tab can still be
    // filled from a later good packet.
    if (!packet || (packet->flags & Data::TaskPacket::Error))
        return;
    if (staleTabs_ & staleBit) {
        // Holds bare pointers to the packet's tasks; packet_ is handed to the panel along with
        // them.
        std::vector<const Data::Task*> groups;
        for (const Data::Task* group : packet->tasks) {
            if (!group)
                continue;
            if (tab == 0) {
                if (!(group->flags & Data::Task::TypeTwo))
                    continue;
                // A group stays on the first tab while at least one of its subtasks is short of
                // equality: 3/3 with 1/5 is kept, 3/3 with 5/5 is dropped. A group with no
                // subtasks, or only null ones, is dropped too.
                bool unfinished = false;
                for (const Data::SubTask* task : group->subTasks)
                    unfinished = unfinished || (task && task->curValue != task->threshold);
                if (!unfinished)
                    continue;
            } else if (!(group->flags & Data::Task::TypeOne)) {
                // The second tab checks the type flag alone, so finished groups stay listed there.
                continue;
            }
            groups.push_back(group);
        }
        // From here on, switching between the tabs reuses the filled panel until requestTasks sets
        // the bit again.
        staleTabs_ &= ~staleBit;
        // The finished and maximum counts belong to the first tab; the second passes zeros.
        if (tab == 0)
            own.get()->setTaskGroups(groups, packet->finishedCount, packet->maxCount, packet_);
        else
            own.get()->setTaskGroups(groups, 0, 0, packet_);
    }
    CWidgetTaskPanel* panel = own.get();
    // The sheet is rebuilt from the plain background on each call, so the picture for an empty
    // list vanishes once there are tasks.
    QString style = "background-color: rgba(5, 0, 3, 140);";
    if (panel->isEmpty())
        style += "image: url(:/newLauncher/images/task/none.png);";
    else
        panel->show();
    ui_->notask->setStyleSheet(style);
}
