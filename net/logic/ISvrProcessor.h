#pragma once
// Base of the local game-link processors: they may answer the game client through the reply.
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <vector>

namespace logic {

typedef boost::function<void(boost::shared_ptr<std::vector<char>>)> SvrReply;

class ISvrProcessor
{
public:
    virtual ~ISvrProcessor() {}
    virtual void processData(const char* data, int length, SvrReply reply) = 0;
};

} // namespace logic
