#include "UI/Window/LobbyBottomMenuBar.h"

#include "Controllers/UISignals.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/StyleSheetUrl.h"

#include <QCoreApplication>

namespace {

CWSimpleButton* makeButton(QWidget* parent, const char* name, int x, const char* picture)
{
    CWSimpleButton* button = new CWSimpleButton(parent);
    button->setObjectName(name);
    button->setGeometry(x, 21, 73, 24);
    button->setStyleSheet("border-image: " + styleSheetUrl(picture) + ";");
    return button;
}

} // namespace

LobbyBottomMenuBar::LobbyBottomMenuBar(QWidget* parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName("LobbyBottomMenuBar");
    resize(1280, 372);
    ui_.background = new QWidget(this);
    ui_.background->setObjectName("background");
    ui_.background->setGeometry(0, 0, 1280, 54);
    ui_.background->setStyleSheet("background-image:url(:/newLauncher/lobby/bottom_bg.png);");
    ui_.btnRankList = makeButton(ui_.background, "btnRankList", 1058, ":/newLauncher/buttons/rank.png");
    ui_.btnHero = makeButton(ui_.background, "btnHero", 977, ":/newLauncher/buttons/hero.png");
    ui_.btnPrivi = makeButton(ui_.background, "btnPrivi", 898, ":/newLauncher/buttons/privilege.png");
    setWindowTitle(QCoreApplication::translate("LobbyBottomMenuBar", "LobbyBottomMenuBar"));
    QMetaObject::connectSlotsByName(this);

    ui_.btnHero->applyPreset(0, 1);
    ui_.btnPrivi->applyPreset(0, 1);
    ui_.btnRankList->applyPreset(0, 1);
    // No transparency for the mouse here: in Qt it would also hide the three buttons. The layer's
    // mask takes the bar's surface as painted, so a press there goes up to the window (drag) and
    // the bar itself takes nothing.
    UISignals* hub = UISignals::instance();
    connect(ui_.btnHero, SIGNAL(clicked()), hub, SLOT(slShowHeroListPage()));
    connect(ui_.btnRankList, SIGNAL(clicked()), hub, SLOT(slShowRankingListPage()));
    connect(ui_.btnPrivi, SIGNAL(clicked()), this, SLOT(onPrivilegeClick()));
}

void LobbyBottomMenuBar::onPrivilegeClick()
{
    UISignals::instance()->showPrivilegePage(0);
}
