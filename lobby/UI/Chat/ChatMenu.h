#pragma once
// What the context menus of the friend rows share: their look and where they open.
#include <QPoint>
#include <QString>

class QMenu;

// GUI thread.
namespace chatmenu {

const QString& styleSheet();
// A popup, frameless and translucent menu with the shared look.
void dress(QMenu* menu);
// Beside the cursor, kept 10 pixels inside the main lobby window when it would pass its right
// or bottom edge.
QPoint position(const QPoint& cursor, const QMenu* menu);

} // namespace chatmenu
