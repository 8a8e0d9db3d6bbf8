// The headless twin of the launcher's window toolkit: windows live only in
// memory, where tests read what they show, and the test's pointer input is
// turned into the gadget events a real window would send and scripted into
// the headless system, so it reaches the program at its next poll. Main
// thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/platform/headless/headless_system.h"
#include "engine/platform/toolkit.h"

namespace vexel::platform::headless {

class HeadlessToolkit : public Toolkit {
 public:
  explicit HeadlessToolkit(std::shared_ptr<HeadlessSystem> system);

  void WindowCreated(Gadget& window) override;
  void WindowChanged(Gadget& window) override;
  void WindowFreed(Gadget& window) override;

  // Windows made and not freed, oldest first.
  std::vector<GadgetPtr> Windows() const;
  // The picture the window shows now.
  PixmapPtr Screen(const Gadget& window) const { return ComposeWindow(window); }
  // How often anything in any window changed.
  int Changes() const { return changes_; }

  // Pointer input at window coordinates.
  void MoveMouse(const GadgetPtr& window, int x, int y);
  void PressMouse(const GadgetPtr& window, int button = 1);
  void ReleaseMouse(const GadgetPtr& window, int button = 1);
  // Move, press and release at the point.
  void Click(const GadgetPtr& window, int x, int y, int button = 1);
  // The pointer goes out of the window, to x, y beyond its edges.
  void LeaveWindow(int x = -1, int y = -1);
  // The window's close button.
  void CloseWindow(const GadgetPtr& window);

 private:
  void Send(std::vector<Event>& events);

  std::shared_ptr<HeadlessSystem> system_;
  std::vector<std::weak_ptr<Gadget>> windows_;
  PointerTracker pointer_;
  int changes_ = 0;
};

// Installs a headless toolkit that scripts into the system.
std::shared_ptr<HeadlessToolkit> InstallHeadlessToolkit(std::shared_ptr<HeadlessSystem> system);

}  // namespace vexel::platform::headless
