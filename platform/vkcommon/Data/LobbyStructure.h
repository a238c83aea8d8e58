#pragma once
// Session data of the lobby: credentials, launcher identity and the last game launch.
#include "Data/GameLaunchRecord.h"
#include "Data/ZuProfile.h"

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <utility>

namespace Data {

struct LobbyStructure
{
    std::string text;
    uint32_t value = 0;
    // Start the tutorial once the chat server is ready: set on the logic thread (and at start-up),
    // read on the GUI thread, always as one atomic byte.
    bool isRegistrationRequired() const { return __atomic_load_n(&registrationRequired_, __ATOMIC_ACQUIRE) != 0; }
    void setRegistrationRequired(bool required)
    {
        __atomic_store_n(&registrationRequired_, uint8_t(required ? 1 : 0), __ATOMIC_RELEASE);
    }
    // The sign-in secrets are set on the logic thread and read on others (the ranking page, the
    // statistics upload's log masking): each access is one atomic load or store of the pointer.
    // Secret: never log.
    boost::shared_ptr<std::string> gameToken() const { return boost::atomic_load(&gameToken_); }
    void setGameToken(boost::shared_ptr<std::string> token) { boost::atomic_store(&gameToken_, std::move(token)); }
    boost::shared_ptr<std::string> loginCookie() const { return boost::atomic_load(&loginCookie_); }
    void setLoginCookie(boost::shared_ptr<std::string> cookie) { boost::atomic_store(&loginCookie_, std::move(cookie)); }
    boost::shared_ptr<ZuProfile> launcherProfile;
    boost::shared_ptr<void> extra;
    boost::shared_ptr<GameLaunchRecord> gameLaunch;
    std::string partnerName;
    uint32_t value2 = 0;

private:
    uint8_t registrationRequired_ = 0;
    boost::shared_ptr<std::string> gameToken_;
    boost::shared_ptr<std::string> loginCookie_;
};

} // namespace Data
