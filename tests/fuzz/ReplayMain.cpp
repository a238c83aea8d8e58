// Replays fuzz targets' corpora (every file of the given folders) as regression tests:
// fuzz_replay <target> <folder or file>...
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Each target's LLVMFuzzerTestOneInput is compiled as <target>_input (tests/fuzz/CMakeLists.txt).
#define FUZZ_REPLAY(name) extern "C" int name##_input(const uint8_t* data, std::size_t size);
#include "FuzzReplays.inc"
#undef FUZZ_REPLAY

namespace {
struct Target {
    const char* name;
    int (*run)(const uint8_t* data, std::size_t size);
};
const Target kTargets[] = {
#define FUZZ_REPLAY(name) {#name, name##_input},
#include "FuzzReplays.inc"
#undef FUZZ_REPLAY
};
} // namespace

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    const Target* target = nullptr;
    for (const Target& t : kTargets) {
        if (argc > 1 && std::strcmp(argv[1], t.name) == 0)
            target = &t;
    }
    if (!target) {
        std::fprintf(stderr, "usage: %s <target> <folder or file>...\ntargets:", argv[0]);
        for (const Target& t : kTargets)
            std::fprintf(stderr, " %s", t.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    std::size_t count = 0;
    for (int i = 2; i < argc; ++i) {
        std::vector<fs::path> files;
        if (fs::is_directory(argv[i])) {
            for (const fs::directory_entry& e : fs::directory_iterator(argv[i])) {
                if (e.is_regular_file())
                    files.push_back(e.path());
            }
        } else {
            files.push_back(argv[i]);
        }
        for (const fs::path& f : files) {
            std::ifstream in(f, std::ios::binary);
            std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // A heap copy of exactly the file's size, so a read past it is caught by ASan.
            std::vector<uint8_t> input(bytes.begin(), bytes.end());
            target->run(input.empty() ? nullptr : input.data(), input.size());
            ++count;
        }
    }
    std::printf("replayed %zu inputs of %s\n", count, target->name);
    return count > 0 ? 0 : 1;
}
