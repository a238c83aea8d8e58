#pragma once
// The widgets' face of sound: keys and heroes become files, files become sound.
#include <string>

#include "SingletonT.h"

// Used on the GUI thread.
class SoundManager
{
public:
    virtual ~SoundManager() = default;

    // The one sound manager, made on first use and kept for the program's life.
    static SoundManager* instance();
    // Puts another manager (a recording one in tests) into the singleton slot; takes ownership.
    // The previous one is freed; null puts back a plain manager.
    static void replaceInstance(SoundManager* manager);

    // The last argument of the play operations is accepted and has no effect.
    virtual void playSoundByKey(const std::string& key, bool = false);
    void playFile(const std::wstring& path, bool = false);
    void playBackgroundLoop(const std::string& key, bool = false);
    void stopBackgroundLoop();
    virtual void playHeroSelectSound(const std::string& hero, int index, bool = false);
    virtual void playConfirmationSound(const std::string& hero, int index, bool = false);
    // A hero without this voice file stops the voice line that was playing.
    void playVoiceFile(const std::wstring& path, bool = false);
};

typedef SingletonT<SoundManager> SoundManagerSingleton;
