// The peer of the lobby's start-up: a bare Qt 5 + QtWebKit program that shows a window of the
// lobby's size holding a web view, and ends once its first paint is on the screen and its page has
// loaded. Like the lobby it makes raster windows, so Qt does not load the GL driver; --gl leaves
// Qt's default. --url loads a page (the lobby's hall loads one from the local world); --idle stays
// up until it is ended.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebView>
#include <QWidget>

#include <cstring>

namespace {

// Ends the program a moment after the window's first paint and the page's load: the frame is
// flushed to the X server right after the paint, and the runner reads it before the window goes.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(bool idle) : idle_(idle) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            maybeQuit();
        }
        return QObject::eventFilter(watched, event);
    }
    void loaded()
    {
        loaded_ = true;
        maybeQuit();
    }

private:
    void maybeQuit()
    {
        if (painted_ && loaded_ && !idle_)
            QTimer::singleShot(100, qApp, &QApplication::quit);
    }
    bool idle_;
    bool painted_ = false;
    bool loaded_ = false;
};

} // namespace

int main(int argc, char* argv[])
{
    bool gl = false, idle = false;
    const char* url = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gl") == 0)
            gl = true;
        else if (std::strcmp(argv[i], "--idle") == 0)
            idle = true;
        else if (std::strcmp(argv[i], "--url") == 0 && i + 1 < argc)
            url = argv[++i];
    }
    if (!gl)
        QApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setFixedSize(1280, 730);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new QWebView(&window);
    FirstPaint firstPaint(idle);
    QObject::connect(view, &QWebView::loadFinished, [&firstPaint] { firstPaint.loaded(); });
    if (url)
        view->load(QUrl(QString::fromLocal8Bit(url)));
    else
        view->setHtml(QStringLiteral("<html><body style=\"background:#1e2430\"></body></html>"));
    layout->addWidget(view);
    window.installEventFilter(&firstPaint);
    view->installEventFilter(&firstPaint);
    window.show();
    return app.exec();
}
