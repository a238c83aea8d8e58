#include "logic/UserStatsData.h"

#include "logic/UserStatsJson.h"

#include <boost/property_tree/ptree.hpp>

namespace UserStatsData {

namespace {

using boost::property_tree::ptree;

// Numbers always in decimal (an 8-bit member too, never as a character).
void put(ptree& tree, const char* key, uint64_t value) { tree.put(key, std::to_string(value)); }
void putSigned(ptree& tree, const char* key, int64_t value) { tree.put(key, std::to_string(value)); }
void putText(ptree& tree, const char* key, const std::string& value) { tree.put(key, value); }
void putFlag(ptree& tree, const char* key, bool value) { tree.put(key, std::string(value ? "true" : "false")); }

ptree kdaTree(const KdaStats& kda)
{
    ptree t;
    put(t, "K", kda.K);
    put(t, "D", kda.D);
    put(t, "A", kda.A);
    return t;
}

ptree playerTree(const PlayerStats& p)
{
    ptree t;
    putText(t, "heroName_", p.heroName_);
    put(t, "team_", p.team_);
    put(t, "heroLevel_", p.heroLevel_);
    ptree items;
    for (const std::string& item : p.items_)
        items.push_back(ptree::value_type("", ptree(item)));
    t.add_child("items_", items);
    t.add_child("kda_", kdaTree(p.kda_));
    put(t, "creepKilled_", p.creepKilled_);
    put(t, "creepDenied_", p.creepDenied_);
    put(t, "dmgOutput_", p.dmgOutput_);
    put(t, "goldEarned_", p.goldEarned_);
    return t;
}

ptree startTree(uint32_t zuId)
{
    ptree t;
    put(t, "zuID_", zuId);
    return t;
}

} // namespace

UserStatsBase::~UserStatsBase() = default;

std::string UserStatsBase::toJson(uint32_t zuId) const
{
    ptree tree = writeTree(zuId);
    tree.put("partner_", partner_);
    return std::to_string(kind_) + ":" + writeCompactJson(tree);
}

const char* selfAssessmentText(uint32_t value)
{
    switch (value) {
    case 1: return "Vorlier";
    case 2: return "Pellaner";
    case 3: return "Advanced";
    default: return "Newbie";
    }
}

ptree UserStatsLogin::writeTree(uint32_t zuId) const
{
    ptree t = startTree(zuId);
    put(t, "loginTime_", loginTime_);
    putText(t, "userName_", userName_);
    put(t, "loginType_", loginType_);
    putText(t, "partnerName_", partnerName_);
    return t;
}

ptree UserStatsPremade::writeTree(uint32_t zuId) const
{
    ptree t = startTree(zuId);
    put(t, "premadeStartTime_", premadeStartTime_);
    put(t, "playerCount_", playerCount_);
    put(t, "inviteSend_", inviteSend_);
    put(t, "msgSend_", msgSend_);
    put(t, "disbandDur_", disbandDur_);
    put(t, "premadeDur_", premadeDur_);
    put(t, "groupMmDur_", groupMmDur_);
    return t;
}

ptree UserStatsMatchMaking::writeTree(uint32_t zuId) const
{
    ptree t = startTree(zuId);
    put(t, "mmStartTime_", mmStartTime_);
    put(t, "mmDur_", mmDur_);
    put(t, "gameStartTime_", gameStartTime_);
    return t;
}

ptree UserStatsHeroPicking::writeTree(uint32_t zuId) const
{
    ptree t = startTree(zuId);
    put(t, "hpStartTime_", hpStartTime_);
    put(t, "phQuitDur_", phQuitDur_);
    put(t, "selectHeroDur_", selectHeroDur_);
    put(t, "allReadyDur_", allReadyDur_);
    put(t, "isLeaver_", isLeaver_);
    put(t, "isRandom_", isRandom_);
    put(t, "msgSend_", msgSend_);
    return t;
}

ptree UserStatsMatch::writeTree(uint32_t zuId) const
{
    ptree t = startTree(zuId);
    put(t, "matchId_", matchId_);
    putText(t, "map_", map_);
    put(t, "duration_", duration_);
    put(t, "winningTeam_", winningTeam_);
    t.add_child("team1kda_", kdaTree(team1kda_));
    put(t, "team1gold_", team1gold_);
    t.add_child("team2kda_", kdaTree(team2kda_));
    put(t, "team2gold_", team2gold_);
    put(t, "startTime", startTime);
    put(t, "loadFinshTime", loadFinshTime);
    put(t, "matchEndTime", matchEndTime);
    put(t, "isWin", isWin);
    put(t, "isTutorial", isTutorial);
    put(t, "isTutorialFinished", isTutorialFinished);
    put(t, "matchClass", matchClass);
    put(t, "aiDifficulty", aiDifficulty);
    ptree players;
    for (const PlayerStats& p : players_)
        players.push_back(ptree::value_type("", playerTree(p)));
    t.add_child("players_", players);
    return t;
}

ptree UserStatsSession::writeTree(uint32_t zuId) const
{
    ptree t = startTree(zuId);
    put(t, "onlineDur_", onlineDur_);
    put(t, "inviteRecv_", inviteRecv_);
    put(t, "inviteAccept_", inviteAccept_);
    put(t, "soloGame_", soloGame_);
    put(t, "premadeGame_", premadeGame_);
    put(t, "finished_", finished_);
    put(t, "reconnect_", reconnect_);
    put(t, "disconnect_", disconnect_);
    put(t, "reconnectFail_", reconnectFail_);
    return t;
}

ptree UserStatsFirstLogin::writeTree(uint32_t zuId) const
{
    ptree t = startTree(zuId);
    put(t, "isFinished_", isFinished_);
    put(t, "currPage_", currPage_);
    putText(t, "selfAssesment_", selfAssessmentText(selfAssesment_));
    return t;
}

ptree UserStatsLauncherUpdater::writeTree(uint32_t zuId) const
{
    ptree t = startTree(zuId);
    putText(t, "macAddress_", macAddress_);
    putText(t, "stage_", stage_);
    putFlag(t, "updateResource_", updateResource_);
    putFlag(t, "updateVersion_", updateVersion_);
    put(t, "updateResourceStartTime_", updateResourceStartTime_);
    put(t, "updateResourceEndTime_", updateResourceEndTime_);
    put(t, "updateVersionStartTime_", updateVersionStartTime_);
    put(t, "updateVersionEndTime_", updateVersionEndTime_);
    putFlag(t, "wickLoginFinished_", wickLoginFinished_);
    return t;
}

ptree FatalHttpError::writeTree(uint32_t zuId) const
{
    ptree t = startTree(zuId);
    put(t, "request", request);
    putSigned(t, "error code", errorCode);
    putSigned(t, "error reason", errorReason);
    putFlag(t, "silent", silent);
    putText(t, "url", url);
    return t;
}

} // namespace UserStatsData
