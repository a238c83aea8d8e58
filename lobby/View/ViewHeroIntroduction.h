#pragma once
// Layer 6: a hero's or skin's introduction over the lobby. Its pages join with the hero
// introduction's own work; opening and closing are reported through showHeroIntroductionSignal.
#include "View/ViewLayer.h"

// GUI thread.
class ViewHeroIntroduction : public ViewLayer
{
    Q_OBJECT
public:
    explicit ViewHeroIntroduction(QWidget* parent = nullptr);

    void closeLayer() override;

signals:
    void showHeroIntroductionSignal(bool show);

public slots:
    void close();
};
