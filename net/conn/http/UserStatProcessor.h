#pragma once
// The statistics server's answer to a posted record.
#include "logic/IProcessor.h"

namespace protocol {
namespace PelagoHttp {
namespace processors {

// Runs on the HTTP thread; any answer with status 200 counts as success.
class UserStatProcessor : public logic::IProcessor
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void> context) override;
};

} // namespace processors
} // namespace PelagoHttp
} // namespace protocol
