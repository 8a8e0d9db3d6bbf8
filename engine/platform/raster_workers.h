// A small pool of threads that the software device splits one flush of
// drawing across: each worker owns an interleaved set of frame rows, so no
// two touch the same pixel and each draws in submission order. The caller's
// thread is worker 0. Used only by the thread that owns the device.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vexel::platform {

class RasterWorkers {
 public:
  // Starts workers - 1 threads.
  explicit RasterWorkers(int workers);
  ~RasterWorkers();
  RasterWorkers(const RasterWorkers&) = delete;
  RasterWorkers& operator=(const RasterWorkers&) = delete;

  int Count() const { return static_cast<int>(threads_.size()) + 1; }
  // Runs task(worker) for every worker and returns when all have finished.
  // task must not throw.
  void Run(const std::function<void(int)>& task);

 private:
  void Loop(int worker);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable start_;
  std::condition_variable done_;
  const std::function<void(int)>* task_ = nullptr;
  unsigned generation_ = 0;
  int busy_ = 0;
  bool stopping_ = false;
};

}  // namespace vexel::platform
