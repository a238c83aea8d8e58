#pragma once
// Plays WAV data on eight mixer channels: 0 the background loop, 1 hero voice lines, 2-7 effects.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "SingletonT.h"

struct Mix_Chunk;

// The sound worker loads the mixer once open() is called (the lobby calls it while its first window
// is being built, after Qt's own library loading: a load beside another one waits for the dynamic
// loader's lock, and so does every thread start), and opens the device at the first sound. Nothing
// asked of the player waits for the library or the device: sounds, stops and the mute asked for
// before the device is open are kept and applied the moment it opens, in the order they were
// asked. An open device keeps SDL's audio thread mixing silence a couple of hundred times a
// second, so the worker closes it once nothing has played for idleClose; the next sound opens it
// again the same way. Volumes and mute live here and are applied at every opening.
// Played and stopped on the GUI thread; onChannelFinished runs on the mixer's audio thread. The
// channel table is shared by both and guarded by mutex_, which is never held across a mixer call
// (the mixer calls back into us under its own lock). deviceMutex_ orders our own mixer calls
// against the worker's opening and closing and is taken before mutex_. Finished chunks are freed
// by us, never in the callback.
class SoundPlayer
{
public:
    static const int kChannels = 8;

    explicit SoundPlayer(std::chrono::milliseconds idleClose = std::chrono::seconds(5));
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Starts loading the mixer on the worker; returns at once. Once only.
    void open();
    // Closes the audio device; the object stays but plays nothing more.
    void close();
    void setMute(bool muted);
    // channel -1: the lowest free effect channel, else any channel the mixer finds free.
    void playMemory(const void* data, int size, int channel, bool loop);
    void playVoice(const void* data, int size);
    void playLoop(const void* data, int size);
    void stopLoop();
    void stopVoice();
    int findFreeChannel() const;
    // Called by the mixer when a channel ends or is halted.
    void onChannelFinished(int channel);
    // Frees the chunks whose channels have finished.
    void collectFinished();

    // Whether the player has a device at all: opens it if open() was not called yet and waits for
    // the first opening; an idle player whose device is closed for now still counts.
    bool isOpened();
    // The device itself: false while closed for idleness.
    bool isDeviceOpen() const;
    int deviceOpenings() const;
    // Sounds the mixer accepted on a channel.
    std::size_t soundsStarted() const;
    bool isChannelBusy(int channel) const;
    std::size_t finishedPending() const;
    std::size_t chunksAlive() const;
    float masterFactor() const { return masterFactor_; }

private:
    // Waiting: open() not called yet. Loading: the worker loads the mixer. Closed: loaded, the
    // device not open (not yet, or again after idleness). Failed: no mixer, or no device at the
    // first opening; nothing plays.
    enum class Device { Waiting, Loading, Closed, Opening, Open, Failed };

    bool openDevice();
    void runWorker();
    void awaitDevice();
    // After the mixer's load: true when it loaded.
    bool finishLoading(bool loaded);
    // Without a worker: opens the device on the calling thread.
    void openNow();
    // After an opening, with deviceMutex_ held: the new state, and the first opening's answer.
    void noteOpeningLocked(bool ok);
    bool silent() const;
    void touch();
    // The Locked functions run with deviceMutex_ held and the device open.
    void applyVolumesLocked();
    void playLocked(const void* data, int size, int channel, bool loop);
    void haltLocked(int channel);
    void collectFinishedLocked();
    void closeDeviceLocked();
    void halt(int channel);

    std::promise<bool> firstOpening_;
    std::future<bool> opening_; // the first opening, done by the worker
    bool opened_ = false;       // the first opening's answer, once awaited
    bool firstAnswered_ = false;
    Mix_Chunk* channelChunks_[kChannels];
    int backgroundVolume_ = 64;
    int effectVolume_ = 128;
    float masterFactor_ = 1.0f;
    const std::chrono::milliseconds idleClose_;

    mutable std::mutex deviceMutex_;
    std::condition_variable wake_;
    Device device_ = Device::Waiting;
    std::deque<std::function<void()>> pending_; // asked for while the device was closed
    bool stopping_ = false;
    int openings_ = 0;
    std::size_t started_ = 0;
    std::thread worker_;
    std::atomic<std::chrono::steady_clock::rep> lastSound_{0};

    mutable std::mutex mutex_;
    std::set<Mix_Chunk*> live_;          // decoded by us and not yet finished
    std::vector<Mix_Chunk*> finished_;   // finished, waiting to be freed on the GUI thread
};

typedef SingletonT<SoundPlayer> SoundPlayerSingleton;
