#include "Sound/SoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <atomic>
#include <system_error>

namespace {
// The mixer's callback has no user pointer; the one open player is reached through this.
std::atomic<SoundPlayer*> g_player{nullptr};

void channelFinishedTrampoline(int channel)
{
    if (SoundPlayer* p = g_player.load())
        p->onChannelFinished(channel);
}
} // namespace

SoundPlayer::SoundPlayer()
{
    for (auto& c : channelChunks_)
        c = nullptr;
    masterFactor_ = 1.0f;
    finished_.reserve(kChannels * 4);
    // Opening the device (and, with a sound server, reaching it) is off the start-up's path: the
    // window is built meanwhile, and the first use waits for the device.
    try {
        opening_ = std::async(std::launch::async, [this] { return openDevice(); });
    } catch (const std::system_error&) {
        opened_ = openDevice();
    }
}

bool SoundPlayer::openDevice()
{
    // SDL would take SIGINT and SIGTERM for its event queue, which nobody reads here.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 256) != 0)
        return false; // no audio device: the lobby runs silent
    Mix_AllocateChannels(kChannels);
    Mix_Volume(0, backgroundVolume_);
    for (int ch = 1; ch < kChannels; ++ch)
        Mix_Volume(ch, effectVolume_);
    g_player.store(this);
    Mix_ChannelFinished(channelFinishedTrampoline);
    return true;
}

void SoundPlayer::awaitDevice() const
{
    if (opening_.valid())
        opened_ = opening_.get();
}

bool SoundPlayer::isOpened() const
{
    awaitDevice();
    return opened_;
}

SoundPlayer::~SoundPlayer()
{
    close();
}

void SoundPlayer::close()
{
    awaitDevice();
    if (opened_) {
        Mix_HaltChannel(-1);
        Mix_ChannelFinished(nullptr);
        Mix_CloseAudio();
        opened_ = false;
    }
    g_player.store(nullptr);
    std::vector<Mix_Chunk*> all;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        all.assign(live_.begin(), live_.end());
        all.insert(all.end(), finished_.begin(), finished_.end());
        live_.clear();
        finished_.clear();
        for (auto& c : channelChunks_)
            c = nullptr;
    }
    for (Mix_Chunk* c : all)
        Mix_FreeChunk(c);
    if (SDL_WasInit(SDL_INIT_AUDIO))
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundPlayer::applyVolumes()
{
    if (!isOpened())
        return;
    Mix_Volume(0, static_cast<int>(masterFactor_ * backgroundVolume_));
    for (int ch = 1; ch < kChannels; ++ch)
        Mix_Volume(ch, static_cast<int>(masterFactor_ * effectVolume_));
}

void SoundPlayer::setMute(bool muted)
{
    masterFactor_ = muted ? 0.0f : 1.0f;
    applyVolumes();
}

int SoundPlayer::findFreeChannel() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (int ch = 2; ch < kChannels; ++ch)
        if (!channelChunks_[ch])
            return ch;
    return -1;
}

void SoundPlayer::playMemory(const void* data, int size, int channel, bool loop)
{
    if (!isOpened() || !data || size <= 0)
        return;
    collectFinished();
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(data, size), 1);
    if (!chunk)
        return;
    int loops = loop ? -1 : 0;
    if (channel == -1)
        channel = findFreeChannel();
    if (channel < -1 || channel >= kChannels)
        channel = -1;
    {
        // Known before it plays, so a sound that ends at once is still recognised as ours.
        std::lock_guard<std::mutex> lock(mutex_);
        live_.insert(chunk);
    }
    int played = Mix_PlayChannel(channel, chunk, loops);
    bool freeNow = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (played < 0 || played >= kChannels) {
            live_.erase(chunk);
            freeNow = true;
        } else if (live_.count(chunk)) {
            channelChunks_[played] = chunk;
        }
    }
    if (freeNow && played < 0)
        Mix_FreeChunk(chunk);
}

void SoundPlayer::playVoice(const void* data, int size)
{
    playMemory(data, size, 1, false);
}

void SoundPlayer::playLoop(const void* data, int size)
{
    playMemory(data, size, 0, true);
}

void SoundPlayer::stopLoop()
{
    if (isOpened())
        Mix_HaltChannel(0);
    collectFinished();
}

void SoundPlayer::stopVoice()
{
    if (isOpened())
        Mix_HaltChannel(1);
    collectFinished();
}

void SoundPlayer::onChannelFinished(int channel)
{
    if (channel < 0 || channel >= kChannels)
        return;
    // The mixer still names the chunk that ended on this channel while it calls us.
    Mix_Chunk* chunk = Mix_GetChunk(channel);
    std::lock_guard<std::mutex> lock(mutex_);
    if (chunk && live_.erase(chunk)) {
        finished_.push_back(chunk);
        if (channelChunks_[channel] == chunk)
            channelChunks_[channel] = nullptr;
    }
}

void SoundPlayer::collectFinished()
{
    std::vector<Mix_Chunk*> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done.swap(finished_);
        finished_.reserve(kChannels * 4);
    }
    for (Mix_Chunk* c : done)
        Mix_FreeChunk(c);
}

bool SoundPlayer::isChannelBusy(int channel) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return channel >= 0 && channel < kChannels && channelChunks_[channel] != nullptr;
}

std::size_t SoundPlayer::finishedPending() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return finished_.size();
}

std::size_t SoundPlayer::chunksAlive() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return live_.size() + finished_.size();
}
