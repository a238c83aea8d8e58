#pragma once
// The sign-in waiting queue: its ticket (reply 3) and its status (reply 4).
#include "logic/IProcessor.h"

namespace protocol {
namespace PelagoTcp {
namespace processor {

// Runs on the authentication connection's transport thread; keeps nothing between replies.
class AuthQueueProcessor : public logic::IProcessor
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void> context) override;
};

// Runs on the authentication connection's transport thread; keeps nothing between replies.
class AuthQueueStatusProcessor : public logic::IProcessor
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void> context) override;
};

} // namespace processor
} // namespace PelagoTcp
} // namespace protocol
