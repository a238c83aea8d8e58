#pragma once
// The reward page shown after a match: the ten players as reward cards (the local player's team
// on the left), the local player's gold and experience bars with their tips, level and experience
// still needed, the extra rewards and the win or lose emblem. After a match of one's own it plays
// one sequence (hero picture, cards, win/lose hold, bars, product reward, reward items) and then
// releases the queued pop-ups, as it does when the page is left before the end; in the record view
// everything shows at once.
#include <QAbstractAnimation>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Data/MatchStatStructure.h"
#include "UI/Toolkit/CWComplexProgressBar.h"

class CWNumberTick;
class CWRewardBarTips;
class CWRewardItemList;
class CWWidgetRewardCard;
class FlashView;
class QClickableLabel;
class QLabel;
class QParallelAnimationGroup;
class QPropertyAnimation;
class QSequentialAnimationGroup;

// A bar's gain without bonuses, its eight source bonuses summed, and its product bonus.
struct RewardBarFigures
{
    int base = 0;
    int bonusSum = 0;
    int product = 0;
};

// The three segments of the gold bar (experience false) or the experience bar for a total; a
// missing bonus or product stands in with half or all of the base so the bar keeps its shape.
void rewardBarSegments(bool experience, int total, const RewardBarFigures& figures, CWComplexProgressBar::Segment out[3]);

// GUI thread.
class CWWidgetBattleReward : public QWidget
{
    Q_OBJECT
public:
    struct Form;
    typedef Data::MatchPlayerStat PlayerStats;

    explicit CWWidgetBattleReward(QWidget* parent = nullptr);
    ~CWWidgetBattleReward() override;

    // The statistics page's copy of the record, set before each fill; not owned.
    void setMatchRecord(Data::MatchStatStructure* record) { matchRecord = record; }
    void setAnimated(bool on);
    bool isAnimated() const { return (flags & AnimatedFlag) != 0; }
    void setWin(bool win);
    bool isWin() const { return (flags & WinFlag) != 0; }
    // Slots 0 to 4 are always the local player's team: entries 0 to 9, or 5 to 9 then 0 to 4.
    void setMatchStatistics(bool ownTeamFirst);
    void setBars(const PlayerStats& entry);
    void setRewardItems(const PlayerStats& entry);
    void onReportSent(const QString& nickname);
    void setHeroBackground(const QString& styleSheet);
    // Builds the sequence once; later calls change nothing.
    void buildAnimation();
    // The page is left: a sequence that started and would only resume with the next match stops and lets the
    // held pop-ups go, as its end would have. Nothing once it has ended or if it never started.
    void cutSequenceShort();

    QSequentialAnimationGroup* animationGroup() const { return animationGroup_; }
    CWRewardBarTips* goldTips() const { return goldTips_; }
    CWRewardBarTips* expTips() const { return expTips_; }
    CWRewardItemList* rewardItemList() const { return rewardItemList_; }
    CWWidgetRewardCard* card(int slot) const { return rewardCards[slot].first; }
    QPropertyAnimation* cardAnimation(int slot) const { return rewardCards[slot].second; }
    QPropertyAnimation* winLoseStep() const { return winLoseStep_; }
    QPropertyAnimation* goldBarAnimation() const { return goldBarAnimation_; }
    QPropertyAnimation* expBarAnimation() const { return expBarAnimation_; }
    QWidget* child(const char* name) const;

signals:
    void showReportSig(const std::string& nickname, const std::string& heroKey);
    void animationFinished();

public slots:
    void showGoldProBarTips();
    void hideGoldProBarTips();
    void showExpProBarTips();
    void hideExpProBarTips();
    void onReport(const std::string& nickname, const std::string& heroKey);
    void onLoseWinAnimStateChanged(QAbstractAnimation::State newState, QAbstractAnimation::State oldState);
    void onAnimationFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    enum { WinFlag = 1, AnimatedFlag = 2 };

    void buildForm();
    void prepareAnimation();
    void showTips(CWRewardBarTips* tips, QWidget* bar);

    Data::MatchStatStructure* matchRecord = nullptr;
    CWRewardBarTips* goldTips_ = nullptr;
    CWRewardBarTips* expTips_ = nullptr;
    CWRewardItemList* rewardItemList_ = nullptr;
    QPropertyAnimation* expBarAnimation_ = nullptr;
    QPropertyAnimation* goldBarAnimation_ = nullptr;
    QPropertyAnimation* winLoseStep_ = nullptr;
    QParallelAnimationGroup* barGroup_ = nullptr;
    // Borrowed from the main window's product reward; gone when that window is.
    QPointer<QAbstractAnimation> productRewardAnimation;
    QSequentialAnimationGroup* animationGroup_ = nullptr;
    std::unique_ptr<Form> form;
    std::vector<std::pair<CWWidgetRewardCard*, QPropertyAnimation*>> rewardCards;
    uint32_t flags = 0;
};
