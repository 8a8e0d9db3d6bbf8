// ListLink: a record's place in the one list that holds it (the live enemy
// list, a channel's bullet or item list), so that the record can take itself
// out without knowing which list that is.
// Depends on engine/ordered_list. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "engine/ordered_list.h"

namespace tavik {

class ListLink {
 public:
  // Puts the element first (first is true) or last in the list and
  // remembers the list; a place held before is left first.
  template <class T>
  void Join(vexel::OrderedList<T>& list, const std::shared_ptr<T>& element, bool first = false) {
    Leave();
    if (first) {
      list.PushFront(element);
    } else {
      list.PushBack(element);
    }
    const T* raw = element.get();
    leave_ = [&list, raw] { list.Remove(raw); };
  }

  // Takes the element out of its list; no effect when it is in none. The
  // list may hold the last reference: the caller keeps the element alive.
  void Leave() {
    auto leave = std::move(leave_);
    leave_ = nullptr;
    if (leave) leave();
  }

  bool Linked() const { return static_cast<bool>(leave_); }

 private:
  std::function<void()> leave_;
};

}  // namespace tavik
