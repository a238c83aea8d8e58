// The home, ranking and recharge pages against a loopback web server: the addresses they fill,
// when they load again, and that a bad template loads nothing and logs no secret.
#include "lobby/View/ChromeTestSupport.h"
#include "lobby/View/WebPageServer.h"
#include "lobby/View/WindowTestSupport.h"

#include "Controllers/UISignals.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcPersonalInfo.h"
#include "UI/Window/CWDialogRecharge.h"
#include "UI/Window/CWHomePage.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Window/CWWidgetRankingList.h"
#include "UI/Toolkit/QLobbyWebView.h"
#include "UiMsg.h"
#include "View/ViewSystemOperation.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

using namespace chrome_test;

namespace {

const char* const kPagesCookie = "s3cr3t/cookie+=";

class WebPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DataPool::LogicState::chatState_->userType = 3; // the self-assessment value
        DataPool::LogicState::lobbyState_->setLoginCookie(boost::shared_ptr<std::string>(new std::string(kPagesCookie)));
    }

    // net.ini with the web templates below the fixture; extra lines may replace one.
    std::string netIni(const std::string& extra = "") const
    {
        return "[web]\nbase_url=" + server.base().toStdString() + "\nrecharge_url=" + server.base().toStdString() +
               "web/recharge\n" + extra;
    }

    PlayerSession session;
    WebPageServer server;
};

TEST_F(WebPagesTest, HomePageFillsIdLevelAndSelfAssessmentAndReloadsOnANewAnswer)
{
    ConfigFolder config(netIni());
    CWHomePage home;
    home.setHomePageVisible(true);
    const QString first = "/web/home?account_id=42&level=17&self=3";
    ASSERT_TRUE(waitFor([&] { return server.count(first) == 1 && home.isLoaded(); }));
    EXPECT_TRUE(home.form().webView->isVisible());

    // Shown again while the page is fresh: nothing new is requested.
    home.setHomePageVisible(false);
    home.setHomePageVisible(true);
    QTest::qWait(50);
    EXPECT_EQ(server.pages(), QStringList{first});

    // A new self-assessment answer reloads the page with it, even while the page is hidden.
    home.setHomePageVisible(false);
    findUISvc<UISvcPersonalInfo>(SvcPersonalInfo)->setSelfCounter(4);
    EXPECT_TRUE(waitFor([&] { return server.count("/web/home?account_id=42&level=17&self=4") == 1; }));
}

TEST_F(WebPagesTest, RankingPageCarriesTheCookieEncodedAndBuildsItOnce)
{
    ConfigFolder config(netIni());
    AllLogLines log;
    CWWidgetRankingList ranking;
    ranking.showRanking();
    const QString address = "/web/ranking?cookie=s3cr3t%2Fcookie%2B%3D";
    ASSERT_TRUE(waitFor([&] { return server.count(address) == 1; }));
    ranking.showRanking();
    QTest::qWait(50);
    EXPECT_EQ(server.pages(), QStringList{address});
    EXPECT_FALSE(log.contains("s3cr3t"));
}

// Templates that do not fit their values: the page loads nothing, one line names the key, and
// neither the template's text nor the cookie reaches the log.
TEST_F(WebPagesTest, ABadTemplateLoadsNothingAndLogsOneLineWithoutTheCookie)
{
    struct Case
    {
        const char* line;
        bool ranking;
    };
    const Case cases[] = {
        {"ranking_list=http://127.0.0.1:1/web/ranking?cookie=%d", true},          // wrong kind
        {"ranking_list=http://127.0.0.1:1/web/ranking?c=%s&again=%s", true},      // too many
        {"ranking_list=http://127.0.0.1:1/web/ranking?c=%n", true},               // unknown conversion
        {"lobby_web_url=http://127.0.0.1:1/web/home?id=%s&l=%d&s=%d", false},     // text for a number
        {"lobby_web_url=http://127.0.0.1:1/web/home?id=%d", false},               // too few
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ConfigFolder config(netIni(c.line + std::string("\n")));
        AllLogLines log;
        QLobbyWebView* view = nullptr;
        std::unique_ptr<QWidget> page;
        if (c.ranking) {
            auto* ranking = new CWWidgetRankingList();
            page.reset(ranking);
            ranking->showRanking();
            ranking->showRanking();
            view = ranking->form().webView;
        } else {
            auto* home = new CWHomePage();
            page.reset(home);
            home->setHomePageVisible(true);
            view = home->form().webView;
        }
        EXPECT_TRUE(view->storedUrl().isEmpty());
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(c.ranking ? "\"ranking_list\"" : "\"lobby_web_url\""));
        EXPECT_FALSE(log.contains("s3cr3t"));
        EXPECT_FALSE(log.contains("127.0.0.1"));
    }
    QTest::qWait(50);
    EXPECT_TRUE(server.pages().isEmpty());
}

TEST_F(WebPagesTest, HomePageMakesItsWebViewWhenFirstWantedAndAnEarlierAnswerReachesIt)
{
    ConfigFolder config(netIni());
    CWHomePage home;
    EXPECT_EQ(home.form().webView, nullptr) << "a web view before the page is wanted";
    QTest::qWait(50);
    EXPECT_TRUE(server.pages().isEmpty());

    // The self-assessment answer comes before the hall is shown: the page is made for it and
    // carries it.
    DataPool::LogicState::chatState_->userType = 5;
    UiMsg::SelfCounter_Changed_Notify();
    ASSERT_NE(home.form().webView, nullptr);
    const QString address = "/web/home?account_id=42&level=17&self=5";
    ASSERT_TRUE(waitFor([&] { return server.count(address) == 1 && home.isLoaded(); }));
    const QLobbyWebView* view = home.form().webView;

    home.setHomePageVisible(true);
    EXPECT_EQ(home.form().webView, view) << "one web view, kept";
    EXPECT_TRUE(view->isVisible());
    QTest::qWait(50);
    EXPECT_EQ(server.pages(), QStringList{address}) << "shown while fresh: nothing new is requested";
}

TEST_F(WebPagesTest, RechargePageLoadsWhenBuiltAndReloadsOnEveryOpening)
{
    ConfigFolder config(netIni());
    CWDialogRecharge recharge;
    ASSERT_TRUE(waitFor([&] { return server.count("/web/recharge") == 1; }));
    recharge.reloadPage();
    EXPECT_TRUE(waitFor([&] { return server.count("/web/recharge") == 2; }));

    QSignalSpy closing(UISignals::instance(), &UISignals::closeRechargePageSig);
    ASSERT_TRUE(window_test::showExposed(recharge));
    window_test::clickWidget(recharge.form().close);
    EXPECT_EQ(closing.count(), 1);
}

TEST_F(WebPagesTest, SystemLayerBuildsTheRechargePageOnItsFirstOpeningUnderTheChatButtons)
{
    ConfigFolder config(netIni());
    QWidget host;
    host.resize(1280, 730);
    ViewSystemOperation* system = new ViewSystemOperation(&host);
    host.show();
    const ViewSystemOperation::Form& f = system->form();
    EXPECT_EQ(f.rechargePage, nullptr) << "a web page before anyone asked for it";
    UISignals::instance()->closeRechargePage(); // nothing to close yet
    QTest::qWait(50);
    EXPECT_TRUE(server.pages().isEmpty());

    emit UISignals::instance()->showRechargePageSig();
    ASSERT_NE(f.rechargePage, nullptr);
    EXPECT_TRUE(f.rechargePage->isVisibleTo(system));
    EXPECT_EQ(f.rechargePage->objectName(), "rechargePage");
    EXPECT_EQ(f.rechargePage->geometry(), QRect(0, 0, 1280, 730));
    // Where the form puts it: over the bottom strip, under the chat buttons.
    const QObjectList children = system->children();
    EXPECT_LT(children.indexOf(f.disableMaskBottom), children.indexOf(f.rechargePage));
    EXPECT_LT(children.indexOf(f.rechargePage), children.indexOf(f.leftBottom));
    EXPECT_TRUE(waitFor([&] { return server.count("/web/recharge") == 1; }));

    UISignals::instance()->closeRechargePage();
    EXPECT_FALSE(f.rechargePage->isVisibleTo(system));
    const CWDialogRecharge* first = f.rechargePage;
    emit UISignals::instance()->showRechargePageSig();
    EXPECT_EQ(f.rechargePage, first) << "one page, kept between openings";
    EXPECT_TRUE(f.rechargePage->isVisibleTo(system));
    EXPECT_TRUE(waitFor([&] { return server.count("/web/recharge") == 2; }));
    QTest::qWait(50);
    EXPECT_EQ(server.count("/web/recharge"), 2) << "one load per opening";
}

} // namespace
