#pragma once
// The buff tip under the status row's bonus badges: a double-gold or double-experience card's
// win card and day card, or a server-wide bonus with its percentage and end.
#include "UI/Toolkit/ITooltip.h"

#include "Data/UpgradeEntry.h"

#include <QString>
#include <string>

class QFrame;
class QLabel;
class QWidget;

// GUI thread only. One shared instance, deleted when the application quits.
class CWWidgetMultipleBuffTooltip : public ITooltip
{
public:
    static CWWidgetMultipleBuffTooltip* instance();

    // Fills the tip by the entry's kind (1 to 5); false, changing nothing, for a null entry or
    // another kind.
    bool showBuff(const UpgradeEntry* entry);
    // The end line of a server bonus (seconds since 1970).
    void setBonusEndTime(const std::string& endTime);

private:
    CWWidgetMultipleBuffTooltip();
    ~CWWidgetMultipleBuffTooltip() override;

    void showCards(int winsLeft, const std::string& endTime);
    void showServerBonus(const UpgradeEntry& entry);

    struct Form
    {
        QWidget* bg1;
        QLabel* title;
        QFrame* line;
        QLabel* winTitle;
        QLabel* winRestTimes;
        QLabel* nonwinCard;
        QLabel* bonusDetail;
        QLabel* dayRestTimes;
        QLabel* bonusCountdown;
        QLabel* dayTitle;
        QLabel* nondayCard;
        QFrame* line_2;
        QLabel* note;
    };
    Form ui_;
    // The labels' first texts; the labels are overwritten, these are not.
    QString winTemplate_;
    QString dayTemplate_;
    QString endTemplate_;
    QString detailTemplate_;
    QString noteTemplate_;
};
