#pragma once
// Sign-in accepted (reply 1): hands the authentication token on.
#include "logic/IProcessor.h"

namespace protocol {
namespace PelagoTcp {
namespace processor {

// Runs on the authentication connection's transport thread; keeps nothing between replies.
class AuthSuccessProcessor : public logic::IProcessor
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void> context) override;
};

} // namespace processor
} // namespace PelagoTcp
} // namespace protocol
