/*
 * Places a web view under a title strip and loads the ranking address into it on first display.
 * showRanking() builds that address from the login cookie in the shared lobby state; later calls
 * only let the view reload what it already has. The close button goes straight to UISignals, so
 * the page does not hide itself.
 */
#include "UI/Window/CWWidgetRankingList.h"

#include "Controllers/UISignals.h"
#include "DataPool/LogicState.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/QLobbyWebView.h"
#include "Utils/WebPageUrl.h"

#include <QLabel>

CWWidgetRankingList::CWWidgetRankingList(QWidget* parent)
    : QWidget(parent)
    , ui_(new Form())
{
    setObjectName("CWWidgetRankingList");
    resize(1180, 600);
    setWindowTitle("CWWidgetRankingList");
    ui_->webView = new QLobbyWebView(this);
    ui_->webView->setObjectName("webView");
    ui_->webView->setGeometry(0, 0, 1180, 600);
    // Created after the web view, so it lies above it and covers the top 45 pixels of the page.
    ui_->head = new QWidget(this);
    ui_->head->setObjectName("head");
    ui_->head->setGeometry(0, 0, 1180, 45);
    ui_->head->setContextMenuPolicy(Qt::NoContextMenu);
    ui_->head->setStyleSheet("#head{background-color: rgba(5, 0, 3, 178);}");
    ui_->label = new QLabel(ui_->head);
    ui_->label->setObjectName("label");
    ui_->label->setGeometry(0, 0, 182, 45);
    ui_->label->setContextMenuPolicy(Qt::NoContextMenu);
    ui_->label->setPixmap(QPixmap(":/newLauncher/rankinglist/ranking.png"));
    ui_->label->setScaledContents(true);
    ui_->close = new CWSimpleButton(this);
    ui_->close->setObjectName("close");
    ui_->close->setGeometry(1140, 12, 24, 24);
    ui_->close->setCursor(Qt::PointingHandCursor);
    ui_->close->setStyleSheet("border-image: url(:/newLauncher/buttons/setup_btn_quit.png);");
    QMetaObject::connectSlotsByName(this);

    ui_->close->applyPreset(0, 1);
    connect(ui_->close, SIGNAL(clicked()), UISignals::instance(), SLOT(slCloseCurrentMenuPage()));
}

CWWidgetRankingList::~CWWidgetRankingList() = default;

void CWWidgetRankingList::showRanking()
{
    if (!firstShow_) {
        // A view without a stored address has nothing to reload.
        if (!ui_->webView->storedUrl().isEmpty())
            ui_->webView->loadIfNeeded();
        return;
    }
    firstShow_ = false;
    std::string cookie;
    const boost::shared_ptr<Data::LobbyStructure> lobby = boost::atomic_load(&DataPool::LogicState::lobbyState_);
    // Either the lobby state or the cookie may be missing; the address is then built with an empty
    // cookie.
    if (const boost::shared_ptr<std::string> known = lobby ? lobby->loginCookie() : nullptr)
        cookie = *known;
    const std::string address = fillWebPageUrl("ranking_list", {cookie});
    // An empty result means there is no address, so the view is left untouched.
    if (address.empty())
        return;
    ui_->webView->loadUrl(QUrl(QString::fromStdString(address), QUrl::TolerantMode));
}
