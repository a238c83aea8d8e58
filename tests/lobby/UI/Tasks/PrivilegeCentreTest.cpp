// The membership privilege centre and its pages: opening on the requested page once the record
// is there, tabs by sub-page mask, gift states and claims, free heroes, the gift result dialog and
// tips, the daily membership gifts, and the operator's pages handed to the browser.
#include "Controllers/UISignals.h"
#include "Products/HeroProduct.h"
#include "Products/IProduct.h"
#include "Products/StoreDataService.h"
#include "UI/Tasks/CWDialogZuPrivilegeGiftInfo.h"
#include "UI/Tasks/CWDialogZuPrivilegeVipGiftTips.h"
#include "UI/Toolkit/Cards/CWWidgetPresentPage.h"
#include "UI/Tasks/CWWidgetPrivilegeCenter.h"
#include "UI/Tasks/CWWidgetZuDailyPage.h"
#include "UI/Toolkit/Badges/CWWidgetZuIdentifier.h"
#include "UI/Tasks/CWWidgetZuMembership.h"
#include "UI/Tasks/CWWidgetZuNetBar.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/QClickableLabel.h"
#include "UI/Toolkit/QImageTabWidget.h"
#include "View/ViewMenuPages.h"
#include "config/NetConfig.h"

#include "lobby/UI/Tasks/PrivilegeFixtures.h"
#include "lobby/View/WindowTestSupport.h"
#include "support/FakeBrowser.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <memory>

namespace {

using privtest::ZuBuilder;

// The code must name a product of the test world, because the result is used without a null check.
QString nameOf(const std::string& code)
{
    return QString::fromWCharArray(StoreDataService::getInstance()->findProductByCode(code)->displayName());
}

// Gives window coordinates, as the click helpers expect. They are right only once the layout has
// settled, which is why settle() comes before the clicks.
QPoint centreIn(QWidget* w)
{
    return window_test::inWindow(w, w->rect().center());
}

// Counts the times a widget is shown.
class ShowCounter : public QObject
{
public:
    explicit ShowCounter(QWidget* w) { w->installEventFilter(this); }
    int shows = 0;

protected:
    // Returning false lets the event go on to the widget, so counting does not change what is
    // counted. Showing a widget that is already visible sends no new Show event and adds nothing.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            ++shows;
        return false;
    }
};

// ---- Privilege centre --------------------------------------------------------------------------

class Centre : public ::testing::Test
{
protected:
    // The record is answered first, so the service already holds a copy when the centre is built.
    // The spy comes last, so a request made during this setup would not be counted in the tests.
    void SetUp() override
    {
        host.resize(1280, 730);
        host.show();
        world.answerIdentifier(ZuBuilder().vip(2).blue(3).netBar(1));
        centre = new CWWidgetPrivilegeCenter(&host);
        spy.reset(new privtest::RequestSpy());
    }

    // The centre as the menu layer shows it, then opened on a page.
    void open(int page)
    {
        centre->show();
        centre->openPage(page);
    }

    // Declared first and so destroyed last: the host, and the centre it owns as a child, go away
    // while this world still stands.
    privtest::PrivilegeWorld world;
    QWidget host;
    CWWidgetPrivilegeCenter* centre = nullptr;
    std::unique_ptr<privtest::RequestSpy> spy;
};

TEST_F(Centre, OpensOnTheMemberPageForAnUnknownIndexOnceTheRecordArrives)
{
    EXPECT_TRUE(centre->isHidden());
    // The pages asked for elsewhere are 0, 1 and 2, so 7 stands for an unknown index and falls
    // back to the member page. Even then no page is made until the record arrives.
    centre->openPage(7);
    EXPECT_EQ(spy->identifiers, std::vector<std::string>{"0042"}) << "forced: the cached record is not enough";
    EXPECT_TRUE(centre->isHidden());
    EXPECT_EQ(centre->memberPage(), nullptr);

    world.answerIdentifier(ZuBuilder().vip(2));
    EXPECT_TRUE(centre->isVisible());
    ASSERT_NE(centre->memberPage(), nullptr);
    EXPECT_EQ(centre->form().ZuPageStack->currentWidget(), centre->memberPage());
    EXPECT_TRUE(centre->form().btnZuMember->isChecked());
    EXPECT_FALSE(centre->waitingForIdentifier());
}

TEST_F(Centre, TwoOpensBeforeTheAnswerShowOnceOnTheSecondPage)
{
    ShowCounter counter(centre);
    centre->openPage(0);
    centre->openPage(2);
    // The first answer shows the centre and ends the wait. The second finds nobody waiting, so the
    // show count stays at 1.
    world.answerIdentifier(ZuBuilder().netBar(2));
    world.answerIdentifier(ZuBuilder().netBar(2));
    EXPECT_EQ(counter.shows, 1);
    // Page 0 was asked for and then replaced by page 2 before the answer, so it must not have been
    // made. Both calls still sent a request of their own, which gives the two at the end.
    EXPECT_EQ(centre->memberPage(), nullptr);
    ASSERT_NE(centre->netbarPage(), nullptr);
    EXPECT_EQ(centre->form().ZuPageStack->currentWidget(), centre->netbarPage());
    EXPECT_EQ(spy->identifiers.size(), 2u);
}

TEST_F(Centre, ARecordNobodyWaitsForChangesNothing)
{
    // No openPage call came before this, so the record is only stored: the centre stays hidden and
    // makes no page.
    world.answerIdentifier(ZuBuilder().vip(4));
    EXPECT_TRUE(centre->isHidden());
    EXPECT_EQ(centre->form().ZuPageStack->count(), 0);
}

TEST_F(Centre, TheBlueTabClickedTwiceMakesAndReadsItsPageOnce)
{
    open(0);
    world.answerIdentifier(ZuBuilder().vip(2).blue(3));
    window_test::settle();
    QRadioButton* blue = centre->form().btnZuBlue;
    window_test::clickAt(&host, centreIn(blue));
    CWWidgetZuBlue* page = centre->bluePage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(blue->isChecked());
    EXPECT_EQ(centre->form().ZuPageStack->currentWidget(), page);
    // The page read its level when it was first shown. The level 7 answered next is there to tell
    // a page shown again from a page read again.
    EXPECT_EQ(page->membershipLevel(), 3);

    world.answerIdentifier(ZuBuilder().vip(2).blue(7));
    window_test::clickAt(&host, centreIn(centre->form().btnZuMember));
    window_test::clickAt(&host, centreIn(blue));
    EXPECT_EQ(centre->bluePage(), page);
    // The member page and the blue page. A third would mean that the second click on the tab had
    // made another blue page.
    EXPECT_EQ(centre->form().ZuPageStack->count(), 2);
    EXPECT_EQ(page->membershipLevel(), 3) << "showing a page again does not read the record again";
}

TEST_F(Centre, AFailedClaimRereadsTheExistingPagesUnlessItWasClaimedBefore)
{
    open(0);
    world.answerIdentifier(ZuBuilder().vip(2));
    ASSERT_NE(centre->memberPage(), nullptr);
    world.answerIdentifier(ZuBuilder().vip(5)); // the service's copy changes, nobody waits

    // Code 4 means that the gift was claimed before, so the pages already show the right state and
    // the level stays 2, though the stored record says 5. Any code other than this one, such as
    // the 7 below, makes the existing pages read the record again. The dialog appears in either
    // case.
    world.answerGift(privtest::failure(4));
    EXPECT_EQ(centre->memberPage()->membershipLevel(), 2);
    EXPECT_TRUE(centre->giftInfoDialog()->isVisible());
    EXPECT_EQ(centre->giftInfoDialog()->dialogType(), 1);

    world.answerGift(privtest::failure(7));
    EXPECT_EQ(centre->memberPage()->membershipLevel(), 5);
    EXPECT_EQ(centre->bluePage(), nullptr) << "pages never shown are not made";
    EXPECT_EQ(centre->netbarPage(), nullptr);
}

TEST_F(Centre, CloseAsksTheMenuLayerAndReopeningAsksAfreshWithoutRereading)
{
    QSignalSpy close(UISignals::instance(), SIGNAL(sgCloseCurrentMenuPage()));
    open(0);
    world.answerIdentifier(ZuBuilder().vip(2));
    CWWidgetZuMember* page = centre->memberPage();
    window_test::settle();
    window_test::clickAt(&host, centreIn(centre->form().btnClose));
    // The centre does not close itself: it emits the signal and keeps its page, so the same page
    // object is there on reopening.
    EXPECT_EQ(close.count(), 1);
    EXPECT_EQ(centre->memberPage(), page);

    open(0);
    // One request for each opening. The record cached from the first opening does not save the
    // second request.
    EXPECT_EQ(spy->identifiers.size(), 2u);
    world.answerIdentifier(ZuBuilder().vip(6));
    EXPECT_EQ(centre->memberPage(), page);
    // The new record ends the wait and shows the page, but an existing page keeps what it read
    // first, so 2 stays although 6 arrived.
    EXPECT_EQ(page->membershipLevel(), 2);
}

TEST_F(Centre, ABadgeOpensTheCentreOnItsPageThroughTheMenuLayer)
{
    // This menu layer brings its own privilege centre as page 3. The fixture's centre stays hidden
    // and plays no part.
    ViewMenuPages menu(&host);
    menu.show();
    CWWidgetZuIdentifier row(&host);
    row.move(10, 700);
    row.show();
    row.updateIcons(ZuBuilder().vip(2).blue(3).netBar(1), false);
    window_test::settle();
    // The labels follow the order of the memberships, member, blue, net bar, so index 1 is the
    // blue badge.
    QWidget* blueBadge = row.labels()[1];
    window_test::clickAt(&host, centreIn(blueBadge));
    ASSERT_TRUE(chrome_test::waitFor([&] { return menu.currentIndex() == 3; }));
    auto* shown = qobject_cast<CWWidgetPrivilegeCenter*>(menu.page(3));
    ASSERT_NE(shown, nullptr);
    // The centre is already the current menu page but still waits for its record. Its blue page
    // becomes current with the answer below.
    EXPECT_TRUE(shown->waitingForIdentifier());
    world.answerIdentifier(ZuBuilder().vip(2).blue(3).netBar(1));
    EXPECT_EQ(shown->form().ZuPageStack->currentWidget(), shown->bluePage());
    EXPECT_TRUE(shown->isVisible());
}

// ---- Gift result dialog and tips ---------------------------------------------------------------

class GiftResult : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.resize(1280, 730);
        host.show();
    }
    privtest::PrivilegeWorld world;
    QWidget host;
    // Owned by the host as its Qt child, so the reference is valid for the whole test and nothing
    // deletes it here.
    CWDialogZuPrivilegeGiftInfo& dialog = *new CWDialogZuPrivilegeGiftInfo(&host);
};

TEST_F(GiftResult, MessagesByAnswer)
{
    const QString congratulation = QString::fromUtf8("恭喜你已成功领取!");
    const auto granted = [](std::vector<Data::PrivilegeGrantedItem> items) {
        Data::PrivilegeGifts g;
        g.success = true;
        g.granted = std::move(items);
        return g;
    };
    // Builds a successful answer for items the player has already: each code goes into the owned
    // list, and points is the compensation, kept as text.
    const auto owned = [](std::vector<std::string> codes, std::string points) {
        Data::PrivilegeGifts g;
        g.success = true;
        for (const std::string& c : codes)
            g.owned.push_back(Data::PrivilegeOwnedItem{"1", c});
        g.points = std::move(points);
        return g;
    };
    struct Case
    {
        const char* what;
        Data::PrivilegeGifts answer;
        int type;
        QString message;
    };
    // One unknown granted item drops the whole list, even the known name before it, and leaves the
    // bare congratulation. Unknown owned codes are merely skipped. Owned names are joined with no
    // separator, and heroes come before skins even when the answer lists the skin first.
    const Case cases[] = {
        {"second item unknown", granted({{"Hero_Bar.Hero", "", 1}, {"Hero_Nope.Hero", "", 2}}), 0, congratulation},
        {"quantities 1 and 3", granted({{"Hero_Bar.Hero", "", 1}, {"aa.Hero_Foo.dog", "", 3}}), 0,
         congratulation + nameOf("Hero_Bar.Hero") + " x 1 " + nameOf("aa.Hero_Foo.dog") + " x 3 "},
        {"owned heroes joined", owned({"Hero_Foo.Hero", "Hero_Bar.Hero"}, "150"), 0,
         QString::fromUtf8("你已拥有英雄%1, 你将获得150金币补偿。").arg(nameOf("Hero_Foo.Hero") + nameOf("Hero_Bar.Hero"))},
        {"owned skin, unknown codes left out", owned({"aa.Hero_Foo.cat", "aa.Hero_Foo.nope", "ai.ic_a"}, "80"), 0,
         QString::fromUtf8("你已拥有皮肤%1, 你将获得80金币补偿。").arg(nameOf("aa.Hero_Foo.cat"))},
        {"owned hero and skin", owned({"aa.Hero_Foo.cat", "Hero_Bar.Hero"}, "9"), 0,
         QString::fromUtf8("你已拥有英雄%1, 皮肤%2, 你将获得9金币补偿。").arg(nameOf("Hero_Bar.Hero"), nameOf("aa.Hero_Foo.cat"))},
        {"markup in the gold stays text", owned({"Hero_Bar.Hero"}, "<b>9</b>"), 0,
         QString::fromUtf8("你已拥有英雄%1, 你将获得<b>9</b>金币补偿。").arg(nameOf("Hero_Bar.Hero"))},
        {"claimed before", privtest::failure(4), 1, QString::fromUtf8("您已经成功领取该礼包，不能重复领取")},
        {"other failure", privtest::failure(2), 1, QString::fromUtf8("领取失败，请重新尝试")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Hidden before each answer, so that being visible afterwards shows that this answer
        // opened the dialog.
        dialog.hide();
        dialog.showGiftResult(boost::make_shared<Data::PrivilegeGifts>(c.answer));
        EXPECT_EQ(dialog.message(), c.message);
        EXPECT_EQ(dialog.dialogType(), c.type);
        EXPECT_TRUE(dialog.isVisible());
        // Looks for the bold style in the exported document. The points text "<b>9</b>" would
        // produce it if it were parsed as HTML instead of inserted as plain text.
        EXPECT_FALSE(dialog.form().info->toHtml().contains("font-weight:600")) << "never rendered as markup";
    }
}

TEST(GiftTips, RewardAndLevelLinesByMembershipAndTile)
{
    CWDialogZuPrivilegeVipGiftTips tips;
    const auto& f = tips.form();
    // 10 is the blue membership's yearly tile. It shows the yearly line and hides the two level
    // lines, while a level tile does the opposite.
    tips.showBlueGifts(10);
    EXPECT_EQ(f.lblExpCard->text(), QString::fromUtf8("随机神器 x1"));
    EXPECT_FALSE(f.lblHintYear->isHidden());
    EXPECT_EQ(f.lblHintYear->text(), QString::fromUtf8("年费prismark可领取"));
    EXPECT_TRUE(f.lblHintHead->isHidden());
    EXPECT_TRUE(f.lblHintVipLevel->isHidden());

    tips.showVipGifts(8);
    EXPECT_EQ(f.lblExpCard->text(), QString::fromUtf8("随机神器 x4"));
    EXPECT_EQ(f.lblHintHead->text(), QString::fromUtf8("会员等级达到"));
    EXPECT_EQ(f.lblHintVipLevel->text(), "VIP 8");
    EXPECT_FALSE(f.lblHintHead->isHidden());
    EXPECT_TRUE(f.lblHintYear->isHidden());

    // The VIP tip above left "x4" in the reward line. Blue 6 writes "x2" first, so finding "x2"
    // after blue 8 shows a line that was kept. Blue 8 still updates the level line.
    tips.showBlueGifts(6);
    tips.showBlueGifts(8);
    EXPECT_EQ(f.lblExpCard->text(), QString::fromUtf8("随机神器 x2")) << "blue 8 keeps the reward line";
    EXPECT_EQ(f.lblHintHead->text(), QString::fromUtf8("prismark等级达到"));
    EXPECT_EQ(f.lblHintVipLevel->text(), "VIP 8");

    // 9 is the yearly tile of the VIP membership, as 10 is for blue.
    tips.showVipGifts(9);
    EXPECT_EQ(f.lblHintYear->text(), QString::fromUtf8("年费会员可领取"));
    // Mouse events pass through the tip to the widget below, so a tip that opens under the pointer
    // does not take the hover away from its tile.
    EXPECT_TRUE(tips.testAttribute(Qt::WA_TransparentForMouseEvents));
}

// ---- Membership pages --------------------------------------------------------------------------

class Pages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.resize(1180, 572);
        host.show();
        // In the world's store Hero_Foo is 101, Hero_Bar 102 and Hero_Far 103, while Hero_Nope and
        // Nope are unknown. The first list feeds the member page and the second the blue page. The
        // other three serve net bar grades 1, 2 and 3.
        world.setFreeHeroes(privtest::freeHeroes({"Hero_Foo", "Hero_Bar", "Hero_Nope", "Hero_Far"}, {"Hero_Bar"},
                                                 {"Hero_Foo"}, {"Hero_Bar", "Hero_Far"}, {"Hero_Far", "Nope"}));
    }

    // The sub-pages that are tabs, by their position in the form.
    static std::vector<int> tabs(const CWWidgetZuPageBase& page)
    {
        // Compares the widgets in the stack with the form's five sub-pages by address. A sub-page
        // taken out of the stack is not reported, and one added twice would be reported twice.
        std::vector<int> out;
        const CWWidgetZuPageBase::Form& f = page.pageForm();
        for (int i = 0; i < f.stack->count(); ++i)
            for (int k = 0; k < 5; ++k)
                if (f.stack->widget(i) == f.subPages[k])
                    out.push_back(k);
        return out;
    }

    // Ids in display order. A gold card has no product and appears as -1.
    static std::vector<int> cardIds(const CWWidgetPresentPage* page)
    {
        std::vector<int> out;
        for (CWWidgetPresentCard* card : page->cards())
            out.push_back(card->record().id);
        return out;
    }

    privtest::PrivilegeWorld world;
    privtest::RequestSpy spy;
    QWidget host;
};

TEST_F(Pages, ButtonsMaskAndTabsByLevelNewbieStateAndMask)
{
    struct Case
    {
        const char* page;
        int level;
        bool newUser;
        int mask;
        bool renew;
        bool newbieMask;
        std::vector<int> tabs;
    };
    // Each membership reads its own bits of the mask. The member tabs start at bit 0, so 0x1C
    // (bits 2 to 4) gives tabs 2, 3, 4. The blue tabs start at bit 6, so 0x700 (bits 8 to 10)
    // gives the same three and 0x40 gives tab 0. The member's 0x1C on a blue page selects nothing.
    const Case cases[] = {
        {"member", 0, false, 0x1C, false, false, {2, 3, 4}},
        {"member", 0, true, 0x1C, false, false, {2, 3, 4}},
        {"member", 5, false, 0x1C, true, true, {2, 3, 4}},
        {"member", 12, true, 0x3, true, false, {0, 1}},
        {"blue", 0, false, 0x700, false, false, {2, 3, 4}},
        {"blue", 12, false, 0x700, true, true, {2, 3, 4}},
        {"blue", 18, false, 0x1C, true, true, {}},
        {"blue", 19, false, 0x40, true, false, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page << " " << c.level << " " << c.newUser);
        const bool member = std::string(c.page) == "member";
        ZuBuilder record;
        if (member)
            record.vip(c.level).vipGifts(c.newUser, true, false);
        else
            record.blue(c.level).blueGifts(c.newUser, true, false);
        // Must come before refresh(), which takes the level and gift states from the stored
        // record.
        world.answerIdentifier(record);
        // A new page for each case, so no tab or button state carries over. Deleting it here also
        // takes it off the host's list of children, so it is not deleted twice.
        std::unique_ptr<CWWidgetZuMembership> page;
        if (member)
            page.reset(new CWWidgetZuMember(&host));
        else
            page.reset(new CWWidgetZuBlue(&host));
        page->refresh(c.mask);
        EXPECT_EQ(!page->renewButton()->isHidden(), c.renew);
        EXPECT_EQ(page->openButton()->isHidden(), c.renew);
        // The mask covers a gift already taken: it needs a level above 0 and no newbie gift left.
        // At level 0 it stays hidden whatever the newbie state.
        EXPECT_EQ(!page->pageForm().btnGetNewbieMask->isHidden(), c.newbieMask);
        EXPECT_EQ(page->pageForm().btnGetNewbie->isEnabled(), c.newUser);
        EXPECT_EQ(tabs(*page), c.tabs);
        // An empty QStackedWidget reports -1 as its current index.
        EXPECT_EQ(page->pageForm().stack->currentIndex(), c.tabs.empty() ? -1 : 0);
    }
}

TEST_F(Pages, TabsComeBackAfterAnEmptyMaskAndNetBarShowsTwo)
{
    CWWidgetZuMember member(&host);
    member.refresh(0x1C);
    // Repeated on purpose: a second refresh with the same mask must not add the tabs twice.
    member.refresh(0x1C);
    EXPECT_EQ(tabs(member), (std::vector<int>{2, 3, 4}));
    // Mask 0 empties the stack but must not destroy the sub-pages, since the next refresh puts the
    // same ones back.
    member.refresh(0);
    EXPECT_TRUE(tabs(member).empty());
    member.refresh(0x1C);
    EXPECT_EQ(tabs(member), (std::vector<int>{2, 3, 4}));

    CWWidgetZuNetBar netbar(&host);
    // 0xC000 is bits 14 and 15. The net bar's tabs start at bit 11, so these are tabs 3 and 4.
    netbar.refresh(0xC000);
    EXPECT_EQ(tabs(netbar), (std::vector<int>{3, 4}));
}

TEST_F(Pages, FreeHeroesCountEveryKeyAndShowTheKnownOnesAndNewbieGiftsFillOnce)
{
    CWWidgetZuMember member(&host);
    member.refresh(0x1C);
    const CWWidgetZuPageBase::Form& f = member.pageForm();
    // The number counts all four keys of the list, including the unknown Hero_Nope, while the
    // cards below show the three heroes the store knows.
    EXPECT_EQ(f.lblNumber->text(), "4");
    EXPECT_EQ(cardIds(f.pagePresentFreeHero), (std::vector<int>{101, 102, 103}));
    const std::vector<CWWidgetPresentCard*> newbie = f.pagePresentNewbie->cards();
    ASSERT_EQ(newbie.size(), 3u);
    EXPECT_EQ(cardIds(f.pagePresentNewbie), (std::vector<int>{586, 1245, -1}));
    EXPECT_EQ(newbie[2]->record().count, 200);

    CWWidgetZuBlue blue(&host);
    blue.refresh(0x700);
    EXPECT_EQ(cardIds(blue.pageForm().pagePresentNewbie), (std::vector<int>{587, 494, -1}));
    EXPECT_EQ(cardIds(blue.pageForm().pagePresentFreeHero), std::vector<int>{102});
    // Emptying the page by hand makes a refill visible: if refresh() made the newbie cards again,
    // three cards would be back.
    blue.pageForm().pagePresentNewbie->setPresents({}, 50, true);
    blue.refresh(0x700);
    EXPECT_TRUE(blue.pageForm().pagePresentNewbie->cards().empty()) << "the newbie cards are made once";
}

TEST_F(Pages, NetBarGradePicksTheListAndAnUnknownGradeKeepsIt)
{
    struct Case
    {
        int grade;
        QString number;
        std::vector<int> ids;
    };
    CWWidgetZuNetBar page(&host);
    // One page goes through all the cases, so their order matters. Grade 9 follows grade 2 and
    // must still show its list, 102 and 103. Grades 0 and 1 share a list. For grade 3 the number
    // is 2 with one card, because Nope is unknown.
    for (const Case& c : {Case{0, "1", {101}}, Case{3, "2", {103}}, Case{2, "2", {102, 103}}, Case{9, "2", {102, 103}},
                          Case{1, "1", {101}}}) {
        SCOPED_TRACE(c.grade);
        world.answerIdentifier(ZuBuilder().netBar(c.grade));
        page.refresh(0xC000);
        EXPECT_EQ(page.pageForm().lblNumber->text(), c.number);
        EXPECT_EQ(cardIds(page.pageForm().pagePresentFreeHero), c.ids);
    }
}

TEST_F(Pages, ShowFreeHeroPageSignalsThreeAndKeepsATabItDoesNotHave)
{
    CWWidgetZuNetBar page(&host);
    page.refresh(0xC000);
    // The stack holds two tabs, sub-pages 3 and 4, at indexes 0 and 1. Starting from index 1 makes
    // it visible if the call below moved to another tab.
    page.pageForm().stack->setCurrentIndex(1);
    QSignalSpy shown(&page, SIGNAL(showPageSig(int)));
    page.showFreeHeroPage();
    ASSERT_EQ(shown.count(), 1);
    // The signal carries the free hero page's number, 3, which is not an index in this two-tab
    // stack, so the current tab stays.
    EXPECT_EQ(shown.at(0).at(0).toInt(), 3);
    EXPECT_EQ(page.pageForm().stack->currentIndex(), 1);
    page.setStackWigetPage(0);
    EXPECT_EQ(page.pageForm().stack->currentIndex(), 0);
    // Switching tabs through setStackWigetPage emits no showPageSig, so the count is unchanged.
    EXPECT_EQ(shown.count(), 1);
}

TEST_F(Pages, ANewbieClaimSendsOnceAndCoversTheButtonBeforeAnyAnswer)
{
    world.answerIdentifier(ZuBuilder().vip(3).vipGifts(true, false, false));
    CWWidgetZuMember page(&host);
    page.show();
    // Bit 1 alone makes the newbie tab the one tab and so the current one. Its button has to be on
    // screen for the click to reach it.
    page.refresh(0x2);
    window_test::settle();
    const CWWidgetZuPageBase::Form& f = page.pageForm();
    ASSERT_TRUE(f.btnGetNewbie->isEnabled());
    ASSERT_TRUE(f.btnGetNewbieMask->isHidden());
    window_test::clickAt(&host, centreIn(f.btnGetNewbie));
    EXPECT_EQ(spy.claims, (std::vector<std::pair<std::string, std::string>>{{"zuvip", "new_user"}}));
    // No answer is fed in this test, so the disabled button and the mask come from the click
    // itself. That closes the gap in which a second click could send another claim.
    EXPECT_FALSE(f.btnGetNewbie->isEnabled());
    EXPECT_TRUE(f.btnGetNewbieMask->isVisible());
    window_test::clickAt(&host, centreIn(f.btnGetNewbie));
    EXPECT_EQ(spy.claims.size(), 1u);
}

TEST_F(Pages, AHeroCardOpensItsIntroductionAndTheGoldCardNothing)
{
    std::vector<const HeroProduct*> intro;
    QObject scope; // ends the connection with the test
    // The cast picks the overload of the signal that takes a HeroProduct. Without it the address
    // of an overloaded signal is ambiguous and does not compile.
    QObject::connect(UISignals::instance(),
                     static_cast<void (UISignals::*)(const HeroProduct*)>(&UISignals::showHeroIntroPageSig), &scope,
                     [&](const HeroProduct* hero) { intro.push_back(hero); });
    CWWidgetZuMember page(&host);
    page.show();
    page.refresh(0xA); // newbie gifts and free heroes
    window_test::settle();
    const CWWidgetZuPageBase::Form& f = page.pageForm();
    window_test::clickAt(&host, centreIn(f.pagePresentNewbie->cards()[2]));
    EXPECT_TRUE(intro.empty()) << "the gold card";

    // An index in the stack, not a sub-page number: with mask 0xA the stack holds newbie gifts at
    // 0 and free heroes at 1.
    page.setStackWigetPage(1);
    window_test::settle();
    // The free heroes are 101, 102 and 103 in this order, so index 1 is Hero_Bar.
    CWWidgetPresentCard* bar = f.pagePresentFreeHero->cards()[1];
    window_test::clickAt(&host, centreIn(bar));
    ASSERT_EQ(intro.size(), 1u);
    // product() gives an IProduct pointer, so the hero is converted to the same base before the
    // addresses are compared.
    EXPECT_EQ(static_cast<const IProduct*>(intro[0]), bar->product());
}

// ---- The operator's pages ----------------------------------------------------------------------

class OperatorPages : public FakeBrowser
{
protected:
    void SetUp() override
    {
        FakeBrowser::SetUp();
        // Written before the reload below, which is what brings these values into the shared
        // configuration. The "&" and the space in them are there to test the encoding of the
        // query.
        writeFile(dir_.filePath("net.ini"),
                  "[privilege]\nblue_pay_host=http://pay.example\nblue_pay_n=a&b\nblue_pay_c=2\nblue_pay_aid=3\n"
                  "blue_pay_ch=4 5\nvip_pay_host=https://vip.example:8443\nvip_pay_aid=77\n"
                  "netbar_search_host=\n");
        config::NetConfig::getInstance().reload();
        host.resize(1180, 572);
        host.show();
    }
    // The configuration outlives the test, so it is read again after the base class has finished.
    // Until then it would still hold the hosts set here.
    void TearDown() override
    {
        FakeBrowser::TearDown();
        config::NetConfig::getInstance().reload();
    }

    // Waits for the fake browser to record a call and then deletes the record, so the next wait
    // cannot be met by the previous call. The address is the second argument, and any other number
    // of arguments gives an empty string.
    QString opened()
    {
        chrome_test::waitFor([this] { return !recordedArgs().isEmpty(); });
        const QStringList args = recordedArgs();
        QFile::remove(record_);
        return args.size() == 2 ? args[1] : QString();
    }

    privtest::PrivilegeWorld world;
    QWidget host;
};

TEST_F(OperatorPages, PaymentButtonsHandTheConfiguredAddressToTheBrowser)
{
    world.answerIdentifier(ZuBuilder().vip(2));
    CWWidgetZuBlue blue(&host);
    blue.refresh(0x700);
    blue.show();
    window_test::settle();
    window_test::clickAt(&host, centreIn(blue.openButton()));
    // Each value is percent-encoded by itself. A bare "&" in "a&b" would end the parameter n
    // early, so it becomes %26, and the space in "4 5" becomes %20.
    EXPECT_EQ(opened(), "http://pay.example/ipay/index.shtml?n=a%26b&c=2&aid=3&ch=4%205");
    // Both pages lie on the same host, so the first is put away before the second is clicked.
    blue.hide();

    CWWidgetZuMember member(&host);
    member.refresh(0x1C);
    member.show();
    window_test::settle();
    // With VIP level 2 the member page offers renewal in place of the open button. The host's port
    // must survive in the address.
    window_test::clickAt(&host, centreIn(member.renewButton()));
    EXPECT_EQ(opened(), "https://vip.example:8443/zuvip/index.shtml?aid=77");
}

TEST(PrivilegePageUrl, AnUnsetHostOpensNothing)
{
    config::PrivilegePageConfig page;
    page.query.emplace_back("aid", "1");
    // The query entry is filled in, so it is the empty host alone that makes the address invalid.
    EXPECT_FALSE(privilegePageUrl(page, "/find/find.html").isValid());
    page.host = "http://find.example";
    page.query.clear();
    // With no parameters the address ends at the path, with no trailing "?".
    EXPECT_EQ(privilegePageUrl(page, "/find/find.html").toString(), "http://find.example/find/find.html");
}

// ---- Daily membership gifts --------------------------------------------------------------------

class Daily : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.resize(1180, 487);
        host.show();
    }
    privtest::PrivilegeWorld world;
    privtest::RequestSpy spy;
    QWidget host;
    CWWidgetZuDailyPage& page = *new CWWidgetZuDailyPage(&host);
    // Refers into the page, so it has to stay declared after it: members are initialised in the
    // order of their declaration.
    const CWWidgetZuDailyPage::Form& f = page.form();
};

TEST_F(Daily, LevelsAndGiftStatesPickTheTileAndTheButtons)
{
    struct Case
    {
        int vip;
        bool daily, year;
        int enlarged; // tile number, 0 none
        bool vipShown, vipEnabled, vipMask, yearShown, yearEnabled, yearMask;
    };
    // VIP has eight levels, and higher values are the yearly membership: 12 is yearly level 4 (12
    // - 8) and shows the yearly button too. 17 would be level 9, for which there is no tile, so it
    // shows nothing, like level 0, even with both gifts open. At level 3 the yearly button stays
    // hidden.
    const Case cases[] = {
        {0, true, true, 0, false, false, false, false, false, false},
        {3, true, false, 3, true, true, false, false, false, false},
        {12, false, true, 4, true, false, true, true, true, false},
        {17, true, true, 0, false, false, false, false, false, false},
    };
    // All cases run on one page, so each must also undo the enlarged tile and the buttons of the
    // case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vip);
        page.setVipLevel(c.vip);
        page.setGiftStates(c.daily, c.year);
        window_test::settle();
        EXPECT_EQ(page.enlargedTile(), c.enlarged ? f.tiles[c.enlarged - 1] : nullptr);
        EXPECT_EQ(f.highlightWgt->isVisible(), c.enlarged != 0);
        EXPECT_EQ(f.btnGetVip->isVisible(), c.vipShown);
        EXPECT_EQ(f.btnGetVip->isEnabled(), c.vipEnabled);
        EXPECT_EQ(f.btnGetVipMask->isVisible(), c.vipMask);
        EXPECT_EQ(f.btnGetYear->isVisible(), c.yearShown);
        EXPECT_EQ(f.btnGetYear->isEnabled(), c.yearEnabled);
        EXPECT_EQ(f.btnGetYearMask->isVisible(), c.yearMask);
    }
}

TEST_F(Daily, TheEnlargedTileGrowsAboutItsPlaceAndGoesBackOnALevelChange)
{
    // Kept from before the level is set, since enlarging moves the tile into another parent and
    // changes its geometry.
    const QRect tile3 = f.tiles[2]->geometry();
    page.setVipLevel(3);
    page.setGiftStates(true, false);
    window_test::settle();
    const QPoint p = tile3.topLeft() - QPoint(3, 4);
    // Mapped to the page because the enlarged tile is no longer its direct child, so its own
    // position would be relative to another widget.
    EXPECT_EQ(f.tiles[2]->mapTo(&page, QPoint(0, 0)), p);
    EXPECT_EQ(f.tiles[2]->size(), QSize(125, 169));
    EXPECT_EQ(f.captions[2]->pos(), QPoint(7, 138));
    // Centred under the frame; the button keeps its own resting scale.
    EXPECT_EQ(f.btnGetVip->geometry().center().x(), p.x() + 62);
    EXPECT_EQ(f.btnGetVip->y(), p.y() + 171);
    EXPECT_EQ(f.btnGetVipMask->geometry(), f.btnGetVip->geometry());

    // Level 5 enlarges another tile, so tile 3 must get back its parent, place and size, and its
    // picture and caption their old positions.
    page.setVipLevel(5);
    window_test::settle();
    EXPECT_EQ(f.tiles[2]->parentWidget(), &page);
    EXPECT_EQ(f.tiles[2]->geometry(), tile3);
    EXPECT_EQ(f.pictures[2]->parentWidget(), f.tiles[2]);
    EXPECT_EQ(f.pictures[2]->geometry(), QRect(9, 30, 100, 80));
    EXPECT_EQ(f.captions[2]->pos(), QPoint(0, 130));
    EXPECT_EQ(page.enlargedTile(), f.tiles[4]);
    EXPECT_EQ(f.tiles[4]->size(), QSize(125, 169));
}

TEST_F(Daily, YearlyBlueHidesTileEightAndItsYearlyTileTipsWithTen)
{
    // Blue has seven levels, so 16 is yearly level 7 (16 - 9), where the same number would be
    // level 8 for VIP. Tile 8 therefore has no use and is hidden.
    page.setBlueLevel(16);
    page.setGiftStates(true, true);
    window_test::settle();
    EXPECT_EQ(page.mode(), 1);
    EXPECT_EQ(page.level(), 7);
    EXPECT_EQ(page.yearFlag(), 1);
    EXPECT_TRUE(f.tiles[7]->isHidden());
    // The number the tip is asked for: 10 is the yearly tile for blue and 9 for VIP, so it has to
    // change with the membership.
    EXPECT_EQ(f.lblVipYear->property("vipType").toInt(), 10);
    EXPECT_TRUE(f.btnGetYear->isVisible());

    // The pointer comes in from a bare spot of the page, as a player's does.
    QTest::mouseMove(host.windowHandle(), QPoint(5, 5));
    QTest::mouseMove(host.windowHandle(), centreIn(f.lblVipYear));
    ASSERT_TRUE(chrome_test::waitFor([&] { return page.tips()->isVisible(); }));
    EXPECT_EQ(page.tips()->form().lblHintYear->text(), QString::fromUtf8("年费prismark可领取"));
    QTest::mouseMove(host.windowHandle(), QPoint(5, 5));
    EXPECT_TRUE(chrome_test::waitFor([&] { return !page.tips()->isVisible(); }));

    // Going back to VIP on the same page must undo what blue changed: tile 8 returns and the
    // yearly tile gets its own number again.
    page.setVipLevel(2);
    EXPECT_FALSE(f.tiles[7]->isHidden()) << "the VIP has eight levels";
    EXPECT_EQ(f.lblVipYear->property("vipType").toInt(), 9);
}

TEST_F(Daily, AClaimSendsOnceAndCoversTheButtonAtOnce)
{
    page.setVipLevel(3);
    page.setGiftStates(true, false);
    window_test::settle();
    window_test::clickAt(&host, centreIn(f.btnGetVip));
    EXPECT_EQ(spy.claims, (std::vector<std::pair<std::string, std::string>>{{"zuvip", "daily"}}));
    // No answer is fed, so the click alone disables the button and shows the mask at exactly the
    // button's place. The second click below then lands on the covered button and sends nothing.
    EXPECT_FALSE(f.btnGetVip->isEnabled());
    EXPECT_TRUE(f.btnGetVipMask->isVisible());
    EXPECT_EQ(f.btnGetVipMask->geometry(), f.btnGetVip->geometry());
    window_test::clickAt(&host, centreIn(f.btnGetVip));
    EXPECT_EQ(spy.claims.size(), 1u);
}

} // namespace
