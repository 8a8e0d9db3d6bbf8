/*
 * Runs the stall guard. A static timer emits a fixed tick event, made once, and an emission hook
 * recognises each tick, counts it with TGlobalTimer::Suspend and swallows it. Enabling and
 * disabling the guard add or remove the timer together with the hook.
 */
#include "engine/drawing/vexel2d.h"

#include <memory>

#include "engine/scene/global_timer.h"
#include "engine/platform/hooks.h"
#include "engine/platform/timer.h"
#include "engine/scene/text_object.h"

namespace vexel {

namespace {

std::shared_ptr<platform::Timer>& GuardTimer() {
  // Shared by the guard's methods; null while the guard is off.
  static std::shared_ptr<platform::Timer> timer;
  return timer;
}

}  // namespace

const platform::Event& Vexel2D::FreezeTick() {
  // Made once; CheckEvents compares incoming events against its id and source object.
  static const platform::Event tick = [] {
    platform::Event event;
    event.id = platform::AllocUserEventId();
    event.source = std::make_shared<TextObject>("Vexel2D");
    return event;
  }();
  return tick;
}

bool Vexel2D::CheckingFreeze() {
  // A timer stopped behind the guard's back (a reset of the platform's
  // services) no longer counts as a running guard.
  return GuardTimer() && GuardTimer()->Running();
}

void Vexel2D::EnableCheckFreeze() {
  if (CheckingFreeze()) return;
  GuardTimer() = platform::CreateTimer(60, &FreezeTick());
  // Removing the hook first keeps a restarted guard from installing it twice.
  platform::RemoveHook(platform::kEmitEventHook, CheckEvents, nullptr);
  if (GuardTimer()) platform::AddHook(platform::kEmitEventHook, CheckEvents, nullptr, 0);
}

void Vexel2D::DisableCheckFreeze() {
  if (!GuardTimer()) return;
  platform::StopTimer(GuardTimer());
  GuardTimer() = nullptr;
  platform::RemoveHook(platform::kEmitEventHook, CheckEvents, nullptr);
}

platform::Event* Vexel2D::CheckEvents(int, platform::Event* data, void*) {
  const platform::Event& tick = FreezeTick();
  // The source pointer is compared as well, so an event that shares the id but not this source
  // object passes through unchanged.
  if (data && data->id == tick.id && data->source == tick.source) {
    TGlobalTimer::Suspend();
    return nullptr;
  }
  return data;
}

}  // namespace vexel
