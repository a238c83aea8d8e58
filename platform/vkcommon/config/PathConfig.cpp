/*
 * Turns the entries of path.ini into wide, absolute paths, once, in the constructor. Each entry
 * goes through resolve, which reads the key or its default, puts the executable's directory in
 * front of a relative value and converts the result from UTF-8. Nothing here tests whether a path
 * exists, so a wrong entry shows up only where the path is used.
 */
#include "config/PathConfig.h"

#include "config/ConfigDir.h"
#include "config/WideText.h"

namespace config {

namespace {

// Relative paths are taken from the executable's directory, so the working directory does not matter.
std::wstring resolve(const IniFile& ini, const std::string& key, const std::string& def)
{
    // With the program in /opt/lobby, "game" becomes /opt/lobby/game, while "/srv/game" stays as
    // it is. An empty value counts as relative and gives the directory with a slash at its end.
    const std::string value = ini.getString("path." + key, def);
    if (!value.empty() && value[0] == '/')
        return widen(value);
    return widen(executableDirectory() + "/" + value);
}

} // namespace

PathConfig::PathConfig()
{
    IniFile ini(configFile("path.ini"));
    // The result is not tested, because every read below carries its own default.
    ini.load();
    gameExePath_ = resolve(ini, "game_exe", "game/qor_game");
    gameFolder_ = resolve(ini, "game_folder", "game");
    gameTexturesFolder_ = resolve(ini, "game_textures_folder", "game/textures/");
    // The default stops in the middle of a file name; the value is stored as it stands, with no
    // language or ending added.
    lobbyTranslationPath_ = resolve(ini, "lobby_translation", "translations/lobby_");
    sysTranslationPath_ = resolve(ini, "sys_translation", "translations/qt_zh_CN.qm");
    gameDataResourceConfig_ = resolve(ini, "game_data_resource", "resources/newRes.rcc");
    newLauncherResourceConfig_ = resolve(ini, "new_launcher_resource", "resources/newLauncher.rcc");
    reconnectConfig_ = resolve(ini, "reconnect_config", "reconnect.cfg");
    soundFolder_ = resolve(ini, "sound_folder", "sounds");
    accountIconXml_ = resolve(ini, "account_icon_xml", "game_data/account_icon.xml");
    heroRelatedXml_ = resolve(ini, "hero_related_xml", "game_data/hero_related.xml");
    mapPreviewXml_ = resolve(ini, "map_preview_xml", "game_data/map_preview.xml");
    mileStoneXml_ = resolve(ini, "milestone_xml", "game_data/milestone.xml");
    funstatsXml_ = resolve(ini, "funstats_xml", "game_data/fun_stats.xml");
    zuXml_ = resolve(ini, "zu_xml", "game_data/zu.xml");
    tutorialQuestionXml_ = resolve(ini, "tutorial_question_xml", "game_data/tutorial_questions.xml");
    artifactXml_ = resolve(ini, "artifact_xml", "game_data/artifact.xml");
    messagerXml_ = resolve(ini, "messager_xml", "game_data/messager.xml");
    additionalCardXml_ = resolve(ini, "additional_card_xml", "game_data/double_card.xml");
    experienceCardXml_ = resolve(ini, "experience_card_xml", "game_data/trial_card.xml");
}

} // namespace config
