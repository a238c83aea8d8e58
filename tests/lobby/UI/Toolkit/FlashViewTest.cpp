/*
 * Runs FlashView on a real QtWebKit page in which a small script object plays the movie's part.
 * loadPage brings the page up, installMovieStub then hooks the object's callFromExternal, and
 * movieCalls reads back what arrived. Messages go from sendToActionScript into a queue until the
 * page calls onLoaded through qtClass, and straight to the movie after that; calls the other way
 * come out as FlashCallbackSignal. The stub belongs to one page, so it has to be installed after
 * each load whose calls are to be read.
 */
#include "UI/Toolkit/FlashView.h"

#include "ToolkitTestSupport.h"
#include "ToolkitTestUtil.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <gtest/gtest.h>

namespace {

using toolkit_test::sendMouse;

// Loads the movie's page and waits until the page has finished loading (QtWebKit may finish
// it in a later turn of the event loop on a busy machine).
bool loadPage(FlashView& view, const QString& path)
{
    // The spy has to exist before loadFlash, or a load that finishes inside that call would be
    // missed and the wait would run out. A timeout gives false, which callers put in ASSERT_TRUE
    // so that nothing runs against a half-loaded page.
    QSignalSpy finished(&view, &QWebView::loadFinished);
    view.loadFlash(path);
    return toolkittest::waitFor([&] { return finished.count() > 0; }, std::chrono::seconds(30));
}

// Runs the script at once in the main frame. An undefined result becomes an invalid QVariant,
// which reads as 0, an empty string or an empty list.
QVariant js(FlashView& view, const QString& script)
{
    return view.page()->mainFrame()->evaluateJavaScript(script);
}

// Stands in for the movie: records every callFromExternal in window.calls.
void installMovieStub(FlashView& view)
{
    js(view, "window.calls = []; document['flash'].callFromExternal = function (v) { window.calls.push(v); };");
}

// Without the stub this is an empty list too, so an emptiness check means something only after
// installMovieStub.
QStringList movieCalls(FlashView& view)
{
    return js(view, "window.calls").toStringList();
}

// A view that never gets a movie makes no page (the first page of the program starts the web
// engine); a message sent before the first movie waits for it.
TEST(FlashViewPage, NoPageUntilTheFirstMovie)
{
    QWidget parent;
    parent.resize(400, 300);
    auto* view = new FlashView(&parent);
    view->setGeometry(10, 10, 300, 200);
    view->setStyleSheet(" background-color:transparent");
    parent.show();
    parent.grab(); // painted and shown without a page
    view->sendToActionScript("early");
    // Unloading it before any movie (a layer closed that was never opened) makes none either.
    view->loadFlash(QString());
    // The literal is spelled this way in the view as well; it is the value reported for an empty
    // path.
    EXPECT_EQ(view->flashPath(), "unkown");
    parent.grab();
    EXPECT_TRUE(view->findChildren<QWebPage*>().isEmpty());

    ASSERT_TRUE(loadPage(*view, "/Resource/swf/guang.swf"));
    EXPECT_EQ(view->findChildren<QWebPage*>().size(), 1);
    EXPECT_TRUE(view->settings()->testAttribute(QWebSettings::PluginsEnabled));
    installMovieStub(*view);
    EXPECT_EQ(js(*view, "typeof qtClass.onLoaded").toString(), "function") << "no bridge in the page";
    // A finished page does not empty the queue. Only the onLoaded call below delivers it, which is
    // why the stub goes in first.
    EXPECT_EQ(view->pendingMessages(), QStringList{"early"});
    view->onLoaded();
    EXPECT_EQ(movieCalls(*view), QStringList{"early"});
}

TEST(FlashViewPage, IsTheTemplateForThePathAndTheViewSize)
{
    FlashView view;
    // The size is set before the load because width and height are written into the page's text.
    view.resize(300, 200);
    ASSERT_TRUE(loadPage(view, "/Resource/swf/guang.swf"));
    const QString full = QCoreApplication::applicationDirPath() + "/Resource/swf/guang.swf";
    // Compared character for character, including the newline after the last function and the
    // quote that runs straight into wmode. The attribute checks below show that the parser still
    // reads wmode as an attribute of its own.
    const QString expected =
        "<html><head><script language='JavaScript'>function flashLoaded() { qtClass.onLoaded();}"
        "function sendToActionScript(value) {document['flash'].callFromExternal(value);}"
        "function callFromActionScript(value) { qtClass.flashCallback(value);}\n"
        "</script></head><body style='margin:0px'><object id='flash' name='flash' data='file:///" +
        full + "'wmode='transparent' width=300 height=200></object></body></html>";
    EXPECT_EQ(view.pageHtml(), expected);
    EXPECT_EQ(view.flashPath(), "/Resource/swf/guang.swf");
    EXPECT_EQ(js(view, "document['flash'].getAttribute('data')").toString(), "file:///" + full);
    EXPECT_EQ(js(view, "document['flash'].getAttribute('wmode')").toString(), "transparent");
    EXPECT_EQ(js(view, "document['flash'].getAttribute('width')").toString(), "300");
    EXPECT_EQ(view.styleSheet(), "background-color:transparent;");
    // The page has loaded, but the movie has not reported through qtClass, and isLoaded follows
    // the movie.
    EXPECT_FALSE(view.isLoaded());

    // The property writes through loadFlash; an empty path stands for "unkown".
    struct Case
    {
        QString path, shown;
    };
    // The second path holds %2 and %3, which QString::arg would take for place markers, and %2b,
    // which URL decoding would turn into a plus sign. All must reach the data attribute unchanged.
    for (const Case& c : {Case{"", "unkown"}, Case{"/a%2b%3.swf", "/a%2b%3.swf"}, Case{"/x.swf", "/x.swf"}}) {
        QSignalSpy finished(&view, &QWebView::loadFinished);
        view.setProperty("flashPath", c.path);
        ASSERT_TRUE(toolkittest::waitFor([&] { return finished.count() > 0; }, std::chrono::seconds(30)));
        EXPECT_EQ(view.flashPath(), c.shown);
        EXPECT_EQ(view.property("flashPath").toString(), c.shown);
        // Paths bring their own leading slash and "unkown" has none, so an application directory
        // of /opt/app gives /opt/appunkown.
        const QString fullPath = QCoreApplication::applicationDirPath() + (c.path.isEmpty() ? "unkown" : c.path);
        EXPECT_EQ(js(view, "document['flash'].getAttribute('data')").toString(), "file:///" + fullPath) << c.path.toStdString();
        EXPECT_EQ(js(view, "document['flash'].getAttribute('height')").toString(), "200") << c.path.toStdString();
    }
}

TEST(FlashViewBridgeTest, QueuedMessagesArriveInOrderBeforeTheReadySignal)
{
    FlashView view;
    view.sendToActionScript("first"); // queued before any page
    ASSERT_TRUE(loadPage(view, "/Resource/swf/guang.swf"));
    view.sendToActionScript("second");
    EXPECT_EQ(view.pendingMessages(), (QStringList{"first", "second"}));
    installMovieStub(view);
    EXPECT_TRUE(movieCalls(view).isEmpty());

    // Copies the movie's calls at the moment the signal fires. Had the signal come before the
    // queue was delivered, this list would be empty although the final state looked right.
    QStringList atReady;
    QObject::connect(&view, &FlashView::FlashLoadedSignal, [&] { atReady = movieCalls(view); });
    QSignalSpy ready(&view, &FlashView::FlashLoadedSignal);
    js(view, "flashLoaded()"); // the movie reports ready through the page
    ASSERT_EQ(ready.count(), 1);
    EXPECT_EQ(atReady, (QStringList{"first", "second"}));
    EXPECT_TRUE(view.isLoaded());
    EXPECT_TRUE(view.pendingMessages().isEmpty());

    view.sendToActionScript("third"); // ready: straight through
    EXPECT_EQ(movieCalls(view), (QStringList{"first", "second", "third"}));

    // The movie's own calls come back as the callback signal.
    QSignalSpy callbacks(&view, &FlashView::FlashCallbackSignal);
    js(view, "callFromActionScript('from the movie')");
    ASSERT_EQ(callbacks.count(), 1);
    EXPECT_EQ(callbacks.at(0).at(0).toString(), "from the movie");

    // A new movie is not ready until it says so.
    ASSERT_TRUE(loadPage(view, "/Resource/swf/other.swf"));
    EXPECT_FALSE(view.isLoaded());
    // The stub went away with the old page, so the queue is checked here and not the movie's
    // calls.
    view.sendToActionScript("waits");
    EXPECT_EQ(view.pendingMessages(), QStringList{"waits"});
}

TEST(FlashViewBridgeTest, MessagesArriveUnchanged)
{
    FlashView view;
    ASSERT_TRUE(loadPage(view, "/Resource/swf/guang.swf"));
    installMovieStub(view);
    js(view, "flashLoaded()");
    // Each text would break a careless script literal in its own way: quotes, backslashes, a
    // closing script tag, an early end of the call, and line ends. U+2028 and U+2029 count as line
    // ends in older JavaScript. The empty text must still arrive as a call.
    const QStringList messages = {
        "it's \"quoted\"",
        "back\\slash \\' and \\\"",
        "</script><script>qtClass.flashCallback('injected')</script>",
        "'); qtClass.flashCallback('injected'); ('",
        QString("lines\nand\r\ttabs ") + QChar(0x2028) + QChar(0x2029) + QString::fromUtf8(" 神器"),
        "",
    };
    QSignalSpy callbacks(&view, &FlashView::FlashCallbackSignal);
    for (const QString& m : messages)
        view.sendToActionScript(m);
    EXPECT_EQ(movieCalls(view), messages);
    // Two of the messages contain a flashCallback call, so a signal here would mean that message
    // text had run as script.
    EXPECT_EQ(callbacks.count(), 0);
    EXPECT_EQ(FlashView::scriptFor("a'b\"c"), "sendToActionScript(\"a'b\\\"c\")");
}

TEST(FlashViewBridgeTest, ThePageSeesOnlyTheBridgeCalls)
{
    FlashView view;
    ASSERT_TRUE(loadPage(view, "/Resource/swf/guang.swf"));
    EXPECT_EQ(js(view, "typeof qtClass.onLoaded").toString(), "function");
    EXPECT_EQ(js(view, "typeof qtClass.flashCallback").toString(), "function");
    // QtWebKit offers a bridged object's slots to the page, and close is a slot of QWidget. Its
    // absence shows that qtClass is not the view itself.
    EXPECT_EQ(js(view, "typeof qtClass.close").toString(), "undefined");
    EXPECT_EQ(js(view, "typeof qtClass.setHtml").toString(), "undefined");
}

// Records the mouse events that get through to the view's parent. The overrides do not call the
// base class, so the events end here.
class RecordingParent : public QWidget
{
public:
    std::vector<Qt::MouseButton> presses;
    int releases = 0;

protected:
    void mousePressEvent(QMouseEvent* e) override { presses.push_back(e->button()); }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

TEST(FlashViewMouse, RightButtonIsSwallowedAndALeftClickReachesMovieAndParent)
{
    RecordingParent parent;
    parent.resize(400, 300);
    auto* view = new FlashView(&parent);
    view->setGeometry(10, 10, 300, 200);
    parent.show();
    ASSERT_TRUE(loadPage(*view, "/Resource/swf/guang.swf"));
    js(*view, "window.downs = 0; document.addEventListener('mousedown', function () { window.downs++; });");

    sendMouse(view, QEvent::MouseButtonPress, Qt::RightButton, QPoint(50, 50), Qt::RightButton);
    sendMouse(view, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(50, 50));
    // Qt reports the second press of a double click as its own event type, so it has to be
    // swallowed separately from the press.
    sendMouse(view, QEvent::MouseButtonDblClick, Qt::RightButton, QPoint(50, 50), Qt::RightButton);
    EXPECT_TRUE(parent.presses.empty());
    EXPECT_EQ(parent.releases, 0);
    EXPECT_EQ(js(*view, "window.downs").toInt(), 0);

    sendMouse(view, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(50, 50), Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(50, 50));
    EXPECT_EQ(js(*view, "window.downs").toInt(), 1);
    // Comparing the whole list also catches a press that reaches the parent twice.
    EXPECT_EQ(parent.presses, std::vector<Qt::MouseButton>{Qt::LeftButton});
    EXPECT_EQ(parent.releases, 1);

    // With the mouse off the movie sees nothing, the parent still does.
    view->setMouseEnabled(false);
    sendMouse(view, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(50, 50), Qt::LeftButton);
    EXPECT_EQ(js(*view, "window.downs").toInt(), 1);
    EXPECT_EQ(parent.presses.size(), 2u);
}

TEST(FlashViewSettings, PluginsAndScriptsAreOnInTheViewOnly)
{
    QWebSettings* global = QWebSettings::globalSettings();
    // Global settings are the defaults for every page, so the script setting is compared with its
    // earlier value and not with an assumed one.
    const bool scriptsBefore = global->testAttribute(QWebSettings::JavascriptEnabled);
    FlashView view;
    ASSERT_TRUE(loadPage(view, "/Resource/swf/guang.swf"));
    EXPECT_FALSE(global->testAttribute(QWebSettings::PluginsEnabled));
    EXPECT_EQ(global->testAttribute(QWebSettings::JavascriptEnabled), scriptsBefore);
    EXPECT_TRUE(view.settings()->testAttribute(QWebSettings::PluginsEnabled));
    EXPECT_TRUE(view.settings()->testAttribute(QWebSettings::JavascriptEnabled));
    EXPECT_EQ(view.contextMenuPolicy(), Qt::NoContextMenu);

    // A plain web view made afterwards has no plug-ins.
    QWebView plain;
    EXPECT_FALSE(plain.settings()->testAttribute(QWebSettings::PluginsEnabled));
}

} // namespace
