#include "process/lobby/LobbyProcess.h"

#include "VkCore.h"

namespace process {

LobbyProcess::LobbyProcess() : quitDeadline_(VkCore::ioService()), self_(std::make_shared<LobbyProcess*>(this)) {}
LobbyProcess::~LobbyProcess() = default;

void LobbyProcess::onAuthTokenReady(std::string, const std::string&, int, const std::string&) {}
void LobbyProcess::onCoreApp_AboutToQuit_Invoke(const std::string&, int, const std::string&) {}
void LobbyProcess::onCoreApp_StatisticVoteToQuit_Invoke(const std::string&, int, const std::string&) {}
void LobbyProcess::onCoreApp_AuthExitVoteToQuit_Invoke(const std::string&, int, const std::string&) {}
void LobbyProcess::onChatServer_Connect_Notify(const std::string&, int, const std::string&) {}
void LobbyProcess::onPlayCount_Update_Notify(int, const std::string&, int, const std::string&) {}
void LobbyProcess::onBackFrmGame_Notify(unsigned int, bool, const std::string&, int, const std::string&) {}
void LobbyProcess::onGameDisconnected_Notify(std::string, const std::string&, int, const std::string&) {}
void LobbyProcess::onRegisterRequired_Notify(const std::string&, int, const std::string&) {}
void LobbyProcess::onTutorialFinish_Invoke(const std::string&, int, const std::string&) {}
void LobbyProcess::requestTrainingCampGame(const std::wstring&) {}
void LobbyProcess::startGameExecution(std::wstring, bool*, bool, bool) {}
void LobbyProcess::onGameProcessExit() {}
void LobbyProcess::stateEnter_ChatServerConn_Notify(int, int, int, bool*, boost::shared_ptr<void>) {}
void LobbyProcess::stateEnter_LaunchGame_Notify(int, int, int, bool*, boost::shared_ptr<void>) {}
void LobbyProcess::stateEnter_LaunchTrainingCampGame_Notify(int, int, int, bool*, boost::shared_ptr<void>) {}
void LobbyProcess::stateIn_BackFrmGame_Notify(int, int, int, bool*, boost::shared_ptr<void>) {}
void LobbyProcess::stateIn_DisconnectFrmGame_Notify(int, int, int, bool*, boost::shared_ptr<void>) {}
void LobbyProcess::stateIn_GameProcessQuit_Notify(int, int, int, bool*, boost::shared_ptr<void>) {}
void LobbyProcess::stateOut_QuitFromTutorialGame_Notify(int, int, int, bool*, boost::shared_ptr<void>) {}
void LobbyProcess::stateEnter_AppAboutToQuit_Invoke(int, int, int, bool*, boost::shared_ptr<void>) {}
void LobbyProcess::doQuit() {}
void LobbyProcess::onQuitDeadline(const boost::system::error_code&) {}

} // namespace process
