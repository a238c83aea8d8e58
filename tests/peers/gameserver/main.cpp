// Stand-alone fake game server: prints its port and answers every query with the time left
// given as its argument, until its input ends.
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "FakeGameServer.h"

int main(int argc, char** argv)
{
    const int32_t timeLeft = argc > 1 ? std::atoi(argv[1]) : 30000;
    peers::FakeGameServer server;
    std::cout << server.port() << std::endl;
    bool done = false;
    std::thread answer([&] {
        size_t answered = 0;
        while (!done && server.waitForDatagrams(answered + 1, std::chrono::milliseconds(200)))
            server.reply(peers::FakeGameServer::timeLeftReply(timeLeft)), ++answered;
    });
    std::string line;
    while (std::getline(std::cin, line))
    {
    }
    done = true;
    answer.detach();
    return 0;
}
