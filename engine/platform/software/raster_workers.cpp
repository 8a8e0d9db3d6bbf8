#include "engine/platform/software/raster_workers.h"

#include <immintrin.h>

#include <algorithm>

namespace vexel::platform {

namespace {

// The caller waits only for workers finishing their last piece of work.
constexpr int kCallerSpins = 20000;

}  // namespace

RasterWorkers::RasterWorkers(int workers) : count_(std::max(workers, 1)) {}

RasterWorkers::~RasterWorkers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  start_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void RasterWorkers::Run(const std::function<void(int)>& task, int wanted) {
  wanted = std::clamp(wanted, 1, count_);
  if (wanted == 1) {
    task(0);
    return;
  }
  // A thread that starts while the task opens may join it at once, or
  // the next one: tasks take any number of workers.
  while (static_cast<int>(threads_.size()) < wanted - 1) {
    const int worker = static_cast<int>(threads_.size()) + 1;
    threads_.emplace_back([this, worker] { Loop(worker); });
  }
  task_ = &task;
  open_.store(true);
  {
    std::lock_guard lock(mutex_);
    generation_.fetch_add(1);
  }
  for (int helper = 1; helper < wanted; ++helper) start_.notify_one();
  task(0);
  // From here a worker that has not joined stays out; one that has is
  // counted in active_ (each checks open_ after counting itself in).
  open_.store(false);
  for (int spin = 0; spin < kCallerSpins && active_.load() != 0; ++spin) _mm_pause();
  if (active_.load() != 0) {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return active_.load() == 0; });
  }
  task_ = nullptr;
}

void RasterWorkers::Leave() {
  if (active_.fetch_sub(1) == 1) {
    std::lock_guard lock(mutex_);
    done_.notify_one();
  }
}

void RasterWorkers::Loop(int worker) {
  unsigned seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      start_.wait(lock, [&] { return stopping_ || generation_.load() != seen; });
      if (stopping_) return;
    }
    active_.fetch_add(1);
    seen = generation_.load();
    if (open_.load()) (*task_)(worker);
    Leave();
  }
}

}  // namespace vexel::platform
