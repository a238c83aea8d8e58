/*
 * Presents the outcome of a match: ten player cards, the gold and experience bars with their tips,
 * extra rewards and the win or lose picture. setMatchStatistics() drives it: it resets the
 * animation, fills the cards from matchRecord and, for the user's own entry, calls setBars(),
 * which splits the totals. In animated mode one sequential group then plays everything in order,
 * with lengths set while filling, so it starts last. Parts of that sequence belong to other
 * widgets, and the destructor must take them out first. Hiding the page pauses the sequence and
 * showing it resumes it.
 */
#include "UI/MatchStats/CWWidgetBattleReward.h"

#include "UI/Toolkit/Forms/FormParts.h"

#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Data/ChatStructure.h"
#include "DataPool/LogicState.h"
#include "Services/LobbyQueries.h"
#include "UI/MatchStats/CWRewardBarTips.h"
#include "UI/MatchStats/CWRewardItemList.h"
#include "UI/MatchStats/CWWidgetRewardCard.h"
#include "UI/MatchStats/MatchStatNumber.h"
#include "Products/IProduct.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/CWAnimatedProductReward.h"
#include "UI/Toolkit/CWComplexProgressBar.h"
#include "UI/Toolkit/CWNumberTick.h"
#include "UI/Toolkit/FlashView.h"
#include "UI/Toolkit/LobbyHost.h"
#include "UI/Toolkit/QClickableLabel.h"
#include "UI/Toolkit/UICommonFun.h"
#include "UI/Toolkit/UserIdentifierInfo.h"
#include "UI/Toolkit/StyleSheetUrl.h"

// Pointers to the widgets that buildForm() creates. Their Qt parents own them, so the struct
// deletes nothing.
struct CWWidgetBattleReward::Form
{
    QWidget* container;
    QWidget* loseWin;
    QWidget* proGoldBox;
    QWidget* goldBarContainer;
    CWComplexProgressBar* goldBar;
    QClickableLabel* lblGoldProBar;
    CWNumberTick* totalGold;
    QWidget* proExpBox;
    QLabel* lblLevelValue;
    QLabel* lblNeededValue;
    QWidget* expBarContainer;
    QClickableLabel* lblExpProBar;
    CWComplexProgressBar* expBar;
    QLabel* labnewbie;
    QWidget* extraReward;
    QLabel* lblHeroBg;
    QWidget* teammates;
    QWidget* opponents;
    CWWidgetRewardCard* players[10];
    FlashView* loseWinFlash;
};

namespace {

using matchstats::make;

// Makes the 25 by 25 picture at the left end of a bar. It takes no text interaction or context
// menu, as it is decoration.
QLabel* iconLabel(QWidget* parent, const char* name, const char* image)
{
    QLabel* label = make<QLabel>(parent, name, 0, 0, 25, 25);
    label->setStyleSheet("border-image: " + styleSheetUrl(image) + "; background: transparent;");
    label->setContextMenuPolicy(Qt::NoContextMenu);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

QLabel* battleRewardTextLabel(QWidget* parent, const char* name, int x, int y, int w, int h, const char* colour,
                              const char* family)
{
    QLabel* label = labelFormat(make<QLabel>(parent, name, x, y, w, h));
    label->setStyleSheet(QString("color: %1; font: 75 12px \"%2\";").arg(colour, QString::fromUtf8(family)));
    return label;
}

// Slide from (-width, 0) to (0, 0); the width is taken now.
QPropertyAnimation* slideIn(QWidget* widget, int ms)
{
    // A 600 pixel wide widget starts at x -600, just out of sight. The animation has no parent and
    // belongs to the group it is added to.
    QPropertyAnimation* slide = new QPropertyAnimation(widget, "pos");
    slide->setStartValue(QPoint(-widget->width(), 0));
    slide->setEndValue(QPoint(0, 0));
    slide->setDuration(ms);
    return slide;
}

// Zero width (right edge one left of the left edge) to the container's rectangle now.
QPropertyAnimation* reveal(QWidget* container)
{
    QPropertyAnimation* grow = new QPropertyAnimation(container, "geometry");
    // Read once, when the animation is built, so the container must still have its full width
    // then. prepareAnimation() shrinks it only afterwards.
    const QRect full = container->geometry();
    grow->setStartValue(QRect(full.topLeft(), QSize(0, full.height())));
    grow->setEndValue(full);
    grow->setDuration(1300);
    return grow;
}

// Null when no host is installed or the host has no such animation, and both callers go on without
// it.
CWAnimatedProductReward* productReward()
{
    const LobbyHost* host = LobbyHost::installed();
    return host ? host->productRewardAnimation() : nullptr;
}

void releaseHeldPopups()
{
    if (LobbyHost* host = LobbyHost::installed())
        host->releaseHeldPopups();
}

// The shared chat state is loaded atomically and held by the local pointer while its id is copied.
// Without a chat state the id is empty, which callers must not match against empty player slots.
std::string battleRewardOwnAccountId()
{
    const boost::shared_ptr<Data::ChatStructure> chat = boost::atomic_load(&DataPool::LogicState::chatState_);
    return chat ? chat->getSelfId() : std::string();
}

// Limits a 64-bit sum to the int range: 3000000000 becomes 2147483647.
int battleRewardClamped(int64_t value)
{
    return int(std::max<int64_t>(std::numeric_limits<int>::min(), std::min<int64_t>(std::numeric_limits<int>::max(), value)));
}

// The eight source bonuses in source order 1 to 8, and the product bonus.
RewardBarTipsInfo tipsFor(int kind, int total, const std::string* const bonuses[8], const std::string& productText,
    RewardBarFigures& figures)
{
    RewardBarTipsInfo info;
    info.isExperience = kind;
    figures.product = matchStatNumber(productText);
    // Eight bonuses of up to 32 bits each: summed in 64 bits, so a sum out of range shows clamped,
    // never wrapped; the base comes from the true sum.
    int64_t bonusSum = 0;
    for (int source = 1; source <= 8; ++source) {
        const int amount = matchStatNumber(*bonuses[source - 1]);
        bonusSum += amount;
        // Sources that gave nothing get no row in the tip. The source number doubles as the bonus
        // type the tip names.
        if (amount != 0)
            info.extraBonuses.push_back(BonusEntry{source, amount});
    }
    figures.bonusSum = battleRewardClamped(bonusSum);
    // The base is what remains of the total: 500 with bonuses of 50 and 30 and a product bonus of
    // 20 leaves 400.
    figures.base = battleRewardClamped(int64_t(total) - bonusSum - figures.product);
    info.baseAmount = figures.base;
    info.itemBonus = figures.product;
    info.extraBonusTotal = figures.bonusSum;
    // The product row is added even when its amount is 0, with type 10 for experience and 9 for
    // gold.
    info.itemBonuses.push_back(BonusEntry{kind ? 10 : 9, figures.product});
    return info;
}

// Feeds the bar from the same figures that tipsFor() worked out, so the bar and its tip agree.
void setBar(CWComplexProgressBar* bar, bool experience, int total, const RewardBarFigures& figures)
{
    CWComplexProgressBar::Segment segments[3];
    rewardBarSegments(experience, total, figures, segments);
    bar->setSegments(segments[0], segments[1], segments[2]);
}

} // namespace

// Splits a total into the bar's three segments: base, bonuses, product. For gold, a base of 400,
// bonuses of 80 and a product bonus of 20 give the kinds 5, 6 and 6 with the numbers 400, 80 and
// 20. A part that is zero still gets a segment, with a plain kind and a number taken from the
// base.
void rewardBarSegments(bool experience, int total, const RewardBarFigures& f, CWComplexProgressBar::Segment out[3])
{
    typedef CWComplexProgressBar::Segment Segment;
    // With no total there is no base to derive the other segments from, so one segment reads "+0"
    // and the rest are empty.
    if (total == 0) {
        out[0] = Segment{0, "+0", 1};
        out[1] = Segment{0, QString(), 0};
        out[2] = Segment{0, QString(), 0};
        return;
    }
    const int baseKind = experience ? 2 : 5;
    const int bonusKind = experience ? 3 : 6;
    const int productKind = experience ? 4 : 6;
    const int plainProductKind = experience ? 1 : 0;
    const Segment a{baseKind, QString::number(f.base), f.base};
    // With no bonuses the text reads "0", but the number is half the base: a base of 400 gives
    // 200.
    const Segment b{f.bonusSum != 0 ? bonusKind : 1, QString::number(f.bonusSum), f.bonusSum != 0 ? f.bonusSum : f.base / 2};
    const Segment c{f.product != 0 ? productKind : plainProductKind, QString::number(f.product),
        f.product != 0 ? f.product : f.base};
    out[0] = a;
    // A product bonus without other bonuses moves up next to the base, so the coloured parts stay
    // together. With base 480, bonuses 0 and product 20 the order is 480, 20, then the plain
    // segment.
    const bool productFirst = f.product != 0 && f.bonusSum == 0;
    out[1] = productFirst ? c : b;
    out[2] = productFirst ? b : c;
}

CWWidgetBattleReward::CWWidgetBattleReward(QWidget* parent) : QWidget(parent), form(new Form)
{
    buildForm();
    // The tips are children of the page rather than of the bars, whose small containers would clip
    // them.
    expTips_ = new CWRewardBarTips(this);
    goldTips_ = new CWRewardBarTips(this);
    expTips_->hide();
    goldTips_->hide();
    rewardItemList_ = new CWRewardItemList(form->extraReward);
    rewardItemList_->move(0, 6);
    rewardItemList_->show();
    // The second half of each pair is the card's slide, null until buildAnimation() makes it.
    for (int i = 0; i < 10; ++i)
        rewardCards.emplace_back(form->players[i], nullptr);
    for (int i = 0; i < 10; ++i) {
        CWWidgetRewardCard* card = rewardCards[i].first;
        card->hide();
        card->firstTeam = i < 5;
        connect(card, SIGNAL(reportSig(const std::string&, const std::string&)), this,
            SLOT(onReport(const std::string&, const std::string&)));
    }
    form->lblGoldProBar->setProperty("cursor", QCursor(Qt::ArrowCursor));
    form->lblExpProBar->setProperty("cursor", QCursor(Qt::ArrowCursor));
    connect(form->lblGoldProBar, SIGNAL(enter()), this, SLOT(showGoldProBarTips()));
    connect(form->lblGoldProBar, SIGNAL(leave()), this, SLOT(hideGoldProBarTips()));
    connect(form->lblExpProBar, SIGNAL(enter()), this, SLOT(showExpProBarTips()));
    connect(form->lblExpProBar, SIGNAL(leave()), this, SLOT(hideExpProBarTips()));
}

// Takes the sequence apart before deleting it, because a group deletes all animations still in it,
// including those that other widgets own.
CWWidgetBattleReward::~CWWidgetBattleReward()
{
    delete goldTips_;
    delete expTips_;
    // Null if the page was never prepared; barGroup_ is made together with it, so one test covers
    // both.
    if (animationGroup_) {
        animationGroup_->stop();
        // Animations of other widgets go back to them before the group goes.
        // The window's one product reward is borrowed: a later page may have taken it since.
        if (productRewardAnimation && productRewardAnimation->group() == animationGroup_)
            animationGroup_->removeAnimation(productRewardAnimation);
        QAbstractAnimation* items = rewardItemList_->animation();
        animationGroup_->removeAnimation(items);
        // Removal leaves the list's group without a parent. Handing it back lets the list delete
        // it, and with it the rows' animations.
        items->setParent(rewardItemList_);
        // The counter's animation sits one level down, in the parallel group, and would otherwise
        // be deleted with it.
        barGroup_->removeAnimation(form->totalGold->animation());
    }
    // The list goes while its animations are already out of the sequence, so neither delete
    // touches what the other owns.
    delete rewardItemList_;
    delete animationGroup_;
}

QWidget* CWWidgetBattleReward::child(const char* name) const
{
    return findChild<QWidget*>(name);
}

// Creates all widgets at fixed positions and then sets the stacking by the order of the raise()
// calls. The bar containers must leave here at full width, because buildAnimation() takes their
// end rectangles from it.
void CWWidgetBattleReward::buildForm()
{
    Form& f = *form;
    setObjectName("WidgetBattleReward");
    resize(1180, 474);
    setContextMenuPolicy(Qt::NoContextMenu);
    f.container = make<QWidget>(this, "container", 0, 0, 1180, 474);
    f.container->setStyleSheet("QWidget\n{\n\tbackground-color:transparent;\n}");
    f.loseWin = make<QWidget>(f.container, "loseWin", 474, 20, 222, 95);
    f.loseWin->setStyleSheet("#loseWin { border-image: url(:/newLauncher/matchStats/win.png); background: transparent; }");

    f.proGoldBox = make<QWidget>(f.container, "proGoldBox", 734, 20, 241, 41);
    iconLabel(f.proGoldBox, "labelGold", ":/newLauncher/matchStats/gold.png");
    f.goldBarContainer = make<QWidget>(f.proGoldBox, "goldBarContainer", 36, 6, 195, 13);
    f.goldBar = make<CWComplexProgressBar>(f.goldBarContainer, "goldBar", 0, 0, 195, 13);
    QLabel* goldBg = make<QLabel>(f.goldBarContainer, "lblBg", 0, 0, 195, 13);
    goldBg->setStyleSheet("border-image:url(:/newLauncher/matchStats/gray.png);");
    f.lblGoldProBar = make<QClickableLabel>(f.goldBarContainer, "lblGoldProBar", 0, 0, 195, 13);
    f.totalGold = make<CWNumberTick>(f.proGoldBox, "totalGold", 100, 25, 41, 16);
    QLabel* caption = make<QLabel>(f.proGoldBox, "label", 35, 24, 71, 16);
    caption->setStyleSheet("color: #7d7e89; font: 75 12px \"微软雅黑\";");
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    caption->setText(QString::fromUtf8("共获得金币"));

    f.proExpBox = make<QWidget>(f.container, "proExpBox", 734, 60, 241, 51);
    f.lblLevelValue = battleRewardTextLabel(f.proExpBox, "lblLevelValue", 63, 25, 51, 20, "#adb0bd", "arial");
    f.lblLevelValue->setText("2222");
    battleRewardTextLabel(f.proExpBox, "lblCurrentLevel", 35, 25, 31, 20, "#7d7e89", "微软雅黑")
        ->setText(QString::fromUtf8("当前"));
    battleRewardTextLabel(f.proExpBox, "lblExpNeeded", 100, 25, 101, 20, "#7d7e89", "微软雅黑")
        ->setText(QString::fromUtf8("下一级还需经验："));
    f.lblNeededValue = battleRewardTextLabel(f.proExpBox, "lblNeededValue", 195, 25, 41, 20, "#adb0bd", "arial");
    f.lblNeededValue->setText("22222");
    iconLabel(f.proExpBox, "labelExp", ":/newLauncher/matchStats/exp.png");
    f.expBarContainer = make<QWidget>(f.proExpBox, "expBarContainer", 36, 6, 195, 13);
    f.lblExpProBar = make<QClickableLabel>(f.expBarContainer, "lblExpProBar", 0, 0, 195, 13);
    f.expBar = make<CWComplexProgressBar>(f.expBarContainer, "expBar", 0, 0, 195, 13);
    QLabel* expBg = make<QLabel>(f.expBarContainer, "lblBg_2", 0, 0, 195, 13);
    expBg->setStyleSheet("border-image:url(:/newLauncher/matchStats/gray.png);");
    // Background, bar, hover label: the hover label on top.
    for (QWidget* w : {static_cast<QWidget*>(goldBg), static_cast<QWidget*>(f.goldBar),
             static_cast<QWidget*>(f.lblGoldProBar), static_cast<QWidget*>(expBg), static_cast<QWidget*>(f.expBar),
             static_cast<QWidget*>(f.lblExpProBar)})
        w->raise();

    f.labnewbie = make<QLabel>(f.container, "labnewbie", 594, 129, 586, 342);
    f.labnewbie->setStyleSheet("font: bold 20px \"Microsoft YaHei\";color: #c9c9c9;");
    f.labnewbie->setAlignment(Qt::AlignCenter);
    f.labnewbie->setIndent(0);
    f.labnewbie->setContextMenuPolicy(Qt::NoContextMenu);
    f.labnewbie->setTextInteractionFlags(Qt::NoTextInteraction);
    f.labnewbie->setText(QString::fromUtf8("新手保护，6级后开放敌方信息"));
    f.extraReward = make<QWidget>(f.container, "extraReward", 1003, 10, 171, 111);
    f.lblHeroBg = make<QLabel>(f.container, "lblHeroBg", 0, 0, 600, 123);
    f.lblHeroBg->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    f.lblHeroBg->setIndent(0);
    f.lblHeroBg->setContextMenuPolicy(Qt::NoContextMenu);
    f.lblHeroBg->setTextInteractionFlags(Qt::NoTextInteraction);
    QLabel* mask = make<QLabel>(f.container, "lblMask", 0, 0, 1180, 123);
    mask->setStyleSheet("background-color: rgba(0, 0, 0, 170);");

    f.teammates = make<QWidget>(f.container, "teammates", 0, 129, 586, 342);
    f.opponents = make<QWidget>(f.container, "opponents", 594, 129, 586, 342);
    for (int i = 0; i < 10; ++i) {
        QWidget* column = i < 5 ? f.teammates : f.opponents;
        // Cards 0 to 4 go in the left column and 5 to 9 in the right, each counted from 1: i = 7
        // gives frame "O3" at y 140, holding "player08".
        const QString slot = QString(i < 5 ? "T%1" : "O%1").arg(i % 5 + 1);
        QWidget* frame = make<QWidget>(column, slot.toLatin1().constData(), 0, 70 * (i % 5), 586, 62);
        frame->setContextMenuPolicy(Qt::NoContextMenu);
        f.players[i] = new CWWidgetRewardCard(frame);
        f.players[i]->setObjectName(QString("player%1").arg(i + 1, 2, 10, QChar('0')));
        f.players[i]->setGeometry(0, 0, 586, 62);
        f.players[i]->setContextMenuPolicy(Qt::NoContextMenu);
    }
    f.teammates->setContextMenuPolicy(Qt::NoContextMenu);
    f.opponents->setContextMenuPolicy(Qt::NoContextMenu);
    f.loseWinFlash = make<FlashView>(f.container, "loseWinFlash", 229, -93, 723, 316);

    // The opponents' cards cover the new-player notice whenever they show.
    for (QWidget* w : {static_cast<QWidget*>(mask), static_cast<QWidget*>(f.lblHeroBg),
             static_cast<QWidget*>(f.loseWinFlash), f.loseWin, static_cast<QWidget*>(f.labnewbie), f.proExpBox,
             f.proGoldBox, f.extraReward, f.teammates, f.opponents})
        w->raise();
}

void CWWidgetBattleReward::setAnimated(bool on)
{
    // Changes this one bit and leaves the win flag, kept in the same word, as it is.
    flags = on ? (flags | AnimatedFlag) : (flags & ~uint32_t(AnimatedFlag));
}

void CWWidgetBattleReward::setHeroBackground(const QString& styleSheet)
{
    form->lblHeroBg->setStyleSheet(styleSheet);
}

// Places a tip one pixel below its bar, left edges aligned. The bar lies several parents deep, so
// its corner goes through global coordinates to reach the page's own.
void CWWidgetBattleReward::showTips(CWRewardBarTips* tips, QWidget* bar)
{
    QPoint corner = bar->mapToGlobal(QPoint(0, 0));
    corner.ry() += bar->height() + 1;
    tips->move(mapFromGlobal(corner));
    tips->show();
    tips->raise();
}

void CWWidgetBattleReward::showGoldProBarTips() { showTips(goldTips_, form->lblGoldProBar); }
void CWWidgetBattleReward::hideGoldProBarTips() { goldTips_->hide(); }
void CWWidgetBattleReward::showExpProBarTips() { showTips(expTips_, form->lblExpProBar); }
void CWWidgetBattleReward::hideExpProBarTips() { expTips_->hide(); }

void CWWidgetBattleReward::onReport(const std::string& nickname, const std::string& heroKey)
{
    emit showReportSig(nickname, heroKey);
}

void CWWidgetBattleReward::onAnimationFinished()
{
    // The pop-ups held while the sequence played go before the finish is announced.
    releaseHeldPopups();
    emit animationFinished();
}

// Builds the sequence once and keeps it for later matches: hero picture, ten cards, win or lose
// step, both bars with the gold counter, the product reward if there is one, and the reward rows.
// The durations that depend on a match are set later by setWin(), setMatchStatistics() and
// setBars().
void CWWidgetBattleReward::buildAnimation()
{
    if (animationGroup_)
        return;
    Form& f = *form;
    // Made without a parent, so the destructor has to delete it.
    animationGroup_ = new QSequentialAnimationGroup();
    animationGroup_->addAnimation(slideIn(f.lblHeroBg, 300));
    for (int i = 0; i < 10; ++i) {
        CWWidgetRewardCard* card = rewardCards[i].first;
        card->hide();
        card->firstTeam = i < 5;
        // Kept in the pair so that setMatchStatistics() can change the length for an empty slot.
        rewardCards[i].second = slideIn(card, 100);
        animationGroup_->addAnimation(rewardCards[i].second);
    }
    // Start and end are the same, so nothing moves. The step holds the sequence while the flash
    // plays, and its change of state is what starts the flash.
    winLoseStep_ = new QPropertyAnimation(f.loseWinFlash, "pos");
    winLoseStep_->setStartValue(f.loseWinFlash->pos());
    winLoseStep_->setEndValue(f.loseWinFlash->pos());
    winLoseStep_->setEasingCurve(QEasingCurve::Linear);
    connect(winLoseStep_, SIGNAL(stateChanged(QAbstractAnimation::State, QAbstractAnimation::State)), this,
        SLOT(onLoseWinAnimStateChanged(QAbstractAnimation::State, QAbstractAnimation::State)));
    animationGroup_->addAnimation(winLoseStep_);

    // The two bars and the counter run side by side for 1300 ms, so the number reaches the total
    // as the gold bar is fully open.
    barGroup_ = new QParallelAnimationGroup(this);
    goldBarAnimation_ = reveal(f.goldBarContainer);
    expBarAnimation_ = reveal(f.expBarContainer);
    barGroup_->addAnimation(goldBarAnimation_);
    barGroup_->addAnimation(expBarAnimation_);
    f.totalGold->setDuration(1300);
    barGroup_->addAnimation(f.totalGold->animation());
    animationGroup_->addAnimation(barGroup_);

    if (CWAnimatedProductReward* reward = productReward()) {
        productRewardAnimation = reward->animationGroup();
        // Adding it takes the animation out of a group that held it before. That is why the
        // destructor checks the group before removing it.
        if (productRewardAnimation)
            animationGroup_->addAnimation(productRewardAnimation);
    }
    // The list's whole group is nested here while it may still be empty; rows that setRewards()
    // adds later play as part of it.
    animationGroup_->addAnimation(rewardItemList_->animation());

    connect(animationGroup_, SIGNAL(finished()), this, SLOT(onAnimationFinished()));
}

void CWWidgetBattleReward::cutSequenceShort()
{
    if (!animationGroup_ || animationGroup_->state() == QAbstractAnimation::Stopped)
        return;
    // Stopped, a cut sequence emits no finished(): the pop-ups it held would wait for the next game.
    animationGroup_->stop();
    releaseHeldPopups();
}

// Puts the page back to the state before the first step. Without animation the widgets are left
// where they are.
void CWWidgetBattleReward::prepareAnimation()
{
    // Must precede the shrinking below: reveal() stores the present width as the final one, and a
    // bar already at zero would never open.
    buildAnimation();
    // Stopped before anything is moved, since a running sequence would go on setting positions.
    animationGroup_->stop();
    if (!isAnimated())
        return;
    // Puts the picture, the cards and the bars at the start values of their animations. Otherwise
    // they would stand in their final place until their turn came and then jump back.
    form->lblHeroBg->move(-form->lblHeroBg->width(), 0);
    for (const auto& entry : rewardCards)
        entry.first->move(-entry.first->width(), 0);
    for (QWidget* bar : {form->expBarContainer, form->goldBarContainer})
        bar->setGeometry(QRect(bar->pos(), QSize(0, bar->height())));
}

// Records the result and prepares how it is shown. In animated mode the still picture is hidden
// and the flash step gets its length, 2000 ms for a win and 1000 ms for a loss; otherwise the
// picture is set at once.
void CWWidgetBattleReward::setWin(bool win)
{
    flags = win ? (flags | WinFlag) : (flags & ~uint32_t(WinFlag));
    if (isAnimated()) {
        form->loseWin->hide();
        if (winLoseStep_)
            winLoseStep_->setDuration(win ? 2000 : 1000);
    } else {
        form->loseWin->setStyleSheet("background-image: "
            + styleSheetUrl(win ? ":/newLauncher/matchStats/win.png" : ":/newLauncher/matchStats/lost.png") + ";");
        form->loseWin->show();
    }
    // Hidden in both modes; onLoseWinAnimStateChanged() shows it when the step begins.
    form->loseWinFlash->hide();
}

void CWWidgetBattleReward::onLoseWinAnimStateChanged(QAbstractAnimation::State newState, QAbstractAnimation::State oldState)
{
    // Reacts to a true start only. Resuming after a pause also enters Running, but from Paused,
    // and must not load the flash a second time.
    if (newState != QAbstractAnimation::Running || oldState != QAbstractAnimation::Stopped)
        return;
    form->loseWin->hide();
    form->loseWinFlash->show();
    form->loseWinFlash->loadFlash(isWin() ? "/Resource/swf/win.swf" : "/Resource/swf/lose.swf");
}

// Fills the page from matchRecord and starts the sequence if animated. The animated flag must be
// set beforehand, because it decides the starting positions, the report buttons and the durations.
// Without a record the page is only reset.
void CWWidgetBattleReward::setMatchStatistics(bool ownTeamFirst)
{
    prepareAnimation();
    if (!matchRecord)
        return;
    const Data::MatchStatStructure& record = *matchRecord;
    const bool newbie = record.matchClass != 9 && isBelowMatchDetailLevel(&record, record.localPlayerName);
    // The notice and the opponents' cards take the same area, so exactly one of the two is made
    // visible.
    form->labnewbie->setVisible(newbie);
    form->opponents->setVisible(!newbie);

    // Indexed by the record's slot and not by card, hence the detour through order[] where it is
    // read.
    std::string funStats[Data::MatchStatStructure::kPlayerSlots][2];
    GenerateFunStat(&record, funStats);

    int order[10];
    for (int i = 0; i < 10; ++i)
        order[i] = ownTeamFirst ? i : (i + 5) % 10;

    const std::string self = battleRewardOwnAccountId();
    bool selfInMatch = false;
    // An empty own id must not count, or it would match the first unused slot.
    for (const PlayerStats& entry : record.players)
        selfInMatch = selfInMatch || (!self.empty() && entry.accountId == self);

    for (int i = 0; i < 10; ++i) {
        CWWidgetRewardCard* card = rewardCards[i].first;
        const PlayerStats& entry = record.players[order[i]];
        const bool isSelf = !self.empty() && entry.accountId == self;
        card->setSelf(isSelf);
        const bool present = !entry.accountId.empty();
        card->setVisible(present);
        // An empty slot keeps its place in the sequence but takes no time, so the next card
        // follows without a gap.
        rewardCards[i].second->setDuration(present ? 100 : 0);
        if (!present)
            continue;
        const IProduct* hero = StoreDataService::getInstance()->findProductByKind(entry.heroClientName, ProductTypeHero);
        card->setHeroName(hero ? QString::fromWCharArray(hero->displayName()) : QString());
        UserIdentifierInfo info;
        info.setNickname(entry.nickname.c_str())
            .setMedalLevel(entry.accountRank)
            .setZuIdentifier(entry.privileges)
            .setPraiseCount(entry.likedCount)
            .setFlag0(true);
        card->setIdentifierInfo(info);
        card->matchId = entry.matchId;
        card->setLevel(QString::fromStdString(entry.level));

        // Both actions start out suppressed and stay so when the user did not play in this match.
        bool praiseSuppressed = true;
        bool reportSuppressed = true;
        if (selfInMatch) {
            const bool liked = record.likedAccountIds.count(matchStatNumber(entry.accountId)) != 0;
            // Praise is offered for cards 0 to 4 except the user's own, after a win, outside match
            // classes 6 and 9, and if that player has not been liked yet.
            praiseSuppressed = isSelf || i > 4 || record.matchClass == 9 || record.matchClass == 6
                               || !record.localTeamWon || liked;
            // Reports are offered for cards 0 to 4, and only while the page is animated.
            reportSuppressed = !(i <= 4 && isAnimated());
        }
        card->setPlayer(entry.accountId, praiseSuppressed, reportSuppressed);
        card->setHero(entry.heroClientName, entry.proficiency.level);
        // The bars and rewards describe the user's own entry; if no card matches, they are left
        // untouched.
        if (isSelf)
            setBars(entry);
        card->setFunStats(funStats[order[i]]);
    }
    // Started last, when the visibility, the durations and the reward rows are all in place.
    if (isAnimated())
        animationGroup_->start();
}

// Shows what the user earned: the reward rows, the level line, both bars and their tips. Each bar
// and its tip come from one RewardBarFigures that tipsFor() fills.
void CWWidgetBattleReward::setBars(const PlayerStats& entry)
{
    Form& f = *form;
    setRewardItems(entry);
    const int totalGold = entry.goldCoins;
    const int oldLevel = matchStatNumber(entry.oldLevel);
    const int preMatchExp = matchStatNumber(entry.preMatchExp);
    const int totalExp = matchStatNumber(entry.totalExp);
    // Four zeros mean there are no earnings to show, so the boxes are hidden instead of showing
    // empty bars. A later entry with figures shows them again.
    if (totalGold == 0 && oldLevel == 0 && preMatchExp == 0 && totalExp == 0) {
        f.proExpBox->hide();
        f.proGoldBox->hide();
        f.extraReward->hide();
        return;
    }
    f.extraReward->show();
    f.proExpBox->show();
    f.proGoldBox->show();
    f.lblLevelValue->setText("Lv " + QString::fromStdString(entry.newLevel));
    // Wraps like the server's own 32-bit figures rather than overflowing.
    const int needed = int(uint32_t(matchStatNumber(entry.newLevelUpper)) - uint32_t(totalExp) - uint32_t(preMatchExp) + 1u);
    f.lblNeededValue->setText(QString::number(needed));

    // The position sets the source number, 1 to 8, under which the tip names the bonus. The
    // experience list below must keep the same order.
    const std::string* goldBonuses[8] = {&entry.timeLimitCoinBonus, &entry.zuVipCoinBonus, &entry.zuVipTeamCoinBonus,
        &entry.zuBlueCoinBonus, &entry.zuBlueTeamCoinBonus, &entry.cafeCoinBonus, &entry.cafeTeamCoinBonus,
        &entry.netcafe2CoinBonus};
    RewardBarFigures gold;
    const RewardBarTipsInfo goldInfo = tipsFor(0, totalGold, goldBonuses, entry.productBonusGc, gold);
    goldTips_->setTips(&goldInfo);
    const std::string* expBonuses[8] = {&entry.timeLimitExpBonus, &entry.zuVipExpBonus, &entry.zuVipExpTeamBonus,
        &entry.zuBlueExpBonus, &entry.zuBlueExpTeamBonus, &entry.cafeExpBonus, &entry.cafeExpTeamBonus,
        &entry.netcafe2ExpBonus};
    RewardBarFigures exp;
    const RewardBarTipsInfo expInfo = tipsFor(1, totalExp, expBonuses, entry.productBonusExp, exp);
    expTips_->setTips(&expInfo);

    setBar(f.goldBar, false, totalGold, gold);
    setBar(f.expBar, true, totalExp, exp);
    // The animations exist only after buildAnimation(). A total of 0 makes the step instant, so
    // that the sequence does not wait on an empty bar.
    if (goldBarAnimation_)
        goldBarAnimation_->setDuration(totalGold != 0 ? 1300 : 0);
    if (expBarAnimation_)
        expBarAnimation_->setDuration(totalExp != 0 ? 1300 : 0);
    f.totalGold->setStartNumber(0);
    f.totalGold->setEndNumber(totalGold);
    // Matches the 1300 ms of the bars, so the counter and the gold bar finish together.
    f.totalGold->setDuration(isAnimated() ? 1300 : 0);
    // Without the sequence the counter shows the total at once.
    if (!isAnimated())
        f.totalGold->setNumber(totalGold);
}

// Collects the cafe points and the dropped artifacts as reward rows, points first, and picks the
// artifact for the large product animation.
void CWWidgetBattleReward::setRewardItems(const PlayerStats& entry)
{
    std::vector<RewardEntry> rewards;
    if (entry.netcafePoints != 0)
        rewards.push_back(RewardEntry{2, 0, entry.netcafePoints});
    const IProduct* shown = nullptr;
    for (const std::pair<int32_t, int32_t>& artifact : entry.droppedArtifacts) {
        rewards.push_back(RewardEntry{3, artifact.first, artifact.second});
        // Takes the first artifact whose id the store knows; unknown ones are passed over here but
        // still get a row.
        if (isAnimated() && !shown)
            shown = StoreDataService::getInstance()->findProductById(artifact.first);
    }
    // Also called with null, when the page is not animated or no artifact was found, so that the
    // shared animation is told about each match.
    if (CWAnimatedProductReward* reward = productReward())
        reward->showReward(shown);
    rewardItemList_->setRewards(rewards);
}

// Removes the report button once a report has gone out. The card is found by nickname, and the
// search ends at the first match.
void CWWidgetBattleReward::onReportSent(const QString& nickname)
{
    const std::string name = nickname.toStdString();
    for (const auto& entry : rewardCards) {
        if (entry.first->nickname() == name) {
            entry.first->setReportVisible(false);
            return;
        }
    }
}

void CWWidgetBattleReward::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Continues only what hideEvent() paused; a stopped or finished sequence is not played again.
    if (animationGroup_ && animationGroup_->state() == QAbstractAnimation::Paused)
        animationGroup_->resume();
}

void CWWidgetBattleReward::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Holds the sequence while the page is out of sight, so the user does not miss part of it.
    // Pausing keeps the position, which stopping would lose.
    if (animationGroup_ && animationGroup_->state() == QAbstractAnimation::Running)
        animationGroup_->pause();
}
