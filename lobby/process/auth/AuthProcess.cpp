#include "process/auth/AuthProcess.h"

namespace process {

AuthProcess::AuthProcess() {}

void AuthProcess::onAppStart(const std::string&, int, const std::string&) {}
void AuthProcess::onAuthTokenReady(std::string, const std::string&, int, const std::string&) {}
void AuthProcess::onMasterLoginReturn(boost::shared_ptr<Data::Protocol::MasterLoginResponseData>, const std::string&,
                                      int, const std::string&)
{
}
void AuthProcess::onRegisterFailedNotify(int, const std::string&, int, const std::string&) {}
void AuthProcess::onChatServer_Disconnect_Notify(int, boost::shared_ptr<void>, const std::string&, int,
                                                 const std::string&)
{
}
void AuthProcess::stateIn_MasterLoginReturn_Notify(int, int, int, bool*, boost::shared_ptr<void>) {}
void AuthProcess::stateEnter_ChatServerDisconnect_Notify(int, int, int, bool*, boost::shared_ptr<void>) {}

} // namespace process
