#include "UI/Window/CWHomePage.h"

#include "Services/UISvcAccess.h"
#include "Services/UISvcPersonalInfo.h"
#include "UI/Toolkit/QLobbyWebView.h"
#include "UiMsg.h"
#include "Utils/DecimalText.h"
#include "Utils/WebPageUrl.h"

CWHomePage::CWHomePage(QWidget* parent)
    : QWidget(parent)
    , ui_(new Form())
{
    setObjectName("CWHomePage");
    resize(998, 569);
    ui_->title = new QWidget(this);
    ui_->title->setObjectName("title");
    ui_->title->setGeometry(0, 0, 998, 45);
    ui_->titleText = new QWidget(ui_->title);
    ui_->titleText->setObjectName("titleText");
    ui_->titleText->setGeometry(0, 0, 179, 45);
    ui_->titleText->setStyleSheet("background-image: url(:/newLauncher/lobby/lobbyTitle.png);");
    ui_->titleBg = new QWidget(ui_->title);
    ui_->titleBg->setObjectName("titleBg");
    ui_->titleBg->setGeometry(0, 0, 998, 45);
    ui_->titleBg->setStyleSheet("background-color: rgba(5, 0, 3, 178);");
    // The web view (and with it the web engine) is made when the page is first wanted, after
    // sign-in: the start-up screen never shows it.
    QMetaObject::connectSlotsByName(this);

    counterChanged_ = UiMsg::SelfCounter_Changed_Notify.connect([this] { loadHomePage(); });
}

CWHomePage::~CWHomePage() = default;

QLobbyWebView* CWHomePage::webView()
{
    if (!ui_->webView) {
        ui_->webView = new QLobbyWebView(this);
        ui_->webView->setObjectName("webView");
        ui_->webView->setGeometry(0, 51, 998, 518);
        ui_->webView->hide();
        connect(ui_->webView, SIGNAL(loadFinished(bool)), this, SLOT(onHomePageLoaded(bool)));
    }
    return ui_->webView;
}

void CWHomePage::loadHomePage()
{
    int accountId = 0;
    int level = 0;
    int counter = 0;
    if (boost::shared_ptr<UISvcPersonalInfo> info = findUISvc<UISvcPersonalInfo>(SvcPersonalInfo)) {
        // Read as an integer: leading zeros of the id text go.
        accountId = asciiToInt(info->getSelfId());
        level = info->getSelfLevel();
        counter = info->getSelfCounter();
    }
    const std::string address = fillWebPageUrl("lobby_web_url", {accountId, level, counter});
    if (address.empty()) {
        // Nothing to load: the view keeps no address, so showing the page loads nothing either.
        webView()->setUrl(QUrl());
        return;
    }
    webView()->loadUrl(QUrl(QString::fromStdString(address), QUrl::TolerantMode));
}

void CWHomePage::onHomePageLoaded(bool ok)
{
    loaded_ = ok;
    ui_->webView->show();
}

void CWHomePage::setHomePageVisible(bool visible)
{
    if (!visible) {
        hide();
        return;
    }
    if (!loaded_)
        loadHomePage();
    if (!webView()->storedUrl().isEmpty())
        webView()->loadIfNeeded();
    show();
}
