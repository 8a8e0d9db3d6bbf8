// The headless system for tests: a virtual millisecond clock that only the
// test (or a sleep, or a wait) moves, and scripted input that reaches the
// program at its next poll, exactly as system input would. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/platform/system.h"

namespace vexel::platform::headless {

class HeadlessSystem : public System {
 public:
  std::int64_t Ticks() override { return now_; }
  void Sleep(int ms) override { now_ += ms; }
  void PumpEvents(std::vector<Event>& out) override;
  // With input scripted: true at once. Otherwise the clock advances by the
  // timeout and the result is false.
  bool WaitForInput(int timeout_ms) override;
  void MoveMouse(int x, int y) override;
  void ShowMouse(bool visible) override { mouse_visible_ = visible; }
  void GrabMouse(bool grab) override { mouse_grabbed_ = grab; }

  // The test's side.
  void Advance(int ms) { now_ += ms; }
  // Sets the platform ticks, so Millisecs() reads ticks + 1,000,000.
  void SetTicks(std::int64_t ticks) { now_ = ticks; }
  void PressKey(int code, bool repeat = false);
  void ReleaseKey(int code);
  void TapKey(int code);
  void TypeText(std::string_view utf8);
  void MoveMouseTo(int x, int y);
  void PressButton(int button);
  void ReleaseButton(int button);
  void ClickButton(int button);
  void SetFocus(bool focused);
  void RequestTerminate();
  // Any event, for what the named helpers do not cover (toolkit events).
  void Script(const Event& event) { pending_.push_back(event); }

  bool MouseVisible() const { return mouse_visible_; }
  bool MouseGrabbed() const { return mouse_grabbed_; }
  // Every MoveMouse the program made, in order.
  const std::vector<std::pair<int, int>>& MouseMoves() const { return mouse_moves_; }
  bool HasPendingInput() const { return !pending_.empty(); }

 private:
  // A mouse event of that id and data at the scripted mouse position.
  void ScriptAtMouse(int id, int data);

  std::int64_t now_ = 0;
  std::vector<Event> pending_;
  int mouse_x_ = 0;
  int mouse_y_ = 0;
  bool mouse_visible_ = true;
  bool mouse_grabbed_ = false;
  std::vector<std::pair<int, int>> mouse_moves_;
};

// Resets every platform service and installs a fresh headless system whose
// clock reads 0 ticks. Returns it for scripting.
std::shared_ptr<HeadlessSystem> InstallHeadless();

}  // namespace vexel::platform::headless
