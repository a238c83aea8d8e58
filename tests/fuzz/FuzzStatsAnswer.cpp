// Fuzz target: the statistics server's answer to a posted record, as its processor takes it
// (logged as text, written to the console line, the delivery reported).
#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <unistd.h>

#include "SingletonT.h"
#include "conn/http/UserStatProcessor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        // The console line goes to standard output; the fuzzer's own report is on standard error.
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0)
            ::dup2(null, STDOUT_FILENO);
        return true;
    }();
    (void)quiet;
    auto& processor = SingletonT<protocol::PelagoHttp::processors::UserStatProcessor>::getInstance();
    processor->processData(reinterpret_cast<const char*>(data), static_cast<int>(size), boost::shared_ptr<void>());
    return 0;
}
