// The net-bar information pop-up against the loopback web fixture: which ids load a page, how
// often, at which filled address; and the menu-page layer that opens and closes it.
#include "lobby/View/ChromeTestSupport.h"
#include "lobby/View/WebPageServer.h"
#include "lobby/View/WindowTestSupport.h"

#include "Controllers/UISignals.h"
#include "UI/Chat/CWNetBarInfoPopup.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/QLobbyWebView.h"
#include "View/ViewMenuPages.h"

#include <gtest/gtest.h>

using namespace chrome_test;

namespace {

class NetBarInfoPopupTest : public ::testing::Test
{
protected:
    // The server's address is known only at run time, so each test builds its own settings text.
    // Extra lines land in the same [web] section, after the base address.
    std::string netIni(const std::string& extra = "") const
    {
        return "[web]\nbase_url=" + server.base().toStdString() + "\n" + extra;
    }

    PlayerSession session;
    WebPageServer server;
};

TEST_F(NetBarInfoPopupTest, OnlyAPositiveIdLoadsAndTheSameBarLoadsOnce)
{
    ConfigFolder config(netIni());
    CWNetBarInfoPopup popup;
    // Zero and negative ids are refused before anything is stored: the pop-up stays hidden and its
    // id stays 0.
    for (int id : {0, -5}) {
        popup.showNetBarInfo(id, "u1");
        EXPECT_FALSE(popup.isVisible()) << id;
        EXPECT_EQ(popup.netBarId(), 0) << id;
    }
    // The user id reaches the page encoded.
    const QString seven = "/web/netcafe?netbar=7&user=a+b%2Fc%26d";
    // In "a b/c&d" the space becomes +, the slash %2F and the ampersand %26; a bare ampersand
    // would start a new query parameter.
    popup.showNetBarInfo(7, "a b/c&d");
    EXPECT_TRUE(popup.isVisible());
    ASSERT_TRUE(waitFor([&] { return server.count(seven) == 1; }));
    popup.hide();
    // The page for bar 7 has already arrived, so this call only shows the pop-up again.
    popup.showNetBarInfo(7, "a b/c&d");
    EXPECT_TRUE(popup.isVisible());
    popup.showNetBarInfo(8, "a b/c&d");
    const QString eight = "/web/netcafe?netbar=8&user=a+b%2Fc%26d";
    ASSERT_TRUE(waitFor([&] { return server.count(eight) == 1; }));
    // Leaves time for a stray second request to arrive; the exact list then proves that bar 7 was
    // fetched once.
    QTest::qWait(50);
    EXPECT_EQ(server.pages(), (QStringList{seven, eight}));
    EXPECT_EQ(popup.netBarId(), 8);
}

TEST_F(NetBarInfoPopupTest, ATemplateThatDoesNotFitLoadsNothing)
{
    // The net-bar id where a text belongs, and a template with no room for the user.
    for (const char* bad : {"netcafe_info=web/netcafe?netbar=%s&user=%s", "netcafe_info=web/netcafe?netbar=%d"}) {
        // Each template gets a fresh configuration, log and pop-up, so the second case sees
        // nothing of the first.
        ConfigFolder config(netIni(std::string(bad) + "\n"));
        AllLogLines log;
        CWNetBarInfoPopup popup;
        popup.showNetBarInfo(7, "u1");
        EXPECT_FALSE(popup.form().webViewOverview->isLoaded()) << bad;
        // The log names the setting that does not fit but must not carry the user id.
        EXPECT_TRUE(log.contains("netcafe_info")) << bad;
        EXPECT_FALSE(log.contains("u1")) << bad;
    }
    QTest::qWait(50);
    EXPECT_TRUE(server.pages().isEmpty());
}

TEST_F(NetBarInfoPopupTest, TheHubOpensItAsMenuPageSixAndItsCloseButtonClosesIt)
{
    ConfigFolder config(netIni());
    ViewMenuPages layer;
    layer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&layer));
    // An id that loads nothing must not open the layer either: -1 means that no page is shown.
    UISignals::instance()->showNetBarInfoPage(0, "u1");
    EXPECT_EQ(layer.currentIndex(), -1);
    UISignals::instance()->showNetBarInfoPage(9, "u1");
    ASSERT_EQ(layer.currentIndex(), 6);
    auto* popup = qobject_cast<CWNetBarInfoPopup*>(layer.page(6));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    ASSERT_TRUE(waitFor([&] { return server.count("/web/netcafe?netbar=9&user=u1") == 1; }));

    // Clicked through the layer's window, so the button must really lie uncovered at that place.
    window_test::clickAt(&layer, window_test::inWindow(popup->form().btnClose, QPoint(12, 12)));
    EXPECT_EQ(layer.currentIndex(), -1);
    EXPECT_FALSE(popup->isVisible());
}

} // namespace
