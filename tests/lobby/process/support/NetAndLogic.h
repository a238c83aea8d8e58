#pragma once
// The network module and the logic core brought up as the program does, and the master login's
// chat part handed to the network module: the chat connection opens to a fake server here.
#include "Data/MasterLoginResponseData.h"
#include "LogicTestSupport.h"
#include "Msg/Auth.h"
#include "SingletonT.h"
#include "VkCore.h"
#include "VkNet.h"
#include "process/reconnect/ReconnectProcess.h"

#include <boost/make_shared.hpp>

#include <cstdint>
#include <string>

namespace logictest {

// The program's start-up order: network, then logic, each with its thread.
inline void startNetAndLogic()
{
    SingletonT<VkNet>::create();
    SingletonT<VkNet>::getInstance()->init();
    SingletonT<VkNet>::getInstance()->startMessageThread();
    SingletonT<VkCore>::create();
    SingletonT<VkCore>::getInstance()->init();
    SingletonT<VkCore>::getInstance()->startMessageThread();
}

// The program's shutdown order, and the singletons a signed-in logic core made.
inline void stopNetAndLogic()
{
    SingletonT<VkCore>::getInstance()->stopMessageThread();
    SingletonT<VkNet>::getInstance()->stopMessageThread();
    SingletonT<VkCore>::getInstance()->cleanUP();
    SingletonT<VkCore>::destroy();
    // The accept's check for a game to rejoin made it; its timer lives on the io_service that the
    // next logic core replaces.
    SingletonT<process::ReconnectProcess>::destroy();
    SingletonT<VkNet>::getInstance()->cleanUP();
    SingletonT<VkNet>::destroy();
}

// What the logic core asks after the master server's login answer.
inline void connectChat(uint16_t port, const std::string& accountId)
{
    auto login = boost::make_shared<Data::Protocol::MasterLoginResponseData>();
    login->chatUrl = "localhost";
    login->chatPort = std::to_string(port);
    login->accountId = accountId;
    login->cookie = "cookie";
    login->ip = "10.0.0.1";
    login->authHash = "hash";
    Msg::Auth::ChatServerLoginData_Update_Invoke(login, VK_HERE);
    Msg::Auth::ChatServer_Connect_Invoke(login, VK_HERE);
}

// A player's network module and logic core on a scratch configuration, his account id set; the
// test connects the chat and records what it watches.
class NetAndLogicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        configDir_ = useScratchConfig("/nonexistent/game");
        startNetAndLogic();
        DataPool::LogicState::chatState_->accountId = kAccountId;
    }
    void TearDown() override
    {
        rec_.clear();
        stopNetAndLogic();
        unsetenv("LOBBY_CONFIG_DIR");
        boost::system::error_code ec;
        boost::filesystem::remove_all(configDir_, ec);
    }

    static constexpr const char* kAccountId = "42";
    std::string configDir_;
    Recorder rec_;
};

} // namespace logictest
