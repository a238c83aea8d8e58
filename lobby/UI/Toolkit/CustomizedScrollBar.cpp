/*
 * Skins a vertical scroll bar from resource images and holds its page step equal to its single
 * step, correcting it at paint time.
 */
#include "UI/Toolkit/CustomizedScrollBar.h"

CustomizedScrollBar::CustomizedScrollBar(QWidget* parent) : QScrollBar(parent)
{
    setStyleSheet(
        "QScrollBar:vertical {width: 20px; margin: 0px; border: none;"
        " background-image: url(:/newRes/lobby_ui/background_image/yxxz_scroll_bar.png);"
        " background-repeat: repeat-y; background-position: top center; background-origin: content;"
        " background-color: transparent;}"
        "QScrollBar::handle:vertical {border-width: 6px 0px 6px 0px;"
        " border-image: url(:/newRes/lobby_ui/background_image/yxxz_scroll_gl.png) 6 0 6 0 stretch stretch;}"
        "QScrollBar::add-line:vertical {height: 0px; background: transparent; subcontrol-position: bottom;"
        " subcontrol-origin: margin;}"
        "QScrollBar::sub-line:vertical {height: 0px; background: transparent; subcontrol-position: top;"
        " subcontrol-origin: margin;}"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical {height: 0px; background: none;}");
}

void CustomizedScrollBar::paintEvent(QPaintEvent* event)
{
    // The handle's length is worked out from the page step, so this comes before the base class
    // paints. The change schedules one more repaint, which finds the steps equal and goes straight
    // on.
    if (pageStep() != singleStep())
        setPageStep(singleStep());
    QScrollBar::paintEvent(event);
}
