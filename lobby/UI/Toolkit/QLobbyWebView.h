#pragma once
// A web view for remote lobby pages: transparent, no scroll bars, context menu or history;
// every link goes to the lobby (UISignals::clickWebLink) instead of navigating, and a page that
// has been shown for a while is reloaded the next time it is needed. Sandboxed: only http and
// https load, plug-ins stay off, and the page may not navigate its main frame by itself.
// GUI thread.
#include <QNetworkAccessManager>
#include <QUrl>
#include <QWebPage>
#include <QWebView>

class QTimer;

// The network manager of the lobby's web views. A page's address may carry the login cookie (the
// ranking page's does), so what the page loads from another host gets no Referer, and no request
// carries a Referer that holds the cookie or another credential. A page whose address holds one
// loads nothing from another origin at all: a frame of another host would read the address from
// document.referrer, and a script of one from location.
class LobbyNetworkAccess : public QNetworkAccessManager
{
    Q_OBJECT
public:
    explicit LobbyNetworkAccess(QWebPage* page);

    // Gives page a manager of its own of this kind; before the page loads anything.
    static void install(QWebPage* page);
    // The address the page's main frame is about to load (the lobby's own loads and their
    // redirects): its request is let through even while the page shown holds a credential.
    void setNextPageAddress(const QUrl& url) { nextPage_ = url; }
    // The Referer a request to target may carry when the page set referer; null: none.
    static QByteArray allowedReferer(const QUrl& target, const QByteArray& referer);
    // An address as the log may write it: no user part or query, the login cookie and the game
    // token masked wherever they stand.
    static std::string loggedAddress(const QUrl& url);

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override;

private:
    // True when the request would take the address of a page that holds a credential to another
    // origin.
    bool leavesGuardedPage(const QNetworkRequest& request) const;

    QWebPage* page_;
    QUrl nextPage_;
    QUrl refusalLoggedFor_; // one warning per page shown
};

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
