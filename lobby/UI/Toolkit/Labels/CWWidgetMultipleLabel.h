#pragma once
// The picture of one of the local player's bonus cards (double gold, double experience) or server
// bonuses; while hovered, the shared bonus tip explains it.
#include "UI/Toolkit/CustomizedLabel.h"

#include "Data/UpgradeEntry.h"

#include <memory>

class QTimer;

// GUI thread.
class CWWidgetMultipleLabel : public CustomizedLabel
{
    Q_OBJECT
public:
    explicit CWWidgetMultipleLabel(QWidget* parent = nullptr);
    ~CWWidgetMultipleLabel() override;

    // Copies the card; null empties the picture and the kind. A kind outside 1 to 5 keeps the
    // picture.
    void setCardType(const UpgradeEntry* card);

    int kind() const { return card_->kind; }
    bool hovered() const { return hovered_; }
    QTimer* timer() const { return timer_; }

public slots:
    // Refreshes the tip's end line; re-armed once a second only while a server bonus is hovered.
    void updateCountdown();

protected:
    void onMouseEnter() override;
    void onMouseLeave() override;

private:
    bool hovered_ = false;
    QTimer* timer_;
    std::unique_ptr<UpgradeEntry> card_;
};
