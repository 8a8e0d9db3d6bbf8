/*
 * Run publishes the task and bumps generation_ under the mutex, which wakes every pool thread;
 * each thread runs the task once per generation and counts busy_ down, while Run runs worker 0
 * itself and then waits for busy_ to reach zero.
 */
#include "engine/platform/raster_workers.h"

namespace vexel::platform {

RasterWorkers::RasterWorkers(int workers) {
  for (int worker = 1; worker < workers; ++worker) {
    threads_.emplace_back([this, worker] { Loop(worker); });
  }
}

RasterWorkers::~RasterWorkers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  start_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void RasterWorkers::Run(const std::function<void(int)>& task) {
  if (threads_.empty()) {
    task(0);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    task_ = &task;
    busy_ = static_cast<int>(threads_.size());
    // Workers compare this with the last generation they ran, so a spurious wakeup never reruns a
    // task and an early notify is never missed.
    ++generation_;
  }
  start_.notify_all();
  task(0);
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return busy_ == 0; });
  task_ = nullptr;
}

void RasterWorkers::Loop(int worker) {
  unsigned seen = 0;
  for (;;) {
    const std::function<void(int)>* task;
    {
      std::unique_lock lock(mutex_);
      start_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
      task = task_;
    }
    (*task)(worker);
    std::lock_guard lock(mutex_);
    if (--busy_ == 0) done_.notify_one();
  }
}

}  // namespace vexel::platform
