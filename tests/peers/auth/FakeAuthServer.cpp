/*
 * Builds a frame whose length counts the command byte but not the four length bytes: six payload
 * bytes give 7, 0, 0, 0, the command, then the payload.
 */
#include "FakeAuthServer.h"

namespace peers {

std::vector<char> FakeAuthServer::frame(uint8_t command, const std::vector<char>& payload)
{
    const uint32_t length = static_cast<uint32_t>(payload.size() + 1);
    std::vector<char> out;
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((length >> (8 * i)) & 0xFF));
    out.push_back(static_cast<char>(command));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

} // namespace peers
