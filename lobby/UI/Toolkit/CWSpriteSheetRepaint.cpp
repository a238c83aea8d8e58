// How a sprite's frame changes reach the screen: collected per window while a batch is open, then
// either drawn straight into the window's backing store or repainted through Qt.
#include "UI/Toolkit/CWSpriteSheet.h"

#include "UI/Toolkit/CWWidgetExtension.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QGraphicsEffect>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QWindow>

#include <cstring>
#include <utility>
#include <vector>

// Where a step's area lies in its window, and what is drawn over it there.
struct CWSpriteSheet::Placement
{
    QRect inWindow; // clipped by the sprite's ancestors
    QPoint origin;  // the sprite's top-left corner in the window
    struct Overlay
    {
        QPixmap picture;
        QPoint at;
        QRect clip; // where it shows, within the area
    };
    std::vector<Overlay> overlays; // lowest first
};

namespace {

struct StraightStep
{
    QPointer<CWSpriteSheet> sprite;
    CWSpriteSheet::Placement placement;
};

// The areas collected while batches are open, per window.
struct WindowSteps
{
    QPointer<QWidget> window;
    // Repainted through Qt, each by its sprite: an area marked on the window itself would leave
    // out whatever lies over an opaque widget under the sprite (Qt repaints no opaque child for
    // its parent).
    std::vector<std::pair<QPointer<CWSpriteSheet>, QRect>> repainted;
    std::vector<StraightStep> straight;
};

struct OpenBatches
{
    int depth = 0;
    std::vector<WindowSteps> windows;
};

OpenBatches& openBatches()
{
    static OpenBatches batches;
    return batches;
}

// The image the window's widgets are painted into, where a step may be drawn into it as well: the
// window's size, a pixel per device pixel, whole bytes per pixel.
QImage* backingImage(QWidget* window)
{
    QBackingStore* store = window->backingStore();
    if (!store || !window->windowHandle() || window->testAttribute(Qt::WA_PaintOnScreen) ||
        window->devicePixelRatioF() != 1.0 || store->size() != window->size())
        return nullptr;
    QPaintDevice* device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    return image->depth() % 8 == 0 && image->size() == window->size() ? image : nullptr;
}

// Adds what `widget` (at `at` in the window) draws within `clip` to the overlays, children after
// their parent. Only what is known to draw a kept picture or nothing at all is taken.
bool addOverlay(const QWidget* widget, QPoint at, const QRect& clip, std::vector<CWSpriteSheet::Placement::Overlay>& overlays)
{
    // Most widgets a window holds lie elsewhere: that is told first, inline.
    const QSize size = widget->size();
    if (at.x() > clip.right() || at.y() > clip.bottom() || at.x() + size.width() <= clip.left() ||
        at.y() + size.height() <= clip.top() || widget->isWindow() || widget->isHidden())
        return true;
    const QRect area = QRect(at, size) & clip;
    if ((widget->graphicsEffect() && widget->graphicsEffect()->isEnabled()) || !widget->mask().isEmpty() ||
        widget->autoFillBackground() || widget->testAttribute(Qt::WA_StyledBackground) ||
        widget->testAttribute(Qt::WA_OpaquePaintEvent) || widget->testAttribute(Qt::WA_NoSystemBackground))
        return false;
    if (const auto* layer = qobject_cast<const CWWidgetExtension*>(widget)) {
        const QPixmap& picture = layer->keptPicture();
        if (picture.isNull() || picture.devicePixelRatio() != 1.0)
            return false;
        overlays.push_back({picture, at, area});
    } else if (widget->metaObject() != &QWidget::staticMetaObject) {
        return false; // paints its own way
    }
    for (const QObject* object : widget->children()) {
        if (object->isWidgetType()) {
            const auto* child = static_cast<const QWidget*>(object);
            if (!addOverlay(child, at + child->geometry().topLeft(), area, overlays))
                return false;
        }
    }
    return true;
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
    // Taken out first: a repaint may step sprites again.
    auto windows = std::move(batches.windows);
    batches.windows.clear();
    for (WindowSteps& steps : windows) {
        QWidget* window = steps.window;
        if (!window)
            continue;
        // Never from inside a paint.
        const bool inPaint = window->testAttribute(Qt::WA_WState_InPaintEvent);
        QRegion straight;
        for (const StraightStep& step : steps.straight) {
            if (step.sprite)
                straight += step.placement.inWindow;
        }
        if (!straight.isEmpty()) {
            QImage* image = inPaint ? nullptr : backingImage(window);
            if (image) {
                QBackingStore* store = window->backingStore();
                store->beginPaint(straight);
                QPainter painter(image);
                for (const StraightStep& step : steps.straight) {
                    if (step.sprite && !step.sprite->paintStraight(painter, *image, step.placement))
                        steps.repainted.emplace_back(step.sprite, step.placement.inWindow.translated(-step.placement.origin));
                }
                painter.end();
                store->endPaint();
                store->flush(straight, window->windowHandle());
            } else {
                for (const StraightStep& step : steps.straight)
                    steps.repainted.emplace_back(step.sprite, step.placement.inWindow.translated(-step.placement.origin));
            }
        }
        bool marked = false;
        for (auto& [sprite, area] : steps.repainted) {
            if (sprite) {
                sprite->update(area);
                marked = true;
            }
        }
        // Painted and flushed at once, in one pass for the window, within the tick that changed
        // the frames: left to the window's update request it would cost another turn of the event
        // loop for each step.
        if (marked && !inPaint && window)
            QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
    }
}

std::optional<CWSpriteSheet::Placement> CWSpriteSheet::areaInWindow(const QRect& area) const
{
    if (!isVisible() || !updatesEnabled())
        return std::nullopt;
    const QWidget* top = window();
    // A widget in a graphics scene or under a native child window is repainted its own way.
    if (top->graphicsProxyWidget() || nativeParentWidget() != top)
        return std::nullopt;
    // Under an opacity effect in the paint path (its own or an ancestor's) the sprite is drawn
    // from the effect's kept picture, which only an update of the sprite renews. An effect out
    // of the paint path keeps none.
    if (effect_ && effect_->isEnabled())
        return std::nullopt;
    Placement placement;
    placement.overlays.reserve(2);
    QRect inWindow = area & rect();
    for (const QWidget* w = this; w != top;) {
        inWindow.translate(w->pos());
        placement.origin += w->pos();
        w = w->parentWidget();
        if (w->graphicsEffect() && w->graphicsEffect()->isEnabled())
            return std::nullopt;
        inWindow &= w->rect();
    }
    placement.inWindow = inWindow;
    return placement;
}

bool CWSpriteSheet::collectOverlays(Placement& placement) const
{
    // Whatever stacks over the sprite within the area, from its own siblings up to the window's
    // children; a mask on the way clips in a way the area does not.
    QPoint origin = placement.origin;
    for (const QWidget* w = this; !w->isWindow(); w = w->parentWidget()) {
        if (!w->mask().isEmpty())
            return false;
        const QPoint parentOrigin = origin - w->geometry().topLeft();
        const QObjectList& siblings = w->parentWidget()->children();
        for (int i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size(); ++i) {
            if (!siblings.at(i)->isWidgetType())
                continue;
            const auto* sibling = static_cast<const QWidget*>(siblings.at(i));
            if (!addOverlay(sibling, parentOrigin + sibling->geometry().topLeft(), placement.inWindow, placement.overlays))
                return false;
        }
        origin = parentOrigin;
    }
    return true;
}

void CWSpriteSheet::repaintArea(const QRect& area)
{
    OpenBatches& batches = openBatches();
    std::optional<Placement> placement = batches.depth > 0 ? areaInWindow(area) : std::nullopt;
    if (!placement) {
        update(area);
        return;
    }
    if (placement->inWindow.isEmpty())
        return;
    QWidget* top = window();
    WindowSteps* steps = nullptr;
    for (WindowSteps& known : batches.windows) {
        if (known.window == top)
            steps = &known;
    }
    if (!steps) {
        batches.windows.push_back({top, {}, {}});
        steps = &batches.windows.back();
    }
    const QImage* image = backingImage(top);
    const bool drawable = image && (!shared_ || generation_ == shared_->generation) && collectOverlays(*placement);
    const QRect local = placement->inWindow.translated(-placement->origin);
    if (drawable && image->format() == underlay_.format() && placement->origin == underlayAt_ && knowsUnderlay(local)) {
        steps->straight.push_back({this, std::move(*placement)});
    } else if (drawable && keepsUnderlay_ && !underlayAsked_) {
        // What lies under the sprite is learnt from one paint of all of it: a band's path would
        // take a whole cycle of steps to cover the strip. Once: where that paint could not see it
        // all, the steps repaint their bands as before.
        underlayAsked_ = true;
        steps->repainted.emplace_back(this, rect());
    } else {
        steps->repainted.emplace_back(this, local);
    }
}

bool CWSpriteSheet::knowsUnderlay(const QRect& area) const
{
    if (underlay_.isNull())
        return false;
    // Once learnt, it is all of the sprite: one rectangle.
    if (underlayKnown_.rectCount() == 1)
        return underlayKnown_.boundingRect().contains(area);
    return (QRegion(area) - underlayKnown_).isEmpty();
}

void CWSpriteSheet::keepUnderlay(QPainter& painter, const QRegion& region)
{
    // Only a paint into the window's own image, as Qt paints it from the window down, has the
    // pixels of everything under the sprite there; a grab or an effect's picture tells nothing.
    QImage* image = backingImage(window());
    if (!image || !painter.paintEngine() || painter.paintEngine()->paintDevice() != image)
        return;
    const QTransform& transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate) {
        dropUnderlay();
        return;
    }
    const QPoint origin(qRound(transform.dx()), qRound(transform.dy()));
    if (underlay_.size() != size() || underlay_.format() != image->format() || underlayAt_ != origin) {
        underlay_ = QImage(size(), image->format());
        underlayKnown_ = QRegion();
        underlayAt_ = origin;
        underlayAsked_ = false;
    }
    const QRegion fresh = region & rect() & QRect(-origin, image->size());
    const int bytes = image->depth() / 8;
    for (const QRect& r : fresh) {
        for (int y = 0; y < r.height(); ++y)
            std::memcpy(underlay_.scanLine(r.y() + y) + r.x() * bytes,
                        image->constScanLine(origin.y() + r.y() + y) + (origin.x() + r.x()) * bytes,
                        std::size_t(r.width()) * bytes);
    }
    underlayKnown_ += fresh;
}

void CWSpriteSheet::dropUnderlay()
{
    underlay_ = QImage();
    underlayKnown_ = QRegion();
    underlayAsked_ = false;
}

bool CWSpriteSheet::paintStraight(QPainter& painter, QImage& image, const Placement& placement)
{
    // As Qt's paint of the window would draw it: what lies under, the frame, what lies over.
    const QRect area = placement.inWindow;
    const QRect local = area.translated(-placement.origin);
    // What the step found may have gone since (it does not, unless a step hid or moved a sprite).
    if (!isVisible() || underlay_.format() != image.format() || !underlay_.rect().contains(local) ||
        !image.rect().contains(area))
        return false;
    const int bytes = image.depth() / 8;
    const std::size_t lineBytes = std::size_t(area.width()) * bytes;
    const qsizetype toLine = image.bytesPerLine(), fromLine = underlay_.bytesPerLine();
    uchar* to = image.bits() + area.y() * toLine + area.x() * bytes;
    const uchar* from = underlay_.constBits() + local.y() * fromLine + local.x() * bytes;
    for (int y = 0; y < area.height(); ++y, to += toLine, from += fromLine)
        std::memcpy(to, from, lineBytes);
    drawFrame(painter, straightOpacity(), local, placement.origin);
    for (const Placement::Overlay& overlay : placement.overlays)
        painter.drawPixmap(overlay.clip.topLeft(), overlay.picture,
                           QRect(overlay.clip.topLeft() - overlay.at, overlay.clip.size()));
    return true;
}
