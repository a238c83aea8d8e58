#include "Sound/SoundManager.h"

#include "FileStore.h"
#include "Sound/SoundPlayer.h"
#include "config/GameConfig.h"

namespace {
SoundPlayer& player()
{
    return *SingletonT<SoundPlayer>::getInstance();
}
} // namespace

SoundManager* SoundManager::instance()
{
    return SingletonT<SoundManager>::getInstance().get();
}

void SoundManager::replaceInstance(SoundManager* manager)
{
    SingletonT<SoundManager>::getInstance().reset(manager ? manager : new SoundManager());
}

void SoundManager::playSoundByKey(const std::string& key, bool)
{
    playFile(config::GameConfig::getInstance().getSoundPathByKey(key));
}

void SoundManager::playFile(const std::wstring& path, bool)
{
    unsigned char* data = nullptr;
    std::uint32_t size = 0;
    if (path.empty() || !LoadFile(path, FileKind::Sound, &data, &size))
        return;
    player().playMemory(data, static_cast<int>(size), -1, false);
    FreeFileBuffer(data);
}

void SoundManager::playBackgroundLoop(const std::string& key, bool)
{
    std::wstring path = config::GameConfig::getInstance().getSoundPathByKey(key);
    unsigned char* data = nullptr;
    std::uint32_t size = 0;
    if (path.empty() || !LoadFile(path, FileKind::Sound, &data, &size))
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
    if (path.empty() || !LoadFile(path, FileKind::Sound, &data, &size)) {
        player().stopVoice();
        return;
    }
    player().playVoice(data, static_cast<int>(size));
    FreeFileBuffer(data);
}
