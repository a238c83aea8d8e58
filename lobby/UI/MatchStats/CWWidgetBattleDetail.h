#pragma once
// The detail tab of the post-match statistics: the players of the match listed on the left, and
// the selected player's hero, badge and three panels of figures on the right.
#include <QWidget>

#include <map>
#include <string>

#include "Data/MatchStatStructure.h"

class CWFlickeringBackground;
class CWWidgetUserIdentifier;
class QClickableLabel;
class QLabel;
class QListWidget;
class QListWidgetItem;

// The highest kill streak an entry reached (15, 10, 9 ... 3), or 0: the first counter, from the
// longest, whose text is not "0".
int maxKillStreak(const Data::MatchPlayerStat& entry);

// One row of the player list. GUI thread.
class CWWidgetBattleDetailListItem : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetBattleDetailListItem(QWidget* parent = nullptr);
    ~CWWidgetBattleDetailListItem() override;

    void setPlayer(const std::string& heroKey, const std::string& proficiencyLevel, const std::string& level,
        const std::string& nickname);
    void setSelected(bool selected);

    std::string nickname;
    QWidget* child(const char* name) const;

private:
    CWFlickeringBackground* wgtBg_;
    QLabel* lblMask_;
    QLabel* level_;
    QLabel* heroName_;
    QLabel* avatar_;
};

// GUI thread.
class CWWidgetBattleDetail : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetBattleDetail(QWidget* parent = nullptr);
    ~CWWidgetBattleDetail() override;

    // The statistics page's copy, set on every load; not owned.
    void setMatchRecord(const Data::MatchStatStructure* record) { record_ = record; }
    void clearPlayerList();
    // Builds the rows once per cleared list.
    void fillPlayerList();
    void showPlayerDetail(const Data::MatchPlayerStat& entry);
    // A figure per minute of the match: "0" when the duration is not above 0.
    QString goldPerMinute(const std::string& gold) const;
    QString expPerMinute(const std::string& exp) const;

    QListWidget* playerList() const { return playerList_; }
    QString value(const char* name) const;
    QWidget* child(const char* name) const;

public slots:
    void onPlyerListItemClick(QListWidgetItem* item);
    void onCurrentItemChanged(QListWidgetItem* current, QListWidgetItem* previous);

private:
    void buildForm();

    const Data::MatchStatStructure* record_ = nullptr;
    QListWidget* playerList_;
    QClickableLabel* avatar_;
    QLabel* labelHeroName_;
    QLabel* labelLevel_;
    CWWidgetUserIdentifier* identifier_;
    QLabel* lblHeroBg_;
    std::map<std::string, QLabel*> values_;
};
