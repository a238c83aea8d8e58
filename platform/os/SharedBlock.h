#pragma once
// A small named block of shared memory that lets instances of the program find each other.
// Three little-endian 32-bit words: process id, thread id and window id of the first instance.
#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <time.h>

namespace os {

// Used on the main thread; other threads only read its words.
class SharedBlock
{
public:
    static const std::size_t kSize = 12;

    SharedBlock() = default;
    ~SharedBlock();
    SharedBlock(const SharedBlock&) = delete;
    SharedBlock& operator=(const SharedBlock&) = delete;

    // Creates the block, or opens the one another live instance made. A block whose maker is gone
    // was left by a crashed instance: it is replaced and this process is first.
    // Returns false when no block could be had; *isFirst tells who made it.
    bool create(const std::string& name, bool* isFirst);

    // Maps the block another process made, as it is, without judging or replacing it: for a
    // program that only watches an instance (it never becomes the block's maker).
    bool attach(const std::string& name);

    bool isOpen() const { return view_ != nullptr; }
    std::uint32_t word(int index) const;
    void setWord(int index, std::uint32_t value);

    // Unmaps the block; the one who made it also removes its name, so the next start is first.
    void release();

    // The system name used for a block name: one path component, per user.
    static std::string systemName(const std::string& name);
    static bool isProcessAlive(std::uint32_t pid);
    // The process is alive, runs this same program and had started by the time the block was
    // written: a pid reused by another program or a later process does not hold the block.
    static bool isMaker(std::uint32_t pid, const struct timespec& writtenAt);

    // Called by create() once it found a block left behind, just before it removes it: where a
    // test lets another start run in between.
    void setBeforeStaleRemoval(std::function<void()> hook) { beforeStaleRemoval_ = std::move(hook); }

private:
    // False when no live maker holds the block; *judged is then the block looked at (0: none).
    bool openExisting(const std::string& sysName, ino_t* judged);
    void removeStale(const std::string& sysName, ino_t judged);

    unsigned char* view_ = nullptr;
    std::string sysName_;
    bool owner_ = false;
    std::function<void()> beforeStaleRemoval_;
};

} // namespace os
