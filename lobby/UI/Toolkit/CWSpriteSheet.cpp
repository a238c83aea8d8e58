#include "UI/Toolkit/CWSpriteSheet.h"

#include <QGraphicsOpacityEffect>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <future>
#include <system_error>
#include <utility>

// A sheet file shared by every sprite that shows it: several buttons animate one large sheet,
// which is decoded once and held once (QPixmap shares its pixels).
struct CWSpriteSheet::FrameGrid
{
    QVector<QRect> parts; // the part of each cell that holds any pixel
    QVector<int> looks;   // each cell's first cell with the very same pixels
};

struct CWSpriteSheet::SharedSheet
{
    QString path;
    QSize size;
    std::future<QImage> decoding; // a large sheet decodes on a worker from the moment it is named
    QPixmap pixels;
    bool decoded = false; // once: a file whose pixels do not decode is not read again at each paint
    // Per frame grid (width, height, order): what each cell draws.
    QHash<quint64, FrameGrid> grids;

    const QPixmap& pixmap()
    {
        if (!decoded) {
            decoded = true;
            QImage image = decoding.valid() ? decoding.get() : decode(path);
            pixels = QPixmap::fromImage(std::move(image));
        }
        return pixels;
    }

    // Straight into the pixmap's own format: QPixmap::load would convert a copy and hold both
    // large images at once.
    static QImage decode(const QString& path)
    {
        QImage image = QImageReader(path).read();
        if (image.format() == QImage::Format_ARGB32)
            image.convertTo(QImage::Format_ARGB32_Premultiplied);
        return image;
    }
};

namespace {

// Sheets from about this many pixels on are decoded away from the GUI thread.
const qint64 kBackgroundDecodePixels = 256 * 1024;

std::shared_ptr<CWSpriteSheet::SharedSheet> sharedSheet(const QString& path)
{
    // Held by the sprites alone: the last one to go frees the pixels.
    static QHash<QString, std::weak_ptr<CWSpriteSheet::SharedSheet>> sheets;
    if (std::shared_ptr<CWSpriteSheet::SharedSheet> known = sheets.value(path).lock())
        return known;
    auto sheet = std::make_shared<CWSpriteSheet::SharedSheet>();
    sheet->path = path;
    // The frame grid needs only the size, which the file's header gives.
    sheet->size = QImageReader(path).size();
    if (!sheet->size.isValid())
        sheet->size = QSize(0, 0);
    if (qint64(sheet->size.width()) * sheet->size.height() >= kBackgroundDecodePixels) {
        try {
            sheet->decoding = std::async(std::launch::async, &CWSpriteSheet::SharedSheet::decode, path);
        } catch (const std::system_error&) {
            // No thread to spare: the first paint decodes it.
        }
    }
    sheets.insert(path, sheet);
    return sheet;
}

// The sprite's opacity: Qt's effect renders the whole widget into a pixmap at every repaint and
// then blends that, though a shine step changes a narrow band. A sprite without child widgets
// paints one picture, and that picture painted at the effect's opacity gives the same pixels: the
// effect then has the sprite paint itself straight (see paintEvent). With children, which the
// blend must cover as one layer, or an opacity mask, Qt's own way is taken.
class SpriteOpacityEffect : public QGraphicsOpacityEffect
{
public:
    explicit SpriteOpacityEffect(const QWidget* sprite) : sprite_(sprite) {}

    bool drawsStraight() const
    {
        const double value = opacity();
        return isEnabled() && value > 0.0 && value < 1.0 && opacityMask().style() == Qt::NoBrush &&
               !sprite_->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    }

protected:
    void draw(QPainter* painter) override
    {
        if (drawsStraight())
            drawSource(painter);
        else
            QGraphicsOpacityEffect::draw(painter);
    }

private:
    const QWidget* sprite_;
};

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
    // The pixels wait for the first paint: many sheets animate only on hover or later.
    shared_ = sharedSheet(QString::fromStdString(path));
    sheetSize_ = shared_->size;
    loaded_ = true;
    validateFrameSize();
}

void CWSpriteSheet::loadSheetFromData(const uchar* data, uint length)
{
    sheet_ = QPixmap();
    shared_.reset();
    sheet_.loadFromData(data, length);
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
        update();
    else if (!changed->isEmpty())
        update(*changed);
}

const CWSpriteSheet::FrameGrid* CWSpriteSheet::frameGrid()
{
    // Only for a decoded file sheet: its pixels are known.
    if (!shared_ || sheet_.isNull() || frameWidth_ <= 0 || frameHeight_ <= 0)
        return nullptr;
    const int columns = sheetSize_.width() / frameWidth_;
    const int rows = sheetSize_.height() / frameHeight_;
    if (columns == 0 || rows == 0)
        return nullptr;
    const quint64 key = (quint64(frameWidth_) << 32) | (quint64(frameHeight_) << 1) | (rowOrder_ ? 1 : 0);
    auto found = shared_->grids.find(key);
    if (found != shared_->grids.end())
        return &found.value();
    // The pixmap's own pixels where they are 32-bit with the alpha in the top byte (an opaque
    // sheet's are RGB32): a converted copy of a large sheet was several megabytes at once.
    QImage image = sheet_.toImage();
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32 &&
        image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    FrameGrid grid;
    grid.parts.resize(columns * rows);
    grid.looks.resize(columns * rows);
    const auto origin = [&](int cell) {
        const int column = rowOrder_ ? cell % columns : cell / rows;
        const int row = rowOrder_ ? cell / columns : cell % rows;
        return QPoint(column * frameWidth_, row * frameHeight_);
    };
    const auto line = [&](int cell, int y) {
        const QPoint at = origin(cell);
        return reinterpret_cast<const QRgb*>(image.constScanLine(at.y() + y)) + at.x();
    };
    const std::size_t lineBytes = std::size_t(frameWidth_) * sizeof(QRgb);
    QMultiHash<uint, int> byHash; // cells already seen, by a hash of their pixels
    for (int cell = 0; cell < grid.parts.size(); ++cell) {
        int left = frameWidth_, top = frameHeight_, right = -1, bottom = -1;
        uint hash = 0;
        for (int y = 0; y < frameHeight_; ++y) {
            const QRgb* pixels = line(cell, y);
            hash = qHashBits(pixels, lineBytes, hash);
            for (int x = 0; x < frameWidth_; ++x) {
                if (qAlpha(pixels[x]) == 0)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        grid.parts[cell] = right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
        grid.looks[cell] = cell;
        for (auto seen = byHash.constFind(hash); seen != byHash.constEnd() && seen.key() == hash; ++seen) {
            bool same = true;
            for (int y = 0; y < frameHeight_ && same; ++y)
                same = std::memcmp(line(cell, y), line(seen.value(), y), lineBytes) == 0;
            if (same) {
                grid.looks[cell] = grid.looks[seen.value()];
                break;
            }
        }
        if (grid.looks[cell] == cell)
            byHash.insert(hash, cell);
    }
    return &shared_->grids.insert(key, std::move(grid)).value();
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
    const double sx = double(width()) / frameWidth_, sy = double(height()) / frameHeight_;
    // One pixel more on each side for the scaled drawing's rounding.
    const QRect inWidget = QRectF(inFrame.x() * sx, inFrame.y() * sy, inFrame.width() * sx, inFrame.height() * sy)
                               .toAlignedRect()
                               .adjusted(-1, -1, 1, 1) &
                           rect();
    return inWidget;
}

void CWSpriteSheet::setRowOrder(bool rowOrder)
{
    rowOrder_ = rowOrder;
    framesChanged();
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
    if (!effect_) {
        effect_ = new SpriteOpacityEffect(this);
        setGraphicsEffect(effect_);
    }
    effect_->setOpacity(alpha);
}

QRect CWSpriteSheet::sourceRect() const
{
    if (!loaded_ || frameWidth_ <= 0 || frameHeight_ <= 0)
        return QRect();
    const int columns = sheetSize_.width() / frameWidth_;
    const int rows = sheetSize_.height() / frameHeight_;
    if (columns == 0 || rows == 0)
        return QRect();
    const int cell = first_ + current_;
    const int column = rowOrder_ ? cell % columns : cell / rows;
    const int row = rowOrder_ ? cell / columns : cell % rows;
    return QRect(column * frameWidth_, row * frameHeight_, frameWidth_, frameHeight_);
}

void CWSpriteSheet::paintEvent(QPaintEvent*)
{
    if (!loaded_)
        return;
    const QRect source = sourceRect();
    if (source.isNull()) {
        hide();
        return;
    }
    if (sheet_.isNull() && shared_)
        sheet_ = shared_->pixmap();
    QPainter painter(this);
    if (effect_ && static_cast<SpriteOpacityEffect*>(effect_)->drawsStraight())
        painter.setOpacity(effect_->opacity());
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Upright, as shines are, the turn about the centre is left out.
    if (rotation_ % 360 != 0) {
        const int halfWidth = width() / 2;
        const int halfHeight = height() / 2;
        painter.translate(halfWidth, halfHeight);
        painter.rotate(rotation_);
        painter.translate(-halfWidth, -halfHeight);
    }
    painter.drawPixmap(QRect(0, 0, width(), height()), sheet_, source);
}
