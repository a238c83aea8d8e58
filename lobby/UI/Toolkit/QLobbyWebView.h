#pragma once
// A web view for remote lobby pages: transparent, no scroll bars, context menu or history;
// every link goes to the lobby (UISignals::clickWebLink) instead of navigating, and a page that
// has been shown for a while is reloaded the next time it is needed. Sandboxed: only http and
// https load, plug-ins stay off, and the page may not navigate its main frame by itself.
// GUI thread.
#include <QUrl>
#include <QWebPage>
#include <QWebView>

class QTimer;

// The page of a QLobbyWebView: refuses every main-frame navigation the view did not start.
class LobbyWebPage : public QWebPage
{
    Q_OBJECT
public:
    explicit LobbyWebPage(QObject* parent = nullptr);

    // The view is about to load: the main frame may navigate until the new document commits,
    // which lets the server's own redirects through but no script or form of the page.
    void permitOwnLoad() { ownLoad_ = true; }

signals:
    void navigationRefused(const QUrl& url);

protected:
    bool acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request, NavigationType type) override;

private:
    bool ownLoad_ = false;
};

class QLobbyWebView : public QWebView
{
    Q_OBJECT
public:
    explicit QLobbyWebView(QWidget* parent = nullptr);
    ~QLobbyWebView() override;

    // Stores the URL and marks it not loaded; loads nothing now.
    void setUrl(const QUrl& url);
    void loadUrl(const QUrl& url);
    void loadIfNeeded();
    void setAutoRefresh(bool on);
    void setRefreshInterval(int milliseconds);
    void restartRefresh();

    QUrl storedUrl() const { return url_; }
    bool isLoaded() const { return loaded_; }
    bool autoRefresh() const { return autoRefresh_; }
    int refreshInterval() const { return refreshInterval_; }
    QTimer* refreshTimer() const { return refreshTimer_; }
    LobbyWebPage* lobbyPage() const { return page_; }

    // Only http and https pages and links are let through.
    static bool isWebUrl(const QUrl& url);

public slots:
    // The refresh timer's slot: the page counts as stale, so the next loadIfNeeded reloads it.
    void setStatus();
    void onLinkClicked(QUrl url);

private:
    bool startLoad();

    QTimer* refreshTimer_ = nullptr;
    QUrl url_;
    bool loaded_ = false;
    bool autoRefresh_ = true;
    int refreshInterval_ = 300000;
    LobbyWebPage* page_ = nullptr;
};
