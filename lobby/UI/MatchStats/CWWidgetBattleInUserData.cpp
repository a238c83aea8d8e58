/*
 * Opens a match record as a full layer, with the statistics page inside and a close button above
 * it. Each layer listens to the same application-wide signal, and onShowMatchStatistics() uses the
 * mode to decide whether a record is its own to show. The mode therefore has to be set before the
 * first record arrives. Opening and closing are both announced through showStatInUserInfoSignal().
 */
#include "UI/MatchStats/CWWidgetBattleInUserData.h"

#include "Controllers/UISignals.h"
#include "Data/ChatStructure.h"
#include "Data/MatchStatStructure.h"
#include "DataPool/LogicState.h"
#include "UI/MatchStats/CWWidgetBattleStatPage.h"
#include "UI/Toolkit/CWSimpleButton.h"

CWWidgetBattleInUserData::CWWidgetBattleInUserData(QWidget* parent)
    : ViewLayer(parent)
{
    setObjectName("CWWidgetBattleInUserData");
    setWindowTitle("Form");
    resize(1280, 730);
    QWidget* container = new QWidget(this);
    container->setObjectName("barStatContainer");
    container->setGeometry(0, 0, 1280, 730);
    pageHolder_ = container;
    closeBtn_ = new CWSimpleButton(container);
    closeBtn_->setObjectName("closeBtn");
    closeBtn_->setGeometry(1220, 112, 24, 24);
    closeBtn_->setStyleSheet("border-image: url(:/newLauncher/buttons/setup_btn_quit.png);");
    closeBtn_->applyPreset(0, 1);
    connect(closeBtn_, SIGNAL(clicked()), this, SLOT(onCloseBtn()));
    connect(UISignals::instance(), SIGNAL(showMatchStatisticsSig(boost::shared_ptr<void>)), this,
        SLOT(onShowMatchStatistics(boost::shared_ptr<void>)));
}

CWWidgetBattleInUserData::~CWWidgetBattleInUserData() = default;

CWWidgetBattleStatPage* CWWidgetBattleInUserData::statPage() const
{
    if (!statPage_) {
        statPage_ = new CWWidgetBattleStatPage(pageHolder_);
        statPage_->setObjectName("statPage");
        statPage_->setGeometry(0, 0, 1280, 730);
        // Under the close button, as if made before it.
        statPage_->stackUnder(closeBtn_);
        statPage_->show();
    }
    return statPage_;
}

void CWWidgetBattleInUserData::setMode(int mode)
{
    // 0 stands for not yet set, so the first other value sticks.
    if (mode_ == 0)
        mode_ = mode;
}

void CWWidgetBattleInUserData::onShowMatchStatistics(boost::shared_ptr<void> record)
{
    if (!record)
        return;
    // The signal carries an untyped pointer; the sender must have put a MatchStatStructure in it.
    const Data::MatchStatStructure& stat = *static_cast<const Data::MatchStatStructure*>(record.get());
    const boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    const bool own = (chat ? chat->getSelfName() : std::string()) == stat.localPlayerName;
    // For the user's own record own is true: mode 1 goes on and mode 2 returns. For another
    // player's record it is the reverse.
    if (own != (mode_ == 1))
        return;
    statPage()->setRecordView(true);
    statPage()->loadMatchStatistics(&stat);
    show();
    emit showStatInUserInfoSignal(true);
}

void CWWidgetBattleInUserData::onCloseBtn()
{
    hide();
    // Tests the member instead of calling statPage(), which would build the page merely to clear
    // it.
    if (statPage_)
        statPage_->clearDetailList();
    emit showStatInUserInfoSignal(false);
}
