/*
 * Shows the level-up page with one of two windows: the reward window when there are items to show,
 * otherwise the normal one. Opening either resets the other, and confirming hides the page, drops
 * both windows and emits confirmed. setRewards does not show the page itself, so after a confirm
 * the caller has to.
 */
#include "UI/Message/CWWidgetLevelUp.h"

#include "Data/LevelRewards.h"
#include "UI/Profile/CWWidgetUpgradeNormal.h"
#include "UI/Profile/CWWidgetUpgradeReward.h"

const QPoint CWWidgetLevelUp::kNormalPosition(403, 216);

namespace {

// A first choice of this kind (a box of artifacts) gets the narrow layout.
const int32_t kArtifactBox = 3;

} // namespace

CWWidgetLevelUp::CWWidgetLevelUp(QWidget* parent) : QWidget(parent), ui_(new Form())
{
    setObjectName("WidgetLevelUp");
    resize(1280, 800);
    setContextMenuPolicy(Qt::NoContextMenu);
    // A QWidget subclass paints a style sheet background only with this attribute. The selector
    // matches the object name set above, so the two must agree.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet("#WidgetLevelUp {\n    background: rgba(0, 0, 0, 200)\n}");
    ui_->back = new QWidget(this);
    ui_->back->setObjectName("back");
    ui_->back->setGeometry(0, 0, 1280, 800);
    ui_->back->setContextMenuPolicy(Qt::NoContextMenu);
    ui_->back->setAttribute(Qt::WA_StyledBackground, true);
    ui_->back->setStyleSheet("#back\n{\n    background: rgba(0, 0, 0, 200)\n}");
    normalWindow_.init(ui_->back, kNormalPosition);
    rewardWindow_.init(ui_->back, QPoint(0, 0));
}

CWWidgetLevelUp::~CWWidgetLevelUp() = default;

// A null pointer changes nothing and leaves the present window as it is.
void CWWidgetLevelUp::setRewards(boost::shared_ptr<Data::LevelRewards> rewards)
{
    if (!rewards)
        return;
    if (!rewards->items.empty())
        showRewardWindow(rewards);
    else
        showNormalWindow(rewards);
}

void CWWidgetLevelUp::showNormalWindow(const boost::shared_ptr<Data::LevelRewards>& rewards)
{
    rewardWindow_.reset();
    CWWidgetUpgradeNormal* window = normalWindow_.get();
    window->setRewards(rewards);
    window->show();
    // The same window may serve several calls; the unique connection keeps onConfirm from running
    // more than once per confirmation.
    connect(window, &CWWidgetUpgradeNormal::confirmed, this, &CWWidgetLevelUp::onConfirm, Qt::UniqueConnection);
}

void CWWidgetLevelUp::showRewardWindow(const boost::shared_ptr<Data::LevelRewards>& rewards)
{
    normalWindow_.reset();
    CWWidgetUpgradeReward* window = rewardWindow_.get();
    // front() needs a non-empty list, which setRewards has checked; the entry itself may be null
    // and then gets the wide layout.
    const Data::LevelRewardItem* first = rewards->items.front();
    if (first && first->type == kArtifactBox) {
        // Both layouts are centred on the 1280 wide page: 2 * 401 + 478 = 1280, and 2 * 282 + 715
        // = 1279.
        window->move(401, 65);
        window->resize(478, 536);
    } else {
        window->move(282, 65);
        window->resize(715, 536);
    }
    window->setRewards(rewards);
    window->show();
    connect(window, &CWWidgetUpgradeReward::confirmed, this, &CWWidgetLevelUp::onConfirm, Qt::UniqueConnection);
}

void CWWidgetLevelUp::onConfirm()
{
    hide();
    // The window that confirmed is still inside its own signal: it goes once that returns.
    normalWindow_.resetLater();
    rewardWindow_.resetLater();
    emit confirmed();
}
