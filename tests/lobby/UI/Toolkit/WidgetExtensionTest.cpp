/*
 * Checks how a CWWidgetExtension scales, fades, rewrites its own style sheet and keeps a finished
 * drawing for later paints. The two rewriting functions are first tested as plain text functions,
 * from a sheet and a value to a new sheet, and then through the widget's setters, which go on from
 * the sheet already set. The drawing tests render a layer into an image and read single pixels, so
 * they judge what is really painted. To test the kept drawing they paint several times first, then
 * change something and paint once more. Captured Qt warnings reveal sheets that do not parse.
 */
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWWidgetExtension.h"

#include "support/QtWarningCapture.h"
#include "support/RecordingSoundManager.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The size is the unscaled size times the scale in whole pixels: 136 x 0.87 = 118.32 gives 118,
// and 35 x 0.87 = 30.45 gives 30.
TEST(WidgetExtension, ScaleResizesAboutTheUnscaledSizeOnlyWhenItChanges)
{
    CWWidgetExtension layer;
    layer.setUnscaledSize(136, 35);
    layer.setScale(0.87);
    EXPECT_EQ(layer.size(), QSize(118, 30));

    // The same scale again does not pick up a new unscaled size; the next change does.
    layer.setUnscaledSize(200, 100);
    EXPECT_EQ(layer.size(), QSize(200, 100));
    layer.setScale(0.87);
    // Had the repeated 0.87 been applied again, the layer would now be 174 by 87.
    EXPECT_EQ(layer.size(), QSize(200, 100));
    layer.setScale(0.5);
    EXPECT_EQ(layer.size(), QSize(100, 50));
}

// The effect stays once made; it is on only while the layer is faded.
TEST(WidgetExtension, OpacityEffectComesWithTheFirstChangeAndStays)
{
    CWWidgetExtension layer;
    layer.setAlpha(1.0);
    EXPECT_EQ(layer.opacityEffect(), nullptr);
    layer.setAlpha(0.8);
    ASSERT_NE(layer.opacityEffect(), nullptr);
    EXPECT_EQ(layer.graphicsEffect(), layer.opacityEffect());
    EXPECT_DOUBLE_EQ(layer.opacityEffect()->opacity(), 0.8);
    EXPECT_TRUE(layer.opacityEffect()->isEnabled());
    layer.setAlpha(1.0);
    // Going back to 1.0 switches the effect off but does not delete it, so a pointer to it stays
    // valid and the fade to 0.0 below can use it again.
    ASSERT_NE(layer.opacityEffect(), nullptr);
    EXPECT_DOUBLE_EQ(layer.opacityEffect()->opacity(), 1.0);
    EXPECT_FALSE(layer.opacityEffect()->isEnabled());
    layer.setAlpha(0.0);
    EXPECT_TRUE(layer.opacityEffect()->isEnabled());
}

struct RewriteCase
{
    const char* name;
    std::string sheet;
    std::string path;
    std::string expected;
};

// Only the exact spelling with one blank after the colon and a closing semicolon is replaced.
// Otherwise the new declaration is appended, and by the CSS rules the later one wins:
// "border-image:url(a);" stays and is followed by "border-image: url(b);". The path is inserted as
// it is, so the $1 in C:\$1\x.png must not be taken for a captured group.
TEST(WidgetExtension, BorderImageRewrite)
{
    const RewriteCase cases[] = {
        {"empty sheet", "", ":/a.png", "border-image: url(:/a.png);"},
        {"replaces the path in place", "border-image: url(:/a.png);background-color: rgb(0, 0, 0, 0);", ":/b.png",
         "border-image: url(:/b.png);background-color: rgb(0, 0, 0, 0);"},
        {"every match", "border-image: url(x);color: red;border-image: url(y);", "z",
         "border-image: url(z);color: red;border-image: url(z);"},
        {"across lines", "border-image: url(\n:/a.png\n);", "b", "border-image: url(b);"},
        {"no blank after the colon", "border-image:url(a);", "b", "border-image:url(a);border-image: url(b);"},
        {"no semicolon", "border-image: url(a)", "b", "border-image: url(a)border-image: url(b);"},
        {"dollar and backslash stay literal", "border-image: url(a);", "C:\\$1\\x.png",
         "border-image: url(C:\\$1\\x.png);"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CWWidgetExtension::withBorderImage(c.sheet, c.path), c.expected) << c.name;
}

// Alpha is written as a number from 0 to 255 except for 1, which in CSS would mean fully opaque.
// It becomes the fraction 0.004, and 0.004 x 255 = 1.02 is read back as 1.
TEST(WidgetExtension, BackgroundColourRewrite)
{
    const struct
    {
        const char* name;
        std::string sheet;
        QColor colour;
        std::string expected;
    } cases[] = {
        {"transparent as four zeros", "", QColor(0, 0, 0, 0), "background-color: rgba(0, 0, 0, 0);"},
        {"replaced in place", "border-image: url(a);background-color: rgba(1, 2, 3, 4);", QColor(10, 200, 30, 128),
         "border-image: url(a);background-color: rgba(10, 200, 30, 128);"},
        {"an older rgb declaration becomes rgba", "background-color: rgb(1, 2, 3, 4);", QColor(5, 6, 7, 8),
         "background-color: rgba(5, 6, 7, 8);"},
        {"no blank after the colon", "background-color:rgb(1, 2, 3);", QColor(255, 255, 255),
         "background-color:rgb(1, 2, 3);background-color: rgba(255, 255, 255, 255);"},
        {"alpha 1 as the fraction Qt reads as 1", "", QColor(9, 9, 9, 1), "background-color: rgba(9, 9, 9, 0.004);"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CWWidgetExtension::withBackgroundColor(c.sheet, c.colour), c.expected) << c.name;
}

TEST(WidgetExtension, WidgetRewritesItsOwnStyleSheet)
{
    CWWidgetExtension layer;
    layer.setBorderImage(":/first.png");
    layer.setBackgroundColor(QColor(0, 0, 0, 0));
    layer.setBorderImage(":/second.png");
    layer.setBackgroundColor(QColor(1, 2, 3, 4));
    // Four calls leave two declarations: each setter replaces its own, leaves the other alone and
    // keeps the order in which they first came.
    EXPECT_EQ(layer.styleSheet().toStdString(), "border-image: url(:/second.png);background-color: rgba(1, 2, 3, 4);");
}

// Each alpha the button can set is drawn as that alpha, and applying the sheet warns of nothing.
TEST(WidgetExtension, BackgroundColourIsDrawnWithItsAlphaAndParsesCleanly)
{
    CWWidgetExtension layer;
    layer.resize(4, 4);
    QtWarningCapture capture;
    // All 256 values are tried because the written form changes at 1, and a rounding error could
    // hit a single value.
    for (int alpha = 0; alpha <= 255; ++alpha) {
        layer.setBackgroundColor(QColor(0, 0, 0, alpha));
        QImage image(4, 4, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels. On a fully transparent ground the painted alpha
        // comes out unchanged, so the pixel can be compared with it directly.
        image.fill(Qt::transparent);
        // The paint event alone: the window background would draw the colour a second time.
        layer.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        EXPECT_EQ(qAlpha(image.pixel(1, 1)), alpha) << alpha;
    }
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.warnings().join("\n").toStdString();
}

// A layer painted again and again keeps its drawing as a picture; whatever changes what the style
// sheet draws (the sheet, the size, the state it matches on) shows at the next paint.
TEST(WidgetExtension, AKeptDrawingFollowsTheSheetTheSizeAndTheState)
{
    QWidget window;
    window.resize(100, 100);
    // The layer is declared after its parent window, so it is destroyed first and takes itself off
    // the window's child list. In the other order the window would delete an object on the stack.
    CWWidgetExtension layer(&window);
    layer.setGeometry(0, 0, 20, 20);
    window.show();
    const auto drawn = [&layer](QPoint at) {
        QImage image(layer.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        layer.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image.pixel(at);
    };
    layer.setStyleSheet("CWWidgetExtension { background-color: rgb(255, 0, 0); }"
                        "CWWidgetExtension:disabled { background-color: rgb(0, 0, 255); }");
    // The drawing is kept only after repeated paints. Four rounds are enough for that, and the
    // colour must be the same before and after the switch.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(drawn(QPoint(5, 5)), qRgb(255, 0, 0));
    ASSERT_TRUE(layer.isPaintCached()) << "repeated paints keep the drawing";

    layer.setEnabled(false);
    EXPECT_EQ(drawn(QPoint(5, 5)), qRgb(0, 0, 255)) << "a disabled layer still shows its enabled look";
    layer.setEnabled(true);
    // Painting again lets the layer keep its drawing once more. Without this the next change would
    // meet no kept drawing, and the check would prove nothing.
    for (int i = 0; i < 4; ++i)
        drawn(QPoint(5, 5));
    layer.setBackgroundColor(QColor(0, 255, 0));
    EXPECT_EQ(drawn(QPoint(5, 5)), qRgb(0, 255, 0)) << "a new style sheet is not drawn";
    for (int i = 0; i < 4; ++i)
        drawn(QPoint(5, 5));
    layer.resize(40, 40);
    // The pixel (35, 35) lies outside the old 20 by 20 area, so an old picture cannot supply it.
    EXPECT_EQ(drawn(QPoint(35, 35)), qRgb(0, 255, 0)) << "the grown part is not drawn";
}

// Layers that draw the same picture keep one copy of it; one of them restyled draws its own
// again, and the others keep showing theirs.
TEST(WidgetExtension, LayersThatDrawTheSamePictureKeepOneAndARestyledOneItsOwn)
{
    QWidget window;
    window.resize(100, 100);
    // Widgets cannot be copied, so this array depends on C++17 building each element in place.
    CWWidgetExtension layers[3] = {CWWidgetExtension(&window), CWWidgetExtension(&window), CWWidgetExtension(&window)};
    const auto drawn = [](CWWidgetExtension& layer) {
        QImage image(layer.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        layer.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image.pixel(5, 5);
    };
    for (CWWidgetExtension& layer : layers) {
        layer.setGeometry(0, 0, 20, 20);
        layer.setBackgroundColor(QColor(255, 0, 0));
    }
    // Layers 0 and 1 stay red and should share a picture, while layer 2 is the blue one that must
    // not.
    layers[2].setBackgroundColor(QColor(0, 0, 255));
    window.show();
    for (int i = 0; i < 4; ++i) {
        for (CWWidgetExtension& layer : layers)
            drawn(layer);
    }
    for (CWWidgetExtension& layer : layers)
        ASSERT_TRUE(layer.isPaintCached());
    // Copies of a QPixmap have the same cache key as long as they share their data, so equal keys
    // mean one picture in memory.
    EXPECT_EQ(layers[0].keptPicture().cacheKey(), layers[1].keptPicture().cacheKey()) << "the same picture kept twice";
    EXPECT_NE(layers[0].keptPicture().cacheKey(), layers[2].keptPicture().cacheKey());

    layers[1].setBackgroundColor(QColor(0, 255, 0));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(drawn(layers[0]), qRgb(255, 0, 0));
        EXPECT_EQ(drawn(layers[1]), qRgb(0, 255, 0));
        EXPECT_EQ(drawn(layers[2]), qRgb(0, 0, 255));
    }
    EXPECT_TRUE(layers[1].isPaintCached());
    // Layer 1 gave up the shared picture when it turned green. Had it painted into that picture
    // instead, layer 0 would show green here.
    EXPECT_EQ(layers[0].keptPicture().toImage().pixel(5, 5), qRgb(255, 0, 0)) << "a shared picture was drawn over";
}

TEST(WidgetExtension, HoverOverACommonButtonWarnsOfNothing)
{
    ScopedRecordingSound sound;
    QWidget window;
    auto* button = new CWGeneralButton(&window);
    button->setGeometry(10, 10, 136, 35);
    // The capture starts before setupButton, so warnings about the sheets set there count as well.
    QtWarningCapture capture;
    button->setupButton(":/face.png", ":/face_disabled.png", true);
    window.show();
    for (auto type : {QEvent::Enter, QEvent::Leave}) {
        QEvent event(type);
        QApplication::sendEvent(button, &event);
        // Grabbing forces a paint after each event, so a warning raised while drawing falls within
        // the capture.
        window.grab();
    }
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.warnings().join("\n").toStdString();
}

} // namespace
