// How a sprite's frame changes reach the screen: Qt repaints the area a step changed, with what
// lies under and over it there; a tick stepping dozens of sprites has each window painted once.
// Within that paint a sprite whose ground is known is opaque to Qt: Qt then paints the sprite and
// what lies over it, not the widgets under it (a styled container, the button's face), and the
// sprite draws their pixels from the copy its last paint kept.
#include "UI/Toolkit/CWSpriteSheet.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsEffect>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace {

// The windows and sprites that stepped while batches are open.
struct OpenBatches
{
    int depth = 0;
    std::vector<QPointer<QWidget>> windows;
    std::vector<QPointer<CWSpriteSheet>> sprites;
};

OpenBatches& openBatches()
{
    static OpenBatches batches;
    return batches;
}

// A widget under an effect is painted into the effect's picture, from the whole of it.
bool underAnEffect(const QWidget* widget)
{
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        if (w->graphicsEffect())
            return true;
    }
    return false;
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
    std::vector<QPointer<CWSpriteSheet>> sprites;
    sprites.swap(batches.sprites);
    std::vector<QRect> steps(sprites.size());
    std::vector<QPoint> places(sprites.size());
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        if (CWSpriteSheet* sprite = sprites[i]) {
            sprite->inBatch_ = false;
            places[i] = sprite->mapTo(sprite->window(), QPoint());
            steps[i] = sprite->stepped_.boundingRect().translated(places[i]);
        }
    }
    std::vector<QPointer<CWSpriteSheet>> overGround;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        CWSpriteSheet* sprite = sprites[i];
        if (!sprite || sprite->stepped_.isEmpty())
            continue;
        if (sprite->mayPaintOverGround(steps, i)) {
            sprite->setPaintsOverGround(true);
            overGround.emplace_back(sprite);
        }
        sprite->update(sprite->stepped_);
    }
    // Painted and flushed at once, within the tick that changed the frames: left to the window's
    // update request it would cost another turn of the event loop.
    for (const QPointer<QWidget>& window : windows) {
        if (window)
            QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
    }
    for (const QPointer<CWSpriteSheet>& sprite : overGround) {
        if (sprite)
            sprite->setPaintsOverGround(false);
    }
    for (const QPointer<CWSpriteSheet>& sprite : sprites) {
        if (sprite)
            sprite->stepped_ = QRegion();
    }
}

void CWSpriteSheet::repaintArea(const QRect& area)
{
    OpenBatches& batches = openBatches();
    if (batches.depth == 0 || !isVisible() || !updatesEnabled()) {
        update(area);
        return;
    }
    QWidget* const top = window();
    if (std::none_of(batches.windows.begin(), batches.windows.end(),
                     [top](const QPointer<QWidget>& known) { return known == top; })) {
        // Whatever else waits to be painted in the window is painted first, the sprites as Qt
        // paints them: the tick's paint then holds the steps alone.
        QCoreApplication::sendPostedEvents(top, QEvent::UpdateRequest);
        batches.windows.emplace_back(top);
    }
    if (!inBatch_) {
        inBatch_ = true;
        batches.sprites.emplace_back(this);
    }
    // Under an effect the sprite's own update also tells the effect its picture changed.
    if (top == this || underAnEffect(this)) {
        update(area);
        return;
    }
    // Asked for when the batches close, once it is known how the sprite paints this tick.
    stepped_ += area;
}

bool CWSpriteSheet::mayPaintOverGround(const std::vector<QRect>& steps, std::size_t own) const
{
    if (!groundWhole_ || effect_ || stepped_.isEmpty() || !isVisible() || mapTo(window(), QPoint()) != groundAt_ ||
        underAnEffect(this))
        return false;
    const QRect whole(groundAt_, size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i != own && steps[i].intersects(whole))
            return false;
    }
    return true;
}

void CWSpriteSheet::setPaintsOverGround(bool over)
{
    paintsOverGround_ = over;
    setAttribute(Qt::WA_OpaquePaintEvent, over);
}
