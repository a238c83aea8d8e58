#include "UI/Toolkit/FlashView.h"
#include "UI/Toolkit/FlashScript.h"
#include "UI/Toolkit/QLobbyWebView.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

FlashViewBridge::FlashViewBridge(FlashView* view) : QObject(view), view_(view)
{
}

void FlashViewBridge::onLoaded()
{
    view_->onLoaded();
}

void FlashViewBridge::flashCallback(QString params)
{
    view_->flashCallback(params);
}

FlashView::FlashView(QWidget* parent) : QWebView(parent)
{
    bridge_ = new FlashViewBridge(this);
    // The plug-in is looked for beside the program.
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() + "/plugins");
    setContextMenuPolicy(Qt::NoContextMenu);
    installEventFilter(this);
    // The page comes with the first movie: a view that never loads one (the first page of the
    // program also starts the web engine) costs nothing, and paints nothing, meanwhile.
}

void FlashView::preparePage()
{
    if (pagePrepared_)
        return;
    pagePrepared_ = true;
    LobbyNetworkAccess::install(page());
    // Only this view: remote pages in other views get no plug-ins.
    settings()->setAttribute(QWebSettings::JavascriptEnabled, true);
    settings()->setAttribute(QWebSettings::PluginsEnabled, true);
    // Every new document of the view gets the bridge before its scripts run.
    connect(page()->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this,
            [this] { page()->mainFrame()->addToJavaScriptWindowObject("qtClass", bridge_); });
}

QString FlashView::buildPage(const QString& fullPath, int width, int height)
{
    static const QString head = QStringLiteral(
        "<html><head><script language='JavaScript'>function flashLoaded() { qtClass.onLoaded();}"
        "function sendToActionScript(value) {document['flash'].callFromExternal(value);}"
        "function callFromActionScript(value) { qtClass.flashCallback(value);}");
    static const QString body = QStringLiteral(
        "</script></head><body style='margin:0px'><object id='flash' name='flash' data='file:///%1'"
        "wmode='transparent' width=%2 height=%3></object></body></html>");
    // One pass over all three markers, so a "%2" inside the path stays as it is.
    return head + QLatin1Char('\n') + body.arg(fullPath, QString::number(width), QString::number(height));
}

QString FlashView::scriptFor(const QString& text)
{
    return flashScriptFor(text);
}

void FlashView::loadFlash(const QString& path)
{
    flashPath_ = path.isEmpty() ? QStringLiteral("unkown") : path;
    loaded_ = false;
    const QString fullPath = QCoreApplication::applicationDirPath() + flashPath_;
    html_ = buildPage(fullPath, width(), height());
    // Unloading a view that never had a movie: there is no page to empty, and making one would
    // start the engine's plug-in and media look-ups (GStreamer among them) for nothing.
    if (path.isEmpty() && !pagePrepared_) {
        setStyleSheet("background-color:transparent;");
        setContextMenuPolicy(Qt::NoContextMenu);
        return;
    }
    preparePage();
    setHtml(html_, QUrl());
    setStyleSheet("background-color:transparent;");
    setContextMenuPolicy(Qt::NoContextMenu);
}

void FlashView::callMovie(const QString& text)
{
    page()->mainFrame()->evaluateJavaScript(scriptFor(text));
}

void FlashView::sendToActionScript(const QString& text)
{
    if (loaded_)
        callMovie(text);
    else
        pending_.append(text);
}

void FlashView::flashCallback(QString params)
{
    emit FlashCallbackSignal(params);
}

void FlashView::onLoaded()
{
    const QStringList pending = pending_;
    pending_.clear();
    for (const QString& text : pending)
        callMovie(text);
    loaded_ = true;
    emit FlashLoadedSignal();
}

void FlashView::mousePressEvent(QMouseEvent* event)
{
    if (mouseEnabled_)
        QWebView::mousePressEvent(event);
    event->ignore(); // the parent sees it too
}

void FlashView::mouseReleaseEvent(QMouseEvent* event)
{
    if (mouseEnabled_)
        QWebView::mouseReleaseEvent(event);
    event->ignore();
}

void FlashView::mouseMoveEvent(QMouseEvent* event)
{
    if (mouseEnabled_)
        QWebView::mouseMoveEvent(event);
    event->ignore();
}

bool FlashView::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            return true; // neither the movie nor the parent
        break;
    default:
        break;
    }
    return QWebView::eventFilter(watched, event);
}
