#pragma once
// The peak of live heap bytes over a stretch of code, whatever allocates them (operator new,
// malloc, an arena of its own). One source file of a program includes this header as it is: it
// defines the program's allocation hooks. Under AddressSanitizer it installs the sanitizer's
// malloc and free hooks; otherwise it interposes malloc and its family on glibc's own. Other
// source files of the same program define HEAPPEAK_HOOKS_ELSEWHERE first and get the counter only
// (a second definition of malloc would not link).
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <malloc.h>

namespace heappeak {

inline std::atomic<bool>& counting()
{
    static std::atomic<bool> on{false};
    return on;
}
inline std::atomic<std::ptrdiff_t>& live()
{
    static std::atomic<std::ptrdiff_t> bytes{0};
    return bytes;
}
inline std::atomic<std::ptrdiff_t>& peak()
{
    static std::atomic<std::ptrdiff_t> bytes{0};
    return bytes;
}

// Whether a figure is being taken: the hooks cost nothing more than this test otherwise.
inline bool on()
{
    return counting().load(std::memory_order_relaxed);
}

inline void added(std::size_t size)
{
    if (!counting().load(std::memory_order_relaxed))
        return;
    const std::ptrdiff_t now = live().fetch_add(std::ptrdiff_t(size)) + std::ptrdiff_t(size);
    std::ptrdiff_t high = peak().load();
    while (now > high && !peak().compare_exchange_weak(high, now)) {
    }
}

inline void removed(std::size_t size)
{
    if (counting().load(std::memory_order_relaxed))
        live().fetch_sub(std::ptrdiff_t(size));
}

// Starts counting from zero; blocks freed meanwhile that were made before count below zero.
inline void start()
{
    live().store(0);
    peak().store(0);
    counting().store(true);
}

// Stops counting and returns the highest number of bytes live since start().
inline std::size_t stop()
{
    counting().store(false);
    return std::size_t(peak().load());
}

} // namespace heappeak

#if defined(__SANITIZE_ADDRESS__)
#define HEAPPEAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAPPEAK_ASAN 1
#endif
#endif

#if defined(HEAPPEAK_HOOKS_ELSEWHERE)
#elif defined(HEAPPEAK_ASAN)
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                              void (*freeHook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
}

namespace heappeak {
inline void onMalloc(const volatile void*, std::size_t size)
{
    added(size);
}
inline void onFree(const volatile void* p)
{
    if (p && on())
        removed(__sanitizer_get_allocated_size(p));
}
// Installed before main.
inline const int installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
} // namespace heappeak
#else
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) noexcept
{
    void* p = __libc_malloc(size);
    if (p && heappeak::on())
        heappeak::added(malloc_usable_size(p));
    return p;
}
void* calloc(std::size_t count, std::size_t size) noexcept
{
    void* p = __libc_calloc(count, size);
    if (p && heappeak::on())
        heappeak::added(malloc_usable_size(p));
    return p;
}
void* realloc(void* old, std::size_t size) noexcept
{
    const bool counted = heappeak::on();
    const std::size_t before = old && counted ? malloc_usable_size(old) : 0;
    void* p = __libc_realloc(old, size);
    if (counted && (p || size == 0)) {
        heappeak::removed(before);
        if (p)
            heappeak::added(malloc_usable_size(p));
    }
    return p;
}
void* memalign(std::size_t alignment, std::size_t size) noexcept
{
    void* p = __libc_memalign(alignment, size);
    if (p && heappeak::on())
        heappeak::added(malloc_usable_size(p));
    return p;
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
    return memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept
{
    void* p = memalign(alignment, size);
    if (!p)
        return 12; // ENOMEM
    *out = p;
    return 0;
}
void free(void* p) noexcept
{
    if (p && heappeak::on())
        heappeak::removed(malloc_usable_size(p));
    __libc_free(p);
}
}
#endif
