#pragma once
// The animated card with the gold membership face.
#include "UI/Toolkit/CWWidgetAnimatedCard.h"

// GUI thread only.
class CWWidgetGoldCard : public CWWidgetAnimatedCard
{
    Q_OBJECT
public:
    explicit CWWidgetGoldCard(QWidget* parent = nullptr);
    ~CWWidgetGoldCard() override;

    void setGoldImage();

protected:
    void onAnimating(const QRect& geometry) override;
};
