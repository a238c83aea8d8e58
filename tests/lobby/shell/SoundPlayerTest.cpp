#include <SDL_mixer.h>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <thread>
#include <vector>

#include "Sound/SoundManager.h"
#include "Sound/SoundPlayer.h"
#include "TestDir.h"
#include "lobby/process/support/LogCapture.h"

#include <algorithm>

namespace {

// A mono 16-bit WAV of the given length, a quiet tone.
std::vector<unsigned char> makeWav(int milliseconds)
{
    const int rate = 22050;
    const int samples = rate * milliseconds / 1000;
    const int dataSize = samples * 2;
    std::vector<unsigned char> w;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            w.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        w.push_back(static_cast<unsigned char>(v));
        w.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto tag = [&](const char* t) { w.insert(w.end(), t, t + 4); };
    tag("RIFF");
    u32(36 + dataSize);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataSize);
    for (int i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>((i / 20) % 2 ? 2000 : -2000));
    return w;
}

} // namespace

TEST(SoundPlayer, AFinishedEffectFreesItsChannel)
{
    SoundPlayer player;
    ASSERT_TRUE(player.isOpened()) << "SDL's dummy driver should open";
    auto wav = makeWav(60);
    player.playMemory(wav.data(), static_cast<int>(wav.size()), -1, false);
    EXPECT_TRUE(player.isChannelBusy(2));
    EXPECT_EQ(player.findFreeChannel(), 3);
    ASSERT_TRUE(waitFor([&] { return !player.isChannelBusy(2); }, std::chrono::seconds(5)));
    // Freed on our thread, not inside the mixer's callback.
    EXPECT_EQ(player.chunksAlive(), 1u);
    player.collectFinished();
    EXPECT_EQ(player.chunksAlive(), 0u);
    EXPECT_EQ(player.findFreeChannel(), 2);
}

// The mixer loads on a worker once open() is called and the device opens at the first sound: what
// is asked before (the window's opening sound, the mute setting, a stop) returns at once and is
// played, in its order, when the device opens.
TEST(SoundPlayer, WhatIsAskedBeforeTheDeviceOpensIsKeptAndPlayedInOrder)
{
    auto wav = makeWav(2000);
    {
        SoundPlayer player;
        player.setMute(true);
        player.playLoop(wav.data(), static_cast<int>(wav.size()));
        player.playVoice(wav.data(), static_cast<int>(wav.size()));
        player.stopVoice();
        // Nothing can have opened before open(): every call above returned without a device.
        EXPECT_EQ(player.deviceOpenings(), 0);
        EXPECT_FALSE(player.isChannelBusy(0));
        player.open();
        ASSERT_TRUE(waitFor([&] { return player.soundsStarted() == 2u; }, std::chrono::seconds(10)))
            << "a sound asked for before the device was open was dropped";
        EXPECT_EQ(player.deviceOpenings(), 1);
        EXPECT_TRUE(player.isChannelBusy(0));
        EXPECT_FALSE(player.isChannelBusy(1)) << "the stop ran before the voice line it follows";
        EXPECT_EQ(Mix_Volume(0, -1), 0) << "the mute asked for before the device was open was lost";
        EXPECT_EQ(Mix_Volume(5, -1), 0);
    }
    // Gone unopened with a sound waiting, and gone while the worker loads: nothing hangs or leaks.
    {
        SoundPlayer player;
        player.playMemory(wav.data(), static_cast<int>(wav.size()), -1, false);
    }
    {
        SoundPlayer player;
        player.open();
        player.playLoop(wav.data(), static_cast<int>(wav.size()));
    }
    // Asking whether there is a device opens it, open() called or not.
    SoundPlayer player;
    EXPECT_TRUE(player.isOpened());
    EXPECT_TRUE(player.isDeviceOpen());
    player.open();
    EXPECT_EQ(player.deviceOpenings(), 1);
}

TEST(SoundPlayer, EffectsFillChannelsTwoToSevenThenTheMixerPicks)
{
    SoundPlayer player;
    ASSERT_TRUE(player.isOpened());
    auto wav = makeWav(3000);
    for (int i = 0; i < 6; ++i)
        player.playMemory(wav.data(), static_cast<int>(wav.size()), -1, false);
    for (int ch = 2; ch < 8; ++ch)
        EXPECT_TRUE(player.isChannelBusy(ch)) << ch;
    EXPECT_EQ(player.findFreeChannel(), -1);
    player.playMemory(wav.data(), static_cast<int>(wav.size()), -1, false);
    EXPECT_TRUE(player.isChannelBusy(0) || player.isChannelBusy(1));
    player.close();
    EXPECT_EQ(player.chunksAlive(), 0u);
}

TEST(SoundPlayer, ANewVoiceLineReplacesTheOldOne)
{
    SoundPlayer player;
    ASSERT_TRUE(player.isOpened());
    auto wav = makeWav(3000);
    player.playVoice(wav.data(), static_cast<int>(wav.size()));
    player.playVoice(wav.data(), static_cast<int>(wav.size()));
    EXPECT_TRUE(player.isChannelBusy(1));
    player.collectFinished();
    EXPECT_EQ(player.chunksAlive(), 1u) << "the halted line was freed";
    player.stopVoice();
    EXPECT_FALSE(player.isChannelBusy(1));
    EXPECT_EQ(player.chunksAlive(), 0u);
}

TEST(SoundPlayer, MuteSilencesEveryChannelAndUnmuteRestoresTheBaseVolumes)
{
    SoundPlayer player;
    ASSERT_TRUE(player.isOpened());
    player.setMute(true);
    for (int ch = 0; ch < 8; ++ch)
        EXPECT_EQ(Mix_Volume(ch, -1), 0) << ch;
    player.setMute(false);
    EXPECT_EQ(Mix_Volume(0, -1), 64);
    for (int ch = 1; ch < 8; ++ch)
        EXPECT_EQ(Mix_Volume(ch, -1), 128) << ch;
}

TEST(SoundPlayer, BrokenDataAndAMissingDeviceAreSilent)
{
    {
        SoundPlayer player;
        const char junk[] = "not a wav file at all";
        player.playMemory(junk, sizeof junk, -1, false);
        player.playMemory(nullptr, 10, -1, false);
        EXPECT_EQ(player.chunksAlive(), 0u);
    }
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        SoundPlayer player;
        EXPECT_FALSE(player.isOpened());
        auto wav = makeWav(50);
        player.playMemory(wav.data(), static_cast<int>(wav.size()), -1, false);
        player.playLoop(wav.data(), static_cast<int>(wav.size()));
        player.stopLoop();
        EXPECT_EQ(player.chunksAlive(), 0u);
    }
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

// An open device keeps SDL's audio thread mixing silence: a silent player closes it, and the next
// sound is played by the worker, which opens the device again with the player's volumes.
TEST(SoundPlayer, ASilentDeviceClosesAndTheNextSoundOpensItAgain)
{
    SoundPlayer player(std::chrono::milliseconds(50));
    ASSERT_TRUE(player.isOpened());
    auto shortWav = makeWav(30);
    auto longWav = makeWav(2000);
    player.playMemory(shortWav.data(), static_cast<int>(shortWav.size()), -1, false);
    ASSERT_TRUE(waitFor([&] { return player.soundsStarted() == 1u; }, std::chrono::seconds(5)));
    ASSERT_TRUE(waitFor([&] { return !player.isDeviceOpen(); }, std::chrono::seconds(5)));
    const int openings = player.deviceOpenings();
    EXPECT_EQ(player.chunksAlive(), 0u) << "closing left finished chunks behind";
    EXPECT_TRUE(player.isOpened()) << "a player closed for idleness still plays";

    player.setMute(true);
    const auto asked = std::chrono::steady_clock::now();
    player.playVoice(longWav.data(), static_cast<int>(longWav.size()));
    while (player.soundsStarted() < 2 && std::chrono::steady_clock::now() - asked < std::chrono::seconds(5))
        std::this_thread::yield();
    const auto waited = std::chrono::steady_clock::now() - asked;
    ASSERT_EQ(player.soundsStarted(), 2u) << "the sound after idleness was lost";
    RecordProperty("first_sound_after_idle_us",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(waited).count()));
    EXPECT_TRUE(player.isDeviceOpen());
    EXPECT_TRUE(player.isChannelBusy(1)) << "the voice line went to another channel";
    EXPECT_EQ(player.deviceOpenings(), openings + 1);
    EXPECT_EQ(Mix_Volume(1, -1), 0) << "the mute was lost across the reopening";
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    player.setMute(false);
    EXPECT_EQ(Mix_Volume(0, -1), 64);
    EXPECT_EQ(Mix_Volume(4, -1), 128);

    // A loop and its stop asked while the device is closed play in that order.
    player.stopVoice();
    ASSERT_TRUE(waitFor([&] { return !player.isDeviceOpen(); }, std::chrono::seconds(5)));
    player.playLoop(longWav.data(), static_cast<int>(longWav.size()));
    player.stopLoop();
    ASSERT_TRUE(waitFor([&] { return player.soundsStarted() == 3u; }, std::chrono::seconds(5)));
    EXPECT_FALSE(player.isChannelBusy(0)) << "the stop ran before the loop it follows";
    ASSERT_TRUE(waitFor([&] { return !player.isDeviceOpen(); }, std::chrono::seconds(5)));
    EXPECT_EQ(player.chunksAlive(), 0u);
}

TEST(SoundPlayer, MusicKeepsTheDeviceOpen)
{
    SoundPlayer player(std::chrono::milliseconds(20));
    ASSERT_TRUE(player.isOpened());
    auto wav = makeWav(50);
    player.playLoop(wav.data(), static_cast<int>(wav.size()));
    // Many times the idle delay and the loop's length pass with the loop playing.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(player.isDeviceOpen());
    EXPECT_TRUE(player.isChannelBusy(0));
    EXPECT_EQ(player.deviceOpenings(), 1);
    player.stopLoop();
    EXPECT_TRUE(waitFor([&] { return !player.isDeviceOpen(); }, std::chrono::seconds(5)));
}

// Sounds keep coming at the moments the worker closes and opens the device: each one plays, and
// what is still waiting when the player goes is freed.
TEST(SoundPlayer, SoundsArrivingWhileTheDeviceClosesAreAllPlayed)
{
    auto wav = makeWav(5);
    const std::size_t kSounds = 60;
    {
        SoundPlayer player(std::chrono::milliseconds(1));
        ASSERT_TRUE(player.isOpened());
        std::mt19937 rng(45);
        for (std::size_t i = 0; i < kSounds; ++i) {
            // A sound with every channel taken is refused by design; that is not what is tested.
            ASSERT_TRUE(waitFor([&] { return player.findFreeChannel() != -1; }, std::chrono::seconds(5)));
            player.playMemory(wav.data(), static_cast<int>(wav.size()), -1, false);
            player.collectFinished();
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 12000));
        }
        ASSERT_TRUE(waitFor([&] { return player.soundsStarted() == kSounds; }, std::chrono::seconds(10)))
            << player.soundsStarted() << " of " << kSounds;
        EXPECT_GT(player.deviceOpenings(), 1) << "the device never closed between the sounds";
        player.close();
        EXPECT_EQ(player.chunksAlive(), 0u);
    }
    for (int i = 0; i < 20; ++i) {
        SoundPlayer player(std::chrono::milliseconds(1));
        ASSERT_TRUE(player.isOpened());
        ASSERT_TRUE(waitFor([&] { return !player.isDeviceOpen(); }, std::chrono::seconds(5)));
        player.playLoop(wav.data(), static_cast<int>(wav.size()));
        // Gone while the worker may be opening the device for the loop.
    }
}

TEST(SoundManager, AMissingVoiceFileStopsTheVoiceLineThatPlays)
{
    SingletonT<SoundPlayer>::create();
    SoundPlayer& player = *SingletonT<SoundPlayer>::getInstance();
    ASSERT_TRUE(player.isOpened());
    TestDir dir;
    auto wav = makeWav(3000);
    std::ofstream(dir.file("voice.wav"), std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), wav.size());
    auto wide = [](const std::string& s) { return std::wstring(s.begin(), s.end()); };

    SoundManager manager;
    manager.playVoiceFile(wide(dir.file("voice.wav")));
    EXPECT_TRUE(player.isChannelBusy(1));
    manager.playFile(wide(dir.file("voice.wav")));
    EXPECT_TRUE(player.isChannelBusy(2));
    manager.playVoiceFile(wide(dir.file("no-such-voice.wav")));
    EXPECT_FALSE(player.isChannelBusy(1));
    EXPECT_TRUE(player.isChannelBusy(2)) << "effects keep playing";
    SingletonT<SoundPlayer>::destroy();
}

// A sound that cannot be played is named in the log, once however often it is asked for.
TEST(SoundManager, ASoundThatCannotBePlayedIsNamedInTheLogOnce)
{
    TestDir dir;
    const std::string missing = dir.file("no-such-click.wav");
    logictest::LogCapture log;
    SoundManager manager;
    for (int i = 0; i < 3; ++i) {
        manager.playFile(std::wstring(missing.begin(), missing.end()));
        manager.playSoundByKey("no_such_sound_key");
    }
    const std::vector<std::string> lines = log.lines();
    auto count = [&](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_EQ(count("sound file " + missing + " is missing or cannot be read"), 1);
    EXPECT_EQ(count("sound no_such_sound_key has no file in game.ini"), 1);
}
