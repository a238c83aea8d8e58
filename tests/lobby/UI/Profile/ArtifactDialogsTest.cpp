// The artifact tip, the introduction dialog, the donation dialog and its friend rows.
#include "ArtifactTestSupport.h"

#include "Controllers/UISignals.h"
#include "Data/ChatStructure.h"
#include "DataPool/LogicState.h"
#include "UI/Profile/CWDialogArtifactDonate.h"
#include "UI/Profile/CWDialogArtifactIntro.h"
#include "UI/Profile/CWWidgetArtifactFriendItem.h"
#include "UI/Profile/CWWidgetArtifactHeroCard.h"
#include "UI/Profile/CWWidgetArtifactTip.h"
#include "Products/Artifact.h"
#include "Products/HeroProduct.h"
#include "UI/Toolkit/CWGeneralButton.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

// Pieces of style sheet the tip tests look for. This pair marks a hero in an artifact's tip as
// owned or not owned.
const char* const kOwnedLine = "color:#ebd561";
const char* const kNotOwnedLine = "color:#909093";
// This pair marks a required artifact in a hero's tip: enough held, or too few.
const char* const kEnough = "color:#00d0ff";
const char* const kShort = "color:#84838e";

class ArtifactDialogsTest : public artifacttest::ArtifactFixture
{
protected:
    void SetUp() override
    {
        ArtifactFixture::SetUp();
        showHost(QSize(1280, 730));
    }

    // The chat state's buddies: a group that sorts before "friend" with a stranger in it, and the
    // friends, of whom the listed ones are known to the buddy list.
    void friends(const std::vector<Data::UserBasicInfo>& known, int online, std::size_t members, uint32_t giftsLeft = 3)
    {
        // Rewrites the shared chat state from scratch, so one test can call it repeatedly. With
        // three known users and four members, the fourth member is "773", an id without a user
        // entry.
        Data::ChatStructure& chat = *DataPool::LogicState::chatState_;
        chat.buddyGroups.clear();
        chat.users.clear();
        chat.buddyGroups["aaa"].members = {"9"};
        Data::UserBasicInfo stranger;
        stranger.accountId = 9;
        stranger.name = "Stranger";
        chat.users["9"] = stranger;
        // With no members the "friend" group is left out altogether rather than added empty, so
        // the dialog has to cope with a missing group.
        if (members > 0) {
            Data::BuddyGroup& group = chat.buddyGroups["friend"];
            // The online count is stored as given and not derived from the users' statuses, so the
            // caller must keep the two in agreement.
            group.onlineCount = online;
            for (const Data::UserBasicInfo& u : known) {
                group.members.insert(std::to_string(u.accountId));
                chat.users[std::to_string(u.accountId)] = u;
            }
            // Members the buddy list no longer holds are skipped.
            for (std::size_t i = known.size(); i < members; ++i)
                group.members.insert("77" + std::to_string(i));
        }
        chat.setDailySendsLeft(giftsLeft);
    }
    // A status of 0 is offline and 1 online, while 4 and 5 are in game, as the icons in the last
    // test show.
    static Data::UserBasicInfo user(uint32_t id, const char* name, uint8_t status)
    {
        Data::UserBasicInfo u;
        u.accountId = id;
        u.name = name;
        u.status = status;
        return u;
    }
    CWDialogArtifactDonate* openDonation(const std::string& id)
    {
        // The host is the parent and deletes the dialog, unless a test deletes it earlier.
        auto* dialog = new CWDialogArtifactDonate(host.get());
        // The main window's wiring of the donation answer.
        QObject::connect(UISignals::instance(), &UISignals::updateAtrfactPagesSig, dialog,
                         &CWDialogArtifactDonate::onDonateResponse);
        // The artifact is set before the dialog is shown, so the first display already has
        // something to give.
        dialog->setArtifact(artifact(id));
        dialog->show();
        // The friend rows are filled in after show() returns, so reading them at once could find
        // too few. The wait ends after five seconds at the latest. EXPECT is used because ASSERT
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isLoadingFriends(); }, 5000));
        window_test::settle();
        return dialog;
    }
    // Reads the names from the row widgets in column 0, in display order. The cast is unchecked,
    // so every child of the group must carry a friend item widget.
    static std::vector<std::string> friendNames(CWDialogArtifactDonate* dialog)
    {
        std::vector<std::string> names;
        QTreeWidgetItem* group = dialog->friendGroupItem();
        for (int i = 0; i < group->childCount(); ++i)
            names.push_back(static_cast<CWWidgetArtifactFriendItem*>(
                                dialog->form().friendTree->itemWidget(group->child(i), 0))
                                ->getName());
        return names;
    }
};

TEST_F(ArtifactDialogsTest, TipListsExchangeTargetsOrRequirementsInFiveLines)
{
    CWWidgetArtifactTip tip;
    // Reads the labels afresh at each call, so every comparison sees the tip's present text. All
    // five lines are returned, the unused ones as empty strings.
    const auto lines = [&tip] {
        std::vector<std::string> out;
        for (QLabel* l : tip.lines())
            out.push_back(l->text().toStdString());
        return out;
    };
    // A hero first, so that the artifact after it must rewrite every line.
    hold({{"601", 3}, {"602", 2}});
    tip.setProduct(hero("Hero_S01"));
    EXPECT_EQ(tip.form().lblSubtitle->text(), QString::fromUtf8("兑换需要的神器"));
    // The numbers are held over required: 3 of 3 is enough and 2 of 3 is too few, which the two
    // colours below confirm.
    EXPECT_EQ(lines(), (std::vector<std::string>{"Aries3/3", "Taurus2/3", "", "", ""}));
    EXPECT_TRUE(tip.lines()[0]->styleSheet().contains(kEnough));
    EXPECT_TRUE(tip.lines()[1]->styleSheet().contains(kShort));

    // Hero_S05 is the second hero that artifact 601 can be exchanged for, so the owned mark must
    // appear on the second line only.
    hero("Hero_S05")->setOwned(true);
    tip.setProduct(artifact("601"));
    EXPECT_EQ(tip.form().lblName->text(), "Aries");
    EXPECT_EQ(tip.form().lblType->text(), QString::fromUtf8("神器"));
    EXPECT_EQ(lines(), (std::vector<std::string>{"Amber", "Ember" + std::string("(已拥有)"), "", "", ""}));
    EXPECT_TRUE(tip.lines()[0]->styleSheet().contains(kNotOwnedLine));
    EXPECT_TRUE(tip.lines()[1]->styleSheet().contains(kOwnedLine));

    // A target whose owned bit is not valid is emptied, not left from the tip before.
    hero("Hero_S01")->setEnabled(false);
    tip.setProduct(artifact("601"));
    // The first line is blanked but keeps its place: the second hero does not move up.
    EXPECT_EQ(lines(), (std::vector<std::string>{"", "Ember" + std::string("(已拥有)"), "", "", ""}));

    // A product without requirements, and a null product, which changes nothing.
    tip.setProduct(hero("Hero_Bar"));
    EXPECT_EQ(lines(), (std::vector<std::string>{"", "", "", "", ""}));
    tip.setProduct(nullptr);
    // The null call neither clears the tip nor replaces its product.
    EXPECT_EQ(tip.product(), hero("Hero_Bar"));
}

TEST_F(ArtifactDialogsTest, IntroductionShowsTheArtifactItsHeroesAndFollowsADonation)
{
    hold({{"601", 2}});
    auto* intro = new CWDialogArtifactIntro(host.get());
    // The main window's wiring of the donation answer.
    QObject::connect(UISignals::instance(), &UISignals::updateAtrfactPagesSig, intro,
                     &CWDialogArtifactIntro::onDonateResponse);
    intro->setArtifact(artifact("601"));
    intro->show();
    window_test::settle();
    const CWDialogArtifactIntro::Form& f = intro->form();
    EXPECT_EQ(f.lblName->text(), "Aries");
    EXPECT_EQ(f.lblCount->text(), "x2");
    EXPECT_EQ(f.lblBgStory->text(), "ram");
    EXPECT_TRUE(f.wgtArtifact->styleSheet().contains(":/newRes/game_data/relic/l601.png"));
    // The count sits ten pixels after the measured width of the name, so its position follows the
    // text and font instead of being fixed.
    EXPECT_EQ(f.lblCount->x(), f.lblName->x() + QFontMetrics(f.lblName->font()).horizontalAdvance("Aries") + 10);
    ASSERT_EQ(f.heroTable->rowCount(), 1);
    auto* first = qobject_cast<CWWidgetArtifactHeroCard*>(f.heroTable->cellWidget(0, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(static_cast<const IProduct*>(first->hero()), hero("Hero_S01"));
    EXPECT_TRUE(f.btnDonate->isEnabled());

    // Both signals are recorded rather than acted on, so no donation dialog or hero page has to be
    // opened for the check.
    std::vector<const Artifact*> donations;
    std::vector<const HeroProduct*> heroPages;
    const QMetaObject::Connection a = QObject::connect(UISignals::instance(), &UISignals::showArtifactDonateSig,
                                                       [&](const Artifact* x) { donations.push_back(x); });
    // The signal is overloaded, so the version taking a hero pointer has to be picked explicitly.
    const QMetaObject::Connection b = QObject::connect(
        UISignals::instance(), QOverload<const HeroProduct*>::of(&UISignals::showHeroIntroPageSig),
        [&](const HeroProduct* h) { heroPages.push_back(h); });
    click(f.btnDonate);
    click(first);
    // The lambdas write to local vectors, while the signal object is shared and lives on, so they
    // are disconnected before the vectors go out of scope.
    QObject::disconnect(a);
    QObject::disconnect(b);
    EXPECT_EQ(donations, std::vector<const Artifact*>{artifact("601")});
    ASSERT_EQ(heroPages.size(), 1u);
    EXPECT_EQ(static_cast<const IProduct*>(heroPages[0]), hero("Hero_S01"));

    // An answer for another artifact changes nothing; for this one the count and the button follow.
    artifact("601")->setHeldCount(0);
    UISignals::instance()->updateArtifactPages(boost::shared_ptr<void>(new std::string("602")));
    EXPECT_EQ(f.lblCount->text(), "x2");
    UISignals::instance()->updateArtifactPages(boost::shared_ptr<void>(new std::string("601")));
    EXPECT_EQ(f.lblCount->text(), "x0");
    EXPECT_FALSE(f.btnDonate->isEnabled());

    // An artifact with fewer heroes after one with more: the rows shrink, no earlier card stays.
    intro->setArtifact(artifact("607"));
    ASSERT_EQ(f.heroTable->rowCount(), 1);
    EXPECT_NE(f.heroTable->cellWidget(0, 0), nullptr);
    // Artifact 607 has a single hero, so the second cell, filled for 601, must be empty again.
    EXPECT_EQ(f.heroTable->cellWidget(0, 1), nullptr);
}

TEST_F(ArtifactDialogsTest, DonationListsFriendsOnlineFirstAndGivesAfterConfirmation)
{
    hold({{"601", 2}});
    // One of the three known friends has a status other than 0, matching the online count of 1.
    // The fourth member has no user entry.
    friends({user(10, "Zed", 0), user(11, "Amy", 4), user(12, "Bob", 0)}, 1, 4);
    CWDialogArtifactDonate* dialog = openDonation("601");
    const CWDialogArtifactDonate::Form& f = dialog->form();
    // The total is the group's member count, so it says 4 although only three rows can be listed.
    EXPECT_EQ(dialog->friendGroupItem()->text(0), QString::fromUtf8("我的好友") + "  [1/4]");
    const std::vector<std::string> names = friendNames(dialog);
    ASSERT_EQ(names.size(), 3u) << "the member the buddy list lacks is skipped; the other group is not listed";
    // Only the first place is checked. The order of the two offline friends is left open, which is
    // why the row picked below is compared by its own name and id.
    EXPECT_EQ(names[0], "Amy") << "online first";
    EXPECT_EQ(f.lblHint->text(), QString::fromUtf8("今天还可赠送神器3个, 每次只能赠送1个神器"));
    EXPECT_EQ(f.lblCount->text(), "x2");
    EXPECT_EQ(f.lblCount->x(), f.lblName->x() + QFontMetrics(f.lblName->font()).horizontalAdvance("Aries") + 10);
    EXPECT_TRUE(f.btnDonate->isEnabled());
    EXPECT_FALSE(f.lblNoFriend->isVisibleTo(dialog));
    auto* amy = static_cast<CWWidgetArtifactFriendItem*>(f.friendTree->itemWidget(dialog->friendGroupItem()->child(0), 0));
    EXPECT_TRUE(amy->form().lblSelected->styleSheet().contains("c2.png")) << "the first row is current";

    // Picking another friend moves the mark; giving asks first and sends once confirmed.
    auto* other = static_cast<CWWidgetArtifactFriendItem*>(f.friendTree->itemWidget(dialog->friendGroupItem()->child(1), 0));
    click(other);
    EXPECT_TRUE(other->form().lblSelected->styleSheet().contains("c2.png"));
    EXPECT_TRUE(amy->form().lblSelected->styleSheet().contains("c1.png"));
    // The answer is arranged before the click, because the click itself brings up the question.
    // Declining must leave the list of sent requests empty.
    answerNextConfirmation(false);
    click(f.btnDonate);
    EXPECT_TRUE(seen("SendArtifactRequest").empty());
    QString text;
    answerNextConfirmation(true, &text);
    click(f.btnDonate);
    EXPECT_TRUE(text.contains("Aries") && text.contains(QString::fromStdString(other->getName()))) << text.toStdString();
    // The request names the artifact, the quantity 1 and the chosen friend's account id. It
    // appears once, although the button was pressed twice.
    EXPECT_EQ(seen("SendArtifactRequest"),
              std::vector<std::string>{"SendArtifactRequest(601,1," + other->getAccountId() + ")"});

    // The answer: "x2" becomes "x0" and giving is off.
    artifact("601")->setHeldCount(0);
    // Both the held count and the remaining gifts are updated before the answer arrives, since the
    // dialog refreshes its count, button and hint from them.
    DataPool::LogicState::chatState_->setDailySendsLeft(2);
    UISignals::instance()->updateArtifactPages(boost::shared_ptr<void>(new std::string("601")));
    EXPECT_EQ(f.lblCount->text(), "x0");
    EXPECT_FALSE(f.btnDonate->isEnabled());
    EXPECT_EQ(f.lblHint->text(), QString::fromUtf8("今天还可赠送神器2个, 每次只能赠送1个神器"));
}

TEST_F(ArtifactDialogsTest, NoFriendsOrNothingToGiveKeepsGivingOff)
{
    struct Case
    {
        const char* name;
        bool withFriends;
        int held;
        uint32_t giftsLeft;
    };
    // Each case takes away one of the three conditions for giving and leaves the other two met, so
    // the button can be off only for that reason.
    for (const Case& c : {Case{"no friends (another group sorts first)", false, 2, 3},
                          Case{"none held", true, 0, 3}, Case{"no gifts left today", true, 2, 0}}) {
        SCOPED_TRACE(c.name);
        hold({{"601", c.held}});
        // Without friends the member count is 0, and the known user passed along is then not
        // entered at all.
        friends({user(10, "Zed", 1)}, 1, c.withFriends ? 1 : 0, c.giftsLeft);
        CWDialogArtifactDonate* dialog = openDonation("601");
        EXPECT_FALSE(dialog->form().btnDonate->isEnabled());
        EXPECT_EQ(dialog->form().lblNoFriend->isVisibleTo(dialog), !c.withFriends);
        // The tree and the notice take turns: an empty friend list shows the text, and any friend
        // shows the tree, even if nothing can be given.
        EXPECT_EQ(dialog->form().friendTree->isVisibleTo(dialog), c.withFriends);
        if (!c.withFriends)
            EXPECT_EQ(dialog->form().lblNoFriend->text(), QString::fromUtf8("你还没有好友"));
        // Deleted in each round, so that no earlier dialog stays in the host or connected to the
        // donation answer while the next one is tested.
        delete dialog;
    }
}

// Needs no fixture: the row takes everything it shows from the user record handed to it.
TEST(ArtifactFriendItemTest, StatusPicksIconAndColourAndTheIdIsDecimal)
{
    struct Case
    {
        uint8_t status;
        const char* icon;
        const char* colour;
    };
    // Online and in game share a colour and differ only in the icon; offline differs in both.
    for (const Case& c : {Case{0, "offline.png", "#818693"}, Case{1, "online.png", "#b9916b"},
                          Case{4, "ingame.png", "#b9916b"}, Case{5, "ingame.png", "#b9916b"}}) {
        // Converted to int because a uint8_t would be printed as a character.
        SCOPED_TRACE(int(c.status));
        CWWidgetArtifactFriendItem item;
        Data::UserBasicInfo u;
        u.accountId = 1234567;
        u.name = "<b>Ann</b>";
        u.status = c.status;
        item.setFriend(u);
        EXPECT_TRUE(item.form().lblStatusIndicator->styleSheet().contains(c.icon));
        EXPECT_TRUE(item.form().lblSignature->styleSheet().contains(c.colour));
        // The id comes back as plain digits without separators, the form in which it is sent in a
        // gift request.
        EXPECT_EQ(item.getAccountId(), "1234567");
        EXPECT_EQ(item.form().lblSignature->textFormat(), Qt::PlainText) << "another player's name is no markup";
        EXPECT_EQ(item.size(), QSize(180, 26));
    }
}

} // namespace
