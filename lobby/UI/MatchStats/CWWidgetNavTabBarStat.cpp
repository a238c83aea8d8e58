/*
 * Puts the statistics page into a holder together with three buttons. Return and close are wired
 * twice, first to this widget's own clean-up and then to the main window's slots; play again goes
 * to the main window alone. The statistics page does not exist until statPage() is called, as
 * setMatchStatistics() does, while leave() and clickReturnButton() test the pointer so that they
 * never build it. Once made, the page is kept and loaded again for a later match.
 */
#include "UI/MatchStats/CWWidgetNavTabBarStat.h"

#include <boost/shared_ptr.hpp>

#include "Data/PlayerRole.h"
#include "Controllers/SlotsMainWindow.h"
#include "UI/MatchStats/CWWidgetBattleReward.h"
#include "UI/MatchStats/CWWidgetBattleStatPage.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/LobbyHost.h"

// Being in a room decides which bit counts: a group leader who sits in a room without being its
// host gets false, because the leader bit is read only outside rooms.
bool playAgainVisible(uint32_t role)
{
    if (role & PlayerRole::InRoom)
        return (role & PlayerRole::RoomHost) != 0;
    return (role & PlayerRole::GroupLeader) != 0;
}

CWWidgetNavTabBarStat::CWWidgetNavTabBarStat(QWidget* parent) : QWidget(parent)
{
    setObjectName("WidgetNavTabBarStat");
    setWindowTitle("Form");
    resize(1280, 730);
    QWidget* widget = new QWidget(this);
    widget->setObjectName("widget");
    widget->setGeometry(0, 0, 1280, 730);
    pageHolder_ = widget;
    returnBtn_ = new CWGeneralButton(widget);
    returnBtn_->setObjectName("returnBtn");
    returnBtn_->setGeometry(1128, 632, 120, 34);
    playAgainBtn_ = new CWGeneralButton(widget);
    playAgainBtn_->setObjectName("playAgainBtn");
    playAgainBtn_->setGeometry(1000, 632, 120, 34);
    closeBtn_ = new CWSimpleButton(widget);
    closeBtn_->setObjectName("closeBtn");
    closeBtn_->setGeometry(1220, 112, 24, 24);
    closeBtn_->setStyleSheet("border-image: url(:/newLauncher/buttons/setup_btn_quit.png);");

    playAgainBtn_->setupButton(":/newLauncher/matchStats/play_again.png", QString(), false);
    returnBtn_->setupButton(":/newLauncher/matchStats/back_to_lobby.png", QString(), true);
    closeBtn_->applyPreset(0, 1);
    // The page's own step runs first: Qt calls one signal's slots in connection order.
    connect(returnBtn_, SIGNAL(clicked()), this, SLOT(clickReturnButton()));
    connect(closeBtn_, SIGNAL(clicked()), this, SLOT(clickReturnButton()));
    // Without an installed host, return and close still run clickReturnButton(), while play again
    // is connected to nothing.
    if (LobbyHost* host = LobbyHost::installed()) {
        SlotsMainWindow* adapter = &host->mainWindowSlots();
        connect(returnBtn_, SIGNAL(clicked()), adapter, SLOT(on_StatReturnHallBtn_click()));
        connect(closeBtn_, SIGNAL(clicked()), adapter, SLOT(on_StatReturnHallBtn_click()));
        connect(playAgainBtn_, SIGNAL(clicked()), adapter, SLOT(on_StatPlayAgainBtn_click()));
    }
}

CWWidgetNavTabBarStat::~CWWidgetNavTabBarStat() = default;

CWWidgetBattleStatPage* CWWidgetNavTabBarStat::statPage() const
{
    if (!statPage_) {
        statPage_ = new CWWidgetBattleStatPage(pageHolder_);
        statPage_->setObjectName("statPage");
        statPage_->setGeometry(0, 0, 1280, 730);
        // Under the buttons, as if made before them.
        statPage_->stackUnder(returnBtn_);
        // A child created after its parent is already on screen stays hidden until it is shown
        // explicitly.
        statPage_->show();
    }
    return statPage_;
}

QWidget* CWWidgetNavTabBarStat::child(const char* name) const
{
    return findChild<QWidget*>(name);
}

// Builds the page if this is its first use, and switches record view off before the record is
// loaded into it.
void CWWidgetNavTabBarStat::setMatchStatistics(const Data::MatchStatStructure* record)
{
    statPage()->setRecordView(false);
    statPage()->loadMatchStatistics(record);
}

void CWWidgetNavTabBarStat::setPlayAgainVisible(bool visible)
{
    playAgainBtn_->setVisible(visible);
}

void CWWidgetNavTabBarStat::leave()
{
    if (statPage_)
        statPage_->rewardPage()->cutSequenceShort();
}

void CWWidgetNavTabBarStat::clickReturnButton()
{
    if (statPage_)
        statPage_->clearDetailList();
}
