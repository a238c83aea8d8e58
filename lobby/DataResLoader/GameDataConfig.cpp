/*
 * Fills the game data sections from their XML files and answers queries that combine or convert
 * their records. A getter's first call runs load, which looks up the path for the kind, reads the
 * whole file into memory and hands it to parseSection, and that picks the reader for the kind. The
 * readers write straight into the member sections, while the started and finished flags are set by
 * the getters around load, not by load itself. Queries go through the getters, so they may trigger
 * a read, and they copy what they return out of the records.
 */
#include "DataResLoader/GameDataConfig.h"

#include "DataResLoader/GameDataXmlDocument.h"
#include "FileStore.h"
#include "Msg/Error.h"
#include "SingletonT.h"
#include "config/GameConfig.h"
#include "config/PathConfig.h"
#include "Utils/TextConv.h"

#include <log4cxx/logger.h>

#include <cstdlib>
#include <ctime>
#include <locale>
#include <memory>

// Constructing it reads no file, so it does not need the path configuration during static
// initialisation.
GameDataConfig g_gameDataConfig;

namespace {

// The fatal-error location the main window shows with codes 5 and 6.
const char* const kLoadFile = "DataResLoader\\GameDataConfig.cpp";
const char* const kLoadFunction = "GameDataConfig::load";
// Fixed numbers rather than __LINE__, so the location shown stays the same when code in this file
// moves.
const int kMissingLine = 61;
const int kUnreadableLine = 68;

// One more than the highest GameDataSectionKind. A new kind needs this count, a row in
// sectionPath's table and a case in parseSection.
const int kSectionCount = 11;
const int kQuestionsPerGroup = 15;

// Pairs LoadFile's buffer with FreeFileBuffer; unique_ptr skips the call for a null pointer.
struct FileBufferDeleter
{
    void operator()(char* p) const { FreeFileBuffer(p); }
};

log4cxx::LoggerPtr logger()
{
    static const log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("GameData");
    return l;
}

} // namespace

// The paths are copied from the configuration on the first call and kept, so a later change there
// is not seen. A kind outside 0 to 10 gives an empty path, which load turns into a plain false
// with no log line or fatal error.
std::wstring GameDataConfig::sectionPath(int kind)
{
    static std::wstring table[kSectionCount];
    static bool filled = false;
    if (!filled) {
        const config::PathConfig& paths = *SingletonT<config::PathConfig>::getInstance();
        table[0] = paths.getGameDataAccountIconXMLConfig();
        table[1] = paths.getGameDataHeroRelatedXMLConfig();
        table[2] = paths.getGameDataMapPreviewXMLConfig();
        table[3] = paths.getGameDataMileStoneXMLConfig();
        table[4] = paths.getGameDataFunstatsXMLConfig();
        table[5] = paths.getZuXmlConfig();
        table[6] = paths.getGameDataTutorialQuestionXMLConfig();
        table[7] = paths.getArtifactXml();
        table[8] = paths.getMessagerXml();
        table[9] = paths.getAdditionalCardXml();
        table[10] = paths.getExperienceCardXml();
        filled = true;
    }
    if (kind < 0 || kind >= kSectionCount)
        return std::wstring();
    return table[kind];
}

// Does not look at the section's flags: a direct call reads the file again, and only ensure()
// limits it to once.
bool GameDataConfig::load(int kind)
{
    const std::wstring path = sectionPath(kind);
    if (path.empty())
        return false;
    // The fatal error's text names no file: the log line names the one to mend.
    if (!IsFileExists(path)) {
        LOG4CXX_ERROR(logger(), "game data file " << wideToUtf8(path) << " is missing; its section is empty");
        Msg::Error::Fatal_Error_Notify(5, kLoadFile, kMissingLine, kLoadFunction);
        return false;
    }
    char* data = nullptr;
    std::uint32_t size = 0;
    const bool loaded = LoadFile(path, FileKind::GameData, &data, &size);
    // LoadFile's buffer ends with a zero byte past size, which the in-place parser stops at.
    std::unique_ptr<char, FileBufferDeleter> buffer(data);
    if (!loaded) {
        LOG4CXX_ERROR(logger(), "game data file " << wideToUtf8(path) << " cannot be read; its section is empty");
        Msg::Error::Fatal_Error_Notify(6, kLoadFile, kUnreadableLine, kLoadFunction);
        return false;
    }
    // The buffer is freed when load returns, so no record may keep a pointer into it. Map previews
    // and milestones have no reader here, so their false is not logged as a malformed file.
    const GameDataSectionKind section = static_cast<GameDataSectionKind>(kind);
    if (!parseSection(buffer.get(), static_cast<int>(size), kind) && section != GameDataSectionKind::MapPreview &&
        section != GameDataSectionKind::MileStone)
        LOG4CXX_ERROR(logger(), "game data file " << wideToUtf8(path) << " is malformed; its section is empty");
    return true;
}

bool GameDataConfig::parseSection(char* buffer, int size, int kind)
{
    switch (static_cast<GameDataSectionKind>(kind)) {
    case GameDataSectionKind::AccountIcon:
        return readAccountIconSection(buffer, size, accountIcons_.records, "account_icon");
    case GameDataSectionKind::HeroRelated:
        return readHeroRelatedSection(buffer, size, heroRelated_.records, "hero_related");
    case GameDataSectionKind::FunStats: {
        const bool ok = readFunStatSection(buffer, size, funStats_.records, "fun_stats");
        // Special statistics live in their own map, keyed as before; one already there stays.
        std::map<std::string, FunStatInfo>& ordinary = funStats_.records;
        // Runs even after a failed read. The test is on the record's key field, anywhere in it,
        // not on the map key. The record is copied before erase, which returns the next iterator
        // and so keeps the loop valid.
        for (auto it = ordinary.begin(); it != ordinary.end();) {
            if (it->second.key.find("special_") != std::string::npos) {
                specialFunStats_.records.insert(*it);
                it = ordinary.erase(it);
            } else {
                ++it;
            }
        }
        return ok;
    }
    case GameDataSectionKind::Zu:
        return readZuSection(buffer, size, zuItems_.records, "zu");
    case GameDataSectionKind::TutorialQuestion:
        return readTutorialQuestionSection(buffer, size, tutorialQuestions_.records, "tutorial_questions");
    case GameDataSectionKind::Artifact:
        return readArtifactSection(buffer, size, artifacts_.records, "ArtifactXml");
    case GameDataSectionKind::Messager:
        return readMessagerSection(buffer, size, messagers_.records, "MessagerXml");
    case GameDataSectionKind::AdditionalCard:
        return readAdditionalCardSection(buffer, size, additionalCards_.records, "double_card");
    case GameDataSectionKind::ExperienceCard:
        return readExperienceCardSection(buffer, size, experienceCards_.records, "trial_card");
    // Returns false without touching the buffer, as does a kind outside the enum.
    case GameDataSectionKind::MapPreview:
    case GameDataSectionKind::MileStone:
        break;
    }
    return false;
}

// The outcome of the first five sections is dropped; a failure there shows only in the log and the
// fatal error.
bool GameDataConfig::preload()
{
    getHeroRelated();
    getAccountIcons();
    getExperienceCards();
    getMessagers();
    getArtifacts();
    return !getAdditionalCards().records.empty();
}

void GameDataConfig::getHeroResources(Data::str2listMap_t& out)
{
    const GameDataSection<HeroRelatedInfo>& heroes = getHeroRelated();
    // A section is started but unfinished while its own load runs, so a nested call gets nothing
    // rather than a half-filled map.
    if (!heroes.finished() || heroes.records.empty())
        return;
    for (const auto& hero : heroes.records) {
        std::vector<std::string> skins;
        skins.reserve(hero.second.skins.size());
        for (const auto& skin : hero.second.skins)
            skins.push_back(skin.first);
        out.insert(std::make_pair(hero.first, std::make_pair(std::move(skins), std::atoi(hero.second.orderNo.c_str()))));
    }
}

void GameDataConfig::pickTutorialQuestions(int group, std::list<PickedTutorialQuestion>& out, int count)
{
    const GameDataSection<TutorialQuestionInfo>& questions = getTutorialQuestions();
    if (!questions.finished() || questions.records.empty() || count <= 0)
        return;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // 64-bit so a group number near the integer range cannot overflow.
    const long long first = (static_cast<long long>(group) - 1) * kQuestionsPerGroup;
    for (int i = 0; i < count; ++i) {
        // Group 1 draws from 0 to 14, group 2 from 15 to 29. Draws are independent, so one
        // question can come up twice, and skipped numbers are not drawn again: out may grow by
        // fewer than count.
        const long long number = first + std::rand() % kQuestionsPerGroup;
        const auto found = questions.records.find(std::to_string(number));
        if (found == questions.records.end())
            continue;
        PickedTutorialQuestion picked;
        picked.id = found->second.id;
        picked.title = found->second.title;
        picked.answer = found->second.answer;
        // Options keep their key order but lose the keys; the copies own their text, so a pick
        // does not depend on the section.
        for (const auto& option : found->second.options)
            picked.options.push_back(option.second);
        out.push_back(std::move(picked));
    }
}

std::string GameDataConfig::getHeroIdByName(const std::string& name)
{
    return config::GameConfig::getInstance().getHeroIdByName(name);
}

bool preloadGameData()
{
    return g_gameDataConfig.preload();
}

// The prefix is added before lowering, so the whole lookup key is lower case: "LostTemple" becomes
// "map_losttemple".
std::string lookupGameMapName(const std::string& key)
{
    std::string text = "map_" + key;
    const std::locale locale;
    for (char& c : text)
        c = std::tolower(c, locale);
    return config::GameConfig::getInstance().getGameMapNameByKey(text);
}
