// LiveCount<T>: counts the live objects of a type, so that a test can show
// that a cycle of play frees every object it made. A type joins by deriving
// from LiveCount<itself>; derived types that join as well get counts of
// their own. Header only; any thread may create and free counted objects.
#pragma once

#include <atomic>

namespace vexel {

template <class T>
class LiveCount {
 public:
  // Objects of T (and of types derived from it) alive now.
  static int Live() { return count_.load(std::memory_order_relaxed); }

 protected:
  LiveCount() { count_.fetch_add(1, std::memory_order_relaxed); }
  LiveCount(const LiveCount&) { count_.fetch_add(1, std::memory_order_relaxed); }
  LiveCount& operator=(const LiveCount&) = default;
  ~LiveCount() { count_.fetch_sub(1, std::memory_order_relaxed); }

 private:
  static inline std::atomic<int> count_{0};
};

}  // namespace vexel
