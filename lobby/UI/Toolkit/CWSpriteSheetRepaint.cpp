// How a sprite's frame changes reach the screen: collected per window while a batch is open, then
// either drawn straight into the window's backing store or repainted through Qt.
#include "UI/Toolkit/CWSpriteSheet.h"

#include "UI/Toolkit/CWWidgetExtension.h"
#include "UI/Toolkit/SamePixelsPool.h"

#include <QBackingStore>
#include <QFont>
#include <QHash>
#include <QLabel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGraphicsEffect>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

// Where the sprite lies in its window and what is drawn over it there: worked out at a step and
// kept for the next ones while nothing in the window has been repainted through Qt, since any
// change of what lies over the sprite (a widget moved, shown, hidden, restacked, restyled or
// given an effect or a mask) repaints there. Per step it was a walk of every later sibling of
// the sprite and of its ancestors, with their effects and masks: most of a step's own work.
struct CWSpriteSheet::Placement
{
    QPointer<QWidget> window;
    quint64 generation = 0; // of the window's repaints, when it was made
    // Whether the window may repaint the sprite's areas for it (in a batch); else it is updated
    // itself (in a graphics scene, under a native child window or an ancestor's effect).
    bool batched = false;
    // Whether its steps may be drawn straight where nothing paints its own way over them.
    bool straight = false;
    QRect visible;  // the sprite in the window, clipped by its ancestors
    QPoint origin;  // the sprite's top-left corner in the window
    struct Overlay
    {
        QImage picture;
        QPoint at;
        QRect clip; // where it shows over the sprite
        // A plain text label over the sprite (a button's text): drawn from a kept picture of its
        // paint, taken again once the label changes (see LabelPictures).
        QPointer<QLabel> label;
        QRect geometry; // the label's in its parent, when found
    };
    std::vector<Overlay> overlays; // lowest first
    std::vector<QRect> blocked;    // where something over the sprite draws itself
};

namespace {

// A sprite that goes while its step waits clears its entry (see forgetSteps): a guarded pointer
// per step cost a reference count's round trip on every step.
struct StraightStep
{
    CWSpriteSheet* sprite;
    QRect inWindow;
};

// The areas collected while batches are open, per window.
struct WindowSteps
{
    QPointer<QWidget> window;
    quint64 generation = 0;
    const QImage* image = nullptr; // its backing store's, where a step may be drawn into it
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
    // The lists of the pass before, emptied: a tick fills them again without allocating.
    std::vector<WindowSteps> spare;
    std::vector<QRect> rects;
    // The lists a closing batch is drawing from, taken out of `windows`.
    std::vector<WindowSteps>* closing = nullptr;
};

OpenBatches& openBatches()
{
    static OpenBatches batches;
    return batches;
}

// Counts, per window, its repaints through Qt and its changes of size and visibility; a kept
// placement holds while the count stands. A window is watched from its sprites' first batched
// step on.
class WindowRepaints : public QObject
{
public:
    static WindowRepaints* instance()
    {
        static QPointer<WindowRepaints> watch;
        if (!watch)
            watch = new WindowRepaints(QCoreApplication::instance());
        return watch;
    }

    quint64 generation(QWidget* window)
    {
        auto found = counts_.find(window);
        if (found != counts_.end())
            return found.value().generation;
        window->installEventFilter(this);
        connect(window, &QObject::destroyed, this, [this](QObject* gone) { counts_.remove(gone); });
        return counts_.insert(window, {++last_, PutMode::Unknown}).value().generation;
    }

    // How the straight steps of a batch open their paint on the window's backing store.
    enum class PutMode { Unknown, Plain, Guarded };
    PutMode putMode(QWidget* window) const { return counts_.value(window).mode; }
    void setPutMode(QWidget* window, PutMode mode)
    {
        auto found = counts_.find(window);
        if (found != counts_.end())
            found.value().mode = mode;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
        case QEvent::ScreenChangeInternal:
        case QEvent::StyleChange:
        case QEvent::LayoutDirectionChange: {
            auto found = counts_.find(watched);
            if (found != counts_.end()) {
                found.value().generation = ++last_;
                // Shown anew or on another screen, the native window may put its pixels otherwise.
                if (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal)
                    found.value().mode = PutMode::Unknown;
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    using QObject::QObject;
    struct Watched
    {
        quint64 generation = 0;
        PutMode mode = PutMode::Unknown;
    };
    QHash<QObject*, Watched> counts_;
    quint64 last_ = 0;
};

// Whether the screen shows, within `area` of the window, what the backing store image holds.
bool screenShows(QWidget* window, const QImage& image, const QRect& area)
{
    QScreen* screen = window->windowHandle() ? window->windowHandle()->screen() : nullptr;
    if (!screen)
        return false;
    const QImage shown = screen->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    return shown == image.copy(area).convertToFormat(QImage::Format_RGB32);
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

WindowSteps& stepsFor(OpenBatches& batches, QWidget* window)
{
    WindowSteps* free = nullptr;
    for (WindowSteps& known : batches.windows) {
        if (known.window == window)
            return known;
        if (!known.window && !free)
            free = &known;
    }
    if (!free) {
        batches.windows.emplace_back();
        free = &batches.windows.back();
    }
    free->window = window;
    free->generation = WindowRepaints::instance()->generation(window);
    free->image = backingImage(window);
    return *free;
}

// The steps' areas as one region: from a sorted list at once where they form Qt's bands (as a
// grid of buttons does), else added one by one.
QRegion regionOf(std::vector<QRect>& rects)
{
    std::sort(rects.begin(), rects.end(), [](const QRect& a, const QRect& b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    });
    bool banded = true;
    int bandTop = 0, bandBottom = -1;
    for (std::size_t i = 0; i < rects.size() && banded; ++i) {
        const QRect& r = rects[i];
        if (i > 0 && r.top() == bandTop)
            banded = r.bottom() == bandBottom && r.left() > rects[i - 1].right() + 1;
        else
            banded = i == 0 || r.top() > bandBottom;
        bandTop = r.top();
        bandBottom = r.bottom();
    }
    QRegion region;
    if (banded) {
        region.setRects(rects.data(), int(rects.size()));
    } else {
        for (const QRect& r : rects)
            region += r;
    }
    return region;
}

// Sprites over the same pixels (buttons on a plain panel) keep one copy of what lies under them,
// once they have learnt all of it: their steps read it from one place, and it is held once. A
// later paint that renews a part of it makes the sprite its own copy again.
SamePixelsPool<QImage>& underlays()
{
    static SamePixelsPool<QImage> pool;
    return pool;
}

// Kept pictures of the plain text labels over shining strips (a button's text), one per label: a
// step blends the picture over the frame in place of the label's own paint, whose set-up and text
// layout were half of a step's work. A picture is taken again at its next use once anything the
// label's paint depends on has changed: its events tell of a new font, palette, style, size,
// state or visibility; its text and text settings, set without an event, are compared at each use.
class LabelPictures : public QObject
{
public:
    static LabelPictures* instance()
    {
        static QPointer<LabelPictures> pictures;
        if (!pictures)
            pictures = new LabelPictures(QCoreApplication::instance());
        return pictures;
    }

    // Whether the label draws only its plain text, nothing a picture could not hold.
    static bool pictured(const QLabel& label)
    {
        if (label.movie() || !label.pixmap(Qt::ReturnByValue).isNull() || !label.picture(Qt::ReturnByValue).isNull())
            return false;
        if (label.textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable))
            return false;
        return label.textFormat() == Qt::PlainText ||
               (label.textFormat() == Qt::AutoText && !Qt::mightBeRichText(label.text()));
    }

    // The label's paint on a clear picture of its size, premultiplied; null where none can be taken.
    // `drawn` is where the picture holds any pixel: a clear pixel blended changes nothing, so a step
    // whose band misses the text blends nothing.
    const QImage& pictureOf(QLabel& label, QImage::Format format, QRect& drawn)
    {
        auto found = kept_.find(&label);
        if (found == kept_.end()) {
            label.installEventFilter(this);
            connect(&label, &QObject::destroyed, this, [this](QObject* gone) { kept_.remove(gone); });
            found = kept_.insert(&label, Kept());
        }
        Kept& kept = found.value();
        if (kept.fresh && kept.text == label.text() && kept.alignment == label.alignment() &&
            kept.indent == label.indent() && kept.margin == label.margin() && kept.wordWrap == label.wordWrap() &&
            kept.textFormat == label.textFormat() && kept.interaction == label.textInteractionFlags() &&
            kept.size == label.size() && kept.format == format) {
            drawn = kept.drawn;
            return kept.picture;
        }
        kept.fresh = true;
        kept.text = label.text();
        kept.alignment = label.alignment();
        kept.indent = label.indent();
        kept.margin = label.margin();
        kept.wordWrap = label.wordWrap();
        kept.textFormat = label.textFormat();
        kept.format = format;
        kept.interaction = label.textInteractionFlags();
        kept.size = label.size();
        kept.picture = QImage();
        kept.drawn = QRect();
        drawn = QRect();
        if (!pictured(label) || label.size().isEmpty())
            return kept.picture;
        kept.picture = QImage(label.size(), QImage::Format_ARGB32_Premultiplied);
        kept.picture.fill(Qt::transparent);
        {
            QPainter painter(&kept.picture);
            label.render(&painter, QPoint(), QRegion(), QWidget::RenderFlags());
        }
        if (!blendsAsPaintedIn(label, kept.picture, format)) {
            kept.picture = QImage();
        } else {
            kept.drawn = drawnPart(kept.picture);
            // Labels of the same text and look hold one picture: the frames composed with it are
            // then shared by their strips.
            kept.picture = pool_.shared(kept.picture);
        }
        drawn = kept.drawn;
        return kept.picture;
    }

private:
    // The bounds of the picture's pixels that are not all zero.
    static QRect drawnPart(const QImage& picture)
    {
        int left = picture.width(), right = -1, top = picture.height(), bottom = -1;
        for (int y = 0; y < picture.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                if (line[x] != 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    }

    // Whether the picture blended over a ground gives the very pixels of the label's own paint on
    // it. It does where text edges blend as a picture does (grey antialiasing without gamma
    // correction: a premultiplied source over the ground, in one rounding); sub-pixel or
    // gamma-corrected text blends with what lies under it, and such a label is drawn by its paint.
    static bool blendsAsPainted(QLabel& label, const QImage& picture, QImage::Format format)
    {
        QImage painted(picture.size(), format);
        painted.fill(QColor(70, 130, 40));
        QImage blended = painted;
        {
            QPainter painter(&painted);
            label.render(&painter, QPoint(), QRegion(), QWidget::RenderFlags());
        }
        QPainter(&blended).drawImage(0, 0, picture);
        return painted == blended;
    }

    // The same, known once per text and way of drawing it: whether a picture blends as the paint
    // does is a matter of how the font engine antialiases (grey or sub-pixel, gamma or not) for
    // that font, colour, style and target format. The text is part of the key because letters a
    // font lacks come from a fallback font that fontconfig may render otherwise. A second paint of
    // every label to find it out again was as much as taking its picture (a hall of buttons with
    // one text in one style asks it once).
    bool blendsAsPaintedIn(QLabel& label, const QImage& picture, QImage::Format format)
    {
        const QFont& font = label.font();
        const QString text = label.text();
        // Its length first: a text holding the separator cannot pass for another key.
        const QString key = QString::number(text.size()) + QLatin1Char(':') + text + font.key() + QLatin1Char('|') +
                            QString::number(int(font.styleStrategy())) +
                            QLatin1Char('|') + QString::number(int(font.hintingPreference())) + QLatin1Char('|') +
                            QString::number(label.palette().color(label.foregroundRole()).rgba()) +
                            QLatin1Char('|') + QLatin1String(label.style()->metaObject()->className()) + QLatin1Char('|') +
                            QString::number(int(format)) + QLatin1Char('|') + QString::number(label.isEnabled()) +
                            QLatin1Char('|') + QString::number(label.devicePixelRatioF());
        auto known = verdicts_.constFind(key);
        if (known != verdicts_.constEnd())
            return known.value();
        const bool blends = blendsAsPainted(label, picture, format);
        // Texts may change for ever (a label showing names): the verdicts start over past a bound.
        if (verdicts_.size() >= kMaxVerdicts)
            verdicts_.clear();
        verdicts_.insert(key, blends);
        return blends;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::PaletteChange:
        case QEvent::EnabledChange:
        case QEvent::ActivationChange:
        case QEvent::LayoutDirectionChange:
        case QEvent::LocaleChange:
        case QEvent::ContentsRectChange:
        case QEvent::Polish:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ScreenChangeInternal: {
            auto found = kept_.find(watched);
            if (found != kept_.end())
                found.value().fresh = false;
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    using QObject::QObject;
    struct Kept
    {
        bool fresh = false;
        QString text;
        Qt::Alignment alignment;
        int indent = 0;
        int margin = 0;
        bool wordWrap = false;
        Qt::TextFormat textFormat = Qt::AutoText;
        QImage::Format format = QImage::Format_Invalid; // of the image it is blended into
        Qt::TextInteractionFlags interaction;
        QSize size;
        QImage picture;
        QRect drawn; // within the picture
    };
    QHash<QObject*, Kept> kept_;
    SamePixelsPool<QImage> pool_;
    static constexpr int kMaxVerdicts = 256;
    QHash<QString, bool> verdicts_;
};

// A layer's kept picture as an image, one for the layers of the same pixels (the faces of a
// hall's buttons): the frames composed with it are then shared by their strips. Known per pixmap,
// so a placement found again hashes no pixels.
QImage layerPicture(const QPixmap& picture)
{
    static SamePixelsPool<QImage> pool;
    static QHash<qint64, QImage> known;
    static qint64 knownBytes = 0;
    auto found = known.constFind(picture.cacheKey());
    if (found != known.constEnd())
        return found.value();
    const QImage image = pool.shared(picture.toImage());
    // Pictures come and go with looks and sizes: the memo starts over past a bound, and holds no
    // large one.
    constexpr qint64 kMaxKnownBytes = 2 * 1024 * 1024;
    if (image.sizeInBytes() > kMaxKnownBytes / 8)
        return image;
    if (knownBytes + image.sizeInBytes() > kMaxKnownBytes) {
        known.clear();
        knownBytes = 0;
    }
    knownBytes += image.sizeInBytes();
    return known.insert(picture.cacheKey(), image).value();
}

// Adds what `widget` (at `at` in the window) draws within `clip` to the overlays, children after
// their parent: a kept picture or nothing at all; where it draws its own way, its area is blocked.
void addOverlay(const QWidget* widget, QPoint at, const QRect& clip, CWSpriteSheet::Placement& placement)
{
    // Most widgets a window holds lie elsewhere: that is told first, inline.
    const QSize size = widget->size();
    if (at.x() > clip.right() || at.y() > clip.bottom() || at.x() + size.width() <= clip.left() ||
        at.y() + size.height() <= clip.top() || widget->isWindow() || widget->isHidden())
        return;
    const QRect area = QRect(at, size) & clip;
    if ((widget->graphicsEffect() && widget->graphicsEffect()->isEnabled()) || !widget->mask().isEmpty() ||
        widget->autoFillBackground() || widget->testAttribute(Qt::WA_StyledBackground) ||
        widget->testAttribute(Qt::WA_OpaquePaintEvent) || widget->testAttribute(Qt::WA_NoSystemBackground)) {
        placement.blocked.push_back(area); // its children lie within it
        return;
    }
    if (const auto* layer = qobject_cast<const CWWidgetExtension*>(widget)) {
        const QPixmap& picture = layer->keptPicture();
        if (picture.isNull() || picture.devicePixelRatio() != 1.0) {
            placement.blocked.push_back(area);
            return;
        }
        placement.overlays.push_back({layerPicture(picture), at, area, nullptr, QRect()});
    } else if (widget->metaObject() == &QLabel::staticMetaObject &&
               !widget->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly) &&
               LabelPictures::pictured(*static_cast<const QLabel*>(widget))) {
        // Its paint draws its text and nothing under it: the steps draw it again over what they
        // drew, as a whole repaint of the window would.
        placement.overlays.push_back(
            {QImage(), at, area, static_cast<QLabel*>(const_cast<QWidget*>(widget)), widget->geometry()});
        return;
    } else if (widget->metaObject() != &QWidget::staticMetaObject) {
        placement.blocked.push_back(area); // paints its own way
        return;
    }
    for (const QObject* object : widget->children()) {
        if (object->isWidgetType()) {
            const auto* child = static_cast<const QWidget*>(object);
            addOverlay(child, at + child->geometry().topLeft(), area, placement);
        }
    }
}

} // namespace

QImage* CWSpriteSheet::windowBackingImage(QWidget* window)
{
    return window ? backingImage(window) : nullptr;
}

CWSpriteSheet::RepaintBatch::RepaintBatch()
{
    ++openBatches().depth;
}

CWSpriteSheet::RepaintBatch::~RepaintBatch()
{
    OpenBatches& batches = openBatches();
    if (--batches.depth > 0)
        return;
    // Taken out first: a repaint may step sprites again, into the spare lists.
    std::vector<WindowSteps> windows;
    windows.swap(batches.windows);
    batches.windows.swap(batches.spare);
    std::vector<WindowSteps>* const outer = batches.closing; // a repaint may close a batch of its own
    batches.closing = &windows;
    for (WindowSteps& steps : windows) {
        QWidget* window = steps.window;
        if (!window)
            continue;
        // Never from inside a paint.
        const bool inPaint = window->testAttribute(Qt::WA_WState_InPaintEvent);
        std::vector<QRect>& rects = batches.rects;
        rects.clear();
        for (const StraightStep& step : steps.straight) {
            if (step.sprite)
                rects.push_back(step.inWindow);
        }
        if (!rects.empty()) {
            QImage* image = inPaint ? nullptr : backingImage(window);
            if (image) {
                const QRegion straight = regionOf(rects);
                QBackingStore* store = window->backingStore();
                // A paint begun over an area the X server was last sent from waits for a round
                // trip until the server has read it (it shares the image's memory). A step needs
                // no wait: it writes only what it sends again at once, so a read still under way
                // can meet only the pixels the next put brings anyway. Begun over no area, the
                // paint does not wait; Qt's own paints still do. Where the platform paints into a
                // copy that the end of a paint carries over (a display of another byte order),
                // that would send old pixels: the first such step of a window is checked against
                // the screen, and a window that does not show it begins its paints as before.
                WindowRepaints* watch = WindowRepaints::instance();
                const auto mode = watch->putMode(window);
                const QRect checked = rects.front();
                QImage before;
                if (mode == WindowRepaints::PutMode::Unknown)
                    before = image->copy(checked);
                store->beginPaint(mode == WindowRepaints::PutMode::Guarded ? straight : QRegion());
                std::optional<QPainter> painter;
                for (const StraightStep& step : steps.straight) {
                    if (step.sprite && !step.sprite->paintStraight(painter, *image, step.inWindow))
                        steps.repainted.emplace_back(step.sprite, step.sprite->rect());
                }
                painter.reset();
                store->endPaint();
                store->flush(straight, window->windowHandle());
                // Told only by a step that changed the pixels it is checked by.
                if (mode == WindowRepaints::PutMode::Unknown && before != image->copy(checked)) {
                    if (screenShows(window, *image, checked)) {
                        watch->setPutMode(window, WindowRepaints::PutMode::Plain);
                    } else {
                        watch->setPutMode(window, WindowRepaints::PutMode::Guarded);
                        // Sent through Qt's paint, which carries them over.
                        for (const StraightStep& step : steps.straight) {
                            if (step.sprite)
                                steps.repainted.emplace_back(step.sprite, step.sprite->rect());
                        }
                    }
                }
            } else {
                for (const StraightStep& step : steps.straight) {
                    if (step.sprite)
                        steps.repainted.emplace_back(step.sprite, step.sprite->rect());
                }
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
    batches.closing = outer;
    for (WindowSteps& steps : windows) {
        steps.window = nullptr;
        steps.repainted.clear();
        steps.straight.clear();
    }
    if (batches.spare.empty())
        batches.spare.swap(windows);
}

const CWSpriteSheet::Placement& CWSpriteSheet::placementIn(QWidget* top, quint64 generation)
{
    if (placement_ && placement_->window == top && placement_->generation == generation)
        return *placement_;
    if (!placement_)
        placement_ = std::make_shared<Placement>();
    Placement& placement = *placement_;
    placement.window = top;
    placement.generation = generation;
    placement.batched = false;
    placement.straight = false;
    placement.origin = QPoint();
    placement.overlays.clear();
    placement.blocked.clear();
    // A widget in a graphics scene or under a native child window is repainted its own way.
    if (top->graphicsProxyWidget() || nativeParentWidget() != top)
        return placement;
    QRect inWindow = rect();
    for (const QWidget* w = this; w != top;) {
        inWindow.translate(w->pos());
        placement.origin += w->pos();
        w = w->parentWidget();
        // Under an ancestor's effect the sprite is drawn from the effect's kept picture, which
        // only an update of the sprite renews.
        if (w->graphicsEffect() && w->graphicsEffect()->isEnabled())
            return placement;
        inWindow &= w->rect();
    }
    placement.visible = inWindow;
    placement.batched = true;
    collectOverlays(placement);
    return placement;
}

void CWSpriteSheet::collectOverlays(Placement& placement) const
{
    // Whatever stacks over the sprite, from its own siblings up to the window's children; a mask
    // on the way clips in a way the areas do not.
    QPoint origin = placement.origin;
    for (const QWidget* w = this; !w->isWindow(); w = w->parentWidget()) {
        if (!w->mask().isEmpty())
            return;
        const QPoint parentOrigin = origin - w->geometry().topLeft();
        const QObjectList& siblings = w->parentWidget()->children();
        for (int i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size(); ++i) {
            if (!siblings.at(i)->isWidgetType())
                continue;
            const auto* sibling = static_cast<const QWidget*>(siblings.at(i));
            addOverlay(sibling, parentOrigin + sibling->geometry().topLeft(), placement.visible, placement);
        }
        origin = parentOrigin;
    }
    placement.straight = true;
}

void CWSpriteSheet::repaintArea(const QRect& area)
{
    OpenBatches& batches = openBatches();
    // Under its own effect in the paint path the sprite is drawn from the effect's kept picture.
    if (batches.depth == 0 || !isVisible() || !updatesEnabled() || (effect_ && effectInPath_)) {
        update(area);
        return;
    }
    // The window the kept placement was found in: any change of the sprite's window hides it
    // first (a reparent of it or of an ancestor), which drops the placement. A walk up the
    // parents at each step read a widget's data per level.
    QWidget* top = placement_ && placement_->window ? placement_->window.data() : window();
    WindowSteps& steps = stepsFor(batches, top);
    const Placement& placement = placementIn(top, steps.generation);
    if (!placement.batched) {
        update(area);
        return;
    }
    const QRect inWindow = area.translated(placement.origin) & placement.visible;
    if (inWindow.isEmpty())
        return;
    const QRect local = inWindow.translated(-placement.origin);
    const QImage* image = steps.image;
    bool drawable = placement.straight && image && holdsCurrentPixels();
    for (std::size_t i = 0; drawable && i < placement.blocked.size(); ++i)
        drawable = !placement.blocked[i].intersects(inWindow);
    if (drawable && image->format() == underlay_.format() && placement.origin == underlayAt_ && knowsUnderlay(local)) {
        steps.straight.push_back({this, inWindow});
    } else if (drawable && keepsUnderlay_ && !underlayAsked_) {
        // What lies under the sprite is learnt from one paint of all of it: a band's path would
        // take a whole cycle of steps to cover the strip. Once: where that paint could not see it
        // all, the steps repaint their bands as before.
        underlayAsked_ = true;
        steps.repainted.emplace_back(this, rect());
    } else {
        steps.repainted.emplace_back(this, local);
    }
}

void CWSpriteSheet::forgetSteps()
{
    OpenBatches& batches = openBatches();
    for (std::vector<WindowSteps>* lists : {&batches.windows, batches.closing}) {
        for (std::size_t i = 0; lists && i < lists->size(); ++i) {
            for (StraightStep& step : (*lists)[i].straight) {
                if (step.sprite == this)
                    step.sprite = nullptr;
            }
        }
    }
}

bool CWSpriteSheet::knowsUnderlay(const QRect& area) const
{
    if (underlay_.isNull())
        return false;
    // Once learnt, it is all of the sprite: one rectangle.
    if (!underlayBounds_.isNull())
        return underlayBounds_.contains(area);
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
        underlayBounds_ = QRect();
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
    const bool wasWhole = underlayBounds_ == rect();
    underlayKnown_ += fresh;
    underlayBounds_ = underlayKnown_.rectCount() == 1 ? underlayKnown_.boundingRect() : QRect();
    if (!wasWhole && underlayBounds_ == rect())
        underlay_ = underlays().shared(underlay_);
}

void CWSpriteSheet::dropUnderlay()
{
    composed_.reset(); // made over it
    underlay_ = QImage();
    underlayKnown_ = QRegion();
    underlayBounds_ = QRect();
    underlayAsked_ = false;
}

// A sprite's frames composed over what lies under it with the layers over it, shared by the
// sprites made of the very same pixels (a hall of buttons with one strip, ground and text): a
// step of theirs is one copy. Only the part of each frame that the steps into it change is kept
// (a shine's band, not the whole strip), so a look holds a few kilobytes per frame.
struct CWSpriteSheet::ComposedFrames
{
    // One layer over the sprite as a step draws it: `picture` from `source` on, over `target`
    // (the sprite's coordinates).
    struct Layer
    {
        QImage picture;
        QRect target;
        QPoint source;

        bool sameAs(const Layer& other) const
        {
            return picture.cacheKey() == other.picture.cacheKey() && target == other.target && source == other.source;
        }
    };

    // A frame's composed pixels over `area` of the sprite.
    struct Band
    {
        QRect area;
        QImage pixels;
        qint64 shownAt = 0; // ms of the monotonic clock, when a step last drew from it
    };

    QImage ground;                        // the underlay's pixels
    std::shared_ptr<ScaledFrames> scaled; // the frames' pixels
    std::vector<Layer> layers;
    std::vector<Band> frames; // per cell, composed at first use
    qint64 bytes = 0;

    ~ComposedFrames();

    bool madeOf(const QImage& underlay, const ScaledFrames* cells, const std::vector<Layer>& over) const
    {
        if (ground.cacheKey() != underlay.cacheKey() || scaled.get() != cells || layers.size() != over.size())
            return false;
        for (std::size_t i = 0; i < over.size(); ++i) {
            if (!layers[i].sameAs(over[i]))
                return false;
        }
        return true;
    }

    void drop(Band& band);
};

namespace {

using StepLayer = CWSpriteSheet::ComposedFrames::Layer;
using ComposedBand = CWSpriteSheet::ComposedFrames::Band;

// The layers of the step at hand; kept between steps so that a step allocates nothing.
std::vector<StepLayer>& stepLayers()
{
    static std::vector<StepLayer> layers;
    return layers;
}

// All composed bands together stay under this (a few looks of a button's shine): past it, a band
// not drawn from for a while makes room, else the step draws its parts as before.
constexpr qint64 kMaxComposedBytes = 384 * 1024;
constexpr qint64 kIdleBandMs = 2000;
qint64 composedBytes = 0;

qint64 nowMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

std::vector<std::weak_ptr<CWSpriteSheet::ComposedFrames>>& composedSets()
{
    static std::vector<std::weak_ptr<CWSpriteSheet::ComposedFrames>> sets;
    return sets;
}

// Lets go of the bands no step has drawn from for a while, until `needed` more bytes fit.
bool makeRoom(qint64 needed, qint64 now)
{
    if (composedBytes + needed <= kMaxComposedBytes)
        return true;
    for (const auto& weak : composedSets()) {
        auto set = weak.lock();
        if (!set)
            continue;
        for (ComposedBand& band : set->frames) {
            if (!band.pixels.isNull() && now - band.shownAt > kIdleBandMs)
                set->drop(band);
        }
    }
    return composedBytes + needed <= kMaxComposedBytes;
}

} // namespace

CWSpriteSheet::ComposedFrames::~ComposedFrames()
{
    composedBytes -= bytes;
}

void CWSpriteSheet::ComposedFrames::drop(Band& band)
{
    bytes -= band.pixels.sizeInBytes();
    composedBytes -= band.pixels.sizeInBytes();
    band = Band();
}

const QImage* CWSpriteSheet::composedFrame(const ScaledFrames* scaled, const QImage& image, const QRect& area,
                                           QPoint& at)
{
    const std::vector<StepLayer>& layers = stepLayers();
    // Only a ground known whole, of the image's pixels, and cells drawn from kept scaled ones.
    if (!scaled || scaled_.get() != scaled || underlayBounds_ != rect() || underlay_.format() != image.format()) {
        composed_.reset();
        return nullptr;
    }
    if (!composed_ || !composed_->madeOf(underlay_, scaled, layers)) {
        composed_.reset();
        auto& sets = composedSets();
        sets.erase(std::remove_if(sets.begin(), sets.end(), [](const auto& set) { return set.expired(); }), sets.end());
        for (const auto& set : sets) {
            auto held = set.lock();
            if (held && held->madeOf(underlay_, scaled, layers)) {
                composed_ = std::move(held);
                break;
            }
        }
        if (!composed_) {
            auto made = std::make_shared<ComposedFrames>();
            made->ground = underlay_;
            made->scaled = scaled_;
            made->layers = layers;
            sets.push_back(made);
            composed_ = std::move(made);
        }
    }
    ComposedFrames& set = *composed_;
    const int cell = first_ + current_;
    if (cell < 0)
        return nullptr;
    if (std::size_t(cell) >= set.frames.size())
        set.frames.resize(std::size_t(cell) + 1);
    ComposedBand& band = set.frames[std::size_t(cell)];
    const qint64 now = nowMs();
    if (band.pixels.isNull() || !band.area.contains(area)) {
        // Steps into a frame change the same part each cycle; one that reaches further widens it.
        const QRect wanted = band.pixels.isNull() ? area : (band.area | area);
        const qint64 bytes = qint64(wanted.width()) * wanted.height() * (image.depth() / 8);
        if (!band.pixels.isNull())
            set.drop(band);
        if (!makeRoom(bytes, now))
            return nullptr;
        // By the very drawing a step makes, over that part of the sprite.
        QImage pixels = set.ground.copy(wanted);
        QPainter painter(&pixels);
        drawFrameFrom(painter, scaled, 1.0, wanted, -wanted.topLeft());
        for (const StepLayer& layer : set.layers) {
            const QRect part = layer.target & wanted;
            if (!part.isEmpty())
                painter.drawImage(part.topLeft() - wanted.topLeft(), layer.picture,
                                  QRect(layer.source + (part.topLeft() - layer.target.topLeft()), part.size()));
        }
        painter.end();
        band.area = wanted;
        band.pixels = std::move(pixels);
        set.bytes += band.pixels.sizeInBytes();
        composedBytes += band.pixels.sizeInBytes();
    }
    band.shownAt = now;
    at = band.area.topLeft();
    return &band.pixels;
}

bool CWSpriteSheet::paintStraight(std::optional<QPainter>& painter, QImage& image, const QRect& area)
{
    // As Qt's paint of the window would draw it: what lies under, the frame, what lies over.
    // What the step found may have gone since (it does not, unless a step hid or moved a sprite).
    const Placement* placement = placement_.get();
    if (!placement || !isVisible() || underlay_.format() != image.format() || !image.rect().contains(area))
        return false;
    const QRect local = area.translated(-placement->origin);
    if (!underlay_.rect().contains(local))
        return false;
    // What lies over the sprite now, in its own coordinates.
    std::vector<StepLayer>& layers = stepLayers();
    layers.clear();
    for (const Placement::Overlay& overlay : placement->overlays) {
        if (!overlay.picture.isNull()) {
            layers.push_back({overlay.picture, overlay.clip.translated(-placement->origin), overlay.clip.topLeft() - overlay.at});
            continue;
        }
        // Moved or resized since the step found it: a whole paint tells where it lies now.
        if (!overlay.label || overlay.label->geometry() != overlay.geometry)
            return false;
        if (overlay.label->isHidden())
            continue; // it draws nothing
        QRect drawn;
        const QImage& picture = LabelPictures::instance()->pictureOf(*overlay.label, image.format(), drawn);
        if (picture.isNull() || picture.size() != overlay.geometry.size())
            return false;
        const QRect text = overlay.clip & drawn.translated(overlay.at);
        if (!text.isEmpty())
            layers.push_back({picture, text.translated(-placement->origin), text.topLeft() - overlay.at});
    }
    const int bytes = image.depth() / 8;
    const std::size_t lineBytes = std::size_t(area.width()) * bytes;
    const qsizetype toLine = image.bytesPerLine();
    uchar* to = image.bits() + area.y() * toLine + area.x() * bytes;
    const double opacity = straightOpacity();
    const ScaledFrames* scaled = opacity > 0.0 ? scaledFrames(opacity) : nullptr;
    QPoint at;
    if (const QImage* frame = opacity > 0.0 ? composedFrame(scaled, image, local, at) : nullptr) {
        const qsizetype fromLine = frame->bytesPerLine();
        const uchar* from = frame->constBits() + (local.y() - at.y()) * fromLine + (local.x() - at.x()) * bytes;
        for (int y = 0; y < area.height(); ++y, to += toLine, from += fromLine)
            std::memcpy(to, from, lineBytes);
        return true;
    }
    const qsizetype fromLine = underlay_.bytesPerLine();
    const uchar* from = underlay_.constBits() + local.y() * fromLine + local.x() * bytes;
    for (int y = 0; y < area.height(); ++y, to += toLine, from += fromLine)
        std::memcpy(to, from, lineBytes);
    if (!painter)
        painter.emplace(&image);
    if (opacity > 0.0)
        drawFrameFrom(*painter, scaled, opacity, local, placement->origin);
    // The layers over the sprite are not faded with it.
    painter->setOpacity(1.0);
    for (const StepLayer& layer : layers) {
        const QRect part = layer.target.translated(placement->origin) & area;
        if (!part.isEmpty())
            painter->drawImage(part.topLeft(), layer.picture,
                               QRect(layer.source + (part.topLeft() - layer.target.topLeft() - placement->origin), part.size()));
    }
    return true;
}
