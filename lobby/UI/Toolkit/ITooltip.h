#pragma once
// Base of the lobby's own pop-up tips: a parentless, frameless dialog that stays on top and places
// itself beside the mouse cursor so that it stays inside the main lobby window.
#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a tip of size tip opens for a cursor at cursor inside window (all global): 2 pixels
// right of and below the cursor, flipped left (above) when it would reach the window's right
// (bottom) limit. The axes are decided apart; nothing is clamped.
QPoint tipPosition(const QPoint& cursor, const QSize& tip, const QRect& window);

// GUI thread only.
class ITooltip : public QDialog
{
public:
    ITooltip();
    ~ITooltip() override;
    ITooltip(const ITooltip&) = delete;
    ITooltip& operator=(const ITooltip&) = delete;

    // Places the tip beside the cursor (its content must be set first) and shows it.
    void showAtCursor();
};
