/*
 * A bar image with a centred caption over it, sized by the caller. The bar label carries the
 * picture and the second label the text, so the text can be wider than a short bar. The setters
 * for width and height keep the two labels and the widget itself consistent, while setX and setY
 * move the widget as a whole.
 */
#include "UI/Toolkit/CWSimpleProgressBar.h"

#include <QCoreApplication>
#include <QLabel>

#include <algorithm>

namespace {

// Does not check its index; setKind admits 0 to 7. Kind 0 has an empty name.
const QString& barImage(int kind)
{
    static const QString names[8] = {QString(), "gray.png", "e1.png", "e2.png", "e3.png",
                                     "g1.png", "g2.png", "g3.png"};
    return names[kind];
}

} // namespace

CWSimpleProgressBar::CWSimpleProgressBar(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName("CWSimpleProgressBar");
    resize(419, 33);
    QFont font(QString::fromUtf8("微软雅黑"));
    font.setWeight(75);
    setFont(font);
    setWindowTitle(QCoreApplication::translate("CWSimpleProgressBar", "CWSimpleProgressBar"));

    ui_.bar = new QLabel(this);
    ui_.bar->setObjectName("bar");
    ui_.bar->setGeometry(0, 0, 100, 15);
    // Created after the bar, so it is stacked above it and the text stays visible.
    ui_.label = new QLabel(this);
    ui_.label->setObjectName("label");
    ui_.label->setGeometry(0, 0, 100, 15);
    QFont labelFont(QString::fromUtf8("微软雅黑"), 8);
    labelFont.setWeight(50);
    ui_.label->setFont(labelFont);
    ui_.label->setStyleSheet("color: rgb(255, 255, 255);");
    ui_.label->setAlignment(Qt::AlignCenter);
    ui_.label->setMargin(0);
    ui_.label->setText(QCoreApplication::translate("CWSimpleProgressBar", "dfdf"));
    ui_.label->setText(QString());
}

CWSimpleProgressBar::~CWSimpleProgressBar() = default;

void CWSimpleProgressBar::setKind(int kind)
{
    if (kind < 0 || kind > 7)
        return;
    static const QString format = QStringLiteral("border-image: url(:newLauncher/matchStats/%1);\ncolor:%2;\n");
    kind_ = kind;
    // Takes the colour stored at this moment. A later setColor restyles the caption and leaves the
    // bar's sheet as it is.
    ui_.bar->setStyleSheet(format.arg(barImage(kind), color_));
}

void CWSimpleProgressBar::setColor(const QString& color)
{
    static const QString format = QStringLiteral("color:%1;\n");
    color_ = color;
    ui_.label->setStyleSheet(format.arg(color));
}

void CWSimpleProgressBar::setText(const QString& text)
{
    ui_.label->setText(text);
}

void CWSimpleProgressBar::setBarWidth(int width)
{
    ui_.bar->resize(width, ui_.bar->height());
    // The caption gets at least 80 pixels and a narrower bar is centred under it. A width of 30
    // gives a widget 80 wide with the bar at x 25; a width of 200 leaves the bar at 0.
    const int w = std::max(width, 80);
    ui_.label->resize(w, ui_.label->height());
    ui_.bar->move((w - width) / 2, 0);
    resize(w, ui_.bar->height());
}

void CWSimpleProgressBar::setBarHeight(int height)
{
    ui_.bar->resize(ui_.bar->width(), height);
    ui_.label->resize(ui_.label->width(), height);
    resize(width(), height);
}

// Places the widget, not the visible bar: with a bar 30 wide, setX(100) puts the bar's left edge
// at 125.
void CWSimpleProgressBar::setX(int x)
{
    move(x, y());
}

void CWSimpleProgressBar::setY(int y)
{
    move(x(), y);
}

// The bar's offset within the widget, which a caller can subtract to line up a short bar.
int CWSimpleProgressBar::barX() const
{
    return ui_.bar->x();
}
