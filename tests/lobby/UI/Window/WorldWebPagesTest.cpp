// The local world's web pages in the lobby's frames, offscreen: what the page shows is not hidden
// under the frame's own title strip.
#include "lobby/View/ChromeTestSupport.h"
#include "lobby/View/WebPageServer.h"

#include "LocalWorld.h"
#include "UI/Window/CWWidgetRankingList.h"
#include "UI/Toolkit/QLobbyWebView.h"

#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <gtest/gtest.h>

using namespace chrome_test;

// The local world serves the page itself, so this checks real layout and not just the address that
// was requested.
TEST(WorldWebPages, TheRankingPageStartsBelowTheTitleStripLaidOverIt)
{
    PlayerSession session;
    peers::LocalWorld world;
    // The login cookie must be in the shared lobby state before showRanking(), because the ranking
    // address is built with it.
    DataPool::LogicState::lobbyState_->setLoginCookie(boost::shared_ptr<std::string>(new std::string(world.account().cookie)));
    ConfigFolder config(world.netIni());
    CWWidgetRankingList ranking;
    ranking.show();
    auto* view = ranking.findChild<QLobbyWebView*>("webView");
    auto* head = ranking.findChild<QWidget*>("head");
    ASSERT_NE(view, nullptr);
    ASSERT_NE(head, nullptr);
    ranking.showRanking();
    // Searched again on each poll, since loading replaces the document. An element can exist
    // before it is laid out, hence the wait for a height above zero.
    const auto heading = [&] { return view->page()->mainFrame()->findFirstElement("h2"); };
    ASSERT_TRUE(waitFor([&] { return !heading().isNull() && heading().geometry().height() > 0; }))
        << "the world served no ranking page";
    // The heading's geometry is in page coordinates. mapTo() turns it into the ranking widget's,
    // so it can be compared with the strip.
    const QPoint top = view->mapTo(&ranking, heading().geometry().topLeft());
    EXPECT_GE(top.y(), head->geometry().bottom()) << "the page's heading lies under the strip";
}
