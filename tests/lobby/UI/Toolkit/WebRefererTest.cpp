// What the lobby's web views tell other hosts: the ranking page's address carries the login
// cookie, so that page loads nothing from elsewhere (a frame of another host would read the address
// from document.referrer), other pages send no Referer elsewhere, and the log writes no address
// with the cookie in it.
#include "UI/Toolkit/QLobbyWebView.h"

#include "DataPool/LogicState.h"
#include "Data/LobbyStructure.h"

#include "ToolkitLogCapture.h"
#include "ToolkitPageServer.h"
#include "ToolkitTestSupport.h"

#include <QSignalSpy>
#include <QWebFrame>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

using toolkit_test::PageServer;

const char kCookie[] = "Ck9-secret-of-the-login";

bool waitFor(const std::function<bool()>& cond)
{
    return toolkittest::waitFor(cond, std::chrono::seconds(30));
}

// The player is signed in: the lobby holds the login cookie.
struct WebReferer : ::testing::Test
{
    WebReferer()
    {
        saved = DataPool::LogicState::lobbyState_;
        auto lobby = boost::make_shared<Data::LobbyStructure>();
        lobby->setLoginCookie(boost::make_shared<std::string>(kCookie));
        DataPool::LogicState::lobbyState_ = lobby;
        view.resize(400, 300);
        view.show();
    }
    ~WebReferer() override { DataPool::LogicState::lobbyState_ = saved; }

    bool loadAndWait(const QUrl& url)
    {
        QSignalSpy finished(&view, &QWebView::loadFinished);
        view.loadUrl(url);
        return waitFor([&] { return finished.count() > 0; });
    }
    // A page of `page` that loads pictures, a script and a frame from its own host and from `other`.
    void pageWithSubRequests(const QString& path, const QString& tag)
    {
        const QByteArray far = other.url("").toString().toLatin1();
        const QByteArray t = tag.toLatin1();
        page.setPage(path, "<html><body><img src='" + far + "/pic" + t + ".png'><script src='" + far + "/s" + t +
                               ".js'></script><iframe src='" + far + "/frame" + t + "'></iframe><img src='/own" + t +
                               ".png'></body></html>");
    }

    boost::shared_ptr<Data::LobbyStructure> saved;
    PageServer page;  // the page's own host
    PageServer other; // another host (another port of 127.0.0.1)
    QLobbyWebView view;
};

TEST_F(WebReferer, APageWithTheCookieLoadsNothingElsewhereAndOtherPagesNameThemselvesOnlyAtHome)
{
    pageWithSubRequests("/web/ranking", "1");
    const QString address = QString("/web/ranking?cookie=") + kCookie;
    ASSERT_TRUE(loadAndWait(page.url(address)));
    ASSERT_TRUE(waitFor([&] { return page.count("GET /own1.png"); })) << page.requests.join(", ").toStdString();
    // The page itself was asked for with the cookie: the address stays as given.
    EXPECT_EQ(page.count("GET " + address), 1);
    // The whole page has loaded: what it named elsewhere was never asked for.
    EXPECT_TRUE(other.requests.isEmpty()) << other.requests.join(", ").toStdString();
    for (const auto& seen : page.referers)
        EXPECT_FALSE(seen.second.contains(kCookie)) << seen.first.toStdString();

    // A page without the cookie still names itself to its own host, and to no other.
    pageWithSubRequests("/web/home", "2");
    ASSERT_TRUE(loadAndWait(page.url("/web/home")));
    ASSERT_TRUE(waitFor([&] { return other.count("GET /pic2.png") && page.count("GET /own2.png"); }));
    EXPECT_EQ(page.referers["GET /own2.png"], page.url("/web/home").toString().toLatin1());
    EXPECT_TRUE(other.referers["GET /pic2.png"].isNull());
    EXPECT_TRUE(other.referers["GET /s2.js"].isNull());
}

// The page with the cookie holds a frame of another host (another port) whose script reports
// document.referrer to its own host, beside a frame of its own host doing the same: the cookie
// never reaches the other host, and the page's own frame still loads and reports.
TEST_F(WebReferer, AFrameOfAnotherHostNeverLearnsTheCookie)
{
    const QByteArray spy = "<html><body><script>new Image().src = '/report?r=' + "
                           "encodeURIComponent(document.referrer);</script></body></html>";
    other.setPage("/spy", spy);
    page.setPage("/spy", spy);
    page.setPage("/web/ranking", "<html><body><iframe src='" + other.url("/spy").toString().toLatin1() +
                                     "'></iframe><iframe src='/spy'></iframe></body></html>");
    ASSERT_TRUE(loadAndWait(page.url(QString("/web/ranking?cookie=") + kCookie)));
    // The own frame reported the page's whole address: the reproducer ran.
    ASSERT_TRUE(waitFor([&] {
        for (const QString& line : page.requests)
            if (line.startsWith("GET /report?r=") && line.contains(kCookie))
                return true;
        return false;
    })) << page.requests.join(", ").toStdString();
    for (const QString& line : other.requests)
        EXPECT_FALSE(line.contains(kCookie)) << line.toStdString();
    for (const auto& seen : other.referers)
        EXPECT_FALSE(seen.second.contains(kCookie)) << seen.first.toStdString();
    EXPECT_TRUE(other.requests.isEmpty()) << other.requests.join(", ").toStdString();

    // The same page without the cookie keeps its frame of the other host.
    const int framesBefore = other.count("GET /spy");
    page.setPage("/web/home",
                 "<html><body><iframe src='" + other.url("/spy").toString().toLatin1() + "'></iframe></body></html>");
    ASSERT_TRUE(loadAndWait(page.url("/web/home")));
    ASSERT_TRUE(waitFor([&] { return other.count("GET /spy") > framesBefore; })) << other.requests.join(", ").toStdString();
}

// Every address the view logs has the cookie masked, wherever in the address it stands.
TEST_F(WebReferer, LoggedAddressesHideTheCookie)
{
    toolkit_test::ScopedLogCapture log("QLobbyWebView");
    view.loadUrl(QUrl(QString("ftp://127.0.0.1/") + kCookie + "/x?cookie=" + kCookie));
    ASSERT_TRUE(loadAndWait(page.url("/one")));
    QSignalSpy refused(view.lobbyPage(), &LobbyWebPage::navigationRefused);
    view.page()->mainFrame()->evaluateJavaScript(QString("window.location = '/p/") + kCookie + "';");
    ASSERT_TRUE(waitFor([&] { return refused.count() > 0; }));
    EXPECT_EQ(log.warnings(), 2);
    EXPECT_TRUE(log.contains("***"));
    EXPECT_FALSE(log.contains(kCookie));
}

} // namespace
