// How a sprite's frame changes reach the screen: Qt repaints the area a step changed, with what
// lies under and over it there; a tick stepping dozens of sprites has each window painted once.
#include "UI/Toolkit/CWSpriteSheet.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace {

// The windows whose sprites stepped while batches are open.
struct OpenBatches
{
    int depth = 0;
    std::vector<QPointer<QWidget>> windows;
};

OpenBatches& openBatches()
{
    static OpenBatches batches;
    return batches;
}

} // namespace

CWSpriteSheet::RepaintBatch::RepaintBatch()
{
    ++openBatches().depth;
}

CWSpriteSheet::RepaintBatch::~RepaintBatch()
{
    OpenBatches& batches = openBatches();
    if (--batches.depth > 0)
        return;
    // Taken out first: a paint may step sprites again.
    std::vector<QPointer<QWidget>> windows;
    windows.swap(batches.windows);
    // Painted and flushed at once, within the tick that changed the frames: left to the window's
    // update request it would cost another turn of the event loop.
    for (const QPointer<QWidget>& window : windows) {
        if (window)
            QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
    }
}

void CWSpriteSheet::repaintArea(const QRect& area)
{
    update(area);
    OpenBatches& batches = openBatches();
    if (batches.depth == 0 || !isVisible() || !updatesEnabled())
        return;
    QWidget* const top = window();
    if (std::none_of(batches.windows.begin(), batches.windows.end(),
                     [top](const QPointer<QWidget>& known) { return known == top; }))
        batches.windows.emplace_back(top);
}
