// Stand-alone fake game client: connects to the local link on the port given and plays one
// match's reports: asks for the loading player list, then start, loading finished, match end
// (won unless told otherwise) and back to the lobby.
#include <cstdlib>
#include <iostream>
#include <string>

#include "FakeGameClient.h"

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: fake_game_client <port> [match id] [win 0|1]" << std::endl;
        return 2;
    }
    peers::FakeGameClient client;
    if (!client.connect(static_cast<uint16_t>(std::atoi(argv[1]))))
        return 1;
    const uint32_t matchId = argc > 2 ? static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)) : 1;
    const int win = argc > 3 ? std::atoi(argv[3]) : 1;
    if (!client.requestPlayerList())
        return 1;
    const std::vector<char> players = client.readFrame();
    std::cout << "player list: " << (players.size() > 4 ? static_cast<unsigned char>(players[4]) : 0u) << " players"
              << std::endl;
    const bool sent = client.sendMatchInfo(0) && client.sendMatchInfo(1, matchId) &&
                      client.sendMatchInfo(2, matchId, win) && client.sendMatchInfo(3, matchId);
    client.close();
    return sent ? 0 : 1;
}
