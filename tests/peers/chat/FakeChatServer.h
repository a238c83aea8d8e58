#pragma once
// The fake chat server: 16-bit little-endian length and command, then the payload.
#include "FakeStreamServer.h"

namespace peers {

class FakeChatServer : public FakeStreamServer
{
public:
    FakeChatServer() : FakeStreamServer(2) {}

    // A frame whose length field covers the command and the payload.
    static std::vector<char> frame(uint16_t command, const std::vector<char>& payload = {});
    void sendFrame(uint16_t command, const std::vector<char>& payload = {}) { sendRaw(frame(command, payload)); }
    // Command of a received frame, and its payload.
    static uint16_t commandOf(const std::vector<char>& frame);
    static std::vector<char> payloadOf(const std::vector<char>& frame);
    // How many frames of this command the server has received.
    size_t framesOf(uint16_t command);
};

} // namespace peers
