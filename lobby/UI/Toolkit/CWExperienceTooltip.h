#pragma once
// The trial-card tip: over a hero or skin card's trial badge it states whether the hero is free,
// which trial cards the player holds for it (uses left, expiry) and how they are consumed.
#include "UI/Toolkit/ITooltip.h"

#include <string>

class IProduct;
class QLabel;
class QWidget;

// GUI thread only. One shared instance, from the first trial badge to the main window's end.
class CWExperienceTooltip : public ITooltip
{
public:
    static CWExperienceTooltip* instance();
    static void destroyInstance();

    // Fills the tip for a hero or skin from the player's trial cards; a null product or one of
    // another type changes nothing. Neither places nor shows the tip.
    void showFor(const IProduct* product);
    // kind 1 hero, 2 skin; endTime in seconds since 1970 ("" none).
    void setTrialCards(int kind, int count, const std::string& endTime, bool isFree);

private:
    CWExperienceTooltip();
    ~CWExperienceTooltip() override;

    struct Form
    {
        QWidget* background;
        QLabel* lblTips;
        QLabel* ttitle;
        QLabel* line;
        QLabel* dtitle;
        QLabel* ddata;
    };
    Form ui_;
    static CWExperienceTooltip* instance_;
};
