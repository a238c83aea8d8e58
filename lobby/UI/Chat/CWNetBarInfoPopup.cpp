/*
 * Shows a web page about one internet cafe, with a close button on top. The widget is built
 * hidden; showNetBarInfo chooses the page by cafe id and shows it, while the button passes closing
 * on to the shared UISignals object instead of hiding the widget itself. The stored id decides
 * between loading a new address and keeping the current page.
 */
#include "UI/Chat/CWNetBarInfoPopup.h"

#include "Controllers/UISignals.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/QLobbyWebView.h"
#include "Utils/WebPageUrl.h"

#include <QLabel>

CWNetBarInfoPopup::CWNetBarInfoPopup(QWidget* parent) : QWidget(parent)
{
    setObjectName("CWNetBarInfoPopup");
    resize(1180, 570);
    setWindowTitle("CWNetBarInfoPopup");
    ui_.webViewOverview = new QLobbyWebView(this);
    ui_.webViewOverview->setObjectName("webViewOverview");
    ui_.webViewOverview->setGeometry(0, 0, 1180, 570);
    ui_.btnClose = new CWSimpleButton(this);
    ui_.btnClose->setObjectName("btnClose");
    ui_.btnClose->setGeometry(1140, 12, 24, 24);
    ui_.btnClose->setCursor(Qt::PointingHandCursor);
    ui_.btnClose->setStyleSheet("border-image: url(:/newLauncher/buttons/setup_btn_quit.png);");
    ui_.head = new QWidget(this);
    ui_.head->setObjectName("head");
    ui_.head->setGeometry(0, 0, 1180, 45);
    ui_.head->setAttribute(Qt::WA_StyledBackground, true);
    ui_.head->setStyleSheet("#head {\n\tbackground-color: rgba(5, 0, 3, 178);\n}");
    ui_.label = new QLabel(ui_.head);
    ui_.label->setObjectName("label");
    ui_.label->setGeometry(0, 0, 198, 45);
    ui_.label->setStyleSheet("image: url(:/newLauncher/net/cyberbar.png);");
    ui_.label->setPixmap(QPixmap(":/newLauncher/netbarInfo/cyberbar.png"));
    ui_.label->setScaledContents(true);
    ui_.label->setAlignment(Qt::AlignCenter);
    ui_.label->setIndent(0);
    ui_.label->setTextInteractionFlags(Qt::NoTextInteraction);
    // Each raise puts a widget above its siblings, so from the bottom the order is header, web
    // view, button. The button must come last, or the page would cover it and take its clicks.
    ui_.head->raise();
    ui_.webViewOverview->raise();
    ui_.btnClose->raise();

    ui_.btnClose->applyPreset(0, CWSimpleButton::Centre);
    connect(ui_.btnClose, SIGNAL(clicked()), UISignals::instance(), SLOT(slCloseCurrentMenuPage()));
    hide();
}

CWNetBarInfoPopup::~CWNetBarInfoPopup() = default;

void CWNetBarInfoPopup::showNetBarInfo(int netBarId, const std::string& userId)
{
    if (netBarId <= 0)
        return;
    if (netBarId == netBarId_) {
        ui_.webViewOverview->loadIfNeeded();
    } else {
        // The stored id starts at 0, which the guard above rejects, so the first valid id takes
        // this branch.
        netBarId_ = netBarId;
        const std::string url = fillWebPageUrl("netcafe_info", {netBarId, userId});
        ui_.webViewOverview->loadUrl(QUrl(QString::fromStdString(url)));
    }
    show();
}
