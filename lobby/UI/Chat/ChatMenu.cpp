/*
 * Gives context menus a shared look and a place inside the main window.
 */
#include "UI/Chat/ChatMenu.h"

#include "UI/Toolkit/UICommonFun.h"

#include <QMenu>

namespace chatmenu {

const QString& styleSheet()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QString sheet =
        "QMenu {\n\tbackground: transparent;\n\tbackground-color: rgba(23, 3, 11, 216);\n\tborder: none;\n"
        "\tpadding: 10px 0px 0px 0px;\n}\n"
        "QMenu::item {\n\tbackground: transparent;\n\tcolor: #a4a5b1;\n\tfont: 14px \"Microsoft YaHei\";\n"
        "\tpadding: 2px 3px 2px 14px;\n}\n"
        "QMenu::item:selected:enabled {\n\tcolor: #bfc4cf;\n}\n"
        "QMenu::item:disabled {\n\tcolor: #625e67;\n}\n"
        "QMenu::separator {\n\theight: 1px;\n\tbackground-color: #3b2831;\n\tmargin-left: 12px;\n"
        "\tmargin-right: 12px;\n\tmargin-top: 5px;\n\tmargin-bottom: 0px;\n}\n"
        "QMenu::indicator {\n\twidth: 0px;\n\theight: 0px;\n}";
    return sheet;
}

void dress(QMenu* menu)
{
    // Changing window flags hides a widget, so dress a menu before it is shown.
    menu->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    menu->setAttribute(Qt::WA_TranslucentBackground);
    menu->setStyleSheet(styleSheet());
}

// Reads the menu's current size, so that must be settled first. Each axis is handled alone: in a
// window from 0 to 1280, a 150 wide menu at cursor 1200 would reach 1350, so x becomes 1280 - 150
// - 10 = 1120.
QPoint position(const QPoint& cursor, const QMenu* menu)
{
    const QRect window = mainWindowGlobalRect();
    QPoint at(cursor.x() + 2, cursor.y() + 2);
    if (cursor.x() + menu->width() > window.x() + window.width())
        at.setX(window.x() + window.width() - menu->width() - 10);
    if (cursor.y() + menu->height() > window.y() + window.height())
        at.setY(window.y() + window.height() - menu->height() - 10);
    return at;
}

} // namespace chatmenu
