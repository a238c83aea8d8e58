/*
 * Builds and takes apart chat frames, low byte first in both header fields. The helpers that do
 * this are static and need no running server, so the scripts that answer the lobby share them.
 */
#include "FakeChatServer.h"

namespace peers {

std::vector<char> FakeChatServer::frame(uint16_t command, const std::vector<char>& payload)
{
    // The length leaves itself out: a 3-byte payload gives 5 in a 7-byte frame.
    const size_t length = payload.size() + 2;
    std::vector<char> out;
    out.push_back(static_cast<char>(length & 0xFF));
    out.push_back(static_cast<char>((length >> 8) & 0xFF));
    out.push_back(static_cast<char>(command & 0xFF));
    out.push_back(static_cast<char>(command >> 8));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

uint16_t FakeChatServer::commandOf(const std::vector<char>& frame)
{
    // Too short for a header: reads as command 0.
    if (frame.size() < 4)
        return 0;
    return static_cast<uint16_t>(static_cast<unsigned char>(frame[2]) | (static_cast<unsigned char>(frame[3]) << 8));
}

std::vector<char> FakeChatServer::payloadOf(const std::vector<char>& frame)
{
    if (frame.size() < 4)
        return {};
    return std::vector<char>(frame.begin() + 4, frame.end());
}

size_t FakeChatServer::framesOf(uint16_t command)
{
    size_t n = 0;
    for (const std::vector<char>& f : frames())
        n += commandOf(f) == command;
    return n;
}

} // namespace peers
