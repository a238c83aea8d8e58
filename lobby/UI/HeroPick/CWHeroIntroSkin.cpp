/*
 * Lets the player look through one hero's skins and start buying a skin or the hero. setHero fills
 * the card list and sets the selection, and a click on a card then moves that selection, the price
 * area and the skill panel together. hero_ and selectedSkin_ are the shared state: updateBuyState
 * chooses what to show from them, and the two buy slots pass them on to UISignals. setHero hides
 * the price but does not work it out, so updateBuyState has to be called after it.
 */
#include "UI/HeroPick/CWHeroIntroSkin.h"

#include "Controllers/UISignals.h"
#include "UI/Toolkit/Cards/CWPickingHeroCardItem.h"
#include "UI/HeroPick/CWidgetSkillPresentation.h"
#include "Products/HeroProduct.h"
#include "Products/SkinProduct.h"
#include "UI/Toolkit/CWAnimatedList.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWWidgetPrice.h"

#include <QLabel>

#include <cstdlib>
#include <vector>

namespace {

// The view runs from x 30 to 30 + 440 = 470, which is where the next arrow starts, so a change to
// viewX or viewWidth has to move nextX too.
AnimatedListLayout galleryLayout()
{
    AnimatedListLayout layout;
    layout.itemWidth = 96;
    layout.itemHeight = 132;
    layout.viewWidth = 440;
    layout.viewHeight = 164;
    layout.viewX = 30;
    layout.viewY = 30;
    layout.spacing = 6;
    layout.rowSpacing = 20;
    layout.previousX = 10;
    layout.previousY = 84;
    layout.nextX = 470;
    layout.nextY = 84;
    layout.paged = false;
    layout.widthMode = 1;
    setPickingArrows(layout);
    return layout;
}

} // namespace

CWHeroIntroSkin::CWHeroIntroSkin(QWidget* parent)
    : QWidget(parent)
{
    // The form comes first: the lines below and setupSkinList use the widgets it creates.
    buildForm();
    ui_.skill->setBackgroundVisible(false);
    ui_.skill->setMode(1);
    ui_.purchaseButton->setupButton(":/newLauncher/heroIntro/payskin_idel.png", QString(), false);
    ui_.purchaseHeroButton->setupButton(":/newLauncher/heroIntro/pay_idel.png", QString(), false);
    ui_.purchaseHeroButton->hide();
    ui_.purchaseButton->hide();
    ui_.price->alignment = 2;
    connect(ui_.purchaseButton, SIGNAL(clicked()), this, SLOT(clickBuyBtn()));
    connect(ui_.purchaseHeroButton, SIGNAL(clicked()), this, SLOT(clickBuyHeroBtn()));
    setupSkinList();
}

CWHeroIntroSkin::~CWHeroIntroSkin() = default;

void CWHeroIntroSkin::buildForm()
{
    setObjectName("CWHeroIntroSkin");
    resize(500, 570);
    setWindowTitle("CWHeroIntroSkin");
    ui_.bg = new QWidget(this);
    ui_.bg->setObjectName("bg");
    ui_.bg->setGeometry(0, 0, 500, 485);
    ui_.bg->setStyleSheet("border-image: url(:/newLauncher/heroIntro/skin_bg.png)");
    QWidget* panel = ui_.panel = new QWidget(this);
    panel->setObjectName("panel");
    panel->setGeometry(0, 0, 500, 485);
    ui_.price = new CWWidgetPrice(panel);
    ui_.price->setObjectName("price");
    ui_.price->setGeometry(210, 449, 130, 18);
    ui_.ownedLabel = new QLabel(panel);
    ui_.ownedLabel->setObjectName("ownedLabel");
    ui_.ownedLabel->setGeometry(390, 450, 74, 17);
    ui_.ownedLabel->setStyleSheet("border-image:url(:/newLauncher/heroIntro/owned.png)");
    ui_.purchaseButton = new CWGeneralButton(panel);
    ui_.purchaseButton->setObjectName("purchaseButton");
    ui_.purchaseButton->setGeometry(340, 440, 136, 35);
    ui_.skill = new CWidgetSkillPresentation(panel);
    ui_.skill->setObjectName("skill");
    ui_.skill->setGeometry(0, 90, 463, 55);
    ui_.listContainer = new QWidget(panel);
    ui_.listContainer->setObjectName("listContainer");
    ui_.listContainer->setGeometry(0, 230, 501, 191);
    ui_.purchaseHeroButton = new CWGeneralButton(panel);
    ui_.purchaseHeroButton->setObjectName("purchaseHeroButton");
    ui_.purchaseHeroButton->setGeometry(340, 440, 136, 35);
    // Raising in this order fixes the stacking. The two buy buttons have the same rectangle, and
    // the hero button, raised last, lies on top.
    for (QWidget* w : std::initializer_list<QWidget*>{ui_.price, ui_.purchaseButton, ui_.ownedLabel, ui_.skill,
                                                      ui_.listContainer, ui_.purchaseHeroButton})
        w->raise();
    ui_.ownedLabel->hide();
    ui_.price->hide();
}

// Needs ui_.listContainer, so it can run only after buildForm.
void CWHeroIntroSkin::setupSkinList()
{
    list_ = new CWAnimatedList(ui_.listContainer, true);
    list_->show();
    list_->move(0, 0);
    setupPickingCards(list_, galleryLayout());
    connect(list_, SIGNAL(clickItemSignal(int)), this, SLOT(onClickItem(int)));
}

void CWHeroIntroSkin::setHero(const HeroProduct* hero, const SkinProduct* skin)
{
    if (!hero)
        return;
    hero_ = hero;
    selectedSkin_ = skin;
    // Without a given skin the panel presents the hero itself, although the default skin becomes
    // the selection just below.
    if (!skin)
        ui_.skill->setHero(hero);
    else
        ui_.skill->setSkin(skin);
    if (!skin)
        selectedSkin_ = hero->defaultSkin();

    // The cards only read their products; the record type holds them without const.
    HeroProduct* cardHero = const_cast<HeroProduct*>(hero);
    const int32_t id = static_cast<int32_t>(std::strtol(hero->id().c_str(), nullptr, 10));
    std::vector<AnimatedListRecord*> records;
    int selection = 0;
    // Walks the hero's chain of skins from the default one and lists only those with flag 3 set. A
    // hero without a default skin gives an empty list.
    for (SkinProduct* s = hero->defaultSkin(); s; s = s->nextSkin()) {
        if (!s->isFlag3Set())
            continue;
        // The index counts listed cards, not links of the chain. With skins A, B, C where B lacks
        // flag 3, selecting C finds one record already stored and gives index 1. A selected skin
        // that is not listed leaves index 0.
        if (s == selectedSkin_)
            selection = static_cast<int>(records.size());
        records.push_back(new PickingCardData(id, cardHero, s));
    }
    list_->setItems(records);
    list_->setSelectedIndex(selection);
    ui_.ownedLabel->hide();
    ui_.purchaseButton->hide();
    ui_.price->hide();
}

void CWHeroIntroSkin::hideBuyArea()
{
    ui_.ownedLabel->hide();
    ui_.price->hide();
    ui_.purchaseButton->hide();
    ui_.purchaseHeroButton->hide();
}

// Tries the cases in a fixed order: no skin, owned, default, on sale, anything else. Ownership
// comes before the sale checks, so an owned skin shows its mark even while it is on sale.
void CWHeroIntroSkin::updateBuyState()
{
    const SkinProduct* skin = selectedSkin_;
    if (!skin) {
        hideBuyArea();
        return;
    }
    if (skin->isOwned()) {
        hideBuyArea();
        ui_.ownedLabel->show();
        return;
    }
    ui_.ownedLabel->hide();
    // The default skin is bought through its hero, so the price and the sale state are read from
    // hero_, not from the skin.
    if (skin->isDefault()) {
        // A default skin without its hero has nothing to sell.
        if (hero_ && hero_->isOnSale()) {
            ui_.price->show();
            ui_.price->setPricesAuto(hero_->goldPrice(), hero_->cashPrice());
            ui_.purchaseButton->hide();
            ui_.purchaseHeroButton->show();
        }
        return;
    }
    if (skin->isOnSale()) {
        ui_.price->show();
        ui_.price->setPricesAuto(skin->goldPrice(), skin->cashPrice());
        // Both buttons occupy one spot, so showing one goes with hiding the other.
        ui_.purchaseButton->show();
        ui_.purchaseHeroButton->hide();
        return;
    }
    hideBuyArea();
}

void CWHeroIntroSkin::refreshSkinCards()
{
    list_->refreshItems();
}

void CWHeroIntroSkin::onClickItem(int index)
{
    // The cast relies on setHero being the one place that fills list_, with PickingCardData
    // records.
    const auto* record = static_cast<const PickingCardData*>(list_->itemDataAt(index));
    if (!record)
        return;
    // Done before the comparison, so the clicked card is marked even when its skin is already the
    // selected one. In that case nothing is recomputed or emitted.
    list_->setSelectedIndex(index);
    if (record->skin == selectedSkin_)
        return;
    // Must be set before updateBuyState, which reads it. The signal goes out last, so its
    // receivers find the selection, price and skill panel already changed.
    selectedSkin_ = record->skin;
    updateBuyState();
    if (selectedSkin_)
        ui_.skill->setSkin(selectedSkin_);
    emit skinSelection(selectedSkin_);
}

void CWHeroIntroSkin::clickBuyBtn()
{
    if (selectedSkin_)
        UISignals::instance()->showPurchase(selectedSkin_);
}

void CWHeroIntroSkin::clickBuyHeroBtn()
{
    if (hero_)
        UISignals::instance()->showPurchase(hero_);
}
