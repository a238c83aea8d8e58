// The growing card, the gold card, the fader and the mover; animations and ticks stepped by hand.
#include "UI/Toolkit/CWFadeInNOut.h"
#include "UI/Toolkit/CWMoveInNOut.h"
#include "UI/Toolkit/CWWidgetAnimatedCard.h"
#include "UI/Toolkit/CWWidgetGoldCard.h"

#include "ToolkitTestUtil.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// Its own namespace: the tests compile in batches, where a name may repeat from file to file.
namespace animated_cards_test_file {

namespace {

using toolkit_test::sendMouse;
using toolkit_test::sendPlain;

// A shown top-level window that serves as parent for the widgets under test. A child's isVisible()
// is true only while its ancestors are shown, so the visibility checks below depend on it. It also
// deletes its children, which is why most tests never delete what they create.
struct Host
{
    Host()
    {
        widget.resize(800, 600);
        widget.show();
    }
    QWidget widget;
};


// Logs the card's signals in order of arrival. The lambdas capture this and the connections have
// no context object, so they last as long as the card: the recorder must stay at its address and
// outlive the last signal.
struct Recorder
{
    explicit Recorder(CWWidgetAnimatedCard* card)
    {
        QObject::connect(card, &CWWidgetAnimatedCard::mouseClick, [this] { seen.push_back("click"); });
        QObject::connect(card, &CWWidgetAnimatedCard::mouseClicked, [this] { seen.push_back("clicked"); });
        QObject::connect(card, &CWWidgetAnimatedCard::mouseEntered, [this] { seen.push_back("entered"); });
        QObject::connect(card, &CWWidgetAnimatedCard::mouseLeft, [this] { seen.push_back("left"); });
        QObject::connect(card, &CWWidgetAnimatedCard::animating, [this, card](QRect r) {
            rects.push_back(r);
            // Latches to false at the first mismatch. The comparison runs inside the signal, so it
            // holds only if the face has already moved when the rectangle is reported.
            matchedFace = matchedFace && r == card->face()->geometry();
        });
    }
    std::vector<std::string> seen;
    std::vector<QRect> rects;
    bool matchedFace = true;
};

TEST(AnimatedCard, SizesPlaceTheFaceOnTheBottomEdgeCentred)
{
    struct Case
    {
        QSize small;
        QSize large;
        QRect start;
    };
    // The start x is half the width difference: (270 - 200) / 2 = 35, and y is 300 - 150 = 150.
    // The two small sizes wider than the large one pin the rounding toward zero: -5 / 2 gives -2
    // and -1 / 2 gives 0, where rounding down would give -3 and -1.
    const Case cases[] = {
        {QSize(200, 150), QSize(270, 300), QRect(35, 150, 200, 150)},
        {QSize(275, 10), QSize(270, 300), QRect(-2, 290, 275, 10)},
        {QSize(271, 10), QSize(270, 300), QRect(0, 290, 271, 10)},
    };
    for (const Case& c : cases) {
        Host host;
        auto* card = new CWWidgetAnimatedCard(&host.widget);
        card->show();
        Recorder recorder(card);
        // The face has a default geometry until setSizes replaces it.
        EXPECT_EQ(card->face()->geometry(), QRect(90, 70, 231, 211));
        card->setSizes(c.small, c.large);
        EXPECT_EQ(card->startRect(), c.start);
        EXPECT_EQ(card->endRect(), QRect(QPoint(0, 0), c.large));
        EXPECT_EQ(card->face()->geometry(), c.start);
        EXPECT_EQ(card->size(), QSize(400, 300)); // the card itself keeps its size
        EXPECT_TRUE(recorder.rects.empty()); // a resize outside an animation reports nothing
    }
}

TEST(AnimatedCard, GrowthReportsEveryStepAndEndsOnTheEndRectangle)
{
    Host host;
    auto* card = new CWWidgetAnimatedCard(&host.widget);
    card->show();
    card->setSizes(QSize(200, 150), QSize(270, 300));
    Recorder recorder(card);
    sendPlain(card->face(), QEvent::Enter);
    EXPECT_EQ(recorder.seen, std::vector<std::string>{"entered"});
    QPropertyAnimation* growth = card->animation();
    ASSERT_EQ(growth->state(), QAbstractAnimation::Running);
    EXPECT_EQ(growth->duration(), 250);
    // Setting the time by hand applies each step synchronously; reaching 250, the full duration,
    // also stops the animation.
    for (int t : {50, 125, 200, 250})
        growth->setCurrentTime(t);
    ASSERT_GE(recorder.rects.size(), 3u);
    EXPECT_TRUE(recorder.matchedFace);
    EXPECT_EQ(recorder.rects.back(), QRect(0, 0, 270, 300));
    EXPECT_EQ(growth->state(), QAbstractAnimation::Stopped);
}

TEST(AnimatedCard, LeavingHalfwayJumpsToTheEndAndShrinksFromThere)
{
    Host host;
    auto* card = new CWWidgetAnimatedCard(&host.widget);
    card->show();
    card->setSizes(QSize(200, 150), QSize(270, 300));
    sendPlain(card->face(), QEvent::Enter);
    card->animation()->setCurrentTime(125);
    EXPECT_NE(card->face()->geometry(), card->endRect());
    // Created after the enter event, so only the leave is recorded.
    Recorder recorder(card);
    sendPlain(card->face(), QEvent::Leave);
    EXPECT_EQ(recorder.seen, std::vector<std::string>{"left"});
    EXPECT_EQ(card->face()->geometry(), card->endRect());
    // Time 0 gives the start rectangle, so the shrink uses the same timeline as the growth, run
    // from its end back to 0.
    card->animation()->setCurrentTime(0);
    EXPECT_EQ(card->face()->geometry(), card->startRect());
}

TEST(AnimatedCard, PressAndReleaseOfAnyButtonReportInOrderAndADisabledCardIsInert)
{
    Host host;
    auto* card = new CWWidgetAnimatedCard(&host.widget);
    card->show();
    card->setSizes(QSize(200, 150), QSize(270, 300));
    Recorder recorder(card);
    // The left and right buttons must give the same pair: press reports click, release reports
    // clicked.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        sendMouse(card->face(), QEvent::MouseButtonPress, button, QPoint(5, 5), button);
        sendMouse(card->face(), QEvent::MouseButtonRelease, button, QPoint(5, 5));
    }
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"click", "clicked", "click", "clicked"}));

    recorder.seen.clear();
    card->setEnabled(false);
    // Qt still delivers enter and leave events to a disabled widget, so the card itself has to
    // ignore them.
    sendPlain(card->face(), QEvent::Enter);
    sendPlain(card->face(), QEvent::Leave);
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_EQ(card->animation()->state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(card->face()->geometry(), card->startRect());
}

TEST(GoldCard, KeepsTheBaseNameAndTakesItsSizeAndFace)
{
    CWWidgetGoldCard card;
    EXPECT_EQ(card.objectName(), "CWWidgetAnimatedCard");
    EXPECT_EQ(card.size(), QSize(270, 300));
    card.setGoldImage();
    EXPECT_EQ(card.face()->styleSheet(), "border-image: url(:/newLauncher/privilege/gold.png);");
}

// Steps the fader by hand and returns the 1-based tick after which it no longer runs, or -1 if it
// is still running after limit ticks, so a fade that never ends fails the test instead of hanging
// it.
int ticksUntilStopped(CWFadeInNOut& fader, int limit = 100)
{
    for (int tick = 1; tick <= limit; ++tick) {
        fader.changeOpacity();
        if (!fader.isRunning())
            return tick;
    }
    return -1;
}

// Null when the widget has no effect or one of another type.
QGraphicsOpacityEffect* effectOf(QWidget* w)
{
    return qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
}

TEST(Fader, TargetTurnsTransparentAtOnceAndAFadeInEndsAtTheTwentyFirstTick)
{
    Host host;
    auto* target = new QWidget(&host.widget);
    target->show();
    CWFadeInNOut* fader = new CWFadeInNOut(target);
    ASSERT_NE(effectOf(target), nullptr);
    EXPECT_EQ(effectOf(target)->opacity(), 0.0);
    fader->start(0);
    EXPECT_TRUE(fader->timer()->isActive());
    EXPECT_EQ(fader->timer()->interval(), 30);
    for (int i = 0; i < 5; ++i)
        fader->changeOpacity();
    // The same mode again changes nothing.
    fader->start(0);
    // Five ticks of 0.05 each; a restart would have put the opacity back to 0. The tolerance is
    // there because 0.05 has no exact binary form.
    EXPECT_NEAR(fader->opacity(), 0.25, 1e-9);
    // 5 ticks before and 16 here make 21: twenty steps of 0.05 cover the range, and one more tick
    // ends the run.
    EXPECT_EQ(ticksUntilStopped(*fader), 16);
    EXPECT_DOUBLE_EQ(effectOf(target)->opacity(), 1.0);
    EXPECT_FALSE(fader->timer()->isActive());
    EXPECT_TRUE(target->isVisible());
}

TEST(Fader, EndActionsOfTheFadeOutModes)
{
    struct Case
    {
        int mode;
        bool visibleAfter;
    };
    // Mode 2 has no end action: a widget never ends the program past its shutdown order.
    const Case cases[] = {{1, false}, {4, false}, {2, true}, {3, true}};
    for (const Case& c : cases) {
        Host host;
        auto* target = new QWidget(&host.widget);
        target->show();
        CWFadeInNOut* fader = new CWFadeInNOut(target);
        fader->start(0);
        // One tick moves the opacity off 0 but far from 1, so the 1.0 expected below can only come
        // from the restart.
        fader->changeOpacity();
        // Another mode restarts from full opacity.
        fader->start(c.mode);
        EXPECT_EQ(fader->opacity(), 1.0);
        for (int i = 0; i < 20; ++i)
            fader->changeOpacity();
        // After 20 ticks the fade is still running and the target still shown; stopping and the
        // end action both belong to the 21st tick.
        EXPECT_TRUE(fader->isRunning()) << c.mode;
        EXPECT_TRUE(target->isVisible()) << c.mode;
        fader->changeOpacity();
        EXPECT_FALSE(fader->isRunning()) << c.mode;
        EXPECT_EQ(target->isVisible(), c.visibleAfter) << c.mode;
        // It can be started again after it finished.
        fader->start(c.mode);
        // For modes 1 and 4 this restart happens while the target is hidden.
        EXPECT_TRUE(fader->isRunning()) << c.mode;
    }
}

TEST(Fader, LivesWithinItsTargetAndRemovesItsEffectWhenDeletedFirst)
{
    auto* target = new QWidget;
    // QPointer turns null when its object is destroyed, so the test can ask about the fader after
    // deleting the target.
    QPointer<CWFadeInNOut> fader = new CWFadeInNOut(target);
    // Started so that the deletion comes in the middle of a fade.
    fader->start(4);
    delete fader.data();
    EXPECT_EQ(target->graphicsEffect(), nullptr);
    fader = new CWFadeInNOut(target);
    delete target;
    EXPECT_TRUE(fader.isNull());
}

TEST(Mover, SlidesWithItsCurveAndRunsTheEndActionOnce)
{
    struct Case
    {
        int mode;
        bool visibleAfter;
    };
    const Case cases[] = {{4, false}, {1, false}, {2, true}, {0, true}};
    for (const Case& c : cases) {
        Host host;
        auto* target = new QWidget(&host.widget);
        target->show();
        QPointer<CWMoveInNOut> mover = new CWMoveInNOut(target);
        // Position and size both differ, so the slide has to animate the whole rectangle.
        const QRect from(0, 0, 50, 50), to(100, 40, 60, 70);
        mover->start(c.mode, from, to);
        QPropertyAnimation* slide = mover->animation();
        EXPECT_EQ(slide->duration(), 100);
        EXPECT_EQ(slide->easingCurve().type(), QEasingCurve::OutInQuart);
        ASSERT_TRUE(mover->isRunning());
        // The same mode while running is ignored.
        mover->start(c.mode, to, from);
        // The second call passed the rectangles swapped; had it been accepted, the end value would
        // now be from.
        EXPECT_EQ(slide->endValue().toRect(), to);
        slide->setCurrentTime(100);
        EXPECT_FALSE(mover->isRunning()) << c.mode;
        EXPECT_EQ(target->geometry(), to) << c.mode;
        EXPECT_EQ(target->isVisible(), c.visibleAfter) << c.mode;
        // Deleting a child removes it from its parent, so the host does not delete it again. The
        // mover goes with its target.
        delete target;
        EXPECT_TRUE(mover.isNull());
    }
}

} // namespace

} // namespace animated_cards_test_file
