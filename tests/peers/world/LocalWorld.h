#pragma once
// The local world: fake authentication, master and chat servers on 127.0.0.1 that sign the
// sample account in, with switches for the ways sign-in can fail; the chat server then plays the
// server's side of a solo match on the game server of the world, whose reconnect query it answers.
#include "FakeAuthServer.h"
#include "FakeChatServer.h"
#include "FakeGameServer.h"
#include "FakeMasterServer.h"
#include "SampleAccount.h"
#include "CustomRooms.h"
#include "SoloMatch.h"
#include "TeamMatch.h"
#include "TestAuthority.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>
#include <memory>
#include <string>
#include <thread>

namespace peers {

struct MasterFixtures;

// The account icon the world's other players have in use (the shipped Ember).
extern const char kOthersIcon[];
// What the name of the daily sign-in step starts with (the markup world adds its probe); the
// fixtures' other steps form the world's time-limited group.
extern const char kSignInStep[];

// The ways sign-in can fail in the local world.
struct WorldOptions
{
    bool authRefuses = false;      // answer the sign-in with an error reply
    bool accountSuspended = false; // the master server refuses the token login
    bool chatDropsAfterAccept = false;
    // The master server speaks https as "localhost", with a certificate of an authority made for
    // the run; the lobby is configured to trust it.
    bool masterOverTls = false;
    // ... but shows a certificate that ran out yesterday.
    bool masterCertificateExpired = false;
    // ... but shows a certificate of an authority the lobby does not know.
    bool masterCertificateFromStranger = false;
    // The level-rewards request after sign-in gets one level record, so the lobby's message
    // queue shows a level-up pop-up over the main hall; off, the answer holds no record.
    bool levelUpAfterSignIn = true;
    // The daily tasks hold a finished step whose reward is untaken ("Sign in today"), so the lobby's
    // message queue shows the task-completed pop-up once (the answer that reports it hands the
    // reward over), and the first match finishes the day's match step; off, no step is finished
    // and none moves on.
    bool finishedTaskAfterSignIn = true;
    // The sign-in waits unanswered until releaseSignIn(), so a test sees the lobby before it.
    bool holdSignIn = false;
    // The level-rewards answer waits until releaseLevelUp(), so a test sees the main hall
    // before the pop-up. The fake master server answers one request at a time: the requests
    // after it wait as well.
    bool holdLevelUp = false;
    // Status requests the waiting queue answers before the token (at least one).
    int queueRounds = 1;
    // The game server's answer to the reconnect query while a match runs.
    int32_t gameTimeLeftMs = 60000;
    // The game server's address as the chat server names it in the launch (the server itself
    // listens on 127.0.0.1 whatever this says).
    std::string gameServerAddress = "127.0.0.1";
    // A new account: the token login asks for a game nickname until one is registered; from then
    // on it signs the account in under the registered name.
    bool nicknameRequired = false;
    // The chat server plays the match of a team of two in place of the solo match: the buddy
    // accepts the player's invitation and plays beside him (see TeamMatch).
    bool teamOfTwo = false;
    // The matchmaker seats a stranger in the player's solo match: its statistics name him too (the
    // fixtures' other player, on the other side), so the post-match page has a card to report.
    bool strangerInSoloMatch = false;
    // ... and holds the match found until releaseMatchFound(), so the queue's count-down shows.
    bool holdMatchFound = false;
    // Every world's store offers each shipped hero the player does not own (the hero list shows them
    // all), Grimtusk for 12 gold (or 120 cash); kept for the roads that ask for that hero by name.
    bool heroForGold = false;
    // Every text of the world the lobby shows (nicknames of the player, friends, teammates and
    // opponents, chat lines, net-bar and room names, task, notice and statistics texts) ends with
    // kMarkupProbe: a lobby that renders text from outside as markup shows its tags as formatting.
    bool markupTexts = false;
};

// Markup in every text of the markupTexts world: bold and italic words and a picture that is
// nowhere (a lobby that renders it tries to read the file).
extern const char* const kMarkupProbe;

// Serves on its own threads (one per fake server); made and stopped by one owner.
class LocalWorld
{
public:
    using Options = WorldOptions;

    explicit LocalWorld(WorldOptions options = WorldOptions(), SampleAccount account = SampleAccount());
    ~LocalWorld();
    LocalWorld(const LocalWorld&) = delete;
    LocalWorld& operator=(const LocalWorld&) = delete;

    const SampleAccount& account() const { return account_; }
    FakeAuthServer& auth() { return auth_; }
    FakeChatServer& chat() { return chat_; }
    FakeMasterServer& master() { return master_; }
    FakeGameServer& gameServer() { return gameServer_; }
    // Takes the usage statistics the lobby posts.
    FakeMasterServer& collector() { return collector_; }
    // Serves the web pages the lobby shows (home, ranking, recharge and the rest).
    FakeMasterServer& web() { return web_; }
    SoloMatch& soloMatch() { return solo_; }
    CustomRooms& customRooms() { return rooms_; }
    TeamMatch& teamMatch() { return team_; }
    // The match ids the master server recorded for the player, newest first (what the player
    // data lists): a match the world launched is recorded once the lobby asks for its statistics.
    std::vector<std::string> recordedMatches() const;
    // The master fixtures the world answers the player data from, with the matches recorded so far.
    MasterFixtures playerDataFixtures() const;

    // The lines of net.ini that point the lobby at this world.
    std::string netIni() const;

    // When each queue status request arrived.
    std::vector<std::chrono::steady_clock::time_point> queueStatusRequests() const;

    // Lets a held sign-in or level-rewards answer go (see WorldOptions).
    void releaseSignIn();
    void releaseLevelUp();
    // Sends the held match found of the team of two (see WorldOptions::holdMatchFound).
    void releaseMatchFound();

    // Stops answering; the servers close with the object.
    void stop();

    // The nickname the last registration asked for (decoded), empty before one.
    std::string registeredNickname() const;

    // What the world logged so far (also written to the standard error): requests it does not know.
    std::vector<std::string> worldLog() const;

private:
    void installStatefulStore(const MasterFixtures& fixtures);
    // The icon a group member has in use, as the group frames name it: the player's own as he put
    // it in use, the others' their Ember.
    std::string memberIcon(uint32_t accountId) const;
    MemberIcons memberIcons() const;
    // The token login's answer for that account, naming the icon in use when asked.
    FakeMasterServer::Reply loginReply(const SampleAccount& account) const;
    // The player-data pages: user data of the player and the friends, their match records and the
    // level-reward page.
    void installPlayerData();
    void installMatchRecord();
    // The daily tasks, the level rewards, the membership gifts, goods, exchanges and artifact gifts,
    // answered from what the player did so far.
    void installTasksAndRewards();
    void serveAuth();
    void serveChat();
    void serveWebPages();
    void askForNickname();
    void log(const std::string& line);
    // Chat frames of the player's friends, whispers, live list and net cafe.
    std::vector<std::vector<char>> socialWelcome() const;
    std::vector<std::vector<char>> socialAnswer(const std::vector<char>& frame) const;

    Options options_;
    SampleAccount account_;
    FakeAuthServer auth_;
    FakeChatServer chat_;
    FakeMasterServer master_;
    FakeMasterServer collector_;
    FakeMasterServer web_;
    FakeGameServer gameServer_;
    SoloMatch solo_;
    CustomRooms rooms_;
    TeamMatch team_;
    struct PlayerState;
    std::shared_ptr<PlayerState> state_;
    std::unique_ptr<TestAuthority> authority_;
    std::string authorityFile_; // the authority's certificate, for the lobby's ca_file
    // Opened once, by a test or by stop(); whoever waits on it goes on.
    class Gate
    {
    public:
        void open();
        void wait();
        bool isOpen() const;

    private:
        mutable std::mutex mutex_;
        std::condition_variable opened_;
        bool open_ = false;
    };
    std::shared_ptr<Gate> signInGate_ = std::make_shared<Gate>();
    std::shared_ptr<Gate> levelUpGate_ = std::make_shared<Gate>();
    std::atomic<bool> stopping_{false};
    std::thread authThread_;
    std::thread chatThread_;
    mutable std::mutex statusMutex_;
    std::vector<std::chrono::steady_clock::time_point> statusRequests_;
    std::string registeredNickname_; // under statusMutex_
    std::vector<std::string> log_;   // under statusMutex_
};

// Today's date in UTC, as the master server dates a match ("2026-12-15").
std::string todayUtc();

} // namespace peers
