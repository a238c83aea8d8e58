#pragma once
// Lines a peer can repeat (whispers of one sender, the lines of one channel) wait here instead of
// on the UI dispatcher, each as a handler of its own: one drain handler is posted for all of them
// and applies them in the order they came. Each key keeps its newest perKey lines (what its view
// keeps anyway) and at most `keys` keys wait; so however long a flood lasts, the lines waiting and
// the handlers the dispatcher holds for them stay bounded, while a conversation loses nothing.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

// Any thread puts; the GUI thread takes (in the drain handler).
template <class Key, class Line>
class LinesByKey
{
public:
    LinesByKey(std::size_t perKey, std::size_t keys) : perKey_(perKey), keys_(keys) {}
    LinesByKey(const LinesByKey&) = delete;
    LinesByKey& operator=(const LinesByKey&) = delete;

    struct Put
    {
        bool postDrain = false;   // the first line since the last drain: the caller posts the drain
        std::size_t dropped = 0;  // older lines that made room (of this key, or of the stalest key)
        bool firstDrop = false;   // the first drop since the queue was last empty: log it once
    };
    Put put(const Key& key, Line line)
    {
        Put result;
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = waiting_.find(key);
        if (found == waiting_.end()) {
            if (waiting_.size() >= keys_ && !waiting_.empty()) {
                // The key whose newest line is the oldest goes: its view would go first too.
                auto stalest = waiting_.begin();
                for (auto it = waiting_.begin(); it != waiting_.end(); ++it)
                    if (it->second.back().first < stalest->second.back().first)
                        stalest = it;
                result.dropped += stalest->second.size();
                count_ -= stalest->second.size();
                waiting_.erase(stalest);
            }
            found = waiting_.emplace(key, std::deque<std::pair<std::uint64_t, Line>>()).first;
        }
        found->second.emplace_back(next_++, std::move(line));
        ++count_;
        if (found->second.size() > perKey_) {
            found->second.pop_front();
            --count_;
            ++result.dropped;
        }
        if (!armed_) {
            armed_ = true;
            result.postDrain = true;
        }
        if (result.dropped && !dropSeen_) {
            dropSeen_ = true;
            result.firstDrop = true;
        }
        return result;
    }

    // Takes at most max lines, in the order they came. True when more wait: the drain stays armed
    // and the caller posts it again; false disarms it (the next put posts a new one).
    bool take(std::size_t max, std::vector<std::pair<Key, Line>>& out)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        while (!waiting_.empty() && out.size() < max) {
            auto oldest = waiting_.begin();
            for (auto it = waiting_.begin(); it != waiting_.end(); ++it)
                if (it->second.front().first < oldest->second.front().first)
                    oldest = it;
            out.emplace_back(oldest->first, std::move(oldest->second.front().second));
            oldest->second.pop_front();
            --count_;
            if (oldest->second.empty())
                waiting_.erase(oldest);
        }
        armed_ = !waiting_.empty();
        if (!armed_)
            dropSeen_ = false;
        return armed_;
    }

    // Forgets what waits (a drain posted to a dispatcher that went).
    void clear()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        waiting_.clear();
        count_ = 0;
        armed_ = false;
        dropSeen_ = false;
    }

    std::size_t waiting() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return count_;
    }

private:
    const std::size_t perKey_;
    const std::size_t keys_;
    mutable std::mutex mutex_;
    // Each line with its arrival number, which orders the lines of different keys.
    std::map<Key, std::deque<std::pair<std::uint64_t, Line>>> waiting_;
    std::size_t count_ = 0;
    std::uint64_t next_ = 0;
    bool armed_ = false;
    bool dropSeen_ = false;
};
