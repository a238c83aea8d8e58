// The quit handshake with the real network module, logic core and statistics service against a
// fake collection server: answered, refused with 500, not answered at all, nobody listening,
// and no collection address. The quit completes every time, in order.
#include "FakeMasterServer.h"
#include "UserStatsTestSupport.h"
#include "lobby/process/support/NetAndLogic.h"

#include "Msg/Lobby.h"
#include "Utils/Thread/ThreadManager.h"
#include "VkCore.h"
#include "VkNet.h"
#include "config/CommonConfig.h"
#include "config/NetConfig.h"
#include "config/PathConfig.h"
#include "config/StartupConfig.h"

#include <boost/filesystem.hpp>

#include <cstdlib>
#include <fstream>

// Its own namespace: the tests compile in batches, where a name may repeat from file to file.
namespace quit_statistics_peer_test_file {

using namespace statstest;

namespace {

enum class Collector
{
    Answers200,
    Answers500,
    Silent,
    NotListening,
    NoAddress
};

struct QuitRow
{
    const char* name;
    Collector collector;
    int deadlineMs;
    // What the quit must look like: the vote first (after the post reached the server where
    // there is one), then ready; or ready at the deadline when no answer comes.
    std::vector<std::string> order;
};

void PrintTo(const QuitRow& row, std::ostream* os) { *os << row.name; }

class QuitStatisticsTest : public ::testing::TestWithParam<QuitRow>
{
protected:
    void SetUp() override
    {
        const QuitRow& row = GetParam();
        ASSERT_TRUE(server_.start());
        peers::FakeMasterServer::Reply reply;
        reply.encrypt = false;
        reply.status = row.collector == Collector::Answers500 ? 500 : 200;
        reply.delayMs = row.collector == Collector::Silent ? 2500 : 0;
        server_.setReply("/collect", reply);

        std::string collectUrl = server_.baseUrl() + "/collect";
        if (row.collector == Collector::NotListening) {
            peers::FakeMasterServer closed("s");
            ASSERT_TRUE(closed.start());
            collectUrl = closed.baseUrl() + "/collect";
            closed.stop();
        } else if (row.collector == Collector::NoAddress) {
            collectUrl = "";
        }

        dir_ = (boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("stats-quit-%%%%-%%%%")).string();
        boost::filesystem::create_directories(dir_ + "/game");
        std::ofstream(dir_ + "/net.ini") << "[master]\nbase_url=" << server_.baseUrl() << "/\n"
                                         << "[stats]\ncollect_url=" << collectUrl << "\n";
        std::ofstream(dir_ + "/common.ini") << "[common]\nquit_vote_timeout_ms=" << row.deadlineMs
                                            << "\npartner_name=tester\n[launcher]\nlibrary=/nonexistent/l.so\n";
        std::ofstream(dir_ + "/path.ini") << "[path]\ngame_exe=/nonexistent/game\ngame_folder=" << dir_ << "/game\n";
        std::ofstream(dir_ + "/startup.ini") << "[startup]\n";
        setenv("LOBBY_CONFIG_DIR", dir_.c_str(), 1);
        config::CommonConfig::getInstance().reload();
        config::NetConfig::getInstance().reload();
        SingletonT<config::PathConfig>::create();
        SingletonT<config::StartupConfig>::create();

        // Heard before the logic core hears them, so a vote is recorded before what it causes.
        connections_.emplace_back(Msg::Lobby::CoreApp_StatisticVoteToQuit_Invoke.connect(
            [this](const std::string&, int, const std::string&) {
                add("vote after " + std::to_string(server_.requests().size()) + " posts");
            }));
        connections_.emplace_back(Msg::Lobby::UIApp_ReadyToQuit_Notify.connect(
            [this](const std::string&, int, const std::string&) { add("ready"); }));

        // The program's start-up order: network, logic, statistics.
        logictest::startNetAndLogic();
        SingletonT<VkUserStatistic>::create();
        SingletonT<VkUserStatistic>::getInstance()->init();
        SingletonT<VkUserStatistic>::getInstance()->startMessageThread();

    }

    void TearDown() override
    {
        connections_.clear();
        // The program's shutdown order.
        SingletonT<VkUserStatistic>::getInstance()->stopMessageThread();
        SingletonT<VkCore>::getInstance()->stopMessageThread();
        SingletonT<VkNet>::getInstance()->stopMessageThread();
        SingletonT<VkUserStatistic>::getInstance()->cleanUP();
        SingletonT<VkUserStatistic>::destroy();
        SingletonT<VkCore>::getInstance()->cleanUP();
        SingletonT<VkCore>::destroy();
        SingletonT<VkNet>::getInstance()->cleanUP();
        SingletonT<VkNet>::destroy();
        SingletonT<Utilities::ThreadManager>::getInstance()->join_all();
        server_.stop();
        unsetenv("LOBBY_CONFIG_DIR");
        boost::system::error_code ec;
        boost::filesystem::remove_all(dir_, ec);
    }

    void add(const std::string& entry)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.push_back(entry);
    }
    std::vector<std::string> entries()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return entries_;
    }

    peers::FakeMasterServer server_{"secret"};

private:
    std::string dir_;
    std::mutex mutex_;
    std::vector<std::string> entries_;
    std::vector<boost::signals2::scoped_connection> connections_;
};

TEST_P(QuitStatisticsTest, QuitCompletes)
{
    const QuitRow& row = GetParam();
    Msg::Lobby::UserStatsFirstLoginDataInit(); // an open record the quit completes and sends
    Msg::Lobby::CoreApp_AboutToQuit_Invoke(VK_HERE);
    ASSERT_TRUE(waitFor([&] { return entries().size() >= row.order.size(); }, row.deadlineMs + 10000))
        << ::testing::PrintToString(entries());
    const std::vector<std::string> seen = entries();
    EXPECT_EQ(row.order, std::vector<std::string>(seen.begin(), seen.begin() + row.order.size()));
    if (row.collector != Collector::NotListening && row.collector != Collector::NoAddress) {
        ASSERT_TRUE(server_.waitForRequests(1, std::chrono::seconds(10)));
        const std::string body = server_.requests().at(0).body;
        EXPECT_EQ(R"(1:6:{"zuID_":"0","isFinished_":"0","currPage_":"0","selfAssesment_":"Newbie","partner_":"")",
                  body.substr(0, body.find('}')));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Collectors, QuitStatisticsTest,
    ::testing::Values(
        // A long deadline: the quit ends on the vote, well before it.
        QuitRow{"answers_200", Collector::Answers200, 8000, {"vote after 1 posts", "ready"}},
        QuitRow{"answers_500", Collector::Answers500, 8000, {"vote after 1 posts", "ready"}},
        QuitRow{"not_listening", Collector::NotListening, 8000, {"vote after 0 posts", "ready"}},
        QuitRow{"no_address", Collector::NoAddress, 8000, {"vote after 0 posts", "ready"}},
        // No answer within the deadline: the deadline ends the quit; the late answer still votes.
        QuitRow{"never_answers", Collector::Silent, 300, {"ready", "vote after 1 posts"}}),
    [](const ::testing::TestParamInfo<QuitRow>& info) { return std::string(info.param.name); });

} // namespace

} // namespace quit_statistics_peer_test_file
