#pragma once
// The usage-statistics records: one type per reported activity, kept by kind in the statistics
// service's store and sent as "kind:{json}". A member's name is its JSON key. Records carry no
// lock: they are filled and written on the statistics thread (the first-login page fills its
// payload on the GUI thread before it emits it and never touches it again).
#include <boost/property_tree/ptree_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace UserStatsData {

enum Kind : uint8_t
{
    KindLogin = 0,
    KindPremade = 1,
    KindMatchMaking = 2,
    KindHeroPicking = 3,
    KindMatch = 4,
    KindSession = 5,
    KindFirstLogin = 6,
    KindLauncherUpdater = 7,
    KindFatalHttpError = 8
};

class UserStatsBase
{
public:
    virtual ~UserStatsBase();
    // The record's members under their keys, the account id first.
    virtual boost::property_tree::ptree writeTree(uint32_t zuId) const = 0;
    // "kind:" followed by the tree as compact JSON with "partner_" as its last member.
    std::string toJson(uint32_t zuId) const;

    uint8_t kind_;
    std::string partner_;
    bool complete_ = false;

protected:
    explicit UserStatsBase(uint8_t kind) : kind_(kind) {}
};

struct KdaStats
{
    uint8_t K = 0;
    uint8_t D = 0;
    uint8_t A = 0;
};

struct PlayerStats
{
    std::string heroName_;
    uint8_t team_ = 0;
    uint8_t heroLevel_ = 0;
    std::vector<std::string> items_;
    KdaStats kda_;
    uint16_t creepKilled_ = 0;
    uint16_t creepDenied_ = 0;
    uint32_t dmgOutput_ = 0;
    uint32_t goldEarned_ = 0;
};

class UserStatsLogin : public UserStatsBase
{
public:
    static constexpr uint8_t Kind = KindLogin;
    UserStatsLogin() : UserStatsBase(Kind) {}
    boost::property_tree::ptree writeTree(uint32_t zuId) const override;

    uint32_t loginTime_ = 0;
    std::string userName_;
    uint32_t loginType_ = 0;
    std::string partnerName_;
};

class UserStatsPremade : public UserStatsBase
{
public:
    static constexpr uint8_t Kind = KindPremade;
    UserStatsPremade() : UserStatsBase(Kind) {}
    boost::property_tree::ptree writeTree(uint32_t zuId) const override;

    uint32_t premadeStartTime_ = 0;
    uint8_t playerCount_ = 0;
    uint8_t inviteSend_ = 0;
    uint16_t msgSend_ = 0;
    uint32_t disbandDur_ = 0;
    uint32_t premadeDur_ = 0;
    uint32_t groupMmDur_ = 0;
};

class UserStatsMatchMaking : public UserStatsBase
{
public:
    static constexpr uint8_t Kind = KindMatchMaking;
    UserStatsMatchMaking() : UserStatsBase(Kind) {}
    boost::property_tree::ptree writeTree(uint32_t zuId) const override;

    uint32_t mmStartTime_ = 0;
    uint32_t mmDur_ = 0;
    uint32_t gameStartTime_ = 0;
};

class UserStatsHeroPicking : public UserStatsBase
{
public:
    static constexpr uint8_t Kind = KindHeroPicking;
    UserStatsHeroPicking() : UserStatsBase(Kind) {}
    boost::property_tree::ptree writeTree(uint32_t zuId) const override;

    uint32_t hpStartTime_ = 0;
    uint8_t phQuitDur_ = 0;
    uint8_t selectHeroDur_ = 0;
    uint8_t allReadyDur_ = 0;
    uint8_t isLeaver_ = 0;
    uint8_t isRandom_ = 0;
    uint8_t msgSend_ = 0;
};

class UserStatsMatch : public UserStatsBase
{
public:
    static constexpr uint8_t Kind = KindMatch;
    UserStatsMatch() : UserStatsBase(Kind) {}
    boost::property_tree::ptree writeTree(uint32_t zuId) const override;

    uint32_t matchId_ = 0;
    std::string map_;
    // The start stamp while the match is open, its length once it is closed.
    uint32_t duration_ = 0;
    uint8_t winningTeam_ = 0;
    KdaStats team1kda_;
    uint32_t team1gold_ = 0;
    KdaStats team2kda_;
    uint32_t team2gold_ = 0;
    uint32_t startTime = 0;
    uint32_t loadFinshTime = 0;
    uint32_t matchEndTime = 0;
    uint8_t isWin = 0;
    uint8_t isTutorial = 0;
    uint8_t isTutorialFinished = 0;
    uint8_t matchClass = 0;
    uint8_t aiDifficulty = 0;
    std::vector<PlayerStats> players_;
    // Not written: set once duration_ holds the match's length rather than its start stamp.
    bool lengthKnown_ = false;
};

class UserStatsSession : public UserStatsBase
{
public:
    static constexpr uint8_t Kind = KindSession;
    UserStatsSession() : UserStatsBase(Kind) {}
    boost::property_tree::ptree writeTree(uint32_t zuId) const override;

    // The login stamp while the session is open, the time online once it is closed.
    uint32_t onlineDur_ = 0;
    uint16_t inviteRecv_ = 0;
    uint16_t inviteAccept_ = 0;
    uint8_t soloGame_ = 0;
    uint8_t premadeGame_ = 0;
    uint8_t finished_ = 0;
    uint8_t reconnect_ = 0;
    uint8_t disconnect_ = 0;
    uint8_t reconnectFail_ = 0;
};

class UserStatsFirstLogin : public UserStatsBase
{
public:
    static constexpr uint8_t Kind = KindFirstLogin;
    UserStatsFirstLogin() : UserStatsBase(Kind) {}
    boost::property_tree::ptree writeTree(uint32_t zuId) const override;

    uint32_t currPage_ = 0;
    uint32_t selfAssesment_ = 0; // 0 to 3, written as a word
    uint32_t isFinished_ = 0;
};

class UserStatsLauncherUpdater : public UserStatsBase
{
public:
    static constexpr uint8_t Kind = KindLauncherUpdater;
    UserStatsLauncherUpdater() : UserStatsBase(Kind) {}
    boost::property_tree::ptree writeTree(uint32_t zuId) const override;

    std::string macAddress_ = "NaN";
    std::string stage_ = "N/A";
    bool updateResource_ = false;
    bool updateVersion_ = false;
    uint32_t updateResourceStartTime_ = 0;
    uint32_t updateResourceEndTime_ = 0;
    uint32_t updateVersionStartTime_ = 0;
    uint32_t updateVersionEndTime_ = 0;
    bool wickLoginFinished_ = false;
};

class FatalHttpError : public UserStatsBase
{
public:
    static constexpr uint8_t Kind = KindFatalHttpError;
    FatalHttpError() : UserStatsBase(Kind) {}
    boost::property_tree::ptree writeTree(uint32_t zuId) const override;

    bool silent = false;
    int32_t errorCode = 0;   // key "error code"
    int32_t errorReason = 0; // key "error reason"
    uint32_t request = 0;
    std::string url;         // never with a cookie or token in it
};

// The word that stands for a self-assessment value ("Newbie" for anything unknown).
const char* selfAssessmentText(uint32_t value);

} // namespace UserStatsData
