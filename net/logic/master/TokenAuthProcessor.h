#pragma once
// The master server's answer to the token login: the login record, or why sign-in stops.
#include "SingletonT.h"
#include "logic/IProcessor.h"

namespace protocol {
namespace TzHttp {
namespace processors {

// Runs on the HTTP worker thread; keeps nothing between answers.
class TokenAuthProcessor : public logic::IProcessor, public SingletonT<TokenAuthProcessor>
{
public:
    void processData(const char* data, int length, boost::shared_ptr<void> context) override;
};

} // namespace processors
} // namespace TzHttp
} // namespace protocol
