// What Qt draws for a style sheet colour with a fourth value: a translucent black panel over a
// white one, read back pixel by pixel. The lobby's translucent panels (general dialog, level-up
// window, religion selector, product reward, task dialog) write their colours so.
#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The grey at the centre of a 40 x 40 panel with this style over white.
int greyOverWhite(const QString& style)
{
    QWidget back;
    back.resize(40, 40);
    back.setStyleSheet("background-color: white;");
    QWidget* panel = new QWidget(&back);
    panel->setGeometry(0, 0, 40, 40);
    panel->setStyleSheet(style);
    const QRgb c = back.grab().toImage().pixel(20, 20);
    EXPECT_EQ(qRed(c), qGreen(c));
    EXPECT_EQ(qRed(c), qBlue(c));
    return qRed(c);
}

TEST(StyleAlpha, FourValueRgbDrawsItsAlphaAsRgbaDoes)
{
    const struct
    {
        int alpha;
        int grey; // black at that alpha over white
    } cases[] = {{0, 255}, {90, 165}, {180, 75}, {200, 55}, {255, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alpha);
        EXPECT_NEAR(greyOverWhite(QString("background-color: rgb(0, 0, 0, %1);").arg(c.alpha)), c.grey, 1);
        EXPECT_NEAR(greyOverWhite(QString("background-color: rgba(0, 0, 0, %1);").arg(c.alpha)), c.grey, 1);
    }
}

} // namespace
