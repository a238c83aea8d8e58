/*
 * Checks that os::dropRelocationTables takes the relocation pages of chosen objects out of memory
 * and that they read back unchanged. The test program's own table is located through
 * dl_iterate_phdr, read once so that its pages are present, and counted through /proc/self/pagemap
 * around the call. Pages must be counted before the table is read again, because reading brings
 * them back.
 */
#include <elf.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "os/LoadedCode.h"

namespace {

// A half-open, page-aligned address range. It stays empty when no table is found, which the tests
// reject before using it.
struct Table
{
    std::uintptr_t first = 0, end = 0;
};

// The whole pages of this program's .rela.dyn, as the loader mapped them.
Table programRelocations()
{
    Table t;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            // The program itself is listed with an empty name. Returning 0 moves on to the next
            // object, while the 1 below ends the walk.
            if (info->dlpi_name && info->dlpi_name[0])
                return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                if (info->dlpi_phdr[i].p_type != PT_DYNAMIC)
                    continue;
                std::uintptr_t at = 0, size = 0;
                for (auto* d = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
                     d->d_tag != DT_NULL; ++d) {
                    // The loader may have turned this entry into an absolute address or left it as
                    // an offset; a value below the load base can only be an offset.
                    if (d->d_tag == DT_RELA)
                        at = d->d_un.d_ptr < info->dlpi_addr ? d->d_un.d_ptr + info->dlpi_addr : d->d_un.d_ptr;
                    else if (d->d_tag == DT_RELASZ)
                        size = d->d_un.d_val;
                }
                const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
                auto* table = static_cast<Table*>(data);
                // The start rounds up and the end down, so pages shared with other data are left
                // out. With 4096-byte pages, a table at 0x1234 of size 0x3000 gives 0x2000 to
                // 0x4000, two pages.
                table->first = (at + page - 1) & ~(page - 1);
                table->end = (at + size) & ~(page - 1);
            }
            return 1;
        },
        &t);
    return t;
}

// How many pages of [first, end) the process has mapped in, from /proc/self/pagemap.
std::size_t presentPages(const Table& t)
{
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const int fd = open("/proc/self/pagemap", O_RDONLY);
    // The largest size_t matches no real page count, so an unreadable pagemap fails the
    // comparisons.
    if (fd < 0)
        return std::size_t(-1);
    std::size_t present = 0;
    for (std::uintptr_t a = t.first; a < t.end; a += page) {
        std::uint64_t entry = 0;
        // Pagemap has one 8-byte entry per virtual page, so address 0x2000 with 4096-byte pages is
        // read at offset 16. Bit 63 says the page is in memory.
        if (pread(fd, &entry, sizeof entry, off_t(a / page * sizeof entry)) == sizeof entry && (entry >> 63))
            ++present;
    }
    close(fd);
    return present;
}

std::vector<char> bytesOf(const Table& t)
{
    return std::vector<char>(reinterpret_cast<const char*>(t.first), reinterpret_cast<const char*>(t.end));
}

TEST(LoadedCode, TheProgramsRelocationTableLeavesTheProcessAndReadsTheSameAfter)
{
    const Table t = programRelocations();
    ASSERT_GT(t.end, t.first) << "the test program has no whole page of relocations";
    const std::vector<char> before = bytesOf(t); // every page read, so mapped in
    const std::size_t pages = (t.end - t.first) / std::uintptr_t(sysconf(_SC_PAGESIZE));
    ASSERT_EQ(presentPages(t), pages);

    const std::size_t dropped = os::dropRelocationTables([](const std::string& path) { return path.empty(); });

    // A lower bound, as the range measured here leaves out the partial pages at both ends.
    EXPECT_GE(dropped, t.end - t.first);
    EXPECT_EQ(presentPages(t), 0u);
    // Read again, the pages come back from the file as they were.
    EXPECT_TRUE(bytesOf(t) == before);
}

TEST(LoadedCode, ObjectsNotNamedKeepTheirPages)
{
    const Table t = programRelocations();
    ASSERT_GT(t.end, t.first);
    // Brings the pages in, so the count after the call shows that they stayed.
    const std::vector<char> touched = bytesOf(t);
    std::vector<std::string> asked;
    const std::size_t dropped = os::dropRelocationTables([&](const std::string& path) {
        asked.push_back(path);
        return false;
    });
    EXPECT_EQ(dropped, 0u);
    EXPECT_EQ(presentPages(t), (t.end - t.first) / std::uintptr_t(sysconf(_SC_PAGESIZE)));
    // Every loaded object is offered, the program first under the empty name.
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), "");
    EXPECT_GT(asked.size(), 1u);
}

} // namespace
