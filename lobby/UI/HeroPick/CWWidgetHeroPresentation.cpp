/*
 * Runs the hero-pick page, from choosing a hero through confirming it and choosing a skin to the
 * end of the pick. resetPage must come before setupForMode, which fills the grid and the strip for
 * the mode stored there. Clicks from both arrive at on_HeroLabelSelected, and stage_ decides what
 * a click, a confirmation or a selectHero call does, moving from HeroChoice over HeroConfirmed and
 * SkinChoice to Finished. heroKey_, skinKey_ and currentSkin_ hold the choice the stages share.
 * refreshPickState ends the pick once the shared pick state reaches phase 2.
 */
#include "UI/HeroPick/CWWidgetHeroPresentation.h"

#include "Controllers/UISignals.h"
#include "DataPool/LogicState.h"
#include "Services/LobbyQueries.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcBase.h"
#include "Services/UISvcStore.h"
#include "Services/UISvcTCampProgress.h"
#include "Sound/SoundManager.h"
#include "UI/Toolkit/Cards/CWPickingHeroCardItem.h"
#include "UI/HeroPick/CWWidgetHeroHScroll.h"
#include "UI/HeroPick/CWWidgetHeroListPanel.h"
#include "UI/HeroPick/CWWidgetHeroSettings.h"
#include "UI/HeroPick/CWWidgetHeroTeamPannel.h"
#include "UI/HeroPick/CWidgetSkillPresentation.h"
#include "Products/HeroProduct.h"
#include "Products/IProducts.h"
#include "Products/SkinProduct.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWWidgetExtension.h"
#include "UI/Toolkit/CWWidgetPrice.h"
#include "UI/Toolkit/LobbyHost.h"
#include "UI/Toolkit/UICommonFun.h"
#include "UI/Toolkit/StyleSheetUrl.h"
#include "UiMsg.h"
#include "Utils/TextConv.h"
#include "config/CommonConfig.h"

#include <QLabel>
#include <QListWidget>
#include <QPropertyAnimation>
#include <QStyle>

#include <log4cxx/logger.h>

#include <algorithm>
#include <chrono>
#include <random>

namespace {

const char* const kTitleHero = "background-image:url(:/newLauncher/heroPicking/title_hero.png);";
const char* const kTitleSkin = "background-image:url(:/newLauncher/heroPicking/title_skin.png);";

log4cxx::LoggerPtr heroPresentationLogger()
{
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("CWWidgetHeroPresentation");
    return l;
}

// Reads the shared pointer atomically and returns a reference of its own, so the state lives as
// long as the caller holds it, even if the pool swaps its pointer meanwhile. It may be null, and
// the callers test for that.
boost::shared_ptr<Data::HeroPickingStructure> heroPresentationPickState()
{
    return boost::atomic_load(&DataPool::LogicState::heropickingState_);
}

HeroProduct* heroPresentationHeroOf(const std::string& key)
{
    return static_cast<HeroProduct*>(StoreDataService::getInstance()->findProductByKind(key, 1));
}

// Looks up the hero's own key as kind 2, so a default skin is expected under the same key as its
// hero. onConfirmBtnClicked relies on this too when it uses the hero key as skin key.
SkinProduct* defaultSkinOf(const std::string& key)
{
    return static_cast<SkinProduct*>(StoreDataService::getInstance()->findProductByKind(key, 2));
}

unsigned defaultRandom()
{
    // Seeded once: reseeding with the clock on every call repeats a variant within a second.
    static std::mt19937 engine(
        static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
    return engine();
}

int defaultRange()
{
    return config::CommonConfig::getInstance().getMaxRandomRange();
}

} // namespace

// An empty function is replaced by its default, because playHeroVoice calls both without a test
// and calling an empty boost::function throws.
void CWWidgetHeroPresentation::setVoiceDraw(const VoiceDraw& draw)
{
    voiceDraw_.range = draw.range ? draw.range : boost::function<int()>(&defaultRange);
    voiceDraw_.random = draw.random ? draw.random : boost::function<unsigned()>(&defaultRandom);
}

CWWidgetHeroPresentation::CWWidgetHeroPresentation(QWidget* parent)
    : CWWidgetUpdateBase(parent), voiceDraw_{&defaultRange, &defaultRandom}
{
    buildForm();
    ui_.skills->hide();
    ui_.buySkin->setupButton(":/newLauncher/heroIntro/payskin_idel.png", ":/newLauncher/shop/buy_skin_disabled.png",
                             false);
    ui_.price->alignment = 2;

    connect(ui_.cwHeroList, &CWWidgetHeroListPanel::heroSelected, this, &CWWidgetHeroPresentation::on_HeroLabelSelected);
    connect(ui_.cwHeroList, &CWWidgetHeroListPanel::heroDoubleClicked, this,
            &CWWidgetHeroPresentation::onHeroLabelDoubleClicked);
    connect(ui_.cwHeroList, &CWWidgetHeroListPanel::heroRecommand, this, &CWWidgetHeroPresentation::onHeroRecommend);
    connect(ui_.cWWidgetHeroHScroll, &CWWidgetHeroHScroll::heroLabelSelection, this,
            &CWWidgetHeroPresentation::on_HeroLabelSelected);
    connect(ui_.cWWidgetHeroHScroll, &CWWidgetHeroHScroll::heroRecommend, this,
            &CWWidgetHeroPresentation::onHeroRecommend);
    // The strip's show-all button and the list's own button share one slot, since moveHeroList
    // turns the list to the other side whichever it is on.
    connect(ui_.cWWidgetHeroHScroll, &CWWidgetHeroHScroll::showAllHeroesBtnClicked, this,
            &CWWidgetHeroPresentation::moveHeroList);
    connect(ui_.cwHeroList, &CWWidgetHeroListPanel::btnContractClicked, this, &CWWidgetHeroPresentation::moveHeroList);
    connect(ui_.cWWidgetHeroHScroll, &CWWidgetHeroHScroll::skinSelection, this, &CWWidgetHeroPresentation::onSkinClicked);
    connect(ui_.cwHeroSetting, &CWWidgetHeroSettings::confirmBtnClicked, this,
            &CWWidgetHeroPresentation::onConfirmBtnClicked);
    connect(ui_.buySkin, &CWGeneralButton::clicked, this, &CWWidgetHeroPresentation::clickBuy);
    // backgroundOf replaces %1 with the picture's url.
    backgroundTemplate_ = QString("color: white;padding-left: 0px;border-image: %1;font: 26px \"Microsoft YaHei\"");

    heroListAnimation_ = new QPropertyAnimation(ui_.cwHeroList, "pos", this);
    fadeOut_ = new QPropertyAnimation(ui_.backgroundPanel, "mAlpha", this);
    fadeIn_ = new QPropertyAnimation(ui_.backgroundPanel, "mAlpha", this);
    // Both finished signals carry the second half of a step: changeNavArrow completes a slide, and
    // fadeInHeroBackground swaps the picture once the old one has faded. A stop() halfway does not
    // emit finished, so an interrupted fade swaps nothing.
    connect(heroListAnimation_, &QPropertyAnimation::finished, this, &CWWidgetHeroPresentation::changeNavArrow);
    connect(fadeOut_, &QPropertyAnimation::finished, this, &CWWidgetHeroPresentation::fadeInHeroBackground);

    // The callback captures this, so the connection kept in prices_ must not outlive the page.
    prices_ = UiMsg::ProductPrice_Ready_Notify.connect([this] { onPricesUpdated(); });
}

CWWidgetHeroPresentation::~CWWidgetHeroPresentation() = default;

void CWWidgetHeroPresentation::buildForm()
{
    Form& f = ui_;
    setObjectName("WidgetHeroPresentation");
    resize(1280, 730);
    f.cwHeroSetting = new CWWidgetHeroSettings(this);
    f.cwHeroSetting->setObjectName("cwHeroSetting");
    f.cwHeroSetting->setGeometry(930, 672, 330, 61);
    f.cwHeroList = new CWWidgetHeroListPanel(this);
    f.cwHeroList->setObjectName("cwHeroList");
    // Starts at x = 1280, the page's full width, so the list begins just outside the right edge.
    f.cwHeroList->setGeometry(1280, 100, 856, 558);
    f.cWWidgetHeroHScroll = new CWWidgetHeroHScroll(this);
    f.cWWidgetHeroHScroll->setObjectName("cWWidgetHeroHScroll");
    f.cWWidgetHeroHScroll->setGeometry(0, 484, 1280, 244);
    f.skins = new QListWidget(this);
    f.skins->setObjectName("skins");
    f.skins->setGeometry(10, 460, 700, 230);
    f.skins->setFocusPolicy(Qt::NoFocus);
    f.skins->setContextMenuPolicy(Qt::NoContextMenu);
    f.skins->setFrameShape(QFrame::NoFrame);
    f.skins->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f.skins->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f.skins->setEditTriggers(QAbstractItemView::NoEditTriggers);
    f.skins->setProperty("showDropIndicator", false);
    f.skins->setFlow(QListView::LeftToRight);
    f.skins->setStyleSheet("QListWidget, QListWidget::item{border: 0px; background: transparent;}\n"
                           "#skins{border-image: url(:/newRes/lobby_ui/background_image/skin_card_bg.png);"
                           " background-repeat: no-repeat;}");
    f.wgtBuySkin = new QWidget(this);
    f.wgtBuySkin->setObjectName("wgtBuySkin");
    f.wgtBuySkin->setGeometry(847, 682, 261, 35);
    f.wgtBuySkin->setStyleSheet("");
    f.buySkin = new CWGeneralButton(f.wgtBuySkin);
    f.buySkin->setObjectName("buySkin");
    f.buySkin->setGeometry(124, 0, 136, 35);
    f.price = new CWWidgetPrice(f.wgtBuySkin);
    f.price->setObjectName("price");
    f.price->setGeometry(8, 7, 100, 20);
    f.skinSign = new QLabel(this);
    f.skinSign->setObjectName("skinSign");
    f.skinSign->setGeometry(320, 50, 70, 36);
    f.skinSign->setContextMenuPolicy(Qt::NoContextMenu);
    f.skinSign->setPixmap(QPixmap(":/newRes/lobby_ui/background_image/skin_wz.png"));
    f.skinSign->setScaledContents(true);
    f.skinSign->setAlignment(Qt::AlignCenter);
    f.skinSign->setIndent(0);
    f.skinSign->setTextInteractionFlags(Qt::NoTextInteraction);
    f.backgroundPanel = new CWWidgetExtension(this);
    f.backgroundPanel->setObjectName("backgroundPanel");
    f.backgroundPanel->setGeometry(0, 0, 1280, 730);
    f.backgroundPanel->setStyleSheet("#backgroundPanel {\n\tbackground-repeat: no-repeat;\n\tbackground-color: "
                                     "transparent;\n\tbackground-image: "
                                     "url(:/newRes/lobby_ui/background_image/nrbg.png);\n}");
    f.cwHeroTeamPanel = new CWWidgetHeroTeamPannel(this);
    f.cwHeroTeamPanel->setObjectName("cwHeroTeamPanel");
    f.cwHeroTeamPanel->setGeometry(0, 28, 630, 457);
    f.skills = new CWidgetSkillPresentation(this);
    f.skills->setObjectName("skills");
    f.skills->setGeometry(817, 427, 463, 55);
    f.skills->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    f.skills->setContextMenuPolicy(Qt::NoContextMenu);
    // Stacking from bottom to top, with the background panel lowest. The skills lie above the hero
    // list, which changeNavArrow needs when it places them over the open list.
    for (QWidget* w : {static_cast<QWidget*>(f.backgroundPanel), static_cast<QWidget*>(f.cWWidgetHeroHScroll),
                       static_cast<QWidget*>(f.skins), static_cast<QWidget*>(f.skinSign),
                       static_cast<QWidget*>(f.cwHeroTeamPanel), static_cast<QWidget*>(f.cwHeroList),
                       static_cast<QWidget*>(f.skills), static_cast<QWidget*>(f.cwHeroSetting), f.wgtBuySkin})
        w->raise();
}

// True means the list is parked beyond the right edge and the strip is in use; false means the
// list is open. A property never set reads as false.
bool CWWidgetHeroPresentation::listIsRight() const
{
    return ui_.cwHeroList->property("isRight").toBool();
}

// Clears the choice of the last pick and goes back to HeroChoice. The pickable heroes are not
// loaded here; setupForMode does that afterwards from mode_.
void CWWidgetHeroPresentation::resetPage(int mode, std::wstring stageName)
{
    Form& f = ui_;
    heroKey_.clear();
    skinKey_.clear();
    lastSelectedHeroKey_.clear();
    stage_ = HeroChoice;
    mode_ = mode;
    stageName_ = std::move(stageName);
    currentSkin_ = nullptr;
    setBackgroundImage("");
    f.cwHeroList->setVisible(true);
    f.cWWidgetHeroHScroll->setVisible(true);
    f.skins->hide();
    f.skinSign->hide();
    f.cwHeroSetting->show();
    f.cwHeroSetting->setMode(mode);
    f.cwHeroList->setPickMode(mode);
    // Marks the list as open although it is hidden, so that the moveHeroList call in setupForMode
    // parks it and brings up the strip.
    f.cwHeroList->setProperty("isRight", false);
    f.cWWidgetHeroHScroll->setPickMode(mode);
    f.cWWidgetHeroHScroll->show();
    f.cwHeroList->hide();
    f.skills->hide();
    f.wgtBuySkin->hide();
    f.cwHeroTeamPanel->setMode(mode);
    f.cwHeroTeamPanel->setTitleStyle(kTitleHero);
    UISignals::instance()->hideHeroPickReadyTimer();
}

// Flag 3 is required in all modes. Mode 1 asks for nothing more; in other modes the hero must also
// be privileged, owned or have flag 4 set. The order of the input is kept.
std::vector<std::string> CWWidgetHeroPresentation::collectSelectableHeroes(const std::vector<IProduct*>& heroes) const
{
    std::vector<std::string> keys;
    for (const IProduct* hero : heroes) {
        if (!hero->isFlag3Set())
            continue;
        if (mode_ == 1 || hero->isPrivilege() || hero->isOwned() || hero->isFlag4Set())
            keys.push_back(hero->key());
    }
    return keys;
}

void CWWidgetHeroPresentation::setupForMode()
{
    IProducts* list = StoreDataService::getInstance()->getCatalog()->getProducts(ProductTypeHero);
    if (!list)
        return;
    std::vector<IProduct*> heroes;
    for (IProduct* hero : *list)
        if (hero)
            heroes.push_back(hero);
    // Greater dates come first, and equal dates are ordered by the greater order() value: (date 5,
    // order 1), (date 3, order 9), (date 3, order 2).
    std::sort(heroes.begin(), heroes.end(), [](const IProduct* a, const IProduct* b) {
        return a->date() != b->date() ? a->date() > b->date() : a->order() > b->order();
    });
    if (mode_ != 0 && mode_ != 1 && mode_ != 2)
        return;
    std::vector<std::string> keys = collectSelectableHeroes(heroes);
    if (const boost::shared_ptr<Data::HeroPickingStructure> state = heroPresentationPickState())
        state->markPickable(keys);
    // The list must be filled before the strip. The strip's setHeroes reorders keys in place with
    // favourites first, so the other way round the grid would lose its order by date.
    ui_.cwHeroList->setHeroes(keys);
    ui_.cWWidgetHeroHScroll->setHeroes(keys);
    moveHeroList();
    if (mode_ == 2)
        UISignals::instance()->slShowDuskhollowBanBoard();
}

// Both the grid and the strip report here. Modes 0 and 2 announce the hero and leave the marks to
// a later selectHero; mode 1 has no such round trip and marks the hero itself.
void CWWidgetHeroPresentation::on_HeroLabelSelected(std::string h)
{
    if (stage_ != HeroChoice)
        return;
    LOG4CXX_INFO(heroPresentationLogger(), "hero clicked: " << h << " (mode " << mode_ << ")");
    // A copy, because heroKey_ is overwritten below while selectHero still needs the previous key
    // to take its mark off.
    const std::string old = heroKey_;
    const bool team = mode_ == 0 || mode_ == 2;
    // Clicking the current hero again neither repeats the voice nor redraws the page, but the
    // signal below is still sent.
    if (h != heroKey_) {
        heroKey_ = h;
        // Looked up by key: a bare key is no product code.
        if (HeroProduct* hero = heroPresentationHeroOf(h))
            if (hero->defaultSkin())
                skinKey_ = hero->defaultSkin()->key();
        playHeroVoice(h, true);
        showSelectedHero();
    }
    if (team) {
        // The last argument is 0 for a mere selection; onConfirmBtnClicked sends the same signal
        // with 1.
        emit heroLabelSelection(heroKey_, skinKey_, 0);
        return;
    }
    if (mode_ != 1)
        return;
    if (const boost::shared_ptr<Data::HeroPickingStructure> state = heroPresentationPickState())
        state->setSlotStatus(state->ownSlotIndex(), 0);
    selectHero(old, h);
    UISignals::instance()->showClickedHeroByName(heroKey_);
}

void CWWidgetHeroPresentation::onHeroLabelDoubleClicked(std::string)
{
}

// What a confirmation does depends on the stage. Without a hero it does nothing, whatever the
// stage.
void CWWidgetHeroPresentation::onConfirmBtnClicked()
{
    if (heroKey_.empty())
        return;
    if (skinKey_.empty())
        skinKey_ = heroKey_;
    LOG4CXX_INFO(heroPresentationLogger(), "confirm: " << heroKey_ << ", skin " << skinKey_ << " in stage " << stage_);
    switch (stage_) {
    case HeroChoice:
        stage_ = HeroConfirmed;
        // Mode 1 ends here: the hero key is appended to the stage name, which starts the training
        // game, and no selection signal is sent. The stage has already moved on, so a second click
        // cannot append the key again.
        if (mode_ == 1) {
            stageName_ += utf8ToWide(heroKey_);
            if (const boost::shared_ptr<UISvcTCampProgress> camp = getUISvcTCampProgress(SvcTCampProgress))
                camp->startTrainingGame(stageName_);
            else
                LOG4CXX_WARN(heroPresentationLogger(),
                             "no training-camp service: " << wideToUtf8(stageName_) << " not started");
            return;
        }
        // The first confirmation goes on to play the voice and announce the hero. Another click
        // while the page is still in HeroConfirmed sends the same announcement again.
        [[fallthrough]];
    case HeroConfirmed:
        playHeroVoice(heroKey_, false);
        emit heroLabelSelection(heroKey_, skinKey_, 1);
        break;
    case SkinChoice:
        emit skinSelectionFinish(heroKey_, skinKey_);
        break;
    case Finished:
        break;
    }
}

// In HeroChoice this moves the marks; in HeroConfirmed it is the step into SkinChoice. In the
// later stages it changes the stored keys and nothing on screen. oldKey must not refer to heroKey_
// itself, which is overwritten before oldKey is used.
void CWWidgetHeroPresentation::selectHero(const std::string& oldKey, const std::string& newKey)
{
    lastSelectedHeroKey_ = newKey;
    heroKey_ = newKey;
    if (stage_ == HeroChoice) {
        ui_.cWWidgetHeroHScroll->selectHero(newKey);
        ui_.cwHeroList->selectHero(oldKey, newKey);
        ui_.cwHeroTeamPanel->setTitleStyle(kTitleHero);
    } else if (stage_ == HeroConfirmed) {
        stage_ = SkinChoice;
        enterSkinStage();
        ui_.cwHeroTeamPanel->setTitleStyle(kTitleSkin);
    }
}

// Needs heroKey_ to be set already, since both the skin cards and the price request go by it.
void CWWidgetHeroPresentation::enterSkinStage()
{
    ui_.cwHeroList->hide();
    ui_.cWWidgetHeroHScroll->setVisible(true);
    ui_.cWWidgetHeroHScroll->setStripVisible(true);
    ui_.cWWidgetHeroHScroll->showSkins(heroKey_);
    requestSkinPrices();
    ui_.cwHeroSetting->setConfirmDisabled(true);
}

// Does not wait for prices. They are picked up in onPricesUpdated when ProductPrice_Ready_Notify
// fires; without a hero product or store service nothing is requested.
void CWWidgetHeroPresentation::requestSkinPrices()
{
    HeroProduct* hero = heroPresentationHeroOf(heroKey_);
    if (!hero)
        return;
    if (const boost::shared_ptr<UISvcStore> store = findUISvc<UISvcStore>(SvcStore))
        store->requestProductPrices(hero);
}

// Ignores a confirmation for a hero other than the current one. The hero that stays selected is
// lastSelectedHeroKey_, so a selectHero call must have come earlier; with the page in
// HeroConfirmed, the call here opens the skin stage.
void CWWidgetHeroPresentation::onHeroConfirmed(const std::string& heroKey)
{
    if (heroKey != heroKey_)
        return;
    selectHero(heroKey, lastSelectedHeroKey_);
    showHeroWithDefaultSkin();
}

void CWWidgetHeroPresentation::showHeroWithDefaultSkin()
{
    if (HeroProduct* hero = heroPresentationHeroOf(heroKey_))
        if (hero->defaultSkin())
            skinKey_ = hero->defaultSkin()->key();
    showSelectedHero();
}

// An empty key clears the background, whereas a key without a hero product leaves the page as it
// is. The skills appear if a skin is found under the hero's key.
void CWWidgetHeroPresentation::showSelectedHero()
{
    if (heroKey_.empty()) {
        setBackgroundImage("");
        return;
    }
    HeroProduct* hero = heroPresentationHeroOf(heroKey_);
    if (!hero)
        return;
    setBackgroundImage(backgroundOf(hero->getSkinText2()));
    if (SkinProduct* skin = defaultSkinOf(heroKey_)) {
        ui_.skills->setSkin(skin);
        ui_.skills->show();
    }
}

// The skin must not be null; callers check it first.
QString CWWidgetHeroPresentation::skinBackground(const SkinProduct* skin) const
{
    return backgroundOf(skin->getText2());
}

QString CWWidgetHeroPresentation::backgroundOf(const std::string& key) const
{
    return backgroundTemplate_.arg(confinedPictureUrl(QString::fromStdString(getLocalGameDataDir()), key, QString()));
}

// currentSkin_ is updated before the comparison, so it follows the click even when the key is
// unchanged. After showHeroWithDefaultSkin, skinKey_ usually holds the default skin's key already,
// and a first click on that card then redraws nothing.
void CWWidgetHeroPresentation::onSkinClicked(std::string heroKey, const SkinProduct* skin)
{
    heroKey_ = heroKey;
    currentSkin_ = skin;
    const std::string k = skin ? skin->key() : std::string();
    if (k == skinKey_)
        return;
    skinKey_ = k;
    // Without a skin the old background and skills stay, and updateBuySkin returns at once.
    if (skin) {
        setBackgroundImage(skinBackground(skin));
        ui_.skills->setSkin(skin);
    }
    updateBuySkin();
}

void CWWidgetHeroPresentation::updateBuySkin()
{
    const SkinProduct* skin = currentSkin_;
    if (!skin)
        return;
    // A skin the player can already use needs no price or buy button. The test matches the one for
    // heroes in collectSelectableHeroes outside mode 1.
    if (skin->isFlag3Set() && (skin->isPrivilege() || skin->isOwned() || skin->isFlag4Set())) {
        ui_.wgtBuySkin->hide();
        ui_.cwHeroSetting->setConfirmDisabled(true);
        return;
    }
    ui_.wgtBuySkin->hide();
    // The offer needs a price as well as the sale flag: with gold 0 and cash 0, for instance
    // before prices have come in, it stays hidden, and onPricesUpdated checks again. In Finished
    // nothing is offered any more.
    if (skin->isOnSale() && stage_ != Finished && (skin->goldPrice() > 0 || skin->cashPrice() >= 1)) {
        ui_.price->setPricesAuto(skin->goldPrice(), skin->cashPrice());
        ui_.wgtBuySkin->show();
    }
    ui_.cwHeroSetting->setConfirmDisabled(true);
}

void CWWidgetHeroPresentation::clickBuy()
{
    LobbyHost* host = LobbyHost::installed();
    if (host && currentSkin_)
        host->openPurchaseDialog(currentSkin_, this, true);
}

void CWWidgetHeroPresentation::onPricesUpdated()
{
    // Outside the skin stage, or with the page hidden, there is no offer to bring up to date.
    if (isVisible() && stage_ == SkinChoice)
        updateBuySkin();
}

void CWWidgetHeroPresentation::refreshContent()
{
    updateBuySkin();
    ui_.cWWidgetHeroHScroll->refresh();
}

// Closes the pick when the shared state is in phase 2. Finished is both set and tested here, so
// repeated calls do not send skinSelectionFinish a second time.
void CWWidgetHeroPresentation::refreshPickState()
{
    const boost::shared_ptr<Data::HeroPickingStructure> state = heroPresentationPickState();
    if (stage_ == Finished || !state || state->pickPhase() != 2)
        return;
    ui_.wgtBuySkin->hide();
    ui_.cwHeroSetting->setConfirmDisabled(true);
    ui_.cwHeroList->setVisible(false);
    ui_.cWWidgetHeroHScroll->setVisible(false);
    stage_ = Finished;
    SkinProduct* fallback = defaultSkinOf(heroKey_);
    if (!fallback) {
        setBackgroundImage("");
        ui_.skills->hide();
    } else {
        // A skin that was just being looked at but cannot be selected must not become the result:
        // the hero's default skin takes its place, as it does when no skin was clicked.
        if (!currentSkin_ || !CWPickingHeroCardItem::isSelectable(currentSkin_))
            currentSkin_ = fallback;
        setBackgroundImage(skinBackground(currentSkin_));
        ui_.skills->setSkin(currentSkin_);
    }
    // Has to be settled before finishSkinSelection, which sends skinKey_ out.
    skinKey_ = currentSkin_ ? currentSkin_->key() : std::string();
    finishSkinSelection();
    ui_.cwHeroTeamPanel->markAllSelected();
    ui_.cwHeroSetting->hide();
    UISignals::instance()->showHeroPickReadyTimer();
    // The pick is over, so a purchase dialog opened by clickBuy has no more use.
    UISignals::instance()->hidePurchaseDialog();
}

void CWWidgetHeroPresentation::finishSkinSelection()
{
    emit skinSelectionFinish(heroKey_, skinKey_);
}

// Swaps the picture in two steps of 120 ms, out to 0.25 and back to 1.0. The same style again does
// nothing, which avoids a needless flicker. If a second request comes during the fade-out, the
// fade restarts and the picture of the first is never shown, because the swap reads
// backgroundStyle_ at its end.
void CWWidgetHeroPresentation::setBackgroundImage(const QString& style)
{
    if (style == backgroundStyle_)
        return;
    backgroundStyle_ = style;
    if (!ui_.backgroundPanel->styleSheet().isEmpty()) {
        fadeOut_->stop();
        fadeOut_->setStartValue(1.0);
        fadeOut_->setEndValue(0.25);
        fadeOut_->setEasingCurve(QEasingCurve::InExpo);
        fadeOut_->setDuration(120);
        fadeOut_->start();
    } else {
        fadeInHeroBackground();
    }
}

void CWWidgetHeroPresentation::fadeInHeroBackground()
{
    // The sheet changes while the panel is at its faintest, so the swap itself hardly shows.
    ui_.backgroundPanel->setStyleSheet(backgroundStyle_);
    fadeIn_->stop();
    fadeIn_->setStartValue(0.25);
    fadeIn_->setEndValue(1.0);
    fadeIn_->setEasingCurve(QEasingCurve::OutExpo);
    fadeIn_->setDuration(120);
    fadeIn_->start();
}

// Turns the list to its other side. A parked list slides from x = 1280 to 400 and the strip hides;
// an open one goes back and the strip returns. An open list is hidden before its slide, but the
// slide must still run, since its end calls changeNavArrow.
void CWWidgetHeroPresentation::moveHeroList()
{
    // A click while the list still slides (the page parks it as it opens): the slide ends first, so
    // the click turns the list from where it was going, not from where it came from.
    if (heroListAnimation_->state() != QAbstractAnimation::Stopped)
        heroListAnimation_->setCurrentTime(heroListAnimation_->totalDuration());
    // Read after the running slide was brought to its end, which has called changeNavArrow and
    // flipped the property. Read earlier, it would give the side the list came from.
    const bool right = listIsRight();
    ui_.cWWidgetHeroHScroll->setVisible(!right);
    ui_.cwHeroList->setVisible(right);
    heroListAnimation_->stop();
    heroListAnimation_->setStartValue(right ? QPoint(1280, 106) : QPoint(400, 106));
    heroListAnimation_->setEndValue(right ? QPoint(400, 106) : QPoint(1280, 106));
    heroListAnimation_->start();
    ui_.skills->hide();
    UISignals::instance()->slShowStategyChatHistory(right);
}

// Runs at the end of a slide and is where isRight flips, so the property changes when the list has
// arrived, not when it sets off.
void CWWidgetHeroPresentation::changeNavArrow()
{
    const bool old = listIsRight();
    ui_.cwHeroList->setProperty("isRight", !old);
    ui_.cWWidgetHeroHScroll->setStripVisible(!old);
    // A style sheet that selects by a dynamic property is not evaluated again when the property
    // changes; unpolish and polish force it.
    ui_.cwHeroList->style()->unpolish(ui_.cwHeroList);
    ui_.cwHeroList->style()->polish(ui_.cwHeroList);
    ui_.cwHeroList->update();
    if (!heroKey_.empty())
        ui_.skills->show();
    // With the list now parked, the skills sit at the right edge, 817 + 463 = 1280. With the list
    // open, from y = 106 to 664, they lie over its lower part at y = 596 and go without their own
    // background.
    if (!old) {
        ui_.skills->move(817, 424);
        ui_.skills->setBackgroundVisible(true);
    } else {
        ui_.skills->move(780, 596);
        ui_.skills->setBackgroundVisible(false);
    }
}

void CWWidgetHeroPresentation::playHeroVoice(const std::string& heroKey, bool select)
{
    SoundManager* sound = SoundManager::instance();
    // A range of 0 or less means there is no variant to play, and leaving here also keeps the
    // modulo below from dividing by zero.
    const int r = voiceDraw_.range();
    if (!sound || r <= 0)
        return;
    // Variants count from 1 to r: with r = 3, a draw of 7 gives 7 % 3 + 1 = 2. The unsigned cast
    // keeps the remainder from being negative.
    const int n = static_cast<int>(voiceDraw_.random() % static_cast<unsigned>(r)) + 1;
    if (select)
        sound->playHeroSelectSound(heroKey, n);
    else
        sound->playConfirmationSound(heroKey, n);
}

// The hero has a card in the grid and one in the strip, so both must change together;
// unlockHeroCard is the exact reverse.
void CWWidgetHeroPresentation::lockHeroCard(const std::string& heroKey)
{
    ui_.cwHeroList->lockHero(heroKey);
    ui_.cWWidgetHeroHScroll->setHeroAvailable(heroKey, false);
}

void CWWidgetHeroPresentation::unlockHeroCard(const std::string& heroKey)
{
    ui_.cwHeroList->unlockHero(heroKey);
    ui_.cWWidgetHeroHScroll->setHeroAvailable(heroKey, true);
}

void CWWidgetHeroPresentation::setPlayerIdentity(int index, const UserIdentifierInfo& identity)
{
    ui_.cwHeroTeamPanel->setPlayerIdentity(index, identity);
}

void CWWidgetHeroPresentation::setPlayerSelected(int index)
{
    ui_.cwHeroTeamPanel->setPlayerSelected(index);
}

void CWWidgetHeroPresentation::setPlayerHero(int slot, std::string heroKey)
{
    ui_.cwHeroTeamPanel->setPlayerHero(slot, heroKey);
}

void CWWidgetHeroPresentation::setPlayerProficiency(std::string heroKey, std::string accountId)
{
    ui_.cwHeroTeamPanel->setPlayerProficiency(heroKey, accountId);
}

// The record is passed on without its type, so this page cannot check it; the team panel has to
// know what it holds.
void CWWidgetHeroPresentation::setTeamProficiency(boost::shared_ptr<void> record)
{
    ui_.cwHeroTeamPanel->setTeamProficiency(record);
}

// Shows the line while the hero list is parked and drops it otherwise. The open list starts at x =
// 400 and overlaps the team panel, which is 630 wide.
void CWWidgetHeroPresentation::showPlayerMessage(int slot, std::string text)
{
    if (listIsRight())
        ui_.cwHeroTeamPanel->showPlayerMessage(slot, text);
}

// Serves the grid and the strip alike. A recommendation leaves the player's own selection
// untouched and works in all stages.
void CWWidgetHeroPresentation::onHeroRecommend(std::string heroKey)
{
    emit heroRecommand(heroKey);
}
