/*
 * Shows the rewards for a level and claims them, moving between three modes. The first item's type
 * selects Choices, a page of gift cards to pick one from, or MysteryBox, a closed box; a
 * successful box claim leads to ArtifactOpened, which shows what the answer brought. onConfirm
 * sends the claim and marks it pending until onRespondSelectReward or the claimWait_ timer ends
 * it. The modes share one set of widgets, which they show, hide and move. When nothing is left to
 * do the window emits confirmed() and does not close itself.
 */
#include "UI/Profile/CWWidgetUpgradeReward.h"

#include "Controllers/UISignals.h"
#include "Data/ChooseRewardResponse.h"
#include "Data/LevelRewards.h"
#include "Data/RewardSelection.h"
#include "Msg/StoreRequest.h"
#include "SingletonT.h"
#include "UI/Profile/CWWidgetArtifactRwdCard.h"
#include "Products/Artifact.h"
#include "Products/HeroProduct.h"
#include "Products/IProduct.h"
#include "Products/SkinProduct.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/Cards/CWWidgetPresentCard.h"
#include "UI/Toolkit/Cards/CWWidgetPresentPage.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/UICommonFun.h"
#include "UI/Toolkit/UITranslation.h"
#include "UILogic.h"
#include "config/NetConfig.h"

#include <QLabel>
#include <QRegion>
#include <QTimer>
#include <QVector>

#include <boost/bind/bind.hpp>
#include <boost/weak_ptr.hpp>
#include <cmath>

namespace {

const QPoint kArtifactCardPos(97, 163);
// A card returns to this scale when another one is picked; the picked card has scale 1.
const float kRestingScale = 0.86f;

// Null for a missing record, an empty list and a null first entry alike, so callers need one test.
const Data::LevelRewardItem* firstEntry(const boost::shared_ptr<Data::LevelRewards>& rewards)
{
    return rewards && !rewards->items.empty() ? rewards->items.front() : nullptr;
}

// The gift page's kind for a reward kind: a store product, gold, a box; anything else none.
int32_t giftKind(int32_t rewardKind)
{
    // Kinds 1, 2 and 3 become 0, 1 and 2; 0 or 4, for example, gives -1.
    return rewardKind >= 1 && rewardKind <= 3 ? rewardKind - 1 : -1;
}

const Artifact* findArtifact(int32_t id)
{
    // Typed: a hero or icon may carry the same number as an artifact.
    return dynamic_cast<const Artifact*>(StoreDataService::getInstance()->findProductOfType(id, ProductTypeArtifact));
}

// Gives an empty string both for no product and for a product without a name.
QString displayNameOf(const IProduct* product)
{
    const wchar_t* wide = product ? product->displayName() : nullptr;
    return wide ? QString::fromWCharArray(wide) : QString();
}

} // namespace

CWWidgetUpgradeReward::CWWidgetUpgradeReward(QWidget* parent)
    : QWidget(parent), ui_(new Form()), alive_(new char(0))
{
    setupForm();
    Form& f = *ui_;
    f.yes->setupButton(":/newLauncher/buttons/ok.png", ":/newLauncher/buttons/ok_disable.png", false);
    f.btnTakeArtifact->setupButton(":/newLauncher/upgrade/open.png", QString(), false);
    connect(f.yes, SIGNAL(clicked()), this, SLOT(onConfirm()));
    connect(f.btnTakeArtifact, SIGNAL(clicked()), this, SLOT(onTakeArtifact()));
    connect(f.pageRewards, &CWWidgetPresentPage::itemClicked, this, &CWWidgetUpgradeReward::onPresentCardClicked);
    connect(f.pageRewards, &CWWidgetPresentPage::itemIntroClicked, this,
            &CWWidgetUpgradeReward::onPresentCardIntroClicked);
    claimWait_ = new QTimer(this);
    claimWait_->setSingleShot(true);
    // No answer in time: the claim is taken as lost and may be made again.
    connect(claimWait_, &QTimer::timeout, this, [this] { setPending(false); });
    // Bound to this trackable window: a deleted window drops out of both signals.
    Msg::StoreRequest::RespondSelectReward.connect(
        boost::bind(&CWWidgetUpgradeReward::onRespondSelectReward, this, boost::placeholders::_1));
    Msg::StoreRequest::UiReceivePurchase.connect(
        boost::bind(&CWWidgetUpgradeReward::onPurchaseFinished, this, boost::placeholders::_1));
}

CWWidgetUpgradeReward::~CWWidgetUpgradeReward() = default;

void CWWidgetUpgradeReward::setupForm()
{
    setObjectName("WidgetUpgradeReward");
    resize(715, 536);
    setContextMenuPolicy(Qt::NoContextMenu);
    Form& f = *ui_;
    f.back = new QWidget(this);
    f.back->setObjectName("back");
    f.back->setGeometry(0, 56, 715, 480);
    f.back->setAttribute(Qt::WA_StyledBackground, true);
    f.pageRewards = new CWWidgetPresentPage(f.back);
    f.pageRewards->setObjectName("pageRewards");
    f.pageRewards->setGeometry(0, 90, 715, 280);
    f.pageRewards->setStyleSheet(
        "#pageRewards\n{\n\tborder-image: url();\n\tbackground-color: rgba(0, 0, 0, 0);\n}\n");
    f.glow = new QWidget(f.pageRewards);
    f.glow->setObjectName("glow");
    f.glow->setGeometry(0, 0, 150, 204);
    f.glow->setAttribute(Qt::WA_StyledBackground, true);
    f.glow->setStyleSheet("border-image: url(:/newLauncher/privilege/vip_highlight.png);");
    f.glow->hide();

    // Centred over the 715 wide window: (715 - 478) / 2 gives 118. In that place it lies over the
    // page of cards, which is why updatePassThrough cuts it down to its visible children.
    f.placeHolder = new QWidget(this);
    f.placeHolder->setObjectName("placeHolder");
    f.placeHolder->setGeometry(118, 0, 478, 536);
    f.placeHolder->setStyleSheet("/*border-image: url(:/newLauncher/upgrade/bg3.png);*/");
    f.headline = new QWidget(f.placeHolder);
    f.headline->setObjectName("headline");
    f.headline->setGeometry(106, -7, 266, 133);
    f.headline->setAttribute(Qt::WA_StyledBackground, true);
    f.headline->setStyleSheet("border-image: url(:/newLauncher/upgrade/title.png);");
    f.level = new QLabel(f.placeHolder);
    f.level->setObjectName("level");
    f.level->setGeometry(329, 111, 50, 35);
    f.level->setStyleSheet("border-image: url();\ncolor: #cedbe0;\nfont: 75 20pt \"Arial\";");
    f.level->setAlignment(Qt::AlignCenter);
    f.level->setIndent(0);
    f.level->setTextInteractionFlags(Qt::NoTextInteraction);
    f.level->setText("888");
    f.note = labelFormat(new QLabel(f.placeHolder));
    f.note->setObjectName("note");
    f.note->setGeometry(4, 421, 470, 20);
    f.note->setStyleSheet("border-image: url();\ncolor: #7b5c47;\nfont: 12px \"宋体\";");
    f.note->setAlignment(Qt::AlignCenter);
    f.note->setIndent(0);
    f.note->setText(QString::fromUtf8("温馨提示：每次只能选择其中一个英雄，如果您已拥有这些英雄，您可以选择领取金币。"));
    f.btnTakeArtifact = new CWGeneralButton(f.placeHolder);
    f.btnTakeArtifact->setObjectName("btnTakeArtifact");
    f.btnTakeArtifact->setGeometry(188, 490, 102, 36);
    f.btnTakeArtifact->setStyleSheet("border-image: url(:/newLauncher/upgrade/open.png);");
    // Has the same place as btnTakeArtifact; the modes show one of the two at a time.
    f.yes = new CWGeneralButton(f.placeHolder);
    f.yes->setObjectName("yes");
    f.yes->setGeometry(188, 490, 102, 36);
    f.yes->setStyleSheet("border-image: url(:/newLauncher/buttons/ok.png);");
    f.artifactName = labelFormat(new QLabel(f.placeHolder));
    f.artifactName->setObjectName("artifactName");
    f.artifactName->setGeometry(97, 374, 284, 36);
    f.artifactName->setStyleSheet(
        "QLabel\n{\n\tbackground-color: rgba(5, 0, 3, 141);\n\tfont: 75 12pt 微软雅黑;\n\tcolor: #a98662;\n}");
    f.artifactName->setAlignment(Qt::AlignCenter);
    f.artifactName->setText("TextLabel");
    // Runs last because it reaches only widgets that already exist; the artifact card, made later
    // by fetchArtifactCard, is not among them.
    for (QWidget* w : findChildren<QWidget*>())
        w->setContextMenuPolicy(Qt::NoContextMenu);
}

// Starts over, dropping the selection and any running claim. pending_ has to be cleared before
// updateRewardView, since showArtifactReward enables the buttons from it. A null record resets the
// state but leaves the widgets as they are, apart from the glow.
void CWWidgetUpgradeReward::setRewards(boost::shared_ptr<Data::LevelRewards> rewards)
{
    selectedId_ = -1;
    dropHighlight();
    pending_ = false;
    claimWait_->stop();
    rewards_ = rewards;
    if (rewards_)
        updateRewardView();
}

// Forgets the card before the page is filled again but keeps selectedId_: if a purchase finishes
// while a claim is running, onRespondSelectReward still needs the id to mark the product owned.
void CWWidgetUpgradeReward::dropHighlight()
{
    ui_->glow->hide();
    selectedCard_ = nullptr;
}

void CWWidgetUpgradeReward::updateRewardView()
{
    const Data::LevelRewardItem* first = firstEntry(rewards_);
    // Without a first entry the mode, the widgets and the level shown stay as they were.
    if (!first)
        return;
    if (first->type == Data::LevelRewardItem::Artifacts) {
        mode_ = MysteryBox;
        showArtifactReward();
    } else {
        mode_ = Choices;
        showRewardChoices();
    }
    ui_->level->setText(QString::number(rewards_->level));
}

void CWWidgetUpgradeReward::showRewardChoices()
{
    Form& f = *ui_;
    f.back->setStyleSheet("#back{border-image: url(:/newLauncher/upgrade/bg2.png);background-color: "
                          "transparent;background-repeat: no-repeat;}");
    f.back->resize(715, 480);
    f.placeHolder->move(118, 0);
    f.note->setText(SingletonT<UITranslation>::getInstance()->presentNoteText);
    f.yes->show();
    f.pageRewards->show();
    f.placeHolder->show();
    f.note->show();
    f.pageRewards->lower();
    // Puts the texts and buttons above the cards in back. The mask set at the end of this method
    // lets clicks through to the cards wherever placeHolder has no visible child.
    f.placeHolder->raise();
    f.btnTakeArtifact->hide();
    f.artifactName->hide();
    if (artifactCard_)
        artifactCard_->hide();
    // A refilled page has no highlighted card, so OK starts disabled and onPresentCardClicked
    // enables it.
    f.yes->setEnabled(false);

    QVector<GiftRecord> gifts;
    for (const Data::LevelRewardItem* item : rewards_->items) {
        if (!item)
            continue;
        // Only null entries are dropped; an item of another kind still goes to the page, with kind
        // -1.
        GiftRecord gift;
        gift.kind = giftKind(item->type);
        gift.style = 2;
        gift.id = item->id;
        gift.count = item->quantity;
        gifts.push_back(gift);
    }
    f.pageRewards->setPresents(gifts, 22, false);
    updatePassThrough();
}

void CWWidgetUpgradeReward::showArtifactReward()
{
    Form& f = *ui_;
    const UITranslation& t = *SingletonT<UITranslation>::getInstance();
    f.back->setStyleSheet("#back{border-image: url(:/newLauncher/upgrade/bg3.png);background-color: "
                          "transparent;background-repeat: no-repeat;}");
    // The box view is a single column: back shrinks to placeHolder's width of 478 and placeHolder
    // moves to the left edge to lie over it. showRewardChoices sets both back.
    f.back->resize(478, 480);
    f.placeHolder->move(0, 0);
    f.pageRewards->hide();
    f.placeHolder->show();
    f.artifactName->show();
    const int entries = rewards_ ? int(rewards_->items.size()) : 0;
    if (mode_ == MysteryBox) {
        f.note->setText(t.mysteriousBoxNoteText.arg(entries));
        f.artifactName->setText(t.mysteriousBoxText);
        f.yes->hide();
        f.note->show();
        f.btnTakeArtifact->show();
    } else {
        const Data::LevelRewardItem* first = firstEntry(rewards_);
        // The first entry alone gives the name and note text, while the card further down receives
        // the whole record.
        const Artifact* artifact = first ? findArtifact(first->id) : nullptr;
        if (!artifact) {
            // Nothing to show; the take button (or OK) still closes the window.
            if (artifactCard_)
                artifactCard_->hide();
            f.btnTakeArtifact->setEnabled(!pending_);
            f.yes->setEnabled(!pending_);
            updatePassThrough();
            return;
        }
        const QString name = displayNameOf(artifact);
        f.note->setText(t.artifactNoteText.arg(name).arg(entries));
        f.artifactName->setText(name);
        f.yes->show();
        f.note->show();
        f.btnTakeArtifact->hide();
    }
    f.yes->setEnabled(!pending_);
    f.btnTakeArtifact->setEnabled(!pending_);

    CWWidgetArtifactRwdCard* card = fetchArtifactCard();
    const QSize full = card->size();
    if (mode_ == MysteryBox) {
        // The box gets nine tenths of its size along with the full one, rounded to whole pixels: a
        // width of 284 gives 255.6 and so 256.
        card->setSizes(QSize(int(std::lround(full.width() * 0.9)), int(std::lround(full.height() * 0.9))), full);
        card->face()->setCursor(Qt::PointingHandCursor);
        // This method can run again on the same card, after a purchase for instance; without
        // UniqueConnection one click would then call onTakeArtifact several times.
        connect(card, &CWWidgetArtifactRwdCard::mouseClicked, this, &CWWidgetUpgradeReward::onTakeArtifact,
                Qt::UniqueConnection);
    } else {
        card->setSizes(full, full);
        card->face()->setCursor(Qt::ArrowCursor);
        // Without this a click on the opened card would still reach onConfirm, which in this mode
        // emits confirmed() and so ends the window.
        disconnect(card, &CWWidgetArtifactRwdCard::mouseClicked, this, &CWWidgetUpgradeReward::onTakeArtifact);
    }
    card->setRewards(rewards_);
    card->show();
    updatePassThrough();
}

// Made on first use and then reused. As a child of placeHolder it counts in updatePassThrough and
// is destroyed with the window; a child added to a visible parent stays hidden until show() is
// called.
CWWidgetArtifactRwdCard* CWWidgetUpgradeReward::fetchArtifactCard()
{
    if (!artifactCard_) {
        artifactCard_ = new CWWidgetArtifactRwdCard(ui_->placeHolder);
        artifactCard_->move(kArtifactCardPos);
    }
    return artifactCard_;
}

// A widget's mask limits both its drawing and its mouse input, so clicks outside the children's
// rectangles go to what lies beneath. It is a snapshot and must be set again after children are
// shown, hidden or moved. isVisibleTo also works before the window is on screen, when isVisible
// would be false for all of them.
void CWWidgetUpgradeReward::updatePassThrough()
{
    QWidget* holder = ui_->placeHolder;
    QRegion region;
    for (QWidget* child : holder->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(holder))
            region += child->geometry();
    }
    holder->setMask(region);
}

void CWWidgetUpgradeReward::onPresentCardClicked(CWWidgetPresentCard* card)
{
    if (!card)
        return;
    // Owned heroes and skins cannot be chosen.
    if (card->product() && card->product()->isOwned())
        return;
    if (selectedCard_ && selectedCard_ != card)
        selectedCard_->setScale(kRestingScale);
    Form& f = *ui_;
    // The glow reaches 7 pixels past the card at the sides and 8 above and below: a card of 136 by
    // 188 gives 150 by 204. lower() puts it behind its siblings, so it shows as a rim and does not
    // cover the card.
    f.glow->setGeometry(card->geometry().adjusted(-7, -8, 7, 8));
    f.glow->show();
    f.glow->lower();
    card->setScale(1.0f);
    selectedCard_ = card;
    selectedId_ = card->record().id;
    // Picking a card during a running claim moves the highlight but leaves OK disabled.
    f.yes->setEnabled(!pending_);
}

// Kind 0 is what giftKind gives a store product, so gold and boxes open no page. The static casts
// check nothing themselves and rely on the productType() tests before them; products other than
// heroes and skins are ignored.
void CWWidgetUpgradeReward::onPresentCardIntroClicked(CWWidgetPresentCard* card)
{
    if (!card || card->record().kind != 0 || !card->product())
        return;
    const IProduct* product = card->product();
    if (product->productType() == ProductTypeHero)
        UISignals::instance()->showHeroIntroPage(static_cast<const HeroProduct*>(product));
    else if (product->productType() == ProductTypeSkin)
        UISignals::instance()->showSkinIntroPage(static_cast<const SkinProduct*>(product));
}

void CWWidgetUpgradeReward::setPending(bool pending)
{
    pending_ = pending;
    if (pending) {
        // A positive claimWaitMs_ takes precedence. Otherwise the wait outlasts two HTTP timeouts:
        // with a timeout of 15000 ms it is 2 * 15000 + 5000 = 35000 ms.
        const int wait = claimWaitMs_ > 0 ? claimWaitMs_ : 2 * config::NetConfig::getInstance().getHttpTimeoutMs() + 5000;
        claimWait_->start(wait);
    } else {
        claimWait_->stop();
    }
    ui_->yes->setEnabled(!pending);
    ui_->btnTakeArtifact->setEnabled(!pending);
}

void CWWidgetUpgradeReward::onConfirm()
{
    // The artifacts are already claimed in this mode, so OK sends nothing more.
    if (mode_ == ArtifactOpened) {
        emit confirmed();
        return;
    }
    // One claim at a time: a second press before the answer would claim twice.
    if (pending_ || !rewards_)
        return;
    boost::shared_ptr<Data::RewardSelection> selection(new Data::RewardSelection);
    selection->level = rewards_->level;
    // For a box no card is picked, so the id is still the -1 from setRewards and "-1" is sent.
    selection->choice = std::to_string(selectedId_);
    // Set before the request, so that an answer arriving during the call would clear the flag
    // instead of having it set again afterwards.
    setPending(true);
    Msg::StoreRequest::RequestSelectReward(selection);
}

void CWWidgetUpgradeReward::onTakeArtifact()
{
    onConfirm();
}

void CWWidgetUpgradeReward::onRespondSelectReward(boost::shared_ptr<void> answer)
{
    // Off the GUI thread the answer is posted and handled there by a second call. The posted call
    // holds only a weak reference to alive_, which goes away with the window, so it does nothing
    // if the window is deleted first.
    if (!UILogic::isUiThread()) {
        const boost::weak_ptr<char> alive = alive_;
        UILogic::postToUi([alive, this, answer]() {
            if (alive.lock())
                onRespondSelectReward(answer);
        });
        return;
    }
    // The signal carries an untyped pointer, so its sender must pass a ChooseRewardResponse; a
    // null answer stays null and is ignored.
    const auto* response = static_cast<const Data::ChooseRewardResponse*>(answer.get());
    if (!response)
        return;
    // No answer of the server's: the claim was not taken, the player may claim again.
    if (response->exchangeFailed) {
        // With no claim running, setPending(false) would enable OK on a page where no card has
        // been picked.
        if (pending_)
            setPending(false);
        return;
    }
    // Clears the flag without setPending(false), so the buttons stay disabled while confirmed() is
    // handled; for an opened box showArtifactReward enables them again.
    pending_ = false;
    claimWait_->stop();
    // A refusal ends the window just as a finished claim does, unlike exchangeFailed, which leaves
    // it open for another try.
    if (!response->success) {
        emit confirmed();
        return;
    }
    if (mode_ == Choices) {
        if (selectedId_ != -1) {
            // Marks the product owned locally, after which onPresentCardClicked refuses it; an id
            // without a product changes nothing.
            if (IProduct* product = StoreDataService::getInstance()->findProductById(selectedId_))
                product->setOwned(true);
        }
        emit confirmed();
        return;
    }
    // An opened box without its artifacts has nothing more to show.
    if (!firstEntry(response->reward)) {
        emit confirmed();
        return;
    }
    // Mode and record are replaced first because showArtifactReward reads both: the list now holds
    // the artifacts received, not the box's entries.
    mode_ = ArtifactOpened;
    rewards_ = response->reward;
    showArtifactReward();
}

void CWWidgetUpgradeReward::onPurchaseFinished(int result)
{
    // The opened artifact shows no ownership to refresh; rebuilding would offer the choice again.
    if (result == -1 || mode_ == ArtifactOpened || !rewards_)
        return;
    // The purchase may have changed which products are owned, so the cards are built again from
    // the same record and the player has to pick anew.
    dropHighlight();
    updateRewardView();
}
