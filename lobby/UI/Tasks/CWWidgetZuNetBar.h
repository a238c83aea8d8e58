#pragma once
// The net-bar page of the privilege centre: the free heroes of the player's net-bar grade, the
// benefits, and a button that opens the search for a partner net bar.
#include "UI/Tasks/CWWidgetZuPageBase.h"

class CWSimpleButton;

// GUI thread.
class CWWidgetZuNetBar : public CWWidgetZuPageBase
{
    Q_OBJECT
public:
    // Sub-page bits 0x800..0x8000; the centre shows free heroes and benefits.
    static const int kCentreMask = 0xC000;

    explicit CWWidgetZuNetBar(QWidget* parent = nullptr);
    ~CWWidgetZuNetBar() override;

    void refresh(int subPageMask);
    CWSimpleButton* searchButton() const { return search_; }

public slots:
    void onBtnSearchNetbar();

private:
    CWSimpleButton* search_ = nullptr;
};
