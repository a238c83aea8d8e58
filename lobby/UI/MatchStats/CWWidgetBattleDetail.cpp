/*
 * Shows the players of a match as a selectable list and the figures of the selected one beside it.
 * buildForm() lays out the widgets from a table and files each value label in values_ under its
 * name; showPlayerDetail() later writes to the labels by those names. fillPlayerList() makes a row
 * per used slot of the match record and selects the local player. A change of selection runs
 * through onCurrentItemChanged() to onPlyerListItemClick(), which finds the player again by
 * nickname. The record is borrowed, so it must be set before the list is filled and outlive its
 * use here.
 */
#include "UI/MatchStats/CWWidgetBattleDetail.h"

#include "UI/Toolkit/Forms/FormParts.h"
#include "UI/MatchStats/MatchStatNumber.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>

#include "Products/HeroProduct.h"
#include "Products/IProduct.h"
#include "Products/StoreDataService.h"
#include "Services/LobbyQueries.h"
#include "UI/Toolkit/Badges/CWWidgetUserIdentifier.h"
#include "UI/Toolkit/CWFlickeringBackground.h"
#include "UI/Toolkit/QClickableLabel.h"
#include "UI/Toolkit/UserIdentifierInfo.h"
#include "UI/Toolkit/StyleSheetUrl.h"
#include "Utils/DecimalText.h"

namespace {

using matchstats::make;

// The lookup asks for the hero kind, which is what the downcast rests on. The result can be null,
// and callers test for it.
const HeroProduct* battleDetailFindHero(const std::string& key)
{
    return static_cast<const HeroProduct*>(StoreDataService::getInstance()->findProductByKind(key, ProductTypeHero));
}

// One line of a panel: the height it sits at, the object name and text of its caption, and the
// name of its value label, which is also the key in values_.
struct Row
{
    int y;
    const char* caption;
    const char* text;
    const char* value;
};

} // namespace

int maxKillStreak(const Data::MatchPlayerStat& e)
{
    // Longest streak first, because the first hit is returned: with ks10 at "1" and ks3 at "4" the
    // answer is 10. The counters are compared as text, so exactly "0" means none.
    const std::pair<int, const std::string*> counters[] = {{15, &e.ks15}, {10, &e.ks10}, {9, &e.ks9}, {8, &e.ks8},
        {7, &e.ks7}, {6, &e.ks6}, {5, &e.ks5}, {4, &e.ks4}, {3, &e.ks3}};
    for (const auto& c : counters) {
        if (*c.second != "0")
            return c.first;
    }
    return 0;
}

CWWidgetBattleDetailListItem::CWWidgetBattleDetailListItem(QWidget* parent) : QWidget(parent)
{
    setObjectName("CWWidgetBattleDetailListItem");
    setWindowTitle("CWWidgetBattleDetailListItem");
    resize(279, 40);
    QWidget* container = make<QWidget>(this, "container", 0, 0, 279, 40);
    container->setCursor(Qt::PointingHandCursor);
    // Background and mask are larger than the 279 by 40 container, which clips them at its edges.
    wgtBg_ = make<CWFlickeringBackground>(container, "wgtBg", 0, 0, 286, 44);
    lblMask_ = make<QLabel>(container, "lblMask", 0, 0, 286, 44);
    lblMask_->setStyleSheet("background-color: rgba(5, 0, 3, 140);");
    level_ = make<QLabel>(container, "level", 200, 12, 61, 20);
    level_->setStyleSheet("font: 75 14px \"arial\"; color: #502c12;");
    level_->setText("TextLabel");
    heroName_ = make<QLabel>(container, "heroName", 62, 12, 91, 20);
    heroName_->setStyleSheet("font: 75 14px \"微软雅黑\"; color: #1d0100;");
    heroName_->setText("TextLabel");
    avatar_ = make<QLabel>(container, "avatar", 0, 0, 60, 40);
    for (QWidget* w : std::initializer_list<QWidget*>{level_, heroName_, avatar_})
        w->setCursor(Qt::PointingHandCursor);
    // raise() puts a widget on top of its siblings, so the order here is the stacking: background,
    // dimming mask, then texts and avatar, which the mask must not cover.
    for (QWidget* w : std::initializer_list<QWidget*>{wgtBg_, lblMask_, level_, heroName_, avatar_})
        w->raise();
}

CWWidgetBattleDetailListItem::~CWWidgetBattleDetailListItem() = default;

QWidget* CWWidgetBattleDetailListItem::child(const char* name) const
{
    return findChild<QWidget*>(name);
}

void CWWidgetBattleDetailListItem::setPlayer(const std::string& heroKey, const std::string& proficiencyLevel,
    const std::string& level, const std::string& name)
{
    // Kept because onPlyerListItemClick() matches the row to a player of the record by this name.
    nickname = name;
    const HeroProduct* hero = battleDetailFindHero(heroKey);
    if (hero)
        heroName_->setText(QString::fromWCharArray(hero->displayName()));
    level_->setText("Lv " + QString::fromStdString(level));
    // An unknown hero has no proficiency picture, so the key stays empty and the name label is
    // left as it was.
    const std::string key = hero ? hero->getProficiencyIcon(asciiToInt(proficiencyLevel), true) : std::string();
    avatar_->setStyleSheet("border-image: " + gameDataPictureUrl(key));
}

// Switches the flickering background and the mask against each other and recolours the texts to
// suit. The flicker is stopped as well as hidden, so that unselected rows do not keep it running.
void CWWidgetBattleDetailListItem::setSelected(bool selected)
{
    if (selected) {
        wgtBg_->show();
        wgtBg_->start();
        lblMask_->hide();
    } else {
        wgtBg_->hide();
        wgtBg_->stop(true);
        lblMask_->show();
    }
    const QString style("color: %1; font: 14px \"Microsoft YaHei\";");
    heroName_->setStyleSheet(style.arg(selected ? "#1d0100" : "#b9916b"));
    level_->setStyleSheet(style.arg(selected ? "#502c12" : "#82634a"));
}

CWWidgetBattleDetail::CWWidgetBattleDetail(QWidget* parent) : QWidget(parent)
{
    // Must come first: the connection below needs the list that buildForm() makes.
    buildForm();
    avatar_->setCursor(Qt::ArrowCursor);
    connect(playerList_, SIGNAL(currentItemChanged(QListWidgetItem*, QListWidgetItem*)), this,
        SLOT(onCurrentItemChanged(QListWidgetItem*, QListWidgetItem*)));
}

CWWidgetBattleDetail::~CWWidgetBattleDetail() = default;

QWidget* CWWidgetBattleDetail::child(const char* name) const
{
    return findChild<QWidget*>(name);
}

// Returns the text now shown for a figure, such as "gold" or "APM". An unknown name gives an empty
// string.
QString CWWidgetBattleDetail::value(const char* name) const
{
    const auto it = values_.find(name);
    return it == values_.end() ? QString() : it->second->text();
}

// Creates the list on the left and, on the right, the header with hero and badge above three
// panels. The panels come from one table, so a new figure needs a row there and a matching write
// in showPlayerDetail().
void CWWidgetBattleDetail::buildForm()
{
    setObjectName("CWWidgetBattleDetail");
    setWindowTitle("CWWidgetBattleDetail");
    resize(1180, 474);
    QWidget* container = make<QWidget>(this, "container", 0, 0, 1180, 474);
    // The list sits 4 pixels high, equal to the item spacing set below, so the gap above the first
    // row falls outside the container.
    playerList_ = make<QListWidget>(container, "playerList", 0, -4, 279, 480);
    playerList_->setFocusPolicy(Qt::NoFocus);
    playerList_->setStyleSheet("#playerList::item\n{\n\tbackground-color:transparent;\n}");
    playerList_->setFrameShape(QFrame::NoFrame);
    playerList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    playerList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    playerList_->setAutoScroll(false);
    playerList_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    playerList_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    playerList_->setSpacing(4);
    QWidget* detail = make<QWidget>(container, "detailContainer", 287, 0, 894, 474);
    detail->setStyleSheet("#detailContainer\n{\n\tbackground-repeat: no-repeat;\n\tbackground-color: transparent;\n}");

    const QString caption = "font: 75 14px \"微软雅黑\"; color: #7d7e89;";
    const QString valueStyle = "font: 75 14px \"微软雅黑\"; color: #adb0bd;";
    // The layout of one panel: its place and width, its title bar, its title and icon, and the
    // width shared by its value labels.
    struct Panel
    {
        const char* name;
        int x;
        int width;
        const char* bar;
        int barWidth;
        int barHeight;
        const char* title;
        const char* titleText;
        const char* icon;
        int iconIndex;
        int valueWidth;
        std::vector<Row> rows;
    };
    // The last string of each row becomes a key of values_. showPlayerDetail() uses those keys
    // without a null check, so a rename must be made in both places.
    const Panel panels[] = {
        {"profile", 0, 291, "label", 291, 40, "labelProfile", "概 况", "widget", 1, 90,
            {{60, "labelAPM", "APM : ", "APM"}, {90, "labelKillSo", "杀死小兵 : ", "teamcreepkills"},
                {120, "labelWard", "反补小兵 : ", "denies"}, {150, "labelPG_4", "获取神符 : ", "powerups"},
                {180, "labelKWM", "杀死野怪 : ", "neutralcreepkills"}, {210, "labelPG_3", "击杀金刚：", "bosskill"},
                {240, "labelPG", "侦查守卫 : ", "flamingeyes"}, {270, "labelPG_2", "真视守卫 : ", "manaeyes"}}},
        {"details", 299, 291, "label_2", 303, 42, "labelDetail", "详 细", "widget_2", 2, 90,
            {{60, "label_14", "金钱 /分: ", "gold"}, {100, "label_16", "经验 /分: ", "exp"},
                {140, "label_18", "杀人数 : ", "herokills"}, {180, "label_20", "死亡数 : ", "deaths"},
                {220, "label_22", "助攻数 : ", "heroassists"}}},
        {"deed", 598, 295, "label_3", 295, 42, "labelDeeds", "事 迹", "widget_3", 3, 70,
            {{60, "label_24", "最高连杀数 : ", "ksMaxMultiKill"}, {100, "label_26", "双杀 : ", "doublekill"},
                {140, "label_28", "帽子戏法 : ", "triplekill"}, {180, "label_30", "四连斩 : ", "quadkill"},
                {220, "label_32", "抹杀殆尽 : ", "annihilation"}, {260, "label_34", "嗜血狂魔 : ", "bloodlust"}}},
    };
    // Holds the panels for the raise() calls at the end; its size must match the number of entries
    // in the table.
    QWidget* panelWidgets[3];
    int p = 0;
    for (const Panel& panel : panels) {
        QWidget* w = make<QWidget>(detail, panel.name, panel.x, 131, panel.width, 344);
        // The style is bound to the panel's own object name, so the labels inside do not inherit
        // the dark background.
        w->setStyleSheet(QString("#%1\n{\n\tbackground-repeat: no-repeat;\n\tbackground-color: rgba(0, 0, 0, 140);\n}")
                             .arg(panel.name));
        QLabel* bar = make<QLabel>(w, panel.bar, 0, 0, panel.barWidth, panel.barHeight);
        bar->setStyleSheet("background-color: rgba(0, 0, 0, 80);");
        bar->raise();
        for (const Row& row : panel.rows) {
            QLabel* c = make<QLabel>(w, row.caption, 20, row.y, 110, 20);
            c->setStyleSheet(caption);
            c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            c->setText(QString::fromUtf8(row.text));
            if (std::string(row.caption) == "labelAPM")
                c->setLayoutDirection(Qt::RightToLeft);
            QLabel* v = make<QLabel>(w, row.value, 160, row.y, panel.valueWidth, 20);
            v->setStyleSheet(valueStyle);
            v->setText("TextLabel");
            // The map only points at the label; its panel, as the Qt parent, owns it.
            values_[row.value] = v;
            c->raise();
            v->raise();
        }
        QLabel* title = make<QLabel>(w, panel.title, 120, 10, 50, 20);
        title->setStyleSheet("color: #adb0bd; font: 75 14px \"微软雅黑\";");
        title->setAlignment(Qt::AlignCenter);
        title->setText(QString::fromUtf8(panel.titleText));
        QWidget* icon = make<QWidget>(w, panel.icon, 100, 8, 23, 23);
        icon->setStyleSheet(QString("background-image:url(:/newLauncher/matchStats/x%1.png)").arg(panel.iconIndex));
        title->raise();
        icon->raise();
        panelWidgets[p++] = w;
    }
    avatar_ = make<QClickableLabel>(detail, "avatar", 6, 6, 110, 110);
    avatar_->setScaledContents(true);
    const QString heroLine = "font: 75 14px \"微软雅黑\"; color: #82634a;";
    labelHeroName_ = make<QLabel>(detail, "labelHeroName", 130, 34, 115, 21);
    labelHeroName_->setStyleSheet(heroLine);
    labelHeroName_->setText(QString::fromUtf8("不要问我从哪里来"));
    labelLevel_ = make<QLabel>(detail, "labelLevel", 250, 34, 54, 20);
    labelLevel_->setStyleSheet(heroLine);
    labelLevel_->setText("level");
    identifier_ = make<CWWidgetUserIdentifier>(detail, "identifier", 130, 10, 371, 24);
    identifier_->setContextMenuPolicy(Qt::NoContextMenu);
    identifier_->setMedalHidden(true);
    lblHeroBg_ = make<QLabel>(detail, "lblHeroBg", 294, 0, 600, 123);
    QLabel* mask = make<QLabel>(detail, "lblMask", 0, 0, 1212, 123);
    mask->setStyleSheet("background-color: rgba(0, 0, 0, 170);");
    // The last one raised lies on top. The mask goes first and so ends below the hero picture, the
    // panels and the texts, darkening just what is behind them.
    for (QWidget* w : std::initializer_list<QWidget*>{mask, lblHeroBg_, panelWidgets[0], panelWidgets[1],
             panelWidgets[2], avatar_, labelHeroName_, labelLevel_, identifier_})
        w->raise();
}

void CWWidgetBattleDetail::clearPlayerList()
{
    // An empty list is also what allows fillPlayerList() to build again; without this call a new
    // record would leave the old rows in place.
    playerList_->clear();
}

// Makes a row for each used slot and shows one player's details at once: the local player if
// listed, otherwise the first player found.
void CWWidgetBattleDetail::fillPlayerList()
{
    // Rows already present are kept, so repeated calls do not double the list.
    if (!record_ || playerList_->count() != 0)
        return;
    int firstUsed = -1;
    bool localListed = false;
    for (int i = 0; i < Data::MatchStatStructure::kPlayerSlots; ++i) {
        const Data::MatchPlayerStat& entry = record_->players[i];
        // A slot without an account id is unused and gets no row, so row numbers and slot numbers
        // can differ.
        if (entry.accountId.empty())
            continue;
        if (firstUsed < 0)
            firstUsed = i;
        // Made without a parent: setItemWidget() below gives the row to the list, which deletes it
        // along with its item.
        CWWidgetBattleDetailListItem* row = new CWWidgetBattleDetailListItem();
        row->setPlayer(entry.heroClientName, entry.proficiency.level, entry.level, entry.nickname);
        QListWidgetItem* item = new QListWidgetItem();
        // The item does not take its size from the widget placed on it, so the row size is given
        // here.
        item->setSizeHint(QSize(279, 40));
        playerList_->setSpacing(4);
        playerList_->addItem(item);
        playerList_->setItemWidget(item, row);
        if (entry.nickname == record_->localPlayerName) {
            localListed = true;
            // Comes after setItemWidget(), because the change signal runs onCurrentItemChanged()
            // at once and that looks up the row's widget.
            playerList_->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
            showPlayerDetail(entry);
            row->setSelected(true);
        } else {
            row->setSelected(false);
        }
    }
    // Row 0 belongs to slot firstUsed: with slots 0 and 1 empty, row 0 shows players[2]. The
    // highlight is set by the change signal.
    if (!localListed && firstUsed >= 0) {
        playerList_->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
        showPlayerDetail(record_->players[firstUsed]);
    }
}

// Moves the highlight and then shows the new player. Either item may be null: previous on the
// first selection, current when nothing is selected any more.
void CWWidgetBattleDetail::onCurrentItemChanged(QListWidgetItem* current, QListWidgetItem* previous)
{
    if (current) {
        if (auto* row = qobject_cast<CWWidgetBattleDetailListItem*>(playerList_->itemWidget(current)))
            row->setSelected(true);
    }
    if (previous) {
        if (auto* row = qobject_cast<CWWidgetBattleDetailListItem*>(playerList_->itemWidget(previous)))
            row->setSelected(false);
    }
    onPlyerListItemClick(current);
}

// Finds the clicked player in the record by the nickname kept in the row. The first equal nickname
// wins, and with no match the details stay as they are.
void CWWidgetBattleDetail::onPlyerListItemClick(QListWidgetItem* item)
{
    if (!item || !record_)
        return;
    auto* row = qobject_cast<CWWidgetBattleDetailListItem*>(playerList_->itemWidget(item));
    if (!row)
        return;
    for (const Data::MatchPlayerStat& entry : record_->players) {
        if (entry.nickname == row->nickname) {
            showPlayerDetail(entry);
            return;
        }
    }
}

// Scales the figure to sixty seconds of match time: 12000 over 1800 seconds gives 400. The
// division drops the fraction. Without a record the duration counts as 0, which gives "0" and
// avoids dividing by it.
QString CWWidgetBattleDetail::goldPerMinute(const std::string& gold) const
{
    const int duration = record_ ? asciiToInt(record_->timePlayed) : 0;
    if (duration <= 0)
        return "0";
    // 64 bits for the product and the result: a large figure over a short match must not overflow.
    return QString::number(static_cast<qint64>(int64_t(matchStatNumber(gold)) * 60 / duration));
}

// Nothing in the formula is specific to gold, so experience shares it.
QString CWWidgetBattleDetail::expPerMinute(const std::string& exp) const
{
    return goldPerMinute(exp);
}

// Writes one player's entry into the header and the three panels. It takes everything from the
// entry except the match duration, which the two per-minute figures read from record_; the record
// must therefore be the one the entry belongs to.
void CWWidgetBattleDetail::showPlayerDetail(const Data::MatchPlayerStat& e)
{
    if (const HeroProduct* hero = battleDetailFindHero(e.heroClientName)) {
        labelHeroName_->setText(QString::fromWCharArray(hero->displayName()));
        const QImage picture(QString::fromStdString(getLocalGameDataDir() + hero->getSkinText4()));
        // The hero picture is flipped left to right, not top to bottom.
        lblHeroBg_->setPixmap(QPixmap::fromImage(picture.mirrored(true, false)));
    }
    labelLevel_->setText("Lv " + QString::fromStdString(e.level));
    values_["APM"]->setText(QString::number(e.actionsPerMinute));
    // Figures shown exactly as the record spells them. Those that need a number or a calculation,
    // such as gold per minute, are written separately.
    const std::pair<const char*, const std::string*> texts[] = {{"neutralcreepkills", &e.neutralCreepKills},
        {"doublekill", &e.doubleKills}, {"triplekill", &e.tripleKills}, {"quadkill", &e.quadKills},
        {"annihilation", &e.annihilations}, {"bloodlust", &e.bloodlust}, {"deaths", &e.deaths},
        {"herokills", &e.heroKills}, {"heroassists", &e.heroAssists}, {"teamcreepkills", &e.teamCreepKills},
        {"denies", &e.denies}, {"bosskill", &e.bossKills}, {"powerups", &e.powerUps}, {"flamingeyes", &e.flamingEyes},
        {"manaeyes", &e.manaEyes}};
    // operator[] would insert a null label for an unknown name, so each name here must have a row
    // in buildForm().
    for (const auto& t : texts)
        values_[t.first]->setText(QString::fromStdString(*t.second));
    values_["gold"]->setText(goldPerMinute(e.gold));
    values_["exp"]->setText(expPerMinute(e.exp));
    values_["ksMaxMultiKill"]->setText(QString::number(maxKillStreak(e)));
    avatar_->setPixmap(QPixmap(QString::fromStdString(getAccountIconPath(e.selectedIcon))));
    UserIdentifierInfo info;
    info.setNickname(e.nickname.c_str())
        .setMedalLevel(e.accountRank)
        .setPraiseCount(e.likedCount)
        .setZuIdentifier(e.privileges)
        .setFlag0(true);
    identifier_->setNicknameStyleSheet(QString::fromUtf8("color:#b9916b; font: 16px \"微软雅黑\";"));
    identifier_->setIdentifierInfo(info, true, true, true);
}
