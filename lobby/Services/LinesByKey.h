#pragma once
// Lines a peer can repeat (whispers of one sender, the lines of one channel) wait here instead of
// on the UI dispatcher, each as a handler of its own: one drain handler is posted for all of them
// and applies them in the order they came. Each key keeps its newest perKey lines (what its view
// keeps anyway) and at most `keys` keys that are not pinned wait; so however long a flood lasts,
// the lines waiting and the handlers the dispatcher holds for them stay bounded. A pinned key
// (the conversation the player has open, his own lines) is never pushed out by another key: a
// new key beyond the bound pushes out the unpinned key whose lines are the stalest.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

// Any thread puts; the GUI thread takes (in the drain handler).
template <class Key, class Line>
class LinesByKey
{
public:
    // Told, once the queue has drained (or was cleared), how many lines the flood before dropped
    // in all: one report per flood, with its true total.
    typedef std::function<void(std::size_t)> FloodReport;

    LinesByKey(std::size_t perKey, std::size_t keys, FloodReport report = FloodReport())
        : perKey_(perKey), keys_(keys), report_(std::move(report))
    {
    }
    LinesByKey(const LinesByKey&) = delete;
    LinesByKey& operator=(const LinesByKey&) = delete;

    struct Put
    {
        bool postDrain = false;   // the first line since the last drain: the caller posts the drain
        std::size_t dropped = 0;  // older lines that made room (of this key, or of the stalest key)
    };
    // pinned: this key's lines never make room for another key's (the key keeps the last word).
    Put put(const Key& key, Line line, bool pinned = false)
    {
        Put result;
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = waiting_.find(key);
        if (found == waiting_.end()) {
            found = waiting_.emplace(key, Queue()).first;
            found->second.pinned = pinned;
            unpinned_ += pinned ? 0 : 1;
        } else if (found->second.pinned != pinned) {
            // The open conversation changed: the key takes its latest standing.
            found->second.pinned = pinned;
            if (pinned)
                --unpinned_;
            else
                ++unpinned_;
        }
        while (unpinned_ > keys_) {
            // The unpinned key whose newest line is the oldest goes: its view would go first too.
            auto stalest = waiting_.end();
            for (auto it = waiting_.begin(); it != waiting_.end(); ++it)
                if (it != found && !it->second.pinned &&
                    (stalest == waiting_.end() || it->second.lines.back().first < stalest->second.lines.back().first))
                    stalest = it;
            if (stalest == waiting_.end())
                break;
            result.dropped += stalest->second.lines.size();
            count_ -= stalest->second.lines.size();
            --unpinned_;
            waiting_.erase(stalest);
        }
        found->second.lines.emplace_back(next_++, std::move(line));
        ++count_;
        if (found->second.lines.size() > perKey_) {
            found->second.lines.pop_front();
            --count_;
            ++result.dropped;
        }
        if (!armed_) {
            armed_ = true;
            result.postDrain = true;
        }
        dropped_ += result.dropped;
        return result;
    }

    // Takes at most max lines, in the order they came. True when more wait: the drain stays armed
    // and the caller posts it again; false disarms it (the next put posts a new one) and reports
    // the flood's drops, if any.
    bool take(std::size_t max, std::vector<std::pair<Key, Line>>& out)
    {
        std::size_t floodDropped = 0;
        bool more = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            while (!waiting_.empty() && out.size() < max) {
                auto oldest = waiting_.begin();
                for (auto it = waiting_.begin(); it != waiting_.end(); ++it)
                    if (it->second.lines.front().first < oldest->second.lines.front().first)
                        oldest = it;
                out.emplace_back(oldest->first, std::move(oldest->second.lines.front().second));
                oldest->second.lines.pop_front();
                --count_;
                if (oldest->second.lines.empty()) {
                    if (!oldest->second.pinned)
                        --unpinned_;
                    waiting_.erase(oldest);
                }
            }
            armed_ = more = !waiting_.empty();
            if (!more)
                std::swap(floodDropped, dropped_);
        }
        if (floodDropped && report_)
            report_(floodDropped);
        return more;
    }

    // Forgets what waits (a drain posted to a dispatcher that went); a flood's drops are reported.
    void clear()
    {
        std::size_t floodDropped = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            waiting_.clear();
            count_ = 0;
            unpinned_ = 0;
            armed_ = false;
            std::swap(floodDropped, dropped_);
        }
        if (floodDropped && report_)
            report_(floodDropped);
    }

    std::size_t waiting() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return count_;
    }

private:
    struct Queue
    {
        // Each line with its arrival number, which orders the lines of different keys.
        std::deque<std::pair<std::uint64_t, Line>> lines;
        bool pinned = false;
    };
    const std::size_t perKey_;
    const std::size_t keys_;
    const FloodReport report_;
    mutable std::mutex mutex_;
    std::map<Key, Queue> waiting_;
    std::size_t count_ = 0;
    std::size_t unpinned_ = 0;     // keys waiting that are not pinned
    std::size_t dropped_ = 0;      // lines dropped since the queue was last empty
    std::uint64_t next_ = 0;
    bool armed_ = false;
};
