/*
 * Turns a sound key, a hero's voice line or a path into bytes in memory and hands them to the
 * shared SoundPlayer. Effects take a free channel, while the background loop and the voice line
 * have one of their own and are stopped separately. A sound that cannot be found or read is
 * skipped without telling the caller.
 */
#include "Sound/SoundManager.h"

#include "FileStore.h"
#include "Sound/SoundPlayer.h"
#include "config/GameConfig.h"
#include "Utils/TextConv.h"

#include <log4cxx/logger.h>

#include <mutex>
#include <set>

namespace {
SoundPlayer& player()
{
    return *SingletonT<SoundPlayer>::getInstance();
}

// The file of a sound key; a key game.ini does not list is named in the log once.
std::wstring soundOfKey(const std::string& key)
{
    // An empty path is passed on to loadSound, which turns it down without a second warning. A key
    // asked for a hundred times is logged once, as insert reports true just for the first.
    const std::wstring path = config::GameConfig::getInstance().getSoundPathByKey(key);
    if (path.empty()) {
        static std::mutex lock;
        static std::set<std::string> named;
        std::lock_guard<std::mutex> hold(lock);
        if (named.insert(key).second)
            LOG4CXX_WARN(log4cxx::Logger::getLogger("Sound"), "sound " << key << " has no file in game.ini; not played");
    }
    return path;
}

// Reads a sound file whole. One that cannot be read is named in the log once: a hover sound asks
// for it on every move of the mouse.
bool loadSound(const std::wstring& path, unsigned char** data, std::uint32_t* size)
{
    // No warning here: a missing key has been logged by soundOfKey, and a hero without a voice
    // line goes unlogged.
    if (path.empty())
        return false;
    if (LoadFile(path, FileKind::Sound, data, size))
        return true;
    static std::mutex lock;
    static std::set<std::wstring> named;
    std::lock_guard<std::mutex> hold(lock);
    if (named.insert(path).second)
        LOG4CXX_WARN(log4cxx::Logger::getLogger("Sound"),
                     "sound file " << wideToUtf8(path) << " is missing or cannot be read; not played");
    return false;
}
} // namespace

SoundManager* SoundManager::instance()
{
    return SingletonT<SoundManager>::getInstance().get();
}

void SoundManager::replaceInstance(SoundManager* manager)
{
    // The old manager is deleted here, so a pointer obtained earlier from instance() must not be
    // used afterwards.
    SingletonT<SoundManager>::getInstance().reset(manager ? manager : new SoundManager());
}

void SoundManager::playSoundByKey(const std::string& key, bool)
{
    playFile(soundOfKey(key));
}

void SoundManager::playFile(const std::wstring& path, bool)
{
    unsigned char* data = nullptr;
    std::uint32_t size = 0;
    if (!loadSound(path, &data, &size))
        return;
    player().playMemory(data, static_cast<int>(size), -1, false);
    // Can be freed at once: the player either decodes the bytes during the call or keeps its own
    // copy until the device opens.
    FreeFileBuffer(data);
}

void SoundManager::playBackgroundLoop(const std::string& key, bool)
{
    const std::wstring path = soundOfKey(key);
    unsigned char* data = nullptr;
    std::uint32_t size = 0;
    // A loop that cannot be loaded leaves the one now playing alone, unlike playVoiceFile, which
    // stops the current line.
    if (!loadSound(path, &data, &size))
        return;
    player().playLoop(data, static_cast<int>(size));
    FreeFileBuffer(data);
}

void SoundManager::stopBackgroundLoop()
{
    player().stopLoop();
}

void SoundManager::playHeroSelectSound(const std::string& hero, int index, bool)
{
    // An empty path is passed on too, so choosing a hero without a line silences the previous
    // hero's.
    playVoiceFile(config::GameConfig::getInstance().getHeroSelectSoundPath(hero, index));
}

void SoundManager::playConfirmationSound(const std::string& hero, int index, bool)
{
    playVoiceFile(config::GameConfig::getInstance().getConfirmationSound(hero, index));
}

void SoundManager::playVoiceFile(const std::wstring& path, bool)
{
    unsigned char* data = nullptr;
    std::uint32_t size = 0;
    if (!loadSound(path, &data, &size)) {
        player().stopVoice();
        return;
    }
    player().playVoice(data, static_cast<int>(size));
    FreeFileBuffer(data);
}
