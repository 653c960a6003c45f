#pragma once

#include <cstddef>
#include <deque>
#include <iterator>
#include <vector>

namespace engine {

/// A record that play keeps adding to (effects heard, host calls, log lines) with a fixed
/// capacity: once full, each new entry pushes out the oldest, and the ones pushed out are counted.
template <typename T>
class BoundedList {
public:
    explicit BoundedList(std::size_t capacity) : capacity_(capacity) {}

    void push(T item)
    {
        if (capacity_ == 0) {
            ++dropped_;
            return;
        }
        if (items_.size() >= capacity_) {
            items_.pop_front();
            ++dropped_;
        }
        items_.push_back(std::move(item));
    }
    /// The entries, oldest first; empties the list. `dropped`, when given, receives how many
    /// were pushed out since the last take, and that count starts again.
    std::vector<T> take(std::size_t* dropped = nullptr)
    {
        std::vector<T> out(std::make_move_iterator(items_.begin()), std::make_move_iterator(items_.end()));
        items_.clear();
        if (dropped) *dropped = dropped_;
        dropped_ = 0;
        return out;
    }
    const std::deque<T>& items() const { return items_; }
    std::deque<T>& items() { return items_; }
    /// Entries pushed out since the last take.
    std::size_t dropped() const { return dropped_; }
    std::size_t capacity() const { return capacity_; }

private:
    std::size_t capacity_;
    std::deque<T> items_;
    std::size_t dropped_ = 0;
};

}  // namespace engine
