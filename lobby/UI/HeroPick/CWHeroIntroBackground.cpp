#include "UI/HeroPick/CWHeroIntroBackground.h"

#include "Products/HeroProduct.h"
#include "UI/Toolkit/QLobbyWebView.h"
#include "Utils/WebPageUrl.h"

CWHeroIntroBackground::CWHeroIntroBackground(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("CWHeroIntroBackground");
    resize(744, 485);
    setWindowTitle("CWHeroIntroBackground");
    bg_ = new QWidget(this);
    bg_->setObjectName("bg");
    bg_->setGeometry(0, 0, 744, 485);
    bg_->setStyleSheet("background-image: url(:/newLauncher/heroIntro/background_bg.png)");
}

CWHeroIntroBackground::~CWHeroIntroBackground() = default;

void CWHeroIntroBackground::showHeroStory(const HeroProduct* hero)
{
    if (!hero)
        return;
    // Made for the first story shown: the first web page of a run pays for WebKit's own start,
    // which the lobby's first screen need not wait for.
    if (!webView_) {
        webView_ = new QLobbyWebView(this);
        webView_->setObjectName("webView");
        webView_->setGeometry(0, 0, 744, 421);
        if (isVisible())
            webView_->show();
    }
    // An unconfigured template gives an empty address, which the view refuses to load.
    webView_->loadUrl(QUrl(QString::fromStdString(fillWebPageUrl("hero_story", {hero->key()}))));
}
