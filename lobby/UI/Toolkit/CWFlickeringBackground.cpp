#include "UI/Toolkit/CWFlickeringBackground.h"

#include "UI/Toolkit/CWSpriteSheet.h"
#include "UI/Toolkit/StyleSheetOnce.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QGraphicsEffect>
#include <QImage>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QWindow>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QTimerEvent>
#include <qdrawutil.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const char* const kBandPicture = ":/newLauncher/background/flicker.png";

// The band: its picture stretched to its size once, as a border image would draw it at every
// frame. The band is not marked opaque even when its picture is: Qt then works out at each move
// which widgets overlap it, which costs more than painting what lies beneath.
class BandLabel : public QLabel
{
public:
    explicit BandLabel(QWidget* parent) : QLabel(parent) {}

    // What its paint draws, at its size.
    const QPixmap& picture()
    {
        prepare();
        return stretched_;
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        prepare();
    }

    void paintEvent(QPaintEvent*) override
    {
        prepare();
        QPainter painter(this);
        painter.drawPixmap(0, 0, stretched_);
    }

private:
    void prepare()
    {
        const qreal ratio = devicePixelRatioF();
        if (!stretched_.isNull() && stretched_.size() == size() * ratio && stretched_.devicePixelRatioF() == ratio)
            return;
        QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        const QPixmap source(kBandPicture);
        if (!source.isNull() && !image.isNull()) {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            qDrawBorderPixmap(&painter, rect(), QMargins(), source, source.rect(), QMargins(), QTileRules());
        }
        const bool opaque = !image.isNull() && isOpaque(image);
        // Without alpha the band is a plain copy at each frame, not a blend.
        stretched_ = QPixmap::fromImage(opaque ? image.convertToFormat(QImage::Format_RGB32) : image);
    }

    static bool isOpaque(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(line[x]) != 255)
                    return false;
            }
        }
        return true;
    }

    QPixmap stretched_;
};

// Qt's animation timer would move the band 60 times a second, and each move repaints the whole
// row with every label over it: an idle post-match screen spent several percent of a core on it.
// The band moves 25 times a second on a timer of its own, which wakes the lobby only then; a
// soft band crossing a row in 2.5 s still reads as a smooth sweep.
const int kFrameMs = 40;

// What the kept frames of a row may hold, in pixels' bytes: a whole sweep of a 604 x 60 row is
// about 9 MB; the frames past it are drawn through Qt as before.
const qint64 kKeptBytes = 3 << 20;

} // namespace

// The row's pixels at each place of the band, as Qt drew them in the window's backing store in an
// earlier sweep. Each sweep puts the band at the same places, and while nothing else in the row
// changes, Qt would draw the very same pixels again: a kept frame is copied back in place of
// ~40 widgets' paints. Any paint reaching the row from elsewhere, or a change of the row's place,
// the window's image or the widgets over the row, drops them all.
// A frame is held as what repeats from frame to frame: the row where the band is not (one picture,
// learnt from the frames) and the band's own picture where it lies; only the short spans of a row
// that match neither (text blended over the band) are held per frame, or marked as the row's
// where something covers the band.
class BandFrames : public QObject
{
public:
    explicit BandFrames(CWFlickeringBackground* panel) : panel_(panel) {}
    ~BandFrames() override { rest(); }

    int kept() const
    {
        int count = 0;
        for (const Frame& f : frames_)
            count += f.kept;
        return count;
    }
    qint64 bytes() const
    {
        return bytes_ + clean_.sizeInBytes() + strip_.sizeInBytes() + qint64(cleanKnown_.size());
    }

    // Draws the kept frame in place of Qt's repaint, the band placed by `place` without asking Qt
    // to repaint; false where it has none that is known to hold.
    template <typename Place>
    bool draw(int frame, const Place& place)
    {
        if (frame < 0 || frame >= int(frames_.size()) || !frames_[frame].kept)
            return false;
        QWidget* top = panel_->window();
        if (top != window_ || top->testAttribute(Qt::WA_WState_InPaintEvent))
            return false;
        // What others changed is painted first: a paint of theirs over the row drops the frames.
        QCoreApplication::sendPostedEvents(top, QEvent::UpdateRequest);
        if (frames_.empty())
            return false;
        QImage* image = CWSpriteSheet::windowBackingImage(top);
        if (!image || !sameImage(*image) || rowArea() != area_ || rowOrigin() != origin_ ||
            !top->windowHandle()->isExposed() || underEffect()) {
            drop();
            return false;
        }
        const Frame& kept = frames_[frame];
        QWidget* band = panel_->band();
        const QPoint from = band->pos();
        // Placed where the frame was drawn with it, its move marks nothing for Qt to repaint;
        // those watching it still hear of the move.
        const bool created = band->testAttribute(Qt::WA_WState_Created);
        const bool pending = band->testAttribute(Qt::WA_PendingMoveEvent);
        band->setAttribute(Qt::WA_WState_Created, false);
        place();
        band->setAttribute(Qt::WA_WState_Created, created);
        band->setAttribute(Qt::WA_PendingMoveEvent, pending);
        if (band->geometry() != kept.band) {
            // Not where the frame was drawn (the curve changed): Qt repaints the row.
            drop();
            panel_->container()->update();
            return true;
        }
        if (band->pos() != from) {
            silent_ = true;
            QMoveEvent moved(band->pos(), from);
            QCoreApplication::sendEvent(band, &moved);
            silent_ = false;
        }
        QBackingStore* store = top->backingStore();
        store->beginPaint(QRegion(area_));
        compose(*image, kept);
        store->endPaint();
        store->flush(QRegion(area_), top->windowHandle());
        return true;
    }

    // Moves the band through Qt, painted at once, and keeps what Qt drew for `frame`.
    template <typename Place>
    void repaint(int frame, int frames, const Place& place)
    {
        QWidget* top = panel_->window();
        if (top != window_) {
            drop();
            window_ = top;
            checked_ = false;
        }
        const bool inPaint = top->testAttribute(Qt::WA_WState_InPaintEvent);
        if (!watching_ && !inPaint) {
            QCoreApplication::instance()->installEventFilter(this);
            watching_ = true;
        }
        if (!inPaint)
            QCoreApplication::sendPostedEvents(top, QEvent::UpdateRequest);
        own_ = true;
        ownPainted_ = false;
        place();
        if (!inPaint)
            QCoreApplication::sendPostedEvents(top, QEvent::UpdateRequest);
        own_ = false;
        if (ownPainted_ && !inPaint)
            keep(frame, frames);
    }

    void drop()
    {
        frames_.clear();
        frames_.shrink_to_fit();
        scratchRuns_ = std::vector<Run>();
        scratchPixels_ = std::vector<quint32>();
        clean_ = QImage();
        strip_ = QImage();
        cleanKnown_ = std::vector<quint8>();
        rowKnown_ = std::vector<int>();
        stripKey_ = 0;
        bytes_ = 0;
    }

    // Drops the frames and stops watching: the band rests.
    void rest()
    {
        drop();
        if (watching_)
            QCoreApplication::instance()->removeEventFilter(this);
        watching_ = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
            break;
        default:
            return false;
        }
        if (!watched->isWidgetType() || !window_)
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() != window_)
            return false;
        if (event->type() != QEvent::Paint && widget != panel_ && drawsWithoutPaints(widget))
            checked_ = false;
        if (frames_.empty() && !own_)
            return false;
        if (widget == panel_->band() && event->type() == QEvent::Move && (own_ || silent_))
            return false;
        if (widget == window_ && event->type() != QEvent::Paint) {
            drop();
            return false;
        }
        const QPoint at = widget->mapTo(window_, QPoint());
        QRect touched;
        switch (event->type()) {
        case QEvent::Paint:
            touched = static_cast<QPaintEvent*>(event)->region().boundingRect();
            break;
        case QEvent::Move: {
            const auto* move = static_cast<QMoveEvent*>(event);
            touched = widget->rect() | QRect(move->oldPos() - move->pos(), widget->size());
            break;
        }
        case QEvent::Resize:
            touched = widget->rect() | QRect(QPoint(), static_cast<QResizeEvent*>(event)->oldSize());
            break;
        default:
            touched = widget->rect();
            break;
        }
        const QRect row = own_ ? rowArea() : area_;
        if (!touched.translated(at).intersects(row))
            return false;
        if (own_ && event->type() == QEvent::Paint)
            ownPainted_ = true;
        else
            drop();
        return false;
    }

private:
    // A span of one row of a frame that is neither the row's nor the band's picture at its place
    // (its pixels from `offset` on), or that shows the row's where the band lies (offset -1): at
    // (x, y) of the container.
    struct Run
    {
        int x, y, length, offset;
    };
    struct Frame
    {
        bool kept = false;
        QRect band; // in the container
        std::vector<Run> runs;
        std::vector<quint32> pixels;
    };
    // Spans compared at once: a span that differs is held whole.
    static constexpr int kSpan = 16;

    // The container's visible part in the window.
    QRect rowArea() const
    {
        const QWidget* container = panel_->container();
        QRect inWindow = container->rect();
        for (const QWidget* w = container; w && !w->isWindow(); w = w->parentWidget()) {
            inWindow.translate(w->pos());
            if (w->parentWidget())
                inWindow &= w->parentWidget()->rect();
        }
        return inWindow;
    }

    QPoint rowOrigin() const { return panel_->container()->mapTo(panel_->window(), QPoint()); }

    bool sameImage(const QImage& image) const
    {
        return image.constBits() == bits_ && image.size() == imageSize_ && image.format() == clean_.format() &&
               image.bytesPerLine() == bytesPerLine_;
    }

    // Under an effect the row is drawn from the effect's picture of it, which only Qt's updates
    // renew: a band placed without one would show at its old place there.
    bool underEffect() const
    {
        for (const QWidget* w = panel_->band(); w; w = w->parentWidget()) {
            if (w->graphicsEffect() && w->graphicsEffect()->isEnabled())
                return true;
        }
        return false;
    }

    static bool drawsWithoutPaints(const QWidget* w)
    {
        return qobject_cast<const CWSpriteSheet*>(w) || qobject_cast<const CWFlickeringBackground*>(w) ||
               w->internalWinId();
    }

    // Whether anything over the row draws into the window's image without a paint (a sprite's
    // straight step, another band's kept frames) or on a native window of its own.
    bool rowDrawnOnlyByPaints(const QRect& area) const
    {
        QWidget* top = window_;
        if (panel_->nativeParentWidget() != top)
            return false;
        for (const QWidget* w : top->findChildren<QWidget*>()) {
            if (w == panel_ || !w->isVisible() || !drawsWithoutPaints(w))
                continue;
            if (QRect(w->mapTo(top, QPoint()), w->size()).intersects(area))
                return false;
        }
        return true;
    }

    void compose(QImage& image, const Frame& frame) const
    {
        const QRect visible = area_.translated(-origin_);
        const QRect& band = frame.band;
        const int cleanWidth = clean_.width(), stripWidth = strip_.width();
        const auto* clean = reinterpret_cast<const quint32*>(clean_.constBits());
        const auto* strip = reinterpret_cast<const quint32*>(strip_.constBits());
        const int from = std::max(visible.left(), band.left()), to = std::min(visible.right(), band.right());
        for (int y = visible.top(); y <= visible.bottom(); ++y) {
            auto* out = reinterpret_cast<quint32*>(image.scanLine(origin_.y() + y)) + origin_.x();
            const quint32* cleanLine = clean + y * cleanWidth;
            if (y < band.top() || y > band.bottom() || from > to) {
                std::memcpy(out + visible.left(), cleanLine + visible.left(), std::size_t(visible.width()) * 4);
                continue;
            }
            std::memcpy(out + visible.left(), cleanLine + visible.left(), std::size_t(from - visible.left()) * 4);
            std::memcpy(out + from, strip + (y - band.top()) * stripWidth + (from - band.left()),
                        std::size_t(to - from + 1) * 4);
            std::memcpy(out + to + 1, cleanLine + to + 1, std::size_t(visible.right() - to) * 4);
        }
        for (const Run& run : frame.runs) {
            auto* out = reinterpret_cast<quint32*>(image.scanLine(origin_.y() + run.y)) + origin_.x() + run.x;
            const quint32* in = run.offset < 0 ? clean + run.y * cleanWidth + run.x : frame.pixels.data() + run.offset;
            std::memcpy(out, in, std::size_t(run.length) * 4);
        }
    }

    void keep(int frame, int frames)
    {
        QImage* image = CWSpriteSheet::windowBackingImage(window_);
        const QRect area = rowArea();
        const QPoint origin = rowOrigin();
        const QSize size = panel_->container()->size();
        auto* bandLabel = static_cast<BandLabel*>(panel_->band());
        const QRect band = bandLabel->geometry();
        const QPixmap& picture = bandLabel->picture();
        if (!image || image->depth() != 32 || area.isEmpty() || !QRect(QPoint(), image->size()).contains(area) ||
            !window_->windowHandle()->isExposed() || picture.size() != band.size() || underEffect()) {
            drop();
            return;
        }
        if (!frames_.empty() && (!sameImage(*image) || area != area_ || origin != origin_ ||
                                 int(frames_.size()) != frames || clean_.size() != size ||
                                 stripKey_ != picture.cacheKey()))
            drop();
        if (frames_.empty()) {
            if (!checked_) {
                checked_ = true;
                allowed_ = rowDrawnOnlyByPaints(area);
            }
            if (!allowed_)
                return;
            clean_ = QImage(size, image->format());
            strip_ = picture.toImage().convertToFormat(image->format());
            if (clean_.isNull() || strip_.isNull() || strip_.size() != band.size()) {
                drop();
                return;
            }
            stripKey_ = picture.cacheKey();
            cleanKnown_.assign(std::size_t(size.width()) * size.height(), 0);
            rowKnown_.assign(std::size_t(size.height()), 0);
            area_ = area;
            origin_ = origin;
            bits_ = image->constBits();
            imageSize_ = image->size();
            bytesPerLine_ = image->bytesPerLine();
            frames_.assign(std::size_t(frames), Frame());
        }
        Frame& kept = frames_[std::size_t(frame)];
        if (kept.kept)
            return;
        // Built in lists kept from frame to frame, then held at their size.
        std::vector<Run>& runs = scratchRuns_;
        std::vector<quint32>& pixels = scratchPixels_;
        runs.clear();
        pixels.clear();
        const QRect visible = area.translated(-origin);
        auto* clean = reinterpret_cast<quint32*>(clean_.bits());
        const auto* strip = reinterpret_cast<const quint32*>(strip_.constBits());
        const int width = size.width(), stripWidth = strip_.width();
        const int from = std::max(visible.left(), band.left()), to = std::min(visible.right(), band.right());
        // Spans held whole where they differ from what the frame is drawn from.
        const auto hold = [&](const quint32* in, int x, int y, int length) {
            runs.push_back({x, y, length, int(pixels.size())});
            pixels.insert(pixels.end(), in + x, in + x + length);
        };
        // Where the band is not: the row's picture, learnt where not known yet.
        const auto rowPart = [&](const quint32* in, int y, int left, int right) {
            if (left > right)
                return;
            quint32* cleanLine = clean + y * width;
            quint8* known = cleanKnown_.data() + std::size_t(y) * width;
            const bool allKnown = rowKnown_[std::size_t(y)] == width;
            if (allKnown && std::memcmp(cleanLine + left, in + left, std::size_t(right - left + 1) * 4) == 0)
                return;
            for (int x = left; x <= right; x += kSpan) {
                const int length = std::min(kSpan, right - x + 1);
                const std::size_t bytes = std::size_t(length) * 4;
                if (!allKnown && std::memchr(known + x, 0, std::size_t(length))) {
                    std::memcpy(cleanLine + x, in + x, bytes);
                    for (int i = 0; i < length; ++i) {
                        rowKnown_[std::size_t(y)] += !known[x + i];
                        known[x + i] = 1;
                    }
                } else if (std::memcmp(cleanLine + x, in + x, bytes) != 0) {
                    hold(in, x, y, length);
                }
            }
        };
        for (int y = visible.top(); y <= visible.bottom(); ++y) {
            const auto* in = reinterpret_cast<const quint32*>(image->constScanLine(origin.y() + y)) + origin.x();
            if (y < band.top() || y > band.bottom() || from > to) {
                rowPart(in, y, visible.left(), visible.right());
                continue;
            }
            rowPart(in, y, visible.left(), from - 1);
            rowPart(in, y, to + 1, visible.right());
            const quint32* stripLine = strip + (y - band.top()) * stripWidth - band.left();
            const quint32* cleanLine = clean + y * width;
            const quint8* known = cleanKnown_.data() + std::size_t(y) * width;
            if (std::memcmp(stripLine + from, in + from, std::size_t(to - from + 1) * 4) == 0)
                continue;
            for (int x = from; x <= to; x += kSpan) {
                const int length = std::min(kSpan, to - x + 1);
                const std::size_t bytes = std::size_t(length) * 4;
                if (std::memcmp(stripLine + x, in + x, bytes) == 0)
                    continue;
                if (!std::memchr(known + x, 0, std::size_t(length)) && std::memcmp(cleanLine + x, in + x, bytes) == 0) {
                    if (!runs.empty() && runs.back().offset < 0 && runs.back().y == y &&
                        runs.back().x + runs.back().length == x)
                        runs.back().length += length;
                    else
                        runs.push_back({x, y, length, -1});
                    continue;
                }
                hold(in, x, y, length);
            }
        }
        const qint64 held = qint64(runs.size() * sizeof(Run) + pixels.size() * 4);
        if (bytes_ + held > kKeptBytes)
            return;
        kept.band = band;
        kept.runs.assign(runs.begin(), runs.end());
        kept.pixels.assign(pixels.begin(), pixels.end());
        kept.kept = true;
        bytes_ += held;
    }

    CWFlickeringBackground* panel_;
    QPointer<QWidget> window_;
    bool watching_ = false;
    bool own_ = false;
    bool ownPainted_ = false;
    bool silent_ = false;
    bool checked_ = false;
    bool allowed_ = false;
    QRect area_;    // the row's visible part in the window
    QPoint origin_; // the container's top-left in the window
    const uchar* bits_ = nullptr;
    QSize imageSize_;
    qsizetype bytesPerLine_ = 0;
    QImage clean_; // the row without the band, in the container
    QImage strip_; // the band's picture
    qint64 stripKey_ = 0;
    std::vector<quint8> cleanKnown_;
    std::vector<int> rowKnown_; // how many of a row's pixels are known
    std::vector<Frame> frames_;
    std::vector<Run> scratchRuns_;
    std::vector<quint32> scratchPixels_;
    qint64 bytes_ = 0;
};

int CWFlickeringBackground::frameInterval()
{
    return kFrameMs;
}

int CWFlickeringBackground::frameCount() const
{
    // Whole frames of at least the frame interval in a sweep.
    return std::max(1, animation_->duration() / kFrameMs);
}

int CWFlickeringBackground::frameTime(int frame) const
{
    return int(qint64(frame) * animation_->duration() / frameCount());
}

int CWFlickeringBackground::keptFrames() const
{
    return kept_->kept();
}

qint64 CWFlickeringBackground::keptBytes() const
{
    return kept_->bytes();
}

CWFlickeringBackground::CWFlickeringBackground(QWidget* parent)
    : QWidget(parent), form_(new Form), kept_(new BandFrames(this))
{
    if (objectName().isEmpty())
        setObjectName("CWFlickeringBackground");
    resize(1106, 196);
    setWindowTitle(QCoreApplication::translate("CWFlickeringBackground", "CWFlickeringBackground"));
    form_->container = new QWidget(this);
    form_->container->setObjectName("container");
    form_->container->setGeometry(0, 0, 401, 71);
    form_->container->setStyleSheet(QString());
    form_->lblBg = new BandLabel(form_->container);
    form_->lblBg->setObjectName("lblBg");
    form_->lblBg->setGeometry(0, 0, 401, 71);

    animation_.reset(new QPropertyAnimation(form_->lblBg, "pos"));
}

CWFlickeringBackground::~CWFlickeringBackground() = default;

void CWFlickeringBackground::setDuration(int ms)
{
    duration_ = ms;
}

void CWFlickeringBackground::start()
{
    form_->container->setFixedSize(size());
    form_->lblBg->setFixedSize(size());
    // A row restarted on every page load keeps its sheet: setting it again re-polishes the panel.
    setStyleSheetOnce(form_->container, "#container{background-color:rgba(195, 144, 80, 204);}");
    form_->container->show();
    form_->lblBg->show();
    const int w = width();
    animation_->setStartValue(QPoint(-w, 0));
    animation_->setEndValue(QPoint(w, 0));
    animation_->setDuration(duration_);
    animation_->start();
    animation_->setLoopCount(-1);
    // Paused, the curve still places the band when its time is set, and Qt's timer leaves it.
    animation_->pause();
    kept_->rest();
    setTime_ = -1;
    started_ = true;
    frames_.stop();
    // Started on a page not shown yet: it sweeps once the page shows.
    if (isVisible())
        resumeFrames();
}

void CWFlickeringBackground::stop(bool showPanel)
{
    kept_->rest();
    started_ = false;
    frames_.stop();
    animation_->stop();
    form_->container->setVisible(showPanel);
}

void CWFlickeringBackground::resumeFrames()
{
    sinceFrame_.start();
    frames_.start(kFrameMs, Qt::PreciseTimer, this);
}

void CWFlickeringBackground::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != frames_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    const int duration = animation_->duration();
    if (duration <= 0)
        return;
    // On from where the curve stands, within one sweep (the loop count never grows), to the
    // nearest of the sweep's fixed places: each sweep then draws the very same frames.
    const qint64 elapsed = sinceFrame_.restart();
    const int now = animation_->currentTime();
    if (now != setTime_)
        clock_ = now;
    clock_ = (clock_ + elapsed) % duration;
    const int frames = frameCount();
    const int frame = int((clock_ * frames + duration / 2) / duration) % frames;
    setTime_ = frameTime(frame);
    if (setTime_ != now)
        stepTo(frame);
}

void CWFlickeringBackground::stepTo(int frame)
{
    const auto place = [this] { animation_->setCurrentTime(setTime_); };
    if (!kept_->draw(frame, place))
        kept_->repaint(frame, frameCount(), place);
}

void CWFlickeringBackground::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    frames_.stop();
    kept_->rest();
}

void CWFlickeringBackground::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (started_ && !frames_.isActive())
        resumeFrames();
}
