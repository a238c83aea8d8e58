#include "Sound/SoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <atomic>
#include <dlfcn.h>
#include <mutex>
#include <system_error>

#include <log4cxx/logger.h>

namespace {

// The mixer and SDL are loaded by the worker that opens the device rather than by the dynamic
// loader before main: with their codecs and sound servers they are some forty libraries the first
// window does not need. Every call below goes through this table, filled once by loadMixer.
#define LOBBY_MIXER_FUNCTIONS(X)                                                                                      \
    X(SDL_SetHint)                                                                                                    \
    X(SDL_InitSubSystem)                                                                                              \
    X(SDL_WasInit)                                                                                                    \
    X(SDL_QuitSubSystem)                                                                                              \
    X(SDL_RWFromConstMem)                                                                                             \
    X(Mix_OpenAudio)                                                                                                  \
    X(Mix_AllocateChannels)                                                                                           \
    X(Mix_Volume)                                                                                                     \
    X(Mix_ChannelFinished)                                                                                            \
    X(Mix_HaltChannel)                                                                                                \
    X(Mix_CloseAudio)                                                                                                 \
    X(Mix_FreeChunk)                                                                                                  \
    X(Mix_LoadWAV_RW)                                                                                                 \
    X(Mix_PlayChannel)                                                                                                \
    X(Mix_GetChunk)

struct MixerLibrary
{
#define LOBBY_MIXER_MEMBER(name) decltype(&::name) name = nullptr;
    LOBBY_MIXER_FUNCTIONS(LOBBY_MIXER_MEMBER)
#undef LOBBY_MIXER_MEMBER
    bool loaded = false;
};

MixerLibrary mixerLibrary;
std::once_flag mixerLoad;

// True when every function was found. The library stays loaded for the program's life.
bool loadMixer()
{
    std::call_once(mixerLoad, [] {
        void* handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            LOG4CXX_WARN(log4cxx::Logger::getLogger("Sound"),
                         "The sound mixer library does not load, the lobby runs silent: " << (why ? why : "?"));
            return;
        }
        MixerLibrary table;
        bool complete = true;
        // The handle also finds SDL's own functions: the mixer depends on SDL.
#define LOBBY_MIXER_RESOLVE(name)                                                                                     \
    table.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                                          \
    complete = complete && table.name;
        LOBBY_MIXER_FUNCTIONS(LOBBY_MIXER_RESOLVE)
#undef LOBBY_MIXER_RESOLVE
        if (!complete) {
            LOG4CXX_WARN(log4cxx::Logger::getLogger("Sound"),
                         "The sound mixer library lacks functions the lobby uses; it runs silent");
            return;
        }
        table.loaded = true;
        mixerLibrary = table;
    });
    return mixerLibrary.loaded;
}

const MixerLibrary& mix = mixerLibrary;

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
    if (!loadMixer())
        return false;
    // SDL would take SIGINT and SIGTERM for its event queue, which nobody reads here.
    mix.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    mix.SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (mix.Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 256) != 0)
        return false; // no audio device: the lobby runs silent
    mix.Mix_AllocateChannels(kChannels);
    mix.Mix_Volume(0, backgroundVolume_);
    for (int ch = 1; ch < kChannels; ++ch)
        mix.Mix_Volume(ch, effectVolume_);
    g_player.store(this);
    mix.Mix_ChannelFinished(channelFinishedTrampoline);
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
        mix.Mix_HaltChannel(-1);
        mix.Mix_ChannelFinished(nullptr);
        mix.Mix_CloseAudio();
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
        mix.Mix_FreeChunk(c);
    if (mix.loaded && mix.SDL_WasInit(SDL_INIT_AUDIO))
        mix.SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundPlayer::applyVolumes()
{
    if (!isOpened())
        return;
    mix.Mix_Volume(0, static_cast<int>(masterFactor_ * backgroundVolume_));
    for (int ch = 1; ch < kChannels; ++ch)
        mix.Mix_Volume(ch, static_cast<int>(masterFactor_ * effectVolume_));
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
    Mix_Chunk* chunk = mix.Mix_LoadWAV_RW(mix.SDL_RWFromConstMem(data, size), 1);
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
    int played = mix.Mix_PlayChannel(channel, chunk, loops);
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
        mix.Mix_FreeChunk(chunk);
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
        mix.Mix_HaltChannel(0);
    collectFinished();
}

void SoundPlayer::stopVoice()
{
    if (isOpened())
        mix.Mix_HaltChannel(1);
    collectFinished();
}

void SoundPlayer::onChannelFinished(int channel)
{
    if (channel < 0 || channel >= kChannels)
        return;
    // The mixer still names the chunk that ended on this channel while it calls us.
    Mix_Chunk* chunk = mix.Mix_GetChunk(channel);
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
        mix.Mix_FreeChunk(c);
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
