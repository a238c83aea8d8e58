#include "UI/HeroPick/CWHeroIntroVideo.h"

#include "Products/HeroProduct.h"
#include "UI/Toolkit/QLobbyWebView.h"
#include "Utils/WebPageUrl.h"

#include <QWebFrame>

CWHeroIntroVideo::CWHeroIntroVideo(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("CWHeroIntroVideo");
    resize(806, 485);
    setWindowTitle("CWHeroIntroVideo");
    bg_ = new QWidget(this);
    bg_->setObjectName("bg");
    bg_->setGeometry(0, 0, 806, 485);
    bg_->setStyleSheet("border-image:url(:/newLauncher/heroIntro/video_bg.png)");
}

CWHeroIntroVideo::~CWHeroIntroVideo() = default;

void CWHeroIntroVideo::setHero(const HeroProduct* hero)
{
    if (!hero)
        return;
    hero_ = hero;
    // The web view is made for the first hero shown: a lobby that never opens an introduction
    // never pays for one at start-up.
    if (!webView_) {
        webView_ = new QLobbyWebView(this);
        webView_->setObjectName("webView");
        webView_->setGeometry(0, 0, 806, 420);
        // A reload would restart the video the player is watching.
        webView_->setAutoRefresh(false);
        if (isVisible())
            webView_->show();
    }
    webView_->loadUrl(QUrl(QString::fromStdString(fillWebPageUrl("hero_video", {hero->key()}))));
}

void CWHeroIntroVideo::pauseVideo()
{
    if (!webView_)
        return;
    webView_->page()->mainFrame()->evaluateJavaScript("pauseVideo()");
}
