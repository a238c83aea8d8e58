// Stand-alone fake chat server: prints its port and serves until its input ends.
#include <iostream>
#include <string>

#include "FakeChatServer.h"

int main()
{
    peers::FakeChatServer server;
    std::cout << server.port() << std::endl;
    std::string line;
    while (std::getline(std::cin, line))
    {
    }
    return 0;
}
