#pragma once
// Plays WAV data on eight mixer channels: 0 the background loop, 1 hero voice lines, 2-7 effects.
#include <cstddef>
#include <future>
#include <mutex>
#include <set>
#include <vector>

#include "SingletonT.h"

struct Mix_Chunk;

// The constructor opens the device on a worker, and the first call that needs it waits for it.
// Played and stopped on the GUI thread; onChannelFinished runs on the mixer's audio thread. The
// channel table is shared by both and guarded by mutex_, which is never held across a mixer call
// (the mixer calls back into us under its own lock). Finished chunks are freed on the GUI thread.
class SoundPlayer
{
public:
    static const int kChannels = 8;

    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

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

    // Waits for the device when it is still being opened.
    bool isOpened() const;
    bool isChannelBusy(int channel) const;
    std::size_t finishedPending() const;
    std::size_t chunksAlive() const;
    float masterFactor() const { return masterFactor_; }

private:
    bool openDevice();
    void awaitDevice() const;
    void applyVolumes();

    mutable std::future<bool> opening_; // the device, opened on a worker by the constructor
    mutable bool opened_ = false;
    Mix_Chunk* channelChunks_[kChannels];
    int backgroundVolume_ = 64;
    int effectVolume_ = 128;
    float masterFactor_ = 1.0f;

    mutable std::mutex mutex_;
    std::set<Mix_Chunk*> live_;          // decoded by us and not yet finished
    std::vector<Mix_Chunk*> finished_;   // finished, waiting to be freed on the GUI thread
};

typedef SingletonT<SoundPlayer> SoundPlayerSingleton;
