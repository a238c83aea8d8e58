#pragma once
// The result of one match under a title and three tabs: the battle reward page, the ten player
// rows with the per-side totals, and the per-player detail page; with the map, duration and
// game mode. It keeps its own copy of the record, which the reward and detail pages read.
#include <QWidget>

#include <string>

#include "Data/MatchStatStructure.h"
#include "UI/MatchStats/CWWidgetStatCard.h"

class CWDialogReport;
class CWWidgetBattleDetail;
class CWWidgetBattleReward;
class QLabel;
class QRadioButton;
class QStackedWidget;

// Whether the record is not the local player's own match: another player's record, or one in
// which the local account does not appear.
bool isOthersMatchRecord(const Data::MatchStatStructure& record);
// The account id of the first entry with that nickname; empty when none has it.
std::string findAccountIdByNickname(const Data::MatchStatStructure& record, const std::string& nickname);
// The label of a match class; empty outside the table (0 to 10).
QString gameModeLabel(int matchClass);
// "mm:ss" of a duration in seconds; empty for an empty text.
QString matchTimeText(const std::string& seconds);

// GUI thread.
class CWWidgetBattleStatPage : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetBattleStatPage(QWidget* parent = nullptr);
    ~CWWidgetBattleStatPage() override;

    void setRecordView(bool recordView);
    // Null: the session's latest record.
    void loadMatchStatistics(const Data::MatchStatStructure* record);
    void clearDetailList();

    const Data::MatchStatStructure& record() const { return record_; }
    CWWidgetBattleReward* rewardPage() const { return reward_; }
    CWWidgetBattleDetail* detailPage() const { return detail_; }
    CWDialogReport* reportDialog() const { return reportDialog_; }
    CWWidgetStatCard* statCard(int row) const { return statCards_[row]; }
    const ItemTextureCache& itemTextures() const { return itemTextures_; }
    int currentPage() const;
    bool isWin() const { return isWin_; }
    QWidget* child(const char* name) const;

public slots:
    void showRewardPage();
    void showStatisticsPage();
    void showDetailPage();
    void onShowReportSig(const std::string& nickname, const std::string& heroKey);
    void onSendReport(const QString& nickname);
    void onRewardAnimationFinished();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void buildForm();
    void updateMapTimeMode();
    void replaceNicknames();
    void showFirstPage(bool ownTeamFirst);
    void setTeamHeader(const std::string& winningTeam, bool isWin);
    void fillStatCardsOnce();
    void fillTeam(int firstEntry, int firstRow);
    void revealNextItems();

    Data::MatchStatStructure record_;
    ItemTextureCache itemTextures_;
    int revealTimerId_ = -1;
    CWDialogReport* reportDialog_ = nullptr;
    CWWidgetStatCard* statCards_[10];
    bool cardRevealed_[10] = {};
    bool recordView_ = false;
    bool statsFilled_ = false;
    bool ownTeamFirst_ = false;
    bool othersRecord_ = false;
    bool isWin_ = false;

    QStackedWidget* stack_;
    CWWidgetBattleReward* reward_;
    CWWidgetBattleDetail* detail_;
    QLabel* winStatLabel_;
    QLabel* loseStatLabel_;
    QLabel* leftLabel_;
    QLabel* rightLabel_;
    QLabel* lblHint_;
    QWidget* wgtLosers_;
    QRadioButton* battleRewardBtn_;
    QRadioButton* statInfoBtn_;
    QRadioButton* battleDetailBtn_;
    QLabel* lblMap_;
    QLabel* lblTime_;
    QLabel* lblMode_;
};
