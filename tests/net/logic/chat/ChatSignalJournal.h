#pragma once
// Every bus signal the chat processors emit, written down as one line per emission with the
// fields of its record, in emission order. Safe to read from the test thread while a transport
// thread emits.
#include <boost/signals2/connection.hpp>

#include <condition_variable>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace Data {
namespace Protocol {
struct ChatClientInfo;
}
} // namespace Data

namespace chattest {

// "name#account s<status> lv<vip>/<netcafe>/<blue>", plus the in-game texts when present.
std::string describe(const Data::Protocol::ChatClientInfo& u);

class ChatSignalJournal
{
public:
    ChatSignalJournal();

    std::vector<std::string> lines() const;
    void clear();
    bool waitForLines(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    // The source path and function of the last emission that carried a caller location.
    std::string lastLocation() const;
    // Records handed on in shared pointers, in emission order (for identity checks).
    std::vector<const void*> records() const;

private:
    void add(const std::string& line, const void* record = nullptr);
    void addAt(const std::string& line, const std::string& file, const std::string& function,
               const void* record = nullptr);

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::string> lines_;
    std::vector<const void*> records_;
    std::string location_;
    std::vector<boost::signals2::scoped_connection> wiring_;
};

} // namespace chattest
