// Stand-alone fake chat server: prints its port, then serves until its input ends. An input line
// "send NAME" sends the sample of that command (see ChatCommands.h) to the connected client.
#include <iostream>
#include <string>

#include "ChatCommands.h"
#include "FakeChatServer.h"

int main()
{
    peers::FakeChatServer server;
    std::cout << server.port() << std::endl;
    std::string line;
    while (std::getline(std::cin, line))
    {
        if (line.compare(0, 5, "send ") != 0)
            continue;
        const std::string name = line.substr(5);
        bool sent = false;
        for (const peers::chat::Sample& s : peers::chat::samples())
            if (name == s.name)
            {
                server.sendFrame(s.command, s.payload);
                sent = true;
            }
        std::cout << (sent ? "sent " : "unknown ") << name << std::endl;
    }
    return 0;
}
