#pragma once
// The tip over a skill icon of the hero introduction page: name and description, its height
// fitted to the description.
#include "UI/Toolkit/ITooltip.h"

class QLabel;
class QWidget;

// GUI thread only. Made by the main window on first use and kept; hidden between uses.
class CWHeroSkillTips : public ITooltip
{
    Q_OBJECT
public:
    CWHeroSkillTips();
    ~CWHeroSkillTips() override;

    void setSkill(const QString& name, const QString& description);
    // The description keeps its width of 201 pixels; the tip's height follows its lines.
    void fitToContent();

private:
    struct Form
    {
        QWidget* container;
        QLabel* titile;
        QLabel* divideLine;
        QLabel* content;
    };
    Form ui_;
};
