// The queue's count-downs: the time format, the strip's slide and fade, the dialog's minimise and
// restore with the stored option, and the movie path that follows the dialog's content.
#include "lobby/UI/TMM/TmmTestSupport.h"

#include "UI/TMM/CWWidgetCountdown.h"
#include "UI/Toolkit/CWAnimatedSpriteSheet.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/FlashView.h"
#include "config/OptionsConfig.h"

#include <QLabel>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tmm_test;

namespace {

// Jumps a running animation to its end so a test need not wait for it. Reaching the end stops the
// animation, and Qt emits finished() from within the call, so directly connected follow-up steps
// have run when this returns. An animation that has not been started fails the assertion.
void finish(QPropertyAnimation* animation)
{
    ASSERT_EQ(animation->state(), QAbstractAnimation::Running);
    // A backward run ends at time 0.
    animation->setCurrentTime(animation->direction() == QAbstractAnimation::Forward ? animation->totalDuration() : 0);
}

bool minimizedOption()
{
    return SingletonT<config::OptionsConfig>::getInstance()->getTMMCountdownMinimized();
}

TEST(CountdownFormatTest, MinutesAndSecondsTwoDigitsEachWithoutACapOnMinutes)
{
    // Minutes are whole sixties and are padded to two digits, not cut to them: 75 is 1 x 60 + 15,
    // 3599 is one second short of an hour, and 6000 gives a three-digit 100.
    const struct
    {
        unsigned int seconds;
        const char* text;
    } cases[] = {{75, "01:15"}, {3, "00:03"}, {0, "00:00"}, {6000, "100:00"}, {3599, "59:59"}};
    for (const auto& c : cases)
        EXPECT_EQ(formatMinutesSeconds(c.seconds), c.text) << c.seconds;
}

class CountdownTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The options are a singleton that outlives the test, so the flag is cleared here and
        // again in TearDown; otherwise one test's minimise would be the next one's starting state.
        SingletonT<config::OptionsConfig>::getInstance()->setTMMCountdownMinimized(false);
        host.resize(1280, 730);
        // Both are hidden explicitly before the host is shown, because showing a parent also shows
        // the children that were not hidden. The tests rely on both starting hidden.
        strip->hide();
        dialog->hide();
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    void TearDown() override { SingletonT<config::OptionsConfig>::getInstance()->setTMMCountdownMinimized(false); }
    void click(QWidget* w) { clickCentre(w); }

    Session session{false};
    QWidget host;
    // Strip and dialog are children of the host and go with it, so the fixture does not delete
    // them.
    CWWidgetCountdown* strip = new CWWidgetCountdown(&host);
    CWWidgetCountdownDialog* dialog = new CWWidgetCountdownDialog(&host);
};

TEST_F(CountdownTest, BothShowTheEstimatedAndTheElapsedTime)
{
    // The text before a time is set. After setTime the first argument stands in timer1 and the
    // second in timer2.
    EXPECT_EQ(strip->form().timer1->text(), "99:99");
    strip->setTime(75, 3);
    dialog->setTime(75, 3);
    EXPECT_EQ(strip->form().timer1->text(), "01:15");
    EXPECT_EQ(strip->form().timer2->text(), "00:03");
    EXPECT_EQ(dialog->form().timer1->text(), "01:15");
    EXPECT_EQ(dialog->form().timer2->text(), "00:03");
}

TEST_F(CountdownTest, TheStripSlidesInThenFadesItsLabelsInAndOutThenSlidesAway)
{
    // The background starts partly open, which is why this first slide takes 350 ms while the one
    // from nothing at the end of the test takes 430.
    strip->form().bg->resize(40, 50);
    strip->showCountdown(true);
    QPropertyAnimation* slide = strip->sizeAnimation();
    EXPECT_EQ(slide->duration(), 350);
    EXPECT_EQ(slide->easingCurve().type(), QEasingCurve::OutBack);
    EXPECT_TRUE(strip->form().clock->isRunning());
    strip->showCountdown(true);
    EXPECT_EQ(slide->duration(), 350) << "a second show while shown does nothing";

    finish(slide);
    QPropertyAnimation* fade = strip->alphaAnimation();
    EXPECT_EQ(fade->duration(), 250);
    EXPECT_TRUE(strip->form().btnMax->isVisibleTo(strip));
    // 150 of 250 ms gives an alpha of 0.6. The strip is then hidden from this half-shown state, so
    // the value is asserted before going on.
    fade->setCurrentTime(150);
    ASSERT_NEAR(strip->alpha(), 0.6, 1e-9);

    strip->showCountdown(false);
    // Hiding during the fade-in turns to a 90 ms fade-out; the close button and the clock are off
    // at once, before an animation has ended.
    EXPECT_EQ(fade->duration(), 90);
    EXPECT_FALSE(strip->form().closeButton->isEnabled());
    EXPECT_FALSE(strip->form().clock->isRunning());
    finish(fade);
    // The way out mirrors the way in: the slide follows the end of the fade, and the strip is
    // hidden when that slide ends.
    EXPECT_EQ(slide->duration(), 215);
    EXPECT_EQ(slide->easingCurve().type(), QEasingCurve::Linear);
    EXPECT_FALSE(strip->isHidden()) << "still sliding out";
    finish(slide);
    EXPECT_TRUE(strip->isHidden());

    strip->showCountdown(false);
    EXPECT_TRUE(strip->isHidden());
    strip->showCountdown(true);
    EXPECT_EQ(slide->duration(), 430) << "a full slide from nothing";
}

TEST_F(CountdownTest, MinimiseStoresTheOptionAndHandsOverToTheStripAndMaximiseComesBack)
{
    // The test does the wiring itself. These string-based connections are resolved at run time, so
    // a renamed signal or slot still compiles and shows up as a failed hand-over below.
    QObject::connect(strip, SIGNAL(btnMaxClickedSig()), dialog, SLOT(zoomInDialog()));
    QObject::connect(dialog, SIGNAL(minBtnClickedSig()), strip, SLOT(onMinCountdownDialog()));
    dialog->restoreDialog();
    finish(dialog->showAnimation());
    window_test::settle();
    ASSERT_TRUE(dialog->form().element->isVisible());

    click(dialog->form().btnMinMM);
    // Option and state change with the click, before the zoom has run.
    EXPECT_TRUE(minimizedOption());
    EXPECT_EQ(dialog->state(), 1);
    EXPECT_EQ(dialog->zoomAnimation()->duration(), 400);
    EXPECT_EQ(dialog->zoomAnimation()->endValue().toRect(), QRect(710, 73, 0, 0));
    finish(dialog->zoomAnimation());
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_FALSE(strip->isHidden());

    // Slide first, then fade: finish() needs a running animation, and the fade starts when the
    // slide ends.
    finish(strip->sizeAnimation());
    finish(strip->alphaAnimation());
    window_test::settle();
    click(strip->form().btnMax);
    EXPECT_FALSE(minimizedOption());
    EXPECT_FALSE(dialog->isHidden());
    EXPECT_EQ(dialog->state(), 0);
    finish(dialog->zoomAnimation());
    EXPECT_TRUE(dialog->form().element->isVisibleTo(dialog));
}

TEST_F(CountdownTest, TheMovieIsLoadedWithTheContentAndUnloadedWithIt)
{
    dialog->restoreDialog();
    EXPECT_FALSE(dialog->form().element->isVisibleTo(dialog));
    dialog->restoreDialog();
    EXPECT_EQ(dialog->showAnimation()->currentTime(), 0) << "restoring an open dialog does nothing";
    finish(dialog->showAnimation());
    EXPECT_EQ(dialog->form().flash->flashPath(), "/Resource/swf/tmm_1.swf");
    EXPECT_TRUE(dialog->form().clock->isRunning());

    // The same animation now runs backward, so finish() takes it to time 0. Movie and clock stop
    // at the start of the shrinking, while the dialog stays up until its end.
    dialog->minimizeDialog();
    EXPECT_NE(dialog->form().flash->flashPath(), "/Resource/swf/tmm_1.swf");
    EXPECT_FALSE(dialog->form().clock->isRunning());
    QPropertyAnimation* shrink = dialog->showAnimation();
    EXPECT_EQ(shrink->direction(), QAbstractAnimation::Backward);
    // 100 serves as a marker: a restarted animation would not still stand there.
    shrink->setCurrentTime(100);
    dialog->minimizeDialog();
    EXPECT_EQ(shrink->currentTime(), 100) << "a second minimise while shrinking changes nothing";
    EXPECT_FALSE(dialog->isHidden());
    finish(shrink);
    EXPECT_TRUE(dialog->isHidden());
}

} // namespace
