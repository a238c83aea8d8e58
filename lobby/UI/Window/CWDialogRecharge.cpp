/*
 * Lays out a dimmed background, a web view and a close button at fixed positions, and loads the
 * configured recharge address. The constructor reads that address once into rechargeUrl_ and ends
 * with the first load. Later reloadPage calls reuse the stored address, so a changed configuration
 * has no effect on an existing page.
 */
#include "UI/Window/CWDialogRecharge.h"

#include "Controllers/UISignals.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/QLobbyWebView.h"
#include "config/NetConfig.h"

#include <QWebSettings>
#include <QWebView>
#include <log4cxx/logger.h>

CWDialogRecharge::CWDialogRecharge(QWidget* parent)
    : QWidget(parent)
    , ui_(new Form())
{
    setObjectName("CWDialogRecharge");
    resize(1280, 730);
    ui_->bg = new QWidget(this);
    ui_->bg->setObjectName("bg");
    ui_->bg->setGeometry(0, 0, 1280, 730);
    ui_->bg->setStyleSheet(
        "#bg {\n\tbackground-color: rgba(0,0,0,140);\n\timage: url(:/newLauncher/recharge/bg.png);\n}");
    ui_->webView = new QWebView(ui_->bg);
    // Done before the constructor's closing reloadPage, so it is in place for the first load.
    LobbyNetworkAccess::install(ui_->webView->page());
    ui_->webView->setObjectName("webView");
    ui_->webView->setGeometry(353, 159, 575, 455);
    ui_->webView->setStyleSheet("#webView {\n\tbackground: transparent;\n}");
    // Made after bg as its sibling, so it lies on top; it ends at y 148, just above the web view's
    // top edge at 159.
    ui_->close = new CWSimpleButton(this);
    ui_->close->setObjectName("close");
    ui_->close->setGeometry(898, 124, 24, 24);
    ui_->close->setCursor(Qt::PointingHandCursor);
    ui_->close->setStyleSheet("border-image: url(:/newLauncher/buttons/setup_btn_quit.png);");
    QMetaObject::connectSlotsByName(this);

    ui_->close->applyPreset(0, 1);
    connect(ui_->close, SIGNAL(clicked()), UISignals::instance(), SLOT(closeRechargePage()));
    // The payment page needs its scripts; there is no plug-in on this platform to enable.
    ui_->webView->settings()->setAttribute(QWebSettings::JavascriptEnabled, true);
    ui_->webView->settings()->setAttribute(QWebSettings::PluginsEnabled, false);

    rechargeUrl_ = QUrl(QString::fromStdString(config::NetConfig::getInstance().getRechargeUrl()), QUrl::TolerantMode);
    reloadPage();
}

CWDialogRecharge::~CWDialogRecharge() = default;

// On a refused address the view keeps whatever it was showing, and the log line leaves the address
// out.
void CWDialogRecharge::reloadPage()
{
    // Only a web address loads: a configured file or script address would run outside the page.
    if (!QLobbyWebView::isWebUrl(rechargeUrl_)) {
        LOG4CXX_WARN(log4cxx::Logger::getLogger("LobbyWebPages"), "recharge address is not http or https; not loaded");
        return;
    }
    ui_->webView->load(rechargeUrl_);
}
