// The real lobby program against a local world whose master server speaks https: it signs in
// with the authority of its configuration, and a certificate it cannot trust ends at the window.
#include <gtest/gtest.h>

#include "LobbyRun.h"
#include "LocalWorld.h"

#include <string>
#include <vector>

// Its own namespace: the tests compile in batches, where a name may repeat from file to file.
namespace tls_sign_in_e2e_test_file {

namespace {

const std::chrono::seconds kRoad(90);

TEST(SignInOverHttps, TrustedMasterCertificateToMainHall)
{
    peers::WorldOptions options;
    options.masterOverTls = true;
    peers::LocalWorld world(options);
    LobbyRun lobby(world.netIni());
    ASSERT_TRUE(lobby.start());
    ASSERT_TRUE(lobby.waitForLog("Current Stage is 1", kRoad)) << lobby.log();
    const auto requests = world.master().requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].path, "/login/token");
    lobby.stop();
    EXPECT_EQ(lobby.log().find("get - error url"), std::string::npos) << lobby.log();
}

std::size_t countOf(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

struct Refusal
{
    const char* name;
    bool expired;
    bool stranger;
    const char* why; // the verify result the log line carries
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class RefusedMasterCertificate : public ::testing::TestWithParam<Refusal>
{
};

TEST_P(RefusedMasterCertificate, EndsAtTheWindowAsOneHttpErrorWithOneLogLine)
{
    const Refusal& row = GetParam();
    peers::WorldOptions options;
    options.masterOverTls = true;
    options.masterCertificateExpired = row.expired;
    options.masterCertificateFromStranger = row.stranger;
    peers::LocalWorld world(options);
    LobbyRun lobby(world.netIni());
    ASSERT_TRUE(lobby.start());
    ASSERT_TRUE(lobby.waitForLog("LobbyUI - http error", kRoad)) << "no silent stall\n" << lobby.log();
    // The refusal is the request's only end: a stall would end later in a time-out line of its own.
    lobby.stop();
    const std::string log = lobby.log();
    EXPECT_EQ(countOf(log, "get - error url = https://localhost:" + std::to_string(world.master().port())), 1u)
        << log;
    EXPECT_EQ(countOf(log, row.why), 1u) << log;
    EXPECT_EQ(countOf(log, "LobbyUI - http error"), 1u) << log;
    EXPECT_EQ(log.find("Current Stage is 1"), std::string::npos) << log;
    EXPECT_TRUE(world.master().requests().empty()) << "no request crossed a refused connection";
    EXPECT_EQ(world.chat().connections(), 0);
}

INSTANTIATE_TEST_SUITE_P(SignInOverHttps, RefusedMasterCertificate,
                         ::testing::Values(Refusal{"Expired", true, false, "certificate has expired"},
                                           Refusal{"UnknownAuthority", false, true,
                                                   "unable to get local issuer certificate"}),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

} // namespace

} // namespace tls_sign_in_e2e_test_file
