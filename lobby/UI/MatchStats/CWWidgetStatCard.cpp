/*
 * Fills one player's row of match statistics in either of two layouts behind one interface. The
 * holder makes a card in setSide and passes later calls on to it; calls made before that are
 * dropped, not remembered. The shared base writes to labels that the derived constructors create.
 * Some setters read what earlier ones left: on the left card setSelf uses the team flag, and
 * setHero measures the hero name. Item pictures can go through a texture cache handed in from
 * outside, which must outlive its use by the cards.
 */
#include "UI/MatchStats/CWWidgetStatCard.h"

#include "UI/Toolkit/Forms/FormParts.h"

#include <QCursor>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>

#include "Controllers/UISignals.h"
#include "DataResLoader/GameDataConfig.h"
#include "Products/HeroProduct.h"
#include "Products/IProduct.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/Badges/CWWidgetHeroProficiencyStar.h"
#include "UI/Toolkit/Badges/CWWidgetUserIdentifier.h"
#include "UI/Toolkit/CWFlickeringBackground.h"
#include "UI/Toolkit/QClickableLabel.h"
#include "UI/Toolkit/StyleSheetOnce.h"
#include "UI/Toolkit/UICommonFun.h"
#include "UI/Toolkit/Dialogs/CWDialogProficiencyTips.h"
#include "UI/Toolkit/StyleSheetUrl.h"
#include "Utils/DecimalText.h"

namespace {

const char* const kDefaultItem = ":/newLauncher/matchStats/default.png";

using matchstats::make;

// border-image stretches the picture over the label's rectangle, so the file's own size does not
// matter.
QLabel* statCardImageLabel(QWidget* parent, const char* name, int x, int y, int w, int h, const char* image)
{
    QLabel* label = make<QLabel>(parent, name, x, y, w, h);
    label->setStyleSheet("border-image: " + styleSheetUrl(image) + ";");
    return label;
}

} // namespace

// A key that does not decode is stored as a null image, so later calls return false without
// another attempt until clear(). image is written only on success. decodes_ counts attempts,
// failed ones included, and clear() does not reset it.
bool ItemTextureCache::get(const std::string& key, int size, QImage& image)
{
    const std::pair<std::string, int> id(key, size);
    auto it = images_.find(id);
    if (it == images_.end()) {
        QImage decoded;
        ++decodes_;
        if (!g_gameDataConfig.loadGameTexture(key, decoded, size))
            decoded = QImage();
        it = images_.emplace(id, decoded).first;
    }
    if (it->second.isNull())
        return false;
    // QImage shares its pixels and copies them on write, so a caller can alter its image without
    // changing the cached one.
    image = it->second;
    return true;
}

IStatCard::~IStatCard() = default;

// The arguments set how item slots behave: the left card asks for textures of size 30 and draws
// the default picture for an empty key, the right one asks for 31 and skips such a slot.
CWStatCardBase::CWStatCardBase(QWidget* parent, int itemSize, bool emptyKeyShowsDefault)
    : QWidget(parent), itemSize_(itemSize), emptyKeyShowsDefault_(emptyKeyShowsDefault)
{
}

QWidget* CWStatCardBase::child(const char* name) const
{
    return findChild<QWidget*>(name);
}

// Runs at the end of the derived constructors, because the badge and the avatar do not exist yet
// in the base constructor. The SIGNAL and SLOT texts are matched at run time: a renamed slot still
// compiles but no longer connects.
void CWStatCardBase::connectClicks()
{
    connect(identifier_, SIGNAL(clicked()), this, SLOT(onShowUserData()));
    connect(avatarLabel_, SIGNAL(clicked()), this, SLOT(onShowUserData()));
}

void CWStatCardBase::setHeroName(const QString& name)
{
    hero_->setText(name);
    // Fits the label to the new name; the minimum height of 21 set by both forms still holds.
    hero_->adjustSize();
}

// Pairs keys with labels by position and stops at the shorter list: four keys leave the last two
// labels alone. A skipped slot keeps its former picture, so call clearItems first when a card is
// reused.
void CWStatCardBase::setItems(const std::vector<std::string>& items)
{
    for (std::size_t i = 0; i < itemLabels_.size() && i < items.size(); ++i) {
        QImage image;
        if (items[i].empty()) {
            if (!emptyKeyShowsDefault_)
                continue;
            image.load(kDefaultItem, "png");
        } else if (textures_ ? !textures_->get(items[i], itemSize_, image)
                             : !g_gameDataConfig.loadGameTexture(items[i], image, itemSize_)) {
            continue;
        } else {
            // Only game textures are flipped top to bottom; the default picture is shown as
            // loaded. The cache holds the unflipped image, so the flip is repeated at each use.
            image = image.mirrored(false, true);
        }
        itemLabels_[i]->setAlignment(Qt::AlignCenter);
        itemLabels_[i]->setPixmap(QPixmap::fromImage(image));
    }
}

void CWStatCardBase::setBattleScore(int kills, int deaths, int assists, const std::string& gold)
{
    gold_->setText(QString::fromStdString(gold));
    // Kills 7, deaths 2 and assists 11 read as 7/2/11.
    achievement_->setText(QString("%1/%2/%3").arg(kills).arg(deaths).arg(assists));
}

void CWStatCardBase::setIdentifierInfo(const UserIdentifierInfo& info)
{
    // A null nickname becomes empty text. The copy passed to the badge then points into nickname_,
    // not at the caller's buffer, so nickname_ must be assigned before its c_str() is taken.
    nickname_ = info.nickname ? info.nickname : "";
    UserIdentifierInfo own = info;
    own.nickname = nickname_.c_str();
    identifier_->setMedalHidden(true);
    identifier_->setIdentifierInfo(own, true, true, false);
}

void CWStatCardBase::onShowUserData()
{
    // The flag is read at click time, so setClickable takes effect without touching the
    // connections.
    if (clickable_)
        UISignals::instance()->showUserInfo(nickname_);
}

CWWidgetLeftStatCard::CWWidgetLeftStatCard(QWidget* parent) : CWStatCardBase(parent, 30, true)
{
    setObjectName("WidgetLeftStatCard");
    setWindowTitle("Form");
    resize(586, 62);
    container_ = make<QWidget>(this, "container", 0, 0, 586, 62);
    hero_ = make<QLabel>(container_, "hero", 99, 30, 81, 21);
    hero_->setMinimumHeight(21);
    hero_->setStyleSheet("font: bold 12pt \"微软雅黑\"; color: white;");
    QWidget* objs = make<QWidget>(container_, "objs", 376, 16, 200, 30);
    // Six labels of 30 at a step of 34: the last starts at 170 and ends at 200, the width of objs.
    for (int i = 0; i < 6; ++i)
        itemLabels_.push_back(make<QLabel>(objs, QString("obj%1").arg(i + 1).toLatin1().constData(), 34 * i, 0, 30, 30));
    QLabel* kill = statCardImageLabel(container_, "label_2", 300, 34, 18, 18, ":/newLauncher/matchStats/kill.png");
    achievement_ = make<QLabel>(container_, "achievement", 324, 34, 95, 21);
    achievement_->setStyleSheet("font: bold 12px \"arial\"; color: #502c12;");
    QLabel* coin = statCardImageLabel(container_, "label_4", 300, 10, 18, 18, ":/newLauncher/matchStats/gold02.png");
    gold_ = make<QLabel>(container_, "gold", 324, 10, 45, 21);
    gold_->setStyleSheet("font: bold 12px \"arial\"; color: #1d0100;");
    identifier_ = make<CWWidgetUserIdentifier>(container_, "identifier", 99, 6, 201, 24);
    lblMask_ = make<QLabel>(container_, "lblMask", 0, 0, 602, 62);
    lblMask_->setStyleSheet("background-color: rgba(5, 0, 3, 140);");
    avatarLabel_ = make<QClickableLabel>(container_, "avatarLabel", 0, 0, 99, 62);
    wgtBg_ = make<CWFlickeringBackground>(container_, "wgtBg", 0, 0, 604, 60);
    levelContainer_ = make<QWidget>(container_, "levelContainer", 184, 30, 128, 20);
    proficiency_ = make<CWWidgetHeroProficiencyStar>(levelContainer_, "proficiency", 39, -2, 88, 20);
    lblLevel_ = make<QLabel>(levelContainer_, "lblLevel", 0, 0, 35, 16);
    lblLevel_->setStyleSheet("font: 14px \"Microsoft YaHei\"; color: #82634a;");
    // Each raise() puts its widget on top of the earlier ones, so the list runs from bottom to
    // top. The background and the mask come first; placed later, the mask would dim the texts and
    // the avatar too.
    for (QWidget* w : std::initializer_list<QWidget*>{wgtBg_, lblMask_, hero_, objs, kill, achievement_, coin, gold_,
             identifier_, avatarLabel_, levelContainer_})
        w->raise();
    avatarTip_ = new CWDialogProficiencyTips(this);
    avatarTip_->hide();
    connectClicks();
}

CWWidgetLeftStatCard::~CWWidgetLeftStatCard() = default;

void CWWidgetLeftStatCard::hideCard() { container_->hide(); }
void CWWidgetLeftStatCard::showCard() { container_->show(); }

// Call setFirstTeam first: it only stores the flag, and the colours are chosen here. The player's
// own row ignores the team, shows the flickering background and drops the mask; other rows do the
// reverse.
void CWWidgetLeftStatCard::setSelf(bool self)
{
    struct Look
    {
        const char* nickname;
        const char* text;
        const char* gold;
        const char* score;
    };
    static const Look kSelf{"#1d0100", "#502c12", "#502c12", "#502c12"};
    static const Look kFirst{"#b9916b", "#82634a", "#82634a", "#82634a"};
    static const Look kSecond{"#adb0bd", "#7d7e89", "#adb0bd", "#7d7e89"};
    const Look& look = self ? kSelf : (firstTeam_ ? kFirst : kSecond);
    if (self) {
        wgtBg_->show();
        wgtBg_->start();
        lblMask_->hide();
    } else {
        wgtBg_->hide();
        wgtBg_->stop(true);
        lblMask_->show();
    }
    nicknameStyle_ = QString("color: %1; font: 16px \"Microsoft YaHei\";").arg(look.nickname);
    identifier_->setNicknameStyleSheet(nicknameStyle_);
    const QString text = QString("color: %1; font: 14px \"Microsoft YaHei\";").arg(look.text);
    setStyleSheetOnce(hero_, text);
    setStyleSheetOnce(lblLevel_, text);
    setStyleSheetOnce(gold_, QString("color: %1; font: bold 12px \"arial\";").arg(look.gold));
    setStyleSheetOnce(achievement_, QString("color: %1; font: bold 12px \"arial\";").arg(look.score));
}

void CWWidgetLeftStatCard::setLevel(const QString& level)
{
    lblLevel_->setText("LV " + level);
}

// Call setHeroName and setSelf first, since the stars are placed by the width of the name in the
// label's current font. Later changes to either do not move them.
void CWWidgetLeftStatCard::setHero(const std::string& heroKey, const std::string& proficiency)
{
    const int level = asciiToInt(proficiency);
    std::string key;
    // The cast has no run-time check and relies on the lookup being limited to ProductTypeHero.
    // Without a product the key stays empty.
    if (const IProduct* product = StoreDataService::getInstance()->findProductByKind(heroKey, ProductTypeHero))
        key = static_cast<const HeroProduct*>(product)->getProficiencyIcon(level, true);
    setStyleSheetOnce(avatarLabel_, "border-image: " + gameDataPictureUrl(key));
    const int textWidth = QFontMetrics(hero_->font()).horizontalAdvance(hero_->text());
    // A name 60 pixels wide puts the level at 99 + 60 + 5 = 164. The level text and the stars are
    // children of levelContainer_ and move with it.
    levelContainer_->move(hero_->x() + textWidth + 5, 33);
    proficiency_->setStars(level, false);
}

void CWWidgetLeftStatCard::clearItems()
{
    // Ten rows clear their six items on every load: the picture is read once.
    QPixmap empty;
    // QPixmapCache may evict an entry at any time, so a miss loads the picture again.
    if (!QPixmapCache::find(QLatin1String(kDefaultItem), &empty)) {
        empty.load(kDefaultItem);
        QPixmapCache::insert(QLatin1String(kDefaultItem), empty);
    }
    for (QLabel* label : itemLabels_) {
        label->setPixmap(empty);
        label->setAlignment(Qt::AlignCenter);
    }
}

CWWidgetRightStatCard::CWWidgetRightStatCard(QWidget* parent) : CWStatCardBase(parent, 31, false)
{
    setObjectName("WidgetRightStatCard");
    setWindowTitle("Form");
    resize(541, 76);
    widget_ = make<QWidget>(this, "widget", 0, 0, 541, 76);
    widget_->setStyleSheet("#widget[self=\"true\"] { background-image: url(:/newRes/lobby_ui/background_image/self_bg.png); "
                           "background-repeat: no-repeat; background-color: transparent; }");
    QWidget* avatar = make<QWidget>(widget_, "avatar", 263, 5, 66, 66);
    avatar->setStyleSheet("#avatar { border: 1px solid #3e5b9d; }");
    avatarLabel_ = make<QClickableLabel>(avatar, "avatarLabel", 1, 1, 64, 64);
    const char* const whiteBold = "color: white; font: bold 12pt \"微软雅黑\";";
    hero_ = make<QLabel>(widget_, "hero", 338, 30, 100, 21);
    hero_->setMinimumHeight(21);
    hero_->setStyleSheet(whiteBold);
    level_ = make<QLabel>(widget_, "level", 441, 30, 91, 21);
    level_->setMinimumHeight(21);
    level_->setStyleSheet(whiteBold);
    achievement_ = make<QLabel>(widget_, "achievement", 30, 2, 95, 21);
    achievement_->setStyleSheet(whiteBold);
    QWidget* objs = make<QWidget>(widget_, "objs", 5, 38, 211, 33);
    objs->setStyleSheet("QWidget { border: 1px solid #122a5c; }");
    // With the 1 pixel border on both sides, a label of 33 leaves 31 for the picture, the item
    // size given to the base. The last label starts at 2 + 35 * 5 = 177 and ends at 210, inside
    // the 211 of objs.
    for (int i = 0; i < 6; ++i)
        itemLabels_.push_back(make<QLabel>(objs, QString("obj%1").arg(i + 1).toLatin1().constData(), 2 + 35 * i, 0, 33, 33));
    gold_ = make<QLabel>(widget_, "gold", 172, 2, 45, 21);
    gold_->setStyleSheet(whiteBold);
    statCardImageLabel(widget_, "label_4", 151, 2, 19, 19, ":/newRes/lobby_ui/background_image/icon_gold.png");
    statCardImageLabel(widget_, "label_2", 6, 2, 19, 19, ":/newRes/lobby_ui/background_image/icon_prop.png");
    identifier_ = make<CWWidgetUserIdentifier>(widget_, "identifier", 338, 3, 200, 24);
    avatarTip_ = new CWDialogProficiencyTips(this);
    avatarTip_->hide();
    connectClicks();
    // A click also hides the tip. Slots run in the order they were connected, so the profile
    // request from connectClicks comes first.
    connect(avatarLabel_, SIGNAL(clicked()), this, SLOT(deleteLargeAvatarTips()));
    connect(avatarLabel_, SIGNAL(enter()), this, SLOT(createLargeAvatarTips()));
    connect(avatarLabel_, SIGNAL(leave()), this, SLOT(deleteLargeAvatarTips()));
}

CWWidgetRightStatCard::~CWWidgetRightStatCard() = default;

// Hides the inner widget and not the card itself, so the row keeps its place and size on the page.
void CWWidgetRightStatCard::hideCard() { widget_->hide(); }
void CWWidgetRightStatCard::showCard() { widget_->show(); }

void CWWidgetRightStatCard::setSelf(bool self)
{
    widget_->setProperty("self", self);
    // The style sheet picks the background by the self property, but Qt does not re-evaluate such
    // selectors when a property changes. Unpolish and polish make it do so.
    widget_->style()->unpolish(widget_);
    widget_->style()->polish(widget_);
    widget_->update();
}

void CWWidgetRightStatCard::setLevel(const QString& level)
{
    level_->setText(level);
}

void CWWidgetRightStatCard::setHero(const std::string& heroKey, const std::string& proficiency)
{
    setHeroProficiencyIcon(avatarLabel_, heroKey, proficiency, 2, 64);
    // The tip's picture is set together with the avatar's, so hovering only has to place and show
    // the tip.
    setHeroProficiencyIcon(avatarTip_->hero(), heroKey, proficiency, 3, 150);
}

void CWWidgetRightStatCard::clearItems()
{
    for (QLabel* label : itemLabels_)
        label->setPixmap(QPixmap());
}

void CWWidgetRightStatCard::createLargeAvatarTips()
{
    // The position is in screen coordinates: an avatar 64 wide at (500, 300) puts the tip at (566,
    // 300).
    const QPoint corner = avatarLabel_->mapToGlobal(QPoint(0, 0));
    avatarTip_->moveTip(corner.x() + avatarLabel_->width() + 2, corner.y());
    avatarTip_->show();
}

void CWWidgetRightStatCard::moveLargeAvatarTips()
{
    avatarTip_->moveTip(QCursor::pos().x(), QCursor::pos().y());
}

void CWWidgetRightStatCard::deleteLargeAvatarTips()
{
    avatarTip_->hide();
}

CWWidgetStatCard::CWWidgetStatCard(QWidget* parent, int side) : QWidget(parent), side_(side)
{
}

// The constructor only stores the side; the card is made here. It is a child of the holder, so Qt
// deletes it along with the holder.
void CWWidgetStatCard::setSide(int side)
{
    side_ = side;
    CWStatCardBase* card = nullptr;
    if (side == 0)
        card = new CWWidgetLeftStatCard(this);
    else if (side == 1)
        card = new CWWidgetRightStatCard(this);
    if (!card)
        return;
    card_ = card;
    // The card's constructor has already given it its size, 586 by 62 or 541 by 76, which becomes
    // the holder's minimum.
    setMinimumSize(card->size());
    // A child added to a parent that is already visible stays hidden until it is shown.
    card->show();
}

void CWWidgetStatCard::setTextureCache(ItemTextureCache* cache)
{
    // IStatCard has no texture cache, hence the cast to the base. Before setSide card_ is null,
    // the cast gives null and the cache is not kept.
    if (CWStatCardBase* card = dynamic_cast<CWStatCardBase*>(card_))
        card->setTextureCache(cache);
}

void CWWidgetStatCard::hideCard() { if (card_) card_->hideCard(); }
void CWWidgetStatCard::showCard() { if (card_) card_->showCard(); }
void CWWidgetStatCard::setSelf(bool self) { if (card_) card_->setSelf(self); }
void CWWidgetStatCard::setHeroName(const QString& name) { if (card_) card_->setHeroName(name); }
void CWWidgetStatCard::setLevel(const QString& level) { if (card_) card_->setLevel(level); }
void CWWidgetStatCard::setHero(const std::string& heroKey, const std::string& proficiency)
{
    if (card_)
        card_->setHero(heroKey, proficiency);
}
void CWWidgetStatCard::setItems(const std::vector<std::string>& items) { if (card_) card_->setItems(items); }
void CWWidgetStatCard::clearItems() { if (card_) card_->clearItems(); }
void CWWidgetStatCard::setBattleScore(int kills, int deaths, int assists, const std::string& gold)
{
    if (card_)
        card_->setBattleScore(kills, deaths, assists, gold);
}
void CWWidgetStatCard::setClickable(bool clickable) { if (card_) card_->setClickable(clickable); }
void CWWidgetStatCard::setIdentifierInfo(const UserIdentifierInfo& info) { if (card_) card_->setIdentifierInfo(info); }
void CWWidgetStatCard::setFirstTeam(bool firstTeam) { if (card_) card_->setFirstTeam(firstTeam); }
