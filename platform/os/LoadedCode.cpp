/*
 * Hands the resident pages of relocation tables back to the kernel. dropRelocationTables passes
 * one Walk through dl_iterate_phdr, and visit runs for each loaded object. It finds the tables
 * through the dynamic section, joins those that touch, and keeps only whole pages inside a segment
 * that readOnlySegments accepts. The bytes given back add up in the Walk.
 */
#include "os/LoadedCode.h"

#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#ifndef DT_RELR
#define DT_RELRSZ 35
#define DT_RELR 36
#endif

namespace os {
namespace {

using Range = std::pair<std::uintptr_t, std::uintptr_t>; // [first, end)

struct Walk
{
    const std::function<bool(const std::string&)>* whose;
    std::uintptr_t page;
    std::size_t dropped = 0;
};

// The loader rewrites the dynamic section's addresses in place where it can; an address below the
// load bias is still the file's own.
std::uintptr_t loaded(std::uintptr_t bias, std::uintptr_t address)
{
    // With bias 0x10000, a stored 0x640 becomes 0x10640, while 0x10640 comes back unchanged.
    return address < bias ? address + bias : address;
}

// The read-only loaded segments of the object, outside its RELRO part (written by the loader).
std::vector<Range> readOnlySegments(const dl_phdr_info& info)
{
    std::vector<Range> segments;
    Range relro{0, 0};
    // A separate pass first, because the RELRO header may come after the load segments it has to
    // exclude.
    for (int i = 0; i < info.dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info.dlpi_phdr[i];
        if (ph.p_type == PT_GNU_RELRO)
            relro = {info.dlpi_addr + ph.p_vaddr, info.dlpi_addr + ph.p_vaddr + ph.p_memsz};
    }
    for (int i = 0; i < info.dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info.dlpi_phdr[i];
        if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W) || ph.p_filesz == 0)
            continue;
        const Range s{info.dlpi_addr + ph.p_vaddr, info.dlpi_addr + ph.p_vaddr + ph.p_filesz};
        // Without a RELRO header the range stays {0, 0}, which overlaps nothing, so no segment is
        // lost here.
        if (s.first < relro.second && relro.first < s.second)
            continue;
        segments.push_back(s);
    }
    return segments;
}

// Returns 0 for skipped objects too, since any other value would end the walk before the remaining
// objects.
int visit(dl_phdr_info* info, size_t, void* data)
{
    Walk& walk = *static_cast<Walk*>(data);
    const std::string path = info->dlpi_name ? info->dlpi_name : "";
    if (!(*walk.whose)(path))
        return 0;
    const ElfW(Dyn)* dynamic = nullptr;
    for (int i = 0; i < info->dlpi_phnum; ++i)
        if (info->dlpi_phdr[i].p_type == PT_DYNAMIC)
            dynamic = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
    if (!dynamic)
        return 0;
    std::uintptr_t rela = 0, relaSize = 0, relr = 0, relrSize = 0;
    for (const ElfW(Dyn)* d = dynamic; d->d_tag != DT_NULL; ++d) {
        switch (d->d_tag) {
        case DT_RELA: rela = d->d_un.d_ptr; break;
        case DT_RELASZ: relaSize = d->d_un.d_val; break;
        case DT_RELR: relr = d->d_un.d_ptr; break;
        case DT_RELRSZ: relrSize = d->d_un.d_val; break;
        // The loader wrote into a read-only segment of it: leave such an object alone.
        case DT_TEXTREL: return 0;
        case DT_FLAGS:
            if (d->d_un.d_val & DF_TEXTREL)
                return 0;
            break;
        default: break;
        }
    }
    std::vector<Range> tables;
    if (rela && relaSize)
        tables.push_back({loaded(info->dlpi_addr, rela), loaded(info->dlpi_addr, rela) + relaSize});
    if (relr && relrSize)
        tables.push_back({loaded(info->dlpi_addr, relr), loaded(info->dlpi_addr, relr) + relrSize});
    std::sort(tables.begin(), tables.end());
    // Tables that follow each other are one run: the page between them is theirs alone.
    std::vector<Range> runs;
    for (const Range& t : tables) {
        // Sorting by start makes the last run the only one a table can touch. Tables meeting at
        // 0x3400 would each lose page 0x3000 to the rounding below; joined, they keep it.
        if (!runs.empty() && t.first <= runs.back().second)
            runs.back().second = std::max(runs.back().second, t.second);
        else
            runs.push_back(t);
    }
    const std::vector<Range> segments = readOnlySegments(*info);
    for (const Range& run : runs) {
        // Start rounds up and end rounds down, so bytes of neighbours are never dropped. With
        // 4096-byte pages, 0x1640 to 0x5200 becomes 0x2000 to 0x5000; a run without a whole page
        // gives end <= first.
        const std::uintptr_t first = (run.first + walk.page - 1) & ~(walk.page - 1);
        const std::uintptr_t end = run.second & ~(walk.page - 1);
        if (end <= first)
            continue;
        const bool inside = std::any_of(segments.begin(), segments.end(),
                                        [&](const Range& s) { return s.first <= first && end <= s.second; });
        // Dropped pages are read from the file again, so a page changed in memory would lose its
        // changes; hence the read-only and text relocation checks above.
        if (inside && madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED) == 0)
            walk.dropped += end - first;
    }
    return 0;
}

} // namespace

std::size_t dropRelocationTables(const std::function<bool(const std::string& path)>& whose)
{
    Walk walk{&whose, std::uintptr_t(sysconf(_SC_PAGESIZE))};
    dl_iterate_phdr(visit, &walk);
    return walk.dropped;
}

} // namespace os
