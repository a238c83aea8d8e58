/*
 * Keeps twenty paths as wide strings that the constructor fills and the getters hand out by
 * reference. No method changes a path afterwards, so the getters need neither a lock nor a copy. A
 * new path needs a field, a getter and a line in the constructor that resolves its key.
 */
#pragma once
// File and folder paths of path.ini, made absolute against the executable's directory.
#include "config/IniFile.h"
#include "SingletonT.h"

#include <string>

namespace config {

// Read once when the singleton is made; read-only afterwards.
class PathConfig
{
public:
    // Reads path.ini itself, so a later change to the file has no effect on an object already
    // made.
    PathConfig();

    // The reference points into this object and is valid as long as the object lives; the same
    // holds for the getters below.
    const std::wstring& getGameExePath() const { return gameExePath_; }
    const std::wstring& getGameFolder() const { return gameFolder_; }
    // The default ends in a slash, unlike that of getGameFolder; a configured value gets no slash
    // added.
    const std::wstring& getGameTexturesFolder() const { return gameTexturesFolder_; }
    const std::wstring& getLobbyTranslationPath() const { return lobbyTranslationPath_; }
    const std::wstring& getSysTranslationPath() const { return sysTranslationPath_; }
    const std::wstring& getGameDataResourceConfig() const { return gameDataResourceConfig_; }
    const std::wstring& getNewLauncherResourceConfig() const { return newLauncherResourceConfig_; }
    const std::wstring& getReconnectConfig() const { return reconnectConfig_; }
    const std::wstring& getSoundFolder() const { return soundFolder_; }

    // Game-data sections, in the order of their section numbers 0 to 10.
    const std::wstring& getGameDataAccountIconXMLConfig() const { return accountIconXml_; }
    const std::wstring& getGameDataHeroRelatedXMLConfig() const { return heroRelatedXml_; }
    const std::wstring& getGameDataMapPreviewXMLConfig() const { return mapPreviewXml_; }
    const std::wstring& getGameDataMileStoneXMLConfig() const { return mileStoneXml_; }
    const std::wstring& getGameDataFunstatsXMLConfig() const { return funstatsXml_; }
    // Section 5, counting the account icons as 0; the names do not all follow one pattern, so go
    // by position.
    const std::wstring& getZuXmlConfig() const { return zuXml_; }
    const std::wstring& getGameDataTutorialQuestionXMLConfig() const { return tutorialQuestionXml_; }
    const std::wstring& getArtifactXml() const { return artifactXml_; }
    const std::wstring& getMessagerXml() const { return messagerXml_; }
    const std::wstring& getAdditionalCardXml() const { return additionalCardXml_; }
    const std::wstring& getExperienceCardXml() const { return experienceCardXml_; }

private:
    // Stored already widened, which is what lets the getters return references instead of
    // converting at each call.
    std::wstring gameExePath_;
    std::wstring gameFolder_;
    std::wstring gameTexturesFolder_;
    std::wstring lobbyTranslationPath_;
    std::wstring sysTranslationPath_;
    std::wstring gameDataResourceConfig_;
    std::wstring newLauncherResourceConfig_;
    std::wstring reconnectConfig_;
    std::wstring soundFolder_;
    // From here on the fields follow the section order of the getters above, 0 to 10.
    std::wstring accountIconXml_;
    std::wstring heroRelatedXml_;
    std::wstring mapPreviewXml_;
    std::wstring mileStoneXml_;
    std::wstring funstatsXml_;
    std::wstring zuXml_;
    std::wstring tutorialQuestionXml_;
    std::wstring artifactXml_;
    std::wstring messagerXml_;
    std::wstring additionalCardXml_;
    std::wstring experienceCardXml_;
};

} // namespace config
