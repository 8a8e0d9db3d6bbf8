// ListLink: a record's place in the one list that holds it (the live enemy
// list, a channel's bullet or item list), so that the record can take itself
// out without knowing which list that is. Leaving a list the record has
// already left (a list that was emptied under it) does nothing. A list that
// lives for the whole process is joined by reference; a list that can go
// away (a channel's, which channels may share) is joined through its
// shared pointer, and a link to a list that is gone leaves nothing.
// Depends on engine/ordered_list. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "engine/scene/ordered_list.h"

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

  template <class T>
  void Join(const std::shared_ptr<vexel::OrderedList<T>>& list, const std::shared_ptr<T>& element,
            bool first = false) {
    Leave();
    if (!list) return;
    if (first) {
      list->PushFront(element);
    } else {
      list->PushBack(element);
    }
    const T* raw = element.get();
    std::weak_ptr<vexel::OrderedList<T>> weak = list;
    leave_ = [weak, raw] {
      if (const auto held = weak.lock()) held->Remove(raw);
    };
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
