#pragma once
// The tip over a hero's proficiency badge: the level and a bar of the proficiency within it.
#include "UI/Toolkit/ITooltip.h"

class QLabel;
class QProgressBar;
class QWidget;
struct HeroProfStructure;

// GUI thread only. Made by the main window on first use and kept; hidden between uses.
class CWHeroProficiencyTips : public ITooltip
{
    Q_OBJECT
public:
    CWHeroProficiencyTips();
    ~CWHeroProficiencyTips() override;

    // Fills the level and the bar; neither moves nor shows the tip.
    void setProficiency(const HeroProfStructure& record);

private:
    struct Form
    {
        QWidget* container;
        QLabel* titile;
        QLabel* divideLine;
        QLabel* content;
        QProgressBar* levelProgress;
        QLabel* lbl;
        QLabel* lblLevel;
    };
    Form ui_;
};
