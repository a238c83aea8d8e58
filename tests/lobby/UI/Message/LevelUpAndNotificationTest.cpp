// The level-up overlay and its cards, and the two notification cards of the main window.
#include "lobby/UI/Store/StoreTestSupport.h"
#include "lobby/UI/Tasks/ZuSectionFixture.h"
#include "lobby/View/WindowTestSupport.h"

#include "Data/ChatClientInfo.h"
#include "Data/ChooseRewardResponse.h"
#include "Data/LevelRewards.h"
#include "Data/RewardSelection.h"
#include "Msg/StoreRequest.h"
#include "SingletonT.h"
#include "UILogic.h"
#include "UI/Window/CWDialogInviteNotification.h"
#include "UI/Window/CWDialogNotification.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Message/CWWidgetLevelUp.h"
#include "UI/Message/CWWidgetLevelUpCard.h"
#include "Products/HeroProduct.h"
#include "Products/ProductLists.h"
#include "Products/HeroProduct.h"
#include "Products/ProductLists.h"
#include "UI/Toolkit/Cards/CWWidgetPresentCard.h"
#include "UI/Toolkit/Cards/CWWidgetPresentPage.h"
#include "UI/Toolkit/Badges/CWWidgetZuIdentifier.h"
#include "UI/Toolkit/Badges/CWWidgetZuIdentifier.h"
#include "UI/Toolkit/Cards/CWWidgetPresentCard.h"
#include "UI/Toolkit/Cards/CWWidgetPresentPage.h"
#include "support/RecordingSoundManager.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <boost/signals2/connection.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Lets QSignalSpy keep the notification argument and value<>() unpack it again.
Q_DECLARE_METATYPE(boost::shared_ptr<Data::Notification>)

namespace {

// Makes one item per kind with ids counting up from 100 in the given order, so {1, 1} yields items
// 100 and 101. The choice test relies on that numbering.
boost::shared_ptr<Data::LevelRewards> levelRecord(int level, const std::vector<int>& kinds)
{
    boost::shared_ptr<Data::LevelRewards> record(new Data::LevelRewards(level));
    int id = 100;
    for (int kind : kinds) {
        Data::LevelRewardItem* item = new Data::LevelRewardItem;
        item->id = id++;
        item->type = kind;
        item->quantity = 1;
        record->items.push_back(item);
    }
    return record;
}

// Objects given to deleteLater() live on until their deferred delete event is handled. This
// handles those events at once for all receivers, so a QPointer can be checked right after.
void deliverDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class LevelUpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The expected window rectangles depend on this size: a width of 478 is centred at (1280 -
        // 478) / 2 = 401, and 715 at 282, rounded down.
        host.resize(1280, 730);
        host.show();
    }
    QWidget host;
    // Declared after the host so that it is destroyed before it. In the other order the parent's
    // destructor would delete a child that is a member and not on the heap.
    CWWidgetLevelUp levelUp{&host};
};

TEST_F(LevelUpTest, WindowAndPlacementByRecord)
{
    struct Case
    {
        const char* name;
        std::vector<int> kinds;
        bool reward;
        QRect geometry; // the plain window's size is its own
    };
    const std::vector<Case> cases = {
        {"no choices: the plain window", {}, false, QRect(403, 216, 0, 0)},
        {"a box of artifacts: narrow", {3}, true, QRect(401, 65, 478, 536)},
        {"products: wide", {1, 1, 2}, true, QRect(282, 65, 715, 536)},
        {"gold first: wide", {2, 3}, true, QRect(282, 65, 715, 536)},
    };
    // One overlay runs through all cases, so each later case also checks the change from the
    // window before it. The window that does not fit the record has to be null.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        levelUp.setRewards(levelRecord(4, c.kinds));
        if (c.reward) {
            ASSERT_NE(levelUp.rewardWindow(), nullptr);
            EXPECT_EQ(levelUp.normalWindow(), nullptr);
            EXPECT_EQ(levelUp.rewardWindow()->geometry(), c.geometry);
            EXPECT_EQ(levelUp.rewardWindow()->parentWidget(), levelUp.form().back);
        } else {
            ASSERT_NE(levelUp.normalWindow(), nullptr);
            EXPECT_EQ(levelUp.rewardWindow(), nullptr);
            EXPECT_EQ(levelUp.normalWindow()->pos(), c.geometry.topLeft());
        }
    }
    // A null record changes nothing.
    CWWidgetUpgradeReward* shown = levelUp.rewardWindow();
    // Comparing the pointers shows that the window stayed the same object.
    levelUp.setRewards(boost::shared_ptr<Data::LevelRewards>());
    EXPECT_EQ(levelUp.rewardWindow(), shown);
}

// Records the windows the overlay's "back" gets, and whether the plain window was still there.
class ChildWatch : public QObject
{
public:
    // The QPointer is kept by reference, not copied, and belongs to the test, so it must outlive
    // this watcher. Qt drops the event filter when the watcher is destroyed.
    ChildWatch(QObject* watched, QPointer<QWidget>& plain) : plain_(plain) { watched->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Qt sends ChildAdded directly while a child gets its parent, so this samples the plain
        // window's state at the very moment the new window is attached.
        if (event->type() == QEvent::ChildAdded)
            plainThereOnAdd.push_back(!plain_.isNull());
        // False lets the event go on to the watched widget.
        return false;
    }
    std::vector<bool> plainThereOnAdd;

private:
    QPointer<QWidget>& plain_;
};

TEST_F(LevelUpTest, PlainWindowIsGoneBeforeTheRewardWindowIsMade)
{
    levelUp.setRewards(levelRecord(4, {}));
    QPointer<QWidget> plain(levelUp.normalWindow());
    ASSERT_FALSE(plain.isNull());
    ChildWatch watch(levelUp.form().back, plain);
    levelUp.setRewards(levelRecord(5, {1, 1}));
    // No deferred deletes are delivered in this test, so the plain window has to be destroyed
    // within setRewards and not merely scheduled for it.
    EXPECT_TRUE(plain.isNull());
    ASSERT_FALSE(watch.plainThereOnAdd.empty());
    // The first child added is the one that counts: by then the plain window must already be gone.
    EXPECT_FALSE(watch.plainThereOnAdd.front());
}

TEST_F(LevelUpTest, PlainWindowShowsTheLevel)
{
    levelUp.setRewards(levelRecord(17, {}));
    const QList<QLabel*> labels = levelUp.normalWindow()->findChildren<QLabel*>("level");
    // Exactly one label of that name also rules out a second window left under the first.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front()->text(), "17");
}

TEST_F(LevelUpTest, ConfirmingHidesTheOverlayDeletesTheWindowAndReportsOnce)
{
    // An empty list gives the plain window, kind 3 alone the reward window; both must end in the
    // same way.
    for (const std::vector<int>& kinds : {std::vector<int>{}, std::vector<int>{3}}) {
        SCOPED_TRACE(kinds.empty() ? "plain" : "reward");
        // Created anew in each pass, so the expected count of one belongs to the current window
        // alone.
        QSignalSpy confirmed(&levelUp, SIGNAL(confirmed()));
        levelUp.setRewards(levelRecord(6, kinds));
        levelUp.setRewards(levelRecord(6, kinds)); // a repeated show adds no second connection
        levelUp.show();
        // Taken after the second setRewards, because that call may replace the window made by the
        // first.
        QPointer<QWidget> window = kinds.empty() ? static_cast<QWidget*>(levelUp.normalWindow())
                                                 : static_cast<QWidget*>(levelUp.rewardWindow());
        // The plain window's OK; the box is claimed with the take button and done on the answer.
        CWGeneralButton* ok = window->findChild<CWGeneralButton*>(kinds.empty() ? "yes" : "btnTakeArtifact");
        ASSERT_NE(ok, nullptr);
        ASSERT_TRUE(ok->isEnabled());
        // The confirmation comes out of the window's own signal: the window must outlive it.
        std::vector<bool> windowAliveOnConfirm;
        // The lambda refers to locals of this pass, so the connection is kept and cut before they
        // go out of scope.
        const QMetaObject::Connection watch =
            QObject::connect(&levelUp, &CWWidgetLevelUp::confirmed, [&] { windowAliveOnConfirm.push_back(!window.isNull()); });
        // The click goes through the real window, which must be on screen to receive it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        window_test::clickWidget(ok);
        // The take button alone does not finish the reward window; the overlay confirms when the
        // response arrives.
        if (!kinds.empty()) {
            // The answer is taken in place on the GUI thread.
            SingletonT<UILogic>::getInstance()->setUiThreadId(boost::this_thread::get_id());
            boost::shared_ptr<Data::ChooseRewardResponse> refused(new Data::ChooseRewardResponse);
            Msg::StoreRequest::RespondSelectReward(refused);
        }
        QObject::disconnect(watch);
        EXPECT_EQ(confirmed.count(), 1);
        // One entry that is true covers both rules: confirmed comes once, and the window is still
        // alive while it is sent.
        EXPECT_EQ(windowAliveOnConfirm, std::vector<bool>{true});
        EXPECT_FALSE(levelUp.isVisible());
        // The accessors return null before the deferred deletes are delivered, so callers cannot
        // reach a window that is waiting for its deletion.
        EXPECT_EQ(levelUp.normalWindow(), nullptr);
        EXPECT_EQ(levelUp.rewardWindow(), nullptr);
        deliverDeferredDeletes();
        EXPECT_TRUE(window.isNull());
    }
}

TEST_F(LevelUpTest, RewardWindowSendsTheChoiceOfAPickedCard)
{
    std::vector<std::string> sent;
    // The signal carries its payload as an untyped pointer, so the cast must match the type the
    // sender puts in. The connection is scoped because the lambda refers to a local list.
    boost::signals2::scoped_connection listen(Msg::StoreRequest::RequestSelectReward.connect([&](boost::shared_ptr<void> p) {
        const Data::RewardSelection& s = *static_cast<Data::RewardSelection*>(p.get());
        sent.push_back(std::to_string(s.level) + ":" + s.choice);
    }));
    levelUp.setRewards(levelRecord(8, {1, 1}));
    CWWidgetUpgradeReward* window = levelUp.rewardWindow();
    const std::vector<CWWidgetPresentCard*> cards = window->form().pageRewards->cards();
    ASSERT_EQ(cards.size(), 2u);
    CWGeneralButton* ok = window->findChild<CWGeneralButton*>("yes");
    EXPECT_FALSE(ok->isEnabled()) << "nothing picked yet";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // Real presses on the window: on the card's picture, then on OK.
    const auto click = [this](QWidget* w, QPoint at) {
        window_test::settle();
        window_test::clickAt(&host, window_test::inWindow(w, at));
    };
    click(cards[1], QPoint(cards[1]->width() / 2, 40));
    EXPECT_TRUE(ok->isEnabled());
    click(ok, ok->rect().center());
    // The second card stands for the second item, id 101, and the record is for level 8, hence
    // "8:101". The choice travels as text.
    EXPECT_EQ(sent, (std::vector<std::string>{"8:101"}));
    // Handles deletions queued by the answer while the overlay and host still exist.
    deliverDeferredDeletes();
}

// The cards over the store's test world, in a shown window: Hero_Foo (id 101) is a hero it knows.
class LevelUpCardTest : public storetest::StoreFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, as the card looks up heroes in the store it prepares.
        storetest::StoreFixture::SetUp();
        host.resize(300, 300);
        card = new CWWidgetLevelUpCard(&host);
        card->move(20, 20);
        // The clicks below are sent to the native window, so it has to exist and be exposed.
        ASSERT_TRUE(window_test::showExposed(host));
    }
    QWidget host;
    CWWidgetLevelUpCard* card = nullptr;
};

TEST_F(LevelUpCardTest, KindsAndClicksOnTheOwnedTag)
{
    // The same card takes three rewards in turn: gold, a hero the store does not know, and an
    // owned hero. What one reward leaves behind would show up in the next.
    Data::LevelRewardItem gold;
    gold.id = -1;
    gold.type = 2;
    card->setReward(&gold);
    EXPECT_FALSE(card->owned);
    EXPECT_TRUE(card->form().own->isHidden());
    EXPECT_TRUE(card->form().btn->isHidden());
    EXPECT_EQ(card->getRewardHeroId(), -1);

    Data::LevelRewardItem unknown;
    unknown.id = 42;
    unknown.type = 1;
    card->setReward(&unknown);
    // The id is passed on even without a matching product; just the owned tag needs the store.
    EXPECT_EQ(card->getRewardHeroId(), 42);
    EXPECT_TRUE(card->form().own->isHidden()) << "a hero the store does not know changes nothing";

    IProduct* foo = HeroProducts::instance()->findByKey("Hero_Foo");
    ASSERT_NE(foo, nullptr);
    // Ownership is set before setReward so that the card finds it when it takes the reward; the
    // item's id 101 and the key Hero_Foo mean the same product.
    foo->setOwned(true);
    Data::LevelRewardItem hero;
    hero.id = 101;
    hero.type = 1;
    card->setReward(&hero);
    EXPECT_TRUE(card->owned);
    ASSERT_TRUE(card->form().own->isVisible());

    QSignalSpy clicked(card, SIGNAL(clicked(CWWidgetLevelUpCard*)));
    QLabel* own = card->form().own;
    // Sent to the window at the tag's place, like a real press. A right click there must not
    // report the card.
    QTest::mouseClick(host.windowHandle(), Qt::RightButton, Qt::NoModifier,
        window_test::inWindow(own, own->rect().center()));
    window_test::settle();
    EXPECT_EQ(clicked.count(), 0);
    window_test::clickWidget(own);
    ASSERT_EQ(clicked.count(), 1);
    // The signal carries the card itself, so a receiver serving several cards can tell them apart.
    EXPECT_EQ(clicked.front().front().value<CWWidgetLevelUpCard*>(), card);
}

// A notification whose kind, acceptability and texts the test chooses; counts its posts.
class TestNotification : public Data::Notification
{
public:
    TestNotification(int type, bool acceptable, std::string title = "title", std::string time = "")
        : type_(type), acceptable_(acceptable), title_(std::move(title)), time_(std::move(time))
    {
    }
    int type() const override { return type_; }
    bool acceptable() const override { return acceptable_; }
    // The texts are pushed into the view that is passed in. The method is const, which is why the
    // counter is mutable.
    void post(Data::NotificationView* view) const override
    {
        ++posts;
        view->setTitle(title_);
        view->setDescription("desc of " + title_);
        // Without a time the view is not told at all, which lets a test see what the view keeps
        // from an earlier post.
        if (!time_.empty())
            view->setTime(time_);
    }
    mutable int posts = 0;

private:
    int type_;
    bool acceptable_;
    std::string title_;
    std::string time_;
};

boost::shared_ptr<TestNotification> note(int type, bool acceptable, std::string title = "title", std::string time = "")
{
    return boost::shared_ptr<TestNotification>(new TestNotification(type, acceptable, std::move(title), std::move(time)));
}

class NotificationDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The signals are connected by their text form, so the type is registered under exactly
        // the name used in those signatures.
        qRegisterMetaType<boost::shared_ptr<Data::Notification>>("boost::shared_ptr<Data::Notification>");
        // Written before a test creates a dialog, since the inviter's icons are looked up from
        // this data.
        zutest::writeZuSection();
        host.resize(1280, 730);
        host.show();
    }
    QWidget host;
    ScopedRecordingSound sound;
};

TEST_F(NotificationDialogTest, InvitationBannerByKindAndNothingShownForOneThatCannotBeAccepted)
{
    CWDialogInviteNotification dialog(&host);
    boost::shared_ptr<TestNotification> disabled = note(1, false);
    dialog.setNotification(disabled);
    // A notification that cannot be accepted is still posted once, but it neither opens the dialog
    // nor plays a sound.
    EXPECT_EQ(disabled->posts, 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(sound.keys().empty());

    struct Case
    {
        int type;
        const char* banner;
    };
    const char* friendBanner = "invite_friend.png";
    const char* gameBanner = "invite_game.png";
    // Kind 1 comes back after kind 2, so the banner has to be set again each time and not just on
    // the first show. Kinds 2, 3 and 4 share the game banner.
    for (const Case& c : {Case{1, friendBanner}, Case{2, gameBanner}, Case{1, friendBanner}, Case{3, gameBanner},
                          Case{4, gameBanner}}) {
        SCOPED_TRACE(c.type);
        boost::shared_ptr<TestNotification> invite = note(c.type, true);
        dialog.setNotification(invite);
        EXPECT_EQ(invite->posts, 0) << "an invitation is drawn from its sender's record";
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.form().title->styleSheet().contains(c.banner)) << dialog.form().title->styleSheet().toStdString();
        EXPECT_TRUE(dialog.form().level->isHidden());
    }
    // Five invitations give five sounds even though the dialog was already open for the last four;
    // the refused one at the start added none.
    EXPECT_EQ(sound.keys(), std::vector<std::string>(5, "notification"));
}

TEST_F(NotificationDialogTest, InvitationShowsTheInviter)
{
    CWDialogInviteNotification dialog(&host);
    boost::shared_ptr<TestNotification> invite = note(2, true);
    Data::Protocol::ChatClientInfo inviter;
    inviter.name = "Ayla";
    inviter.accountId = 77;
    inviter.buddyEntry.flags[0] = 3; // VIP
    inviter.buddyEntry.flags[2] = 11; // blue, yearly
    // The inviter must be in place before setNotification, which draws the dialog from it.
    invite->setClient(inviter);
    dialog.setNotification(invite);
    EXPECT_EQ(dialog.form().nickname->text(), "Ayla");
    // One icon for each of the two flags set above.
    EXPECT_EQ(dialog.form().zu->iconPaths().size(), 2u);
}

// Accepting, ignoring and closing each hide the card and hand over the shown notification.
TEST_F(NotificationDialogTest, AnswersCarryTheShownNotification)
{
    // Both dialogs serve several cases, so each has to open again properly after it was answered
    // and hidden.
    CWDialogInviteNotification invite(&host);
    CWDialogNotification card(&host);
    struct Case
    {
        const char* name;
        QDialog* dialog;
        std::function<void()> answer;
        // Kept as signature text, so one table can watch signals of two different dialog classes.
        const char* signal;
    };
    const std::vector<Case> cases = {
        {"accept", &invite, [&] { window_test::clickWidget(invite.form().accept); },
         SIGNAL(accepted(boost::shared_ptr<Data::Notification>))},
        {"ignore", &invite, [&] { window_test::clickWidget(invite.form().reject); },
         SIGNAL(rejected(boost::shared_ptr<Data::Notification>))},
        {"close", &invite, [&] { window_test::clickWidget(invite.form().close); },
         SIGNAL(rejected(boost::shared_ptr<Data::Notification>))},
        {"card close", &card, [&] { window_test::clickWidget(card.form().closeBtn); },
         SIGNAL(rejected(boost::shared_ptr<Data::Notification>))},
        {"card escape", &card,
         [&] {
             // Sent straight to the card, so it does not need keyboard focus. QDialog treats
             // Escape as a reject.
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&card, &escape);
         },
         SIGNAL(rejected(boost::shared_ptr<Data::Notification>))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Acceptable on purpose: the invitation dialog stays hidden for others. A new object per
        // case makes the identity check below meaningful.
        boost::shared_ptr<Data::Notification> shown = note(2, true);
        if (c.dialog == &invite)
            invite.setNotification(shown);
        else
            card.setNotification(shown);
        ASSERT_TRUE(c.dialog->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.dialog));
        // Drops the sound of opening, so that what follows belongs to the answer.
        sound.keys().clear();
        QSignalSpy spy(c.dialog, c.signal);
        c.answer();
        ASSERT_EQ(spy.count(), 1);
        // Compares the pointers: the receiver gets the very object that was shown, not an equal
        // one.
        EXPECT_EQ(spy.front().front().value<boost::shared_ptr<Data::Notification>>(), shown);
        EXPECT_FALSE(c.dialog->isVisible());
        // The button's own hover and click sounds come first; the card closes with its sound, once.
        ASSERT_FALSE(sound.keys().empty());
        EXPECT_EQ(sound.keys().back(), "notification_close");
        // Closing can pass through more than one handler, so a doubled sound would show here.
        EXPECT_EQ(std::count(sound.keys().begin(), sound.keys().end(), "notification_close"), 1);
    }
}

TEST_F(NotificationDialogTest, CardTextsComeFromThePostAndKeepWhatItDoesNotSet)
{
    CWDialogNotification card(&host);
    // A title that is a known text key appears as its translation, while the name used next has
    // none and appears unchanged.
    card.setNotification(note(0, false, "notification_system_message", "12:30"));
    EXPECT_EQ(card.form().titleLabel->text(), "system message");
    EXPECT_EQ(card.form().timeLabel->text(), "12:30");
    card.setNotification(note(0, false, "Ayla"));
    EXPECT_EQ(card.form().titleLabel->text(), "Ayla");
    EXPECT_EQ(card.form().descLabel->text(), "desc of Ayla");
    EXPECT_EQ(card.form().timeLabel->text(), "12:30") << "a post without a time keeps the earlier one";
    EXPECT_EQ(sound.keys(), std::vector<std::string>(2, "notification"));
}

TEST_F(NotificationDialogTest, CardClosesItselfAfterItsCountDownAndFade)
{
    CWDialogNotification card(&host);
    card.setNotification(note(0, false));
    EXPECT_TRUE(card.autoCloseTimer()->isActive());
    // Three seconds in milliseconds; the timer runs as soon as the card is shown.
    EXPECT_EQ(card.autoCloseTimer()->interval(), 3000);
    // Real time: 3 s of count-down and about 2.5 s of fade.
    QTRY_VERIFY_WITH_TIMEOUT(card.fading(), 6000);
    // At 120 ms a tick, the 21 ticks of the fade take 2520 ms. The limit of 8 s leaves room for a
    // slow machine.
    EXPECT_EQ(card.fadeTimer()->interval(), 120);
    QTRY_VERIFY_WITH_TIMEOUT(!card.isVisible(), 8000);
    // Hiding also has to end the fade state and stop its timer, or a later notification would
    // start out fading.
    EXPECT_FALSE(card.fading());
    EXPECT_FALSE(card.fadeTimer()->isActive());
}

TEST_F(NotificationDialogTest, FadeTakesTwentyOneTicksAndHidesTheCloseButton)
{
    CWDialogNotification card(&host);
    card.setNotification(note(0, false));
    // Called directly in place of the three-second wait; it ends the count-down and begins the
    // fade.
    card.onTimeout();
    EXPECT_FALSE(card.autoCloseTimer()->isActive());
    // The loop does not return to the event loop, so the real fade timer cannot add ticks and the
    // count is exact: visible through tick 20, hidden on tick 21.
    for (int tick = 1; tick <= 20; ++tick) {
        card.changeOpacity();
        ASSERT_TRUE(card.isVisible()) << tick;
    }
    EXPECT_TRUE(card.form().closeBtn->isHidden());
    card.changeOpacity();
    EXPECT_FALSE(card.isVisible());
}

TEST_F(NotificationDialogTest, HoverDuringTheFadeBringsTheCardBackUntilTheMouseLeaves)
{
    CWDialogNotification card(&host);
    card.setNotification(note(0, false));
    card.onTimeout();
    // Five ticks take the opacity clearly below its start, so the jump back to 0.99 on hover is a
    // real change.
    for (int tick = 0; tick < 5; ++tick)
        card.changeOpacity();
    ASSERT_LT(card.opacity(), 0.8);

    // The event is sent by hand, so the result does not depend on where the real mouse is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&card, &enter);
    EXPECT_DOUBLE_EQ(card.opacity(), 0.99);
    EXPECT_FALSE(card.fading());
    EXPECT_FALSE(card.fadeTimer()->isActive());
    EXPECT_FALSE(card.autoCloseTimer()->isActive()) << "the card rests while the mouse is on it";
    EXPECT_TRUE(card.form().closeBtn->isVisible());

    QEvent leave(QEvent::Leave);
    // Leaving starts the full three seconds again, not the rest of an interrupted count-down.
    QApplication::sendEvent(&card, &leave);
    EXPECT_TRUE(card.autoCloseTimer()->isActive());
    EXPECT_EQ(card.autoCloseTimer()->interval(), 3000);
}

TEST_F(NotificationDialogTest, NewNotificationDuringTheFadeEndsItAtFullOpacity)
{
    CWDialogNotification card(&host);
    card.setNotification(note(0, false, "first"));
    card.onTimeout();
    // Ten of the 21 ticks leave the card visible but in the middle of its fade.
    for (int tick = 0; tick < 10; ++tick)
        card.changeOpacity();
    // The new notification must undo the whole fade: state, timer and opacity. Otherwise it would
    // appear half transparent and vanish early.
    card.setNotification(note(0, false, "second"));
    EXPECT_FALSE(card.fading());
    EXPECT_FALSE(card.fadeTimer()->isActive());
    EXPECT_DOUBLE_EQ(card.opacity(), 0.99);
    EXPECT_TRUE(card.autoCloseTimer()->isActive());
    // A late tick of the old fade, had it been queued, no longer lowers the new card.
    EXPECT_TRUE(card.isVisible());
}

TEST_F(NotificationDialogTest, NotificationWhileTheMouseRestsStartsTheCountDownAnyway)
{
    CWDialogNotification card(&host);
    card.setNotification(note(0, false));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&card, &enter);
    // The hover has stopped the count-down, so a running timer below can only come from the new
    // notification.
    ASSERT_FALSE(card.autoCloseTimer()->isActive());
    card.setNotification(note(0, false, "next"));
    // No leave event was sent: showing a notification starts the count-down without asking whether
    // the mouse is on the card.
    EXPECT_TRUE(card.autoCloseTimer()->isActive());
}

} // namespace
