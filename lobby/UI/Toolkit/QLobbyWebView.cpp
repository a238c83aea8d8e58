#include "UI/Toolkit/QLobbyWebView.h"

#include "Controllers/UISignals.h"
#include "Services/UserStatsAccess.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPalette>
#include <QTimer>
#include <QWebFrame>
#include <QWebHistory>
#include <QWebSettings>

#include <log4cxx/logger.h>

namespace {

log4cxx::LoggerPtr webLogger()
{
    static log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("QLobbyWebView");
    return logger;
}

// Same scheme, host and port: the page's own origin.
bool sameOrigin(const QUrl& a, const QUrl& b)
{
    const QString scheme = a.scheme().toLower();
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    return scheme == b.scheme().toLower() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(defaultPort) == b.port(defaultPort);
}

// True when the address holds the login cookie, the game token or another credential.
bool carriesSecret(const QUrl& url)
{
    const std::string text = url.toString(QUrl::FullyEncoded).toStdString();
    return !url.isEmpty() && maskUrlSecrets(text) != text;
}

// The answer to a request that is not sent: it fails at once, as a refused connection would.
class RefusedReply : public QNetworkReply
{
public:
    RefusedReply(QNetworkAccessManager::Operation op, const QNetworkRequest& request, QObject* parent)
        : QNetworkReply(parent)
    {
        setOperation(op);
        setRequest(request);
        setUrl(request.url());
        setError(ContentAccessDenied, QStringLiteral("refused: another origin than the page's"));
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        if (request.attribute(QNetworkRequest::SynchronousRequestAttribute).toBool()) {
            setFinished(true);
            return;
        }
        QMetaObject::invokeMethod(
            this,
            [this] {
                setFinished(true);
                emit errorOccurred(ContentAccessDenied);
                emit finished();
            },
            Qt::QueuedConnection);
    }
    void abort() override {}
    qint64 bytesAvailable() const override { return 0; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
};

} // namespace

LobbyNetworkAccess::LobbyNetworkAccess(QWebPage* page) : QNetworkAccessManager(page), page_(page)
{
}

void LobbyNetworkAccess::install(QWebPage* page)
{
    page->setNetworkAccessManager(new LobbyNetworkAccess(page));
}

QByteArray LobbyNetworkAccess::allowedReferer(const QUrl& target, const QByteArray& referer)
{
    if (referer.isEmpty())
        return QByteArray();
    const QUrl from = QUrl::fromEncoded(referer);
    if (!from.isValid() || !sameOrigin(from, target))
        return QByteArray();
    const std::string text = referer.toStdString();
    // The masking knows the cookie and the token, and every credential-like query value.
    if (maskUrlSecrets(text) != text)
        return QByteArray();
    return referer;
}

std::string LobbyNetworkAccess::loggedAddress(const QUrl& url)
{
    return maskUrlSecrets(
        url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery).toStdString());
}

bool LobbyNetworkAccess::leavesGuardedPage(const QNetworkRequest& request) const
{
    const QUrl shown = page_->mainFrame()->url();
    // A data: address is read in place and reaches no host.
    if (!carriesSecret(shown) || sameOrigin(shown, request.url()) || request.url().scheme() == QLatin1String("data"))
        return false;
    // The main frame going on to the page the lobby loads next.
    return !(request.originatingObject() == page_->mainFrame() && request.url() == nextPage_);
}

QNetworkReply* LobbyNetworkAccess::createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData)
{
    if (leavesGuardedPage(request)) {
        const QUrl shown = page_->mainFrame()->url();
        if (refusalLoggedFor_ != shown) {
            refusalLoggedFor_ = shown;
            LOG4CXX_WARN(webLogger(), "refused for a page whose address holds a credential (logged once per page): "
                                          << loggedAddress(request.url()) << " from " << loggedAddress(shown));
        }
        return new RefusedReply(op, request, this);
    }
    static const QByteArray kReferer("Referer");
    if (!request.hasRawHeader(kReferer))
        return QNetworkAccessManager::createRequest(op, request, outgoingData);
    QNetworkRequest sent(request);
    // A null value removes the header.
    sent.setRawHeader(kReferer, allowedReferer(request.url(), request.rawHeader(kReferer)));
    return QNetworkAccessManager::createRequest(op, sent, outgoingData);
}

LobbyWebPage::LobbyWebPage(QObject* parent) : QWebPage(parent)
{
    // Scripts of the new document run only after this, so the permit ends before any of them.
    connect(mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this, [this] { ownLoad_ = false; });
}

bool LobbyWebPage::acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request, NavigationType type)
{
    if (type == NavigationTypeLinkClicked)
        return QWebPage::acceptNavigationRequest(frame, request, type); // delegated: linkClicked, never followed
    // The page's own frames load what its markup names, but only from the web: a frame of
    // data:, file: or qrc: would show what the view itself refuses to load.
    if (frame != mainFrame() && QLobbyWebView::isWebUrl(request.url()))
        return true;
    if (frame == mainFrame() && ownLoad_ && QLobbyWebView::isWebUrl(request.url())) {
        if (LobbyNetworkAccess* access = qobject_cast<LobbyNetworkAccess*>(networkAccessManager()))
            access->setNextPageAddress(request.url());
        return true;
    }
    LOG4CXX_WARN(webLogger(), "navigation not started by the lobby refused: "
                                  << LobbyNetworkAccess::loggedAddress(request.url()));
    emit navigationRefused(request.url());
    return false;
}

QLobbyWebView::QLobbyWebView(QWidget* parent) : QWebView(parent)
{
    page_ = new LobbyWebPage(this);
    LobbyNetworkAccess::install(page_);
    setPage(page_);
    refreshTimer_ = new QTimer(this);
    // It only marks the page stale, once; the next load starts it again.
    refreshTimer_->setSingleShot(true);

    QPalette palette = this->palette();
    palette.setBrush(QPalette::Base, QBrush(Qt::transparent, Qt::SolidPattern));
    page()->setPalette(palette);
    page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    page()->mainFrame()->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);
    page()->mainFrame()->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    page()->history()->setMaximumItemCount(0);
    // This view's own settings: remote pages get scripts but never plug-ins.
    settings()->setAttribute(QWebSettings::JavascriptEnabled, true);
    settings()->setAttribute(QWebSettings::PluginsEnabled, false);

    if (autoRefresh_)
        refreshTimer_->start(refreshInterval_);
    connect(refreshTimer_, &QTimer::timeout, this, &QLobbyWebView::setStatus);
    connect(this, &QWebView::linkClicked, this, &QLobbyWebView::onLinkClicked);
}

QLobbyWebView::~QLobbyWebView()
{
    delete refreshTimer_;
    refreshTimer_ = nullptr;
}

bool QLobbyWebView::isWebUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool QLobbyWebView::startLoad()
{
    if (!isWebUrl(url_)) {
        LOG4CXX_WARN(webLogger(), "only http and https pages load; not loaded: "
                                      << LobbyNetworkAccess::loggedAddress(url_));
        return false;
    }
    page_->permitOwnLoad();
    load(url_);
    loaded_ = true;
    if (autoRefresh_)
        refreshTimer_->start(refreshInterval_);
    return true;
}

void QLobbyWebView::setUrl(const QUrl& url)
{
    url_ = url;
    loaded_ = false;
}

void QLobbyWebView::loadUrl(const QUrl& url)
{
    url_ = url;
    startLoad();
}

void QLobbyWebView::loadIfNeeded()
{
    if (!loaded_)
        startLoad();
}

void QLobbyWebView::setAutoRefresh(bool on)
{
    autoRefresh_ = on;
    if (on)
        refreshTimer_->start(refreshInterval_);
    else
        refreshTimer_->stop();
}

void QLobbyWebView::setRefreshInterval(int milliseconds)
{
    refreshInterval_ = milliseconds;
    if (autoRefresh_)
        refreshTimer_->start(refreshInterval_);
    else
        refreshTimer_->stop();
}

void QLobbyWebView::restartRefresh()
{
    if (autoRefresh_)
        refreshTimer_->start(refreshInterval_);
}

void QLobbyWebView::setStatus()
{
    refreshTimer_->stop();
    loaded_ = false;
}

void QLobbyWebView::onLinkClicked(QUrl url)
{
    if (!isWebUrl(url)) {
        LOG4CXX_WARN(webLogger(), "link that is not http or https ignored: "
                                      << LobbyNetworkAccess::loggedAddress(url));
        return;
    }
    UISignals::instance()->clickWebLink(url);
}
