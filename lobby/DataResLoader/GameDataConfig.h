#pragma once
// The game data of the local XML section files: one section per kind, read on first use (six of
// them ahead at start) and kept for the program's life; a section is never read twice, also
// when its first read failed. GUI thread only: nothing here is locked.
#include "DataResLoader/GameDataRecords.h"
#include "Data/str2listMap_t.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

class QImage;

// Section numbers; they index the path table and callers pass them.
enum class GameDataSectionKind : int
{
    AccountIcon = 0,
    HeroRelated = 1,
    MapPreview = 2,
    MileStone = 3,
    FunStats = 4,
    Zu = 5,
    TutorialQuestion = 6,
    Artifact = 7,
    Messager = 8,
    AdditionalCard = 9,
    ExperienceCard = 10
};

template <class Record>
struct GameDataSection
{
    // Bit 0: a load was started. Bit 1: it returned, whatever its outcome.
    static constexpr std::uint32_t kStarted = 1;
    static constexpr std::uint32_t kFinished = 2;

    std::uint32_t flags = 0;
    std::map<std::string, Record> records;

    bool finished() const { return (flags & kFinished) != 0; }
};

struct PickedTutorialQuestion
{
    std::string id;
    std::wstring title;
    std::string answer;
    std::vector<TutorialOptionInfo> options;
};

class GameDataConfig
{
public:
    GameDataConfig() = default;
    GameDataConfig(const GameDataConfig&) = delete;
    GameDataConfig& operator=(const GameDataConfig&) = delete;

    // Reads one section file into its section. Missing file: fatal error 5; unreadable: 6; both
    // give false. A malformed file leaves the section empty and still returns true.
    bool load(int kind);
    // buffer must hold a zero byte at buffer[size]; it is parsed in place.
    bool parseSection(char* buffer, int size, int kind);
    // The configured path of a section (kinds 0 to 10).
    std::wstring sectionPath(int kind);

    GameDataSection<HeroRelatedInfo>& getHeroRelated() { return ensure(heroRelated_, GameDataSectionKind::HeroRelated); }
    GameDataSection<AccountIconInfo>& getAccountIcons() { return ensure(accountIcons_, GameDataSectionKind::AccountIcon); }
    GameDataSection<TutorialQuestionInfo>& getTutorialQuestions()
    {
        return ensure(tutorialQuestions_, GameDataSectionKind::TutorialQuestion);
    }
    GameDataSection<ZuItemInfo>& getZuItems() { return ensure(zuItems_, GameDataSectionKind::Zu); }
    GameDataSection<ArtifactInfo>& getArtifacts() { return ensure(artifacts_, GameDataSectionKind::Artifact); }
    GameDataSection<MessagerInfo>& getMessagers() { return ensure(messagers_, GameDataSectionKind::Messager); }
    GameDataSection<FunStatInfo>& getFunStats() { return ensure(funStats_, GameDataSectionKind::FunStats); }
    // The fun statistics whose key holds "special_"; loaded with (and flagged by) the ordinary ones.
    GameDataSection<FunStatInfo>& getSpecialFunStats()
    {
        ensure(funStats_, GameDataSectionKind::FunStats);
        return specialFunStats_;
    }
    GameDataSection<AdditionalCardInfo>& getAdditionalCards()
    {
        return ensure(additionalCards_, GameDataSectionKind::AdditionalCard);
    }
    GameDataSection<ExperienceCardInfo>& getExperienceCards()
    {
        return ensure(experienceCards_, GameDataSectionKind::ExperienceCard);
    }

    // Hero data, account icons, trial cards, messagers, artifacts, double cards; sections already
    // started are skipped. Returns whether the last section holds data.
    bool preload();

    // One entry per hero: its skin names in order and its orderNo as a number (0 when not one).
    // Entries already in out are kept.
    void getHeroResources(Data::str2listMap_t& out);

    // Draws count questions of a group (groups of fifteen, counted from 1) and appends them; a
    // drawn number without a question is skipped.
    void pickTutorialQuestions(int group, std::list<PickedTutorialQuestion>& out, int count);

    // The hero key of a display name, from the game configuration.
    std::string getHeroIdByName(const std::string& name);
    // The item's DDS texture from the game's texture folder; see loadGameTexture.
    bool loadGameTexture(const std::string& key, QImage& image, int size);

private:
    template <class Record>
    GameDataSection<Record>& ensure(GameDataSection<Record>& section, GameDataSectionKind kind)
    {
        if (!(section.flags & GameDataSection<Record>::kStarted)) {
            section.flags |= GameDataSection<Record>::kStarted;
            load(static_cast<int>(kind));
            section.flags |= GameDataSection<Record>::kFinished;
        }
        return section;
    }

    GameDataSection<HeroRelatedInfo> heroRelated_;
    GameDataSection<AccountIconInfo> accountIcons_;
    GameDataSection<TutorialQuestionInfo> tutorialQuestions_;
    GameDataSection<ZuItemInfo> zuItems_;
    GameDataSection<ArtifactInfo> artifacts_;
    GameDataSection<MessagerInfo> messagers_;
    GameDataSection<FunStatInfo> funStats_;
    GameDataSection<FunStatInfo> specialFunStats_;
    GameDataSection<AdditionalCardInfo> additionalCards_;
    GameDataSection<ExperienceCardInfo> experienceCards_;
};

// The program's one game-data instance.
extern GameDataConfig g_gameDataConfig;

// Preloads the sections of the one instance (see GameDataConfig::preload).
bool preloadGameData();

// The display name of a map key, from the game configuration ("map_" + key, lower case).
std::string lookupGameMapName(const std::string& key);
