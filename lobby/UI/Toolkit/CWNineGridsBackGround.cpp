/*
 * Draws one image as nine stretched labels so that its corners keep their size. setImage supplies
 * the path, the slice widths and the image size, resizeEvent supplies the widget size, and both
 * end in updateGrids, which recomputes all the cells from that stored state. Either may therefore
 * come first.
 */
#include "UI/Toolkit/CWNineGridsBackGround.h"
#include "UI/Toolkit/StyleSheetUrl.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QLabel>
#include <QResizeEvent>

namespace {

// Row by row from the top left, the same order as the cell table in updateGrids; the two must stay
// in step.
const char* const kNames[9] = {"leftTop", "centerTop", "rightTop", "leftCenter", "centerCenter", "rightCenter",
                               "leftBottom", "centerBottom", "rightBottom"};

} // namespace

CWNineGridsBackGround::CWNineGridsBackGround(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName("CWNineGridsBackGround");
    resize(411, 628);
    setWindowTitle(QCoreApplication::translate("CWNineGridsBackGround", "CWNineGridsBackGround"));
    for (int i = 0; i < 9; ++i) {
        cells_[i] = new QLabel(this);
        cells_[i]->setObjectName(kNames[i]);
    }
}

CWNineGridsBackGround::~CWNineGridsBackGround() = default;

void CWNineGridsBackGround::setImage(const std::string& path, int top, int right, int bottom, int left)
{
    // Only the size is needed: the header is read, not the pixels.
    const QSize size = QImageReader(QString::fromStdString(path)).size();
    path_ = path;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    left_ = left;
    // An image whose size cannot be read counts as 0 by 0.
    imageWidth_ = size.isValid() ? size.width() : 0;
    imageHeight_ = size.isValid() ? size.height() : 0;
    updateGrids();
}

void CWNineGridsBackGround::resizeEvent(QResizeEvent* event)
{
    // Qt holds back the resize event of a widget that has not been shown, so these stay 0 until
    // then and a grid laid out earlier by setImage is redone here.
    width_ = event->size().width();
    height_ = event->size().height();
    updateGrids();
    QWidget::resizeEvent(event);
}

void CWNineGridsBackGround::updateGrids()
{
    static const QString format = QStringLiteral("border-image:%1 %2 %3 %4 %5");
    const int l = left_, r = right_, t = top_, b = bottom_, iw = imageWidth_, ih = imageHeight_;
    // The middle column and row take what the edges leave: 411 wide with left 20 and right 30
    // gives 361. The clamp keeps them from going negative in a widget smaller than its edges.
    const int cw = std::max(0, width_ - l - r);
    const int ch = std::max(0, height_ - t - b);
    struct Cell
    {
        QRect rect;
        int slice[4]; // top, right, bottom, left
    };
    // Each slice cuts away everything but the cell's own part of the image. For a 100 by 60 image
    // with top 10, right 30 and left 20, centerTop gets 0, 30, 50, 20, which leaves the 50 by 10
    // piece between the upper corners.
    const Cell cells[9] = {
        {QRect(0, 0, l, t), {0, iw - l, ih - t, 0}},
        {QRect(l, 0, cw, t), {0, r, ih - t, l}},
        {QRect(l + cw, 0, r, t), {0, 0, ih - t, iw - r}},
        {QRect(0, t, l, ch), {t, iw - l, b, 0}},
        {QRect(l, t, cw, ch), {t, r, b, l}},
        {QRect(l + cw, t, r, ch), {t, 0, b, iw - r}},
        {QRect(0, t + ch, l, b), {ih - b, iw - l, 0, 0}},
        {QRect(l, t + ch, cw, b), {ih - b, r, 0, l}},
        {QRect(l + cw, t + ch, r, b), {ih - b, 0, 0, iw - r}},
    };
    const QString url = styleSheetUrl(QString::fromStdString(path_));
    for (int i = 0; i < 9; ++i) {
        cells_[i]->setGeometry(cells[i].rect);
        // One arg call: a "%" in the path is never read as a later place holder.
        cells_[i]->setStyleSheet(format.arg(url, QString::number(cells[i].slice[0]), QString::number(cells[i].slice[1]),
            QString::number(cells[i].slice[2]), QString::number(cells[i].slice[3])));
    }
}
