// Fuzz target: what another process may leave for a starting lobby. The shared block as the
// starting instance finds it (its words, its size), judged and read as the lobby does; then the
// bytes a second instance sends on the request socket, in pieces, through the request reader.
//   bytes 0-11: the block's words; byte 12: the block's size (12 to 31); the rest:
//   the message, cut into reads (one length byte each).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "Shell/RaiseRequest.h"
#include "StreamFeed.h"
#include "os/SharedBlock.h"

namespace {

void leaveBlock(const std::string& name, const uint8_t* words, std::size_t size)
{
    const std::string sysName = os::SharedBlock::systemName(name);
    const int fd = shm_open(sysName.c_str(), O_CREAT | O_TRUNC | O_RDWR, 0600);
    if (fd < 0)
        return;
    if (ftruncate(fd, static_cast<off_t>(size)) == 0 && size > 0) {
        const std::size_t n = size < os::SharedBlock::kSize ? size : os::SharedBlock::kSize;
        ssize_t written = pwrite(fd, words, n, 0);
        (void)written;
    }
    ::close(fd);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const std::string name = "fuzz_single_instance_" + std::to_string(getpid());
    if (size >= 13) {
        uint8_t words[os::SharedBlock::kSize];
        std::memcpy(words, data, sizeof words);
        // A zero process id is a maker still writing: the lobby waits for it, which only slows
        // the fuzzer down.
        if (words[0] == 0 && words[1] == 0 && words[2] == 0 && words[3] == 0)
            words[0] = 1;
        // A block shorter than its three words is only waited for (a maker still sizing it) until
        // it counts as left behind; the fuzzer would spend its time in that wait.
        const std::size_t blockSize = os::SharedBlock::kSize + data[12] % 20;
        leaveBlock(name, words, blockSize);
        os::SharedBlock block;
        bool first = false;
        if (block.create(name, &first)) {
            for (int i = -1; i <= 3; ++i)
                block.word(i);
            // The block stays with its maker; the lobby that made it removes it on release.
            if (!first)
                shm_unlink(os::SharedBlock::systemName(name).c_str());
        }
        block.release();
        data += 13;
        size -= 13;
    }
    RaiseRequestReader reader;
    feedInReads(data, size, [&](const char* bytes, std::size_t length) {
        reader.feed(bytes, length);
    });
    return 0;
}
