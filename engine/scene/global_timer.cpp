/*
 * Engine time is the system millisecond count minus SuspendedTime. Suspend counts stall-guard
 * ticks, and GetMilliSecs settles them on the next read. UpdateTiming turns each read into
 * DeltaTime.
 */
#include "engine/scene/global_timer.h"

#include "engine/platform/clock.h"
#include "engine/platform/hooks.h"

namespace vexel {

void TGlobalTimer::Start() {
  ResetTiming();
  SuspendStart = 0;
  ResetFramerate();
  // Removing before adding keeps a repeated Start from hooking UpdateFramerate twice.
  platform::RemoveHook(platform::kFlipHook, UpdateFramerate, nullptr);
  platform::AddHook(platform::kFlipHook, UpdateFramerate, nullptr, 0);
}

void TGlobalTimer::Suspend() {
  if (SuspendCount == 0) {
    SuspendStart = platform::Millisecs();
    SuspendCount = 1;
  } else {
    SuspendCount += 1;
  }
}

int TGlobalTimer::GetMilliSecs() {
  const int now = platform::Millisecs();
  // For example, 20 ticks with the first at 5000 and a read at 5400 add 400 ms. With 15 ticks or
  // fewer nothing is added, but the count is cleared all the same.
  if (SuspendCount > 15) SuspendedTime += now - SuspendStart;
  SuspendCount = 0;
  return now - SuspendedTime;
}

void TGlobalTimer::ResetTiming() {
  DeltaTime = 0;
  CurrentTime = platform::Millisecs();
  SuspendedTime = 0;
  SuspendCount = 0;
}

void TGlobalTimer::ResetFramerate() { NextSecond = CurrentTime + 1000; }

void TGlobalTimer::UpdateTiming() {
  const int now = GetMilliSecs();
  DeltaTime = static_cast<float>(now - CurrentTime) * 0.001f;
  CurrentTime = now;
}

platform::Event* TGlobalTimer::UpdateFramerate(int, platform::Event*, void*) {
  if (CurrentTime > NextSecond) NextSecond = CurrentTime + 1000;
  return nullptr;
}

}  // namespace vexel
