#pragma once
// The tip over a tile of the daily membership gifts: which reward that level's daily gift holds
// and which level (or yearly membership) it needs. It never takes the mouse from the tile.
#include "UI/Toolkit/ITooltip.h"

#include <memory>

class QLabel;

// GUI thread.
class CWDialogZuPrivilegeVipGiftTips : public ITooltip
{
    Q_OBJECT
public:
    struct Form
    {
        QWidget* container = nullptr;
        QLabel* lblExpCard = nullptr;
        QLabel* lblHintHead = nullptr;
        QLabel* lblHintTail = nullptr;
        QLabel* lblHintVipLevel = nullptr;
        QLabel* lblHintYear = nullptr;
    };

    CWDialogZuPrivilegeVipGiftTips();
    ~CWDialogZuPrivilegeVipGiftTips() override;

    // vipType: 1..8 a level, 9 (VIP) or 10..16 the yearly tile.
    void showVipGifts(int vipType);
    void showBlueGifts(int vipType);
    const Form& form() const { return *ui_; }

private:
    void fill(int vipType, bool vip);

    std::unique_ptr<Form> ui_;
};
