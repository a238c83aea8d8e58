// Stand-alone fake game client: connects to the local link on the port given, reports the
// match's end (command 255 with the body given as text) and disconnects.
#include <cstdlib>
#include <iostream>
#include <string>

#include "FakeGameClient.h"

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: fake_game_client <port> [match info]" << std::endl;
        return 2;
    }
    peers::FakeGameClient client;
    if (!client.connect(static_cast<uint16_t>(std::atoi(argv[1]))))
        return 1;
    const std::string info = argc > 2 ? argv[2] : std::string();
    std::vector<char> body(info.begin(), info.end());
    body.push_back('\0');
    return client.sendFrame(255, body) ? 0 : 1;
}
