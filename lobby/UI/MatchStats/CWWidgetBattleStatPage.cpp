/*
 * Shows one match result on three stacked pages (rewards, team statistics, details) under a row of
 * tabs. Loading copies the chosen record into the page, and the reward and detail pages work on
 * that same copy through a pointer, so nickname changes and later loads reach them without another
 * copy. A match of the logged-in user opens on the reward page; another player's match opens on
 * the statistics page with the reward tab disabled. The statistics rows are filled at most once
 * per load, on the first of several triggers, and a timer then gives the rows their items one card
 * per tick. Reports started on the reward page pass through the modal dialog here, and the result
 * goes back to that page.
 */
#include "UI/MatchStats/CWWidgetBattleStatPage.h"

#include "UI/Toolkit/Forms/FormParts.h"

#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <boost/shared_ptr.hpp>

#include "Data/ChatStructure.h"
#include "DataPool/LogicState.h"
#include "Services/LobbyQueries.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcTeamFinder.h"
#include "UI/MatchStats/CWDialogReport.h"
#include "UI/MatchStats/CWWidgetBattleDetail.h"
#include "UI/MatchStats/CWWidgetBattleReward.h"
#include "UI/MatchStats/CWWidgetStatCard.h"
#include "Products/HeroProduct.h"
#include "Products/IProduct.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/StyleSheetOnce.h"
#include "UI/Toolkit/UITranslation.h"
#include "UI/Toolkit/UserIdentifierInfo.h"
#include "UI/Toolkit/StyleSheetUrl.h"
#include "Utils/DecimalText.h"

namespace {

using matchstats::make;

// Takes the shared state by atomic load, so another thread may swap the pointer meanwhile. The
// returned shared_ptr keeps that one object alive while the caller reads it.
boost::shared_ptr<Data::ChatStructure> battleStatPageChatState()
{
    return boost::atomic_load(&DataPool::LogicState::chatState_);
}

// One local snapshot serves both the null check and the read; loading twice could test one object
// and use another. Without chat state the name is empty.
std::string selfName()
{
    const boost::shared_ptr<Data::ChatStructure> chat = battleStatPageChatState();
    return chat ? chat->getSelfName() : std::string();
}

std::string battleStatPageSelfId()
{
    const boost::shared_ptr<Data::ChatStructure> chat = battleStatPageChatState();
    return chat ? chat->getSelfId() : std::string();
}

// The stem picks five pictures: "btn_fun" gives btn_fun.png, then the _hover, _disable and _select
// variants, since arg() replaces each %1 in the sheet. Radio buttons under one parent are
// auto-exclusive in Qt, so checking one tab unchecks the others and no button group is needed.
QRadioButton* battleStatPageTabButton(QWidget* parent, const char* name, int x, const char* stem)
{
    QRadioButton* button = make<QRadioButton>(parent, name, x, 10, 88, 27);
    button->setCursor(Qt::PointingHandCursor);
    const QString base = QString(":/newLauncher/matchStats/%1").arg(stem);
    button->setStyleSheet(QString("QRadioButton::indicator { width: 88px; height: 27px; }"
                                  "QRadioButton::indicator:unchecked { image: url(%1.png); }"
                                  "QRadioButton::indicator:unchecked:hover { image: url(%1_hover.png); }"
                                  "QRadioButton::indicator:unchecked:disabled { image: url(%1_disable.png); }"
                                  "QRadioButton::indicator:checked { image: url(%1_select.png); }")
                              .arg(base));
    return button;
}

// The three places take kills, deaths and assists in that order. The colours follow the match
// result, not the side of the page: setTeamHeader puts this text on the right when the local
// player lost.
const char* const kWinnersTemplate =
    "<p><span style=\" font-size:18px; color:#82634a;\">[ </span><span style=\" font-size:18px; color:#b9916b;\">%1"
    "</span><span style=\" font-size:18px; color:#82634a;\"> / %2 / %3 ]</span></p>";
const char* const kLosersTemplate =
    "<p><span style=\" font-size:18px; color:#7d7e89;\">[ </span><span style=\" font-size:18px; color:#adb0bd;\">%1"
    "</span><span style=\" font-size:18px; color:#7d7e89;\"> / %2 / %3 ]</span></p>";

} // namespace

// A record counts as one's own when two things hold: its local player has the logged-in name, and
// one of its entries carries the logged-in account id. A matching name alone is not enough,
// because the loop still has to find the id.
bool isOthersMatchRecord(const Data::MatchStatStructure& record)
{
    if (selfName() != record.localPlayerName)
        return true;
    const std::string id = battleStatPageSelfId();
    for (const Data::MatchPlayerStat& entry : record.players) {
        if (entry.accountId == id)
            return false;
    }
    return true;
}

// The nickname is compared with the names as they stand in the record passed in, so for the page's
// own copy that means after replaceNicknames. The first match wins, and an unknown name gives an
// empty id.
std::string findAccountIdByNickname(const Data::MatchStatStructure& record, const std::string& nickname)
{
    for (const Data::MatchPlayerStat& entry : record.players) {
        if (entry.nickname == nickname)
            return entry.accountId;
    }
    return std::string();
}

// The table covers classes 0 to 10; anything outside gives a null string, which leaves the label
// blank. Classes 2 and 5 share one label. For class 6 updateMapTimeMode builds its own text and
// does not come here.
QString gameModeLabel(int matchClass)
{
    static const char* const kLabels[11] = {"未定义", "未定义", "匹配模式", "未定义", "未定义", "匹配模式", "人机模式",
        "未定义", "未定义", "公共房间", "未定义"};
    return matchClass >= 0 && matchClass <= 10 ? QString::fromUtf8(kLabels[matchClass]) : QString();
}

// Formats seconds as minutes and seconds, padding both to two digits: "65" gives 1 and 5, so
// "01:05". There is no hour part, so "3725" becomes "62:05". Empty input stays empty and does not
// turn into "00:00".
QString matchTimeText(const std::string& seconds)
{
    if (seconds.empty())
        return QString();
    const int n = asciiToInt(seconds);
    const int minutes = n / 60;
    const int rest = n - 60 * minutes;
    return QString("%1%2%3%4").arg(minutes < 10 ? "0" : "").arg(minutes).arg(rest < 10 ? ":0" : ":").arg(rest);
}

// buildForm has to run first, since everything below uses the widgets it creates. The dialog is
// given the page's parent rather than the page itself, and that parent may be null, which is why
// the destructor checks for it. All ten rows share one texture cache owned by the page.
CWWidgetBattleStatPage::CWWidgetBattleStatPage(QWidget* parent) : QWidget(parent)
{
    buildForm();
    reportDialog_ = new CWDialogReport(parentWidget());
    reportDialog_->hide();
    for (int i = 0; i < 5; ++i) {
        statCards_[i]->setSide(0);
        statCards_[i]->setFirstTeam(true);
        statCards_[i + 5]->setSide(0);
        statCards_[i + 5]->setFirstTeam(false);
        statCards_[i]->hide();
        statCards_[i + 5]->hide();
        statCards_[i]->setTextureCache(&itemTextures_);
        statCards_[i + 5]->setTextureCache(&itemTextures_);
    }
    stack_->setCurrentIndex(0);
    connect(battleRewardBtn_, SIGNAL(clicked()), this, SLOT(showRewardPage()));
    connect(statInfoBtn_, SIGNAL(clicked()), this, SLOT(showStatisticsPage()));
    connect(battleDetailBtn_, SIGNAL(clicked()), this, SLOT(showDetailPage()));
    connect(reward_, SIGNAL(showReportSig(const std::string&, const std::string&)), this,
        SLOT(onShowReportSig(const std::string&, const std::string&)));
    connect(reportDialog_, SIGNAL(sendReportSig(QString)), this, SLOT(onSendReport(const QString&)));
    connect(reward_, SIGNAL(animationFinished()), this, SLOT(onRewardAnimationFinished()));
}

CWWidgetBattleStatPage::~CWWidgetBattleStatPage()
{
    // Without a parent of its own the dialog is the page's to free.
    if (!reportDialog_->parent())
        delete reportDialog_;
}

// Searches the whole subtree by object name, so the names given in buildForm are lookup keys. An
// unknown name returns null.
QWidget* CWWidgetBattleStatPage::child(const char* name) const
{
    return findChild<QWidget*>(name);
}

void CWWidgetBattleStatPage::buildForm()
{
    setObjectName("WidgetBattleStatPage");
    setWindowTitle("Form");
    resize(1280, 730);
    QWidget* statContainer = make<QWidget>(this, "statContainer", 0, 0, 1280, 730);
    // The pages carry no index constant: 0 is rewards, 1 statistics and 2 details, purely from the
    // order of the addWidget calls below. The slots and showFirstPage use these numbers directly.
    stack_ = make<QStackedWidget>(statContainer, "stackBattle", 75, 153, 1180, 474);
    QWidget* rewardPage = new QWidget();
    rewardPage->setObjectName("battleRewardPage");
    reward_ = new CWWidgetBattleReward(rewardPage);
    reward_->setObjectName("battleReward");
    reward_->setGeometry(0, 0, 1180, 474);
    QWidget* statsPage = new QWidget();
    statsPage->setObjectName("battleStatisticsPage");
    QWidget* container = make<QWidget>(statsPage, "container", 0, 0, 1180, 474);
    winStatLabel_ = make<QLabel>(container, "winStatLabel", 270, 70, 191, 27);
    winStatLabel_->setStyleSheet("font: 18px \"arial\";");
    // The winners' and losers' templates are the page's own rich texts; only numbers fill them.
    winStatLabel_->setTextFormat(Qt::RichText);
    winStatLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    loseStatLabel_ = make<QLabel>(container, "loseStatLabel", 714, 70, 211, 27);
    loseStatLabel_->setStyleSheet("font: 18px \"arial\";");
    loseStatLabel_->setTextFormat(Qt::RichText);
    leftLabel_ = make<QLabel>(container, "leftLabel", 494, 20, 89, 89);
    leftLabel_->setStyleSheet("background-image: url(:/newLauncher/matchStats/win2.png);");
    rightLabel_ = make<QLabel>(container, "rightLabel", 594, 20, 89, 89);
    rightLabel_->setStyleSheet("background-image: url(:/newLauncher/matchStats/lost2.png);");
    // Lies inside the area of the losers' column; loadMatchStatistics shows either this hint or
    // that column.
    lblHint_ = make<QLabel>(container, "lblHint", 720, 270, 351, 51);
    lblHint_->setStyleSheet("font: bold 20px \"微软雅黑\"; color: #c9c9c9;");
    lblHint_->setAlignment(Qt::AlignCenter);
    lblHint_->setText(QString::fromUtf8("新手保护，6级后开放敌方信息"));
    QWidget* winners = make<QWidget>(container, "wgtWiners", 0, 129, 586, 342);
    wgtLosers_ = make<QWidget>(container, "wgtLosers", 594, 129, 586, 342);
    for (int side = 0; side < 2; ++side) {
        QWidget* column = side == 0 ? winners : wgtLosers_;
        QVBoxLayout* outer = new QVBoxLayout(column);
        outer->setObjectName(side == 0 ? "verticalLayout_2" : "verticalLayout");
        outer->setSpacing(4);
        outer->setContentsMargins(0, 0, 0, 0);
        QVBoxLayout* inner = new QVBoxLayout();
        inner->setObjectName(side == 0 ? "winers" : "losers_3");
        inner->setSpacing(4);
        outer->addLayout(inner);
        for (int k = 0; k < 5; ++k) {
            // Rows run 0 to 4 in the left column and 5 to 9 in the right one. The third card on
            // the right is row 7 and is named "player8", as object names count from 1.
            const int row = side * 5 + k;
            statCards_[row] = new CWWidgetStatCard(column);
            statCards_[row]->setObjectName(QString("player%1").arg(row + 1));
            inner->addWidget(statCards_[row]);
        }
    }
    QLabel* mask = make<QLabel>(container, "lblMask", 0, 0, 1212, 123);
    mask->setStyleSheet("background-color: rgba(0, 0, 0, 170);");
    QWidget* line = make<QWidget>(container, "widget", 584, 30, 15, 84);
    line->setStyleSheet("background-image:url(:/newLauncher/matchStats/line.png);");
    // raise() puts each widget above its siblings, so the last in the list ends on top. The mask
    // was created after the labels and would cover them; raising it first puts it beneath
    // everything else in the list.
    for (QWidget* w : std::initializer_list<QWidget*>{mask, rightLabel_, leftLabel_, winStatLabel_, loseStatLabel_,
             lblHint_, winners, wgtLosers_, line})
        w->raise();
    QWidget* detailPage = new QWidget();
    detailPage->setObjectName("battleDetailPage");
    detail_ = new CWWidgetBattleDetail(detailPage);
    detail_->setObjectName("battleDetail");
    detail_->setGeometry(0, 0, 1180, 474);
    // The stack takes ownership of the pages here; until then they have no parent.
    stack_->addWidget(rewardPage);
    stack_->addWidget(statsPage);
    stack_->addWidget(detailPage);

    QWidget* buttons = make<QWidget>(statContainer, "btnContainer", 75, 100, 1180, 45);
    buttons->setStyleSheet("#btnContainer\n{\nbackground-color: rgba(5, 0, 3, 170);\n}");
    battleRewardBtn_ = battleStatPageTabButton(buttons, "battleRewardBtn", 246, "btn_fun");
    statInfoBtn_ = battleStatPageTabButton(buttons, "statInfoBtn", 342, "btn_stats");
    battleDetailBtn_ = battleStatPageTabButton(buttons, "battleDetailBtn", 438, "btn_detail");
    battleDetailBtn_->setIconSize(QSize(0, 0));
    make<QWidget>(buttons, "timg", 0, 0, 171, 45)
        ->setStyleSheet("border-image: url(:/newLauncher/matchStats/title_RESULT.png)");
    QWidget* mapTimeMode = make<QWidget>(statContainer, "mapTimeMode", 948, 112, 271, 22);
    lblMap_ = make<QLabel>(mapTimeMode, "lblMap", 0, 0, 71, 22);
    lblMap_->setStyleSheet("color: #adb0bd; font: bold 14px \"微软雅黑\";");
    lblTime_ = make<QLabel>(mapTimeMode, "lblTime", 95, 1, 51, 22);
    lblTime_->setStyleSheet("color: #7d7e89; font: bold 14px \"arial\";");
    lblMode_ = make<QLabel>(mapTimeMode, "lblMode", 159, 0, 111, 22);
    lblMode_->setStyleSheet("color: #7d7e89; font: bold 14px \"微软雅黑\";");
    lblMode_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    make<QLabel>(mapTimeMode, "divLine1", 75, 5, 1, 12)->setStyleSheet("background-color:#7d7e89;");
    make<QLabel>(mapTimeMode, "divLine2", 150, 5, 1, 12)->setStyleSheet("background-color:#7d7e89;\n");
}

int CWWidgetBattleStatPage::currentPage() const
{
    return stack_->currentIndex();
}

// A record view turns the reward page's animation off, while a match just played keeps it on.
void CWWidgetBattleStatPage::setRecordView(bool recordView)
{
    recordView_ = recordView;
    reward_->setAnimated(!recordView);
}

void CWWidgetBattleStatPage::clearDetailList()
{
    detail_->clearPlayerList();
}

// A null record means the latest match held in LogicState, and an empty record is used if there is
// none. The order matters: names are replaced and the reveal flags reset before showFirstPage,
// which may fill the rows and start the timer at once.
void CWWidgetBattleStatPage::loadMatchStatistics(const Data::MatchStatStructure* record)
{
    statsFilled_ = false;
    itemTextures_.clear();
    if (!record) {
        const boost::shared_ptr<Data::MatchStatStructure> latest =
            boost::atomic_load(&DataPool::LogicState::matchStatStructure_);
        record_ = latest ? *latest : Data::MatchStatStructure();
    } else {
        record_ = *record;
    }
    othersRecord_ = isOthersMatchRecord(record_);
    updateMapTimeMode();
    reward_->setMatchRecord(&record_);
    detail_->setMatchRecord(&record_);
    // Below the required level the enemy column gives way to the hint and the detail tab is
    // disabled. Class 9, the public room, is exempt from this.
    const bool newbie = record_.matchClass != 9 && isBelowMatchDetailLevel(&record_, record_.localPlayerName);
    lblHint_->setVisible(newbie);
    battleDetailBtn_->setEnabled(!newbie);
    wgtLosers_->setVisible(!newbie);
    replaceNicknames();
    for (int i = 0; i < 10; ++i) {
        cardRevealed_[i] = false;
        statCards_[i]->clearItems();
    }
    detail_->clearPlayerList();
    // Entries 0 to 4 are the first team and 5 to 9 the second. The member must be set before
    // showFirstPage, because fillStatCardsOnce reads it to choose the sides.
    ownTeamFirst_ = record_.localPosition < 5;
    showFirstPage(ownTeamFirst_);
    // Won or lost is judged from the local player's side: at position 7 the player is in the
    // second team, so only a winning team of "2" counts as a win.
    isWin_ = ownTeamFirst_ ? record_.winningTeam == "1" : record_.winningTeam == "2";
    setTeamHeader(record_.winningTeam, isWin_);
    // The position indexes the players array, so it is checked first. If it is out of range or the
    // hero is not in the store data, no new background is set.
    if (record_.localPosition >= 0 && record_.localPosition < Data::MatchStatStructure::kPlayerSlots) {
        // The static_cast below relies on this lookup being restricted to ProductTypeHero.
        const IProduct* hero = StoreDataService::getInstance()->findProductByKind(
            record_.players[record_.localPosition].heroClientName, ProductTypeHero);
        if (hero)
            reward_->setHeroBackground("border-image: "
                                       + confinedPictureUrl(QString::fromStdString(getLocalGameDataDir()),
                                           static_cast<const HeroProduct*>(hero)->getSkinText4(), QString())
                                       + ";");
    }
}

// A map name that is not recognised leaves the map label empty. Class 6, the match against bots,
// shows a translated text with the difficulty in brackets when one is known.
void CWWidgetBattleStatPage::updateMapTimeMode()
{
    QString map;
    if (record_.map == "duskhollow")
        map = "Duskhollow";
    else if (record_.map == "brackmoor" || record_.map == "ancients")
        map = QString::fromUtf8("经典地图");
    lblMap_->setText(map);
    lblTime_->setText(matchTimeText(record_.timePlayed));
    if (record_.matchClass != 6) {
        lblMode_->setText(gameModeLabel(record_.matchClass));
        return;
    }
    const UITranslation& texts = *SingletonT<UITranslation>::getInstance();
    // Stays 0 when the team finder service is not found. Values other than 1 to 3 leave the level
    // empty, and the mode text then has no brackets.
    int difficulty = 0;
    if (boost::shared_ptr<UISvcTeamFinder> finder = findUISvc<UISvcTeamFinder>(SvcTeamFinder))
        difficulty = finder->getGameServerByte();
    QString level;
    if (difficulty == 1)
        level = texts.easyText;
    else if (difficulty == 2)
        level = texts.normalText;
    else if (difficulty == 3)
        level = texts.hardText;
    lblMode_->setText(level.isEmpty() ? texts.botWarText : texts.botWarText + "(" + level + ")");
}

// Gives the players numbered names when the record's local player is not the logged-in user. The
// local player and the logged-in account keep theirs. Only the page's copy changes, not the record
// it was loaded from.
void CWWidgetBattleStatPage::replaceNicknames()
{
    if (record_.localPlayerName == selfName())
        return;
    const std::string self = battleStatPageSelfId();
    int counter = 1;
    for (int i = 0; i < Data::MatchStatStructure::kPlayerSlots; ++i) {
        // Walks in display order, the local player's team first: with position 7, i = 0 is entry 5
        // and i = 5 is entry 0.
        Data::MatchPlayerStat& entry = record_.players[record_.localPosition < 5 ? i : (i + 5) % 10];
        if (entry.accountId.empty())
            continue;
        if (entry.accountId != self && entry.nickname != record_.localPlayerName)
            entry.nickname = QString::fromUtf8("继承者%1").arg(counter).toStdString();
        // Also counts players who keep their name, so a number matches the place in the list. With
        // ten players and the local one third, the others become 1, 2, 4 and so on up to 10. Empty
        // slots use no number.
        ++counter;
    }
}

// setChecked does not emit clicked(), so the tab slots do not run and the stack index has to be
// set here as well. For one's own match the statistics rows stay unfilled until the reward
// sequence ends or their tab is opened.
void CWWidgetBattleStatPage::showFirstPage(bool ownTeamFirst)
{
    if (!othersRecord_) {
        stack_->setCurrentIndex(0);
        battleRewardBtn_->setEnabled(true);
        battleRewardBtn_->setChecked(true);
        reward_->setMatchStatistics(ownTeamFirst);
        return;
    }
    battleRewardBtn_->setEnabled(false);
    statInfoBtn_->setChecked(true);
    stack_->setCurrentIndex(1);
    fillStatCardsOnce();
}

// The left label and emblem belong to the local player's side and the right ones to the opponents,
// whatever the widget names say. If the local team lost, the losers' text goes into winStatLabel_
// and the lost emblem to the left.
void CWWidgetBattleStatPage::setTeamHeader(const std::string& winningTeam, bool isWin)
{
    // operator[] adds a default entry for a team missing from a map, so the lookup changes record_
    // instead of failing.
    const auto fill = [this](const char* templ, const std::string& team) {
        return QString(templ).arg(record_.killsByTeam[team]).arg(record_.deathsByTeam[team]).arg(record_.assistsByTeam[team]);
    };
    // The losing team is the first key that differs from the winner; it stays empty if the kills
    // map has no other team.
    std::string other;
    for (const auto& team : record_.killsByTeam) {
        if (team.first != winningTeam) {
            other = team.first;
            break;
        }
    }
    const QString winners = fill(kWinnersTemplate, winningTeam);
    const QString losers = fill(kLosersTemplate, other);
    winStatLabel_->setText(isWin ? winners : losers);
    loseStatLabel_->setText(isWin ? losers : winners);
    const QString win = "background-image: url(:/newLauncher/matchStats/win2.png);";
    const QString lost = "background-image: url(:/newLauncher/matchStats/lost2.png);";
    setStyleSheetOnce(leftLabel_, isWin ? win : lost);
    setStyleSheetOnce(rightLabel_, isWin ? lost : win);
    if (!othersRecord_)
        reward_->setWin(isWin);
}

void CWWidgetBattleStatPage::showRewardPage()
{
    stack_->setCurrentIndex(0);
}

void CWWidgetBattleStatPage::showStatisticsPage()
{
    stack_->setCurrentIndex(1);
    fillStatCardsOnce();
}

// Loading only clears the detail list; it is filled when this tab is opened.
void CWWidgetBattleStatPage::showDetailPage()
{
    stack_->setCurrentIndex(2);
    detail_->fillPlayerList();
}

void CWWidgetBattleStatPage::onRewardAnimationFinished()
{
    fillStatCardsOnce();
}

// Reached from showFirstPage, the statistics tab and the end of the reward sequence; whichever
// comes first does the work. The flag is cleared by the next load.
void CWWidgetBattleStatPage::fillStatCardsOnce()
{
    if (statsFilled_)
        return;
    statsFilled_ = true;
    // Rows 0 to 4 are the left column, so when the local player is in the second team, entries 5
    // to 9 go there and entries 0 to 4 move to the right.
    if (ownTeamFirst_) {
        fillTeam(0, 0);
        fillTeam(5, 5);
    } else {
        fillTeam(0, 5);
        fillTeam(5, 0);
    }
    // A timer still running is kept, so there is never more than one. At 33 ms per tick the ten
    // cards take about a third of a second.
    if (revealTimerId_ < 0)
        revealTimerId_ = startTimer(33, Qt::CoarseTimer);
}

// Copies five consecutive entries into five consecutive rows. An entry without an account id is an
// empty slot and its row is hidden. Items are left out here and come later from revealNextItems.
void CWWidgetBattleStatPage::fillTeam(int firstEntry, int firstRow)
{
    const std::string self = battleStatPageSelfId();
    const bool ownRecord = selfName() == record_.localPlayerName;
    for (int k = 0; k < 5; ++k) {
        const Data::MatchPlayerStat& entry = record_.players[firstEntry + k];
        CWWidgetStatCard* holder = statCards_[firstRow + k];
        // The row takes its look once: the own-player look and back again restyles it twice.
        holder->setSelf(!entry.accountId.empty() && entry.nickname == record_.localPlayerName);
        holder->setClickable(false);
        if (entry.accountId.empty()) {
            holder->hide();
            continue;
        }
        holder->show();
        holder->setLevel(QString::fromStdString(entry.level));
        if (const IProduct* hero = StoreDataService::getInstance()->findProductByKind(entry.heroClientName, ProductTypeHero))
            holder->setHeroName(QString::fromWCharArray(hero->displayName()));
        UserIdentifierInfo info;
        info.setNickname(entry.nickname.c_str())
            .setMedalLevel(entry.accountRank)
            .setZuIdentifier(entry.privileges)
            .setPraiseCount(entry.likedCount)
            .setFlag0(true);
        holder->setIdentifierInfo(info);
        holder->setClickable(false);
        // In the logged-in user's own record every filled row can be clicked; in another player's
        // record only the row with the logged-in account can.
        if (ownRecord || entry.accountId == self)
            holder->setClickable(true);
        holder->setHero(entry.heroClientName, entry.proficiency.level);
        // Kills, deaths and assists are stored as text and need parsing; gold is passed on as it
        // is.
        holder->setBattleScore(asciiToInt(entry.heroKills), asciiToInt(entry.deaths), asciiToInt(entry.heroAssists),
            entry.gold);
    }
}

void CWWidgetBattleStatPage::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == revealTimerId_)
        revealNextItems();
}

// Handles one card per call: the first one not yet revealed gets its items and the return ends the
// tick. The timer is stopped on the tick after the last card.
void CWWidgetBattleStatPage::revealNextItems()
{
    for (int i = 0; i < 10; ++i) {
        if (cardRevealed_[i])
            continue;
        // Must map rows to entries just as fillTeam did, or items would land on the wrong player.
        // With local position 7, row 0 takes entry 5 and row 5 takes entry 0.
        const int entry = record_.localPosition < 5 ? i : (i < 5 ? i + 5 : i - 5);
        statCards_[i]->setItems(record_.players[entry].inventorySlots);
        cardRevealed_[i] = true;
        return;
    }
    killTimer(revealTimerId_);
    // -1 marks that no timer is running, which lets the next fill start a new one.
    revealTimerId_ = -1;
    statsFilled_ = true;
}

// The dialog needs its target before exec(), which does not return until the dialog closes. The
// account id is looked up by nickname, so the name must be the one held in record_.
void CWWidgetBattleStatPage::onShowReportSig(const std::string& nickname, const std::string& heroKey)
{
    reportDialog_->setReportInfo(
        ReportTargetInfo{nickname, heroKey, findAccountIdByNickname(record_, nickname), record_.matchId});
    reportDialog_->setGeometry(0, 0, 1258, 742);
    reportDialog_->raise();
    reportDialog_->exec();
}

void CWWidgetBattleStatPage::onSendReport(const QString& nickname)
{
    reward_->onReportSent(nickname);
}
