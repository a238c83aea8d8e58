/*
 * Fills a fixed 1180 by 570 area with one web view. The constructor hands it the address found in
 * the network configuration, refresh asks it to load when needed, and its loadFinished signal
 * leads to showWebNews.
 */
#include "UI/Store/CWWidgetRecommendation.h"

#include "UI/Toolkit/QLobbyWebView.h"
#include "config/NetConfig.h"

#include <QString>
#include <QUrl>

CWWidgetRecommendation::CWWidgetRecommendation(QWidget* parent)
    : QWidget(parent)
    , ui_(new RecommendationForm())
{
    if (objectName().isEmpty())
        setObjectName("CWWidgetRecommendation");
    resize(1180, 570);
    setWindowTitle("CWWidgetRecommendation");
    ui_->container = new QWidget(this);
    ui_->container->setObjectName("container");
    ui_->container->setGeometry(0, 0, 1180, 570);
    ui_->container->setStyleSheet("background-color: transparent;");
    ui_->webView = new QLobbyWebView(ui_->container);
    ui_->webView->setObjectName("webView");
    ui_->webView->setGeometry(0, 0, 1180, 570);

    const std::string address = config::NetConfig::getInstance().getQorUrl("recommendation_url").address;
    ui_->webView->setUrl(QUrl(QString::fromStdString(address)));
    connect(ui_->webView, &QLobbyWebView::loadFinished, this, &CWWidgetRecommendation::showWebNews);
}

CWWidgetRecommendation::~CWWidgetRecommendation()
{
    // The web view outlives this part of the page and reports its aborted load while dying.
    disconnect(ui_->webView, nullptr, this, nullptr);
}

void CWWidgetRecommendation::refresh()
{
    ui_->webView->loadIfNeeded();
}

// Runs after each finished load. A failed one changes nothing here: a view already on display
// stays visible, and a hidden one is not brought up by this slot.
void CWWidgetRecommendation::showWebNews(bool ok)
{
    if (ok)
        ui_->webView->show();
}
