/*
 * Gathers statistics from the lobby's signals into one record per kind, kept in a map of the
 * statistics service. A handler first offers a bound copy of its own call to hop and stops if that
 * is accepted; the rest of its body does the recording. Events that begin a stage open its record,
 * while later events fill it if it is there and otherwise leave things alone. When a stage is
 * over, its record is marked complete and the service is asked to send. Durations are differences
 * between two readings of the service's clock, so a start time must be stored before the event
 * that measures from it.
 */
#include "logic/UserStatsProcess.h"

#include "Data/MasterLoginResponseData.h"
#include "DataPool/LogicState.h"
#include "Msg/Auth.h"
#include "Msg/Channel.h"
#include "Msg/Error.h"
#include "Msg/GameStatMsg.h"
#include "Msg/HeroPick.h"
#include "Msg/LauncherUpdater.h"
#include "Msg/Lobby.h"
#include "Msg/Reconnect.h"
#include "Msg/TeamFinder.h"
#include "Msg/Tmm.h"
#include "SingletonT.h"
#include "VkNet.h"
#include "VkUserStatistic.h"
#include "logic/UserStatsData.h"
#include "Utils/MacAddress.h"

#include <log4cxx/logger.h>

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace process {

using namespace UserStatsData;

namespace {

VkUserStatistic& service()
{
    return *SingletonT<VkUserStatistic>::getInstance();
}

// Gives 0 when there is no team state, which callers can tell apart from a team of one.
uint8_t groupSize()
{
    // The atomic load takes a reference of its own, so the team cannot disappear between the test
    // and the call.
    boost::shared_ptr<Data::TeamFinderStructure> team = boost::atomic_load(&DataPool::LogicState::teamfinderState_);
    return team ? team->getMemberCount() : 0;
}

// Percent-encoded form of a secret, as a URL template would carry it.
std::string urlEncoded(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // The character functions need a non-negative value, and the shift below needs one to stay
        // inside kHex; plain char may be signed.
        const unsigned char b = static_cast<unsigned char>(c);
        // These characters stand for themselves in a URL. The text "a/b=" becomes "a%2Fb%3D".
        if (std::isalnum(b) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0x0F];
        }
    }
    return out;
}

void replaceAll(std::string& text, const std::string& what)
{
    // An empty pattern matches at every position, so the loop below would keep inserting asterisks
    // without end.
    if (what.empty())
        return;
    // Moving on by 3 steps over the mask just written. Without that, a secret that is itself a "*"
    // would be found again inside its own replacement.
    for (size_t pos = 0; (pos = text.find(what, pos)) != std::string::npos; pos += 3)
        text.replace(pos, what.size(), "***");
}

// Takes the name by value because it lowers the case in place.
bool credentialName(std::string name)
{
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const char* const kWords[] = {"cookie", "token", "auth", "hash", "pass", "secret", "key", "sign"};
    // A match anywhere in the name is enough, so "Auth_Token" counts, and so does "monkey" because
    // of "key". The test leans towards hiding too much.
    for (const char* w : kWords)
        if (name.find(w) != std::string::npos)
            return true;
    return false;
}

} // namespace

// The slots hold a bare pointer to this object, so they have to be disconnected before it goes
// away. alive_ does the same job for calls that hop has already taken: its value is not used, just
// whether it still exists.
UserStatsProcess::UserStatsProcess() : alive_(boost::make_shared<int>(0))
{
    using namespace boost::placeholders;
    typedef UserStatsProcess P;
    // A scoped_connection breaks its connection when it is destroyed, which is why disconnect()
    // needs no more than emptying the list.
    auto keep = [this](const boost::signals2::connection& c) {
        connections_.emplace_back(new boost::signals2::scoped_connection(c));
    };
    keep(Msg::Auth::ZuProfile_Ready_Notify.connect(boost::bind(&P::onZuProfileReadyNotify, this, _1, _2, _3)));
    keep(Msg::Auth::PelagoRegister_Required_Notify.connect(
        boost::bind(&P::onPelagoRegisterRequiredNotify, this, _1, _2, _3)));
    keep(Msg::Auth::RegisterFailed_Notify.connect(boost::bind(&P::onRegisterFailedNotify, this, _1, _2, _3, _4)));
    keep(Msg::Auth::MasterLogin_Return_Notify.connect(
        boost::bind(&P::onMasterLoginReturnNotify, this, _1, _2, _3, _4)));
    keep(Msg::TeamFinder::UITeamfinder_TeamFormed_Notify.connect(
        boost::bind(&P::onTeamFormedNotify, this, _1, _2, _3, _4)));
    keep(Msg::TeamFinder::UITeamfinder_SoloTeamFormed_Notify.connect(
        boost::bind(&P::onSoloTeamFormedNotify, this, _1, _2, _3)));
    keep(Msg::TeamFinder::CoreTeamfinder_NewInvite_Invoke.connect(
        boost::bind(&P::onNewInviteInvoke, this, _1, _2, _3, _4)));
    keep(Msg::Channel::NetTeamFindChannel_Send_Invoke.connect(
        boost::bind(&P::onTeamFindChannelSendInvoke, this, _1, _2, _3, _4, _5)));
    keep(Msg::TeamFinder::UITeamfinder_TeamDismiss_Notify.connect(
        boost::bind(&P::onTeamDismissNotify, this, _1, _2, _3, _4)));
    keep(Msg::Tmm::Tmm_JoinQueue_Notify.connect(boost::bind(&P::onJoinQueueNotify, this, _1, _2, _3)));
    keep(Msg::Tmm::Tmm_LeaveQueue_Notify.connect(boost::bind(&P::onLeaveQueueNotify, this, _1, _2, _3)));
    keep(Msg::HeroPick::Lobby_Joined_Notify.connect(boost::bind(&P::onLobbyJoinedNotify, this, _1, _2, _3, _4)));
    keep(Msg::Channel::NetHeroPickChannel_Send_Invoke.connect(
        boost::bind(&P::onHeroPickChannelSendInvoke, this, _1, _2, _3, _4, _5)));
    keep(Msg::HeroPick::UIHeroPicking_SelectOver_Notify.connect(
        boost::bind(&P::onSelectOverNotify, this, _1, _2, _3)));
    keep(Msg::HeroPick::CoreLobbyHero_RandomSelect_Invoke.connect(
        boost::bind(&P::onRandomSelectInvoke, this, _1, _2, _3)));
    keep(Msg::HeroPick::UIHeroPicking_PlayerLeft_Notify.connect(
        boost::bind(&P::onHeroPickPlayerLeftNotify, this, _1, _2, _3, _4)));
    keep(Msg::Lobby::Lobby_LauchGame_Notify.connect(boost::bind(&P::onLauchGameNotify, this, _1, _2, _3, _4)));
    keep(Msg::GameStatMsg::UI_MatchStat_Ready_Notify.connect(boost::bind(&P::onMatchStatReadyNotify, this, _1, _2)));
    keep(Msg::TeamFinder::CoreTeamfinder_PlayerLeft_Invoke.connect(
        boost::bind(&P::onTeamPlayerLeftInvoke, this, _1, _2, _3)));
    keep(Msg::GameStatMsg::NotifyMatchStart.connect(boost::bind(&P::onMatchStartNotify, this, _1)));
    keep(Msg::GameStatMsg::NotifyMatchLoadFinish.connect(boost::bind(&P::onMatchLoadFinishNotify, this, _1)));
    keep(Msg::GameStatMsg::NotifyMatchEnd.connect(boost::bind(&P::onMatchEndNotify, this, _1, _2)));
    keep(Msg::GameStatMsg::NotifyGameClientClose.connect(boost::bind(&P::onGameClientCloseNotify, this, _1)));
    keep(Msg::Tmm::Tmm_Invite_Notify.connect(boost::bind(&P::onTmmInviteNotify, this, _1, _2, _3, _4)));
    keep(Msg::TeamFinder::CoreTeamfinder_AcceptInvite_Invoke.connect(
        boost::bind(&P::onAcceptInviteInvoke, this, _1, _2, _3, _4)));
    keep(Msg::Lobby::BackFrmGame_Notify.connect(boost::bind(&P::onBackFrmGameNotify, this, _1, _2, _3, _4, _5)));
    keep(Msg::Reconnect::CoreCheckGame_Reconnect_Invoke.connect(
        boost::bind(&P::onCheckGameReconnectInvoke, this, _1, _2, _3, _4)));
    keep(Msg::Reconnect::UIReconnect_Prompt_Notify.connect(
        boost::bind(&P::onReconnectPromptNotify, this, _1, _2, _3, _4)));
    keep(Msg::Lobby::UserStatsFirstLoginDataInit.connect(boost::bind(&P::onFirstLoginDataInit, this)));
    keep(Msg::Lobby::UserStatsFirstLoginDataReady.connect(boost::bind(&P::onFirstLoginDataReady, this, _1)));
    keep(Msg::LauncherUpdater::MsgLauncherUpdaterSaveData.connect(
        boost::bind(&P::onLauncherUpdaterSaveData, this, _1, _2)));
    keep(Msg::LauncherUpdater::MsgLauncherUpdaterSendData.connect(boost::bind(&P::onLauncherUpdaterSendData, this)));
    keep(Msg::Error::Fatal_Http_Error_UserStatistic_Notify.connect(
        boost::bind(&P::onFatalHttpErrorNotify, this, _1, _2, _3, _4, _5)));
}

// The order matters: disconnecting first stops new calls from arriving, then dropping alive_ turns
// the copies still waiting in hop into calls that do nothing.
UserStatsProcess::~UserStatsProcess()
{
    disconnect();
    alive_.reset();
}

void UserStatsProcess::disconnect()
{
    connections_.clear();
}

// Wraps the copy so that it runs only while this object exists. The lambda holds a weak reference,
// so a waiting copy does not lengthen the life of alive_. Since expired() keeps nothing alive
// during the call, the object has to be destroyed on the same thread that runs the copies.
bool UserStatsProcess::hop(const boost::function<void()>& boundCopy)
{
    boost::weak_ptr<int> alive = alive_;
    return VkUserStatistic::hop([alive, boundCopy] {
        if (!alive.expired())
            boundCopy();
    });
}

// Looks a record up without creating it and gives null when there is none. The map keeps
// ownership. The unchecked downcast relies on open() having filed an R under R::Kind, so two
// record types must not share a Kind.
template <class R> R* UserStatsProcess::held()
{
    auto& store = service().statsMap_;
    auto it = store.find(R::Kind);
    return it == store.end() ? nullptr : static_cast<R*>(it->second.get());
}

// Creates the record only if the kind is not in the map yet. An existing record comes back with
// its old values, so a handler that starts a stage has to set each field it wants reset.
template <class R> R* UserStatsProcess::open()
{
    auto& store = service().statsMap_;
    auto it = store.find(R::Kind);
    if (it == store.end())
        it = store.emplace(R::Kind, boost::make_shared<R>()).first;
    return static_cast<R*>(it->second.get());
}

// Fill in the fields before calling this: the record is marked complete and the send is requested
// at once. Callers here do not touch the record afterwards.
void UserStatsProcess::handOver(UserStatsBase* record)
{
    record->complete_ = true;
    service().sendUserStats();
}

// Works in two passes. The first replaces the known secrets wherever they occur, the path
// included; the second hides values in the query or fragment whose names look like credentials.
std::string UserStatsProcess::maskSecrets(const std::string& url)
{
    std::vector<std::string> secrets;
    if (boost::shared_ptr<Data::LobbyStructure> lobby = boost::atomic_load(&DataPool::LogicState::lobbyState_)) {
        if (boost::shared_ptr<std::string> token = lobby->gameToken())
            secrets.push_back(*token);
        if (boost::shared_ptr<std::string> cookie = lobby->loginCookie())
            secrets.push_back(*cookie);
    }
    // Asking isCreated first means that masking a URL does not itself call for the network
    // singleton when there is none yet.
    if (SingletonT<VkNet>::isCreated()) {
        const auto& net = SingletonT<VkNet>::getInstance();
        if (boost::shared_ptr<std::string> token = boost::atomic_load(&net->gameToken_))
            secrets.push_back(*token);
        if (boost::shared_ptr<std::string> cookie = boost::atomic_load(&net->loginCookie_))
            secrets.push_back(*cookie);
    }
    std::string out = url;
    for (const std::string& full : secrets) {
        // Going through c_str() cuts the text at its first zero byte. A token stored with trailing
        // zeros would otherwise not match the form that appears in a URL.
        const std::string secret = full.c_str();
        replaceAll(out, secret);
        // The plain form has been replaced by now; this catches a secret whose special characters
        // were escaped on the way into the URL.
        replaceAll(out, urlEncoded(secret));
    }
    // Credential-like query values whatever they hold (a secret this side never saw).
    const size_t query = out.find_first_of("?#");
    // Without a query or fragment there are no name and value pairs, so the first pass is all that
    // applies.
    if (query == std::string::npos)
        return out;
    std::string masked = out.substr(0, query + 1);
    size_t pos = query + 1;
    // Rebuilds the tail piece by piece. For "p?token=ab&x=1", pos starts at 2 and end is 10, so
    // the piece "token=ab" becomes "token=***"; the "&" is copied and pos moves to 11 for "x=1".
    // The bound includes out.size() because an empty last piece is still valid there, and the next
    // pos is then one past it, which ends the loop.
    while (pos <= out.size()) {
        // "#" separates pieces too, so pairs in a fragment after the query are checked like the
        // others.
        size_t end = out.find_first_of("&;#", pos);
        if (end == std::string::npos)
            end = out.size();
        const std::string pair = out.substr(pos, end - pos);
        const size_t eq = pair.find('=');
        // A piece without "=" has no value to hide and is copied unchanged. The name is what comes
        // before the first "=", so further equals signs belong to the value and are hidden with
        // it.
        if (eq != std::string::npos && credentialName(pair.substr(0, eq)) && pair.substr(eq + 1) != "***")
            masked += pair.substr(0, eq + 1) + "***";
        else
            masked += pair;
        // The separator found is copied as it was, which keeps the mix of "&", ";" and "#" in the
        // result.
        if (end < out.size())
            masked += out[end];
        pos = end + 1;
    }
    return masked;
}

// ---- login

void UserStatsProcess::onZuProfileReadyNotify(std::string file, int line, std::string function)
{
    // The bind stores the arguments by value, so the copy does not depend on this call's
    // parameters. When it runs, it enters this same handler again, and the body below is reached
    // once hop returns false. The other handlers follow the same pattern.
    if (hop(boost::bind(&UserStatsProcess::onZuProfileReadyNotify, this, file, line, function)))
        return;
    // The record stays incomplete until the master login answers or the registration fails.
    // loginType_ starts at 0 and is raised by the handlers for those registration events.
    UserStatsLogin* login = open<UserStatsLogin>();
    login->loginTime_ = service().now();
    login->loginType_ = 0;
    boost::shared_ptr<Data::LobbyStructure> lobby = boost::atomic_load(&DataPool::LogicState::lobbyState_);
    login->partnerName_ = lobby ? lobby->partnerName : std::string();
    // A clock reading goes in here, not a length. Opening the session record is also what switches
    // on the session counters further down, because their handlers use held().
    open<UserStatsSession>()->onlineDur_ = service().now();
}

void UserStatsProcess::onPelagoRegisterRequiredNotify(std::string file, int line, std::string function)
{
    if (hop(boost::bind(&UserStatsProcess::onPelagoRegisterRequiredNotify, this, file, line, function)))
        return;
    if (UserStatsLogin* login = held<UserStatsLogin>())
        login->loginType_ = 1;
}

void UserStatsProcess::onRegisterFailedNotify(int errorCode, std::string file, int line, std::string function)
{
    if (hop(boost::bind(&UserStatsProcess::onRegisterFailedNotify, this, errorCode, file, line, function)))
        return;
    // A failed registration ends the login, so the record goes out now without waiting for a
    // master login answer. The 2 replaces the 1 set when registration was required.
    if (UserStatsLogin* login = held<UserStatsLogin>()) {
        login->loginType_ = 2;
        handOver(login);
    }
}

void UserStatsProcess::onMasterLoginReturnNotify(boost::shared_ptr<Data::Protocol::MasterLoginResponseData> answer,
                                                 std::string file, int line, std::string function)
{
    if (hop(boost::bind(&UserStatsProcess::onMasterLoginReturnNotify, this, answer, file, line, function)))
        return;
    UserStatsLogin* login = held<UserStatsLogin>();
    if (!login)
        return;
    // A null answer still closes the record, with an empty user name.
    login->userName_ = answer ? answer->nickname : std::string();
    handOver(login);
}

// ---- team finder and queue

void UserStatsProcess::onTeamFormedNotify(unsigned int value, std::string file, int line, std::string function)
{
    if (hop(boost::bind(&UserStatsProcess::onTeamFormedNotify, this, value, file, line, function)))
        return;
    // Both kinds of team are timed alike, so value is not used; the size is read later through
    // groupSize(). The inner handler asks hop again, which has just returned false here.
    onSoloTeamFormedNotify(file, line, function);
}

void UserStatsProcess::onSoloTeamFormedNotify(std::string file, int line, std::string function)
{
    if (hop(boost::bind(&UserStatsProcess::onSoloTeamFormedNotify, this, file, line, function)))
        return;
    // Forming a team again while the record exists moves the start time and keeps the counters.
    open<UserStatsPremade>()->premadeStartTime_ = service().now();
}

void UserStatsProcess::onNewInviteInvoke(std::vector<std::string> names, std::string file, int line,
                                         std::string function)
{
    if (hop(boost::bind(&UserStatsProcess::onNewInviteInvoke, this, names, file, line, function)))
        return;
    // The sum is cut to 8 bits, so 250 plus 10 names is kept as 4.
    if (UserStatsPremade* premade = held<UserStatsPremade>())
        premade->inviteSend_ = static_cast<uint8_t>(premade->inviteSend_ + names.size());
}

void UserStatsProcess::onTeamFindChannelSendInvoke(std::string text, boost::function<void()> done, std::string file,
                                                   int line, std::string function)
{
    // Only counted: the text and the callback belong to the network module.
    (void)text;
    (void)done;
    // The copy gets an empty text and an empty callback, so whatever the callback holds is not
    // kept alive by a waiting statistics call.
    if (hop(boost::bind(&UserStatsProcess::onTeamFindChannelSendInvoke, this, std::string(),
                        boost::function<void()>(), file, line, function)))
        return;
    if (UserStatsPremade* premade = held<UserStatsPremade>())
        ++premade->msgSend_;
}

// A dismissed team ends whichever stages are open. Each record found gets its final duration and
// its mark, and a single send at the end covers them together.
void UserStatsProcess::onTeamDismissNotify(bool value, std::string file, int line, std::string function)
{
    if (hop(boost::bind(&UserStatsProcess::onTeamDismissNotify, this, value, file, line, function)))
        return;
    if (UserStatsPremade* premade = held<UserStatsPremade>()) {
        // premadeDur_ is set when the team joins the queue, so a zero means that it broke up
        // before queueing. A team formed at 100 and dismissed at 160 then gets a disbandDur_ of
        // 60; otherwise the field is left alone.
        if (premade->premadeDur_ == 0)
            premade->disbandDur_ = service().now() - premade->premadeStartTime_;
        premade->playerCount_ = groupSize();
        premade->complete_ = true;
    }
    if (UserStatsMatchMaking* mm = held<UserStatsMatchMaking>()) {
        mm->mmDur_ = service().now() - mm->mmStartTime_;
        mm->complete_ = true;
    }
    if (UserStatsHeroPicking* pick = held<UserStatsHeroPicking>()) {
        // Hero pick durations are kept in 8 bits: a difference of 200 is stored as it is, one of
        // 300 as 44.
        pick->phQuitDur_ = static_cast<uint8_t>(service().now() - pick->hpStartTime_);
        pick->complete_ = true;
    }
    if (UserStatsMatch* match = held<UserStatsMatch>()) {
        // Leaves the length alone if the end of the match has already fixed it.
        closeMatchDuration(*match, service().now());
        match->complete_ = true;
    }
    service().sendUserStats();
}

void UserStatsProcess::onJoinQueueNotify(std::string file, int line, std::string function)
{
    if (hop(boost::bind(&UserStatsProcess::onJoinQueueNotify, this, file, line, function)))
        return;
    // Joining the queue does not complete the team record. It is still waiting for the lobby or
    // for a dismissal, and the latter reads premadeDur_ to tell whether the queue was reached.
    if (UserStatsPremade* premade = held<UserStatsPremade>()) {
        premade->premadeDur_ = service().now() - premade->premadeStartTime_;
        premade->playerCount_ = groupSize();
    }
    // Joining again restarts the clock in the same record if the earlier attempt is still there.
    open<UserStatsMatchMaking>()->mmStartTime_ = service().now();
}

void UserStatsProcess::onLeaveQueueNotify(std::string file, int line, std::string function)
{
    if (hop(boost::bind(&UserStatsProcess::onLeaveQueueNotify, this, file, line, function)))
        return;
    // The record is not completed here, so leaving the queue sends nothing; a later join, lobby or
    // dismissal carries on with it.
    if (UserStatsMatchMaking* mm = held<UserStatsMatchMaking>())
        mm->mmDur_ = service().now() - mm->mmStartTime_;
}

void UserStatsProcess::onLobbyJoinedNotify(boost::shared_ptr<void> packet, std::string file, int line,
                                           std::string function)
{
    // Let go before hop, so that neither this call nor the copy holds on to the packet.
    packet.reset(); // not read
    if (hop(boost::bind(&UserStatsProcess::onLobbyJoinedNotify, this, boost::shared_ptr<void>(), file, line,
                        function)))
        return;
    if (UserStatsMatchMaking* mm = held<UserStatsMatchMaking>()) {
        // One reading serves both fields, so gameStartTime_ minus mmStartTime_ equals mmDur_
        // exactly.
        const uint32_t t = service().now();
        mm->gameStartTime_ = t;
        mm->mmDur_ = t - mm->mmStartTime_;
        mm->complete_ = true;
    }
    if (UserStatsPremade* premade = held<UserStatsPremade>()) {
        // Measured from the forming of the team, so it includes the time before the queue. A team
        // formed at 100, queued at 130 and in a lobby at 190 has a premadeDur_ of 30, an mmDur_ of
        // 60 and a groupMmDur_ of 90.
        premade->groupMmDur_ = service().now() - premade->premadeStartTime_;
        premade->playerCount_ = groupSize();
        premade->complete_ = true;
    }
    // The two finished stages are sent before the next one begins. Hero pick times are measured
    // from the clock reading on the next line.
    service().sendUserStats();
    open<UserStatsHeroPicking>()->hpStartTime_ = service().now();
}

void UserStatsProcess::onHeroPickChannelSendInvoke(std::string text, boost::function<void()> done, std::string file,
                                                   int line, std::string function)
{
    (void)text;
    (void)done;
    if (hop(boost::bind(&UserStatsProcess::onHeroPickChannelSendInvoke, this, std::string(),
                        boost::function<void()>(), file, line, function)))
        return;
    if (UserStatsHeroPicking* pick = held<UserStatsHeroPicking>())
        ++pick->msgSend_;
}

// ---- hero pick

void UserStatsProcess::onSelectOverNotify(std::string file, int line, std::string function)
{
    if (hop(boost::bind(&UserStatsProcess::onSelectOverNotify, this, file, line, function)))
        return;
    // A repeated notice overwrites the earlier value, so the last one before the record goes out
    // counts.
    if (UserStatsHeroPicking* pick = held<UserStatsHeroPicking>())
        pick->selectHeroDur_ = static_cast<uint8_t>(service().now() - pick->hpStartTime_);
}

void UserStatsProcess::onRandomSelectInvoke(std::string file, int line, std::string function)
{
    if (hop(boost::bind(&UserStatsProcess::onRandomSelectInvoke, this, file, line, function)))
        return;
    // This is a flag and not a counter: choosing at random more than once leaves it at 1.
    if (UserStatsHeroPicking* pick = held<UserStatsHeroPicking>())
        pick->isRandom_ = 1;
}

void UserStatsProcess::onHeroPickPlayerLeftNotify(int slot, std::string file, int line, std::string function)
{
    if (hop(boost::bind(&UserStatsProcess::onHeroPickPlayerLeftNotify, this, slot, file, line, function)))
        return;
    if (UserStatsHeroPicking* pick = held<UserStatsHeroPicking>()) {
        // Leaving ends the hero pick stage, so the record is sent at once. The slot number plays
        // no part in it.
        pick->phQuitDur_ = static_cast<uint8_t>(service().now() - pick->hpStartTime_);
        handOver(pick);
    }
}

// ---- match

void UserStatsProcess::beginMatchRecord()
{
    // An existing record is reused and just its timing is reset. Launch and match start both come
    // through here, so the later of the two sets the start from which the length is counted.
    UserStatsMatch* match = open<UserStatsMatch>();
    const uint32_t t = service().now();
    // Until the length is known, duration_ holds the start time. lengthKnown_ tells which of the
    // two meanings applies, so the two fields have to change together.
    match->duration_ = t;
    match->startTime = t;
    match->lengthKnown_ = false;
}

UserStatsMatch* UserStatsProcess::findMatchRecord()
{
    return held<UserStatsMatch>();
}

// Fixes the length once; further calls change nothing. With a start at 1000 and a match end at
// 1600 the length is 600, and statistics arriving at 1650 do not stretch it to 650.
void UserStatsProcess::closeMatchDuration(UserStatsMatch& match, uint32_t now)
{
    if (!match.lengthKnown_)
        match.duration_ = now - match.startTime;
    match.lengthKnown_ = true;
}

void UserStatsProcess::onLauchGameNotify(Data::Protocol::NET_CHAT_CL_GAME_LOBBY_LAUNCH_GAME_Packet packet,
                                         std::string file, int line, std::string function)
{
    (void)packet; // not read
    if (hop(boost::bind(&UserStatsProcess::onLauchGameNotify, this,
                        Data::Protocol::NET_CHAT_CL_GAME_LOBBY_LAUNCH_GAME_Packet(), file, line, function)))
        return;
    // Launching closes the hero pick stage before the match record begins, so the two stages do
    // not overlap.
    if (UserStatsHeroPicking* pick = held<UserStatsHeroPicking>()) {
        pick->allReadyDur_ = static_cast<uint8_t>(service().now() - pick->hpStartTime_);
        handOver(pick);
    }
    beginMatchRecord();
    if (UserStatsSession* session = held<UserStatsSession>()) {
        // Any size other than 1 counts as a premade game, including the 0 that groupSize() gives
        // when there is no team state.
        if (groupSize() == 1)
            ++session->soloGame_;
        else
            ++session->premadeGame_;
    }
}

void UserStatsProcess::onMatchStartNotify(bool trainingGame)
{
    if (hop(boost::bind(&UserStatsProcess::onMatchStartNotify, this, trainingGame)))
        return;
    beginMatchRecord();
    // Not null here, because beginMatchRecord() has just opened the record.
    UserStatsMatch* match = findMatchRecord();
    match->isTutorialFinished = 0;
    match->isTutorial = trainingGame ? 1 : 0;
    boost::shared_ptr<Data::MatchStatStructure> stats = boost::atomic_load(&DataPool::LogicState::matchStatStructure_);
    // The shared statistics may not be there yet, which leaves the map name empty.
    // onMatchStatReadyNotify sets it again when they are.
    match->map_ = stats ? stats->map : std::string();
}

void UserStatsProcess::onMatchLoadFinishNotify(unsigned int matchId)
{
    if (hop(boost::bind(&UserStatsProcess::onMatchLoadFinishNotify, this, matchId)))
        return;
    if (UserStatsMatch* match = findMatchRecord()) {
        match->loadFinshTime = service().now();
        // onMatchEndNotify compares its own id with this one, so an end notice is accepted only if
        // it carries the id stored here.
        match->matchId_ = matchId;
    }
}

void UserStatsProcess::onMatchEndNotify(unsigned int matchId, bool win)
{
    if (hop(boost::bind(&UserStatsProcess::onMatchEndNotify, this, matchId, win)))
        return;
    UserStatsMatch* match = findMatchRecord();
    if (!match)
        return;
    // An end notice for some other match must not close this record, so it is logged and the
    // record stays as it is.
    if (matchId != match->matchId_) {
        LOG4CXX_INFO(log4cxx::Logger::getLogger("UserStatsProcess onMatchEndNotify"),
                     "Match ID is not startID = " << match->matchId_ << ", endMatchID" << matchId);
        return;
    }
    const uint32_t t = service().now();
    match->matchEndTime = t;
    // Written directly and not through closeMatchDuration, so the end notice sets the length even
    // if one was already known. The flag on the next line then keeps later closers from replacing
    // it.
    match->duration_ = t - match->startTime;
    match->lengthKnown_ = true;
    match->isWin = win ? 1 : 0;
    // A tutorial is complete at this point and is sent now. An ordinary match stays open for the
    // player and team figures that onMatchStatReadyNotify adds.
    if (match->isTutorial) {
        match->isTutorialFinished = 1;
        handOver(match);
    }
}

void UserStatsProcess::onGameClientCloseNotify(bool value)
{
    if (hop(boost::bind(&UserStatsProcess::onGameClientCloseNotify, this, value)))
        return;
    UserStatsMatch* match = findMatchRecord();
    // Closing the client ends a tutorial only; an ordinary match record is left open.
    // isTutorialFinished is not touched, so a tutorial that was broken off keeps the 0 from its
    // start.
    if (!match || !match->isTutorial)
        return;
    const uint32_t t = service().now();
    match->matchEndTime = t;
    match->duration_ = t - match->startTime;
    match->lengthKnown_ = true;
    handOver(match);
}

void UserStatsProcess::onTeamPlayerLeftInvoke(std::string file, int line, std::string function)
{
    if (hop(boost::bind(&UserStatsProcess::onTeamPlayerLeftInvoke, this, file, line, function)))
        return;
    // Leaving the team sends the match record as far as it has been filled, without waiting for
    // the statistics.
    if (UserStatsMatch* match = findMatchRecord()) {
        closeMatchDuration(*match, service().now());
        handOver(match);
    }
}

namespace {

// A whole decimal integer with an optional sign, within 32 bits; false for anything else.
bool readDecimal(const std::string& text, int64_t& value, bool allowSign)
{
    size_t i = 0;
    bool negative = false;
    if (allowSign && i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Catches an empty text as well as a sign with no digits after it.
    if (i == text.size())
        return false;
    int64_t v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        v = v * 10 + (text[i] - '0');
        // Testing after each digit keeps v small enough that the next multiplication by 10 cannot
        // overflow 64 bits, however long the text is.
        if (v > 0xFFFFFFFFLL)
            return false;
    }
    // Stored before the signed range is tested, so value may change even when the result is false.
    // Callers have to check the result before using it.
    value = negative ? -v : v;
    // The range depends on allowSign: "4294967295" is accepted without signs and refused with
    // them, where the limit is 2147483647.
    return allowSign ? (value >= INT32_MIN && value <= INT32_MAX) : true;
}

// atoi without its undefined overflow: leading blanks, a sign, the digits up to the first other
// character; 0 when there are none; held within the int range.
int32_t atoiText(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        v = std::min<int64_t>(v * 10 + (text[i] - '0'), int64_t(INT32_MAX) + 1);
    v = negative ? -v : v;
    return static_cast<int32_t>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, v)));
}

// index is a position in the table's own order, not a key, so the entries are stepped through one
// by one. A position past the end gives 0 and not an error.
template <class Map> int32_t userStatsProcessEntry(const Map& table, size_t index)
{
    auto it = table.begin();
    for (size_t i = 0; i < index && it != table.end(); ++i)
        ++it;
    return it == table.end() ? 0 : it->second;
}

// Reads the same position from four separate tables. The figures belong to one team only if the
// tables list the teams in the same order; a table that is too short contributes 0.
void teamTotals(const Data::MatchStatStructure& stats, size_t index, KdaStats& kda, uint32_t& gold)
{
    kda.K = static_cast<uint8_t>(userStatsProcessEntry(stats.killsByTeam, index));
    kda.D = static_cast<uint8_t>(userStatsProcessEntry(stats.deathsByTeam, index));
    kda.A = static_cast<uint8_t>(userStatsProcessEntry(stats.assistsByTeam, index));
    gold = static_cast<uint32_t>(userStatsProcessEntry(stats.goldByTeam, index));
}

} // namespace

// Uses two ways of reading numbers. Team, level and gold have to be whole numbers, and a text that
// is not leaves the entry's field as it was. The other figures go through atoiText, where
// unreadable text becomes 0.
void UserStatsProcess::fillPlayerStats(const Data::MatchPlayerStat& slot, PlayerStats& entry)
{
    int64_t number = 0;
    entry.heroName_ = slot.heroClientName;
    // A signed value is allowed and then cut to 8 bits, so "-1" is stored as 255.
    if (!slot.team.empty() && readDecimal(slot.team, number, true))
        entry.team_ = static_cast<uint8_t>(number);
    if (!slot.level.empty() && readDecimal(slot.level, number, true))
        entry.heroLevel_ = static_cast<uint8_t>(number);
    entry.items_ = slot.inventorySlots;
    entry.kda_.K = static_cast<uint8_t>(atoiText(slot.heroKills));
    entry.kda_.D = static_cast<uint8_t>(atoiText(slot.deaths));
    entry.kda_.A = static_cast<uint8_t>(atoiText(slot.heroAssists));
    entry.creepKilled_ = static_cast<uint16_t>(atoiText(slot.teamCreepKills));
    entry.creepDenied_ = static_cast<uint16_t>(atoiText(slot.denies));
    entry.dmgOutput_ = static_cast<uint32_t>(atoiText(slot.heroDamage));
    // Read without a sign, which gives gold the full unsigned 32-bit range.
    if (!slot.gold.empty() && readDecimal(slot.gold, number, false))
        entry.goldEarned_ = static_cast<uint32_t>(number);
}

void UserStatsProcess::onMatchStatReadyNotify(bool ready, int value)
{
    if (hop(boost::bind(&UserStatsProcess::onMatchStatReadyNotify, this, ready, value)))
        return;
    UserStatsMatch* match = findMatchRecord();
    // When the statistics are not ready the record stays open and unsent, so a later notice can
    // still complete it.
    if (!ready || !match)
        return;
    // Our own reference: the record stays alive even if the shared state is replaced meanwhile.
    boost::shared_ptr<Data::MatchStatStructure> stats = boost::atomic_load(&DataPool::LogicState::matchStatStructure_);
    boost::shared_ptr<Data::GameStatStructure> game = boost::atomic_load(&DataPool::LogicState::gameStatStructure_);
    boost::shared_ptr<Data::GameServerData> server = boost::atomic_load(&DataPool::LogicState::gameserverState_);
    // Replaces the id noted when loading finished, if the game statistics are there.
    if (game)
        match->matchId_ = game->matchId;
    if (server)
        match->aiDifficulty = server->optionsCopy()[2];
    // Fixes the length now if no end notice has done so; otherwise it has no effect.
    closeMatchDuration(*match, service().now());
    if (stats) {
        match->map_ = stats->map;
        match->matchClass = static_cast<uint8_t>(stats->matchClass);
        int64_t team = 0;
        // An empty or malformed winner leaves winningTeam_ unchanged.
        if (!stats->winningTeam.empty() && readDecimal(stats->winningTeam, team, true))
            match->winningTeam_ = static_cast<uint8_t>(team);
        if (!stats->killsByTeam.empty())
            teamTotals(*stats, 0, match->team1kda_, match->team1gold_);
        // The kills table decides how many teams there are. With a single entry the second team's
        // totals are left alone and not overwritten with zeros.
        if (stats->killsByTeam.size() >= 2)
            teamTotals(*stats, 1, match->team2kda_, match->team2gold_);
        // Half the player count, held between 0 and 5. Ten players give 5 a side, seven give 3,
        // and twelve are cut from 6 to 5.
        const int n = std::max(0, std::min(5, stats->playerCount / 2));
        // Each side has its own block of five slots, the second starting at 5. With six players n
        // is 3, so slots 0 to 2 and 5 to 7 are read and the unused ones between them are skipped.
        for (int first : {0, 5})
            for (int i = first; i < first + n; ++i) {
                // A new entry for each slot, because fillPlayerStats can leave fields unset and
                // they must not carry over from the player before.
                PlayerStats entry;
                fillPlayerStats(stats->players[i], entry);
                match->players_.push_back(entry);
            }
    }
    // Sent even when stats is null; the record then has its length and whatever the earlier events
    // stored.
    handOver(match);
}

// ---- session

void UserStatsProcess::onTmmInviteNotify(Data::Protocol::NET_CHAT_CL_TMM_GROUP_INVITE_Packet packet, std::string file,
                                         int line, std::string function)
{
    (void)packet; // not read
    if (hop(boost::bind(&UserStatsProcess::onTmmInviteNotify, this, Data::Protocol::NET_CHAT_CL_TMM_GROUP_INVITE_Packet(),
                        file, line, function)))
        return;
    // Invitations that arrive before the profile is ready are not counted, as there is no session
    // record yet.
    if (UserStatsSession* session = held<UserStatsSession>())
        ++session->inviteRecv_;
}

void UserStatsProcess::onAcceptInviteInvoke(std::string inviter, std::string file, int line, std::string function)
{
    (void)inviter;
    if (hop(boost::bind(&UserStatsProcess::onAcceptInviteInvoke, this, std::string(), file, line, function)))
        return;
    if (UserStatsSession* session = held<UserStatsSession>())
        ++session->inviteAccept_;
}

void UserStatsProcess::onBackFrmGameNotify(unsigned int matchId, bool value, std::string file, int line,
                                           std::string function)
{
    if (hop(boost::bind(&UserStatsProcess::onBackFrmGameNotify, this, matchId, value, file, line, function)))
        return;
    // Counts each return from a game, whatever matchId and value say.
    if (UserStatsSession* session = held<UserStatsSession>())
        ++session->finished_;
}

void UserStatsProcess::onCheckGameReconnectInvoke(bool check, std::string file, int line, std::string function)
{
    if (hop(boost::bind(&UserStatsProcess::onCheckGameReconnectInvoke, this, check, file, line, function)))
        return;
    // Every road to a reconnect prompt starts with a check: a prompt after it is a new loss.
    lastPrompt_ = kNoPrompt;
    UserStatsSession* session = held<UserStatsSession>();
    // The prompt memory above is cleared whatever check says, even without a session; just the
    // counter depends on both.
    if (check && session)
        ++session->reconnect_;
}

void UserStatsProcess::onReconnectPromptNotify(int secondsLeft, std::string file, int line, std::string function)
{
    if (hop(boost::bind(&UserStatsProcess::onReconnectPromptNotify, this, secondsLeft, file, line, function)))
        return;
    // The same number twice in a row is treated as one prompt shown again. Prompts of 30, 30 and 0
    // after a check give two disconnects and one failed reconnect: the second 30 is skipped, and
    // the 0 counts in both fields.
    const bool repeated = secondsLeft == lastPrompt_;
    // Remembered before the early return and even without a session, so the comparison is with the
    // last prompt received, counted or not.
    lastPrompt_ = secondsLeft;
    if (repeated)
        return;
    if (UserStatsSession* session = held<UserStatsSession>()) {
        ++session->disconnect_;
        if (secondsLeft == 0)
            ++session->reconnectFail_;
    }
}

// ---- first-login questionnaire

void UserStatsProcess::onFirstLoginDataInit()
{
    if (hop(boost::bind(&UserStatsProcess::onFirstLoginDataInit, this)))
        return;
    UserStatsFirstLogin* first = open<UserStatsFirstLogin>();
    // The record may be left from an earlier run, so the progress is reset by hand. Having the
    // record open is also what lets onFirstLoginDataReady accept answers.
    first->currPage_ = 0;
    first->isFinished_ = 0;
}

void UserStatsProcess::onFirstLoginDataReady(boost::shared_ptr<void> payload)
{
    // The copy shares ownership of payload, so the answers still exist when it runs.
    if (hop(boost::bind(&UserStatsProcess::onFirstLoginDataReady, this, payload)))
        return;
    UserStatsFirstLogin* first = held<UserStatsFirstLogin>();
    if (!first || !payload)
        return;
    // The cast from void is unchecked: whoever raises the signal has to pass a
    // UserStatsFirstLogin.
    const UserStatsFirstLogin& answers = *boost::static_pointer_cast<UserStatsFirstLogin>(payload);
    first->currPage_ = answers.currPage_;
    first->selfAssesment_ = answers.selfAssesment_;
    first->isFinished_ = answers.isFinished_;
    // Answers can arrive page by page. Unfinished ones are stored but not sent, and a later
    // unfinished set clears the mark again.
    first->complete_ = first->isFinished_ != 0;
    if (first->complete_)
        service().sendUserStats();
}

// ---- launcher updater

void UserStatsProcess::onLauncherUpdaterSaveData(int mask, boost::shared_ptr<void> payload)
{
    if (hop(boost::bind(&UserStatsProcess::onLauncherUpdaterSaveData, this, mask, payload)))
        return;
    UserStatsLauncherUpdater* record = open<UserStatsLauncherUpdater>();
    // Saving reopens the record, so a half-updated one does not count as finished;
    // onLauncherUpdaterSendData marks it again. This comes before the null test, so a call without
    // a payload reopens it too.
    record->complete_ = false;
    if (!payload)
        return;
    // The sender must pass a UserStatsLauncherUpdater, since the cast does not check the type.
    const UserStatsLauncherUpdater& from = *boost::static_pointer_cast<UserStatsLauncherUpdater>(payload);
    // Each bit of mask picks one field to copy, and the rest keep what earlier calls saved. A mask
    // of 0x003 changes the MAC address and the stage only, so the sender can report its progress
    // in steps.
    if (mask & 0x001)
        record->macAddress_ = from.macAddress_;
    if (mask & 0x002)
        record->stage_ = from.stage_;
    if (mask & 0x004)
        record->updateResource_ = from.updateResource_;
    if (mask & 0x008)
        record->updateVersion_ = from.updateVersion_;
    if (mask & 0x010)
        record->updateResourceStartTime_ = from.updateResourceStartTime_;
    if (mask & 0x020)
        record->updateResourceEndTime_ = from.updateResourceEndTime_;
    if (mask & 0x040)
        record->updateVersionStartTime_ = from.updateVersionStartTime_;
    if (mask & 0x080)
        record->updateVersionEndTime_ = from.updateVersionEndTime_;
    if (mask & 0x100)
        record->wickLoginFinished_ = from.wickLoginFinished_;
}

void UserStatsProcess::onLauncherUpdaterSendData()
{
    if (hop(boost::bind(&UserStatsProcess::onLauncherUpdaterSendData, this)))
        return;
    // Uses open() and not held(), so a send without any earlier save still produces a record.
    UserStatsLauncherUpdater* record = open<UserStatsLauncherUpdater>();
    // Read afresh here, which replaces an address saved through bit 0x001.
    record->macAddress_ = getMacAddress();
    handOver(record);
}

// ---- HTTP failures

void UserStatsProcess::onFatalHttpErrorNotify(std::string url, unsigned int request, int errorCode, int errorReason,
                                              bool silent)
{
    // The waiting copy carries the url unmasked. Masking is done below, when the record is filled,
    // so the copy itself should not be logged.
    if (hop(boost::bind(&UserStatsProcess::onFatalHttpErrorNotify, this, url, request, errorCode, errorReason,
                        silent)))
        return;
    // There is one record for this kind, so a further failure overwrites the earlier one if that
    // is still in the map.
    FatalHttpError* record = open<FatalHttpError>();
    // The url has to pass through maskSecrets before it is stored, because the record is what gets
    // sent.
    record->url = maskSecrets(url);
    record->request = request;
    record->errorCode = errorCode;
    record->errorReason = errorReason;
    record->silent = silent;
    handOver(record);
}

} // namespace process
