#include "LocalWorld.h"

#include "ChatCommands.h"
#include "MasterFixtures.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include <stdlib.h>
#include <unistd.h>

namespace peers {

const char kOthersIcon[] = "ai.Icon_Ember";
const char kSignInStep[] = "Sign in today";

namespace {

// The hero a level reward offers: Tess, shipped and sold, not owned by the player.
const int kLevelRewardHero = 105;

// The experience a match earns: a fixed amount, more for a win.
int matchExperience(bool won)
{
    return won ? 50 : 20;
}

const std::chrono::milliseconds kStep(100);
const uint16_t kChatLogin = 0x0C00;

std::vector<char> le32(uint32_t a, uint32_t b)
{
    std::vector<char> out;
    for (uint32_t v : {a, b})
        for (int k = 0; k < 4; ++k)
            out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
    return out;
}

// The value of a query field, percent-decoded; empty when the target has none.
std::string queryValue(const std::string& target, const std::string& field);

std::vector<char> textWithNul(const std::string& text)
{
    return std::vector<char>(text.c_str(), text.c_str() + text.size() + 1);
}

} // namespace

const char* const kMarkupProbe = "<b>MKB</b><i>MKI</i><img src=\"/nonexistent/markup-probe.png\">";

namespace {

// The account with the markup probe on each of its texts the lobby shows.
SampleAccount markedAccount(SampleAccount account, bool marked)
{
    if (!marked)
        return account;
    account.markup = kMarkupProbe;
    account.nickname += account.markup;
    account.netBarName += account.markup;
    for (SampleAccount::Buddy& buddy : account.buddies)
        buddy.nickname += account.markup;
    return account;
}

// The master's texts of the markup world: the player's own name, and the probe on the others.
void markFixtures(MasterFixtures& fixtures, const SampleAccount& account)
{
    if (account.markup.empty())
        return;
    fixtures.nickname = account.nickname;
    fixtures.statsMarkup = account.markup;
    for (MasterFixtures::Player& player : fixtures.players)
        player.nickname = player.accountId == account.accountId ? account.nickname : player.nickname + account.markup;
    for (MasterFixtures::TaskStep& step : fixtures.tasks)
        step.name += account.markup;
    for (MasterFixtures::Notice& notice : fixtures.notices)
    {
        notice.title += account.markup;
        notice.body += account.markup;
    }
}

SoloMatch::Setup soloSetup(const SampleAccount& account, const WorldOptions& options, uint16_t gameServerPort,
                           MemberIcons icons)
{
    SoloMatch::Setup setup;
    setup.icons = std::move(icons);
    setup.gameServerAddress = options.gameServerAddress;
    setup.accountId = static_cast<uint32_t>(std::stoul(account.accountId));
    setup.nickname = account.nickname;
    setup.gameServerPort = gameServerPort;
    for (const SampleAccount::Buddy& buddy : account.buddies)
        setup.friends.emplace_back(static_cast<uint32_t>(std::stoul(buddy.accountId)), buddy.nickname);
    return setup;
}

// The team of two: the player as in a solo match, with the first friend online as the buddy.
TeamMatch::Setup teamSetup(const SampleAccount& account, const WorldOptions& options, uint16_t gameServerPort,
                           MemberIcons icons)
{
    TeamMatch::Setup setup;
    setup.player = soloSetup(account, options, gameServerPort, std::move(icons));
    setup.holdMatchFound = options.holdMatchFound;
    for (const SampleAccount::Buddy& buddy : account.buddies)
        if (buddy.status == 1)
        {
            setup.buddyId = static_cast<uint32_t>(std::stoul(buddy.accountId));
            setup.buddy = buddy.nickname;
            break;
        }
    return setup;
}

} // namespace

// The player's memberships: VIP 2, blue 3 and a gold net bar, with gifts still to claim.
namespace {

std::string phpKey(const std::string& key)
{
    return "s:" + std::to_string(key.size()) + ":\"" + key + "\";";
}

// The gifts the player's memberships offer, each claimable until claimed.
bool giftClaimable(const std::string& membership, const std::string& kind)
{
    return (membership == "zuvip" || membership == "zublue") && (kind == "new_user" || kind == "daily");
}

// The net cafe's grade is the one the sign-in names (the friends panel's badge), so the net-bar
// privileges are that grade's.
std::string privilegeIdentifierBody(const std::set<std::string>& claimed, int netBarLevel)
{
    const auto flag = [](const std::string& key, bool on) { return phpKey(key) + "b:" + (on ? "1" : "0") + ";"; };
    const auto level = [](const std::string& key, int value) { return phpKey(key) + "i:" + std::to_string(value) + ";"; };
    const auto gift = [&](const std::string& membership, const std::string& kind) {
        return flag(kind, giftClaimable(membership, kind) && !claimed.count(membership + "/" + kind));
    };
    return "a:2:{" + phpKey("privileges") + "a:3:{" +
           phpKey("zuvip") + "a:2:{" + flag("VIP", true) + level("LEVEL", 2) + "}" +
           phpKey("zublue") + "a:2:{" + flag("BLUE", true) + level("LEVEL", 3) + "}" +
           phpKey("netcafe") + "a:1:{" + level("LEVEL", netBarLevel) + "}}" +
           phpKey("gifts") + "a:3:{" + phpKey("date") + phpKey("2026-12-14") +
           phpKey("zuvip") + "a:3:{" + gift("zuvip", "new_user") + gift("zuvip", "daily") + gift("zuvip", "year_daily") + "}" +
           phpKey("zublue") + "a:3:{" + gift("zublue", "new_user") + gift("zublue", "daily") + gift("zublue", "year_daily") + "}}}";
}

} // namespace

// The heroes of the world's answers are heroes the lobby ships (data/game_data), so the store,
// the hero strip and the hero introduction show them with their pictures and pages.
namespace {

void nameShippedHeroes(MasterFixtures& fixtures)
{
    // The store sells every shipped hero (the hero list shows them all): the player owns Ashwind
    // alone. Grimtusk goes for 12 gold, the others for more than the player has.
    const struct
    {
        const char* id;
        const char* code;
        const char* cash;
        const char* gold;
    } forSale[] = {{"102", "Hero_Grimtusk.Hero", "120", "12"}, {"103", "Hero_Lumen.Hero", "150", "60"},
                   {"104", "Hero_Morrow.Hero", "150", "60"},   {"105", "Hero_Tess.Hero", "180", "75"},
                   {"106", "Hero_Brakka.Hero", "180", "75"}};
    for (const auto& hero : forSale)
        fixtures.products.push_back({hero.id, hero.code, hero.cash, hero.gold, false});
    fixtures.vipFreeHeroes = {"Hero_Lumen"};
    // Each privilege's free heroes are shipped ones: the privilege pages show a card for each. Not
    // the level reward's hero (Tess) nor the one the roads buy (Grimtusk): those stay the player's
    // to take or buy.
    fixtures.blueFreeHeroes = {"Hero_Morrow"};
    fixtures.netcafeGoldFreeHeroes = {"Hero_Brakka", "Hero_Morrow"};
    fixtures.netcafeSilverFreeHeroes = {"Hero_Brakka"};
    fixtures.netcafeBronzeFreeHeroes = {"Hero_Morrow"};
    // Shipped artifacts: one star fragment (Ashwind's exchange asks for two, so the match's drop
    // completes it) and a heart of the oak.
    fixtures.artifacts = {{201, 1}, {202, 1}};
    fixtures.proficiencies = {{"Hero_Lumen", "3", "42", "20", "60"}, {"Hero_Morrow", "1", "5", "0", "20"}};
}

// The hero story and video pages; the video page offers the pauseVideo() the lobby calls when the
// introduction closes. The hero's name is read from the address by a plain pattern: the lobby's
// web engine has no URLSearchParams, and the pages showed no name.
FakeMasterServer::Reply heroPage(const std::string& title, const std::string& script)
{
    FakeMasterServer::Reply reply;
    reply.encrypt = false;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title><script>" + script +
                 "</script></head><body style=\"margin:0;color:#d6dbe4;font-family:sans-serif\"><div "
                 "style=\"padding:24px\"><h2 style=\"margin:0 0 8px\">" + title +
                 "</h2><p id=\"hero\"></p></div><script>(function () { var m = /[?&]hero=([^&]*)/.exec(location.search), "
                 "t = ''; try { t = m ? decodeURIComponent(m[1].replace(/\\+/g, ' ')) : ''; } catch (e) {} "
                 "document.getElementById('hero').textContent = t; })();</script></body></html>";
    return reply;
}

std::string htmlText(const std::string& text)
{
    std::string out;
    for (char c : text)
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    return out;
}

// The net-cafe information page the friends panel's net-bar tab opens ("?netbar=<id>&user=<id>"):
// the player's cafe by name, its grade (1 gold, 2 silver, any other bronze, as the panel's badge)
// and the heroes that grade makes free. The popup lays its 45-pixel strip (the net-cafe title and
// the close button) under the transparent top of the page; the page's content starts below it.
FakeMasterServer::Reply netCafePage(const SampleAccount& account)
{
    MasterFixtures fixtures;
    nameShippedHeroes(fixtures);
    const int level = account.netBarLevel;
    const std::vector<std::string>& free = level == 1   ? fixtures.netcafeGoldFreeHeroes
                                           : level == 2 ? fixtures.netcafeSilverFreeHeroes
                                                        : fixtures.netcafeBronzeFreeHeroes;
    const std::string grade = level == 1 ? "gold" : level == 2 ? "silver" : "bronze";
    std::string heroes;
    for (const std::string& hero : free)
        heroes += "<li class=\"hero\">" + htmlText(hero.substr(hero.find('_') + 1)) + "</li>";
    const std::string id = std::to_string(account.netBarId);
    const std::string known = "<h2 id=\"cafe\" style=\"margin:0 0 8px\">" + htmlText(account.netBarName) +
                              "</h2><p>Net cafe no. " + id + ", grade <span id=\"grade\">" + grade +
                              "</span> <span style=\"color:" + (level == 1 ? "#e8c050" : level == 2 ? "#c8ccd4" : "#c88850") +
                              "\">&#9733;</span></p><p>Heroes free to play at a " + grade +
                              " net cafe:</p><ul id=\"heroes\">" + heroes + "</ul>";
    FakeMasterServer::Reply reply;
    reply.encrypt = false;
    reply.contentType = "text/html; charset=utf-8";
    reply.makeBody = [known, id](const std::string& target) {
        const bool ours = queryValue(target, "netbar") == id;
        return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Net cafe</title></head>"
               "<body style=\"margin:0;background:transparent;color:#d6dbe4;font-family:sans-serif\">"
               "<div style=\"margin-top:45px;height:525px;box-sizing:border-box;padding:24px;"
               "background:#1e2430\">" +
               (ours ? known : "<h2 id=\"cafe\" style=\"margin:0 0 8px\">No such net cafe</h2>"
                               "<p>The local world knows net cafe no. " + id + " only.</p>") +
               "</div></body></html>";
    };
    return reply;
}

} // namespace

LocalWorld::LocalWorld(WorldOptions options, SampleAccount account)
    : options_(options), account_(markedAccount(std::move(account), options.markupTexts)), master_(account_.responseSecret),
      collector_(account_.responseSecret), web_(account_.responseSecret), solo_(soloSetup(account_, options_, gameServer_.port(), memberIcons())),
      rooms_(static_cast<uint32_t>(std::stoul(account_.accountId)), account_.nickname, memberIcons()),
      team_(teamSetup(account_, options_, gameServer_.port(), memberIcons()))
{
    gameServer_.answerQueries(options_.gameTimeLeftMs);
    if (options_.masterOverTls)
    {
        authority_.reset(new TestAuthority());
        const long day = 86400;
        const TestAuthority stranger("Stranger Authority");
        const TestAuthority::Issued identity = options_.masterCertificateExpired
                                                    ? authority_->issue("localhost", -2 * day, -day)
                                               : options_.masterCertificateFromStranger ? stranger.issue("localhost")
                                                                                        : authority_->issue("localhost");
        master_.useTls(identity.certificatePem, identity.keyPem);
        char path[] = "/tmp/lobby-authority-XXXXXX";
        const int fd = ::mkstemp(path);
        if (fd >= 0)
        {
            ::close(fd);
            authorityFile_ = path;
            authority_->writeCertificate(authorityFile_);
        }
    }
    master_.start();
    // Everything asked after the login: an empty answer, enciphered with the login cookie. Every
    // request of the lobby has an answer of its own below; one that falls through is logged.
    FakeMasterServer::Reply empty;
    empty.keyText = account_.cookie;
    empty.makeBody = [this](const std::string& target) {
        log("master request " + target.substr(0, target.find('?')) + " is not one the world knows; answered empty");
        return std::string("a:0:{}");
    };
    master_.setDefaultReply(empty);
    // The store, tasks, records, rewards and the rest of the lobby's requests get sample data.
    MasterFixtures fixtures;
    nameShippedHeroes(fixtures);
    markFixtures(fixtures, account_);
    if (!options_.finishedTaskAfterSignIn)
        for (MasterFixtures::TaskStep& step : fixtures.tasks)
            step.current = std::min(step.current, step.threshold - 1);
    // The shipped icons besides the crown: Ember for sale in gold, Frost owned, the net-bar icon
    // never sold.
    fixtures.products.push_back({"1", "ai.Icon_Ember", "0", "40", false});
    fixtures.products.push_back({"2", "ai.Icon_Frost", "0", "40", true});
    fixtures.products.push_back({"-1", "ai.Icon_Netbar", "0", "0", false});
    fixtures.notPurchasable.push_back("-1");
    // The level reward's items are store products the choice page shows as cards: a shipped
    // hero the player does not own (900 names no product; an artifact has no card face).
    for (MasterFixtures::LevelReward& reward : fixtures.levelRewards)
        reward.productId = kLevelRewardHero;
    fixtures.install(master_, account_.cookie);
    installStatefulStore(fixtures);
    FakeMasterServer::Reply login = loginReply(account_);
    if (options_.accountSuspended)
    {
        login.makeBody = nullptr;
        login.body = "a:2:{s:11:\"pelago_auth\";s:9:\"suspended\";s:8:\"end_time\";i:1900000000;}";
    }
    master_.setReply("/login/token", login);
    installPlayerData();
    installMatchRecord();
    installTasksAndRewards();
    if (options_.nicknameRequired)
        askForNickname();
    // The usage statistics the lobby posts.
    FakeMasterServer::Reply collected;
    collected.encrypt = false;
    collected.body = "OK";
    collector_.setDefaultReply(collected);
    collector_.start();
    serveWebPages();

    authThread_ = std::thread([this] { serveAuth(); });
    chatThread_ = std::thread([this] { serveChat(); });
}

namespace {

// One step of the world's daily tasks and the group it belongs to: type 2 groups are the day's
// tasks (the task page's first tab), type 1 groups are time-limited (its second tab).
struct WorldTask
{
    int group;
    int groupType;
    int priority;
    MasterFixtures::TaskStep step;
    bool countsMatches; // a match the world launched moves it on
};

} // namespace

// What the player did in this run, kept until the world ends: the master fixtures as they stand
// (balances, owned products, recorded matches), the daily-task rewards handed over, the membership
// gifts claimed and the level rewards taken.
struct LocalWorld::PlayerState
{
    std::mutex mutex;
    MasterFixtures fixtures;
    int recordedLaunches = 0;
    // The hero the player played in each recorded match, by match id.
    std::map<std::string, std::string> heroes;
    // The recorded matches played against bots.
    std::set<std::string> botMatches;
    // The recorded matches the buddy of the team of two played beside the player.
    std::set<std::string> buddyMatches;
    // The player's experience before each recorded match, and what the match earned, by match id.
    std::map<std::string, std::pair<int, int>> matchExperience;
    std::vector<WorldTask> tasks;
    int countedLaunches = 0; // the launches the match-counting steps took in
    std::set<int> rewardsTaken; // step ids
    std::set<std::string> giftsClaimed; // "membership/gift"
    std::set<int> levelRewardsTaken;
    bool levelRewardsOffered = true;

    // The account icon in use, as the answers that carry it name it.
    std::string iconInUse()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return fixtures.iconInUse;
    }
    // The account's experience, the matches recorded so far included.
    int experience()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return fixtures.experience;
    }
    // The player's name: the one he registered, once he did.
    std::string nickname()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return fixtures.nickname;
    }
    void rename(const std::string& accountId, const std::string& name)
    {
        std::lock_guard<std::mutex> lock(mutex);
        fixtures.nickname = name;
        for (MasterFixtures::Player& player : fixtures.players)
            if (player.accountId == accountId)
                player.nickname = name;
    }
    // The account as the answers name it now.
    SampleAccount named(SampleAccount account)
    {
        account.nickname = nickname();
        return account;
    }
};

// The store keeps what the player bought: a purchase marks the product owned and lowers the
// balance, and the later store and personal-info answers say so.
void LocalWorld::installStatefulStore(const MasterFixtures& fixtures)
{
    state_ = std::make_shared<PlayerState>();
    state_->fixtures = fixtures;
    state_->fixtures.nickname = account_.nickname;
    std::shared_ptr<PlayerState> store = state_;
    FakeMasterServer::Reply reply;
    reply.keyText = account_.cookie;
    reply.makeBody = [store](const std::string& target) {
        std::lock_guard<std::mutex> lock(store->mutex);
        return store->fixtures.purchaseAnswer(target);
    };
    master_.setReply("/purchase", reply);
    reply.makeBody = [store](const std::string&) {
        std::lock_guard<std::mutex> lock(store->mutex);
        return store->fixtures.storeAnswer();
    };
    master_.setReply("/store", reply);
    reply.makeBody = [store](const std::string&) {
        std::lock_guard<std::mutex> lock(store->mutex);
        return store->fixtures.bodies().at("/personal_info");
    };
    master_.setReply("/personal_info", reply);
    // The icon put in use stays for the run: the sign-in and the player data name it from then on.
    reply.makeBody = [store](const std::string& target) {
        std::lock_guard<std::mutex> lock(store->mutex);
        return store->fixtures.useIconAnswer(queryValue(target, "icon"));
    };
    master_.setReply("/use_icon", reply);
}

MemberIcons LocalWorld::memberIcons() const
{
    return [this](uint32_t id) { return memberIcon(id); };
}

std::string LocalWorld::memberIcon(uint32_t accountId) const
{
    if (std::to_string(accountId) != account_.accountId)
        return kOthersIcon;
    return state_ ? state_->iconInUse() : std::string();
}

// The token login names the account icon in use when it is asked (a sign-in again after a
// change names the new one).
FakeMasterServer::Reply LocalWorld::loginReply(const SampleAccount& account) const
{
    FakeMasterServer::Reply login;
    login.encrypt = false;
    std::shared_ptr<PlayerState> state = state_;
    const unsigned short chatPort = chat_.port();
    login.makeBody = [state, account, chatPort](const std::string&) {
        return account.loginAnswer(chatPort, state->iconInUse(), state->experience());
    };
    return login;
}

namespace {

std::string phpListOf(const std::vector<std::string>& values)
{
    std::string out = "a:" + std::to_string(values.size()) + ":{";
    for (std::size_t i = 0; i < values.size(); ++i)
        out += "i:" + std::to_string(i) + ";" + values[i];
    return out + "}";
}

std::string phpText(const std::string& v) { return "s:" + std::to_string(v.size()) + ":\"" + v + "\";"; }
std::string phpInt(long v) { return "i:" + std::to_string(v) + ";"; }
std::string phpBool(bool v) { return std::string("b:") + (v ? "1" : "0") + ";"; }
std::string phpArray(const std::vector<std::pair<std::string, std::string>>& items)
{
    std::string out = "a:" + std::to_string(items.size()) + ":{";
    for (const auto& item : items)
        out += phpText(item.first) + item.second;
    return out + "}";
}

bool finished(const MasterFixtures::TaskStep& step) { return step.current == step.threshold; }

// The artifacts a hero's exchange asks for, as the shipped hero data names them (its "artifact"
// field); null for a product no artifacts buy.
const std::vector<MasterFixtures::HeldArtifact>* heroExchange(const std::string& productId)
{
    static const std::map<std::string, std::vector<MasterFixtures::HeldArtifact>> asked = {
        {"101", {{201, 2}}}, {"104", {{201, 1}, {202, 1}}}, {"106", {{203, 3}}}};
    const auto it = asked.find(productId);
    return it == asked.end() ? nullptr : &it->second;
}

// Adds to the held count of that artifact (a new entry for one not held yet); one no longer held
// leaves the inventory.
void addArtifact(MasterFixtures& fixtures, int id, int count)
{
    std::vector<MasterFixtures::HeldArtifact>& held = fixtures.artifacts;
    const auto it = std::find_if(held.begin(), held.end(), [id](const MasterFixtures::HeldArtifact& a) { return a.id == id; });
    if (it == held.end())
        held.push_back({id, count});
    else
        it->count += count;
    held.erase(std::remove_if(held.begin(), held.end(), [](const MasterFixtures::HeldArtifact& a) { return a.count <= 0; }),
               held.end());
}

} // namespace

// Daily tasks as the server keeps them: the answer that first reports a finished step hands its
// reward over (the lobby shows it finished, with its complete button, and sends no request of its
// own to take it); from then on the step is reported with its reward taken, so it pops up once.
// A match the world launched moves the match-counting steps on.
void LocalWorld::installTasksAndRewards()
{
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        std::vector<WorldTask>& tasks = state_->tasks;
        // The sign-in step is the day's (its name carries the probe in the markup world); the
        // others form the time-limited group, whose steps every match moves on: the world's
        // matches are all won.
        for (const MasterFixtures::TaskStep& step : state_->fixtures.tasks)
            tasks.push_back(step.name.compare(0, std::strlen(kSignInStep), kSignInStep) == 0
                                ? WorldTask{101, 2, 2, step, false}
                                : WorldTask{100, 1, 1, step, true});
        MasterFixtures::TaskStep today{4, "Play a match today", 0, 1, 303, 1, 20};
        tasks.push_back(WorldTask{102, 2, 1, today, true});
        if (!options_.finishedTaskAfterSignIn)
            for (WorldTask& t : tasks)
                t.step.current = std::min(t.step.current, t.step.threshold - 1);
        state_->levelRewardsOffered = options_.levelUpAfterSignIn;
    }
    std::shared_ptr<PlayerState> state = state_;
    const bool movesOn = options_.finishedTaskAfterSignIn;
    FakeMasterServer::Reply tasks;
    tasks.keyText = account_.cookie;
    tasks.makeBody = [this, state, movesOn](const std::string&) {
        const int launched = solo_.launches() + team_.launches();
        std::lock_guard<std::mutex> lock(state->mutex);
        if (movesOn)
            for (WorldTask& t : state->tasks)
                if (t.countsMatches)
                    t.step.current = std::min(t.step.threshold, t.step.current + launched - state->countedLaunches);
        state->countedLaunches = launched;
        std::map<int, std::vector<std::string>> steps;
        std::map<int, const WorldTask*> groups;
        std::map<int, bool> groupDone;
        for (const WorldTask& t : state->tasks)
        {
            const MasterFixtures::TaskStep& s = t.step;
            steps[t.group].push_back(phpArray(
                {{"id", phpInt(s.id)}, {"cur_value", phpInt(s.current)}, {"threshold", phpInt(s.threshold)},
                 {"name", phpText(s.name)}, {"description", phpText(s.name)},
                 {"rewards_accepted", phpBool(state->rewardsTaken.count(s.id) != 0)},
                 {"rewards", phpListOf({phpArray({{"id", phpInt(s.rewardId)}, {"type", phpInt(s.rewardType)},
                                                  {"quantity", phpInt(s.rewardQuantity)}})})}}));
            groups.emplace(t.group, &t);
            groupDone.emplace(t.group, true);
            groupDone[t.group] = groupDone[t.group] && finished(s);
        }
        std::vector<std::string> quests;
        int daily = 0;
        int dailyDone = 0;
        for (const auto& g : groups)
        {
            const WorldTask& t = *g.second;
            std::vector<std::pair<std::string, std::string>> quest = {
                {"id", phpInt(t.group)}, {"priority", phpInt(t.priority)}, {"type", phpInt(t.groupType)}};
            if (t.groupType == 1)
            {
                // A time-limited group is offered while its window is open: from the start of today
                // to the end of tomorrow (UTC), so it stays open over midnight too.
                const std::time_t day = std::time(nullptr) / 86400 * 86400;
                quest.emplace_back("start_time", phpText(std::to_string(day)));
                quest.emplace_back("end_time", phpText(std::to_string(day + 2 * 86400 - 60)));
            }
            quest.emplace_back("subquests", phpListOf(steps[g.first]));
            quests.push_back(phpArray(quest));
            if (t.groupType == 2)
            {
                ++daily;
                dailyDone += groupDone[g.first] ? 1 : 0;
            }
        }
        // What this answer reports finished is handed over now: gold to the balance, a product owned.
        for (const WorldTask& t : state->tasks)
        {
            const MasterFixtures::TaskStep& s = t.step;
            if (!finished(s) || !state->rewardsTaken.insert(s.id).second)
                continue;
            if (s.rewardType == 1)
                state->fixtures.mmpoints += s.rewardQuantity;
            else if (s.rewardType == 3)
                for (MasterFixtures::Product& p : state->fixtures.products)
                    if (p.id == std::to_string(s.rewardId))
                        p.owned = true;
        }
        return phpArray({{"errorCode", phpInt(0)}, {"finished_daily_quest_num", phpInt(dailyDone)},
                         {"max_receiveable_daily_quest_num", phpInt(daily)}, {"quests", phpListOf(quests)}});
    };
    master_.setReply("/daily_tasks", tasks);

    // The level rewards after sign-in: the level's reward until the player took it.
    FakeMasterServer::Reply levelUp;
    levelUp.keyText = account_.cookie;
    if (options_.holdLevelUp)
    {
        std::shared_ptr<Gate> gate = levelUpGate_;
        levelUp.beforeAnswer = [gate] { gate->wait(); };
    }
    levelUp.makeBody = [state](const std::string&) {
        std::lock_guard<std::mutex> lock(state->mutex);
        MasterFixtures offered = state->fixtures;
        offered.levelRewards.clear();
        for (const MasterFixtures::LevelReward& r : state->fixtures.levelRewards)
            if (state->levelRewardsOffered && !state->levelRewardsTaken.count(r.level))
                offered.levelRewards.push_back(r);
        return offered.bodies().at("/level_rewards");
    };
    master_.setReply("/level_rewards", levelUp);
    FakeMasterServer::Reply taken;
    taken.keyText = account_.cookie;
    taken.makeBody = [state](const std::string& target) {
        const std::string level = queryValue(target, "level");
        std::lock_guard<std::mutex> lock(state->mutex);
        for (const MasterFixtures::LevelReward& r : state->fixtures.levelRewards)
            if (level == std::to_string(r.level) && state->levelRewardsTaken.insert(r.level).second)
            {
                // The choice is the gold (-1) or the item, which the player owns from then on.
                if (queryValue(target, "reward") == std::to_string(r.productId))
                {
                    for (MasterFixtures::Product& p : state->fixtures.products)
                        p.owned = p.owned || p.id == std::to_string(r.productId);
                }
                else
                    state->fixtures.mmpoints += r.mmpoints;
                return state->fixtures.bodies().at("/level_reward");
            }
        return phpArray({{"success", phpBool(false)}});
    };
    master_.setReply("/level_reward", taken);

    // The membership gifts: each claimable once; the identifier says which are still to claim.
    FakeMasterServer::Reply identifier;
    identifier.keyText = account_.cookie;
    const int netBarLevel = account_.netBarLevel;
    identifier.makeBody = [state, netBarLevel](const std::string&) {
        std::lock_guard<std::mutex> lock(state->mutex);
        return privilegeIdentifierBody(state->giftsClaimed, netBarLevel);
    };
    master_.setReply("/identifier", identifier);
    FakeMasterServer::Reply gift;
    gift.keyText = account_.cookie;
    gift.makeBody = [state](const std::string& target) {
        const std::string membership = queryValue(target, "kind");
        const std::string kind = queryValue(target, "gift");
        std::lock_guard<std::mutex> lock(state->mutex);
        if (!giftClaimable(membership, kind)) // not the player's to claim (no yearly membership)
            return phpArray({{"success", phpBool(false)}, {"error_code", phpInt(1)}});
        if (!state->giftsClaimed.insert(membership + "/" + kind).second)
            return phpArray({{"success", phpBool(false)}, {"error_code", phpInt(4)}}); // claimed before
        return state->fixtures.bodies().at("/privilege_gift");
    };
    master_.setReply("/privilege_gift", gift);

    // Goods bought with gold or cash, artifacts exchanged or sent: the balances and counts move.
    FakeMasterServer::Reply goods;
    goods.keyText = account_.cookie;
    goods.makeBody = [state](const std::string& target) {
        const std::string id = queryValue(target, "goods");
        const int count = std::max(1, std::atoi(queryValue(target, "count").c_str()));
        const bool gold = queryValue(target, "kind") == "1";
        std::lock_guard<std::mutex> lock(state->mutex);
        MasterFixtures& f = state->fixtures;
        for (const MasterFixtures::Goods& g : f.goods)
        {
            if (g.storeTypeId != id)
                continue;
            int& balance = gold ? f.mmpoints : f.points;
            const long price = long(gold ? g.couponBasePrice : g.coinBasePrice) * count;
            if (price > balance)
                break;
            balance -= int(price);
            return f.bodies().at("/goods/buy");
        }
        return phpArray({{"success", phpBool(false)}});
    };
    master_.setReply("/goods/buy", goods);
    // An artifact sent ("buddy" names the artifact, "artifact" the count, "message" the friend's
    // account id) leaves the player's inventory: one he does not hold is refused.
    FakeMasterServer::Reply sent;
    sent.keyText = account_.cookie;
    sent.makeBody = [state](const std::string& target) {
        const int id = std::atoi(queryValue(target, "buddy").c_str());
        const int count = std::max(1, std::atoi(queryValue(target, "artifact").c_str()));
        std::lock_guard<std::mutex> lock(state->mutex);
        MasterFixtures& f = state->fixtures;
        const auto held = std::find_if(f.artifacts.begin(), f.artifacts.end(),
                                       [id](const MasterFixtures::HeldArtifact& a) { return a.id == id; });
        if (f.sendsLeft <= 0 || held == f.artifacts.end() || held->count < count)
            return phpArray({{"success", phpBool(false)}, {"send_count_left", phpInt(std::max(0, f.sendsLeft))}});
        --f.sendsLeft;
        addArtifact(f, id, -count);
        return f.bodies().at("/send_artifact");
    };
    master_.setReply("/send_artifact", sent);

    // A hero exchanged for artifacts, as the shipped hero data asks for them: the artifacts leave
    // the inventory and the hero is the player's from then on. One owned, one that asks for no
    // artifacts or one the player lacks artifacts for is refused and changes nothing.
    FakeMasterServer::Reply exchange;
    exchange.keyText = account_.cookie;
    exchange.makeBody = [state](const std::string& target) {
        const std::string id = queryValue(target, "product");
        std::lock_guard<std::mutex> lock(state->mutex);
        MasterFixtures& f = state->fixtures;
        const auto product = std::find_if(f.products.begin(), f.products.end(),
                                          [&id](const MasterFixtures::Product& p) { return p.id == id; });
        const std::vector<MasterFixtures::HeldArtifact>* asked = heroExchange(id);
        const auto enough = [&f](const MasterFixtures::HeldArtifact& need) {
            return std::any_of(f.artifacts.begin(), f.artifacts.end(), [&need](const MasterFixtures::HeldArtifact& a) {
                return a.id == need.id && a.count >= need.count;
            });
        };
        if (product == f.products.end() || product->owned || !asked || !std::all_of(asked->begin(), asked->end(), enough))
            return phpArray({{"success", phpBool(false)}});
        for (const MasterFixtures::HeldArtifact& need : *asked)
            addArtifact(f, need.id, -need.count);
        product->owned = true;
        return f.bodies().at("/exchange");
    };
    master_.setReply("/exchange", exchange);

    // Prices of the products the lobby names (its "currency" field, ids apart by commas), each of
    // the store's own; an id the store does not sell has no entry.
    FakeMasterServer::Reply prices;
    prices.keyText = account_.cookie;
    prices.makeBody = [state](const std::string& target) {
        const std::string ids = queryValue(target, "currency");
        std::lock_guard<std::mutex> lock(state->mutex);
        std::vector<std::string> entries;
        std::set<std::string> named;
        for (std::size_t at = 0; at <= ids.size();) {
            const std::size_t comma = std::min(ids.find(',', at), ids.size());
            const std::string id = ids.substr(at, comma - at);
            at = comma + 1;
            for (const MasterFixtures::Product& p : state->fixtures.products) {
                if (p.id != id || !named.insert(id).second)
                    continue;
                entries.push_back(phpArray({{"product_id", phpText(p.id)}, {"purchasable", phpBool(true)},
                                            {"in_store", phpBool(true)}, {"premium_mmp_cost", phpText(p.premiumCost)},
                                            {"cost", phpText(p.price)}}));
            }
        }
        return phpArray({{"errorCode", phpInt(0)}, {"productInfo", phpListOf(entries)}});
    };
    master_.setReply("/price", prices);
}

LocalWorld::~LocalWorld()
{
    stop();
    master_.stop();
    collector_.stop();
    web_.stop();
    if (!authorityFile_.empty())
        ::unlink(authorityFile_.c_str());
}

void LocalWorld::Gate::open()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
    }
    opened_.notify_all();
}

void LocalWorld::Gate::wait()
{
    std::unique_lock<std::mutex> lock(mutex_);
    opened_.wait(lock, [this] { return open_; });
}

bool LocalWorld::Gate::isOpen() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return open_;
}

void LocalWorld::releaseSignIn()
{
    signInGate_->open();
}

void LocalWorld::releaseLevelUp()
{
    levelUpGate_->open();
}

void LocalWorld::releaseMatchFound()
{
    for (const std::vector<char>& frame : team_.releaseMatchFound())
        chat_.sendRaw(frame);
}

void LocalWorld::stop()
{
    // Nothing held may keep a server thread from ending.
    signInGate_->open();
    levelUpGate_->open();
    stopping_ = true;
    if (authThread_.joinable())
        authThread_.join();
    if (chatThread_.joinable())
        chatThread_.join();
}

// Sign-in: the waiting queue answers only what the lobby asks. The sign-in gets the queue ticket;
// each status request gets the place in the queue, and the last round's request gets the place 0
// followed by the token (or the refusal). A logout is accepted.
void LocalWorld::serveAuth()
{
    size_t handled = 0;
    int roundsLeft = 0;
    bool queued = false;
    while (!stopping_)
    {
        if (options_.holdSignIn && !signInGate_->isOpen())
        {
            std::this_thread::sleep_for(kStep);
            continue;
        }
        auth_.waitForFrames(handled + 1, kStep);
        const std::vector<std::vector<char>> frames = auth_.frames();
        for (; handled < frames.size(); ++handled)
        {
            const std::vector<char>& f = frames[handled];
            const int command = f.size() > 4 ? static_cast<unsigned char>(f[4]) : -1;
            if (command == 1)
            {
                auth_.sendFrame(3, textWithNul("Q-0001"));
                queued = true;
                roundsLeft = std::max(1, options_.queueRounds);
            }
            else if (command == 3 && queued)
            {
                {
                    std::lock_guard<std::mutex> lock(statusMutex_);
                    statusRequests_.push_back(std::chrono::steady_clock::now());
                }
                if (--roundsLeft > 0)
                {
                    auth_.sendFrame(4, le32(uint32_t(roundsLeft), uint32_t(30 * roundsLeft)));
                    continue;
                }
                queued = false;
                auth_.sendFrame(4, le32(0, 0));
                if (options_.authRefuses)
                    auth_.sendFrame(2, le32(0, 5));
                else
                    auth_.sendFrame(1, textWithNul(account_.authToken()));
            }
            else if (command == 0x11)
            {
                auth_.sendFrame(17);
            }
        }
    }
}

std::vector<std::chrono::steady_clock::time_point> LocalWorld::queueStatusRequests() const
{
    std::lock_guard<std::mutex> lock(statusMutex_);
    return statusRequests_;
}

namespace {

// Every request the lobby sends the chat server. The world answers each as the server would; the
// server sends nothing back to the sender of those marked silent (it tells other players, or only
// takes note).
struct LobbyRequest
{
    uint16_t command;
    const char* name;
    bool silent;
};
const LobbyRequest kLobbyRequests[] = {
    {0x0003, "channel message", false},        {0x0008, "whisper", false},
    {0x000A, "last known server", false},      {0x000D, "buddy add", false},
    {0x000E, "buddy removed", true},           {0x000F, "status joining", true},
    {0x0010, "status joined", true},           {0x0011, "status left", true},
    {0x002A, "player look-up", false},         {0x0066, "chat mode", true},
    {0x00B3, "buddy approve", false},          {0x0C05, "user status", false},
    {0x0C09, "avatar bought", true},           {0x0C0A, "group create", false},
    {0x0C0B, "group join", false},             {0x0C0C, "group leave", false},
    {0x0C0D, "group invite", false},           {0x0C0F, "group invitation refused", true},
    {0x0C10, "hero select", false},            {0x0C11, "hero-pick ready", false},
    {0x0C12, "room create", false},            {0x0C14, "room invite", true},
    {0x0C15, "room invitation refused", true}, {0x0C16, "room join", false},
    {0x0C17, "room kick", true},               {0x0C18, "room slot change", false},
    {0x0C19, "room list", false},              {0x0C1A, "room return", true},
    {0x0C1B, "room search", false},            {0x0C1C, "reconnect given up", true},
    {0x0C1D, "companion list", false},         {0x0C1E, "praise", true},
    {0x0C1F, "report", true},                  {0x0C20, "rematch", false},
    {0x0C21, "live list", false},              {0x0C22, "messager change", false},
    {0x0D00, "group kick", false},             {0x0D01, "queue join", false},
    {0x0D02, "queue leave", false},            {0x0D04, "loading status", true},
    {0x0D05, "group ready", false},            {0x0D08, "game options", true},
    {0x0E06, "group swap", true},              {0x0E07, "group bot", false},
    {0x1C0D, "room leave", true},              {0x2A01, "pong", true},
};

const LobbyRequest* lobbyRequest(uint16_t command)
{
    for (const LobbyRequest& r : kLobbyRequests)
        if (r.command == command)
            return &r;
    return nullptr;
}

std::string hexCommand(uint16_t command)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", command);
    return text;
}

} // namespace

void LocalWorld::log(const std::string& line)
{
    {
        std::lock_guard<std::mutex> lock(statusMutex_);
        log_.push_back(line);
    }
    std::fprintf(stderr, "local world: %s\n", line.c_str());
}

std::vector<std::string> LocalWorld::worldLog() const
{
    std::lock_guard<std::mutex> lock(statusMutex_);
    return log_;
}

// Chat: accept every login (optionally dropping the link once the first one is accepted) and
// play the server's side of a solo match. A request the world does not know is logged, not dropped
// unseen.
void LocalWorld::serveChat()
{
    size_t handled = 0;
    bool dropped = false;
    while (!stopping_)
    {
        chat_.waitForFrames(handled + 1, kStep);
        const std::vector<std::vector<char>> frames = chat_.frames();
        for (; handled < frames.size(); ++handled)
        {
            const uint16_t command = FakeChatServer::commandOf(frames[handled]);
            if (command != kChatLogin)
            {
                std::vector<std::vector<char>> answers;
                const auto add = [&answers](const std::vector<std::vector<char>>& more) {
                    answers.insert(answers.end(), more.begin(), more.end());
                };
                // One match plays at a time: the team of two or the solo match.
                add(options_.teamOfTwo ? team_.answer(frames[handled]) : solo_.answer(frames[handled]));
                add(socialAnswer(frames[handled]));
                add(rooms_.answer(frames[handled]));
                for (const std::vector<char>& answer : answers)
                    chat_.sendRaw(answer);
                const LobbyRequest* request = lobbyRequest(command);
                if (!request)
                    log("chat request " + hexCommand(command) + " (" +
                        std::to_string(FakeChatServer::payloadOf(frames[handled]).size()) +
                        " bytes) is not one the world knows; not answered");
                else if (command == 0x0C0B)
                    log("group join: the world invited nobody, there is no group to join; not answered");
                continue;
            }
            // A new account's name, registered since the world began, is the chat server's too.
            const std::string name = state_->nickname();
            solo_.rename(name);
            team_.rename(name);
            rooms_.rename(name);
            chat_.sendFrame(0x1C00);
            for (const std::vector<char>& greeting : socialWelcome())
                chat_.sendRaw(greeting);
            if (options_.chatDropsAfterAccept && !dropped)
            {
                dropped = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                chat_.dropConnection();
            }
        }
    }
}

void LocalWorld::serveWebPages()
{
    // Small plain pages in place of the operator's: a player of the local world sees a page where
    // the lobby shows one, not a connection error.
    const auto page = [](const std::string& title, int top = 24) {
        FakeMasterServer::Reply reply;
        reply.encrypt = false;
        reply.contentType = "text/html; charset=utf-8";
        reply.body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
                     "</title></head><body style=\"margin:0;background:#1e2430;color:#d6dbe4;"
                     "font-family:sans-serif\"><div style=\"padding:24px;padding-top:" + std::to_string(top) +
                     "px\"><h2 style=\"margin:0 0 8px\">" + title +
                     "</h2><p>Served by the local world on this machine.</p></div></body></html>";
        return reply;
    };
    web_.setDefaultReply(page("Tarnvale"));
    web_.setReply("/web/home", page("Tarnvale news"));
    // The lobby lays its 45-pixel title strip over the top of the ranking page: the page starts below.
    web_.setReply("/web/ranking", page("Tarnvale ranking", 45 + 24));
    web_.setReply("/web/recharge", page("Tarnvale recharge"));
    web_.setReply("/ipay/index.shtml", page("Tarnvale blue membership"));
    web_.setReply("/zuvip/index.shtml", page("Tarnvale VIP membership"));
    web_.setReply("/find/find.html", page("Tarnvale partner net bars"));
    web_.setReply("/web/hero_story", heroPage("Hero story", ""));
    web_.setReply("/web/hero_video", heroPage("Hero video", "var paused = 0; function pauseVideo() { paused++; }"));
    web_.setReply("/web/netcafe", netCafePage(account_));
    // The shop's recommendations: one link naming two heroes and one naming two skins, on the
    // content server's address as the lobby expects; the shop lists them on its hero and skin tabs.
    FakeMasterServer::Reply recommendation = page("Tarnvale recommends");
    const std::string links =
        "<p><a style=\"color:#f0c060\" href=\"http://127.0.0.1/Hero/Hero_Ashwind.Hero|Hero_Grimtusk.Hero.html\">"
        "Ashwind and Grimtusk</a></p><p><a style=\"color:#f0c060\" "
        "href=\"http://127.0.0.1/aa/aa.Hero_Ashwind.Ashwind_Ember|aa.Hero_Grimtusk.Grimtusk_Iron.html\">"
        "Ember and Iron skins</a></p>";
    recommendation.body.insert(recommendation.body.rfind("</div>"), links);
    web_.setReply("/web/recommendation", recommendation);
    web_.start();
}

std::string LocalWorld::netIni() const
{
    std::string base = master_.baseUrl(authority_ ? "localhost" : "127.0.0.1");
    if (base.empty() || base.back() != '/')
        base += '/';
    std::ostringstream ini;
    ini << "[auth]\nhost=\naddress=127.0.0.1\nport=" << auth_.port() << "\n\n"
        // A held answer waits for the test, which must not run into the lobby's request timeout.
        << "[master]\nbase_url=" << base << "\ntimeout_ms=" << (options_.holdLevelUp ? 120000 : 5000) << "\n\n"
        << "[stats]\ncollect_url=" << collector_.baseUrl() << "/collect\n\n"
        << "[web]\nbase_url=" << web_.baseUrl() << "/\nrecharge_url=" << web_.baseUrl() << "/web/recharge\n\n"
        << "[security]\nresponse_secret=" << account_.responseSecret << "\nkey_header=X-Key-Material\n";
    if (!authorityFile_.empty())
        ini << "ca_file=" << authorityFile_ << "\n";
    // The membership pages of the privilege centre, served by the web server above.
    ini << "\n[privilege]\nblue_pay_host=" << web_.baseUrl() << "\nblue_pay_n=tarnvale\nblue_pay_c=blue\n"
        << "blue_pay_aid=world\nblue_pay_ch=lobby\nvip_pay_host=" << web_.baseUrl() << "\nvip_pay_aid=world\n"
        << "netbar_search_host=" << web_.baseUrl() << "\n";
    return ini.str();
}

namespace {

// The value of a query field, percent-decoded; empty when the target has none.
std::string queryValue(const std::string& target, const std::string& field)
{
    const std::string key = field + "=";
    std::size_t at = target.find('?');
    while (at != std::string::npos) {
        ++at;
        if (target.compare(at, key.size(), key) == 0)
            break;
        at = target.find('&', at);
    }
    if (at == std::string::npos)
        return std::string();
    const std::size_t end = target.find('&', at);
    const std::string raw = target.substr(at + key.size(), end == std::string::npos ? std::string::npos : end - at - key.size());
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '%' && i + 2 < raw.size() && std::isxdigit(static_cast<unsigned char>(raw[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(raw[i + 2]))) {
            out += static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += raw[i];
        }
    }
    return out;
}

} // namespace

// ---- Friends, whispers, the live list and the net-bar members ------------------------------------

namespace {

// Another player of the world as the chat server describes him, with the icon he has in use.
chat::User chatUser(const std::string& accountId, const std::string& name, uint8_t status)
{
    chat::User u;
    u.name = name;
    u.accountId = uint32_t(std::strtoul(accountId.c_str(), nullptr, 10));
    u.status = status;
    u.text3 = kOthersIcon;
    return u;
}

// The first NUL-ended text of a payload; empty when there is none.
std::string firstText(const std::vector<char>& payload)
{
    const auto end = std::find(payload.begin(), payload.end(), '\0');
    return end == payload.end() ? std::string() : std::string(payload.begin(), end);
}

} // namespace

void LocalWorld::askForNickname()
{
    FakeMasterServer::Reply required;
    required.encrypt = false;
    required.body = "a:1:{s:11:\"pelago_auth\";s:9:\"#PX002000\";}";
    master_.setReply("/login/token", required);
    FakeMasterServer::Reply registered;
    registered.body = "a:1:{s:11:\"pelago_auth\";s:0:\"\";}";
    registered.keyText = ""; // the lobby holds no cookie before its first login
    registered.beforeAnswer = [this] {
        std::string name;
        for (const FakeMasterServer::Request& r : master_.requests())
            if (r.path == "/register")
                name = queryValue(r.target, "nickname");
        {
            std::lock_guard<std::mutex> lock(statusMutex_);
            registeredNickname_ = name;
        }
        // From now on every answer names him so: the chat server's at his chat sign-in.
        state_->rename(account_.accountId, name);
        SampleAccount named = account_;
        named.nickname = name;
        master_.setReply("/login/token", loginReply(named));
    };
    master_.setReply("/register", registered);
}

std::string LocalWorld::registeredNickname() const
{
    std::lock_guard<std::mutex> lock(statusMutex_);
    return registeredNickname_;
}

// After the chat sign-in: who is online (the player and his friends), and the players of his net cafe.
std::vector<std::vector<char>> LocalWorld::socialWelcome() const
{
    // The player himself first, online with the icon he has in use: the friends panel's header
    // shows his name and status from his own entry.
    chat::User self = chatUser(account_.accountId, state_->nickname(), 1);
    self.text3 = state_ ? state_->iconInUse() : std::string();
    std::vector<chat::User> online = {self};
    for (const SampleAccount::Buddy& buddy : account_.buddies)
        if (buddy.status != 0)
            online.push_back(chatUser(buddy.accountId, buddy.nickname, buddy.status));
    std::vector<std::vector<char>> frames;
    frames.push_back(FakeChatServer::frame(chat::kInitialStatus, chat::userList(online)));
    if (account_.netBarId > 0)
        frames.push_back(FakeChatServer::frame(
            chat::kNetcafeList, chat::userList({chatUser("9101", "Fern" + account_.markup, 1), chatUser("9102", "Reed" + account_.markup, 4)})));
    return frames;
}

namespace {

// Players of the world who are not the player's friends (the net cafe's, the streamers, the
// others of the world's matches and those in its open rooms), all online.
const std::vector<std::pair<std::string, std::string>>& otherPlayers()
{
    static const std::vector<std::pair<std::string, std::string>> players = [] {
        std::vector<std::pair<std::string, std::string>> all = {{"9101", "Fern"}, {"9102", "Reed"},   {"9201", "Lark"},
                                                                {"9202", "Rook"}, {"9304", "Sorrel"}, {"9305", "Tansy"}};
        for (const CustomRooms::OpenRoom& room : CustomRooms::openRooms())
            for (const CustomRooms::Seat& seat : room.seated)
                if (std::none_of(all.begin(), all.end(), [&](const auto& p) { return p.second == seat.nickname; }))
                    all.emplace_back(std::to_string(seat.accountId), seat.nickname);
        return all;
    }();
    return players;
}

} // namespace

// A whisper to a friend online gets the friend's answer, to anyone else the failed notice; the live
// list request gets two streamers; look-ups, statuses, buddy requests, the companions and the
// messager change get what the server knows of the world's players.
std::vector<std::vector<char>> LocalWorld::socialAnswer(const std::vector<char>& frame) const
{
    std::vector<std::vector<char>> answers;
    const uint16_t command = FakeChatServer::commandOf(frame);
    const std::vector<char> payload = FakeChatServer::payloadOf(frame);
    const std::string name = firstText(payload);
    const SampleAccount::Buddy* buddy = nullptr;
    for (const SampleAccount::Buddy& b : account_.buddies)
        if (b.nickname == name)
            buddy = &b;
    const std::pair<std::string, std::string>* other = nullptr;
    for (const auto& p : otherPlayers())
        if (p.second == name)
            other = &p;
    if (command == chat::kWhisper)
    {
        if (buddy && buddy->status != 0)
            answers.push_back(FakeChatServer::frame(chat::kWhisper, chat::whisper(name, "Hi " + state_->nickname() + "!")));
        else
            answers.push_back(FakeChatServer::frame(chat::kWhisperFailed));
    }
    else if (command == chat::kLiveBroadcastList)
    {
        chat::User first = chatUser("9201", "Lark" + account_.markup, 1);
        first.value2 = 1200;
        first.text4 = "http://127.0.0.1/live/lark";
        chat::User second = chatUser("9202", "Rook" + account_.markup, 1);
        second.value2 = 70000;
        second.text4 = "http://127.0.0.1/live/rook";
        answers.push_back(FakeChatServer::frame(chat::kLiveBroadcastList, chat::userList({first, second}, chat::kListCount, true)));
    }
    else if (command == 0x002A)
    {
        // The look-up: where a player online is, or that no such player is online.
        if (buddy && buddy->status == 4)
            answers.push_back(FakeChatServer::frame(chat::kUserInfoInGame, chat::texts({name, "Tarnvale match", ""})));
        else if ((buddy && buddy->status != 0) || other)
            answers.push_back(FakeChatServer::frame(chat::kUserInfoOnline, chat::userInfoOnline(name, {"main hall"})));
        else
            answers.push_back(FakeChatServer::frame(chat::kUserInfoNoExist, chat::texts({name})));
    }
    else if (command == 0x0C05)
    {
        const uint8_t status = buddy ? buddy->status : other ? 1 : 0;
        answers.push_back(FakeChatServer::frame(chat::kUserStatus, chat::userStatus(name, status)));
    }
    else if (command == 0x000D)
    {
        // A player of the world gets the request (sent, with his entry); an unknown name is refused.
        if (buddy || other)
        {
            const chat::User u = buddy ? chatUser(buddy->accountId, name, buddy->status) : chatUser(other->first, name, 1);
            answers.push_back(FakeChatServer::frame(chat::kBuddyAddResponse, chat::buddyAddResponse(1, u.accountId, "", u)));
        }
        else
        {
            answers.push_back(FakeChatServer::frame(chat::kBuddyAddResponse, chat::buddyAddResponse(3, 0, name, chat::User())));
        }
    }
    else if (command == 0x00B3)
    {
        if (buddy || other)
        {
            const std::string id = buddy ? buddy->accountId : other->first;
            answers.push_back(FakeChatServer::frame(
                chat::kBuddyApproveResponse, chat::approveResponse(1, uint32_t(std::stoul(id)), 0, name)));
        }
        else
        {
            answers.push_back(FakeChatServer::frame(chat::kBuddyApproveResponse, chat::approveResponse(0, 0, 0, name)));
        }
    }
    else if (command == chat::kCompanionList)
    {
        std::vector<chat::User> online;
        for (const SampleAccount::Buddy& b : account_.buddies)
            if (b.status != 0)
                online.push_back(chatUser(b.accountId, b.nickname, b.status));
        answers.push_back(FakeChatServer::frame(chat::kCompanionList, chat::userList(online)));
    }
    else if (command == chat::kSelectCourier)
    {
        // The messager the player owns is taken.
        answers.push_back(FakeChatServer::frame(chat::kSelectCourier, chat::selectCourier(payload.size() == 4 ? 1 : 0, "")));
    }
    return answers;
}

// ---- The record of the matches played -----------------------------------------------------------

// The game server would report a finished match to the master server; here the lobby's request
// for the statistics of a match the world launched stands for that report. From then on the
// player data (both user-data answers) lists the match first, dated today.
void LocalWorld::installMatchRecord()
{
    std::shared_ptr<PlayerState> record = state_;
    FakeMasterServer::Reply reply;
    reply.keyText = account_.cookie;
    reply.makeBody = [this, record](const std::string& target) {
        const std::string id = queryValue(target, "match_id");
        const int launched = solo_.launches() + team_.launches();
        std::lock_guard<std::mutex> lock(record->mutex);
        std::vector<std::pair<std::string, std::string>>& matches = record->fixtures.matches;
        const bool known = std::any_of(matches.begin(), matches.end(), [&](const auto& m) { return m.first == id; });
        const bool number = !id.empty() && id.size() <= 10 && std::all_of(id.begin(), id.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) != 0;
        });
        if (launched > record->recordedLaunches && number && !known)
        {
            matches.insert(matches.begin(), std::make_pair(id, todayUtc()));
            record->recordedLaunches = launched;
            // The player may have picked another hero than the fixtures' own.
            record->heroes[id] = options_.teamOfTwo ? team_.playerHero() : solo_.playerHero();
            if (options_.teamOfTwo ? team_.againstBots() : solo_.againstBots())
                record->botMatches.insert(id);
            else
            {
                // A classic match, won as every match of the world.
                ++record->fixtures.classicPlayed;
                ++record->fixtures.classicWins;
            }
            if (options_.teamOfTwo && team_.buddyPlayed())
                record->buddyMatches.insert(id);
            // The gold, the artifact and the experience the match earned are the player's from
            // then on (the fake game client reports every match won).
            record->fixtures.mmpoints += record->fixtures.matchGold;
            addArtifact(record->fixtures, record->fixtures.droppedArtifact.id, record->fixtures.droppedArtifact.count);
            const int earned = matchExperience(true);
            record->matchExperience[id] = std::make_pair(record->fixtures.experience, earned);
            record->fixtures.experience += earned;
        }
        // A listed match is answered as itself (its id and date, the hero played), so the player
        // data's cards can find it; anything else gets the fixtures' match as it stands.
        const auto listed = std::find_if(matches.begin(), matches.end(), [&](const auto& m) { return m.first == id; });
        const unsigned long long asked = number ? std::stoull(id) : 0;
        if (listed == matches.end() || !number || asked > std::numeric_limits<unsigned>::max())
            return record->fixtures.bodies().at("/match_stats");
        MasterFixtures answer = record->fixtures;
        answer.matchId = static_cast<unsigned>(asked);
        answer.matchDate = listed->second;
        if (record->botMatches.count(id))
            answer.matchClass = 6;
        // The player's levels and experience as they were at that match.
        const auto experience = record->matchExperience.find(id);
        if (experience != record->matchExperience.end())
        {
            answer.experience = experience->second.first + experience->second.second;
            answer.matchExperience = experience->second.second;
        }
        const auto hero = record->heroes.find(id);
        if (hero != record->heroes.end())
        {
            // A match the world launched names those it seated: the player on the hero he played,
            // the buddy beside him when the team played it, or the stranger the options seat in a
            // solo match; no one else, and no praise given.
            std::vector<MasterFixtures::Player> seated;
            for (MasterFixtures::Player& player : answer.players)
                if (player.accountId == answer.accountId)
                {
                    player.hero = hero->second;
                    seated.push_back(player);
                }
                else if (options_.strangerInSoloMatch && !record->buddyMatches.count(id))
                {
                    seated.push_back(player);
                }
            if (record->buddyMatches.count(id))
            {
                const TeamMatch::Setup& team = team_.setup();
                seated.push_back({std::to_string(team.buddyId), team.buddy, team.buddyHero, "1"});
            }
            answer.players = seated;
            answer.likedIds.clear();
        }
        return answer.bodies().at("/match_stats");
    };
    master_.setReply("/match_stats", reply);
    for (const std::string path : {"/show_stat_ex", "/show_stat"})
    {
        // The team-of-two world's player data is the fixtures' record with the match just played;
        // every other world keeps its own player data with its shipped heroes.
        if (path == "/show_stat_ex" && !options_.teamOfTwo)
            continue;
        reply.makeBody = [record, path](const std::string&) {
            std::lock_guard<std::mutex> lock(record->mutex);
            return record->fixtures.bodies().at(path);
        };
        master_.setReply(path, reply);
    }
}

MasterFixtures LocalWorld::playerDataFixtures() const
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->fixtures;
}

std::vector<std::string> LocalWorld::recordedMatches() const
{
    std::vector<std::string> ids;
    std::lock_guard<std::mutex> lock(state_->mutex);
    for (const auto& m : state_->fixtures.matches)
        ids.push_back(m.first);
    return ids;
}

} // namespace peers

// ---- The player-data pages ----------------------------------------------------------------------

#include "../../net/protocol/records/PhpText.h"

namespace peers {

namespace {

using namespace phptext;

// One recent match of the world: its mode (2 classic, 5 Duskhollow), map and winning team.
struct WorldMatch
{
    const char* id;
    int mode;
    const char* map;
    const char* date;
};
const WorldMatch kWorldMatches[] = {{"9101", 2, "brackmoor", "2026-12-14"}, {"9102", 2, "ancients", "2026-12-13"},
                                    {"9103", 2, "brackmoor", "2026-12-12"}, {"9111", 5, "duskhollow", "2026-12-14"},
                                    {"9112", 5, "duskhollow", "2026-12-11"}};
// The shipped heroes and items the world's matches are played with.
const char* const kShippedHeroes[] = {"Hero_Ashwind", "Hero_Grimtusk", "Hero_Lumen", "Hero_Morrow", "Hero_Tess",
                                      "Hero_Brakka"};
const char* const kShippedItems[] = {"Item_Blade", "Item_Boots", "Item_Ring", "Item_Staff", "Item_Plate", "Item_Orb"};

std::string phpList(const std::vector<std::string>& values)
{
    std::string out = "a:" + std::to_string(values.size()) + ":{";
    for (std::size_t i = 0; i < values.size(); ++i)
        out += I(long(i)) + values[i];
    return out + "}";
}

// Ten-character fields, as the user-data answers carry match ids and dates.
std::string matchSlots(int mode, bool dates)
{
    std::string out;
    for (const WorldMatch& m : kWorldMatches) {
        if (m.mode != mode)
            continue;
        const std::string field = dates ? m.date : m.id;
        out += dates ? field + std::string(10 - field.size(), ' ') : std::string(10 - field.size(), ' ') + field;
    }
    return out;
}

// The ten players of every world match: the player, the three friends and six more.
std::vector<std::pair<std::string, std::string>> worldPlayers(const SampleAccount& account)
{
    std::vector<std::pair<std::string, std::string>> players = {{account.accountId, account.nickname}};
    for (const SampleAccount::Buddy& buddy : account.buddies)
        players.emplace_back(buddy.accountId, buddy.nickname);
    const char* const more[] = {"Fern", "Reed", "Lark", "Rook", "Sorrel", "Tansy"};
    for (std::size_t i = 0; players.size() < 10; ++i)
        players.emplace_back(std::to_string(9300 + i), more[i] + account.markup);
    return players;
}

// The others' experience: level 12, 500 into it.
const int kOthersExperience = MasterFixtures::levelFloor(12) + 500;

std::string levelFloorText(int level) { return std::to_string(MasterFixtures::levelFloor(level)); }
std::string levelTopText(int level) { return std::to_string(MasterFixtures::levelFloor(level + 1) - 1); }

// ownIcon: the account icon the player has in use, ownExperience his experience; the others show
// theirs.
std::string worldUserData(const SampleAccount& account, const std::string& nickname, const std::string& ownIcon,
                          int ownExperience)
{
    std::string accountId;
    for (const auto& p : worldPlayers(account))
        if (p.second == nickname)
            accountId = p.first;
    if (accountId.empty())
        return A({{"pelago_auth", S("no such player")}});
    const bool own = nickname == account.nickname;
    const int experience = own ? ownExperience : kOthersExperience;
    const int level = MasterFixtures::levelOf(experience);
    return A({{"account_id", S(accountId)}, {"nickname", S(nickname)}, {"level", I(level)},
              {"level_exp", S(std::to_string(experience))}, {"level_lower", S(levelFloorText(level))},
              {"level_upper", S(levelTopText(level))}, {"accountrank", I(3)}, {"liked_num", I(5)},
              {"selected_upgrades", phpList({S(own ? ownIcon : kOthersIcon)})},
              {"match_info", phpList({A({{"duskhollow_games_played", I(10)}, {"duskhollow_wins", I(6)},
                                         {"duskhollow_losses", I(4)}, {"matchIds", S(matchSlots(5, false))},
                                         {"matchDates", S(matchSlots(5, true))}}),
                                      A({{"cs_games_played", I(24)}, {"cs_wins", I(13)}, {"cs_losses", I(11)},
                                         {"matchIds", S(matchSlots(2, false))},
                                         {"matchDates", S(matchSlots(2, true))}})})},
              {"fav_heroes", phpList({A({{"hero_name", S("Hero_Ashwind")}, {"hero_id", S("101")},
                                         {"proficiency", A({{"level", S("3")}, {"proficiency", S("42")}})}}),
                                      A({{"hero_name", S("Hero_Lumen")}, {"hero_id", S("103")},
                                         {"proficiency", A({{"level", S("1")}, {"proficiency", S("5")}})}})})}});
}

// The proficiency of the world's other players on their heroes, as their match records and the
// hero pick's asks give it.
std::string othersProficiency()
{
    return A({{"level", S("3")}, {"proficiency", S("42")}, {"lower_bounds", S("20")}, {"upper_bounds", S("60")}});
}

std::string worldMatchRecord(const SampleAccount& account, const std::string& matchId)
{
    const WorldMatch* match = nullptr;
    for (const WorldMatch& m : kWorldMatches)
        if (matchId == m.id)
            match = &m;
    if (!match)
        return A({{"pelago_auth", S("no such match")}});
    const std::vector<std::pair<std::string, std::string>> players = worldPlayers(account);
    std::vector<std::string> entries;
    std::string inventory = "a:" + std::to_string(players.size()) + ":{";
    for (std::size_t i = 0; i < players.size(); ++i) {
        entries.push_back(A({{"account_id", S(players[i].first)}, {"match_id", S(matchId)},
                             {"nickname", S(players[i].second)}, {"cli_name", S(kShippedHeroes[i % 6])},
                             {"team", S(i < 5 ? "1" : "2")}, {"position", I(long(i))},
                             {"herokills", S(std::to_string(3 + i))}, {"deaths", S(std::to_string(1 + i % 4))},
                             {"heroassists", S(std::to_string(5 + i % 3))}, {"gold", S("1500" + account.markup)},
                             {"level", S(std::to_string(10 + i) + account.markup)}, {"exp", S("9000")},
                             {"actions", S("1200")}, {"teamcreepkills", S(std::to_string(60 + i))},
                             {"denies", S(std::to_string(i % 5))}, {"accountrank", S(i == 0 ? "3" : "2")},
                             {"liked_num", S("5")},
                             {"hero_proficiency", othersProficiency()},
                             // The account's level before and after the match, as the player data
                             // gave it before this run (the player 7, the others 12), and what the
                             // match earned.
                             {"perf_old_level", S(i == 0 ? "7" : "12")}, {"perf_new_level", S(i == 0 ? "7" : "12")},
                             {"perf_new_level_lower", S(levelFloorText(i == 0 ? 7 : 12))},
                             {"perf_new_level_upper", S(levelTopText(i == 0 ? 7 : 12))},
                             {"perf_pre_match_exp", S(std::to_string((i == 0 ? MasterFixtures::kStartExperience : kOthersExperience) - 30))},
                             {"perf_total_exp", S("30")},
                             {"perf_total_gc", S("60")}, {"netcafe_point", I(0)}}));
        inventory += S(players[i].first) +
                     A({{"slot_1", S(kShippedItems[i % 6])}, {"slot_2", S(kShippedItems[(i + 1) % 6])},
                        {"slot_3", S("")}, {"slot_4", S(kShippedItems[(i + 3) % 6])}, {"slot_5", S("")},
                        {"slot_6", S("")}});
    }
    inventory += "}";
    return A({{"match_summ", phpList({A({{"time_played", S("1800")}, {"class", S(std::to_string(match->mode))},
                                         {"winning_team", S("1")}, {"map", S(match->map)}, {"date", S(match->date)}})})},
              {"match_player_stats", phpList({phpList(entries)})},
              {"inventory", A({{matchId, inventory}})},
              {"like_history", phpList({})}});
}

} // namespace

void LocalWorld::installPlayerData()
{
    const SampleAccount account = account_;
    FakeMasterServer::Reply userData;
    userData.keyText = account_.cookie;
    std::shared_ptr<PlayerState> state = state_;
    userData.makeBody = [account, state](const std::string& target) {
        return worldUserData(state->named(account), queryValue(target, "nickname"), state->iconInUse(), state->experience());
    };
    master_.setReply("/show_stat_ex", userData);
    // Another player's proficiency on the hero he picked, for the account asked about (the hero
    // pick's rows of the team ask it): the others' level as their match records give it.
    FakeMasterServer::Reply teammate;
    teammate.keyText = account_.cookie;
    teammate.makeBody = [](const std::string& target) {
        const std::string id = queryValue(target, "account_id");
        if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos)
            return A({{"pelago_auth", S("no such player")}});
        return "a:1:{" + S(id) +
               A({{"hero_proficiency", othersProficiency()}}) +
               "}";
    };
    master_.setReply("/hero_proficiency?account_id=", teammate);
    // Only the world's own match ids (91..): the statistics after a played match stay as they are.
    FakeMasterServer::Reply record;
    record.keyText = account_.cookie;
    record.makeBody = [account, state](const std::string& target) {
        return worldMatchRecord(state->named(account), queryValue(target, "match_id"));
    };
    master_.setReply("/match_stats?match_id=91", record);
    // The level-reward page the personal-information page shows.
    FakeMasterServer::Reply page;
    page.encrypt = false;
    page.contentType = "text/html; charset=utf-8";
    page.body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Tarnvale level rewards</title></head>"
                "<body style=\"margin:0;background:#1e2430;color:#d6dbe4;font-family:sans-serif\">"
                "<div style=\"padding:24px\"><h2 style=\"margin:0 0 8px\">Tarnvale level rewards</h2>"
                "<p>Served by the local world on this machine.</p></div></body></html>";
    web_.setReply("/fun/t10/2.2/rewards.php", page);

    // The block list takes a player of the world, asked by name or by account id, and names him in
    // its answer; anyone else is not found.
    FakeMasterServer::Reply block;
    block.keyText = account_.cookie;
    block.makeBody = [account](const std::string& target) {
        const std::string name = queryValue(target, "nickname");
        const std::string id = queryValue(target, "account_id");
        std::vector<std::pair<std::string, std::string>> players;
        for (const SampleAccount::Buddy& b : account.buddies)
            players.emplace_back(b.accountId, b.nickname);
        players.insert(players.end(), otherPlayers().begin(), otherPlayers().end());
        for (const auto& p : players)
            if (target.find("/banned/add_by_name") == 0 ? p.second == name : p.first == id)
                return phpArray({{"new_banned", phpText("OK")}, {"banned_name", phpText(p.second)},
                                 {"banned_id", phpText(p.first)}});
        return phpArray({{"new_banned", phpText("FAIL")}, {"pelago_auth", phpText("Account not found.")}});
    };
    master_.setReply("/banned/add", block);
    master_.setReply("/banned/add_by_name", block);
}

std::string todayUtc()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[11] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

} // namespace peers
