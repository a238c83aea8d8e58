#pragma once
// Sign-in refused (reply 2): the server's code goes to the log, the lobby sees one fatal error.
#include "logic/IProcessor.h"

namespace protocol {
namespace PelagoTcp {
namespace processor {

// Runs on the authentication connection's transport thread; keeps nothing between replies.
class AuthErrorProcessor : public logic::IProcessor
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void> context) override;
};

} // namespace processor
} // namespace PelagoTcp
} // namespace protocol
