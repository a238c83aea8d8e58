// The pop-up queue over real pop-up widgets: notices arrive on another thread, are shown one at a
// time in arrival order, wait while a hold is set, and ask for the player's data once all are
// confirmed.
#include "lobby/View/WindowTestSupport.h"

#include "Data/ChooseRewardResponse.h"
#include "Data/RewardsPacket.h"
#include "Data/SystemNotificationPacket.h"
#include "Data/TaskPacket.h"
#include "Data/UpgradeNotice.h"
#include "DataPool/LogicState.h"
#include "Msg/Auth.h"
#include "Msg/Lobby.h"
#include "Msg/StoreRequest.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcPersonalInfo.h"
#include "UI/Toolkit/Dialogs/CWDialogGeneral.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/UITranslation.h"
#include "SingletonT.h"
#include "UI/Tasks/CWWidgetImplementTaskDlg.h"
#include "UI/Message/CWWidgetLevelUp.h"
#include "UI/Message/MessageDisplayManager.h"
#include "UI/Message/MessageQueue.h"
#include "UI/Message/Messages.h"
#include "UILogic.h"
#include "support/FakeWindows.h"

#include <QLabel>
#include <QKeyEvent>
#include <QTextEdit>
#include <QTranslator>
#include <boost/signals2/connection.hpp>
#include <boost/thread/thread.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// The main window's three pop-ups, over a plain host window.
struct Popups
{
    // Only host is ever shown here. The three hidden pop-ups stay hidden until a message's show()
    // brings one up, so the tests can read isVisible() as proof that the queue displayed
    // something.
    Popups()
    {
        host.resize(1280, 730);
        host.show();
        // Made on first use by the main window, after it is shown: hidden until a message shows one.
        levelUp.hide();
        system.hide();
        task.hide();
    }
    // The three lookups capture this, so the Popups object must stay where it is and outlive every
    // display manager that was given its targets. They are functions rather than pointers because
    // a pop-up may not exist yet when the manager is built.
    PopupTargets targets()
    {
        return PopupTargets{[this] { return &levelUp; }, [this] { return &system; }, [this] { return &task; }};
    }
    // Declared first, so that it exists before the pop-ups that take it as parent and is destroyed
    // after them. A child widget takes itself off its parent when it dies, so host never tries to
    // delete these members.
    QWidget host;
    CWWidgetLevelUp levelUp{&host};
    CWDialogGeneral system{&host, QString(), 2, 0};
    CWWidgetImplementTaskDlg task{&host};
};

// A queue and its display manager, told of each other.
struct QueueRig
{
    // Members are built in declaration order, so display receives the address of a queue that is
    // not constructed yet. It may keep that address but must not use it in its constructor. On
    // destruction the queue goes first.
    explicit QueueRig(Popups& popups) : display(&queue, popups.targets()), queue(&display) {}
    MessageDisplayManager display;
    MessageQueue queue;
};

// Builds one packet from pairs of type code and body, in the given order. The items are raw
// pointers made with new and handed to the packet; nothing here frees them.
boost::shared_ptr<Data::SystemNotificationPacket> notices(const std::vector<std::pair<int, std::string>>& items)
{
    boost::shared_ptr<Data::SystemNotificationPacket> packet(new Data::SystemNotificationPacket);
    for (const auto& kindAndBody : items) {
        Data::SystemNotificationItem* item = new Data::SystemNotificationItem;
        item->typeCode = kindAndBody.first;
        item->body = kindAndBody.second;
        packet->items.push_back(item);
    }
    return packet;
}

// A packet of rewards for one level; each record has `choices` items.
boost::shared_ptr<Data::RewardsPacket> rewardsPacket(int level, const std::vector<int>& choices)
{
    // For example, choices {0, 2, 0} gives three records for the level, holding no, two and no
    // items. A record without items is shown in the normal window, one with items in the reward
    // window.
    boost::shared_ptr<Data::RewardsPacket> packet(new Data::RewardsPacket);
    packet->level = level;
    for (int count : choices) {
        Data::LevelRewards* record = new Data::LevelRewards(level);
        for (int i = 0; i < count; ++i) {
            Data::LevelRewardItem* item = new Data::LevelRewardItem;
            item->id = -1;
            item->type = Data::LevelRewardItem::MatchPoints;
            record->items.push_back(item);
        }
        packet->rewards.push_back(record);
    }
    return packet;
}

// The level travels as text, which lets a test send one that is no number. The records themselves
// are made with level 0, so a last level of 6 after a notice of "6" comes from the text.
boost::shared_ptr<Data::UpgradeNotice> upgradeNotice(const std::string& level, int records)
{
    boost::shared_ptr<Data::UpgradeNotice> notice(new Data::UpgradeNotice);
    notice->level = level;
    for (int i = 0; i < records; ++i)
        notice->rewards.push_back(new Data::LevelRewards(0));
    return notice;
}

class PopupQueueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The session records come first: the services and tests read and write heropickingState_
        // and chatState_ through static pointers.
        DataPool::LogicState::allocateRecords();
        // Stands in for the receiver of the data request and only counts. The queue is expected to
        // raise this once nothing is left to show.
        keep.emplace_back(Msg::Lobby::RequestLocalUserUpgrades.connect(
            [this](const std::string&, int, const std::string&) { ++personalInfoRequests; }));
        keep.emplace_back(Msg::Lobby::RequestLevelUpRewards.connect(
            [this](bool all, const std::string& file, int line, const std::string& function) {
                // The flag is written as 0 or 1, followed by the file, line and function that the
                // sender passes along, so one string comparison checks all four arguments.
                levelRequests.push_back(std::to_string(all) + " " + file + ":" + std::to_string(line) + " " + function);
            }));
    }
    void TearDown() override
    {
        // The queue and its display manager go before the services, and the session records last,
        // so neither is torn down after something it may still be using.
        rig.reset();
        stopServices();
        DataPool::LogicState::releaseSessionRecords();
    }

    // The UI bridge with its services (the personal-info one among them), this thread its GUI
    // thread.
    void startServices()
    {
        SingletonT<UILogic>::create();
        ui().init();
        ui().setUiThreadId(boost::this_thread::get_id());
        ui().setWindows(windows.chat, windows.main, windows.match, windows.pick);
    }
    void stopServices()
    {
        // Some tests never start the services, and one stops them itself between rounds, so
        // stopping must also work when there is no instance.
        if (SingletonT<UILogic>::isCreated())
            SingletonT<UILogic>::destroy();
    }
    // The new rig is built before reset() deletes the old one, so for a moment both exist. No
    // notice may be delivered in between, or both queues could hear it.
    void startQueue() { rig.reset(new QueueRig(popups)); }
    void start()
    {
        startServices();
        startQueue();
    }
    static UILogic& ui() { return *SingletonT<UILogic>::getInstance(); }

    // As the network and logic threads deliver, then the GUI thread's turn.
    static void fromWorker(const std::function<void()>& notice)
    {
        // The join makes the order certain: whatever the notice posts to the GUI thread is already
        // waiting when the caller goes on to drain().
        std::thread worker(notice);
        worker.join();
    }
    static void drain()
    {
        // poll_one() runs at most one ready handler and returns how many it ran. The loop
        // therefore also runs handlers posted by earlier handlers, and ends once none is ready.
        while (UiDispatcher::service->poll_one()) {
        }
    }
    void deliver(const std::function<void()>& notice)
    {
        fromWorker(notice);
        drain();
    }

    QString systemText() const { return popups.system.form().info->toPlainText(); }
    bool systemShown() const { return popups.system.isVisible(); }
    // The player's click on a shown pop-up's button, through its window.
    static void clickShown(QWidget* button)
    {
        // A failed ASSERT leaves only this helper, not the calling test, which goes on to its own
        // expectations. The click is then not sent, so a hidden button cannot be pressed by
        // mistake.
        ASSERT_TRUE(button->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(button->window()));
        window_test::clickWidget(button);
    }
    void confirmSystem() { clickShown(popups.system.form().buttonOK); }
    // A finished group shows the complete button in the confirm button's place.
    void confirmTask()
    {
        // The form is read at each call because which of the two buttons is visible depends on the
        // message shown at that moment.
        const CWWidgetImplementTaskDlg::Form& f = popups.task.form();
        clickShown(f.complete->isVisible() ? f.complete : f.confirm);
    }
    // OK on the level-up window; a reward window's claim is then granted as the store answers it.
    void confirmLevelUp()
    {
        // At most one of the two branches runs. If neither window is open the call does nothing,
        // and the expectations after it show the missing window.
        if (CWWidgetUpgradeNormal* window = popups.levelUp.normalWindow()) {
            clickShown(window->form().yes);
        } else if (CWWidgetUpgradeReward* window = popups.levelUp.rewardWindow()) {
            clickShown(window->form().yes);
            // The answer is raised directly on the test thread, which is the GUI thread here, so
            // no drain() follows it.
            boost::shared_ptr<Data::ChooseRewardResponse> granted(new Data::ChooseRewardResponse);
            granted->success = true;
            Msg::StoreRequest::RespondSelectReward(granted);
        }
    }

    fakes::FakeWindows windows;
    // Declared before rig, because the rig's targets point into it and must not outlive it.
    Popups popups;
    std::unique_ptr<QueueRig> rig;
    int personalInfoRequests = 0;
    std::vector<std::string> levelRequests;
    // Declared last and therefore destroyed first: the connections are cut before the counters and
    // strings their lambdas write to are gone.
    std::vector<boost::signals2::scoped_connection> keep;
};

TEST_F(PopupQueueTest, ShownOneAtATimeInArrivalOrderThenThePlayerDataIsAskedOnce)
{
    // Two packets bring three notices. The queue must join them into one sequence, so "third" from
    // the second packet waits behind both notices of the first.
    start();
    deliver([] { Msg::Lobby::ReceiveSystemNotification(notices({{1, "first"}, {2, "second"}})); });
    deliver([] { Msg::Lobby::ReceiveSystemNotification(notices({{8, "third"}})); });
    ASSERT_TRUE(systemShown());
    EXPECT_EQ(systemText(), "first");
    // A message leaves the queue when it is confirmed, not when it is shown, so the size still
    // counts "first".
    EXPECT_EQ(rig->queue.size(), 3u) << "the shown message stays at the front";

    confirmSystem();
    EXPECT_EQ(systemText(), "second");
    confirmSystem();
    EXPECT_EQ(systemText(), "third");
    EXPECT_EQ(personalInfoRequests, 0) << "asked only when the queue is empty";
    confirmSystem();
    EXPECT_TRUE(rig->queue.empty());
    EXPECT_FALSE(systemShown());
    EXPECT_EQ(personalInfoRequests, 1);

    // A confirmation with nothing shown drops nothing and only asks again.
    rig->display.displayNextMsg();
    // The count goes from 1 to 2 because moving on with an empty queue takes the same path as
    // confirming the last message.
    EXPECT_EQ(personalInfoRequests, 2);
}

TEST_F(PopupQueueTest, EscapeConfirmsTheSystemMessageToo)
{
    start();
    deliver([] { Msg::Lobby::ReceiveSystemNotification(notices({{1, "first"}, {2, "second"}})); });
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The event goes straight to the dialog and is handled before sendEvent() returns, so the test
    // needs neither keyboard focus nor a turn of the event loop.
    QApplication::sendEvent(&popups.system, &escape);
    EXPECT_EQ(systemText(), "second");
}

// Each hold keeps the queue back; releasing the tutorial hold or the stop shows the front message
// at once, the end of hero picking does not.
TEST_F(PopupQueueTest, HoldsKeepMessagesBack)
{
    // One way of holding the queue back: hold is called with true to set it and false to release
    // it, and showsOnRelease says whether the release displays the front message by itself.
    struct Case
    {
        const char* name;
        std::function<void(MessageDisplayManager&, bool)> hold;
        bool showsOnRelease;
    };
    // The hero pick case only writes a flag in the shared session record. No call reaches the
    // display manager, which is why its release shows nothing until the next display attempt.
    const std::vector<Case> cases = {
        {"hero pick", [](MessageDisplayManager&, bool on) { DataPool::LogicState::heropickingState_->pickingActive = on; },
         false},
        {"tutorial", [](MessageDisplayManager& d, bool on) { d.setTutorialHold(on); }, true},
        {"stopped", [](MessageDisplayManager& d, bool on) { d.setStopped(on); }, true},
        {"stop slots", [](MessageDisplayManager& d, bool on) { on ? d.onStopDisplaying() : d.onReadyToDisplay(); }, true},
    };
    startServices();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No case confirms its message, so the dialog is still up from the case before. Without
        // hiding it, the check that nothing is shown would fail at once.
        popups.system.hide();
        // A fresh rig for each case also drops the "held" message left in the previous queue;
        // otherwise the size would not be 1.
        startQueue();
        c.hold(rig->display, true);
        deliver([] { Msg::Lobby::ReceiveSystemNotification(notices({{1, "held"}})); });
        EXPECT_FALSE(systemShown());
        EXPECT_EQ(rig->queue.size(), 1u);

        c.hold(rig->display, false);
        EXPECT_EQ(systemShown(), c.showsOnRelease);
        // This branch runs for the hero pick case alone. It proves that the message was kept and
        // not lost while the hold was set.
        if (!c.showsOnRelease) {
            // The next display attempt (a new message, a released hold) shows it.
            rig->display.display();
            EXPECT_TRUE(systemShown());
        }
        EXPECT_EQ(systemText(), "held");
    }
}

TEST_F(PopupQueueTest, ShownMessageIsNotReplacedWhileAHoldComesAndGoes)
{
    start();
    deliver([] { Msg::Lobby::ReceiveSystemNotification(notices({{1, "first"}, {1, "second"}})); });
    // Releasing a stop tries to display at once. With "first" still unconfirmed that attempt must
    // leave the dialog alone, or "second" would overwrite it unread.
    rig->display.setStopped(true);
    rig->display.setStopped(false);
    EXPECT_EQ(systemText(), "first");
    rig->display.setStopped(true);
    // Confirming under a hold still removes "first". As "second" remains queued the list is not
    // empty, so the player's data is not asked for yet.
    confirmSystem();
    EXPECT_FALSE(systemShown()) << "the next waits for the game to end";
    EXPECT_EQ(personalInfoRequests, 0);
    rig->display.setStopped(false);
    EXPECT_EQ(systemText(), "second");
}

TEST_F(PopupQueueTest, LevelUpNoticesAreDedupedAcrossBothSources)
{
    start();
    // The sizes run as follows: level 5 with one record gives 1, the notice for "5" adds nothing,
    // the notice for "6" adds its two records and gives 3, and the packet for level 6 adds
    // nothing.
    deliver([] { Msg::Lobby::ReceiveLevelUpRewards(rewardsPacket(5, {0})); });
    deliver([] { Msg::Auth::UpgradeNotifyAfterLogin(upgradeNotice("5", 1)); });
    EXPECT_EQ(rig->queue.size(), 1u) << "the after-login notice of the queued level is dropped";

    deliver([] { Msg::Auth::UpgradeNotifyAfterLogin(upgradeNotice("6", 2)); });
    deliver([] { Msg::Lobby::ReceiveLevelUpRewards(rewardsPacket(6, {0, 0})); });
    EXPECT_EQ(rig->queue.size(), 3u) << "the packet of the level the login notice queued is dropped";
    EXPECT_EQ(rig->queue.lastLevel(), 6);

    // A level that is no number drops the notice and leaves the last level as it was.
    for (const char* level : {"", "abc", "7x", "99999999999"}) {
        // Each text fails in its own way: empty, no digits, digits followed by a letter, and a
        // number too large for a 32-bit int. Taking the leading 7 of "7x" would queue a message
        // and change the last level.
        deliver([level] { Msg::Auth::UpgradeNotifyAfterLogin(upgradeNotice(level, 1)); });
        EXPECT_EQ(rig->queue.size(), 3u) << level;
    }
    EXPECT_EQ(rig->queue.lastLevel(), 6);
    // Both signals may carry a null pointer; it queues nothing, so the size stays at 3.
    deliver([] { Msg::Lobby::ReceiveLevelUpRewards(boost::shared_ptr<void>()); });
    deliver([] { Msg::Auth::UpgradeNotifyAfterLogin(boost::shared_ptr<void>()); });
    EXPECT_EQ(rig->queue.size(), 3u);
}

TEST_F(PopupQueueTest, RewardRecordsOfOnePacketAreShownOneAfterAnother)
{
    start();
    // The test keeps its own pointer to the packet so that it can look at it after delivery and
    // see that the records were moved out.
    boost::shared_ptr<Data::RewardsPacket> packet = rewardsPacket(9, {0, 2, 0});
    deliver([packet] { Msg::Lobby::ReceiveLevelUpRewards(packet); });
    EXPECT_TRUE(packet->rewards.empty()) << "the queue took the records over";
    ASSERT_EQ(rig->queue.size(), 3u);
    EXPECT_TRUE(popups.levelUp.isVisible());
    EXPECT_NE(popups.levelUp.normalWindow(), nullptr);

    // The records have 0, 2 and 0 choices, so the pop-up must switch from the normal window to the
    // reward window and back while staying visible in between.
    confirmLevelUp();
    EXPECT_TRUE(popups.levelUp.isVisible());
    EXPECT_NE(popups.levelUp.rewardWindow(), nullptr) << "the second record has choices";
    confirmLevelUp();
    EXPECT_NE(popups.levelUp.normalWindow(), nullptr);
    confirmLevelUp();
    EXPECT_FALSE(popups.levelUp.isVisible());
    EXPECT_TRUE(rig->queue.empty());
    EXPECT_EQ(personalInfoRequests, 1);
    window_test::settle(); // the confirmed windows go once their signal has returned
}

// The lobby's text of a points notice, as a translation gives it.
class RechargeText : public QTranslator
{
public:
    // A null string tells Qt that this translator has no text for the source, so other texts fall
    // back as usual. The %1 is later replaced by the notice's body.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return QByteArray(context) == "UITranslation" && QByteArray(source) == "EString_Recharge_Notification"
                   ? QString("Recharged: %1")
                   : QString();
    }
};

TEST_F(PopupQueueTest, LevelUpNoticeAsksForTheRewardsOnceAndQueuesTheOthers)
{
    RechargeText translation;
    // The translator must be in place before the text table is destroyed and read again, or the
    // new table would be filled without it.
    QCoreApplication::installTranslator(&translation);
    // The texts are read once, at first use: an earlier test's window may have read them already.
    SingletonT<UITranslation>::destroy();
    start();
    // Three notices give two messages: the one with code 7 is turned into a request for rewards,
    // and the one with code 3 puts its body "30" into the translated text.
    deliver([] { Msg::Lobby::ReceiveSystemNotification(notices({{1, "one"}, {7, ""}, {3, "30"}})); });
    // The leading 0 is the all flag. The rest is matched letter by letter, so changing the source
    // position passed with the request means changing this string too.
    ASSERT_EQ(levelRequests, (std::vector<std::string>{"0 UI\\Message\\MessageQueue:153 MessageQueue::addSysNotificationMsg"}));
    ASSERT_EQ(rig->queue.size(), 2u);
    EXPECT_EQ(systemText(), "one");
    confirmSystem();
    EXPECT_EQ(systemText(), "Recharged: 30");
    // The translator is a local object, so it is taken off before it goes out of scope. Destroying
    // the table again makes later tests read their texts without it.
    QCoreApplication::removeTranslator(&translation);
    SingletonT<UITranslation>::destroy();
}

TEST_F(PopupQueueTest, ArtifactGiftNamesTheSenderAndTheQuantity)
{
    // The message is built and shown directly, without a queue or services, so only the text and
    // the message type are tested. Code 9 gives message type 3: the two numberings differ.
    Data::SystemNotificationItem gift;
    gift.typeCode = 9;
    gift.body = "ignored";
    gift.senderName = "Ayla";
    gift.itemId = 123456; // no such product: the artifact's name stays empty
    gift.quantity = 3;
    SystemNotificationMessage message(gift);
    EXPECT_EQ(message.type(), 3);
    ASSERT_TRUE(message.show(popups.targets()));
    // The two spaces before the x surround the empty artifact name. The body is not used for this
    // kind of notice.
    EXPECT_EQ(systemText(), QString::fromUtf8("玩家 Ayla 赠送给你神器  x 3"));
}

TEST_F(PopupQueueTest, NullItemsAndPacketsQueueNothing)
{
    start();
    boost::shared_ptr<Data::SystemNotificationPacket> packet = notices({{2, "kept"}});
    // The null goes in front, so the queue has to step over it to reach "kept"; stopping at the
    // first null would leave the queue empty.
    packet->items.insert(packet->items.begin(), nullptr);
    deliver([packet] { Msg::Lobby::ReceiveSystemNotification(packet); });
    deliver([] { Msg::Lobby::ReceiveSystemNotification(boost::shared_ptr<void>()); });
    // This source is called directly instead of through a signal, and must accept a null packet as
    // well.
    rig->queue.addDailyTaskRewardMsg(boost::shared_ptr<void>());
    EXPECT_EQ(rig->queue.size(), 1u);
    EXPECT_EQ(systemText(), "kept");
}

// A group: its flags and its items as (progress, target, taken).
struct GroupSpec
{
    uint32_t flags;
    std::vector<std::tuple<int, int, bool>> items;
    std::string name;
};

// An item {1, 2, false} becomes a task at 1 of 2 whose reward is not taken; true sets the lowest
// flag bit. Every task of a group gets the group's name, so the name in the pop-up identifies the
// group.
boost::shared_ptr<Data::TaskPacket> taskPacket(uint32_t flags, const std::vector<GroupSpec>& groups)
{
    boost::shared_ptr<Data::TaskPacket> packet(new Data::TaskPacket);
    packet->flags = flags;
    for (const GroupSpec& spec : groups) {
        Data::Task* group = new Data::Task;
        group->flags = spec.flags;
        for (const auto& item : spec.items) {
            Data::SubTask* task = new Data::SubTask;
            task->curValue = std::get<0>(item);
            task->threshold = std::get<1>(item);
            task->flags = std::get<2>(item) ? 1u : 0u;
            task->name = spec.name;
            group->subTasks.push_back(task);
        }
        packet->tasks.push_back(group);
    }
    return packet;
}

TEST_F(PopupQueueTest, TaskGroupsFinishedFirstThenNew)
{
    start();
    const uint32_t fresh = Data::Task::NewlyReceived;
    const uint32_t freshTypeTwo = Data::Task::NewlyReceived | Data::Task::TypeTwo;
    struct Case
    {
        const char* name;
        // The bit 1u << 1 lets groups flagged TypeTwo count as new, and Error makes the queue
        // ignore the whole packet.
        uint32_t packetFlags;
        std::vector<GroupSpec> groups;
        std::vector<std::string> shown;
    };
    // In the first case g1 is finished through its second task, 2 of 2, and so passes g0. The new
    // groups g0 and g2 follow in packet order. In the second case g0 is neither finished nor new,
    // and g1 appears only because it is new.
    const std::vector<Case> cases = {
        {"finished before new", 0,
         {{fresh, {{0, 3, false}}, "g0"}, {0, {{1, 2, false}, {2, 2, false}}, "g1"}, {fresh, {{0, 1, false}}, "g2"}},
         {"g1", "g0", "g2"}},
        {"a taken reward is no longer finished", 0,
         {{0, {{2, 2, true}}, "g0"}, {fresh, {{2, 2, true}}, "g1"}},
         {"g1"}},
        {"type two groups are new only when the packet says so", 0,
         {{freshTypeTwo, {{0, 1, false}}, "g0"}, {fresh, {{0, 1, false}}, "g1"}},
         {"g1"}},
        {"... and then they are", 1u << 1,
         {{freshTypeTwo, {{0, 1, false}}, "g0"}, {fresh, {{0, 1, false}}, "g1"}},
         {"g0", "g1"}},
        {"an answer marked as an error queues nothing", Data::TaskPacket::Error,
         {{0, {{2, 2, false}}, "g0"}, {fresh, {{0, 1, false}}, "g1"}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig->queue.addDailyTaskRewardMsg(taskPacket(c.packetFlags, c.groups));
        std::vector<std::string> shown;
        // The limit of ten ends the loop if a confirmation fails to move the queue on; the
        // comparison then fails instead of the test hanging.
        while (popups.task.isVisible() && shown.size() < 10) {
            shown.push_back(popups.task.form().name->text().toStdString());
            confirmTask();
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(rig->queue.empty());
    }
}

TEST_F(PopupQueueTest, FinishedGroupShowsItsFinishedTaskWithTheCompleteButton)
{
    start();
    // One finished task is enough to finish the group: the first stands at 0 of 2, the second at 2
    // of 2, and the complete button is offered.
    rig->queue.addDailyTaskRewardMsg(taskPacket(0, {{0, {{0, 2, false}, {2, 2, false}}, "g"}}));
    EXPECT_TRUE(popups.task.form().complete->isVisibleTo(&popups.task));
    EXPECT_FALSE(popups.task.form().confirm->isVisibleTo(&popups.task));
    // A group index outside the packet shows the empty box, which still moves the queue on.
    DailyTaskRewardMessage outside(taskPacket(0, {}), 4);
    // Index 4 in a packet without groups must not be looked up. show() still returns true, because
    // a message that could not be shown would stay at the front.
    EXPECT_TRUE(outside.show(popups.targets()));
    EXPECT_TRUE(popups.task.form().name->text().isEmpty());
    EXPECT_TRUE(popups.task.form().confirm->isVisibleTo(&popups.task));
}

// The personal-info service reads the packet's level, the queue takes its records: whichever hears
// the packet first, both get what they need.
TEST_F(PopupQueueTest, OnePacketReachesBothConsumersInEitherOrder)
{
    for (bool queueFirst : {true, false}) {
        SCOPED_TRACE(queueFirst ? "queue connected first" : "service connected first");
        // The rig and services of the round before are taken down first, so that the connection
        // order is decided by this round alone.
        rig.reset();
        stopServices();
        DataPool::LogicState::allocateRecords();
        if (queueFirst) {
            startQueue();
            startServices();
        } else {
            startServices();
            startQueue();
        }
        deliver([] { Msg::Lobby::ReceiveLevelUpRewards(rewardsPacket(12, {0, 3})); });
        // The level proves that the service read the packet, and the size that the queue took both
        // records. A queue that cleared the level, or a service that consumed the records, would
        // fail in one of the rounds.
        EXPECT_EQ(DataPool::LogicState::chatState_->level, 12);
        EXPECT_EQ(rig->queue.size(), 2u);
        ASSERT_NE(popups.levelUp.normalWindow(), nullptr);
        confirmLevelUp();
        // Lets the confirmed window be deleted before the next round tears the rig down.
        window_test::settle();
    }
}

TEST_F(PopupQueueTest, MessagesWaitUntilTheirPopupExists)
{
    startServices();
    bool haveWindow = false;
    // The lambda reads haveWindow by reference at each lookup, so setting the flag later makes the
    // dialog appear to come into existence. The other two lookups are empty because only system
    // messages are sent.
    const PopupTargets late{nullptr, [&]() -> CWDialogGeneral* { return haveWindow ? &popups.system : nullptr; },
                            nullptr};
    // QueueRig takes all targets from Popups, so this test needs a rig with its own. As a local
    // declared after haveWindow and late, it is destroyed before them, and before TearDown() stops
    // the services.
    struct LateRig
    {
        explicit LateRig(const PopupTargets& targets) : display(&queue, targets), queue(&display) {}
        MessageDisplayManager display;
        MessageQueue queue;
    } lateRig(late);

    deliver([] { Msg::Lobby::ReceiveSystemNotification(notices({{1, "early"}})); });
    EXPECT_FALSE(systemShown());
    EXPECT_FALSE(lateRig.display.displaying()) << "a message without its pop-up does not block the queue";
    EXPECT_EQ(lateRig.queue.size(), 1u);

    haveWindow = true;
    // Nothing tells the manager that the dialog now exists; the waiting message appears only at
    // the next attempt to display.
    lateRig.display.display();
    EXPECT_EQ(systemText(), "early");
    confirmSystem();
    EXPECT_TRUE(lateRig.queue.empty()) << "the pop-up made late is wired on its first show";
}

} // namespace
