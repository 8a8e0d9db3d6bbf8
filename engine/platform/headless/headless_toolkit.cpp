/*
 * Tracks the toolkit's windows through weak pointers and counts every create, change and free, so
 * tests can list live windows and see that something redrew. Pointer input goes through the
 * pointer tracker, which fills a list of events for the window, and each list is scripted into the
 * headless system in order.
 */
#include "engine/platform/headless/headless_toolkit.h"

#include <algorithm>

namespace vexel::platform::headless {

HeadlessToolkit::HeadlessToolkit(std::shared_ptr<HeadlessSystem> system)
    : system_(std::move(system)) {}

void HeadlessToolkit::WindowCreated(Gadget& window) {
  // Held weakly, so this list never keeps a window alive.
  windows_.push_back(window.shared_from_this());
  ++changes_;
}

void HeadlessToolkit::WindowChanged(Gadget&) { ++changes_; }

void HeadlessToolkit::WindowFreed(Gadget& window) {
  const Gadget* gone = &window;
  // Also drops entries whose window is already gone, so the list does not grow with dead windows.
  std::erase_if(windows_, [gone](const std::weak_ptr<Gadget>& w) {
    const GadgetPtr live = w.lock();
    return !live || live.get() == gone;
  });
  ++changes_;
}

std::vector<GadgetPtr> HeadlessToolkit::Windows() const {
  std::vector<GadgetPtr> live;
  for (const auto& w : windows_) {
    // A window still referenced but marked freed is left out.
    if (GadgetPtr window = w.lock(); window && !window->Freed()) live.push_back(window);
  }
  return live;
}

void HeadlessToolkit::Send(std::vector<Event>& events) {
  for (const Event& event : events) system_->Script(event);
}

void HeadlessToolkit::MoveMouse(const GadgetPtr& window, int x, int y) {
  std::vector<Event> events;
  pointer_.Move(window, x, y, events);
  Send(events);
}

void HeadlessToolkit::PressMouse(const GadgetPtr& window, int button) {
  std::vector<Event> events;
  pointer_.Press(window, button, events);
  Send(events);
}

void HeadlessToolkit::ReleaseMouse(const GadgetPtr& window, int button) {
  std::vector<Event> events;
  pointer_.Release(window, button, events);
  Send(events);
}

void HeadlessToolkit::Click(const GadgetPtr& window, int x, int y, int button) {
  // Three separate sends, scripted in this order, so the next pump delivers move, press and
  // release in sequence.
  MoveMouse(window, x, y);
  PressMouse(window, button);
  ReleaseMouse(window, button);
}

void HeadlessToolkit::LeaveWindow(int x, int y) {
  std::vector<Event> events;
  pointer_.Leave(x, y, events);
  Send(events);
}

void HeadlessToolkit::CloseWindow(const GadgetPtr& window) {
  Event event;
  event.id = kEventWindowClose;
  event.source = window;
  system_->Script(event);
}

std::shared_ptr<HeadlessToolkit> InstallHeadlessToolkit(std::shared_ptr<HeadlessSystem> system) {
  auto toolkit = std::make_shared<HeadlessToolkit>(std::move(system));
  InstallToolkit(toolkit);
  return toolkit;
}

}  // namespace vexel::platform::headless
