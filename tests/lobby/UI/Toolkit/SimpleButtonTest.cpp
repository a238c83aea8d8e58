/*
 * Checks how a CWSimpleButton scales about its anchor, fades, plays sounds and emits signals as it
 * changes state. Each test builds its own button and sets the geometry first, since that rectangle
 * is what the preset's scale is measured against. Mostly applyPreset follows, and then the test
 * sends events or calls the button directly. Nothing waits for real time: a test either jumps an
 * animation with setCurrentTime or reads the end value it is heading for.
 */
#include "UI/Toolkit/CWSimpleButton.h"

#include "ToolkitTestUtil.h"
#include "support/RecordingSoundManager.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>

namespace {

using toolkit_test::sendMouse;
using toolkit_test::sendPlain;

// Widened from float on purpose: 0.87f as a double is not equal to the literal 0.87, and several
// checks below compare exactly.
const double k87 = static_cast<double>(0.87f);
const double k80 = static_cast<double>(0.8f);

TEST(SimpleButton, PresetZeroShrinksAboutTheCentreAtOnce)
{
    CWSimpleButton button;
    button.setGeometry(10, 10, 100, 40);
    button.applyPreset(0, 1);
    // The centre stays at (60, 30): 16 + 88 / 2 and 12 + 36 / 2. A bare 0.87 would give 87 x 34.8,
    // so the expected sizes are the even ones just above, which keep the centre on a whole pixel.
    EXPECT_EQ(button.geometry(), QRect(16, 12, 88, 36));
    EXPECT_EQ(button.getScale(), k87);
    ASSERT_NE(button.opacityEffect(), nullptr);
    EXPECT_DOUBLE_EQ(button.opacityEffect()->opacity(), k80);
    EXPECT_EQ(button.state(), CWSimpleButton::Normal);
}

TEST(SimpleButton, AnchorsKeepTheirEdge)
{
    struct Case
    {
        int anchor;
        // Computes the one vertical quantity the anchor must hold fixed. The centre is kept
        // doubled, so an odd height could not hide a half-pixel shift in integer division.
        std::function<int(const QRect&)> edge;
        const char* name;
    };
    const Case cases[] = {
        {0, [](const QRect& r) { return r.y() + r.height(); }, "bottom"},
        {2, [](const QRect& r) { return r.y(); }, "top"},
        {1, [](const QRect& r) { return 2 * r.y() + r.height(); }, "centre"},
    };
    for (const auto& c : cases) {
        CWSimpleButton button;
        button.setGeometry(10, 100, 100, 40);
        button.applyPreset(0, c.anchor); // placed about the centre: the anchor is stored last
        EXPECT_EQ(button.geometry(), QRect(16, 102, 88, 36)) << c.name;
        // Taken after the preset has shrunk the button, so the bottom to keep is 102 + 36 = 138,
        // not the 140 of the unscaled rectangle.
        const int before = c.edge(button.geometry());
        // Horizontally the button scales about its middle whatever the anchor: 2 * 16 + 88 = 120
        // must hold at every scale.
        const int centreX2 = 2 * button.x() + button.width();
        for (double scale : {1.0, 1.05, 0.5, 0.87}) {
            button.setScale(scale);
            EXPECT_EQ(c.edge(button.geometry()), before) << c.name << " " << scale;
            EXPECT_EQ(2 * button.x() + button.width(), centreX2) << c.name << " " << scale;
        }
    }
}

TEST(SimpleButton, ScaleBeforeAPresetChangesNothing)
{
    CWSimpleButton button;
    button.setGeometry(10, 10, 100, 40);
    // Without a preset the call is ignored altogether: the stored scale stays 1.0 as well as the
    // geometry.
    button.setScale(0.5);
    EXPECT_EQ(button.geometry(), QRect(10, 10, 100, 40));
    EXPECT_EQ(button.getScale(), 1.0);
}

TEST(SimpleButton, HoverAnimatesBackToAboutTheFullSize)
{
    ScopedRecordingSound sound;
    CWSimpleButton button;
    button.setGeometry(10, 10, 100, 40);
    button.applyPreset(0, 1);
    sendPlain(&button, QEvent::Enter);
    // Jumps to the end of the animation; Qt clamps a time past the duration. The size may be a
    // pixel off from rounding, while the opacity must land on 1.0.
    button.scaleAnimation()->setCurrentTime(200);
    button.alphaAnimation()->setCurrentTime(200);
    EXPECT_NEAR(button.width(), 100, 1);
    EXPECT_NEAR(button.height(), 40, 1);
    EXPECT_DOUBLE_EQ(button.getAlpha(), 1.0);
}

// One row of the table: what to do to a fresh button with a preset, and the sounds, state,
// animation targets, click count and signals that must follow.
struct SimpleEventCase
{
    const char* name;
    std::function<void(CWSimpleButton&)> act;
    std::vector<std::string> keys;
    int state;
    double scaleTarget;
    double alphaTarget;
    int clicks;
    std::vector<const char*> signalsSeen; // enter / leave
};

TEST(SimpleButton, EventsTable)
{
    const QPoint inside(5, 5);
    const QPoint outside(-50, 5);
    const SimpleEventCase cases[] = {
        {"enter", [](CWSimpleButton& b) { sendPlain(&b, QEvent::Enter); }, {"button_over"}, 1, 1.0, 1.0, 0, {"enter"}},
        {"leave",
         [](CWSimpleButton& b) {
             sendPlain(&b, QEvent::Enter);
             sendPlain(&b, QEvent::Leave);
         },
         {"button_over"}, 0, k87, k80, 0, {"enter", "leave"}},
        {"right click", [&](CWSimpleButton& b) {
             // Sent without an Enter first, so the press rows expect neither the hover sound nor
             // an enter signal, yet a release still ends in state 1.
             sendMouse(&b, QEvent::MouseButtonPress, Qt::RightButton, inside, Qt::RightButton);
             sendMouse(&b, QEvent::MouseButtonRelease, Qt::RightButton, inside);
         },
         {"button_click"}, 1, 1.0, 1.0, 0, {}},
        {"left press", [&](CWSimpleButton& b) {
             sendMouse(&b, QEvent::MouseButtonPress, Qt::LeftButton, inside, Qt::LeftButton);
         },
         {"button_click"}, 2, 1.0, 1.0, 0, {}},
        {"left click", [&](CWSimpleButton& b) {
             sendMouse(&b, QEvent::MouseButtonPress, Qt::LeftButton, inside, Qt::LeftButton);
             sendMouse(&b, QEvent::MouseButtonRelease, Qt::LeftButton, inside);
         },
         {"button_click"}, 1, 1.0, 1.0, 1, {}},
        {"left release outside", [&](CWSimpleButton& b) {
             sendMouse(&b, QEvent::MouseButtonPress, Qt::LeftButton, inside, Qt::LeftButton);
             // A release outside the button gives no click, though the press has already played
             // its sound.
             sendMouse(&b, QEvent::MouseButtonRelease, Qt::LeftButton, outside);
         },
         {"button_click"}, 1, 1.0, 1.0, 0, {}},
        {"disabled", [&](CWSimpleButton& b) {
             b.setEnabled(false);
             sendPlain(&b, QEvent::Enter);
             sendMouse(&b, QEvent::MouseButtonPress, Qt::LeftButton, inside, Qt::LeftButton);
         },
         {}, 3, k87, 0.5, 0, {}},
        {"enabled again", [&](CWSimpleButton& b) {
             b.setEnabled(false);
             b.setEnabled(true);
         },
         {}, 0, k87, k80, 0, {}},
        {"faded out", [](CWSimpleButton& b) { b.setState(CWSimpleButton::FadedOut); }, {}, 4, k87, 0.0, 0, {}},
    };
    for (const auto& c : cases) {
        ScopedRecordingSound sound;
        CWSimpleButton button;
        button.setGeometry(10, 10, 100, 40);
        button.applyPreset(0, 1);
        std::vector<const char*> seen;
        // Connected after the preset, so only what the row's action emits is recorded, in order.
        QObject::connect(&button, &CWSimpleButton::enter, [&] { seen.push_back("enter"); });
        QObject::connect(&button, &CWSimpleButton::leave, [&] { seen.push_back("leave"); });
        QSignalSpy clicked(&button, &CWSimpleButton::clicked);
        c.act(button);
        EXPECT_EQ(sound.keys(), c.keys) << c.name;
        EXPECT_EQ(button.state(), c.state) << c.name;
        // The end value tells where the button is heading without running the animation.
        EXPECT_EQ(button.scaleAnimation()->endValue().toDouble(), c.scaleTarget) << c.name;
        EXPECT_EQ(button.alphaAnimation()->endValue().toDouble(), c.alphaTarget) << c.name;
        EXPECT_EQ(clicked.count(), c.clicks) << c.name;
        EXPECT_EQ(seen.size(), c.signalsSeen.size()) << c.name;
        // Bounded by both lengths, so a missing or extra signal fails the size check above without
        // reading past either list. The texts are compared, not the pointers.
        for (size_t i = 0; i < seen.size() && i < c.signalsSeen.size(); ++i)
            EXPECT_STREQ(seen[i], c.signalsSeen[i]) << c.name;
    }
}

TEST(SimpleButton, FadesTouchOnlyTheOpacity)
{
    CWSimpleButton button;
    button.setGeometry(10, 10, 100, 40);
    button.applyPreset(0, 1);
    button.setScales(0.5, 1.0, 1.0, 0.5);
    // Takes effect at once from the unscaled size: half of 100 x 40.
    EXPECT_EQ(button.size(), QSize(50, 20));
    button.fadeOut(300);
    EXPECT_EQ(button.alphaAnimation()->duration(), 300);
    button.alphaAnimation()->setCurrentTime(300);
    EXPECT_DOUBLE_EQ(button.getAlpha(), 0.0);
    button.fadeIn(100);
    button.alphaAnimation()->setCurrentTime(100);
    // Fading in returns to the preset's resting opacity of 0.8, not to fully opaque.
    EXPECT_DOUBLE_EQ(button.getAlpha(), k80);
    EXPECT_EQ(button.state(), CWSimpleButton::Normal);
    EXPECT_EQ(button.size(), QSize(50, 20));
}

} // namespace
