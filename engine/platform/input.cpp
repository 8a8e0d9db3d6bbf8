/*
 * Collects input from emitted events into one state block and answers the polled reads from it.
 * The hook, added once at priority 0, updates counts, held flags, typed characters, hit points and
 * the pointer, then passes each event on. Every read polls first so pending events go through the
 * hook, and reads of hits or characters clear what they return. Typed characters and button hits
 * share one order counter so TakePresses can interleave them.
 */
#include "engine/platform/input.h"

#include <array>
#include <cstdint>
#include <deque>

#include "engine/platform/event.h"
#include "engine/platform/hooks.h"
#include "engine/platform/poll.h"
#include "engine/platform/service_reset.h"
#include "engine/platform/system.h"

namespace vexel::platform {

namespace {

// Index 0 of the button arrays is never used: valid buttons are 1 to 3.
constexpr int kButtonLimit = 4;

// Typed characters and hits of the buttons carry their place in one count,
// so that the two queues can be merged back in the order they were made.
struct TypedChar {
  int code = 0;
  std::uint64_t order = 0;
};
struct HitPoint {
  MousePoint point;
  std::uint64_t order = 0;
};

struct InputState {
  bool hook_added = false;
  std::array<int, kKeyLimit> key_hits{};
  std::array<bool, kKeyLimit> key_down{};
  // Shared by typed characters and hit points; it only grows until the state is reset.
  std::uint64_t next_order = 0;
  std::deque<TypedChar> typed;
  int mouse_x = 0;
  int mouse_y = 0;
  std::array<int, kButtonLimit> button_hits{};
  std::array<std::deque<HitPoint>, kButtonLimit> hit_points;
  std::array<bool, kButtonLimit> button_down{};
  bool suspended = false;
  bool terminate = false;
};

InputState& State() {
  static InputState state;
  return state;
}

bool ValidKey(int code) { return code >= 0 && code < kKeyLimit; }
bool ValidButton(int button) { return button >= 1 && button < kButtonLimit; }

Event* PolledInputHook(int, Event* event, void*) {
  if (!event) return event;
  InputState& s = State();
  switch (event->id) {
    case kEventKeyDown:
      if (ValidKey(event->data)) {
        s.key_hits[event->data] += 1;
        s.key_down[event->data] = true;
      }
      break;
    case kEventKeyUp:
      if (ValidKey(event->data)) s.key_down[event->data] = false;
      break;
    case kEventKeyChar:
      // Only codes 1 to 255 are kept, so GetChar's 0 can mean an empty queue.
      if (event->data > 0 && event->data < 256) s.typed.push_back({event->data, s.next_order++});
      break;
    case kEventMouseDown:
      if (ValidButton(event->data)) {
        s.button_hits[event->data] += 1;
        s.button_down[event->data] = true;
        // A button that nobody reads, as the fire button in play, keeps
        // only its latest points.
        auto& points = s.hit_points[event->data];
        points.push_back({{event->x, event->y}, s.next_order++});
        // At most kMouseHitPointLimit points stay: with 16 kept, a 17th hit drops the oldest point
        // while the count reads 17.
        if (points.size() > static_cast<std::size_t>(kMouseHitPointLimit)) points.pop_front();
      }
      // The pointer moves to the hit even when the button is out of range.
      s.mouse_x = event->x;
      s.mouse_y = event->y;
      break;
    case kEventMouseUp:
      if (ValidButton(event->data)) s.button_down[event->data] = false;
      s.mouse_x = event->x;
      s.mouse_y = event->y;
      break;
    case kEventMouseMove:
      s.mouse_x = event->x;
      s.mouse_y = event->y;
      break;
    case kEventAppSuspend:
      s.suspended = true;
      // Losing focus releases every held key and button; hit counts, points and typed characters
      // are kept.
      s.key_down.fill(false);
      s.button_down.fill(false);
      break;
    case kEventAppResume:
      s.suspended = false;
      break;
    case kEventAppTerminate:
      s.terminate = true;
      break;
    default:
      break;
  }
  // The event is returned, never consumed, so the queue's hook further down the chain still posts
  // it.
  return event;
}

}  // namespace

void EnablePolledInput() {
  InputState& s = State();
  // hook_added makes a second call a no-op, so the hook is never on the chain twice.
  if (s.hook_added) return;
  AddHook(kEmitEventHook, PolledInputHook, nullptr, 0);
  s.hook_added = true;
}

bool PolledInputEnabled() { return State().hook_added; }

int KeyHit(int code) {
  PollSystem();
  if (!ValidKey(code)) return 0;
  const int hits = State().key_hits[code];
  // Read then zero: two presses between reads give 2, then the next read gives 0.
  State().key_hits[code] = 0;
  return hits;
}

bool KeyDown(int code) {
  PollSystem();
  return ValidKey(code) && State().key_down[code];
}

int GetChar() {
  PollSystem();
  auto& typed = State().typed;
  if (typed.empty()) return 0;
  const int c = typed.front().code;
  typed.pop_front();
  return c;
}

void FlushKeys() {
  PollSystem();
  InputState& s = State();
  s.key_hits.fill(0);
  s.key_down.fill(false);
  s.typed.clear();
}

int MouseX() {
  PollSystem();
  return State().mouse_x;
}

int MouseY() {
  PollSystem();
  return State().mouse_y;
}

int MouseHit(int button) {
  PollSystem();
  if (!ValidButton(button)) return 0;
  const int hits = State().button_hits[button];
  State().button_hits[button] = 0;
  // Clearing the count also clears the points, keeping them in step with MouseHitPoints.
  State().hit_points[button].clear();
  return hits;
}

std::vector<MousePoint> MouseHitPoints(int button) {
  PollSystem();
  if (!ValidButton(button)) return {};
  InputState& s = State();
  std::vector<MousePoint> points;
  for (const HitPoint& hit : s.hit_points[button]) points.push_back(hit.point);
  s.hit_points[button].clear();
  s.button_hits[button] = 0;
  return points;
}

std::vector<Press> TakePresses(int button) {
  PollSystem();
  InputState& s = State();
  std::deque<HitPoint> hits;
  if (ValidButton(button)) {
    // An invalid button takes no hits, yet the typed queue below is still taken and cleared.
    hits.swap(s.hit_points[button]);
    s.button_hits[button] = 0;
  }
  std::deque<TypedChar> typed;
  typed.swap(s.typed);
  std::vector<Press> presses;
  while (!typed.empty() || !hits.empty()) {
    // Merge by order: characters at 0 and 2 and a hit at 1 come out as character, hit, character.
    if (hits.empty() || (!typed.empty() && typed.front().order < hits.front().order)) {
      presses.push_back({typed.front().code, {}});
      typed.pop_front();
    } else {
      presses.push_back({0, hits.front().point});
      hits.pop_front();
    }
  }
  return presses;
}

bool MouseDown(int button) {
  PollSystem();
  return ValidButton(button) && State().button_down[button];
}

void FlushMouse() {
  PollSystem();
  State().button_hits.fill(0);
  for (auto& points : State().hit_points) points.clear();
  State().button_down.fill(false);
}

void MoveMouse(int x, int y) {
  GetSystem().MoveMouse(x, y);
  // Set here as well, so MouseX reads the new point without waiting for a move event.
  State().mouse_x = x;
  State().mouse_y = y;
}

void ShowMouse() { GetSystem().ShowMouse(true); }
void HideMouse() { GetSystem().ShowMouse(false); }
void GrabMouse(bool grab) { GetSystem().GrabMouse(grab); }

bool AppSuspended() {
  PollSystem();
  return State().suspended;
}

bool AppTerminate() {
  PollSystem();
  const bool requested = State().terminate;
  // Latched until read: one terminate request answers true once.
  State().terminate = false;
  return requested;
}

namespace detail {
// A fresh state also sets hook_added back to false, so the next EnablePolledInput adds the hook
// again.
void ResetInput() { State() = InputState{}; }
}  // namespace detail

}  // namespace vexel::platform
