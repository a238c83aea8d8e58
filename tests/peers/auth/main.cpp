// Stand-alone fake authentication server: prints its port; answers every sign-in with the token
// given as its argument, and serves until its input ends.
#include <iostream>
#include <string>
#include <thread>

#include "FakeAuthServer.h"

int main(int argc, char** argv)
{
    const std::string token = argc > 1 ? argv[1] : "token";
    peers::FakeAuthServer server;
    std::cout << server.port() << std::endl;
    std::thread answer([&] {
        if (server.waitForFrames(1, std::chrono::hours(1)))
            server.sendFrame(1, std::vector<char>(token.c_str(), token.c_str() + token.size() + 1));
    });
    std::string line;
    while (std::getline(std::cin, line))
    {
    }
    answer.detach();
    return 0;
}
