#pragma once
// Logout refused (reply 18): releases the lobby's quit all the same.
#include "logic/IProcessor.h"

namespace protocol {
namespace PelagoTcp {
namespace processor {

// Runs on the authentication connection's transport thread; keeps nothing between replies.
class AuthExitFailProcessor : public logic::IProcessor
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void> context) override;
};

} // namespace processor
} // namespace PelagoTcp
} // namespace protocol
