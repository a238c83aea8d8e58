#pragma once
// Sign-in: launcher identity, auth token, master login, and the end of the chat-server connection.
// Owned by the logic thread: every bus handler hops there first.
#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>
#include <vector>
#include <string>

namespace Data
{
namespace Protocol
{
struct MasterLoginResponseData;
}
} // namespace Data

namespace process
{

class AuthProcess
{
public:
    AuthProcess();
    // Drops the bus connections, so nothing reaches a deleted process.
    ~AuthProcess();

    void onAppStart(const std::string &file, int line, const std::string &func);
    void onAuthTokenReady(std::string authToken, const std::string &file, int line, const std::string &func);
    void onMasterLoginReturn(boost::shared_ptr<Data::Protocol::MasterLoginResponseData> answer, const std::string &file,
                             int line, const std::string &func);
    void onRegisterFailedNotify(int code, const std::string &file, int line, const std::string &func);
    void onChatServer_Disconnect_Notify(int reason, boost::shared_ptr<void> payload, const std::string &file, int line,
                                        const std::string &func);

    // State handlers (process::StateHandler).
    void stateIn_MasterLoginReturn_Notify(int stage, int event, int nextStage, bool *accept,
                                          boost::shared_ptr<void> data);
    void stateEnter_ChatServerDisconnect_Notify(int stage, int event, int nextStage, bool *accept,
                                                boost::shared_ptr<void> data);

private:
    std::vector<boost::signals2::connection> connections_;
};

} // namespace process
