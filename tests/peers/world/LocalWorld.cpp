#include "LocalWorld.h"

#include "ChatCommands.h"
#include "MasterFixtures.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <sstream>

#include <stdlib.h>
#include <unistd.h>

namespace peers {

namespace {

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

std::vector<char> textWithNul(const std::string& text)
{
    return std::vector<char>(text.c_str(), text.c_str() + text.size() + 1);
}

} // namespace

namespace {

SoloMatch::Setup soloSetup(const SampleAccount& account, const WorldOptions& options, uint16_t gameServerPort)
{
    SoloMatch::Setup setup;
    setup.gameServerAddress = options.gameServerAddress;
    setup.accountId = static_cast<uint32_t>(std::stoul(account.accountId));
    setup.nickname = account.nickname;
    setup.gameServerPort = gameServerPort;
    return setup;
}

} // namespace

// The player's memberships: VIP 2, blue 3 and a gold net bar, with gifts still to claim.
namespace {

std::string phpKey(const std::string& key)
{
    return "s:" + std::to_string(key.size()) + ":\"" + key + "\";";
}

std::string privilegeIdentifierBody()
{
    const auto flag = [](const std::string& key, bool on) { return phpKey(key) + "b:" + (on ? "1" : "0") + ";"; };
    const auto level = [](const std::string& key, int value) { return phpKey(key) + "i:" + std::to_string(value) + ";"; };
    return "a:2:{" + phpKey("privileges") + "a:3:{" +
           phpKey("zuvip") + "a:2:{" + flag("VIP", true) + level("LEVEL", 2) + "}" +
           phpKey("zublue") + "a:2:{" + flag("BLUE", true) + level("LEVEL", 3) + "}" +
           phpKey("netcafe") + "a:1:{" + level("LEVEL", 1) + "}}" +
           phpKey("gifts") + "a:3:{" + phpKey("date") + phpKey("2026-12-14") +
           phpKey("zuvip") + "a:3:{" + flag("new_user", true) + flag("daily", true) + flag("year_daily", false) + "}" +
           phpKey("zublue") + "a:3:{" + flag("new_user", true) + flag("daily", true) + flag("year_daily", false) + "}}}";
}

} // namespace

LocalWorld::LocalWorld(WorldOptions options, SampleAccount account)
    : options_(options), account_(std::move(account)), master_(account_.responseSecret),
      collector_(account_.responseSecret), web_(account_.responseSecret), solo_(soloSetup(account_, options_, gameServer_.port())),
      rooms_(static_cast<uint32_t>(std::stoul(account_.accountId)), account_.nickname)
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
    FakeMasterServer::Reply login;
    login.encrypt = false;
    if (options_.accountSuspended)
        login.body = "a:2:{s:11:\"pelago_auth\";s:9:\"suspended\";s:8:\"end_time\";i:1900000000;}";
    else
        login.body = account_.loginAnswer(chat_.port());
    master_.setReply("/login/token", login);
    // Everything asked after the login: an empty answer, enciphered with the login cookie.
    FakeMasterServer::Reply empty;
    empty.body = "a:0:{}";
    empty.keyText = account_.cookie;
    master_.setDefaultReply(empty);
    // The store, tasks, records, rewards and the rest of the lobby's requests get sample data.
    MasterFixtures fixtures;
    if (!options_.finishedTaskAfterSignIn)
        for (MasterFixtures::TaskStep& step : fixtures.tasks)
            step.current = std::min(step.current, step.threshold - 1);
    // The level reward names a shipped artifact (900 names no product), so its card shows one.
    for (MasterFixtures::LevelReward& reward : fixtures.levelRewards)
        reward.productId = 201;
    fixtures.install(master_, account_.cookie);
    FakeMasterServer::Reply identifier;
    identifier.body = privilegeIdentifierBody();
    identifier.keyText = account_.cookie;
    master_.setReply("/identifier", identifier);
    installStatefulStore(fixtures);
    if (options_.nicknameRequired)
        askForNickname();
    if (!options_.levelUpAfterSignIn || options_.holdLevelUp)
    {
        FakeMasterServer::Reply levelUp;
        levelUp.body = fixtures.bodies().at("/level_rewards");
        if (!options_.levelUpAfterSignIn)
        {
            const std::string level = std::to_string(fixtures.level);
            levelUp.body = "a:2:{s:5:\"level\";s:" + std::to_string(level.size()) + ":\"" + level +
                           "\";s:13:\"level_rewards\";a:0:{}}";
        }
        levelUp.keyText = account_.cookie;
        if (options_.holdLevelUp)
        {
            std::shared_ptr<Gate> gate = levelUpGate_;
            levelUp.beforeAnswer = [gate] { gate->wait(); };
        }
        master_.setReply("/level_rewards", levelUp);
    }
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

// The store keeps what the player bought: a purchase marks the product owned and lowers the
// balance, and the later store and personal-info answers say so.
void LocalWorld::installStatefulStore(const MasterFixtures& fixtures)
{
    struct Store
    {
        std::mutex mutex;
        MasterFixtures fixtures;
    };
    std::shared_ptr<Store> store = std::make_shared<Store>();
    store->fixtures = fixtures;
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

// Chat: accept every login (optionally dropping the link once the first one is accepted) and
// play the server's side of a solo match.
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
            if (FakeChatServer::commandOf(frames[handled]) != kChatLogin)
            {
                for (const std::vector<char>& answer : solo_.answer(frames[handled]))
                    chat_.sendRaw(answer);
                for (const std::vector<char>& answer : socialAnswer(frames[handled]))
                    chat_.sendRaw(answer);
                for (const std::vector<char>& answer : rooms_.answer(frames[handled]))
                    chat_.sendRaw(answer);
                continue;
            }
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
    const auto page = [](const std::string& title) {
        FakeMasterServer::Reply reply;
        reply.encrypt = false;
        reply.contentType = "text/html; charset=utf-8";
        reply.body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
                     "</title></head><body style=\"margin:0;background:#1e2430;color:#d6dbe4;"
                     "font-family:sans-serif\"><div style=\"padding:24px\"><h2 style=\"margin:0 0 8px\">" +
                     title + "</h2><p>Served by the local world on this machine.</p></div></body></html>";
        return reply;
    };
    web_.setDefaultReply(page("Tarnvale"));
    web_.setReply("/web/home", page("Tarnvale news"));
    web_.setReply("/web/ranking", page("Tarnvale ranking"));
    web_.setReply("/web/recharge", page("Tarnvale recharge"));
    web_.setReply("/ipay/index.shtml", page("Tarnvale blue membership"));
    web_.setReply("/zuvip/index.shtml", page("Tarnvale VIP membership"));
    web_.setReply("/find/find.html", page("Tarnvale partner net bars"));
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

chat::User chatUser(const std::string& accountId, const std::string& name, uint8_t status)
{
    chat::User u;
    u.name = name;
    u.accountId = uint32_t(std::strtoul(accountId.c_str(), nullptr, 10));
    u.status = status;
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
        SampleAccount named = account_;
        named.nickname = name;
        FakeMasterServer::Reply login;
        login.encrypt = false;
        login.body = named.loginAnswer(chat_.port());
        master_.setReply("/login/token", login);
    };
    master_.setReply("/register", registered);
}

std::string LocalWorld::registeredNickname() const
{
    std::lock_guard<std::mutex> lock(statusMutex_);
    return registeredNickname_;
}

// After the chat sign-in: which friends are online, and the players of the player's net cafe.
std::vector<std::vector<char>> LocalWorld::socialWelcome() const
{
    std::vector<chat::User> online;
    for (const SampleAccount::Buddy& buddy : account_.buddies)
        if (buddy.status != 0)
            online.push_back(chatUser(buddy.accountId, buddy.nickname, buddy.status));
    std::vector<std::vector<char>> frames;
    frames.push_back(FakeChatServer::frame(chat::kInitialStatus, chat::userList(online)));
    if (account_.netBarId > 0)
        frames.push_back(FakeChatServer::frame(
            chat::kNetcafeList, chat::userList({chatUser("9101", "Fern", 1), chatUser("9102", "Reed", 4)})));
    return frames;
}

// A whisper to a friend gets the friend's answer; the live list request gets two streamers.
std::vector<std::vector<char>> LocalWorld::socialAnswer(const std::vector<char>& frame) const
{
    std::vector<std::vector<char>> answers;
    const uint16_t command = FakeChatServer::commandOf(frame);
    if (command == chat::kWhisper)
    {
        const std::string target = firstText(FakeChatServer::payloadOf(frame));
        for (const SampleAccount::Buddy& buddy : account_.buddies)
            if (buddy.nickname == target && buddy.status != 0)
                answers.push_back(FakeChatServer::frame(chat::kWhisper, chat::whisper(target, "Hi " + account_.nickname + "!")));
    }
    else if (command == chat::kLiveBroadcastList)
    {
        chat::User first = chatUser("9201", "Lark", 1);
        first.value2 = 1200;
        first.text4 = "http://127.0.0.1/live/lark";
        chat::User second = chatUser("9202", "Rook", 1);
        second.value2 = 70000;
        second.text4 = "http://127.0.0.1/live/rook";
        answers.push_back(FakeChatServer::frame(chat::kLiveBroadcastList, chat::userList({first, second}, chat::kListCount, true)));
    }
    return answers;
}

} // namespace peers
