// The local world as one program: prints the net.ini lines that point a lobby at it, then serves
// until its input ends or it is told to stop. LOCAL_WORLD_NEW_ACCOUNT=1: the account has no game
// nickname yet, so the lobby opens the tutorial at the nickname page. LOCAL_WORLD_TEAM_OF_TWO=1:
// the buddy accepts the player's invitation and plays the match beside him.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "LocalWorld.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) { stopRequested = 1; }
} // namespace

int main(int argc, char** argv)
{
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    peers::WorldOptions options;
    const char* newAccount = std::getenv("LOCAL_WORLD_NEW_ACCOUNT");
    options.nicknameRequired = newAccount && std::string(newAccount) == "1";
    const char* team = std::getenv("LOCAL_WORLD_TEAM_OF_TWO");
    options.teamOfTwo = team && std::string(team) == "1";
    peers::LocalWorld world(options);
    const std::string ini = world.netIni();
    if (argc > 1)
    {
        // Written whole, then renamed: a reader never sees half of it.
        const std::string part = std::string(argv[1]) + ".part";
        {
            std::ofstream out(part);
            out << ini;
        }
        std::rename(part.c_str(), argv[1]);
    }
    else
    {
        std::cout << ini << std::flush;
    }
    while (!stopRequested)
        pause();
    world.stop();
    return 0;
}
