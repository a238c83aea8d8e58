/*
 * Checks a widget layer that can be scaled, faded and restyled through its style sheet. Scaling
 * works from a stored unscaled size and acts only when the factor changes, while the opacity
 * effect is created on the first real change of alpha. The style rewriting is tested first as
 * plain string functions, then through the widget, whose setters apply it to the sheet it already
 * has.
 */
#include "UI/CWWidgetExtension.h"

#include <QGraphicsOpacityEffect>
#include <gtest/gtest.h>

namespace {

// The products lose their fraction: 136 * 0.87 = 118.32 gives 118, and 35 * 0.87 = 30.45 gives 30.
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
    EXPECT_EQ(layer.size(), QSize(200, 100));
    layer.setScale(0.5);
    EXPECT_EQ(layer.size(), QSize(100, 50));
}

// Setting 1.0 on a fresh layer is no change, so no effect is made. Going back to 1.0 later keeps
// the effect and only raises its opacity.
TEST(WidgetExtension, OpacityEffectComesWithTheFirstChangeAndStays)
{
    CWWidgetExtension layer;
    layer.setAlpha(1.0);
    EXPECT_EQ(layer.opacityEffect(), nullptr);
    layer.setAlpha(0.8);
    ASSERT_NE(layer.opacityEffect(), nullptr);
    EXPECT_EQ(layer.graphicsEffect(), layer.opacityEffect());
    EXPECT_DOUBLE_EQ(layer.opacityEffect()->opacity(), 0.8);
    layer.setAlpha(1.0);
    ASSERT_NE(layer.opacityEffect(), nullptr);
    EXPECT_DOUBLE_EQ(layer.opacityEffect()->opacity(), 1.0);
}

struct RewriteCase
{
    const char* name;
    std::string sheet;
    std::string path;
    std::string expected;
};

// A rule is replaced only when it has the blank after the colon and the closing semicolon;
// otherwise the new rule is appended and the old text stays. Each match ends at its own bracket,
// so the colour between two rules survives.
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

// The fourth number is the alpha from 0 to 255, written even for a colour given without one, where
// it is 255.
TEST(WidgetExtension, BackgroundColourRewrite)
{
    EXPECT_EQ(CWWidgetExtension::withBackgroundColor("", QColor(0, 0, 0, 0)), "background-color: rgb(0, 0, 0, 0);");
    EXPECT_EQ(CWWidgetExtension::withBackgroundColor("border-image: url(a);background-color: rgb(1, 2, 3, 4);",
                                                     QColor(10, 200, 30, 128)),
              "border-image: url(a);background-color: rgb(10, 200, 30, 128);");
    EXPECT_EQ(CWWidgetExtension::withBackgroundColor("background-color:rgb(1, 2, 3);", QColor(255, 255, 255)),
              "background-color:rgb(1, 2, 3);background-color: rgb(255, 255, 255, 255);");
}

TEST(WidgetExtension, WidgetRewritesItsOwnStyleSheet)
{
    CWWidgetExtension layer;
    layer.setBorderImage(":/first.png");
    layer.setBackgroundColor(QColor(0, 0, 0, 0));
    // The second image takes the place of the first, so it still stands before the background
    // colour.
    layer.setBorderImage(":/second.png");
    EXPECT_EQ(layer.styleSheet().toStdString(), "border-image: url(:/second.png);background-color: rgb(0, 0, 0, 0);");
}

} // namespace
