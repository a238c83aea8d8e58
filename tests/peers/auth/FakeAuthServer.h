#pragma once
// The fake authentication server: 32-bit little-endian length, command byte, payload.
#include "FakeStreamServer.h"

namespace peers {

class FakeAuthServer : public FakeStreamServer
{
public:
    FakeAuthServer() : FakeStreamServer(4) {}

    static std::vector<char> frame(uint8_t command, const std::vector<char>& payload = {});
    void sendFrame(uint8_t command, const std::vector<char>& payload = {}) { sendRaw(frame(command, payload)); }
};

} // namespace peers
