#pragma once
// The network module and the logic core brought up as the program does, and the master login's
// chat part handed to the network module: the chat connection opens to a fake server here.
#include "Data/MasterLoginResponseData.h"
#include "Msg/Auth.h"
#include "SingletonT.h"
#include "VkCore.h"
#include "VkNet.h"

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

} // namespace logictest
