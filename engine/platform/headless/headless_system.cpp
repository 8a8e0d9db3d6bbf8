/*
 * Queues scripted input in pending_ until the program pumps events, and keeps a millisecond clock
 * that moves only on Sleep, Advance, SetTicks or a wait that times out. The test helpers turn
 * keys, text, pointer, focus and terminate into events on that queue, in call order.
 */
#include "engine/platform/headless/headless_system.h"

#include <string>

#include "engine/platform/key_events.h"

namespace vexel::platform::headless {

// Hands over everything scripted so far at once, so a TapKey's down and up both arrive in the same
// pump.
void HeadlessSystem::PumpEvents(std::vector<Event>& out) {
  out.insert(out.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

bool HeadlessSystem::WaitForInput(int timeout_ms) {
  if (!pending_.empty()) return true;
  // A wait with nothing scripted takes its full timeout on the virtual clock: at 50 ticks,
  // WaitForInput(100) returns false and the clock reads 150.
  if (timeout_ms > 0) now_ += timeout_ms;
  return false;
}

// The program's own pointer moves are only recorded and script no event, unlike MoveMouseTo; later
// scripted clicks still land at the new point.
void HeadlessSystem::MoveMouse(int x, int y) {
  mouse_x_ = x;
  mouse_y_ = y;
  mouse_moves_.emplace_back(x, y);
}

void HeadlessSystem::PressKey(int code, bool repeat) { AppendKeyDown(pending_, code, repeat); }

void HeadlessSystem::ReleaseKey(int code) { AppendKeyUp(pending_, code); }

void HeadlessSystem::TapKey(int code) {
  PressKey(code);
  ReleaseKey(code);
}

void HeadlessSystem::TypeText(std::string_view utf8) {
  AppendTypedText(pending_, std::string(utf8).c_str());
}

void HeadlessSystem::MoveMouseTo(int x, int y) {
  mouse_x_ = x;
  mouse_y_ = y;
  ScriptAtMouse(kEventMouseMove, 0);
}

void HeadlessSystem::PressButton(int button) { ScriptAtMouse(kEventMouseDown, button); }

void HeadlessSystem::ReleaseButton(int button) { ScriptAtMouse(kEventMouseUp, button); }

void HeadlessSystem::ScriptAtMouse(int id, int data) {
  Event event;
  event.id = id;
  event.data = data;
  event.x = mouse_x_;
  event.y = mouse_y_;
  pending_.push_back(event);
}

void HeadlessSystem::ClickButton(int button) {
  PressButton(button);
  ReleaseButton(button);
}

void HeadlessSystem::SetFocus(bool focused) {
  Event focus;
  focus.id = focused ? kEventAppResume : kEventAppSuspend;
  pending_.push_back(focus);
}

void HeadlessSystem::RequestTerminate() {
  Event terminate;
  terminate.id = kEventAppTerminate;
  pending_.push_back(terminate);
}

std::shared_ptr<HeadlessSystem> InstallHeadless() {
  // Services are reset before the system is made, so the fresh clock at 0 is the one in use.
  ResetServices();
  auto system = std::make_shared<HeadlessSystem>();
  InstallSystem(system);
  return system;
}

}  // namespace vexel::platform::headless
