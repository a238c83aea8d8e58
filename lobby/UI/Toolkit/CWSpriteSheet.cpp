#include "UI/Toolkit/CWSpriteSheet.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QTimer>
#include <QPointer>
#include <QRegion>
#include <QThreadPool>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <future>
#include <iterator>
#include <map>
#include <pthread.h>
#include <tuple>
#include <utility>
#include <vector>

// A sheet file shared by every sprite that shows it: several buttons animate one large sheet,
// which is decoded once and held once (QPixmap shares its pixels).
struct CWSpriteSheet::FrameGrid
{
    QVector<QRect> parts; // the part of each cell that holds any pixel
    QVector<int> looks;   // each cell's first cell with the very same pixels
};

namespace {

// Sheets from about this many pixels on are decoded away from the GUI thread.
const qint64 kBackgroundDecodePixels = 256 * 1024;

// The decodes' own workers, not Qt's global pool (which the decodes would fill with a thread per
// core). A worker ends as soon as it has nothing to do.
QThreadPool& decodeWorkers()
{
    static QThreadPool pool;
    static const bool set = [] {
        pool.setExpiryTimeout(0);
        return true;
    }();
    (void)set;
    return pool;
}

// The application the workers serve; null once it has begun to go.
QPointer<QCoreApplication>& servedApplication()
{
    static QPointer<QCoreApplication> application;
    return application;
}

// Run as the application goes, while Qt is still whole: the decodes not begun are dropped and the
// one under way ends, so none runs on through Qt's teardown and the statics' destruction.
void finishDecodes()
{
    servedApplication() = nullptr;
    decodeWorkers().clear();
    decodeWorkers().waitForDone();
}

// Hands a decode to a worker; false when there is no application to serve (none yet, or it is
// going), and the caller decodes on its own thread when it needs the pixels.
bool startDecode(std::function<void()> work)
{
    QCoreApplication* const application = QCoreApplication::instance();
    if (!application || QCoreApplication::closingDown())
        return false;
    if (servedApplication() != application) {
        // Once per application object: each one calls (and forgets) its routines as it goes.
        servedApplication() = application;
        qAddPostRoutine(finishDecodes);
    }
    decodeWorkers().start(std::move(work));
    return true;
}

// The cell size a sheet's pixels are decoded at: the size its sprite draws a cell at, where that
// is smaller than the file's cell and the file is a whole grid of such cells; else the file's own.
QSize decodedCell(QSize file, QSize cell, QSize drawn)
{
    if (cell.width() <= 0 || cell.height() <= 0 || file.width() < cell.width() || file.height() < cell.height())
        return cell;
    const QSize wanted = drawn.boundedTo(cell);
    if (wanted.width() <= 0 || wanted.height() <= 0)
        return cell;
    return wanted;
}

// Rows converted at a time: Qt hands a conversion of more than 128 KiB to its global thread pool,
// which starts a thread per core (each with a stack and a malloc arena that outlive the sheet)
// for a conversion made once. Done in bands, the same converter runs on the calling thread.
const qsizetype kConvertBandBytes = 64 * 1024;

// An ARGB32 image premultiplied in place (the pixmap's own format), on the calling thread.
void premultiply(QImage& image)
{
    if (image.format() != QImage::Format_ARGB32)
        return;
    const qsizetype line = image.bytesPerLine();
    const int rows = int(std::max<qsizetype>(1, kConvertBandBytes / std::max<qsizetype>(1, line)));
    uchar* bits = image.bits(); // detaches: the bands below write the image's own pixels
    for (int y = 0; y < image.height(); y += rows) {
        const int count = std::min(rows, image.height() - y);
        const QImage band = QImage(bits + y * line, image.width(), count, line, QImage::Format_ARGB32)
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int r = 0; r < count; ++r)
            std::memcpy(bits + (y + r) * line, band.constScanLine(r), size_t(std::min<qsizetype>(line, band.bytesPerLine())));
    }
    image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace
// A file's cells drawn at one widget size: the part of each cell that holds any pixel, one under
// the other, and where each goes in the widget.
struct CWSpriteSheet::ScaledFrames
{
    QPixmap pixels; // already faded to the sprite's opacity: a step is then a plain copy
    QImage image;   // the same pixels (shared), which a step draws without the pixmap's indirection
    int opacity = 256; // of 256
    QVector<QRect> from; // per cell, in `pixels`; null for a clear cell
    QVector<QPoint> to;
};

struct CWSpriteSheet::SharedSheet
{
    QString path;
    QSize size; // the file's
    // What the pixels were decoded for: each fileCell of the file became a pixelCell of them. A
    // sheet drawn smaller than its file (the mode buttons draw a 380x3850 sheet at 214x40 a cell)
    // holds a third of the memory and is drawn without scaling.
    QSize fileCell, pixelCell;
    bool planned = false;
    // A large sheet decodes on a worker once its drawn size is known. The worker holds the promise:
    // a sheet whose last sprite goes while it decodes is let go at once, and the pixels with the
    // worker (a future of std::async would hold the GUI thread in its destructor until the end).
    std::future<QImage> decoding;
    QPixmap pixels;
    bool decoded = false; // once: a file whose pixels do not decode is not read again at each paint
    int generation = 0;   // counts the pixels made; a sprite holding older ones fetches them again
    // Per frame grid (width, height, order): what each cell draws.
    QHash<quint64, FrameGrid> grids;
    // Per frame grid and widget size, held by the sprites drawn at that size.
    std::map<std::tuple<int, int, bool, int, int, int>, std::weak_ptr<ScaledFrames>> scaled;

    bool whole() const { return fileCell == pixelCell; }

    // Whether the pixels serve a sprite with this cell drawn at this size without losing detail.
    bool serves(QSize cell, QSize drawn) const
    {
        return whole() || (cell == fileCell && drawn.width() <= pixelCell.width() && drawn.height() <= pixelCell.height());
    }

    void plan(QSize cell, QSize drawn)
    {
        planned = true;
        fileCell = cell;
        // A small sheet is held whole: it costs little, and its frames keep the look of the file's
        // pixels stretched at paint (the kept stretched frames copy that).
        pixelCell = qint64(size.width()) * size.height() < kBackgroundDecodePixels ? cell : decodedCell(size, cell, drawn);
    }

    // Decoding starts once the first sprite of the sheet has its size (it is drawn at that size).
    void prepare(QSize cell, QSize drawn)
    {
        if (planned)
            return;
        if (qint64(size.width()) * size.height() < kBackgroundDecodePixels)
            return; // small: the first paint decodes it at the size it is painted at
        plan(cell, drawn);
        auto result = std::make_shared<std::promise<QImage>>();
        std::future<QImage> future = result->get_future();
        const bool started = startDecode([result, path = path, fileCell = fileCell, pixelCell = pixelCell] {
            // Named while it decodes, so a decode under way is told from an idle worker (whose
            // thread ends a moment after the pool let it go); idle, it is still told from a
            // thread of Qt's global pool, which shares the pool's default name.
            pthread_setname_np(pthread_self(), "sheet-decode");
            result->set_value(decode(path, fileCell, pixelCell));
            pthread_setname_np(pthread_self(), "sheet-idle");
        });
        if (started)
            decoding = std::move(future);
    }

    const QPixmap& pixmap(QSize cell, QSize drawn)
    {
        if (!planned)
            plan(cell, drawn);
        if (!decoded) {
            decoded = true;
            QImage image;
            try {
                image = decoding.valid() ? decoding.get() : decode(path, fileCell, pixelCell);
            } catch (const std::future_error&) {
                // Dropped before a worker took it (the application was going): decoded here.
                image = decode(path, fileCell, pixelCell);
            }
            pixels = QPixmap::fromImage(std::move(image));
            ++generation;
        }
        if (!pixels.isNull() && !serves(cell, drawn)) {
            // A sprite draws the sheet larger (or in other cells) than it was decoded for: from
            // now on it is held whole, as the file has it.
            fileCell = pixelCell = QSize();
            pixels = QPixmap::fromImage(decode(path, fileCell, pixelCell));
            grids.clear();
            scaled.clear();
            ++generation;
        }
        return pixels;
    }

    // Straight into the pixmap's own format: QPixmap::load would convert a copy and hold both
    // large images at once. A sheet drawn smaller is scaled cell by cell, so no cell takes in the
    // edge of its neighbour; its scaling premultiplies each cell, and the file is not converted.
    static QImage decode(const QString& path, QSize fileCell, QSize pixelCell)
    {
        QImage image = QImageReader(path).read();
        if (image.isNull() || fileCell == pixelCell) {
            premultiply(image);
            return image;
        }
        const int columns = image.width() / fileCell.width();
        const int rows = image.height() / fileCell.height();
        QImage scaled(columns * pixelCell.width(), rows * pixelCell.height(),
                      image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        if (scaled.isNull()) {
            premultiply(image);
            return image;
        }
        scaled.fill(Qt::transparent);
        QPainter painter(&scaled);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
                painter.drawImage(QPoint(column * pixelCell.width(), row * pixelCell.height()),
                                  image.copy(column * fileCell.width(), row * fileCell.height(), fileCell.width(),
                                             fileCell.height())
                                      .scaled(pixelCell, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        return scaled;
    }
};

namespace {

std::shared_ptr<CWSpriteSheet::SharedSheet> sharedSheet(const QString& path)
{
    // Held by the sprites alone: the last one to go frees the pixels, and the entries of sheets
    // gone are let go as new ones come, so the table holds no more than the sheets alive.
    static QHash<QString, std::weak_ptr<CWSpriteSheet::SharedSheet>> sheets;
    if (std::shared_ptr<CWSpriteSheet::SharedSheet> known = sheets.value(path).lock())
        return known;
    for (auto entry = sheets.begin(); entry != sheets.end();)
        entry = entry.value().expired() ? sheets.erase(entry) : std::next(entry);
    auto sheet = std::make_shared<CWSpriteSheet::SharedSheet>();
    sheet->path = path;
    // The frame grid needs only the size, which the file's header gives.
    sheet->size = QImageReader(path).size();
    if (!sheet->size.isValid())
        sheet->size = QSize(0, 0);
    sheets.insert(path, sheet);
    return sheet;
}

} // namespace

CWSpriteSheet::CWSpriteSheet(QWidget* parent) : QWidget(parent) {}

CWSpriteSheet::~CWSpriteSheet()
{
    delete effect_;
    effect_ = nullptr;
}

void CWSpriteSheet::loadSheet(std::string path)
{
    sheet_ = QPixmap();
    pixelCell_ = QSize();
    scaled_.reset();
    // The pixels wait for the first paint: many sheets animate only on hover or later.
    shared_ = sharedSheet(QString::fromStdString(path));
    sheetSize_ = shared_->size;
    loaded_ = true;
    validateFrameSize();
    // A large sheet starts decoding on a worker once the caller has given the sprite its frame and
    // its size (the pixels are decoded at the size they are drawn at), before its first paint.
    if (!shared_->planned && qint64(sheetSize_.width()) * sheetSize_.height() >= kBackgroundDecodePixels) {
        QTimer::singleShot(0, this, [this] {
            if (shared_)
                shared_->prepare(QSize(frameWidth_, frameHeight_), size());
        });
    }
}

void CWSpriteSheet::loadSheetFromData(const uchar* data, uint length)
{
    sheet_ = QPixmap();
    scaled_.reset();
    shared_.reset();
    sheet_.loadFromData(data, length);
    pixelCell_ = QSize();
    sheetSize_ = sheet_.size();
    loaded_ = true;
    validateFrameSize();
}

void CWSpriteSheet::setFrameSize(int width, int height)
{
    frameWidth_ = width;
    frameHeight_ = height;
    validateFrameSize();
}

void CWSpriteSheet::validateFrameSize()
{
    scaled_.reset();
    grid_ = nullptr; // of the sheet held before, or of other frames
    if (frameWidth_ == -1)
        frameWidth_ = sheetSize_.width();
    if (frameHeight_ == -1)
        frameHeight_ = sheetSize_.height();
    if (frameWidth_ == 0 || frameHeight_ == 0) {
        // An unreadable sheet: a placeholder size, and nothing on screen.
        frameWidth_ = 10;
        frameHeight_ = 10;
        hide();
    }
    const int columns = sheetSize_.width() / frameWidth_;
    const int rows = sheetSize_.height() / frameHeight_;
    first_ = 0;
    current_ = 0;
    last_ = rows * columns - 1;
    update();
    framesChanged();
}

void CWSpriteSheet::setFrameRange(int first, int last)
{
    first_ = first;
    last_ = last;
    current_ = 0;
    update();
    framesChanged();
}

void CWSpriteSheet::setFrame(int index)
{
    const int count = last_ - first_ + 1;
    const int frame = count == 0 ? 0 : index % count;
    // The same cell again draws the same pixels.
    if (frame == current_)
        return;
    const int previous = current_;
    current_ = frame;
    // A shine strip draws a narrow band of each frame: only where the old or the new band lies
    // is repainted, with the layers over and under it.
    const std::optional<QRect> changed = changedArea(previous, frame);
    if (!changed)
        repaintArea(rect());
    else if (!changed->isEmpty())
        repaintArea(*changed);
}

const CWSpriteSheet::FrameGrid* CWSpriteSheet::frameGrid()
{
    // Only for a decoded file sheet whose pixels this sprite holds: they are known.
    if (!shared_ || sheet_.isNull() || generation_ != shared_->generation || frameWidth_ <= 0 || frameHeight_ <= 0)
        return nullptr;
    const QSize cell = cellInPixels();
    const int columns = sheetSize_.width() / frameWidth_;
    const int rows = sheetSize_.height() / frameHeight_;
    if (columns == 0 || rows == 0)
        return nullptr;
    const quint64 key = (quint64(frameWidth_) << 32) | (quint64(frameHeight_) << 1) | (rowOrder_ ? 1 : 0);
    if (grid_ && gridGeneration_ == shared_->generation && gridKey_ == key)
        return grid_;
    gridGeneration_ = shared_->generation;
    gridKey_ = key;
    auto found = shared_->grids.find(key);
    if (found != shared_->grids.end())
        return grid_ = &found.value();
    // The pixmap's own pixels where they are 32-bit with the alpha in the top byte (an opaque
    // sheet's are RGB32): a converted copy of a large sheet was several megabytes at once.
    QImage image = sheet_.toImage();
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32 &&
        image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    FrameGrid grid;
    grid.parts.resize(columns * rows);
    grid.looks.resize(columns * rows);
    const auto origin = [&](int index) {
        const int column = rowOrder_ ? index % columns : index / rows;
        const int row = rowOrder_ ? index / columns : index % rows;
        return QPoint(column * cell.width(), row * cell.height());
    };
    const auto line = [&](int index, int y) {
        const QPoint at = origin(index);
        return reinterpret_cast<const QRgb*>(image.constScanLine(at.y() + y)) + at.x();
    };
    const std::size_t lineBytes = std::size_t(cell.width()) * sizeof(QRgb);
    QMultiHash<uint, int> byHash; // cells already seen, by a hash of their pixels
    for (int index = 0; index < grid.parts.size(); ++index) {
        int left = cell.width(), top = cell.height(), right = -1, bottom = -1;
        uint hash = 0;
        for (int y = 0; y < cell.height(); ++y) {
            const QRgb* pixels = line(index, y);
            hash = qHashBits(pixels, lineBytes, hash);
            for (int x = 0; x < cell.width(); ++x) {
                if (qAlpha(pixels[x]) == 0)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        grid.parts[index] = right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
        grid.looks[index] = index;
        for (auto seen = byHash.constFind(hash); seen != byHash.constEnd() && seen.key() == hash; ++seen) {
            bool same = true;
            for (int y = 0; y < cell.height() && same; ++y)
                same = std::memcmp(line(index, y), line(seen.value(), y), lineBytes) == 0;
            if (same) {
                grid.looks[index] = grid.looks[seen.value()];
                break;
            }
        }
        if (grid.looks[index] == index)
            byHash.insert(hash, index);
    }
    return grid_ = &shared_->grids.insert(key, std::move(grid)).value();
}

bool CWSpriteSheet::looksAlike(int fromFrame, int toFrame)
{
    const FrameGrid* grid = frameGrid();
    const int from = first_ + fromFrame, to = first_ + toFrame;
    if (!grid || from < 0 || to < 0 || from >= grid->looks.size() || to >= grid->looks.size())
        return fromFrame == toFrame;
    return grid->looks[from] == grid->looks[to];
}

std::optional<QRect> CWSpriteSheet::changedArea(int fromFrame, int toFrame)
{
    // Mapped straight on only when drawn upright.
    const FrameGrid* grid = rotation_ % 360 == 0 ? frameGrid() : nullptr;
    if (!grid)
        return std::nullopt;
    const QVector<QRect>& parts = grid->parts;
    const int from = first_ + fromFrame, to = first_ + toFrame;
    if (from < 0 || to < 0 || from >= parts.size() || to >= parts.size())
        return std::nullopt;
    // A frame with the very same pixels draws the same picture.
    if (grid->looks[from] == grid->looks[to])
        return QRect();
    // QRect's union drops empty rectangles; two empty ones stay empty.
    const QRect inFrame = parts[from] | parts[to];
    if (inFrame.isEmpty())
        return QRect();
    return inWidget(inFrame);
}

QRect CWSpriteSheet::inWidget(const QRect& inFrame) const
{
    // The frame grid's parts are in the decoded pixels' cells.
    const QSize cell = cellInPixels();
    const double sx = double(width()) / cell.width(), sy = double(height()) / cell.height();
    // One pixel more on each side for the scaled drawing's rounding.
    return QRectF(inFrame.x() * sx, inFrame.y() * sy, inFrame.width() * sx, inFrame.height() * sy)
               .toAlignedRect()
               .adjusted(-1, -1, 1, 1) &
           rect();
}

namespace {

// Sizes a scale animation passes through are drawn as they come; a size painted this often is
// kept.
const int kPaintsBeforeScaling = 3;
// Cells that take more than this at the widget's size are scaled at each paint (bytes).
const qint64 kMaxScaledBytes = 1024 * 1024;

} // namespace

// A sprite drawn at another size than its frames, as the common button's shine is at rest, would
// scale the band pixel by pixel at every step; each cell is drawn once at the widget's size
// instead, by the same drawing, and the steps copy it.
const CWSpriteSheet::ScaledFrames* CWSpriteSheet::scaledFrames(double opacity)
{
    if (!shared_ || size() == cellInPixels() || rotation_ % 360 != 0)
        return nullptr;
    // In 256ths, as the painter blends with an opacity.
    const int faded = qRound(opacity * 256);
    if (paintedSize_ != size()) {
        paintedSize_ = size();
        paintedOpacity_ = faded;
        paintsAtSize_ = 0;
        scaled_.reset();
    } else if (paintedOpacity_ != faded) {
        // A fade passes through many opacities; one it stays at is kept as a size is (a size
        // found unfit stays so).
        paintedOpacity_ = faded;
        scaled_.reset();
        paintsAtSize_ = std::min(paintsAtSize_, 0);
    }
    if (scaled_)
        return scaled_.get();
    if (++paintsAtSize_ < kPaintsBeforeScaling) {
        // Kept already by another sprite of the sheet drawn at this size: shared at once.
        if (paintsAtSize_ > 0) {
            auto found = shared_->scaled.find(std::make_tuple(frameWidth_, frameHeight_, rowOrder_, width(), height(), faded));
            if (found != shared_->scaled.end() && (scaled_ = found->second.lock()))
                return scaled_.get();
        }
        return nullptr;
    }
    const FrameGrid* grid = frameGrid();
    if (!grid)
        return nullptr;
    std::weak_ptr<ScaledFrames>& kept =
        shared_->scaled[std::make_tuple(frameWidth_, frameHeight_, rowOrder_, width(), height(), faded)];
    if ((scaled_ = kept.lock()))
        return scaled_.get();

    const int cells = grid->parts.size();
    auto made = std::make_shared<ScaledFrames>();
    made->from.resize(cells);
    made->to.resize(cells);
    QVector<QRect> areas(cells);
    int packedWidth = 0, packedHeight = 0;
    for (int cell = 0; cell < cells; ++cell) {
        if (grid->parts[cell].isEmpty() || grid->looks[cell] != cell)
            continue;
        areas[cell] = inWidget(grid->parts[cell]);
        made->from[cell] = QRect(QPoint(0, packedHeight), areas[cell].size());
        made->to[cell] = areas[cell].topLeft();
        packedHeight += areas[cell].height();
        packedWidth = std::max(packedWidth, areas[cell].width());
    }
    if (qint64(packedWidth) * packedHeight * 4 > kMaxScaledBytes) {
        paintsAtSize_ = std::numeric_limits<int>::min(); // not at this size
        return nullptr;
    }
    QImage packed(std::max(packedWidth, 1), std::max(packedHeight, 1), QImage::Format_ARGB32_Premultiplied);
    packed.fill(Qt::transparent);
    QImage frame(size(), QImage::Format_ARGB32_Premultiplied);
    for (int cell = 0; cell < cells; ++cell) {
        if (made->from[cell].isNull())
            continue;
        frame.fill(Qt::transparent);
        QPainter drawing(&frame);
        drawing.setRenderHint(QPainter::Antialiasing, true); // as paintEvent draws
        drawing.drawPixmap(rect(), sheet_, cellInPixelsRect(cell));
        drawing.end();
        // Whatever the scaling drew outside the part's area would be lost: then it is not kept.
        const QRect area = areas[cell];
        for (int y = 0; y < frame.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
            for (int x = 0; x < frame.width(); ++x) {
                if (qAlpha(line[x]) != 0 && !area.contains(x, y)) {
                    paintsAtSize_ = std::numeric_limits<int>::min();
                    return nullptr;
                }
            }
        }
        const QRect into = made->from[cell];
        for (int y = 0; y < area.height(); ++y)
            std::memcpy(packed.scanLine(into.y() + y), frame.constScanLine(area.y() + y) + area.x() * 4,
                        std::size_t(area.width()) * 4);
    }
    // Cells with the same pixels share one drawing.
    for (int cell = 0; cell < cells; ++cell) {
        if (grid->looks[cell] != cell) {
            made->from[cell] = made->from[grid->looks[cell]];
            made->to[cell] = made->to[grid->looks[cell]];
        }
    }
    made->opacity = faded;
    if (faded != 256) {
        // Drawn over clear pixels at the opacity: the very sums the painter makes when it blends
        // the frame at that opacity onto the screen, so the faded copy looks the same.
        QImage fadedPixels(packed.size(), QImage::Format_ARGB32_Premultiplied);
        fadedPixels.fill(Qt::transparent);
        QPainter fading(&fadedPixels);
        fading.setOpacity(opacity);
        fading.drawImage(0, 0, packed);
        fading.end();
        packed = std::move(fadedPixels);
    }
    made->pixels = QPixmap::fromImage(std::move(packed));
    made->image = made->pixels.toImage();
    kept = made;
    scaled_ = std::move(made);
    return scaled_.get();
}

void CWSpriteSheet::setRowOrder(bool rowOrder)
{
    rowOrder_ = rowOrder;
    scaled_.reset();
    grid_ = nullptr;
    framesChanged();
}

bool CWSpriteSheet::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
        if (static_cast<QChildEvent*>(event)->child()->isWidgetType())
            choosePaintPath();
        break;
    // The kept ground lies under the sprite where it was.
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
        forgetGround();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void CWSpriteSheet::setRotation(int degrees)
{
    rotation_ = degrees;
}

void CWSpriteSheet::setAlpha(double alpha)
{
    if (alpha == alpha_)
        return;
    alpha_ = alpha;
    choosePaintPath();
    if (!effect_)
        update();
}

// The sprite's opacity. Qt's effect renders the whole widget into a pixmap at every repaint and
// then blends that, though a shine step changes a narrow band, and a widget with an effect is never
// opaque to Qt (see paintEvent). A sprite without child widgets paints one picture, and that
// picture painted at the opacity gives the same pixels: it paints itself at that opacity. With
// children, which the blend must cover as one layer, Qt's effect paints them.
void CWSpriteSheet::choosePaintPath()
{
    const bool blended = alpha_ != 1.0 && findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (blended && !effect_) {
        effect_ = new QGraphicsOpacityEffect;
        effect_->setOpacity(alpha_);
        setGraphicsEffect(effect_);
        forgetGround();
    } else if (!blended && effect_) {
        effect_ = nullptr;
        setGraphicsEffect(nullptr); // deletes it
        update();
    } else if (effect_) {
        effect_->setOpacity(alpha_);
    }
}

QRect CWSpriteSheet::sourceRect() const
{
    if (!loaded_ || frameWidth_ <= 0 || frameHeight_ <= 0)
        return QRect();
    const int columns = sheetSize_.width() / frameWidth_;
    const int rows = sheetSize_.height() / frameHeight_;
    if (columns == 0 || rows == 0)
        return QRect();
    return cellRect(first_ + current_);
}

QRect CWSpriteSheet::cellRect(int cell) const
{
    const int columns = sheetSize_.width() / frameWidth_;
    const int rows = sheetSize_.height() / frameHeight_;
    const int column = rowOrder_ ? cell % columns : cell / rows;
    const int row = rowOrder_ ? cell / columns : cell % rows;
    return QRect(column * frameWidth_, row * frameHeight_, frameWidth_, frameHeight_);
}

QRect CWSpriteSheet::cellInPixelsRect(int index) const
{
    const QRect file = cellRect(index);
    const QSize cell = cellInPixels();
    return QRect(file.x() / frameWidth_ * cell.width(), file.y() / frameHeight_ * cell.height(), cell.width(), cell.height());
}

void CWSpriteSheet::paintEvent(QPaintEvent* event)
{
    if (!loaded_)
        return;
    const QRect source = sourceRect();
    if (source.isNull()) {
        hide();
        return;
    }
    if (shared_) {
        const QSize cell(frameWidth_, frameHeight_);
        if (sheet_.isNull() || generation_ != shared_->generation || !shared_->serves(cell, size())) {
            sheet_ = shared_->pixmap(cell, size());
            generation_ = shared_->generation;
            pixelCell_ = shared_->whole() ? QSize() : shared_->pixelCell;
            scaled_.reset(); // drawn from the pixels held before
            paintsAtSize_ = 0;
        }
    }
    QPainter painter(this);
    const QRegion area = event->region();
    if (paintsOverGround_) {
        // Painted as opaque within a tick's paint (see RepaintBatch): Qt painted nothing under the
        // sprite, which draws what lay there when Qt last painted it.
        const QRect bounds = event->rect() & rect();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(bounds.topLeft(), ground_, bounds);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        drawFrame(painter, straightOpacity(), event->rect());
        // Only the steps' own areas are known to have the same ground; anything else asked for
        // is painted again with what lies under it.
        if (!(area - stepped_).isEmpty()) {
            forgetGround();
            update();
        }
        stepped_ = QRegion();
        return;
    }
    stepped_ = QRegion();
    keepGround(painter, area);
    drawFrame(painter, straightOpacity(), event->rect());
}

void CWSpriteSheet::forgetGround()
{
    groundKnown_ = QRegion();
    groundWhole_ = false;
}

void CWSpriteSheet::keepGround(QPainter& painter, const QRegion& area)
{
    // Qt has just painted what lies under the sprite within the area, into the device the painter
    // draws on (the window's backing store, or the picture a grab renders): the pixels there are
    // copied, at the place the paint's clip puts the area in the device.
    QPaintEngine* const engine = painter.paintEngine();
    QPaintDevice* const device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return; // a grab's picture: the backing store keeps what it had
    if (effect_ || devicePixelRatioF() != 1.0) {
        forgetGround();
        return;
    }
    const QImage& image = *static_cast<const QImage*>(device);
    const QRegion inDevice = engine->systemClip();
    const QRect bounds = area.boundingRect();
    if (image.depth() != 32 || inDevice.isEmpty() || inDevice.boundingRect().size() != bounds.size() ||
        inDevice.rectCount() != area.rectCount()) {
        forgetGround();
        return;
    }
    const QPoint offset = inDevice.boundingRect().topLeft() - bounds.topLeft();
    const QPoint at = mapTo(window(), QPoint());
    if (ground_.size() != size() || ground_.format() != image.format() || at != groundAt_) {
        if (ground_.size() != size() || ground_.format() != image.format())
            ground_ = QImage(size(), image.format());
        groundAt_ = at;
        forgetGround();
    }
    const QRegion inside = area & rect();
    for (const QRect& part : inside) {
        const QRect from = part.translated(offset);
        if (!image.rect().contains(from)) {
            forgetGround();
            return;
        }
        for (int y = 0; y < part.height(); ++y)
            std::memcpy(ground_.scanLine(part.y() + y) + part.x() * 4, image.constScanLine(from.y() + y) + from.x() * 4,
                        std::size_t(part.width()) * 4);
    }
    groundKnown_ += inside;
    groundWhole_ = (QRegion(rect()) - groundKnown_).isEmpty();
}

double CWSpriteSheet::straightOpacity() const
{
    return effect_ ? 1.0 : alpha_;
}

void CWSpriteSheet::drawFrame(QPainter& painter, double opacity, const QRect& area)
{
    // Fully clear, as Qt's effect leaves it.
    if (opacity <= 0.0)
        return;
    if (const ScaledFrames* scaled = scaledFrames(opacity)) {
        const int cell = first_ + current_;
        if (cell < 0 || cell >= scaled->from.size() || scaled->from[cell].isNull())
            return;
        // A copy of the part within the area: no clip to set up.
        const QRect source = scaled->from[cell];
        const QRect target(scaled->to[cell], source.size());
        const QRect part = target & area;
        if (!part.isEmpty())
            painter.drawImage(part.topLeft(), scaled->image,
                              QRect(source.topLeft() + (part.topLeft() - target.topLeft()), part.size()));
        return;
    }
    painter.setOpacity(opacity);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Upright, as shines are, the turn about the centre is left out.
    if (rotation_ % 360 != 0) {
        const int halfWidth = width() / 2;
        const int halfHeight = height() / 2;
        painter.translate(halfWidth, halfHeight);
        painter.rotate(rotation_);
        painter.translate(-halfWidth, -halfHeight);
    }
    painter.drawPixmap(QRect(0, 0, width(), height()), sheet_, cellInPixelsRect(first_ + current_));
}
