#pragma once
// An ordered list of pointers with O(1) membership, insertion and removal, for the per-frame
// lists of the subsystems (animators, renderers, colliders). Every member keeps its index in an
// int field of its own (`Slot`, -1 when in no list); removal leaves a hole, and Compact() closes
// the holes keeping the order. Walks go by index up to span() and skip the holes, so a member
// added during a walk waits for the next one and a member removed during it is skipped.
#include <cstddef>
#include <vector>

namespace engine {

template <class T, int T::*Slot>
class SlotList {
  public:
    bool Contains(const T* t) const {
        const int s = t->*Slot;
        return s >= 0 && static_cast<size_t>(s) < items_.size() && items_[static_cast<size_t>(s)] == t;
    }
    // False when it is already in.
    bool Add(T* t) {
        if (Contains(t)) return false;
        t->*Slot = static_cast<int>(items_.size());
        items_.push_back(t);
        ++live_;
        return true;
    }
    // False when it was not in.
    bool Remove(T* t) {
        if (!Contains(t)) return false;
        items_[static_cast<size_t>(t->*Slot)] = nullptr;
        t->*Slot = -1;
        --live_;
        return true;
    }
    // Never during a walk: indices move.
    void Compact() {
        if (live_ == items_.size()) return;
        size_t out = 0;
        for (T* t : items_) {
            if (!t) continue;
            t->*Slot = static_cast<int>(out);
            items_[out++] = t;
        }
        items_.resize(out);
    }
    void Clear() {
        for (T* t : items_)
            if (t) t->*Slot = -1;
        items_.clear();
        live_ = 0;
    }
    void Reserve(size_t n) { items_.reserve(n); }

    size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }
    // Slots, holes included: the bound of an index walk.
    size_t span() const { return items_.size(); }
    // Null at a hole.
    T* operator[](size_t i) const { return items_[i]; }

  private:
    std::vector<T*> items_;
    size_t live_ = 0;
};

}  // namespace engine
