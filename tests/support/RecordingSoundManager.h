#pragma once
// A sound manager that records the keys it is asked to play, in order, instead of playing them.
// ScopedRecordingSound puts one into the singleton slot for a test's life.
#include <string>
#include <vector>

#include "Sound/SoundManager.h"

class RecordingSoundManager : public SoundManager
{
public:
    void playSoundByKey(const std::string& key, bool = false) override { keys.push_back(key); }

    std::vector<std::string> keys;
};

class ScopedRecordingSound
{
public:
    ScopedRecordingSound() : recorder_(new RecordingSoundManager)
    {
        SoundManager::replaceInstance(recorder_);
    }
    ~ScopedRecordingSound() { SoundManager::replaceInstance(nullptr); }
    ScopedRecordingSound(const ScopedRecordingSound&) = delete;
    ScopedRecordingSound& operator=(const ScopedRecordingSound&) = delete;

    std::vector<std::string>& keys() { return recorder_->keys; }

private:
    RecordingSoundManager* recorder_; // owned by the singleton slot
};
