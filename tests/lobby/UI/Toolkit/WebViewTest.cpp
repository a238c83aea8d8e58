/*
 * Drives a QLobbyWebView with real page loads from a local PageServer and checks which navigations
 * it lets through, when it loads again and which WebKit settings it carries. The loading tests
 * point the view at a path of the server, wait for a signal or a count, and then compare the
 * frame's URL with the requests the server saw, so a page fetched but not shown is noticed too.
 * Refusals are read from navigationRefused and from the captured log, link clicks from the shared
 * UISignals object. Signal counts add up within a test, so the later waits ask for higher numbers.
 */
#include "UI/Toolkit/FlashView.h"
#include "UI/Toolkit/QLobbyWebView.h"

#include "Controllers/UISignals.h"

#include "ToolkitLogCapture.h"
#include "ToolkitPageServer.h"
#include "ToolkitTestSupport.h"
#include "ToolkitTestUtil.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebFrame>
#include <QWebSettings>
#include <gtest/gtest.h>

#include <map>

namespace {

using toolkit_test::PageServer;
using toolkit_test::sendMouse;
// Page loads through WebKit and the network thread are slow in a sanitized build on a busy machine.
const std::chrono::seconds kPageDeadline(30);

// The result tells whether the condition came true within the deadline, so callers assert it
// before they read any state that depends on it.
bool waitFor(const std::function<bool()>& cond)
{
    return toolkittest::waitFor(cond, kPageDeadline);
}

struct WebViewFixture : ::testing::Test
{
    WebViewFixture()
    {
        view.resize(400, 300);
        view.show();
    }
    // Loads through the view's own call and waits until the page has finished.
    bool loadAndWait(const std::function<void()>& load)
    {
        // The spy must exist before load() runs, or a finish signalled at once would be missed.
        // WebKit emits loadFinished for failed loads as well, so a true result means the load
        // ended, not that the page arrived.
        QSignalSpy finished(&view, &QWebView::loadFinished);
        load();
        return waitFor([&] { return finished.count() > 0; });
    }
    // Only the path is compared, which keeps the server's host and port out of the expected
    // values.
    QString frameUrlPath() const { return view.page()->mainFrame()->url().path(); }

    // Members are destroyed in reverse order, so the view goes first and the server is still there
    // while a load is being torn down.
    PageServer server;
    QLobbyWebView view;
};

TEST_F(WebViewFixture, ALinkClickGoesToTheHubAndThePageStaysPut)
{
    ASSERT_TRUE(loadAndWait([&] { view.loadUrl(server.url("/one")); }));
    QSignalSpy hub(UISignals::instance(), &UISignals::clickWebLinkSig);
    // WebKit makes a click out of a press and a release at the same place. The point (20, 20) has
    // to lie on the link of /one and inside the 400 by 300 view.
    sendMouse(&view, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(20, 20), Qt::LeftButton);
    sendMouse(&view, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(20, 20));
    ASSERT_TRUE(waitFor([&] { return hub.count() > 0; }));
    EXPECT_EQ(hub.at(0).at(0).toUrl(), server.url("/two"));
    EXPECT_EQ(frameUrlPath(), "/one");
    // An unchanged frame URL alone would not rule out a request that was sent and then dropped, so
    // the server's own count is checked too.
    EXPECT_EQ(server.count("GET /two"), 0);
}

TEST_F(WebViewFixture, ThePageCannotNavigateByScriptOrForm)
{
    toolkit_test::ScopedLogCapture log("QLobbyWebView");
    QSignalSpy refused(view.lobbyPage(), &LobbyWebPage::navigationRefused);
    ASSERT_TRUE(loadAndWait([&] { view.loadUrl(server.url("/script")); }));
    // The refusal is waited for separately, since the script's navigation need not be over when
    // loadFinished arrives. The spy lives through the whole test: the script is refusal 1, the
    // form 2 and the evaluated script 3.
    ASSERT_TRUE(waitFor([&] { return refused.count() >= 1; }));
    EXPECT_EQ(refused.at(0).at(0).toUrl(), server.url("/two"));
    EXPECT_EQ(frameUrlPath(), "/script");

    ASSERT_TRUE(loadAndWait([&] { view.loadUrl(server.url("/form")); }));
    ASSERT_TRUE(waitFor([&] { return refused.count() >= 2; }));
    EXPECT_EQ(frameUrlPath(), "/form");
    // Script from outside the page counts as the page too.
    view.page()->mainFrame()->evaluateJavaScript("window.location = '/two';");
    ASSERT_TRUE(waitFor([&] { return refused.count() >= 3; }));
    EXPECT_EQ(frameUrlPath(), "/form");

    // These counts must be read before /moved is loaded below, because following that redirect
    // requests /two legitimately.
    EXPECT_EQ(server.count("GET /two"), 0);
    EXPECT_EQ(server.count("POST /two"), 0);
    EXPECT_GE(log.warnings(), 3);

    // The server's own redirect of a page the view asked for still loads.
    ASSERT_TRUE(loadAndWait([&] { view.loadUrl(server.url("/moved")); }));
    EXPECT_EQ(frameUrlPath(), "/two");
}

// Frames inside the page follow the view's own rule: http and https only (file: and qrc: a
// remote page cannot even ask for).
TEST_F(WebViewFixture, FramesOfThePageLoadOnlyWebPages)
{
    QSignalSpy refused(view.lobbyPage(), &LobbyWebPage::navigationRefused);
    ASSERT_TRUE(loadAndWait([&] { view.loadUrl(server.url("/frames")); }));
    // Builds the failure text from the refused URLs and the requests seen. It is called only when
    // an assertion fails, so it shows the state at the moment the wait gave up.
    const auto refusedText = [&] {
        QStringList urls;
        for (const auto& args : refused)
            urls << args.at(0).toUrl().toString();
        return urls.join(' ').toStdString() + "; " + server.requests.join(", ").toStdString();
    };
    // Both conditions share one wait because the frames load independently: two of them must be
    // refused and the third must have fetched /two, in whatever order.
    ASSERT_TRUE(waitFor([&] { return refused.count() >= 2 && server.count("GET /two") == 1; })) << refusedText();
    QStringList schemes;
    for (const auto& args : refused)
        schemes << args.at(0).toUrl().scheme();
    // Sorting removes the order in which the frames happened to be refused.
    schemes.sort();
    EXPECT_EQ(schemes, (QStringList{"data", "ftp"}));
    const QList<QWebFrame*> frames = view.page()->mainFrame()->childFrames();
    // A refused frame still exists as an empty child frame, so all three are counted.
    ASSERT_EQ(frames.size(), 3);
    // The web frame shows its page; the others show nothing.
    QStringList texts;
    for (QWebFrame* f : frames)
        texts << f->toPlainText();
    EXPECT_EQ(texts, (QStringList{"two", "", ""}));
    // A script of the page cannot point a frame elsewhere either.
    view.page()->mainFrame()->evaluateJavaScript("document.getElementsByTagName('iframe')[0].src = 'data:text/html,x';");
    ASSERT_TRUE(waitFor([&] { return refused.count() >= 3; })) << refusedText();
    EXPECT_EQ(refused.at(2).at(0).toUrl().scheme(), "data");
    EXPECT_EQ(frameUrlPath(), "/frames");
}

TEST_F(WebViewFixture, OnlyHttpAndHttpsLoad)
{
    for (const char* url : {"file:///etc/hostname", "qrc:/newRes/game_data/x.html", "ftp://127.0.0.1/x",
                            "javascript:alert(1)", ""}) {
        // Made anew for each URL, so the exact count of two warnings covers just the three calls
        // below.
        toolkit_test::ScopedLogCapture log("QLobbyWebView");
        QSignalSpy started(&view, &QWebView::loadStarted);
        view.loadUrl(QUrl(url));
        view.setUrl(QUrl(url));
        view.loadIfNeeded();
        EXPECT_EQ(started.count(), 0) << url;
        EXPECT_FALSE(view.isLoaded()) << url;
        EXPECT_EQ(log.warnings(), 2) << url;
        EXPECT_TRUE(view.page()->mainFrame()->url().isEmpty()) << url;
    }
    // A link to any other scheme is not handed on.
    QSignalSpy hub(UISignals::instance(), &UISignals::clickWebLinkSig);
    view.onLinkClicked(QUrl("file:///etc/passwd"));
    view.onLinkClicked(QUrl("https://example.invalid/page"));
    // onLinkClicked is called directly and its signal arrives before it returns, so no wait is
    // needed. A count of 1 after two calls shows that the file: link was dropped.
    ASSERT_EQ(hub.count(), 1);
    EXPECT_EQ(hub.at(0).at(0).toUrl(), QUrl("https://example.invalid/page"));
}

TEST_F(WebViewFixture, LoadIfNeededLoadsOnceUntilStaleOrMoved)
{
    view.setUrl(server.url("/two"));
    ASSERT_TRUE(loadAndWait([&] { view.loadIfNeeded(); }));
    view.loadIfNeeded();
    EXPECT_EQ(server.count("GET /two"), 1);

    // After this call the page counts as stale and the timer is stopped. The next loadIfNeeded
    // fetches /two a second time and starts the timer again.
    view.setStatus(); // what the refresh timer does
    EXPECT_FALSE(view.refreshTimer()->isActive());
    ASSERT_TRUE(loadAndWait([&] { view.loadIfNeeded(); }));
    EXPECT_EQ(server.count("GET /two"), 2);
    EXPECT_TRUE(view.refreshTimer()->isActive());

    view.setUrl(server.url("/one"));
    ASSERT_TRUE(loadAndWait([&] { view.loadIfNeeded(); }));
    view.loadIfNeeded();
    EXPECT_EQ(server.count("GET /one"), 1);
    EXPECT_EQ(frameUrlPath(), "/one");
}

TEST_F(WebViewFixture, RefreshMarksThePageStaleUnlessSwitchedOff)
{
    EXPECT_EQ(view.refreshInterval(), 300000);
    EXPECT_TRUE(view.refreshTimer()->isActive());
    view.setUrl(server.url("/two"));
    ASSERT_TRUE(loadAndWait([&] { view.loadIfNeeded(); }));
    // With 20 ms in place of the default 300000 ms, which is five minutes, the timer fires while
    // the test waits.
    view.setRefreshInterval(20);
    ASSERT_TRUE(waitFor([&] { return !view.isLoaded(); }));

    ASSERT_TRUE(loadAndWait([&] { view.loadIfNeeded(); }));
    view.setAutoRefresh(false);
    EXPECT_FALSE(view.refreshTimer()->isActive());
    // Neither a restart, nor a new interval, nor a fresh load may start the timer again once
    // automatic refresh is off.
    view.restartRefresh();
    view.setRefreshInterval(20);
    ASSERT_TRUE(loadAndWait([&] { view.loadUrl(server.url("/two")); }));
    EXPECT_FALSE(view.refreshTimer()->isActive());
    EXPECT_TRUE(view.isLoaded());
}

TEST_F(WebViewFixture, RemotePagesGetScriptsButNoPlugins)
{
    EXPECT_TRUE(view.settings()->testAttribute(QWebSettings::JavascriptEnabled));
    EXPECT_FALSE(view.settings()->testAttribute(QWebSettings::PluginsEnabled));
    // This policy makes WebKit report a clicked link through a signal instead of following it,
    // which the link click test relies on.
    EXPECT_EQ(view.page()->linkDelegationPolicy(), QWebPage::DelegateAllLinks);
    EXPECT_EQ(view.contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(view.page()->mainFrame()->scrollBarPolicy(Qt::Vertical), Qt::ScrollBarAlwaysOff);
}

} // namespace
