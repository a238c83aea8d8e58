// The real lobby program against a local world whose master server speaks https: it signs in
// with the authority of its configuration.
#include <gtest/gtest.h>

#include "LobbyRun.h"
#include "LocalWorld.h"

#include <string>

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

} // namespace
