// OrderedList: the engine's one container for live objects (scene objects,
// effect records, layers' entities, and the game's enemies, items and
// channels). Order is update and drawing order.
//
// A walk (ForEach) tolerates any change made while it runs: removing the
// element being visited, any other element, or all of them is safe, and the
// walk skips what was removed and goes on; elements appended during a walk
// are visited by it, elements put first are not. Removed elements are
// dropped at once; their slots are reclaimed when the last walk ends.
// Header only; depends on the standard library. Main thread only.
#pragma once

#include <list>
#include <memory>
#include <type_traits>
#include <vector>

namespace vexel {

template <class T>
class OrderedList {
 public:
  using Ptr = std::shared_ptr<T>;

  OrderedList() = default;
  // A list owns its slots and knows its walks, so it is neither copied nor
  // moved; use Snapshot for a copy of the elements.
  OrderedList(const OrderedList&) = delete;
  OrderedList& operator=(const OrderedList&) = delete;

  // Appends (last in order). A null element is not stored.
  void PushBack(Ptr element) {
    if (!element) return;
    slots_.push_back(Slot{std::move(element)});
    ++live_;
  }

  // Puts the element first. A null element is not stored.
  void PushFront(Ptr element) {
    if (!element) return;
    slots_.push_front(Slot{std::move(element)});
    ++live_;
  }

  // Removes the first occurrence of the element; returns false when it is
  // not in the list.
  bool Remove(const T* element) {
    for (auto it = slots_.begin(); it != slots_.end(); ++it) {
      if (it->value && it->value.get() == element) {
        Drop(it);
        return true;
      }
    }
    return false;
  }
  bool Remove(const Ptr& element) { return Remove(element.get()); }

  void Clear() {
    // Dropped after the list is consistent: destructors may touch it.
    std::vector<Ptr> dropped;
    dropped.reserve(live_);
    for (Slot& slot : slots_) {
      if (slot.value) dropped.push_back(std::move(slot.value));
    }
    live_ = 0;
    if (walks_ > 0) {
      stale_ = true;
    } else {
      slots_.clear();
    }
  }

  bool Contains(const T* element) const {
    for (const Slot& slot : slots_) {
      if (slot.value && slot.value.get() == element) return true;
    }
    return false;
  }

  int Size() const { return live_; }
  bool Empty() const { return live_ == 0; }

  // First or last element, null when the list is empty.
  Ptr First() const {
    for (const Slot& slot : slots_) {
      if (slot.value) return slot.value;
    }
    return nullptr;
  }
  Ptr Last() const {
    for (auto it = slots_.rbegin(); it != slots_.rend(); ++it) {
      if (it->value) return it->value;
    }
    return nullptr;
  }

  // The element at position index counted from 0; null when index is
  // outside the list.
  Ptr At(int index) const {
    if (index < 0) return nullptr;
    for (const Slot& slot : slots_) {
      if (!slot.value) continue;
      if (index == 0) return slot.value;
      --index;
    }
    return nullptr;
  }

  // The elements as they are now, for a walk that must not see changes.
  std::vector<Ptr> Snapshot() const {
    std::vector<Ptr> copy;
    copy.reserve(live_);
    for (const Slot& slot : slots_) {
      if (slot.value) copy.push_back(slot.value);
    }
    return copy;
  }

  // Calls visit(element) for every element in order. The element is held
  // for the length of its visit even when the visit removes it. A visit
  // that returns bool ends the walk by returning false. Exceptions pass
  // through and leave the list consistent.
  template <class Visit>
  void ForEach(Visit&& visit) {
    WalkGuard guard(*this);
    for (auto it = slots_.begin(); it != slots_.end(); ++it) {
      if (!it->value) continue;
      Ptr held = it->value;
      if constexpr (std::is_same_v<std::invoke_result_t<Visit&, const Ptr&>, bool>) {
        if (!visit(held)) return;
      } else {
        visit(held);
      }
    }
  }

 private:
  struct Slot {
    Ptr value;  // null once removed
  };
  using Iterator = typename std::list<Slot>::iterator;

  // Slots are only erased while no walk runs, so a walk's position stays
  // valid whatever the visits do.
  struct WalkGuard {
    explicit WalkGuard(OrderedList& list) : list(list) { ++list.walks_; }
    ~WalkGuard() {
      if (--list.walks_ == 0 && list.stale_) list.Reclaim();
    }
    OrderedList& list;
  };

  void Drop(Iterator it) {
    --live_;
    if (walks_ > 0) {
      // Moved out first: the element's destructor may touch this list.
      Ptr dropped = std::move(it->value);
      it->value = nullptr;
      stale_ = true;
      return;
    }
    Slot dropped = std::move(*it);
    slots_.erase(it);
  }

  void Reclaim() {
    stale_ = false;
    for (auto it = slots_.begin(); it != slots_.end();) {
      it = it->value ? std::next(it) : slots_.erase(it);
    }
  }

  std::list<Slot> slots_;
  int live_ = 0;
  int walks_ = 0;
  bool stale_ = false;
};

}  // namespace vexel
