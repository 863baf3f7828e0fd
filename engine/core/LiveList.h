#pragma once
// Every live object of one kind, in no particular order: each joins when it is made and leaves when it
// goes, in constant time (the last one takes the leaver's place and is told its new slot).
#include <cstddef>
#include <vector>

namespace engine {

template <typename T>
class LiveList {
public:
    const std::vector<T*>& items() const { return items_; }

    /// Adds `item`; *slot keeps its place in the list from now on.
    void Join(T* item, size_t* slot) {
        *slot = items_.size();
        items_.push_back(item);
        slots_.push_back(slot);
    }
    /// Removes the item at `slot` (as Join left it).
    void Leave(size_t slot) {
        items_[slot] = items_.back();
        slots_[slot] = slots_.back();
        *slots_[slot] = slot;
        items_.pop_back();
        slots_.pop_back();
    }

private:
    std::vector<T*> items_;
    std::vector<size_t*> slots_;
};

} // namespace engine
