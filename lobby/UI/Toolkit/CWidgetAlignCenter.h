#pragma once
// Centres a row of equal-width items in its layout through equal left and right margins.
#include <QWidget>

// GUI thread only. The owner gives it a layout, fills it and sets itemWidth.
class CWidgetAlignCenter : public QWidget
{
public:
    explicit CWidgetAlignCenter(QWidget* parent = nullptr);

    // Without a layout, or when the items do not fit, nothing changes.
    void alignItems(int count);

    int itemWidth = 0;
};
