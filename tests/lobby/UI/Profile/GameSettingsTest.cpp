// The game settings dialog over configuration files in a temporary folder: what opening shows,
// what the controls change, what applying writes and saves, and the lobby's mute.
#include "lobby/View/WindowTestSupport.h"
#include "support/ResourcePacks.h"

#include "Sound/SoundPlayer.h"
#include "UI/Profile/WidgetGameSettings.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWOnOffButton.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "config/OptionsConfig.h"
#include "config/StartupConfig.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The three volumes differ, so a slider wired to the wrong setting would show the wrong
// percentage. Tests that expect an untouched value rely on these numbers.
const char* const kStartupIni = "[startup]\nsmart_casting=0\nright_click_deny=0\nfull_screen=1\nminimap_right=0\n"
                                "sound_mute=0\nmute_announcer=0\nmaster_volume=80\nsfx_volume=70\nmusic_volume=60\n"
                                "graphic_quality=2\n";

class GameSettingsDialog : public ::testing::Test
{
protected:
    // Each test gets its own folder with fresh files, and the configuration objects are dropped
    // once the environment points there, so that their next use starts from these files and not
    // from what an earlier test left in memory.
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::registerResourcePacks());
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array and not a
        // string literal.
        char pattern[] = "/tmp/profile-settings-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        dir_ = pattern;
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before anything reads it.
        std::ofstream(dir_ + "/startup.ini") << kStartupIni;
        std::ofstream(dir_ + "/options.ini") << "[options]\nlobby_sound_enable=1\n";
        setenv("LOBBY_CONFIG_DIR", dir_.c_str(), 1);
        SingletonT<config::StartupConfig>::destroy();
        SingletonT<config::OptionsConfig>::destroy();
        window.resize(1280, 730);
        dialog = new WidgetGameSettings(&window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        // The slider tests send key presses to the window, so it has to be active and not merely
        // visible.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override
    {
        // Deleted here rather than left to the parent window, which as a member lives until after
        // TearDown, when the configuration objects and the folder are already gone. Deleting the
        // child also takes it out of the window's children, so it is not freed twice. If SetUp
        // stopped early the pointer is null and this does nothing.
        delete dialog;
        SingletonT<config::StartupConfig>::destroy();
        SingletonT<config::OptionsConfig>::destroy();
        unsetenv("LOBBY_CONFIG_DIR");
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing, so cleaning up cannot
        // fail a test.
        std::filesystem::remove_all(dir_, ec);
    }

    const WidgetGameSettings::Form& f() const { return dialog->form(); }
    config::StartupConfig& startup() { return *SingletonT<config::StartupConfig>::getInstance(); }
    // The file as the game client would read it.
    std::string savedStartup() const
    {
        std::ifstream in(dir_ + "/startup.ini");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void click(QWidget* w, QPoint local = QPoint(-1, -1))
    {
        // A negative x, as in the default argument, stands for the centre of the widget.
        if (local.x() < 0)
            local = w->rect().center();
        window_test::clickAt(&window, window_test::inWindow(w, local));
        window_test::settle();
    }
    // The switch's knob sits right of its caption.
    void flip(CWOnOffButton* b) { click(b, QPoint(100, 10)); }
    // A player's way to an exact volume: a click on the groove left of the handle moves it a page
    // down, then the arrow keys move the focused slider one step at a time.
    void setSlider(QSlider* s, int value)
    {
        click(s, QPoint(3, s->height() / 2));
        // The direction is chosen after the click, because the click has already moved the value.
        // If it went from 80 to 70 on the way to 73, three presses of Right finish the job.
        const Qt::Key key = value > s->value() ? Qt::Key_Right : Qt::Key_Left;
        // The bound ends the loop when the value cannot be reached, so callers should check the
        // slider before relying on it.
        for (int i = 0; i < 100 && s->value() != value; ++i)
            QTest::keyClick(window.windowHandle(), key);
    }

    QWidget window;
    WidgetGameSettings* dialog = nullptr;

private:
    std::string dir_;
};

TEST_F(GameSettingsDialog, OpeningShowsTheStoredValuesWithApplyDisabled)
{
    EXPECT_FALSE(dialog->isVisible());
    // The dialog covers the whole 1280 by 730 window, even before it is first shown.
    EXPECT_EQ(dialog->geometry(), QRect(0, 0, 1280, 730));
    dialog->showSettings();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(f().okBtn->isEnabled());
    EXPECT_EQ(f().masterVolume->value(), 80);
    EXPECT_EQ(f().masterVolValue->text(), "80%");
    EXPECT_EQ(f().sfxVolValue->text(), "70%");
    EXPECT_EQ(f().musicVolValue->text(), "60%");
    EXPECT_TRUE(f().fullscreen->isOn());
    EXPECT_FALSE(f().smartcast->isOn());
    EXPECT_TRUE(f().minimapLeft->isChecked());
    EXPECT_TRUE(f().lobbySound->isOn());
    // Stored qualities count from 1 and the buttons from 0, so the stored 2 is button 1.
    EXPECT_TRUE(f().graphicLv[1]->isChecked());
}

TEST_F(GameSettingsDialog, StoredGraphicQualityPicksItsButtonBothWays)
{
    // 1 to 4 each check the button one index lower, while 0 and 7 match none and must leave all
    // four unchecked. They come after 4 on purpose: the button checked in the round before has to
    // be cleared.
    for (int stored : {1, 2, 3, 4, 0, 7}) {
        SCOPED_TRACE(stored);
        startup().setGraphicQuality(stored);
        dialog->showSettings();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(f().graphicLv[i]->isChecked(), i + 1 == stored) << i;
        click(f().closeBtn2);
    }
    // Apply twice: the stored value stays where the player left it.
    startup().setGraphicQuality(3);
    // Two rounds catch a conversion that is off by one in a single direction: 3 would drift a step
    // with each apply. The right-click switch is flipped only because Apply stays disabled until
    // something changes.
    for (int round = 0; round < 2; ++round) {
        dialog->showSettings();
        flip(f().rightclickdeny);
        click(f().okBtn);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(startup().getGraphicQuality(), 3);
    }
    dialog->showSettings();
    click(f().graphicLv[0]);
    EXPECT_TRUE(f().okBtn->isEnabled());
    click(f().okBtn);
    EXPECT_EQ(startup().getGraphicQuality(), 1);
    // Looks in the file itself, as the getter above would pass even if the value had only changed
    // in memory.
    EXPECT_NE(savedStartup().find("graphic_quality=1"), std::string::npos);
}

TEST_F(GameSettingsDialog, SliderShowsItsPercentAndEnablesApplyUntilClosed)
{
    dialog->showSettings();
    setSlider(f().masterVolume, 73);
    // Asserted, since the steps below mean nothing if the slider never got to 73.
    ASSERT_EQ(f().masterVolume->value(), 73);
    EXPECT_EQ(f().masterVolValue->text(), "73%");
    EXPECT_TRUE(f().okBtn->isEnabled());
    click(f().closeBtn2);
    EXPECT_FALSE(dialog->isVisible());
    // Closing discards the change: the configuration still has 80, and reopening must show that
    // value with Apply disabled again, not the 73 left in the slider.
    EXPECT_EQ(startup().getMasterVolume(), 80);
    dialog->showSettings();
    EXPECT_EQ(f().masterVolValue->text(), "80%");
    EXPECT_FALSE(f().okBtn->isEnabled());
}

TEST_F(GameSettingsDialog, MinimapSideIsHighlightedAndStored)
{
    dialog->showSettings();
    click(f().minimapRight);
    EXPECT_TRUE(f().minimapRight->isChecked());
    // The two captions swap colours: the chosen side gets the highlight and the other one goes
    // back to the plain colour.
    EXPECT_TRUE(f().labelMinimapRight->styleSheet().contains("#b58f69"));
    EXPECT_TRUE(f().labelMinimapLeft->styleSheet().contains("#9196a3"));
    click(f().okBtn);
    EXPECT_TRUE(startup().getMapPosition());
    EXPECT_NE(savedStartup().find("minimap_right=1"), std::string::npos);
}

TEST_F(GameSettingsDialog, UnchangedSmartCastIsNotWrittenEverythingElseIs)
{
    dialog->showSettings();
    // The game changed it behind the dialog; the player did not touch it.
    startup().setSmartCastingAbility(true);
    flip(f().fullscreen);
    click(f().muteAnno);
    click(f().okBtn);
    EXPECT_TRUE(startup().getSmartCastingAbility());
    EXPECT_FALSE(startup().getFullScreen());
    EXPECT_TRUE(startup().getMuteAnnouncerVoice());
    const std::string saved = savedStartup();
    EXPECT_NE(saved.find("full_screen=0"), std::string::npos);
    EXPECT_NE(saved.find("mute_announcer=1"), std::string::npos);
    // The volume was not touched either, yet it must still be in the saved file with its old
    // value.
    EXPECT_NE(saved.find("master_volume=80"), std::string::npos);
}

TEST_F(GameSettingsDialog, LobbySoundOffMutesAtOnce)
{
    SoundPlayer* sound = SingletonT<SoundPlayer>::getInstance().get();
    // The sound player is shared by the whole process, so its mute is set to a known state first.
    sound->setMute(false);
    dialog->showSettings();
    flip(f().lobbySound);
    EXPECT_FALSE(f().lobbySound->isOn());
    // Flipping the switch changes only the control; the factor stays at 1 until Apply is clicked,
    // and then drops to 0 without a restart.
    EXPECT_EQ(sound->masterFactor(), 1.0f);
    click(f().okBtn);
    EXPECT_EQ(sound->masterFactor(), 0.0f);
    EXPECT_FALSE(SingletonT<config::OptionsConfig>::getInstance()->getLobbySoundEnable());
    // The way back is checked in the same test: applying the switch turned on again restores the
    // factor, which also leaves the shared player unmuted for later tests.
    dialog->showSettings();
    flip(f().lobbySound);
    click(f().okBtn);
    EXPECT_EQ(sound->masterFactor(), 1.0f);
}

} // namespace
