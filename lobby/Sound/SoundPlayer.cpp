#include "Sound/SoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <atomic>
#include <dlfcn.h>
#include <memory>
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

SoundPlayer::SoundPlayer(std::chrono::milliseconds idleClose)
    : idleClose_(idleClose)
{
    for (auto& c : channelChunks_)
        c = nullptr;
    masterFactor_ = 1.0f;
    finished_.reserve(kChannels * 4);
    opening_ = firstOpening_.get_future();
}

void SoundPlayer::open()
{
    {
        std::lock_guard<std::mutex> lock(deviceMutex_);
        if (device_ != Device::Waiting || stopping_)
            return;
        device_ = Device::Loading;
    }
    try {
        worker_ = std::thread([this] {
            if (finishLoading(loadMixer()))
                runWorker();
        });
    } catch (const std::system_error&) {
        // No worker: load and open here, and keep the device open for good.
        if (finishLoading(loadMixer()))
            openNow();
    }
}

bool SoundPlayer::finishLoading(bool loaded)
{
    {
        std::lock_guard<std::mutex> lock(deviceMutex_);
        if (loaded) {
            device_ = Device::Closed;
            return true;
        }
        device_ = Device::Failed;
        pending_.clear();
        firstAnswered_ = true;
    }
    firstOpening_.set_value(false);
    return false;
}

void SoundPlayer::openNow()
{
    std::lock_guard<std::mutex> lock(deviceMutex_);
    const bool ok = openDevice();
    noteOpeningLocked(ok);
    std::deque<std::function<void()>> jobs;
    jobs.swap(pending_);
    if (ok)
        for (auto& job : jobs)
            job();
}

void SoundPlayer::noteOpeningLocked(bool ok)
{
    const bool first = openings_ == 0 && device_ != Device::Failed && !firstAnswered_;
    if (ok) {
        device_ = Device::Open;
        ++openings_;
        applyVolumesLocked();
    } else if (first) {
        // No device at the first try: the lobby runs silent.
        device_ = Device::Failed;
        pending_.clear();
    } else {
        device_ = Device::Closed;
        LOG4CXX_WARN(log4cxx::Logger::getLogger("Sound"),
                     "The audio device does not open again; " << pending_.size() << " sounds are not played");
    }
    if (first) {
        firstAnswered_ = true;
        firstOpening_.set_value(ok);
    }
}

bool SoundPlayer::openDevice()
{
    if (!loadMixer())
        return false;
    // SDL would take SIGINT and SIGTERM for its event queue, which nobody reads here.
    mix.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (mix.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (mix.Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 256) != 0) {
        mix.SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false; // no audio device: the lobby runs silent
    }
    mix.Mix_AllocateChannels(kChannels);
    g_player.store(this);
    mix.Mix_ChannelFinished(channelFinishedTrampoline);
    return true;
}

void SoundPlayer::touch()
{
    lastSound_.store(std::chrono::steady_clock::now().time_since_epoch().count());
}

bool SoundPlayer::silent() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return live_.empty();
}

// Opens the device for what was asked while it was closed (the first time, or after idleness), and
// closes it after idleClose_ without a sound. While something plays it only looks again every
// idleClose_.
void SoundPlayer::runWorker()
{
    using Clock = std::chrono::steady_clock;
    std::unique_lock<std::mutex> lock(deviceMutex_);
    while (!stopping_) {
        if (!pending_.empty()) {
            if (device_ == Device::Closed) {
                device_ = Device::Opening;
                lock.unlock();
                const bool ok = openDevice();
                lock.lock();
                noteOpeningLocked(ok);
                if (device_ == Device::Failed)
                    return;
            }
            std::deque<std::function<void()>> jobs;
            jobs.swap(pending_);
            if (device_ == Device::Open) {
                for (auto& job : jobs)
                    job();
            }
            touch();
            continue;
        }
        if (device_ != Device::Open) {
            wake_.wait(lock);
            continue;
        }
        const Clock::time_point quietUntil = Clock::time_point(Clock::duration(lastSound_.load())) + idleClose_;
        const bool quiet = silent();
        if (quiet && Clock::now() >= quietUntil) {
            closeDeviceLocked();
            continue;
        }
        wake_.wait_until(lock, quiet ? quietUntil : Clock::now() + idleClose_);
    }
}

void SoundPlayer::closeDeviceLocked()
{
    mix.Mix_HaltChannel(-1);
    collectFinishedLocked();
    mix.Mix_CloseAudio();
    mix.SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = Device::Closed;
}

void SoundPlayer::awaitDevice()
{
    open();
    {
        std::lock_guard<std::mutex> lock(deviceMutex_);
        if (stopping_ || !opening_.valid())
            return; // closed, or answered before
        // The device opens at the first thing asked of it; this asks for nothing but the opening.
        if (!firstAnswered_ && pending_.empty()) {
            pending_.push_back([] {});
            wake_.notify_all();
        }
    }
    opened_ = opening_.get();
}

bool SoundPlayer::isOpened()
{
    awaitDevice();
    return opened_;
}

bool SoundPlayer::isDeviceOpen() const
{
    std::lock_guard<std::mutex> lock(deviceMutex_);
    return device_ == Device::Open;
}

int SoundPlayer::deviceOpenings() const
{
    std::lock_guard<std::mutex> lock(deviceMutex_);
    return openings_;
}

std::size_t SoundPlayer::soundsStarted() const
{
    std::lock_guard<std::mutex> lock(deviceMutex_);
    return started_;
}

SoundPlayer::~SoundPlayer()
{
    close();
}

void SoundPlayer::close()
{
    {
        std::lock_guard<std::mutex> lock(deviceMutex_);
        stopping_ = true;
        pending_.clear();
    }
    wake_.notify_all();
    // The worker ends after its first opening at the latest.
    if (worker_.joinable())
        worker_.join();
    opening_ = std::future<bool>();
    {
        std::lock_guard<std::mutex> lock(deviceMutex_);
        if (device_ == Device::Open) {
            mix.Mix_HaltChannel(-1);
            mix.Mix_ChannelFinished(nullptr);
            mix.Mix_CloseAudio();
            mix.SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        if (device_ != Device::Failed)
            device_ = Device::Closed;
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
}

void SoundPlayer::applyVolumesLocked()
{
    mix.Mix_Volume(0, static_cast<int>(masterFactor_ * backgroundVolume_));
    for (int ch = 1; ch < kChannels; ++ch)
        mix.Mix_Volume(ch, static_cast<int>(masterFactor_ * effectVolume_));
}

void SoundPlayer::setMute(bool muted)
{
    std::lock_guard<std::mutex> lock(deviceMutex_);
    masterFactor_ = muted ? 0.0f : 1.0f;
    // A device not open yet, or closed for now, takes it when it opens.
    if (device_ == Device::Open)
        applyVolumesLocked();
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
    if (!data || size <= 0)
        return;
    std::lock_guard<std::mutex> lock(deviceMutex_);
    if (stopping_ || device_ == Device::Failed)
        return;
    if (device_ == Device::Open && pending_.empty()) {
        playLocked(data, size, channel, loop);
        return;
    }
    // Not open yet, or closed for idleness: played from a copy when it opens (the caller's buffer
    // is freed when we return), without the caller waiting for it.
    auto bytes = std::make_shared<std::vector<unsigned char>>(static_cast<const unsigned char*>(data),
                                                              static_cast<const unsigned char*>(data) + size);
    pending_.push_back(
        [this, bytes, channel, loop] { playLocked(bytes->data(), static_cast<int>(bytes->size()), channel, loop); });
    wake_.notify_all();
}

void SoundPlayer::playLocked(const void* data, int size, int channel, bool loop)
{
    touch();
    collectFinishedLocked();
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
    if (played >= 0)
        ++started_;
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

void SoundPlayer::haltLocked(int channel)
{
    mix.Mix_HaltChannel(channel);
    collectFinishedLocked();
}

void SoundPlayer::halt(int channel)
{
    std::lock_guard<std::mutex> lock(deviceMutex_);
    if (stopping_ || device_ == Device::Failed)
        return;
    if (device_ == Device::Open && pending_.empty())
        haltLocked(channel);
    else if (!pending_.empty())
        pending_.push_back([this, channel] { haltLocked(channel); }); // after the sounds queued before it
    // else not open and nothing waiting: nothing plays on the channel
}

void SoundPlayer::stopLoop()
{
    halt(0);
}

void SoundPlayer::stopVoice()
{
    halt(1);
}

void SoundPlayer::onChannelFinished(int channel)
{
    if (channel < 0 || channel >= kChannels)
        return;
    // The mixer still names the chunk that ended on this channel while it calls us.
    Mix_Chunk* chunk = mix.Mix_GetChunk(channel);
    touch();
    std::lock_guard<std::mutex> lock(mutex_);
    if (chunk && live_.erase(chunk)) {
        finished_.push_back(chunk);
        if (channelChunks_[channel] == chunk)
            channelChunks_[channel] = nullptr;
    }
}

void SoundPlayer::collectFinished()
{
    std::lock_guard<std::mutex> lock(deviceMutex_);
    // While the worker opens the device the mixer is not ours to call; the next call frees them.
    if (device_ == Device::Open || device_ == Device::Closed)
        collectFinishedLocked();
}

void SoundPlayer::collectFinishedLocked()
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
