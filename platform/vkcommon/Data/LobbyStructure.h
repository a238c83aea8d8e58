#pragma once
// Session data of the lobby: credentials, launcher identity and the last game launch.
#include "Data/GameLaunchRecord.h"
#include "Data/ZuProfile.h"

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>

namespace Data {

struct LobbyStructure
{
    std::string text;
    uint32_t value = 0;
    uint8_t registrationRequired = 0;       // start the tutorial once the chat server is ready
    boost::shared_ptr<std::string> gameToken;       // secret: never log
    boost::shared_ptr<std::string> loginCookie;     // secret: never log
    boost::shared_ptr<ZuProfile> launcherProfile;
    boost::shared_ptr<void> extra;
    boost::shared_ptr<GameLaunchRecord> gameLaunch;
    std::string partnerName;
    uint32_t value2 = 0;
};

} // namespace Data
