#pragma once
// Base of every response processor of the network module (chat, authentication, game-server
// replies and master-server responses). One instance per class; routers hold plain pointers.
#include <boost/shared_ptr.hpp>

namespace logic {

class IProcessor
{
public:
    virtual ~IProcessor() {}
    // One packet or response body; data may be null when length is 0.
    virtual void processData(const char* data, int length, boost::shared_ptr<void> context) = 0;
    // A failed HTTP request; true when the processor reported the failure itself.
    virtual bool onRequestFailed(int code)
    {
        (void)code;
        return false;
    }
};

} // namespace logic
