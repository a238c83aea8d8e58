#pragma once
// Helpers of the window tests: real mouse input through the window (so Qt picks the receiver the
// way it does for a player) and waiting for the masks of the stack to settle.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdlib>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace window_test {

// Runs the posted work of this turn (the masks are recomputed there).
inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// A point of `w` in the coordinates of its top-level window.
inline QPoint inWindow(const QWidget* w, QPoint local)
{
    return w->mapTo(w->window(), local);
}

inline void clickAt(QWidget* top, QPoint at)
{
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

// A left click at a point of `w` (its centre by default) sent to w's shown top-level window, so
// the click lands on whatever a player would hit there. The posted work runs before (a player's
// click comes turns after a widget shows, when the layers' masks take it in) and after it.
inline void clickWidget(QWidget* w, QPoint local = QPoint(-1, -1))
{
    settle();
    const QPoint at = inWindow(w, local.x() < 0 ? w->rect().center() : local);
    clickAt(w->window(), at);
    settle();
}

// Press at `from`, move by `by`, release: what a drag of the player looks like.
inline void dragBy(QWidget* top, QPoint from, QPoint by)
{
    QWindow* handle = top->windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(handle, from + by);
    // The window moved under the cursor: release where the cursor is now.
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, from);
}

// A drag inside the window in small steps, as a hand moves: a widget that follows the cursor gets
// each move only while the cursor is over it. Released where the cursor ends.
inline void dragInSteps(QWidget* top, QPoint from, QPoint by, int stepPixels = 8)
{
    QWindow* handle = top->windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from);
    const int steps = std::max(std::abs(by.x()), std::abs(by.y())) / stepPixels + 1;
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(handle, from + by * i / steps);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, from + by);
}

// Shows a top-level window and waits, with a deadline, until it is exposed and its first paints
// are through; false when it never was.
inline bool showExposed(QWidget& top)
{
    top.show();
    QElapsedTimer waited;
    waited.start();
    while (!(top.windowHandle() && top.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    return top.windowHandle() && top.windowHandle()->isExposed();
}

} // namespace window_test
