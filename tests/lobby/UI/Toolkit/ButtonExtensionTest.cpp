/*
 * Drives toolkit buttons through setup, scaling, fading, hovering, clicking and disabling, then
 * reads back geometry, style sheets, signals and recorded sound keys. The earlier tests work
 * without a visible window: they send events straight to the button and move its animations by
 * hand with setCurrentTime(), so no real time has to pass. Two tables carry the combinations, one
 * for geometry and one for events. The last two tests show a real window from ShineScene, whose
 * buttons share one stepping clock, and compare frames, paint events and screen pixels as that
 * clock is advanced.
 */
#include "UI/Toolkit/CWAnimatedSpriteSheet.h"
#include "UI/Toolkit/CWButtonExtension.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWWidgetExtension.h"

#include "ShiningButton.h"
#include "ToolkitTestUtil.h"
#include "support/RecordingSoundManager.h"
#include "lobby/View/WindowTestSupport.h"
#include "support/SteppingClock.h"

#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

using toolkit_test::sendMouse;
using toolkit_test::sendPlain;

// These go through float on purpose: 0.95f widened to double is not the double 0.95. The exact
// EXPECT_EQ checks on scale and opacity below would fail against plain double literals.
const double kHover = static_cast<double>(0.95f);
const double kNormal = static_cast<double>(0.87f);
const double kRestAlpha = static_cast<double>(0.8f);

// Copy construction clones the layer records, while assignment merges: records present in the
// source are copied over, and others in the target survive.
TEST(ButtonExtensionStyle, CopiesOwnTheirRecords)
{
    ButtonExtensionStyle source;
    source.firstLayer = new ButtonLayerStyle;
    source.firstLayer->normalImage = "a.png";
    source.hoverScale = 0.5;
    ButtonExtensionStyle copy(source);
    ASSERT_NE(copy.firstLayer, nullptr);
    EXPECT_NE(copy.firstLayer, source.firstLayer);
    // Changing the source after the copy tells a deep copy from a shared pointer: the copy must
    // still say a.png.
    source.firstLayer->normalImage = "changed.png";
    EXPECT_EQ(copy.firstLayer->normalImage, "a.png");
    EXPECT_EQ(copy.hoverScale, 0.5);

    // A record the source lacks stays as the target had it.
    ButtonExtensionStyle target;
    target.sprite = new ButtonSpriteStyle;
    target.sprite->frameCount = 7;
    target = source;
    ASSERT_NE(target.sprite, nullptr);
    EXPECT_EQ(target.sprite->frameCount, 7);
    // The assignment ran after the source was edited, so the target has the new name while the
    // earlier copy keeps the old one.
    EXPECT_EQ(target.firstLayer->normalImage, "changed.png");
}

TEST(GeneralButton, RestsAt87PercentAboutItsCentre)
{
    ScopedRecordingSound sound;
    QWidget host;
    CWGeneralButton button(&host);
    button.setGeometry(100, 50, 136, 35);
    button.setupButton(":/n.png", ":/d.png", true);
    // Half of each size difference is rounded and taken off both sides. Width: 136 * 0.87 =
    // 118.32, half the loss is 8.84, so 9 a side and 118 remain. Height: 35 * 0.87 = 30.45, half
    // the loss is 2.275, so 2 a side and 31 remain. The corner moves from (100, 50) to (109, 52).
    EXPECT_EQ(button.geometry(), QRect(109, 52, 118, 31));
    EXPECT_EQ(button.getScale(), kNormal);
    EXPECT_EQ(button.getAlpha(), kRestAlpha);
    ASSERT_TRUE(button.hasFirstLayer());
    ASSERT_TRUE(button.hasSecondLayer());
    EXPECT_FALSE(button.hasSprite());
    // The glow follows the button's opacity, the image layer stays opaque.
    ASSERT_NE(button.firstLayer()->opacityEffect(), nullptr);
    // The effect's opacity must equal the button's alpha as soon as setup returns, before any fade
    // has run.
    EXPECT_DOUBLE_EQ(button.firstLayer()->opacityEffect()->opacity(), kRestAlpha);
    EXPECT_EQ(button.secondLayer()->opacityEffect(), nullptr);
    EXPECT_EQ(button.secondLayer()->geometry(), QRect(0, 0, 118, 31));
    EXPECT_TRUE(button.secondLayer()->styleSheet().contains("url(:/n.png)"));
    // isHidden() reads the button's own flag. The host is never shown, so isVisible() would be
    // false here whatever setup did.
    EXPECT_FALSE(button.isHidden());
    // Setting up is silent; only user events may record a key.
    EXPECT_TRUE(sound.keys().empty());
}

TEST(GeneralButton, ShineVariantHasTheStripInstead)
{
    CWGeneralButton button;
    button.resize(136, 35);
    // The last argument picks the variant: true gives the glow as first layer, false gives the
    // animated strip and no first layer.
    button.setupButton(":/n.png", ":/d.png", false);
    EXPECT_FALSE(button.hasFirstLayer());
    ASSERT_TRUE(button.hasSprite());
    const ButtonSpriteStyle& shine = *button.spriteStyle();
    EXPECT_EQ(shine.hoverBehaviour, 3);
    EXPECT_EQ(shine.frameCount, 40);
    EXPECT_EQ(shine.pause, 600);
    // The pause of the style record has to reach the strip widget as its slow interval, so both
    // are compared with the same 600.
    EXPECT_EQ(button.sprite()->slowInterval(), 600);
}

// One scale applied to a button with two layers, the first scaling and the second not. Layer
// positions are in button coordinates, so they depend on how far the button's own corner moved.
struct GeometryCase
{
    const char* name;
    QSize base;
    bool keepCentre;
    double scale;
    QRect button;     // from (0, 0) and the base size
    QRect layer;      // scaling layer
    QPoint fixedAt;   // a layer that does not scale
};

TEST(ButtonExtension, GeometryTable)
{
    // In "grow", 100 by 40 at 1.5 becomes 150 by 60, so the corner moves out by (25, 10); the
    // layer that does not scale sits at (25, 10) to stay put on the parent. With keepCentre off
    // the button keeps its rectangle and the scaling layer shrinks inside it: 50 by 20 leaves
    // margins of 25 and 10.
    const GeometryCase cases[] = {
        {"rest scale", {136, 35}, true, kNormal, {9, 2, 118, 31}, {0, 0, 118, 31}, {-9, -2}},
        {"grow", {100, 40}, true, 1.5, {-25, -10, 150, 60}, {0, 0, 150, 60}, {25, 10}},
        {"keep centre off", {100, 40}, false, 0.5, {0, 0, 100, 40}, {25, 10, 50, 20}, {0, 0}},
    };
    for (const auto& c : cases) {
        ButtonExtensionStyle style;
        style.firstLayer = new ButtonLayerStyle;
        style.secondLayer = new ButtonLayerStyle;
        style.secondLayer->scaled = false;
        style.keepCentre = c.keepCentre;
        CWButtonExtension button;
        // The size must be in place before setup(), because the expected rectangles are all worked
        // out from it.
        button.setGeometry(0, 0, c.base.width(), c.base.height());
        button.setup(style);
        button.setScale(c.scale);
        EXPECT_EQ(button.geometry(), c.button) << c.name;
        EXPECT_EQ(button.firstLayer()->geometry(), c.layer) << c.name;
        EXPECT_EQ(button.secondLayer()->pos(), c.fixedAt) << c.name;
    }
}

// The overlay offset moves a scaling layer only by the part that the scale adds relative to
// normalScale, so at the normal scale it has no effect.
TEST(ButtonExtension, LayerOffsetShiftGrowsWithTheScale)
{
    ButtonExtensionStyle style;
    // normalScale is the divisor in the shift, so it is fixed at 1.0 to keep the numbers below
    // simple.
    style.normalScale = 1.0;
    style.secondLayer = new ButtonLayerStyle;
    CWButtonExtension button;
    button.resize(100, 40);
    button.setup(style);
    button.setOverlayOffset(10, -20);
    button.setScale(1.5); // shift = offset * (1.5 / 1.0 - 1)
    // The factor is 1.5 / 1.0 - 1 = 0.5, so the shift is (5, -10). It is subtracted from the
    // layer's corner at (0, 0), which gives (-5, 10).
    EXPECT_EQ(button.secondLayer()->pos(), QPoint(-5, 10));
    button.setScale(1.0);
    // Back at 1.0 the factor is 0. The shift is computed afresh from the scale, not added up over
    // calls.
    EXPECT_EQ(button.secondLayer()->pos(), QPoint(0, 0));
}

// An odd change in size cannot be split equally between two sides, and the button would jitter by
// a pixel while growing. Each step must therefore change the size by an even amount and leave the
// centre where it was.
TEST(ButtonExtension, EveryAnimationStepResizesByEvenSteps)
{
    QWidget host;
    CWGeneralButton button(&host);
    button.setGeometry(200, 200, 136, 35);
    button.setupButton(":/n.png", ":/d.png", true);
    // Twice the centre, to stay in whole numbers: corner (209, 202) and size 118 by 31 give (536,
    // 435), the same as for the unscaled 136 by 35 at (200, 200).
    const QPoint centre2 = button.geometry().topLeft() * 2 + QPoint(button.width(), button.height());
    button.animateScaleTo(kHover);
    // Fetched after animateScaleTo(), since the pointer is null until a scale animation has run.
    QPropertyAnimation* animation = button.scaleAnimation();
    QSize previous = button.size();
    // Visits every millisecond of the growth without an event loop, so no intermediate size is
    // skipped.
    for (int t = 0; t <= 100; ++t) {
        animation->setCurrentTime(t);
        const QSize now = button.size();
        EXPECT_EQ((now.width() - previous.width()) % 2, 0) << t;
        EXPECT_EQ((now.height() - previous.height()) % 2, 0) << t;
        EXPECT_EQ(button.geometry().topLeft() * 2 + QPoint(now.width(), now.height()), centre2) << t;
        previous = now;
    }
    // At 0.95 half the loss is 3.4 in width and 0.875 in height, rounded to 3 and 1: 136 - 6 = 130
    // and 35 - 2 = 33.
    EXPECT_EQ(button.size(), QSize(130, 33)); // 129.2 by 33.25, moved in even steps from 118 by 31
}

// One row: how the button is set, what happens, and what must follow.
struct EventCase
{
    const char* name;
    bool enabled;
    bool selected;
    bool inert;
    // Runs once the style, the selection and the enabled state are set. The signal spies start
    // just before it, while the sound recorder already covers the setup, so a sound made by the
    // setup would fail the row too.
    std::function<void(CWButtonExtension&)> act;
    std::vector<std::string> keys;
    const char* image;   // border image of the top layer afterwards
    double scaleTarget;  // end value of the scale animation; NAN: no animation ran
    double alphaTarget;
    int clicks;          // each of the two signals
};

TEST(ButtonExtension, EventsAndSoundsTable)
{
    // The button is 136 by 35, so x = 500 lies well past its right edge.
    const QPoint inside(5, 5);
    const QPoint outside(500, 5);
    // Several rows capture this helper and the two points by reference, so they have to outlive
    // the table.
    auto enter = [](CWButtonExtension& b) { sendPlain(&b, QEvent::Enter); };
    const EventCase cases[] = {
        {"enter", true, false, false, enter, {"button_over"}, "h.png", kHover, 1.0, 0},
        {"leave", true, false, false,
         [&](CWButtonExtension& b) {
             enter(b);
             sendPlain(&b, QEvent::Leave);
         },
         {"button_over"}, "n.png", kNormal, kRestAlpha, 0},
        {"left press", true, false, false,
         [&](CWButtonExtension& b) { sendMouse(&b, QEvent::MouseButtonPress, Qt::LeftButton, inside, Qt::LeftButton); },
         {"button_click"}, "p.png", NAN, NAN, 0},
        {"right press", true, false, false,
         [&](CWButtonExtension& b) { sendMouse(&b, QEvent::MouseButtonPress, Qt::RightButton, inside, Qt::RightButton); },
         {}, "n.png", NAN, NAN, 0},
        {"left click inside", true, false, false,
         [&](CWButtonExtension& b) {
             sendMouse(&b, QEvent::MouseButtonPress, Qt::LeftButton, inside, Qt::LeftButton);
             sendMouse(&b, QEvent::MouseButtonRelease, Qt::LeftButton, inside);
         },
         {"button_click"}, "n.png", NAN, NAN, 1},
        {"left release outside", true, false, false,
         [&](CWButtonExtension& b) {
             // A release outside the button gives no click and does not restore the image either:
             // the row expects the pressed look to stay.
             sendMouse(&b, QEvent::MouseButtonPress, Qt::LeftButton, inside, Qt::LeftButton);
             sendMouse(&b, QEvent::MouseButtonRelease, Qt::LeftButton, outside);
         },
         {"button_click"}, "p.png", NAN, NAN, 0},
        {"disabled enter and press", false, false, false,
         [&](CWButtonExtension& b) {
             // Neither event may have an effect. The animations this row expects, towards the
             // resting scale and opacity, are started by setEnabled(false) itself.
             enter(b);
             sendMouse(&b, QEvent::MouseButtonPress, Qt::LeftButton, inside, Qt::LeftButton);
         },
         {}, "d.png", kNormal, kRestAlpha, 0},
        {"selected and inert", true, true, true,
         [&](CWButtonExtension& b) {
             // While selected and inert the button ignores the whole sequence: no sound, no
             // animation, no click, and the pressed image stays throughout.
             enter(b);
             sendMouse(&b, QEvent::MouseButtonPress, Qt::LeftButton, inside, Qt::LeftButton);
             sendMouse(&b, QEvent::MouseButtonRelease, Qt::LeftButton, inside);
             sendPlain(&b, QEvent::Leave);
         },
         {}, "p.png", NAN, NAN, 0},
        {"selected, not inert, loses the look on leave", true, true, false,
         [&](CWButtonExtension& b) {
             // Without the inert flag a selected button still reacts to hovering, and the leave
             // puts back the normal image even though nobody called setSelected(false).
             enter(b);
             sendPlain(&b, QEvent::Leave);
         },
         {"button_over"}, "n.png", kNormal, kRestAlpha, 0},
    };
    for (const auto& c : cases) {
        // A new recorder for each row, so that keys from one row cannot show up in the next.
        ScopedRecordingSound sound;
        ButtonExtensionStyle style;
        style.secondLayer = new ButtonLayerStyle;
        style.secondLayer->normalImage = "n.png";
        style.secondLayer->hoverImage = "h.png";
        style.secondLayer->pressedImage = "p.png";
        style.secondLayer->disabledImage = "d.png";
        style.inertWhileSelected = c.inert;
        style.hoverScale = kHover;
        style.normalScale = kNormal;
        style.hoverAlpha = 1.0;
        style.normalAlpha = kRestAlpha;
        CWButtonExtension button;
        button.resize(136, 35);
        button.setup(style);
        button.setSelected(c.selected);
        button.setEnabled(c.enabled);
        QSignalSpy clicked(&button, &CWButtonExtension::clicked);
        QSignalSpy withEmitter(&button, &CWButtonExtension::clickedSignalWithEmitter);
        c.act(button);
        EXPECT_EQ(sound.keys(), c.keys) << c.name;
        // The name is matched together with url( and the closing bracket, so only the complete
        // image name counts.
        EXPECT_TRUE(button.secondLayer()->styleSheet().contains(QString("url(%1)").arg(c.image)))
            << c.name << ": " << button.secondLayer()->styleSheet().toStdString();
        // NAN never compares equal, not even to itself, so it has to be tested with isnan(). Such
        // rows demand null animations, meaning that none was ever started, not merely that none is
        // running.
        if (std::isnan(c.scaleTarget)) {
            EXPECT_EQ(button.scaleAnimation(), nullptr) << c.name;
            EXPECT_EQ(button.alphaAnimation(), nullptr) << c.name;
        } else {
            ASSERT_NE(button.scaleAnimation(), nullptr) << c.name;
            EXPECT_EQ(button.scaleAnimation()->endValue().toDouble(), c.scaleTarget) << c.name;
            EXPECT_EQ(button.alphaAnimation()->endValue().toDouble(), c.alphaTarget) << c.name;
        }
        EXPECT_EQ(clicked.count(), c.clicks) << c.name;
        ASSERT_EQ(withEmitter.count(), c.clicks) << c.name;
        if (c.clicks) {
            // The second signal carries the button that sent it, which lets one slot serve several
            // buttons.
            EXPECT_EQ(withEmitter.at(0).at(0).value<CWButtonExtension*>(), &button);
        }
    }
}

// A new animation first completes the one in progress. Quick enters and leaves thus run between
// the two exact end values and do not drift through in-between scales.
TEST(ButtonExtension, InterruptedAnimationJumpsToItsEndFirst)
{
    ScopedRecordingSound sound;
    CWGeneralButton button;
    button.setGeometry(0, 0, 136, 35);
    button.setupButton(":/n.png", ":/d.png", true);
    sendPlain(&button, QEvent::Enter);
    button.scaleAnimation()->setCurrentTime(50);
    // Makes sure that the growth is really under way; at the full hover scale the jump checked
    // below could not be seen.
    ASSERT_LT(button.getScale(), kHover);
    sendPlain(&button, QEvent::Leave);
    // The leave animation starts from the hover end, not from half way.
    EXPECT_EQ(button.getScale(), kHover);
    EXPECT_EQ(button.scaleAnimation()->endValue().toDouble(), kNormal);
    button.scaleAnimation()->setCurrentTime(100);
    EXPECT_DOUBLE_EQ(button.getScale(), kNormal);
    EXPECT_EQ(button.scaleAnimation()->state(), QAbstractAnimation::Stopped);
}

// A hover scale of -1 means that the size is left alone, whereas 0 is a real target. A test for
// "not positive" in place of "negative" would confuse the two.
TEST(ButtonExtension, HoverScaleMinusOneKeepsTheSizeAndZeroShrinksToNothing)
{
    for (double hoverScale : {-1.0, 0.0}) {
        ScopedRecordingSound sound;
        ButtonExtensionStyle style;
        style.secondLayer = new ButtonLayerStyle;
        style.hoverScale = hoverScale;
        // Fixed at 100 so that setCurrentTime(100) lands exactly on the end value.
        style.scaleDuration = 100;
        CWButtonExtension button;
        button.resize(100, 40);
        button.setup(style);
        sendPlain(&button, QEvent::Enter);
        if (hoverScale < 0) {
            EXPECT_EQ(button.scaleAnimation(), nullptr);
            EXPECT_EQ(button.size(), QSize(100, 40));
        } else {
            ASSERT_NE(button.scaleAnimation(), nullptr);
            button.scaleAnimation()->setCurrentTime(100);
            // At scale 0 half the loss is 50 and 20, so 100 by 40 goes down to 0 by 0 and does not
            // turn negative.
            EXPECT_EQ(button.size(), QSize(0, 0));
        }
        // The hover sound does not depend on whether a scale animation runs.
        EXPECT_EQ(sound.keys(), std::vector<std::string>{"button_over"});
    }
}

// With flashOnFade a fade does not go straight to its target: it starts at 0, peaks at 1 after 40%
// of the time and then settles on the target.
TEST(ButtonExtension, FlashOnFadePassesThroughFullOpacity)
{
    ButtonExtensionStyle style;
    style.firstLayer = new ButtonLayerStyle;
    style.firstLayer->alphaFollows = true;
    style.flashOnFade = true;
    style.alphaDuration = 100;
    CWButtonExtension button;
    button.resize(100, 40);
    button.setup(style);
    // From the second round on the button already has opacity 0.5, yet the fade must again start
    // from 0 and not from the current value.
    for (int round = 0; round < 3; ++round) {
        button.animateAlphaTo(0.5);
        QPropertyAnimation* animation = button.alphaAnimation();
        animation->setCurrentTime(0);
        EXPECT_DOUBLE_EQ(button.getAlpha(), 0.0);
        animation->setCurrentTime(40);
        EXPECT_DOUBLE_EQ(button.getAlpha(), 1.0);
        animation->setCurrentTime(100);
        EXPECT_DOUBLE_EQ(button.getAlpha(), 0.5);
        // alphaFollows ties the layer to the button, so the layer must end on the same opacity.
        EXPECT_DOUBLE_EQ(button.firstLayer()->getAlpha(), 0.5);
        // Repeated fades do not pile up key values.
        EXPECT_EQ(animation->keyValues().size(), 3);
    }
}

TEST(ButtonExtension, DisablingShowsTheDisabledImageAndHidesTheStrip)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sheetPath = dir.filePath("strip.png");
    {
        QFile file(sheetPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The sheet is 140 high and each frame 35, so it holds four frames; frameCount is set to 4
        // below to match.
        file.write(toolkit_test::sheetPng(QSize(136, 140), QSize(136, 35)));
    }
    CWGeneralButton button;
    button.setGeometry(0, 0, 136, 35);
    button.setupButton(":/n.png", ":/d.png", false);
    // The shipped sheet is a resource; give the strip a sheet that loads.
    ButtonExtensionStyle style = button.style();
    // The style was taken as a copy, so these edits reach the button only through the second
    // setup().
    style.sprite->sheetPath = sheetPath.toStdString();
    style.sprite->frameCount = 4;
    // The first setup has already shrunk the button to its resting size. The base size is
    // therefore stated here, so that the scale applies to the full 136 by 35 and not to the
    // shrunken size.
    style.baseWidth = 136;
    style.baseHeight = 35;
    button.setup(style);
    ASSERT_TRUE(button.isSpriteShown());
    EXPECT_TRUE(button.sprite()->isRunning());

    button.setEnabled(false);
    EXPECT_TRUE(button.secondLayer()->styleSheet().contains("url(:/d.png)"));
    EXPECT_FALSE(button.isSpriteShown());
    // Disabling also sends the button back to its resting scale and opacity, so a button disabled
    // under the mouse does not stay enlarged.
    EXPECT_EQ(button.scaleAnimation()->endValue().toDouble(), kNormal);
    EXPECT_EQ(button.alphaAnimation()->endValue().toDouble(), kRestAlpha);
    // Animation steps while disabled keep the strip hidden.
    button.scaleAnimation()->setCurrentTime(50);
    EXPECT_FALSE(button.isSpriteShown());

    // Enabling has to undo both changes, the image and the strip, without another setup().
    button.setEnabled(true);
    EXPECT_TRUE(button.secondLayer()->styleSheet().contains("url(:/n.png)"));
    EXPECT_TRUE(button.isSpriteShown());
}

// Setup replaces, it does not merge. Assigning one style to another keeps records the source
// lacks, but here a first layer absent from the new style must disappear.
TEST(ButtonExtension, SecondSetupReplacesTheLayers)
{
    CWButtonExtension button;
    button.resize(100, 40);
    ButtonExtensionStyle first;
    first.firstLayer = new ButtonLayerStyle;
    first.secondLayer = new ButtonLayerStyle;
    button.setup(first);
    ButtonExtensionStyle second;
    second.secondLayer = new ButtonLayerStyle;
    second.secondLayer->normalImage = "only.png";
    button.setup(second);
    EXPECT_FALSE(button.hasFirstLayer());
    ASSERT_TRUE(button.hasSecondLayer());
    // Counts the actual child widgets. No event loop runs in between, so the old layers must be
    // deleted inside setup(); deleteLater() would leave them in this count.
    EXPECT_EQ(button.findChildren<CWWidgetExtension*>().size(), 1);
    EXPECT_TRUE(button.secondLayer()->styleSheet().contains("url(only.png)"));
}


// Common buttons with a shine strip whose 8 frames each hold a 20 px band, 12 px further along
// than the last, over a half-clear face; all on one stepping clock.
struct ShineScene
{
    // Declared first and so destroyed last: the image files outlive the window and the buttons
    // that use them.
    QTemporaryDir dir;
    std::shared_ptr<SteppingClock> clock = std::make_shared<SteppingClock>();
    QWidget window;
    QWidget* page = nullptr;
    // Plain pointers to widgets created under the window or the page; the scene does not delete
    // them.
    std::vector<CWGeneralButton*> buttons;

    ShineScene()
    {
        const QString shine = toolkit_test::savedShineStrip(dir);
        const QString face = dir.filePath("face.png");
        QImage faceImage(136, 35, QImage::Format_ARGB32);
        // An alpha of 120 out of 255 lets the strip under the face show through, so a wrong or
        // stale band would be visible in the pixels.
        faceImage.fill(QColor(40, 90, 160, 120));
        faceImage.save(face);

        window.resize(520, 200);
        window.setAutoFillBackground(true);
        window.setPalette(QPalette(QColor(90, 20, 30)));
        page = new QWidget(&window);
        page->setGeometry(240, 70, 260, 110);
        // The order matters: buttons[2] is the only one on the page, and the off-screen test
        // relies on that. At (20, 30) on a page at (240, 70) it appears at (260, 100) in the
        // window.
        const std::pair<QWidget*, QPoint> places[] = {
            {&window, {10, 10}}, {&window, {10, 100}}, {page, {20, 30}}};
        for (const auto& [parent, at] : places)
            buttons.push_back(toolkit_test::shiningButton(parent, QRect(at, QSize(136, 35)), face, shine, clock));
    }

    bool show()
    {
        return window_test::showExposed(window);
    }

    // Runs the event loop until every running strip shows `frame`, or a deadline passes.
    bool waitForFrame(int frame)
    {
        QElapsedTimer deadline;
        deadline.start();
        const auto reached = [&] {
            for (CWGeneralButton* b : buttons)
                if (b->sprite()->currentFrame() != frame)
                    return false;
            return true;
        };
        while (!reached() && deadline.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        // Checks again after the loop, so running into the deadline gives false instead of passing
        // for success.
        return reached();
    }
};

// Records the paints of the widgets it watches.
struct PaintLog : QObject
{
    std::map<QObject*, std::vector<QRect>> rects;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            rects[watched].push_back(static_cast<QPaintEvent*>(event)->rect());
        // Returning false passes the event on, so the watched widgets still paint as usual.
        return false;
    }
};

// By the shared timer, each step of the strips shows the next frame as their clock makes it due,
// over two cycles. A step draws only where the bands were and are: a mark left in the window's
// backing store beside the bands stays. Each step repaints, through Qt, the strips and the faces
// over them where the bands were and are (at most once the whole strip). After every step the
// screen shows what a whole new paint of the window shows.
TEST(GeneralButton, ShineStepsDrawOnlyTheBandsAndTheScreenMatchesAWholePaint)
{
    ShineScene scene;
    ASSERT_TRUE(scene.show());
    PaintLog log;
    for (CWGeneralButton* b : scene.buttons) {
        ASSERT_TRUE(b->sprite()->isRunning());
        ASSERT_EQ(b->sprite()->width(), 118) << "at rest the strip is drawn at 87%";
        b->sprite()->installEventFilter(&log);
        b->secondLayer()->installEventFilter(&log);
    }
    // The cast is unchecked and holds only on a platform whose backing store paints into a QImage.
    // Writing to that image changes the window's pixels without causing a repaint.
    auto* store = static_cast<QImage*>(scene.window.backingStore()->paintDevice());
    const QRgb mark = qRgb(1, 254, 3);
    int wholeStripPaints = 0;
    // Sixteen steps over eight frames make two full cycles, including the wrap from frame 7 to
    // frame 0 at steps 8 and 16.
    for (int step = 1; step <= 16; ++step) {
        const int frame = step % 8;
        SCOPED_TRACE(testing::Message() << "step " << step << ", frame " << frame);
        // Beside every band of the strip (the last one ends at 104 of 136).
        std::vector<std::pair<QPoint, QRgb>> marks;
        for (CWGeneralButton* b : scene.buttons) {
            // The last band ends at 104 * 118 / 136 = 90 in the scaled strip, so x = 110 is to the
            // right of every band.
            const QPoint at = b->sprite()->mapTo(&scene.window, QPoint(110, 15));
            marks.emplace_back(at, store->pixel(at));
            store->setPixel(at, mark);
        }
        // Also drops the paint events caused by the grab() at the end of the previous step, which
        // would otherwise count as repaints of this one.
        log.rects.clear();
        // The rest after a cycle comes before frame 1.
        scene.clock->advance(frame == 1 && step > 1 ? 600 : 33);
        ASSERT_TRUE(scene.waitForFrame(frame));
        // The frame number changes before the paint it asks for is delivered, so the queue is
        // worked off once more.
        QApplication::processEvents();
        // The old and the new band, at 87%, with a pixel to spare on each side.
        const int previous = (step - 1) % 8;
        // For step 3 the bands start at 24 and 36: left is 24 * 118 / 136 = 20 and right is 56 *
        // 118 / 136 = 48. At a wrap, from frame 7 to 0, the range is 0 to 90.
        const int left = std::min(12 * previous, 12 * frame) * 118 / 136;
        const int right = (std::max(12 * previous, 12 * frame) + 20) * 118 / 136;
        bool painted = false;
        for (std::size_t i = 0; i < scene.buttons.size(); ++i) {
            CWGeneralButton* b = scene.buttons[i];
            const std::vector<QRect>& strip = log.rects[b->sprite()];
            // A repaint of the full 118 pixels may cover the mark, so the mark is only checked
            // after a partial one.
            const bool whole = !strip.empty() && strip[0].width() == 118;
            if (!whole) {
                EXPECT_EQ(store->pixel(marks[i].first), mark) << "more than the bands drawn";
            }
            // The saved pixel must go back before the screen is compared, or the mark itself would
            // count as a difference.
            store->setPixel(marks[i].first, marks[i].second);
            EXPECT_EQ(strip.size(), log.rects[b->secondLayer()].size()) << "the face over the strip left out";
            ASSERT_LE(strip.size(), 1u);
            painted = painted || !strip.empty();
            if (strip.empty())
                continue;
            EXPECT_LE(strip[0].left(), left);
            // QRect::right() is the last pixel inside the rectangle, one less than left plus
            // width, hence the - 1.
            EXPECT_GE(strip[0].right(), right - 1);
            if (whole)
                ++wholeStripPaints;
            else
                EXPECT_LE(strip[0].width(), right - left + 4) << "more than the bands repainted";
        }
        EXPECT_TRUE(painted) << "no strip was repainted";
        const QImage shown = QGuiApplication::primaryScreen()->grabWindow(scene.window.winId()).toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        // grab() renders all the widgets anew. Both images are converted to one format without
        // alpha, so that only the colours are compared.
        const QImage whole = scene.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), whole.size());
        EXPECT_EQ(toolkit_test::worstDifference(shown, whole), 0) << "a band left behind or drawn otherwise";
    }
    EXPECT_LE(wholeStripPaints, int(scene.buttons.size())) << "a strip learnt what lies under it more than once";
    // The last band is on screen: brighter than the face beside it.
    const QImage shown = QGuiApplication::primaryScreen()->grabWindow(scene.window.winId()).toImage();
    // Step 16 ends on frame 0, whose band covers 0 to 20 in the sheet. Its middle, 10, is at 10 *
    // 118 / 136 = 8 in the scaled strip.
    const QPoint band = scene.buttons[0]->sprite()->mapTo(&scene.window, QPoint((12 * 0 + 10) * 118 / 136, 15));
    const QPoint beside = scene.buttons[0]->sprite()->mapTo(&scene.window, QPoint(100, 15));
    EXPECT_GT(qRed(shown.pixel(band)), qRed(shown.pixel(beside)) + 30);
}

// A shine that is not on screen (its page or its button hidden, or the button disabled) leaves the
// shared timer and shows the same frame however long its clock runs; back on screen it steps again.
TEST(GeneralButton, AShineOffScreenDoesNotStep)
{
    struct Case
    {
        const char* name;
        // Called with false to take the third button's shine off screen and with true to bring it
        // back.
        std::function<void(ShineScene&, bool)> setShown;
    };
    const Case cases[] = {
        {"page hidden", [](ShineScene& s, bool shown) { s.page->setVisible(shown); }},
        {"button hidden", [](ShineScene& s, bool shown) { s.buttons[2]->setVisible(shown); }},
        {"button disabled", [](ShineScene& s, bool shown) { s.buttons[2]->setEnabled(shown); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShineScene scene;
        ASSERT_TRUE(scene.show());
        CWAnimatedSpriteSheet* sprite = scene.buttons[2]->sprite();
        // A timer id of -1 means that the strip is not on the shared timer; checking it here
        // proves that there was something to leave.
        ASSERT_NE(sprite->timerId(), -1);
        c.setShown(scene, false);
        EXPECT_EQ(sprite->timerId(), -1);
        const int frame = sprite->currentFrame();
        // The others keep stepping on the shared timer; the hidden one stays as it is.
        scene.clock->advance(33);
        QElapsedTimer deadline;
        deadline.start();
        // Waiting for the first button to move shows that the timer did fire; otherwise the
        // unchanged frame of the hidden strip would prove nothing.
        while (scene.buttons[0]->sprite()->currentFrame() == frame && deadline.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_NE(scene.buttons[0]->sprite()->currentFrame(), frame);
        EXPECT_EQ(sprite->currentFrame(), frame);

        c.setShown(scene, true);
        EXPECT_NE(sprite->timerId(), -1);
        // The clock has now advanced 66 ms in total, which is frame 2 at 33 ms a frame. The third
        // strip did not step for the first half, yet it must reach the same frame as the others.
        scene.clock->advance(33);
        EXPECT_TRUE(scene.waitForFrame(2)) << "back on screen, it does not take up its clock";
    }
}

} // namespace
