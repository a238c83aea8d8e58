#pragma once
// Shows one local Flash movie (below the application directory) through a generated page with
// the Flash plug-in, and bridges calls between the movie and the program through JavaScript:
// the page calls qtClass.onLoaded() when the movie is ready and qtClass.flashCallback(text) for
// the movie's own calls; the program reaches the movie through the page's sendToActionScript.
// Scripts and plug-ins are on in this view's settings only. GUI thread.
#include <QObject>
#include <QStringList>
#include <QWebView>

class FlashView;

// What the page's script sees as "qtClass": the two calls of the bridge and nothing more of the view.
class FlashViewBridge : public QObject
{
    Q_OBJECT
public:
    explicit FlashViewBridge(FlashView* view);

public slots:
    void onLoaded();
    void flashCallback(QString params);

private:
    FlashView* view_;
};

class FlashView : public QWebView
{
    Q_OBJECT
    Q_PROPERTY(QString flashPath READ flashPath WRITE loadFlash)

public:
    explicit FlashView(QWidget* parent = nullptr);

    // Loads the page for the movie at path (relative to the application directory, beginning
    // with "/"); an empty path stands for "unkown" (on a view that never had a movie it makes no
    // page). The view is not ready until the page says so; messages already queued stay queued.
    void loadFlash(const QString& path);
    QString flashPath() const { return flashPath_; }
    // Calls the movie now when it is ready, else queues the text.
    void sendToActionScript(const QString& text);
    void setMouseEnabled(bool enabled) { mouseEnabled_ = enabled; }

    bool isLoaded() const { return loaded_; }
    bool isMouseEnabled() const { return mouseEnabled_; }
    QStringList pendingMessages() const { return pending_; }
    // The HTML of the last loadFlash.
    QString pageHtml() const { return html_; }

    // The page for a movie file at fullPath shown at width x height.
    static QString buildPage(const QString& fullPath, int width, int height);
    // The script that hands text to the movie: the text goes in as a JSON string literal.
    static QString scriptFor(const QString& text);

signals:
    void FlashCallbackSignal(QString params);
    void FlashLoadedSignal();

public slots:
    void flashCallback(QString params);
    void onLoaded();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void preparePage();
    void callMovie(const QString& text);

    bool loaded_ = false;
    QStringList pending_;
    QString flashPath_;
    bool mouseEnabled_ = true;
    QString html_;
    FlashViewBridge* bridge_ = nullptr;
    bool pagePrepared_ = false; // made and set up by the first load
};
