#pragma once
// The page shown when a match has ended: the post-match statistics under the return, play-again
// and close buttons, which lead through the main window's slot adapter to the hall or a rematch.
#include <QWidget>

#include <cstdint>

#include "Data/MatchStatStructure.h"

class CWGeneralButton;
class CWSimpleButton;
class CWWidgetBattleStatPage;

// Play again is offered in a custom room to its host (bits 0 and 1), elsewhere to a group's
// leader (bit 2).
bool playAgainVisible(uint32_t role);

// GUI thread.
class CWWidgetNavTabBarStat : public QWidget
{
    Q_OBJECT
public:
    explicit CWWidgetNavTabBarStat(QWidget* parent = nullptr);
    ~CWWidgetNavTabBarStat() override;

    void setMatchStatistics(const Data::MatchStatStructure* record);
    void setPlayAgainVisible(bool visible);
    // Called when the page is left; it stays for the next match's statistics.
    void leave();

    // Made on first use: most sessions end no match, and the page is one of the largest forms.
    CWWidgetBattleStatPage* statPage() const;
    QWidget* child(const char* name) const;

public slots:
    void clickReturnButton();

private:
    QWidget* pageHolder_;
    mutable CWWidgetBattleStatPage* statPage_ = nullptr;
    CWGeneralButton* returnBtn_;
    CWGeneralButton* playAgainBtn_;
    CWSimpleButton* closeBtn_;
};
