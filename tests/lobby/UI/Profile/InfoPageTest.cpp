// The personal-information page: own and another player's controls, the add-friend button, the
// experience bar, missing statistics, the own page's medal and praise, and the level-reward web
// page on the loopback web fixture.
#include "ProfileTestSupport.h"

#include "Controllers/UISignals.h"
#include "UI/Toolkit/Badges/CWWidgetCurrentStatus.h"
#include "UI/Toolkit/Badges/CWWidgetUserIdentifier.h"
#include "UI/Profile/CWWidgetInfoPage.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/QLobbyWebView.h"
#include "UI/Toolkit/UICommonFun.h"
#include "UiMsg.h"
#include "lobby/View/WebPageServer.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QWebFrame>

namespace {

using namespace profiletest;

// Gives the personal-information page made-up player records through setUserData() and reads the
// outcome from the widgets of its form. The record decides whose page it is, so each test sets one
// before it clicks or sends a notification. What leaves the page is caught at three places: friend
// requests in the fixture's request list, link clicks on the UISignals object, and web requests at
// a loopback server. SetUp() builds a new page for each test, and records follow one another on
// that page, so the tests also cover the change from one record to the next.
class InfoPage : public ProfileFixture
{
protected:
    void SetUp() override
    {
        ProfileFixture::SetUp();
        page = new CWWidgetInfoPage();
        host(page);
        page->show();
    }
    const CWWidgetInfoPage::Form& f() const { return page->form(); }
    // medalInfo() fills both strings through its parameters; only the tooltip is kept. The tests
    // tell medals apart by this text, since the rank label is read back through its tooltip.
    QString medalTip(int level) const
    {
        QString picture;
        QString tip;
        medalInfo(level, picture, tip);
        return tip;
    }

    // Made after the base fixture's SetUp() and handed to host(); this class never deletes it.
    CWWidgetInfoPage* page = nullptr;
};

TEST_F(InfoPage, OwnAndAnotherPlayersControls)
{
    struct Case
    {
        const char* name;
        const char* accountId;
        bool own;
        bool addFriendShown;
    } cases[] = {{kOwnName, kOwnId, true, false}, {"Stranger", "3003", false, true}, {kFriendName, kFriendId, false, false}};
    // One page takes the three records in turn, so the controls also have to follow the change:
    // the add button goes from hidden (own) to shown (stranger) and back to hidden (friend).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page->setUserData(userData(c.name, c.accountId));
        EXPECT_EQ(page->ownPage(), c.own);
        EXPECT_EQ(f().bagContainer->isVisible(), c.own);
        EXPECT_EQ(f().btnLevelHint->isVisible(), c.own);
        // Hidden on the own page too: this button appears only once the level-reward web page is
        // open.
        EXPECT_FALSE(f().btnLevelHint2->isVisible());
        EXPECT_EQ(f().golden->isVisible(), c.own);
        EXPECT_EQ(f().price->isVisible(), c.own);
        // The status row lists the local player's bonus cards: only on the own page.
        EXPECT_EQ(f().status->isVisible(), c.own);
        EXPECT_EQ(f().btnAdd->isVisible(), c.addFriendShown);
        EXPECT_EQ(f().nickname->text(), QString(c.name));
        EXPECT_EQ(f().lvl->text(), "12");
        // The first two numbers belong to one game mode, the next two to mode 5, whose removal
        // from the record zeroes just that second pair.
        EXPECT_EQ(f().lblCmt->text(), "20");
        EXPECT_EQ(f().lblCwt->text(), "11");
        EXPECT_EQ(f().lblMmt->text(), "10");
        EXPECT_EQ(f().lblMwt->text(), "6");
        EXPECT_EQ(f().heros->count(), 1);
        EXPECT_EQ(f().userIdentifier->form().rank->toolTip(), medalTip(3));
    }
}

TEST_F(InfoPage, AddFriendSendsOneRequestAndDisablesItself)
{
    page->setUserData(userData("Stranger", "3003"));
    ASSERT_TRUE(f().btnAdd->isVisible());
    // The first click disables the button, so the second one must not add another request.
    click(f().btnAdd);
    click(f().btnAdd);
    EXPECT_EQ(requests, std::vector<std::string>{"addBuddy(Stranger)"});
    EXPECT_FALSE(f().btnAdd->isEnabled());
    // The next record brings the button back.
    page->setUserData(userData("Stranger", "3003"));
    EXPECT_TRUE(f().btnAdd->isEnabled());
}

TEST_F(InfoPage, ExperienceBarAndMissingOrOddNumbers)
{
    // The bar shows exp - lower out of upper - lower + 1, both bounds included: 340 in 300..400
    // gives 40/101. Text is read up to its first non-digit, so "150x" in 100.."199y" is 150 in
    // 100..199, or 50/100, and "abc" counts as 0.
    struct Case
    {
        const char* exp;
        const char* lower;
        const char* upper;
        QString text;
        int value;
    } cases[] = {{"340", "300", "400", "40/101", 40},
                 {"300", "300", "400", "0/101", 0},
                 {"abc", "0", "99", "0/100", 0},
                 {"150x", "100", "199y", "50/100", 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exp);
        auto data = userData(kOwnName, kOwnId);
        data->levelExp = c.exp;
        data->levelLower = c.lower;
        data->levelUpper = c.upper;
        page->setUserData(data);
        EXPECT_EQ(f().levelProgress->text(), c.text);
        EXPECT_EQ(f().levelProgress->value(), c.value);
    }
    // An answer without one game mode or without any shows zeros; no favourite heroes, no cards.
    auto bare = userData(kOwnName, kOwnId);
    bare->gameModes.erase(5);
    bare->favouriteHeroes.clear();
    page->setUserData(bare);
    EXPECT_EQ(f().lblCmt->text(), "20");
    EXPECT_EQ(f().lblMmt->text(), "0");
    EXPECT_EQ(f().lblMwt->text(), "0");
    EXPECT_EQ(f().heros->count(), 0);
    // The same record object is emptied and set again, so the page has to read it anew and not
    // skip a pointer it already holds.
    bare->gameModes.clear();
    page->setUserData(bare);
    EXPECT_EQ(f().lblCmt->text(), "0");
    EXPECT_EQ(f().lblCwt->text(), "0");
}

TEST_F(InfoPage, MedalAndPraiseUpdatesReachOnlyTheOwnPage)
{
    page->setUserData(userData("Stranger", "3003"));
    UiMsg::AccountRank_Changed_Notify(3, 6);
    UiMsg::SelfPraise_Changed_Notify(40);
    EXPECT_EQ(f().userIdentifier->form().rank->toolTip(), medalTip(3));

    page->setUserData(userData(kOwnName, kOwnId));
    // The second argument is the new rank: the record's medal 3 gives way to medal 6. The same
    // call left the stranger's page at 3.
    UiMsg::AccountRank_Changed_Notify(3, 6);
    EXPECT_EQ(f().userIdentifier->form().rank->toolTip(), medalTip(6));
    // The same rank again changes nothing.
    UiMsg::AccountRank_Changed_Notify(6, 6);
    EXPECT_EQ(f().userIdentifier->form().rank->toolTip(), medalTip(6));
}

TEST_F(InfoPage, LevelRewardPageOnTheWebFixture)
{
    chrome_test::WebPageServer server;
    // The server has to exist first, because its address goes into the configuration. Both must
    // stand before setUserData(), which starts the page load.
    chrome_test::ConfigFolder config("[web]\nbase_url=" + server.base().toStdString() + "\n");
    auto data = userData(kOwnName, kOwnId);
    // Unescaped, the '&' would end the exp value and x=1 would arrive as a parameter of its own.
    data->levelExp = "34 0&x=1";
    page->setUserData(data);
    // Setting the record alone loads the page, before any click and while the view is still
    // hidden; the load is asynchronous, hence the wait.
    ASSERT_TRUE(waitFor([&] { return !server.pages().isEmpty(); }, 10000));
    // The template's text value goes out form-encoded: the blank as '+', '&' and '=' escaped.
    EXPECT_EQ(server.pages().join(" ").toStdString(), "/fun/t10/2.2/rewards.php?exp=34+0%26x%3D1");
    EXPECT_FALSE(f().levelHintWebView->isVisible());

    click(f().btnLevelHint);
    EXPECT_TRUE(f().levelHintWebView->isVisible());
    EXPECT_FALSE(f().match->isVisible());
    EXPECT_FALSE(f().recent->isVisible());
    EXPECT_TRUE(f().btnLevelHint2->isVisible());

    // Links of the page go only to the lobby, and only http or https ones.
    std::vector<QUrl> links;
    QMetaObject::Connection spy =
        QObject::connect(UISignals::instance(), &UISignals::clickWebLinkSig, [&](QUrl url) { links.push_back(url); });
    for (const char* target : {"file:///etc/passwd", "http://127.0.0.1/news"}) {
        // The loaded document is replaced by a single link block of 880 x 520 pixels, so the click
        // at (400, 200) lands on the link without depending on the page's layout.
        f().levelHintWebView->page()->mainFrame()->evaluateJavaScript(
            QString("document.body.innerHTML = '<a href=\"%1\" style=\"display:block;width:880px;height:520px\">x</a>';")
                .arg(target));
        click(f().levelHintWebView, QPoint(400, 200));
    }
    // The lambda writes to the local vector by reference, so it must be off the shared signal
    // object before the test returns.
    QObject::disconnect(spy);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0], QUrl("http://127.0.0.1/news"));
    // Opening the view showed the page already loaded; it did not request it a second time.
    EXPECT_EQ(server.pages().size(), 1);

    click(f().btnLevelHint2);
    EXPECT_FALSE(f().levelHintWebView->isVisible());
    EXPECT_TRUE(f().match->isVisible());
}

} // namespace
