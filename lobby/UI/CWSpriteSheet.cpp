/*
 * Draws one cell of a grid image, stretched over the widget and turned about its centre. Loading a
 * sheet or setting the frame size resets the range to the whole grid, so setFrameRange has to come
 * after both. setFrame picks an index within the range, and sourceRect turns it into pixels for
 * paintEvent.
 */
#include "UI/CWSpriteSheet.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>

CWSpriteSheet::CWSpriteSheet(QWidget* parent) : QWidget(parent) {}

CWSpriteSheet::~CWSpriteSheet()
{
    // Deleting the effect detaches it from the widget, so QWidget does not delete it a second
    // time.
    delete effect_;
    effect_ = nullptr;
}

void CWSpriteSheet::loadSheet(std::string path)
{
    sheet_ = QPixmap();
    sheet_.load(QString::fromStdString(path));
    // Set even when the image could not be read; the empty sheet is caught by the size checks.
    loaded_ = true;
    validateFrameSize();
}

void CWSpriteSheet::loadSheetFromData(const uchar* data, uint length)
{
    sheet_ = QPixmap();
    sheet_.loadFromData(data, length);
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
    // -1 asks for the sheet's full width. The derived size replaces the -1, so a sheet loaded
    // later keeps it unless setFrameSize is called again.
    if (frameWidth_ == -1)
        frameWidth_ = sheet_.width();
    if (frameHeight_ == -1)
        frameHeight_ = sheet_.height();
    if (frameWidth_ == 0 || frameHeight_ == 0) {
        // An unreadable sheet: a placeholder size, and nothing on screen.
        frameWidth_ = 10;
        frameHeight_ = 10;
        hide();
    }
    const int columns = sheet_.width() / frameWidth_;
    const int rows = sheet_.height() / frameHeight_;
    first_ = 0;
    current_ = 0;
    // Four columns and three rows give 11; an empty sheet gives -1, which setFrame sees as a count
    // of 0.
    last_ = rows * columns - 1;
}

void CWSpriteSheet::setFrameRange(int first, int last)
{
    first_ = first;
    last_ = last;
    current_ = 0;
}

void CWSpriteSheet::setFrame(int index)
{
    const int count = last_ - first_ + 1;
    // The index wraps and is relative to first_: in the range 4 to 7, index 5 becomes 1, which is
    // cell 5. A count of 0 would otherwise divide by zero.
    current_ = count == 0 ? 0 : index % count;
    update();
}

void CWSpriteSheet::setRowOrder(bool rowOrder)
{
    rowOrder_ = rowOrder;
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
        effect_ = new QGraphicsOpacityEffect();
        setGraphicsEffect(effect_);
    }
    effect_->setOpacity(alpha);
}

QRect CWSpriteSheet::sourceRect() const
{
    if (!loaded_ || frameWidth_ <= 0 || frameHeight_ <= 0)
        return QRect();
    const int columns = sheet_.width() / frameWidth_;
    const int rows = sheet_.height() / frameHeight_;
    // A frame larger than the sheet gives zero columns or rows, which must not reach the divisions
    // below.
    if (columns == 0 || rows == 0)
        return QRect();
    const int cell = first_ + current_;
    // Cell 5 in a grid of four columns and three rows is column 1, row 1 in row order, and column
    // 1, row 2 when cells run down the columns.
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
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const int halfWidth = width() / 2;
    const int halfHeight = height() / 2;
    painter.translate(halfWidth, halfHeight);
    painter.rotate(rotation_);
    painter.translate(-halfWidth, -halfHeight);
    painter.drawPixmap(QRect(0, 0, width(), height()), sheet_, source);
}
