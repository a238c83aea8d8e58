/*
 * Turns a usage record into the text that is sent, driven by constant tables that pair a JSON key
 * with a member pointer. toJson calls the record's writeTree, which hands its own table to
 * recordTree; writeFields then walks the table and valueTree converts each value, going back to
 * writeFields for nested structs. Table order is output order, and a member missing from its table
 * is left out without notice. Nothing here changes the record or keeps state between calls.
 */
#include "logic/UserStatsData.h"

#include "logic/UserStatsJson.h"

#include <boost/property_tree/ptree.hpp>

#include <type_traits>
#include <variant>

namespace UserStatsData {

namespace {

using boost::property_tree::ptree;

// A field's member; its type says how the value is written.
template <class R>
using Member = std::variant<uint8_t R::*, uint16_t R::*, uint32_t R::*, int32_t R::*, bool R::*,
                            std::string R::*, std::vector<std::string> R::*, KdaStats R::*,
                            std::vector<PlayerStats> R::*>;

// One written member: its key, the member, and for a number sent as a word the word it maps to.
template <class R>
struct Field
{
    const char* key;
    // The alternative held follows from the member's declared type. A new member type needs an
    // entry in the variant and, unless it is a list, a branch in valueTree.
    Member<R> member;
    // Consulted only for uint32_t members and ignored on other types. Null writes the number
    // itself.
    const char* (*word)(uint32_t) = nullptr;
};

// Declared ahead because valueTree and writeFields call each other for nested structs.
template <class R, size_t N>
void writeFields(ptree& out, const R& record, const Field<R> (&fields)[N]);

// Shared by both team totals of a match and by the kda_ of a player.
constexpr Field<KdaStats> kKdaFields[] = {
    {"K", &KdaStats::K},
    {"D", &KdaStats::D},
    {"A", &KdaStats::A},
};

constexpr Field<PlayerStats> kPlayerFields[] = {
    {"heroName_", &PlayerStats::heroName_},
    {"team_", &PlayerStats::team_},
    {"heroLevel_", &PlayerStats::heroLevel_},
    {"items_", &PlayerStats::items_},
    {"kda_", &PlayerStats::kda_},
    {"creepKilled_", &PlayerStats::creepKilled_},
    {"creepDenied_", &PlayerStats::creepDenied_},
    {"dmgOutput_", &PlayerStats::dmgOutput_},
    {"goldEarned_", &PlayerStats::goldEarned_},
};

// Numbers always in decimal (an 8-bit member too, never as a character), flags as words, a
// list as an array (an empty one as ""), a nested struct as an object.
template <class T>
ptree valueTree(const T& value)
{
    // Tested first because bool also counts as integral and would otherwise go out as 1 or 0.
    if constexpr (std::is_same_v<T, bool>) {
        return ptree(value ? "true" : "false");
    } else if constexpr (std::is_integral_v<T>) {
        return ptree(std::to_string(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return ptree(value);
    } else if constexpr (std::is_same_v<T, KdaStats>) {
        ptree t;
        writeFields(t, value, kKdaFields);
        return t;
    } else if constexpr (std::is_same_v<T, PlayerStats>) {
        ptree t;
        writeFields(t, value, kPlayerFields);
        return t;
    } else {
        // Children with empty keys are how a property tree holds an array. The call recurses per
        // item, so players_ becomes a list of objects, each with its own items_ list.
        ptree list;
        for (const auto& item : value)
            list.push_back(ptree::value_type("", valueTree(item)));
        return list;
    }
}

template <class R, size_t N>
void writeFields(ptree& out, const R& record, const Field<R> (&fields)[N])
{
    for (const Field<R>& field : fields) {
        // visit compiles the lambda for every alternative, so valueTree must accept every type in
        // Member, even one the record does not have. The type test keeps word, which takes a
        // uint32_t, to members of that type.
        ptree value = std::visit(
            [&](auto member) {
                if constexpr (std::is_same_v<decltype(member), uint32_t R::*>) {
                    if (field.word)
                        return ptree(field.word(record.*member));
                }
                return valueTree(record.*member);
            },
            field.member);
        // push_back keeps the order and takes the key as it stands, whereas put would read a dot
        // in it as a path.
        out.push_back(ptree::value_type(field.key, std::move(value)));
    }
}

// The account id first, then the record's own fields in their table's order.
template <class R, size_t N>
ptree recordTree(const R& record, const Field<R> (&fields)[N], uint32_t zuId)
{
    ptree t;
    t.push_back(ptree::value_type("zuID_", valueTree(zuId)));
    writeFields(t, record, fields);
    return t;
}

// partnerName_ is this record's own member, apart from the partner_ that toJson adds.
constexpr Field<UserStatsLogin> kLoginFields[] = {
    {"loginTime_", &UserStatsLogin::loginTime_},
    {"userName_", &UserStatsLogin::userName_},
    {"loginType_", &UserStatsLogin::loginType_},
    {"partnerName_", &UserStatsLogin::partnerName_},
};

constexpr Field<UserStatsPremade> kPremadeFields[] = {
    {"premadeStartTime_", &UserStatsPremade::premadeStartTime_},
    {"playerCount_", &UserStatsPremade::playerCount_},
    {"inviteSend_", &UserStatsPremade::inviteSend_},
    {"msgSend_", &UserStatsPremade::msgSend_},
    {"disbandDur_", &UserStatsPremade::disbandDur_},
    {"premadeDur_", &UserStatsPremade::premadeDur_},
    {"groupMmDur_", &UserStatsPremade::groupMmDur_},
};

constexpr Field<UserStatsMatchMaking> kMatchMakingFields[] = {
    {"mmStartTime_", &UserStatsMatchMaking::mmStartTime_},
    {"mmDur_", &UserStatsMatchMaking::mmDur_},
    {"gameStartTime_", &UserStatsMatchMaking::gameStartTime_},
};

// isLeaver_ and isRandom_ are 8-bit numbers, so they go out as digits rather than as true or
// false.
constexpr Field<UserStatsHeroPicking> kHeroPickingFields[] = {
    {"hpStartTime_", &UserStatsHeroPicking::hpStartTime_},
    {"phQuitDur_", &UserStatsHeroPicking::phQuitDur_},
    {"selectHeroDur_", &UserStatsHeroPicking::selectHeroDur_},
    {"allReadyDur_", &UserStatsHeroPicking::allReadyDur_},
    {"isLeaver_", &UserStatsHeroPicking::isLeaver_},
    {"isRandom_", &UserStatsHeroPicking::isRandom_},
    {"msgSend_", &UserStatsHeroPicking::msgSend_},
};

// lengthKnown_ stays local: it only tells what duration_ holds.
constexpr Field<UserStatsMatch> kMatchFields[] = {
    {"matchId_", &UserStatsMatch::matchId_},
    {"map_", &UserStatsMatch::map_},
    {"duration_", &UserStatsMatch::duration_},
    {"winningTeam_", &UserStatsMatch::winningTeam_},
    {"team1kda_", &UserStatsMatch::team1kda_},
    {"team1gold_", &UserStatsMatch::team1gold_},
    {"team2kda_", &UserStatsMatch::team2kda_},
    {"team2gold_", &UserStatsMatch::team2gold_},
    {"startTime", &UserStatsMatch::startTime},
    {"loadFinshTime", &UserStatsMatch::loadFinshTime},
    {"matchEndTime", &UserStatsMatch::matchEndTime},
    {"isWin", &UserStatsMatch::isWin},
    {"isTutorial", &UserStatsMatch::isTutorial},
    {"isTutorialFinished", &UserStatsMatch::isTutorialFinished},
    {"matchClass", &UserStatsMatch::matchClass},
    {"aiDifficulty", &UserStatsMatch::aiDifficulty},
    {"players_", &UserStatsMatch::players_},
};

// onlineDur_ must be closed before the record is written: until then it holds the login stamp, and
// nothing here can tell the two apart.
constexpr Field<UserStatsSession> kSessionFields[] = {
    {"onlineDur_", &UserStatsSession::onlineDur_},
    {"inviteRecv_", &UserStatsSession::inviteRecv_},
    {"inviteAccept_", &UserStatsSession::inviteAccept_},
    {"soloGame_", &UserStatsSession::soloGame_},
    {"premadeGame_", &UserStatsSession::premadeGame_},
    {"finished_", &UserStatsSession::finished_},
    {"reconnect_", &UserStatsSession::reconnect_},
    {"disconnect_", &UserStatsSession::disconnect_},
    {"reconnectFail_", &UserStatsSession::reconnectFail_},
};

// The server reads these in this order, not the members'.
constexpr Field<UserStatsFirstLogin> kFirstLoginFields[] = {
    {"isFinished_", &UserStatsFirstLogin::isFinished_},
    {"currPage_", &UserStatsFirstLogin::currPage_},
    {"selfAssesment_", &UserStatsFirstLogin::selfAssesment_, selfAssessmentText},
};

// The flags here are bool and go out as words, unlike the 8-bit ones of the match record. Unfilled
// texts are sent with their defaults, NaN for macAddress_ and N/A for stage_.
constexpr Field<UserStatsLauncherUpdater> kLauncherUpdaterFields[] = {
    {"macAddress_", &UserStatsLauncherUpdater::macAddress_},
    {"stage_", &UserStatsLauncherUpdater::stage_},
    {"updateResource_", &UserStatsLauncherUpdater::updateResource_},
    {"updateVersion_", &UserStatsLauncherUpdater::updateVersion_},
    {"updateResourceStartTime_", &UserStatsLauncherUpdater::updateResourceStartTime_},
    {"updateResourceEndTime_", &UserStatsLauncherUpdater::updateResourceEndTime_},
    {"updateVersionStartTime_", &UserStatsLauncherUpdater::updateVersionStartTime_},
    {"updateVersionEndTime_", &UserStatsLauncherUpdater::updateVersionEndTime_},
    {"wickLoginFinished_", &UserStatsLauncherUpdater::wickLoginFinished_},
};

// Two keys contain a space and so differ from their members' names. Both hold signed values, so -1
// keeps its minus sign.
constexpr Field<FatalHttpError> kFatalHttpErrorFields[] = {
    {"request", &FatalHttpError::request},
    {"error code", &FatalHttpError::errorCode},
    {"error reason", &FatalHttpError::errorReason},
    {"silent", &FatalHttpError::silent},
    {"url", &FatalHttpError::url},
};

} // namespace

UserStatsBase::~UserStatsBase() = default;

// Neither checks complete_ nor fills partner_; sendUserStats does both before the call. An
// exception thrown while writing goes up to it, and it drops the record. A session record, kind 5,
// begins with 5: and then the object.
std::string UserStatsBase::toJson(uint32_t zuId) const
{
    ptree tree = writeTree(zuId);
    // No table has a partner_ key, so put appends a new last member instead of replacing one.
    tree.put("partner_", partner_);
    return std::to_string(kind_) + ":" + writeCompactJson(tree);
}

// Values 0 and 7 both give Newbie. The results are string literals, so the pointer stays valid,
// and their spelling is part of the sent text.
const char* selfAssessmentText(uint32_t value)
{
    switch (value) {
    case 1: return "Vorlier";
    case 2: return "Pellaner";
    case 3: return "Advanced";
    default: return "Newbie";
    }
}

// The type of *this fixes R, so passing another record type's table does not compile. A new record
// type needs its own table and an override like these.
ptree UserStatsLogin::writeTree(uint32_t zuId) const { return recordTree(*this, kLoginFields, zuId); }
ptree UserStatsPremade::writeTree(uint32_t zuId) const { return recordTree(*this, kPremadeFields, zuId); }
ptree UserStatsMatchMaking::writeTree(uint32_t zuId) const { return recordTree(*this, kMatchMakingFields, zuId); }
ptree UserStatsHeroPicking::writeTree(uint32_t zuId) const { return recordTree(*this, kHeroPickingFields, zuId); }
ptree UserStatsMatch::writeTree(uint32_t zuId) const { return recordTree(*this, kMatchFields, zuId); }
ptree UserStatsSession::writeTree(uint32_t zuId) const { return recordTree(*this, kSessionFields, zuId); }
ptree UserStatsFirstLogin::writeTree(uint32_t zuId) const { return recordTree(*this, kFirstLoginFields, zuId); }
ptree UserStatsLauncherUpdater::writeTree(uint32_t zuId) const
{
    return recordTree(*this, kLauncherUpdaterFields, zuId);
}
ptree FatalHttpError::writeTree(uint32_t zuId) const { return recordTree(*this, kFatalHttpErrorFields, zuId); }

} // namespace UserStatsData
