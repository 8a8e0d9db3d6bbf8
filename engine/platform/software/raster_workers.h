// A small pool of threads that the software device splits one flush of
// drawing across. The caller's thread is worker 0 and starts on the task at
// once; the others join as they wake, and a worker that wakes after the
// caller has finished sits the flush out, so the caller never waits for a
// thread that has nothing left to do. Tasks must therefore hand out their
// work on demand (every call safe, however many or few arrive, a worker's
// calls included). Each thread starts with the first flush that asks for
// it, so a device that never shares more than two ways keeps one, and
// between flushes they sleep: a game shows one flush a frame, and a thread
// spinning through the rest of the frame would only burn a processor. Used
// only by the thread that owns the device.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vexel::platform {

class RasterWorkers {
 public:
  // Up to workers - 1 threads besides the caller's.
  explicit RasterWorkers(int workers);
  ~RasterWorkers();
  RasterWorkers(const RasterWorkers&) = delete;
  RasterWorkers& operator=(const RasterWorkers&) = delete;

  int Count() const { return count_; }
  // Runs task(worker) on the caller's thread and on up to wanted - 1 more
  // workers that wake in time, and returns when all that joined have
  // finished. task must not throw.
  void Run(const std::function<void(int)>& task, int wanted);

 private:
  void Loop(int worker);
  void Leave();

  int count_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable start_;
  std::condition_variable done_;
  const std::function<void(int)>* task_ = nullptr;
  std::atomic<unsigned> generation_{0};
  // Whether the current task still takes workers, and how many run it.
  std::atomic<bool> open_{false};
  std::atomic<int> active_{0};
  bool stopping_ = false;
};

}  // namespace vexel::platform
