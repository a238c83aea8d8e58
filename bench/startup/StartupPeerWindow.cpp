// The peer of the lobby's start-up: a bare Qt 5 + QtWebKit program that shows a window of the
// lobby's size holding a web view, and ends once its first paint is on the screen.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebView>
#include <QWidget>

namespace {

// Ends the program a moment after the window's first paint: the frame is flushed to the X
// server right after the paint, and the runner reads it from the screen before the window goes.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(100, qApp, &QApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setFixedSize(1280, 730);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new QWebView(&window);
    view->setHtml(QStringLiteral("<html><body style=\"background:#1e2430\"></body></html>"));
    layout->addWidget(view);
    FirstPaint firstPaint;
    window.installEventFilter(&firstPaint);
    view->installEventFilter(&firstPaint);
    window.show();
    return app.exec();
}
