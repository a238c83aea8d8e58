// The local world as one program: prints the net.ini lines that point a lobby at it, then serves
// until its input ends or it is told to stop.
#include <unistd.h>

#include <csignal>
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
    peers::LocalWorld world;
    const std::string ini = world.netIni();
    if (argc > 1)
    {
        std::ofstream out(argv[1]);
        out << ini;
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
