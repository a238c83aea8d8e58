#pragma once
// The text fields and nested lists of the game-data records. A loaded section keeps its file text
// (parsed in place), its decoded wide texts and its list nodes in one GameDataArena; the records'
// fields are views into it and the top-level records share ownership of it, so a load costs no
// allocation per field. Records made or copied by hand own their text: a copy of a field, of a
// nested record or of a list never points into a section's arena.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class GameDataKeep;

// Bump allocation for everything one section load makes; freed as a whole with the last record.
class GameDataArena
{
    friend class GameDataKeep;

public:
    GameDataArena() = default;
    ~GameDataArena()
    {
        if (cacheGone())
            return; // a section dropped after its thread's cache: the blocks are simply freed
        for (Block& block : blocks_)
            blockCache().put(std::move(block));
    }
    GameDataArena(const GameDataArena&) = delete;
    GameDataArena& operator=(const GameDataArena&) = delete;

    __attribute__((always_inline)) void* allocate(std::size_t size, std::size_t align)
    {
        const std::uintptr_t at = (reinterpret_cast<std::uintptr_t>(next_) + align - 1) & ~std::uintptr_t(align - 1);
        if (!next_ || at + size > reinterpret_cast<std::uintptr_t>(end_))
            return grow(size, align);
        next_ = reinterpret_cast<char*>(at + size);
        return reinterpret_cast<void*>(at);
    }

    // Zero bytes the reader keeps past a text's end (its terminator and fifteen more), so it may
    // load any byte of the text as part of a word of up to sixteen bytes.
    static constexpr std::size_t kTextPadding = 16;

    // A block of its own for a copy of a text of at most size bytes, with room for its padding.
    // The caller fills both.
    char* textBlock(std::size_t size)
    {
        blocks_.push_back(blockCache().take(size + kTextPadding));
        return blocks_.back().bytes.get();
    }

    // The first block's size; later blocks are of the largest size.
    void expect(std::size_t size) { blockSize_ = size < kMaxBlock ? (size > kMinBlock ? size : kMinBlock) : kMaxBlock; }

private:
    // Blocks stay below the size malloc maps afresh from the system, so loads reuse warm memory.
    static constexpr std::size_t kMinBlock = 4096;
    static constexpr std::size_t kMaxBlock = 64 * 1024;

    __attribute__((noinline)) void* grow(std::size_t size, std::size_t align)
    {
        const std::size_t need = size + align;
        const std::size_t block = need > blockSize_ ? need : blockSize_;
        blocks_.push_back(blockCache().take(block));
        next_ = blocks_.back().bytes.get();
        end_ = next_ + block;
        blockSize_ = kMaxBlock;
        return allocate(size, align);
    }

    struct Block
    {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
    };

    // A few freed blocks kept per thread: the file text's block is larger than what malloc keeps
    // off the system, and freeing it would hand its pages back for the next load to fault in anew.
    class BlockCache
    {
    public:
        BlockCache() = default;
        BlockCache(const BlockCache&) = delete;
        BlockCache& operator=(const BlockCache&) = delete;
        ~BlockCache() { cacheGone() = true; }
        Block take(std::size_t size)
        {
            for (std::size_t i = 0; i < kept_.size(); ++i) {
                if (kept_[i].size >= size && kept_[i].size <= size * 2) {
                    Block block = std::move(kept_[i]);
                    kept_.erase(kept_.begin() + std::ptrdiff_t(i));
                    bytes_ -= block.size;
                    return block;
                }
            }
            return Block{std::unique_ptr<char[]>(new char[size]), size};
        }
        void put(Block block)
        {
            if (!block.bytes || block.size > kMaxKept || bytes_ + block.size > kMaxKept)
                return;
            bytes_ += block.size;
            kept_.push_back(std::move(block));
        }

    private:
        static constexpr std::size_t kMaxKept = 4 * 1024 * 1024;
        std::vector<Block> kept_;
        std::size_t bytes_ = 0;
    };

    static bool& cacheGone()
    {
        thread_local bool gone = false;
        return gone;
    }

    static BlockCache& blockCache()
    {
        thread_local BlockCache cache;
        return cache;
    }

    std::vector<Block> blocks_;
    char* next_ = nullptr;
    char* end_ = nullptr;
    std::size_t blockSize_ = kMinBlock;
    // The shares in it (see GameDataKeep); it deletes itself when the last one goes.
    std::atomic<std::size_t> shares_{0};
};

// A share in an arena made with new; the last share deletes it. A load hands out one share per
// record and per list: it takes them all from one advance (GameDataKeep::Advance) instead of one
// atomic step each, as the lobby's other threads make every step a locked one.
class GameDataKeep
{
public:
    GameDataKeep() noexcept = default;
    GameDataKeep(std::nullptr_t) noexcept {}
    GameDataKeep(const GameDataKeep& other) noexcept : arena_(other.arena_)
    {
        if (arena_)
            arena_->shares_.fetch_add(1, std::memory_order_relaxed);
    }
    GameDataKeep(GameDataKeep&& other) noexcept : arena_(other.arena_) { other.arena_ = nullptr; }
    ~GameDataKeep() { release(); }
    GameDataKeep& operator=(GameDataKeep other) noexcept
    {
        std::swap(arena_, other.arena_);
        return *this;
    }

    explicit operator bool() const noexcept { return arena_ != nullptr; }
    const GameDataArena* get() const noexcept { return arena_; }

    // Shares of a new arena for one load. The arena holds a large advance while the load runs, so
    // shares handed out and dropped meanwhile never bring it to zero; at the end the advance less
    // what was handed out is given back in one step, and the arena goes if nothing holds it.
    class Advance
    {
    public:
        explicit Advance(GameDataArena* arena) : arena_(arena)
        {
            arena_->shares_.store(kAdvance, std::memory_order_relaxed);
        }
        ~Advance() { GameDataKeep::drop(arena_, kAdvance - handed_); }
        Advance(const Advance&) = delete;
        Advance& operator=(const Advance&) = delete;

        GameDataArena& arena() const noexcept { return *arena_; }
        GameDataKeep share() noexcept
        {
            ++handed_;
            return GameDataKeep(arena_);
        }

    private:
        static constexpr std::size_t kAdvance = std::size_t(1) << 40;
        GameDataArena* arena_;
        std::size_t handed_ = 0;
    };

private:
    explicit GameDataKeep(GameDataArena* arena) noexcept : arena_(arena) {}
    static void drop(GameDataArena* arena, std::size_t count) noexcept
    {
        if (arena->shares_.fetch_sub(count, std::memory_order_acq_rel) == count)
            delete arena;
    }
    void release() noexcept
    {
        if (arena_)
            drop(arena_, 1);
        arena_ = nullptr;
    }

    GameDataArena* arena_ = nullptr;
};

// A record's text: a view into its section's arena, or its own zero-terminated copy. Reads like a
// std::basic_string (c_str, comparisons, find, substr, concatenation) and converts to one.
template <class Char>
class GameDataString : public std::basic_string_view<Char>
{
    using View = std::basic_string_view<Char>;

public:
    GameDataString() noexcept : View(zeroText(), 0) {}
    GameDataString(const Char* text) { own(text ? View(text) : View()); }
    GameDataString(const std::basic_string<Char>& text) { own(View(text)); }
    explicit GameDataString(View text) { own(text); }
    GameDataString(const GameDataString& other) : View() { own(other); }
    // A view stays a view: moves happen inside the records that keep its arena alive.
    GameDataString(GameDataString&& other) noexcept : View(other), owned_(other.owned_) { other.release(); }
    ~GameDataString() { delete[] owned_; }

    GameDataString& operator=(const GameDataString& other)
    {
        if (this != &other)
            *this = GameDataString(other);
        return *this;
    }
    GameDataString& operator=(GameDataString&& other) noexcept
    {
        if (this != &other) {
            delete[] owned_;
            View::operator=(other);
            owned_ = other.owned_;
            other.release();
        }
        return *this;
    }
    GameDataString& operator=(const Char* text) { return *this = GameDataString(text); }
    GameDataString& operator=(const std::basic_string<Char>& text) { return *this = GameDataString(text); }

    operator std::basic_string<Char>() const { return std::basic_string<Char>(this->data(), this->size()); }
    std::basic_string<Char> str() const { return *this; }
    // Zero-terminated at size(), as the section text is after parsing in place.
    const Char* c_str() const { return this->data(); }
    std::basic_string<Char> substr(std::size_t pos = 0, std::size_t count = std::basic_string<Char>::npos) const
    {
        return std::basic_string<Char>(View::substr(pos, count));
    }

    // Text an arena holds, zero-terminated at size; for the section reader only.
    static GameDataString borrowed(const Char* text, std::size_t size) noexcept
    {
        GameDataString s;
        s.borrow(text, size);
        return s;
    }
    void borrow(const Char* text, std::size_t size) noexcept
    {
        delete[] owned_;
        owned_ = nullptr;
        View::operator=(View(text, size));
    }

private:
    static const Char* zeroText() noexcept
    {
        static const Char zero = Char();
        return &zero;
    }
    void own(View text)
    {
        if (text.empty()) {
            View::operator=(View(zeroText(), 0));
            return;
        }
        owned_ = new Char[text.size() + 1];
        std::char_traits<Char>::copy(owned_, text.data(), text.size());
        owned_[text.size()] = Char();
        View::operator=(View(owned_, text.size()));
    }
    void release() noexcept
    {
        owned_ = nullptr;
        View::operator=(View(zeroText(), 0));
    }

    Char* owned_ = nullptr;
};

using GameDataText = GameDataString<char>;
using GameDataWideText = GameDataString<wchar_t>;

template <class Char>
std::basic_string<Char> operator+(const std::basic_string<Char>& a, const GameDataString<Char>& b)
{
    std::basic_string<Char> s(a);
    return s.append(b.data(), b.size());
}
template <class Char>
std::basic_string<Char> operator+(const GameDataString<Char>& a, const std::basic_string<Char>& b)
{
    return a.str().append(b);
}
template <class Char>
std::basic_string<Char> operator+(const Char* a, const GameDataString<Char>& b)
{
    std::basic_string<Char> s(a);
    return s.append(b.data(), b.size());
}
template <class Char>
std::basic_string<Char> operator+(const GameDataString<Char>& a, const Char* b)
{
    return a.str().append(b);
}
template <class Char>
std::basic_string<Char> operator+(const GameDataString<Char>& a, const GameDataString<Char>& b)
{
    return a.str().append(b.data(), b.size());
}
template <class Char>
std::basic_ostream<Char>& operator<<(std::basic_ostream<Char>& out, const GameDataString<Char>& text)
{
    return out << std::basic_string_view<Char>(text);
}

// The nested lists' allocator: from a section's arena while loading, from the heap otherwise. It
// only points at the arena; the list that uses it keeps the arena alive where needed (see
// GameDataList). A copied list takes the heap, so copies never point into an arena.
template <class T>
class GameDataAllocator
{
public:
    using value_type = T;
    using propagate_on_container_copy_assignment = std::false_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using is_always_equal = std::false_type;

    GameDataAllocator() noexcept = default;
    explicit GameDataAllocator(GameDataArena* arena) noexcept : arena_(arena) {}
    template <class U>
    GameDataAllocator(const GameDataAllocator<U>& other) noexcept : arena_(other.arena())
    {
    }

    T* allocate(std::size_t n)
    {
        if (arena_)
            return static_cast<T*>(arena_->allocate(n * sizeof(T), alignof(T)));
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        if (!arena_)
            std::allocator<T>().deallocate(p, n);
    }
    GameDataAllocator select_on_container_copy_construction() const noexcept { return GameDataAllocator(); }

    GameDataArena* arena() const noexcept { return arena_; }
    template <class U>
    bool operator==(const GameDataAllocator<U>& other) const noexcept
    {
        return arena_ == other.arena();
    }
    template <class U>
    bool operator!=(const GameDataAllocator<U>& other) const noexcept
    {
        return arena_ != other.arena();
    }

private:
    GameDataArena* arena_ = nullptr;
};

// Byte order, as std::string compares; keys are short and mostly differ in their first bytes.
struct GameDataKeyLess
{
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const noexcept
    {
        const std::string_view x(a), y(b);
        const std::size_t n = x.size() < y.size() ? x.size() : y.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (x[i] != y[i])
                return static_cast<unsigned char>(x[i]) < static_cast<unsigned char>(y[i]);
        }
        return x.size() < y.size();
    }
};

// A nested list of records by key, in key order like the sections: a sorted array, which the
// reader sizes from the element count and fills once. Reads like the std::map it stands for.
// A record's own lists share ownership of their arena, so their entries stay valid whatever the
// order in which a record is assigned or destroyed, also when a list is moved out of its record;
// lists inside those lists' entries only borrow it. The share travels with the entries on a move
// and stays behind on a copy, whose entries are the destination's own.
template <class Record>
class GameDataList
{
public:
    using key_type = GameDataText;
    using mapped_type = Record;
    using value_type = std::pair<GameDataText, Record>;
    using allocator_type = GameDataAllocator<value_type>;
    using size_type = std::size_t;

private:
    using Storage = std::vector<value_type, allocator_type>;

public:
    using iterator = typename Storage::iterator;
    using const_iterator = typename Storage::const_iterator;

    GameDataList() = default;
    explicit GameDataList(const allocator_type& allocator, GameDataKeep keep = nullptr)
        : keep_(std::move(keep)), entries_(allocator)
    {
    }
    GameDataList(const GameDataList& other) : entries_(other.entries_) {}
    GameDataList(GameDataList&& other) noexcept = default;
    GameDataList& operator=(const GameDataList& other)
    {
        entries_ = other.entries_;
        return *this;
    }
    // The old entries go before the share that may be the last to hold their arena.
    GameDataList& operator=(GameDataList&& other) noexcept
    {
        if (this != &other) {
            entries_ = std::move(other.entries_);
            keep_ = std::move(other.keep_);
        }
        return *this;
    }

    iterator begin() noexcept { return entries_.begin(); }
    iterator end() noexcept { return entries_.end(); }
    const_iterator begin() const noexcept { return entries_.begin(); }
    const_iterator end() const noexcept { return entries_.end(); }
    const_iterator cbegin() const noexcept { return entries_.begin(); }
    const_iterator cend() const noexcept { return entries_.end(); }
    size_type size() const noexcept { return entries_.size(); }
    bool empty() const noexcept { return entries_.empty(); }
    void clear() noexcept { entries_.clear(); }
    void reserve(size_type n) { entries_.reserve(n); }

    template <class Key>
    iterator find(const Key& key)
    {
        const iterator at = lowerBound(key);
        return at != end() && !GameDataKeyLess()(key, at->first) ? at : end();
    }
    template <class Key>
    const_iterator find(const Key& key) const
    {
        return const_cast<GameDataList*>(this)->find(key);
    }
    template <class Key>
    size_type count(const Key& key) const
    {
        return find(key) != end() ? 1 : 0;
    }
    template <class Key>
    Record& at(const Key& key)
    {
        const iterator found = find(key);
        if (found == end())
            throw std::out_of_range("GameDataList::at");
        return found->second;
    }
    template <class Key>
    const Record& at(const Key& key) const
    {
        return const_cast<GameDataList*>(this)->at(key);
    }
    Record& operator[](const GameDataText& key) { return try_emplace(GameDataText(key)).first->second; }

    std::pair<iterator, bool> try_emplace(GameDataText&& key)
    {
        const iterator at = lowerBound(key);
        if (at != end() && !GameDataKeyLess()(key, at->first))
            return {at, false};
        return {entries_.emplace(at, std::piecewise_construct, std::forward_as_tuple(std::move(key)),
                                 std::forward_as_tuple()),
                true};
    }

    // For the section reader, which builds each entry in place before it knows the entry's key:
    // an empty entry at the end, then settleBack once its key is set.
    value_type& emplaceBack()
    {
        return entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(), std::forward_as_tuple());
    }
    // The last entry to its key's place; an earlier entry of the same key gives way to it whole.
    void settleBack()
    {
        const std::size_t n = entries_.size();
        if (n < 2 || GameDataKeyLess()(entries_[n - 2].first, entries_.back().first))
            return;
        const iterator last = entries_.end() - 1;
        const iterator at = lowerBound(last->first, last);
        if (!GameDataKeyLess()(last->first, at->first)) {
            *at = std::move(*last);
            entries_.pop_back();
            return;
        }
        value_type moved = std::move(*last);
        std::move_backward(at, last, entries_.end());
        *at = std::move(moved);
    }

private:
    template <class Key>
    iterator lowerBound(const Key& key)
    {
        // Lists are a handful of entries, usually read in order: look from the back first.
        if (entries_.empty() || GameDataKeyLess()(entries_.back().first, key))
            return entries_.end();
        return lowerBound(key, entries_.end());
    }

    template <class Key>
    iterator lowerBound(const Key& key, iterator end)
    {
        iterator first = entries_.begin();
        std::size_t count = std::size_t(end - first);
        while (count > 0) {
            const std::size_t half = count / 2;
            if (GameDataKeyLess()(first[half].first, key)) {
                first += half + 1;
                count -= half + 1;
            } else {
                count = half;
            }
        }
        return first;
    }

    // Declared first, so it outlives the entries when the list is destroyed.
    GameDataKeep keep_;
    Storage entries_;
};
