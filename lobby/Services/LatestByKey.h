#pragma once
// What a peer can repeat waits here instead of on the UI dispatcher: one entry per key carrying
// the latest value, in the order the keys first came, and one drain handler posted for all of
// them. However long a storm lasts, the dispatcher holds at most one handler for it and the
// entries at most one per key.
#include <cstddef>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

// Any thread puts; the GUI thread takes (in the drain handler).
template <class Key, class Value>
class LatestByKey
{
public:
    // limit: distinct keys that may wait at once; a new key beyond it is dropped.
    explicit LatestByKey(std::size_t limit) : limit_(limit) {}
    LatestByKey(const LatestByKey&) = delete;
    LatestByKey& operator=(const LatestByKey&) = delete;

    enum class Put
    {
        PostDrain, // the first entry since the last drain: the caller posts the drain
        Waiting,   // a drain is already posted
        Dropped,   // a new key over the limit
    };
    Put put(const Key& key, Value value)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto found = latest_.find(key);
        if (found != latest_.end()) {
            found->second = std::move(value);
        } else {
            if (latest_.size() >= limit_)
                return Put::Dropped;
            latest_.emplace(key, std::move(value));
            order_.push_back(key);
        }
        if (armed_)
            return Put::Waiting;
        armed_ = true;
        return Put::PostDrain;
    }

    // Takes at most max entries, oldest key first. True when more wait: the drain stays armed
    // and the caller posts it again; false disarms it (the next put posts a new one).
    bool take(std::size_t max, std::vector<std::pair<Key, Value>>& out)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        while (!order_.empty() && out.size() < max) {
            const auto found = latest_.find(order_.front());
            out.emplace_back(found->first, std::move(found->second));
            latest_.erase(found);
            order_.pop_front();
        }
        armed_ = !order_.empty();
        return armed_;
    }

    std::size_t waiting() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return order_.size();
    }

private:
    const std::size_t limit_;
    mutable std::mutex mutex_;
    std::unordered_map<Key, Value> latest_;
    std::deque<Key> order_;
    bool armed_ = false;
};
