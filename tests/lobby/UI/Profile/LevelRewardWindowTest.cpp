// The level-up windows: the reward window's views and claims driven by real clicks, its answers
// (also from another thread), and the plain window's level.
#include "ArtifactTestSupport.h"

#include "Controllers/UISignals.h"
#include "Data/ChooseRewardResponse.h"
#include "Data/LevelRewards.h"
#include "DataPool/LogicState.h"
#include "Msg/StoreRequest.h"
#include "SingletonT.h"
#include "UI/Profile/CWWidgetArtifactRwdCard.h"
#include "UI/Profile/CWWidgetUpgradeNormal.h"
#include "UI/Profile/CWWidgetUpgradeReward.h"
#include "Products/Artifact.h"
#include "Products/HeroProduct.h"
#include "Products/Artifact.h"
#include "Products/HeroProduct.h"
#include "UI/Toolkit/Cards/CWWidgetPresentCard.h"
#include "UI/Toolkit/Cards/CWWidgetPresentPage.h"
#include "UI/Toolkit/Cards/CWWidgetPresentCard.h"
#include "UI/Toolkit/Cards/CWWidgetPresentPage.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/QPushButtonWithSound.h"
#include "UI/Toolkit/UITranslation.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>

#include <thread>

namespace {

using Items = std::vector<Data::LevelRewardItem>;

// Hands level-reward records to the reward window, clicks through it as a player would, and
// answers through the StoreRequest signals. Checked are the claims sent, written as "level:id",
// the heroes owned afterwards, the view shown and the confirmed() signal. This helper builds the
// records for setRewards() and also the one inside a box answer. An answer raised on the GUI
// thread applies during the call, while one from another thread waits until drain() runs. The last
// test covers the plain window, which shows a level and confirms on OK.
boost::shared_ptr<Data::LevelRewards> record(int level, const Items& items)
{
    boost::shared_ptr<Data::LevelRewards> r(new Data::LevelRewards(level));
    // The record keeps pointers, so each entry is copied to the heap; one constant such as kBox
    // can then go into several records.
    for (const Data::LevelRewardItem& i : items)
        r->items.push_back(new Data::LevelRewardItem(i));
    return r;
}

// A record of just this entry opens the box view. Its claim goes out with -1, not with the entry's
// id 0.
const Data::LevelRewardItem kBox{0, 3, 3};
// The id -1 is also what selectedId() gives when nothing is picked, so only the OK button tells a
// gold choice from no choice.
const Data::LevelRewardItem kGold{-1, 50, 2};
Data::LevelRewardItem item(int id) { return Data::LevelRewardItem{id, 1, 1}; }

// What the server answers: refused, accepted, accepted with the opened box's artifact, or
// accepted without the box's record.
enum class Answer { None, Refused, Accepted, AcceptedWithArtifact };

// Answer::None would come out as a success here, so a caller that wants no answer must not call
// this. Only AcceptedWithArtifact carries a record; with Accepted the reward stays unset, which
// for a box means success without contents.
boost::shared_ptr<void> answer(Answer a, int artifactId = 601)
{
    boost::shared_ptr<Data::ChooseRewardResponse> r(new Data::ChooseRewardResponse);
    r->success = a != Answer::Refused;
    if (a == Answer::AcceptedWithArtifact)
        r->reward = record(9, {item(artifactId)});
    return r;
}

// Adds a reward window and a spy on its confirmed() signal to the artifact fixture. The window is
// a child of the fixture's host, so it is made after the base SetUp() and deleted before the base
// TearDown().
class LevelRewardWindowTest : public artifacttest::ArtifactFixture
{
protected:
    void SetUp() override
    {
        ArtifactFixture::SetUp();
        window = new CWWidgetUpgradeReward(host.get());
        confirmed.reset(new QSignalSpy(window, SIGNAL(confirmed())));
        showHost(QSize(715, 536));
    }
    void TearDown() override
    {
        confirmed.reset();
        // A test may have deleted the window itself; the QPointer is null then, and deleting null
        // does nothing.
        delete window.data();
        ArtifactFixture::TearDown();
    }

    const CWWidgetUpgradeReward::Form& f() const { return window->form(); }
    std::vector<CWWidgetPresentCard*> cards() const { return f().pageRewards->cards(); }
    // A press on the card's picture, above its caption and introduction button.
    void pickCard(std::size_t i) { clickOn(cards().at(i), QPoint(69, 60)); }
    // Asks for visibility relative to the reward window, so the state of the host above it does
    // not matter.
    bool shown(QWidget* w) const { return w->isVisibleTo(window); }

    QPointer<CWWidgetUpgradeReward> window;
    std::unique_ptr<QSignalSpy> confirmed;
};

// One claim per row: the record, the player's clicks, the server's answer and what follows.
TEST_F(LevelRewardWindowTest, ClaimsFromClicksAndAnswers)
{
    enum Click { Card0, Card1, Card2, Yes, Take, BoxCard };
    // A row runs as clicks, then reply, then after. In the first row Card1 picks hero 206, Yes
    // sends "7:206", and the accepted answer makes Hero_S06 owned and raises confirmed() once,
    // with the view still on the choices.
    struct Case
    {
        const char* name;
        Items items;
        std::vector<Click> clicks;
        Answer reply;
        // Clicks made once the answer has been applied, such as OK on the opened box.
        std::vector<Click> after;
        std::vector<std::string> sent;
        std::vector<std::string> ownedAfter; // hero keys that end up owned
        int confirmations;
        int mode;
    };
    // Hero_S05 (205) is owned before; Hero_S06 (206) is free to pick.
    const std::vector<Case> cases = {
        {"a hero is owned before the window closes", {item(205), item(206), kGold}, {Card1, Yes}, Answer::Accepted, {},
         {"7:206"}, {"Hero_S05", "Hero_S06"}, 1, Choices},
        {"an owned card ignores clicks", {item(205), item(206)}, {Card0, Yes}, Answer::None, {}, {}, {"Hero_S05"}, 0,
         Choices},
        {"gold sends -1 and owns nothing", {item(206), kGold}, {Card1, Yes}, Answer::Accepted, {}, {"7:-1"},
         {"Hero_S05"}, 1, Choices},
        {"a refusal closes without owning", {item(206), kGold}, {Card0, Yes}, Answer::Refused, {}, {"7:206"},
         {"Hero_S05"}, 1, Choices},
        {"a double press sends once", {item(206)}, {Card0, Yes, Yes}, Answer::None, {}, {"7:206"}, {"Hero_S05"}, 0,
         Choices},
        {"the box opens to its artifact and OK closes", {kBox}, {Take}, Answer::AcceptedWithArtifact, {Yes}, {"7:-1"},
         {"Hero_S05"}, 1, ArtifactOpened},
        {"a click on the box claims it once", {kBox}, {BoxCard, Take, BoxCard}, Answer::None, {}, {"7:-1"},
         {"Hero_S05"}, 0, MysteryBox},
        {"a box success without its record is done", {kBox}, {Take}, Answer::Accepted, {}, {"7:-1"}, {"Hero_S05"}, 1,
         MysteryBox},
        {"a refused box closes", {kBox}, {Take}, Answer::Refused, {}, {"7:-1"}, {"Hero_S05"}, 1, MysteryBox},
    };
    // All rows share one window. Rows without an answer leave their claim open, so setRewards()
    // must also drop that wait: the box row after the double press can claim only because of it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the ownership gained in an earlier row; otherwise Hero_S06 from the first row
        // would still count as owned in the next.
        storetest::resetProducts();
        hero("Hero_S05")->setOwned(true);
        claims.clear();
        confirmed->clear();
        // Level 7 is the first half of the claims expected in the table.
        window->setRewards(record(7, c.items));
        window_test::settle();
        // The cards are looked up at the moment of the press, so they are those of the current
        // record. An index beyond its cards throws from at() and fails the test.
        const auto press = [this](Click k) {
            switch (k) {
            case Card0: pickCard(0); break;
            case Card1: pickCard(1); break;
            case Card2: pickCard(2); break;
            case Yes: click(f().yes); break;
            case Take: click(f().btnTakeArtifact); break;
            case BoxCard: clickOn(window->artifactCard()->face(), window->artifactCard()->face()->rect().center()); break;
            }
        };
        for (Click k : c.clicks)
            press(k);
        // Without a reply the claim stays open, which is how the rows on repeated presses show
        // that a second press sends nothing.
        if (c.reply != Answer::None)
            Msg::StoreRequest::RespondSelectReward(answer(c.reply));
        window_test::settle();
        for (Click k : c.after)
            press(k);
        EXPECT_EQ(claims, c.sent);
        std::vector<std::string> owned;
        // Asked in a fixed order, so the result compares directly with the row's list.
        for (const char* key : {"Hero_S05", "Hero_S06"})
            if (hero(key)->isOwned())
                owned.push_back(key);
        EXPECT_EQ(owned, c.ownedAfter);
        EXPECT_EQ(confirmed->count(), c.confirmations);
        EXPECT_EQ(window->mode(), c.mode);
    }
}

TEST_F(LevelRewardWindowTest, BoxViewCountsEntriesAndOpensToTheArtifact)
{
    const UITranslation& t = *SingletonT<UITranslation>::getInstance();
    window->setRewards(record(4, {kBox}));
    EXPECT_EQ(window->mode(), MysteryBox);
    EXPECT_EQ(f().note->text(), t.mysteriousBoxNoteText.arg(1)) << "the number of entries, not the quantity 3";
    EXPECT_EQ(f().artifactName->text(), t.mysteriousBoxText);
    EXPECT_TRUE(shown(f().btnTakeArtifact));
    EXPECT_FALSE(shown(f().yes));
    EXPECT_FALSE(shown(f().pageRewards));
    ASSERT_NE(window->artifactCard(), nullptr);
    EXPECT_EQ(window->artifactCard()->face()->size(), QSize(256, 190)) << "idle box";
    EXPECT_EQ(f().level->text(), "4");

    click(f().btnTakeArtifact);
    EXPECT_FALSE(f().btnTakeArtifact->isEnabled()) << "waits for the answer";
    // No event loop runs between the answer and the checks: on the GUI thread the window changes
    // before this call returns.
    Msg::StoreRequest::RespondSelectReward(answer(Answer::AcceptedWithArtifact, 603));
    EXPECT_EQ(window->mode(), ArtifactOpened);
    EXPECT_EQ(f().artifactName->text(), "Aegis");
    EXPECT_EQ(f().note->text(), t.artifactNoteText.arg("Aegis").arg(1));
    EXPECT_TRUE(shown(f().yes));
    EXPECT_TRUE(f().yes->isEnabled());
    EXPECT_FALSE(shown(f().btnTakeArtifact));
    EXPECT_EQ(window->artifactCard()->face()->size(), QSize(284, 211));
    // The picture's name is made from the artifact's id, here 603.
    EXPECT_TRUE(window->artifactCard()->face()->styleSheet().contains("relic/l603.png"));
    // The opened card no longer claims.
    clickOn(window->artifactCard()->face(), QPoint(100, 100));
    EXPECT_EQ(claims, std::vector<std::string>{"4:-1"});
}

TEST_F(LevelRewardWindowTest, PurchaseResultsAndASecondRecordStartClean)
{
    window->setRewards(record(5, {item(206), kGold}));
    // Picking a card is what switches OK on and shows the glow; both serve below as signs that the
    // choice is still held.
    pickCard(0);
    ASSERT_TRUE(f().yes->isEnabled());
    ASSERT_TRUE(f().glow->isVisibleTo(window));

    Msg::StoreRequest::UiReceivePurchase(-1);
    EXPECT_TRUE(f().yes->isEnabled()) << "a failed purchase changes nothing";
    EXPECT_TRUE(f().glow->isVisibleTo(window));

    // Result 0 is a success and drops the choice: OK goes off, the glow hides and no card stays
    // selected. The hero is not marked as owned here, so the result alone does it.
    Msg::StoreRequest::UiReceivePurchase(0);
    EXPECT_FALSE(f().yes->isEnabled());
    EXPECT_FALSE(f().glow->isVisibleTo(window));
    EXPECT_EQ(window->selectedCard(), nullptr);

    // A box first, then a later level's choices: no artifact card over the cards, OK off.
    window->setRewards(record(6, {kBox}));
    window->setRewards(record(7, {item(206), kGold}));
    EXPECT_EQ(window->mode(), Choices);
    // No choice is carried over from the box, although a box claim and an empty selection share
    // the value -1.
    EXPECT_EQ(window->selectedId(), -1);
    EXPECT_FALSE(f().yes->isEnabled());
    EXPECT_TRUE(shown(f().yes));
    // The artifact card made for the box still exists and is merely hidden, which is why it can be
    // asked here.
    EXPECT_FALSE(shown(window->artifactCard()));
    EXPECT_FALSE(shown(f().btnTakeArtifact));
    EXPECT_FALSE(f().glow->isVisibleTo(window));
    EXPECT_EQ(cards().size(), 2u);
    // The cards under the place holder still take the player's clicks.
    pickCard(1);
    // The gold card is picked now, yet the id is the same -1 as before; the enabled OK button
    // below is the difference.
    EXPECT_EQ(window->selectedId(), -1);
    EXPECT_TRUE(f().yes->isEnabled());
    pickCard(0);
    EXPECT_EQ(window->selectedId(), 206);
    // The picked card stands at full size and the other shrinks to 0.86, so the earlier choice of
    // gold has been undone.
    EXPECT_EQ(cards()[0]->scale(), 1.0f);
    EXPECT_EQ(cards()[1]->scale(), 0.86f);
    // The glow reaches 7 pixels past the card on the left and right and 8 above and below, so it
    // is 14 wider and 16 taller than the card.
    EXPECT_EQ(f().glow->geometry(), cards()[0]->geometry().adjusted(-7, -8, 7, 8));
}

// The answer comes on the HTTP thread; it applies when the GUI thread drains its dispatcher.
TEST_F(LevelRewardWindowTest, AnAnswerFromAnotherThreadAppliesOnTheGuiThreadOnlyWhileTheWindowLives)
{
    window->setRewards(record(8, {item(206)}));
    pickCard(0);
    click(f().yes);
    ASSERT_EQ(claims, std::vector<std::string>{"8:206"});
    // Joining the thread makes sure the answer is queued before the checks, so they do not depend
    // on timing.
    std::thread([] { Msg::StoreRequest::RespondSelectReward(answer(Answer::Accepted)); }).join();
    EXPECT_EQ(confirmed->count(), 0) << "not on the worker thread";
    EXPECT_FALSE(hero("Hero_S06")->isOwned());
    // drain() gives the number of queued calls it ran: exactly the one answer.
    EXPECT_EQ(drain(), 1);
    EXPECT_EQ(confirmed->count(), 1);
    EXPECT_TRUE(hero("Hero_S06")->isOwned());

    // One queued for a window that the owner deletes before the GUI thread gets to it.
    std::thread([] { Msg::StoreRequest::RespondSelectReward(answer(Answer::Refused)); }).join();
    // The spy goes before the window it watches, as in TearDown().
    confirmed.reset();
    delete window.data();
    // The queued call still runs and is counted, but it must notice that its window is gone and
    // leave it alone.
    EXPECT_EQ(drain(), 1);
    EXPECT_TRUE(window.isNull());
}

TEST_F(LevelRewardWindowTest, TheIntroductionButtonOfAHeroCardAsksForTheHeroPage)
{
    std::vector<const HeroProduct*> asked;
    // The signal is overloaded, so QOverload picks the form that takes a hero. The lambda fills a
    // local vector, hence the disconnect as soon as the click is done.
    const QMetaObject::Connection c = QObject::connect(
        UISignals::instance(), QOverload<const HeroProduct*>::of(&UISignals::showHeroIntroPageSig),
        [&](const HeroProduct* h) { asked.push_back(h); });
    window->setRewards(record(5, {item(206), kGold}));
    click(cards()[0]->form().btnIntro);
    QObject::disconnect(c);
    ASSERT_EQ(asked.size(), 1u);
    // hero() gives the product through its base type. The cast puts both pointers on that type
    // before their addresses are compared.
    EXPECT_EQ(static_cast<const IProduct*>(asked[0]), hero("Hero_S06"));
    EXPECT_EQ(window->selectedId(), -1) << "the introduction is no choice";
}

// The host of the artifact fixture is enough here; the test makes its own window.
class UpgradeNormalTest : public artifacttest::ArtifactFixture
{
};

TEST_F(UpgradeNormalTest, LevelOrTheNextLevelAndOkConfirms)
{
    // A child of the host, so the test does not delete it.
    CWWidgetUpgradeNormal* normal = new CWWidgetUpgradeNormal(host.get());
    showHost(QSize(474, 234));
    // The fallback for a record with level 0: the window then shows the player's level plus one,
    // 11 + 1 = 12. A record with a level of its own, such as 30, is shown as it stands.
    DataPool::LogicState::chatState_->level = 11;
    normal->setRewards(record(0, {}));
    EXPECT_EQ(normal->form().level->text(), "12");
    normal->setRewards(record(30, {}));
    EXPECT_EQ(normal->form().level->text(), "30");
    // A null record is accepted and leaves the level shown before.
    normal->setRewards(boost::shared_ptr<Data::LevelRewards>());
    EXPECT_EQ(normal->form().level->text(), "30");
    QSignalSpy confirmed(normal, SIGNAL(confirmed()));
    click(normal->form().yes);
    EXPECT_EQ(confirmed.count(), 1);
}

} // namespace
