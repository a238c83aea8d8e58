/*
 * When the environment asks for it, writes its arguments to a file, one per line, and waits up to
 * 20 seconds for another to appear.
 */
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (const char* out = std::getenv("LOGIC_FAKE_GAME_OUT"))
    {
        std::ofstream file(out);
        for (int i = 1; i < argc; ++i)
            file << argv[i] << '\n';
    }
    if (const char* wait = std::getenv("LOGIC_FAKE_GAME_WAIT"))
    {
        for (int i = 0; i < 2000 && access(wait, F_OK) != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}
