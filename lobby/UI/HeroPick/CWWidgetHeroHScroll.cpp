/*
 * Shows heroes as a paged row of cards, can refill that row with one hero's skins, and turns
 * clicks into signals carrying the hero's key. setHeroes builds two rows from the same keys,
 * heroList_ with the heroes found and bannedList_ with those whose flag 5 is set, and
 * setAsBannedPage swaps between them. Page buttons and the hero row drive each other: a button
 * sets the page, and a page change checks the matching button. showSkins reuses heroList_ and
 * hides the header, so setHeroes has to run again to bring the heroes back.
 */
#include "UI/HeroPick/CWWidgetHeroHScroll.h"

#include "Controllers/UISignals.h"
#include "Data/ChatStructure.h"
#include "DataPool/LogicState.h"
#include "Products/HeroProduct.h"
#include "Products/SkinProduct.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/Cards/CWPickingHeroCardItem.h"
#include "UI/Toolkit/CWAnimatedList.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "config/CommonConfig.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QRadioButton>

#include <algorithm>
#include <cstdlib>

namespace {

// The radio indicator is shrunk to nothing, so a page button consists only of its number or
// picture.
const char* const kBtnListStyle =
    "QListWidget, QListWidget::item{border:0px;outline:0px;background:transparent;background-repeat:no-repeat;}"
    "QRadioButton{color:white;padding-right:5px;font:20px \"Microsoft YaHei\";background:transparent;}"
    "QRadioButton::indicator{width:0px;height:0px;}";

const char* const kHeroHScrollBannedStyle =
    "QCheckBox::indicator{width:20px;height:20px;}"
    "QCheckBox::indicator:unchecked{image:url(:/newLauncher/images/ban/gold_s.png);}"
    "QCheckBox::indicator:checked{image:url(:/newLauncher/images/ban/gold_l.png);}";

// %1 the normal, %2 the hover and checked background image.
const char* const kPageButtonStyle =
    "QRadioButton{color:#5f6065;padding-right:0px;font:bold 15px \"Arial\";background:transparent;"
    "text-align:center;background-repeat:no-repeat;background-image:url(%1);}"
    "QRadioButton::indicator{width:0px;height:0px;}"
    "QRadioButton:hover{background-image:url(%2);color:#8b8e9b;}"
    "QRadioButton:checked{background-image:url(%2);color:#8b8e9b;}";

// Null for an unknown key and also for a product of another type. The type check has to stay in
// front of the cast, which checks nothing itself.
HeroProduct* findHero(const std::string& key)
{
    IProduct* product = StoreDataService::getInstance()->findProductByKind(key, 1);
    return product && product->productType() == ProductTypeHero ? static_cast<HeroProduct*>(product) : nullptr;
}

// Ties a hero to its card: setHeroes stores this number in the record, and selectHero and
// setHeroAvailable find the card by it. An id that does not begin with a number gives 0.
int32_t heroId(const HeroProduct* hero)
{
    return static_cast<int32_t>(std::strtol(hero->id().c_str(), nullptr, 10));
}

// The pointer is loaded atomically, and the returned copy keeps the state alive for the caller
// even if the shared one is replaced meanwhile.
boost::shared_ptr<Data::ChatStructure> heroHScrollChatState()
{
    return boost::atomic_load(&DataPool::LogicState::chatState_);
}

// The local player's favourites, in their own order, before the other keys, which keep theirs.
void moveFavouritesFirst(std::vector<std::string>& keys)
{
    const boost::shared_ptr<Data::ChatStructure> chat = heroHScrollChatState();
    if (!chat)
        return;
    std::vector<std::string> front;
    // With keys a, b, c, d and favourites c, x, a, the front becomes c, a, what remains is b, d,
    // and the result is c, a, b, d. The unknown x is skipped.
    for (const std::string& favourite : chat->favouriteHeroes) {
        auto it = std::find(keys.begin(), keys.end(), favourite);
        if (it == keys.end())
            continue;
        // The key is copied before the erase, which invalidates the iterator.
        front.push_back(*it);
        keys.erase(it);
    }
    keys.insert(keys.begin(), front.begin(), front.end());
}

// The view covers x 48 to 48 + 1178 = 1226, just short of the next arrow at 1228. Unlike the skin
// gallery's layout this one is paged, and the page buttons depend on that.
AnimatedListLayout stripLayout()
{
    AnimatedListLayout layout;
    layout.itemWidth = 96;
    layout.itemHeight = 132;
    layout.viewWidth = 1178;
    layout.viewHeight = 164;
    layout.viewX = 48;
    layout.viewY = 30;
    layout.spacing = 6;
    layout.rowSpacing = 20;
    layout.previousX = 30;
    layout.previousY = 84;
    layout.nextX = 1228;
    layout.nextY = 84;
    layout.paged = true;
    layout.widthMode = 0;
    setPickingArrows(layout);
    return layout;
}

} // namespace

CWWidgetHeroHScroll::CWWidgetHeroHScroll(QWidget* parent)
    : QWidget(parent)
{
    // The form must exist before setupLists, which puts both lists into its container, and the
    // lists must exist before they are connected.
    buildForm();
    ui_.showAllBtn->applyPreset(0, true);
    setupLists();
    connect(heroList_, SIGNAL(clickItemSignal(int)), this, SLOT(onClickItem(int)));
    connect(heroList_, SIGNAL(pageIndexChanged(int)), this, SLOT(onPageChanged(int)));
    connect(heroList_, SIGNAL(doubleClickItemSignal(int)), this, SLOT(onDoubleClickItem(int)));
    // clicked is emitted for the user's clicks but not for setChecked, so the code can reset the
    // box without calling setAsBannedPage again.
    connect(ui_.banned, SIGNAL(clicked(bool)), this, SLOT(setAsBannedPage(bool)));
    connect(ui_.showAllBtn, SIGNAL(clicked()), this, SLOT(onShowAllHeroesBtnClicked()));
    connect(UISignals::instance(), SIGNAL(duskhollowAnimationFinished()), this, SLOT(onBanAnimationFinish()));
}

CWWidgetHeroHScroll::~CWWidgetHeroHScroll() = default;

void CWWidgetHeroHScroll::buildForm()
{
    setObjectName("WidgetHeroHScroll");
    resize(1280, 244);
    setContextMenuPolicy(Qt::NoContextMenu);
    ui_.bg = new QWidget(this);
    ui_.bg->setObjectName("bg");
    ui_.bg->setGeometry(0, 0, 1280, 244);
    ui_.bg->setStyleSheet("background-color:rgba(0, 0, 0, 155);");
    ui_.header = new QWidget(this);
    ui_.header->setObjectName("header");
    ui_.header->setGeometry(1000, 6, 280, 20);
    ui_.header->setStyleSheet(
        "#header{border-image: url(:/newLauncher/heroPicking/star_back.png);background-repeat: no-repeat;}");
    ui_.btnList = new QListWidget(ui_.header);
    ui_.btnList->setObjectName("btnList");
    ui_.btnList->setGeometry(0, 0, 220, 20);
    // Items run from right to left: the first one added stands at the right end. setHeroes
    // therefore adds the last page first.
    ui_.btnList->setLayoutDirection(Qt::RightToLeft);
    ui_.btnList->setFrameShape(QFrame::NoFrame);
    ui_.btnList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui_.btnList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui_.btnList->setAutoScroll(false);
    ui_.btnList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_.btnList->setProperty("showDropIndicator", false);
    ui_.btnList->setFlow(QListView::LeftToRight);
    ui_.btnList->setStyleSheet(kBtnListStyle);
    ui_.showAllBtn = new CWSimpleButton(ui_.header);
    ui_.showAllBtn->setObjectName("showAllBtn");
    ui_.showAllBtn->setGeometry(240, 1, 18, 18);
    ui_.showAllBtn->setCursor(Qt::PointingHandCursor);
    ui_.showAllBtn->setContextMenuPolicy(Qt::NoContextMenu);
    ui_.showAllBtn->setStyleSheet("border-image: url(:/newLauncher/heroPicking/btn_contract_hover.png);");
    ui_.banned = new QCheckBox(ui_.header);
    ui_.banned->setObjectName("banned");
    ui_.banned->setGeometry(220, 0, 20, 20);
    ui_.banned->setCursor(Qt::PointingHandCursor);
    ui_.banned->setMouseTracking(false);
    ui_.banned->setFocusPolicy(Qt::NoFocus);
    ui_.banned->setContextMenuPolicy(Qt::NoContextMenu);
    ui_.banned->setStyleSheet(kHeroHScrollBannedStyle);
    ui_.listContainer = new QWidget(this);
    ui_.listContainer->setObjectName("listContainer");
    ui_.listContainer->setGeometry(0, -24, 1280, 242);
    ui_.listContainer->setContextMenuPolicy(Qt::NoContextMenu);
    // The list container starts above the top edge and overlaps the header, so the header is
    // raised last to stay visible and clickable.
    ui_.bg->raise();
    ui_.listContainer->raise();
    ui_.header->raise();
}

void CWWidgetHeroHScroll::setupLists()
{
    heroList_ = new CWAnimatedList(ui_.listContainer, true);
    // The banned row owns copies of its records: the hero row frees its own when it turns to the
    // skins, and the banned row must never show freed records.
    bannedList_ = new CWAnimatedList(ui_.listContainer, true);
    const AnimatedListLayout layout = stripLayout();
    setupPickingCards(heroList_, layout);
    setupPickingCards(bannedList_, layout);
    heroList_->move(0, 40);
    bannedList_->move(0, 40);
    bannedList_->hide();
}

// Rebuilds both rows and the page buttons, and returns from the skins or the banned row to the
// heroes. The caller's vector is itself reordered, with the favourites in front. Keys without a
// hero get no card, so a card's index may differ from its key's index.
void CWWidgetHeroHScroll::setHeroes(std::vector<std::string>& keys)
{
    ui_.header->show();
    moveFavouritesFirst(keys);
    std::vector<AnimatedListRecord*> heroes;
    std::vector<AnimatedListRecord*> banned;
    for (const std::string& key : keys) {
        HeroProduct* hero = findHero(key);
        if (!hero)
            continue;
        auto* record = new PickingCardData(heroId(hero), hero, nullptr);
        heroes.push_back(record);
        if (!hero->isFlag5Clear())
            banned.push_back(new PickingCardData(*record));
    }
    // showSkins leaves the list in width mode 1, so the heroes' mode is set again before the new
    // items arrive.
    heroList_->setWidthMode(0);
    heroList_->setItems(heroes);
    bannedList_->setItems(banned);
    bannedList_->hide();
    heroList_->show();
    ui_.banned->setChecked(false);

    // The buttons belong to the list widget and go with its items, so the stored pointers are
    // dropped together with them.
    pageButtons_.clear();
    ui_.btnList->clear();
    // Read after setItems, since the count depends on the new cards. Without pages no buttons are
    // made.
    const int pages = heroList_->pageCount();
    pageButtons_.resize(static_cast<size_t>(std::max(pages, 0)));
    if (pages <= 0)
        return;
    // Shares the list's 220 pixels among the pages, with 15 as the upper limit: 10 pages would get
    // 22 and are cut to 15, 20 pages get 11.
    const int width = std::min(ui_.btnList->width() / pages, 15);
    for (int page = pages; page >= 1; --page)
        addPageButton(page, width, 15);
    // New buttons start unchecked, so the page now shown is marked by hand.
    onPageChanged(heroList_->pageIndex());
}

// Takes a page number counted from 1, while pageButtons_ and the "num" property count from 0.
// pageButtons_ must already have its full size, because the button is stored by index.
void CWWidgetHeroHScroll::addPageButton(int page, int width, int height)
{
    auto* button = new QRadioButton(ui_.btnList);
    pageButtons_[static_cast<size_t>(page - 1)] = button;
    connect(button, SIGNAL(clicked(bool)), this, SLOT(onNumBtnClicked(bool)));
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("num", page - 1);
    auto* item = new QListWidgetItem;
    const boost::shared_ptr<Data::ChatStructure> chat = heroHScrollChatState();
    const int level = chat ? chat->getLevel() : 0;
    const QString style = QString::fromLatin1(kPageButtonStyle);
    // Below this level the pages are simply numbered: four pages read 1, 2, 3, 4. From this level
    // on the first is a star and the others count from 1 after it: star, 1, 2, 3. Missing chat
    // state counts as level 0.
    if (level < config::CommonConfig::getInstance().getMinLevelToShowMatchdetail()) {
        button->setStyleSheet(style.arg(QString(), QString()));
        button->setText(QString::number(page));
        // An item without a size is laid out empty: every button would sit on the same spot.
        item->setSizeHint(QSize(width, height));
    } else if (page == 1) {
        // The favourites' page: a star, no number.
        button->setStyleSheet(
            style.arg(":/newLauncher/heroPicking/fav.png", ":/newLauncher/heroPicking/fav_hover.png"));
        item->setSizeHint(QSize(width + 6, 16));
    } else {
        button->setStyleSheet(style.arg(QString(), QString()));
        button->setText(QString::number(page - 1));
        item->setSizeHint(QSize(width, height));
    }
    // The item has to be in the list before a widget can be set for it; from then on the view owns
    // the button.
    ui_.btnList->addItem(item);
    ui_.btnList->setItemWidget(item, button);
}

// Puts the hero's skins in place of the hero cards in the same row. If the hero is unknown or has
// no default skin, the row keeps its cards and a null skin is emitted at once, so the receiver
// still gets an answer.
void CWWidgetHeroHScroll::showSkins(const std::string& heroKey)
{
    ui_.header->hide();
    HeroProduct* hero = findHero(heroKey);
    if (!hero || !hero->defaultSkin()) {
        emit skinSelection(heroKey, nullptr);
        return;
    }
    std::vector<AnimatedListRecord*> skins;
    for (SkinProduct* skin = hero->defaultSkin(); skin; skin = skin->nextSkin()) {
        // These records all carry the same hero id; the skin pointer tells them apart.
        if (skin->isFlag3Set())
            skins.push_back(new PickingCardData(heroId(hero), hero, skin));
    }
    heroList_->setWidthMode(1);
    heroList_->setItems(skins);
    // Only marks the first card. skinSelection is not emitted here for it; that happens when a
    // card is clicked.
    heroList_->setSelectedIndex(0);
}

// Marks the hero's card and brings it into view. An unknown key clears the mark instead, so no
// earlier hero stays selected.
void CWWidgetHeroHScroll::selectHero(const std::string& heroKey)
{
    HeroProduct* hero = findHero(heroKey);
    if (!hero) {
        heroList_->clearSelection();
        return;
    }
    heroList_->selectData(heroId(hero));
    heroList_->ensureDataVisible(heroId(hero));
}

void CWWidgetHeroHScroll::setHeroAvailable(const std::string& heroKey, bool available)
{
    // The list is given the opposite flag: true means the hero is not available.
    if (HeroProduct* hero = findHero(heroKey))
        heroList_->updateData(heroId(hero), !available);
}

// Hides the banned box in every mode; onBanAnimationFinish brings it back for mode 2. In the other
// modes the 220 pixel button list moves right by 20 and so fills the box's place, x 220 to 240.
void CWWidgetHeroHScroll::setPickMode(int mode)
{
    pickMode_ = mode;
    ui_.banned->hide();
    ui_.btnList->move(mode == 2 ? 0 : 20, 0);
}

// The header itself is not touched, so the button that shows all heroes stays as it was.
void CWWidgetHeroHScroll::setStripVisible(bool visible)
{
    ui_.bg->setVisible(visible);
    ui_.btnList->setVisible(visible);
    ui_.listContainer->setVisible(visible);
}

void CWWidgetHeroHScroll::refresh()
{
    heroList_->refreshItems();
}

void CWWidgetHeroHScroll::onShowAllHeroesBtnClicked()
{
    emit showAllHeroesBtnClicked();
}

void CWWidgetHeroHScroll::onNumBtnClicked(bool)
{
    // Choosing a page also leaves the banned row, since the page numbers belong to the hero row.
    bannedList_->hide();
    heroList_->show();
    ui_.banned->setChecked(false);
    const QObject* button = sender();
    // Without a sender, as when the slot is called directly, the page is -1 and the row stays
    // where it is.
    const int page = button ? button->property("num").toInt() : -1;
    if (page != -1)
        heroList_->setPageIndex(page);
}

void CWWidgetHeroHScroll::onPageChanged(int pageIndex)
{
    // Indexes outside the present buttons are ignored. Checking a button in code does not emit
    // clicked, so this does not lead back into onNumBtnClicked.
    if (pageIndex >= 0 && pageIndex < static_cast<int>(pageButtons_.size()) && pageButtons_[pageIndex])
        pageButtons_[pageIndex]->setChecked(true);
}

// The row holds heroes or skins, and the record tells which. A skin is marked here and reported
// with its hero's key. A hero is only reported; its card is marked when selectHero is called.
void CWWidgetHeroHScroll::onClickItem(int dataIndex)
{
    const auto* record = static_cast<const PickingCardData*>(heroList_->itemDataAt(dataIndex));
    if (!record || !record->hero)
        return;
    if (record->skinCard) {
        heroList_->setSelectedIndex(dataIndex);
        emit skinSelection(record->hero->key(), record->skin);
        return;
    }
    // Asks for the keys held at this moment. The comparison is exact: Shift alone recommends the
    // hero, while Shift with Ctrl counts as a normal click.
    if (QGuiApplication::queryKeyboardModifiers() == Qt::ShiftModifier)
        emit heroRecommend(record->hero->key());
    else
        emit heroLabelSelection(record->hero->key());
}

void CWWidgetHeroHScroll::onDoubleClickItem(int dataIndex)
{
    const auto* record = static_cast<const PickingCardData*>(heroList_->itemDataAt(dataIndex));
    // Skin cards are left out, so a double click means something only while heroes are listed.
    if (record && record->hero && !record->skinCard)
        emit doubleClickedHero(record->hero->key());
}

// Shows exactly one of the two rows. The box is set as well, so it also matches when this slot is
// called from code.
void CWWidgetHeroHScroll::setAsBannedPage(bool banned)
{
    bannedList_->setVisible(banned);
    heroList_->setVisible(!banned);
    ui_.banned->setChecked(banned);
}

void CWWidgetHeroHScroll::onBanAnimationFinish()
{
    // The box appears only once the animation is over, and only in mode 2; setPickMode has hidden
    // it before.
    ui_.banned->setVisible(pickMode_ == 2);
}
