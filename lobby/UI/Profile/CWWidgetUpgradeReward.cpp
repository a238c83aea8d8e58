#include "UI/Profile/CWWidgetUpgradeReward.h"

#include "Data/LevelRewards.h"
#include "Data/RewardSelection.h"
#include "Msg/StoreRequest.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Message/CWWidgetLevelUpCard.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

const int32_t kArtifactBox = 3;
const int kCardWidth = 138;
const int kCardGap = 16;
const std::size_t kMaxCards = 4;

} // namespace

CWWidgetUpgradeReward::CWWidgetUpgradeReward(QWidget* parent) : QWidget(parent), ui_(new Form())
{
    setObjectName("WidgetUpgradeReward");
    resize(715, 536);
    Form& f = *ui_;
    f.back = new QWidget(this);
    f.back->setObjectName("back");
    f.back->setAttribute(Qt::WA_StyledBackground, true);
    f.back->setStyleSheet("#back { border-image: url(:/newRes/lobby_ui/levelup/reward_bg.png); }");
    f.title = new QLabel(f.back);
    f.title->setObjectName("title");
    f.title->setAlignment(Qt::AlignCenter);
    f.title->setStyleSheet("color: #b9916b; font: bold 20px \"Microsoft YaHei\";");
    f.title->setText(tr("Choose your level reward"));
    f.cards = new QWidget(f.back);
    f.cards->setObjectName("cards");
    f.ok = new CWGeneralButton(f.back);
    f.ok->setObjectName("ok");
    f.ok->setupButton(":/newLauncher/buttons/ok.png", QString(), false);
    f.ok->setEnabled(false);
    connect(f.ok, &CWGeneralButton::clicked, this, &CWWidgetUpgradeReward::onOk);
}

CWWidgetUpgradeReward::~CWWidgetUpgradeReward() = default;

void CWWidgetUpgradeReward::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void CWWidgetUpgradeReward::layOut()
{
    Form& f = *ui_;
    f.back->setGeometry(0, 0, width(), height());
    f.title->setGeometry(0, 40, width(), 40);
    f.cards->setGeometry(0, 120, width(), 262);
    f.ok->setGeometry((width() - 102) / 2, 450, 102, 35);
    const int count = int(cards_.size());
    const int span = count * kCardWidth + (count > 0 ? (count - 1) * kCardGap : 0);
    for (int i = 0; i < count; ++i)
        cards_[std::size_t(i)]->move((width() - span) / 2 + i * (kCardWidth + kCardGap), 0);
}

bool CWWidgetUpgradeReward::isArtifactBox() const
{
    return rewards_ && !rewards_->items.empty() && rewards_->items.front() &&
           rewards_->items.front()->type == kArtifactBox;
}

void CWWidgetUpgradeReward::setRewards(boost::shared_ptr<Data::LevelRewards> rewards)
{
    rewards_ = rewards;
    selectedId_ = -1;
    for (CWWidgetLevelUpCard* card : cards_)
        delete card;
    cards_.clear();
    if (rewards && !isArtifactBox()) {
        for (const Data::LevelRewardItem* item : rewards->items) {
            if (!item || cards_.size() == kMaxCards)
                continue;
            CWWidgetLevelUpCard* card = new CWWidgetLevelUpCard(ui_->cards);
            card->setReward(item);
            card->show();
            connect(card, &CWWidgetLevelUpCard::clicked, this, &CWWidgetUpgradeReward::onClickCard);
            // The card itself reports presses on its owned tag only; a press anywhere on it picks it.
            card->installEventFilter(this);
            cards_.push_back(card);
        }
    }
    // A box is opened as it is; choices wait for a pick. Without a card to pick, OK is the only
    // way out of the window.
    ui_->ok->setEnabled(isArtifactBox() || cards_.empty());
    layOut();
}

bool CWWidgetUpgradeReward::eventFilter(QObject* watched, QEvent* event)
{
    // Presses on the card's passive parts travel up to the card, where this sees them.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (CWWidgetLevelUpCard* card : cards_)
            if (card == watched)
                onClickCard(card);
    }
    return QWidget::eventFilter(watched, event);
}

void CWWidgetUpgradeReward::onClickCard(CWWidgetLevelUpCard* card)
{
    // An owned hero cannot be picked again.
    if (!card || !card->reward() || card->owned)
        return;
    selectedId_ = card->reward()->id;
    ui_->ok->setEnabled(true);
}

void CWWidgetUpgradeReward::onOk()
{
    if (rewards_) {
        boost::shared_ptr<Data::RewardSelection> selection(new Data::RewardSelection);
        selection->level = rewards_->level;
        selection->choice = std::to_string(selectedId_);
        Msg::StoreRequest::RequestSelectReward(selection);
    }
    emit confirmed();
}
