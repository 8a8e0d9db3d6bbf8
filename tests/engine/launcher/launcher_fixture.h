// A launcher window on the headless toolkit for each test, with the audio
// manager of AudioFixture for the click sounds: scripted pointer input
// becomes gadget events at the next poll, and what the window shows is read
// back as pixels. Main thread only.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/launcher/gui_button.h"
#include "engine/launcher/gui_menu.h"
#include "engine/platform/event.h"
#include "engine/platform/headless/headless_toolkit.h"
#include "tests/engine/audio/audio_fixture.h"

namespace vexel::testing {

inline platform::PixmapPtr SolidPixmap(int width, int height, std::uint32_t argb) {
  platform::PixmapPtr p = platform::CreatePixmap(width, height);
  p->Clear(argb);
  return p;
}

class LauncherFixture : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    toolkit_ = platform::headless::InstallHeadlessToolkit(system_);
    TGUIButton::CurrentButton.reset();
    TGUIButton::ButtonMouseDown = 0;
    // Puts the queue's own hook in place first, as the launcher's first
    // wait would.
    platform::PollEvent();
  }
  void TearDown() override {
    for (const GUIMenuPtr& menu : TGUIMenu::MenuList().Snapshot()) menu->Close();
    TGUIButton::CurrentButton.reset();
    platform::InstallToolkit(nullptr);
    AudioFixture::TearDown();
  }

  // The launcher's window: 320 x 240, a grey background, the default
  // button colours of the game's launcher.
  GUIMenuPtr MakeMenu() {
    GUIMenuPtr menu = TGUIMenu::NewMenu("Tavik!", 100, 80, 320, 240, 0x61);
    menu->Background = SolidPixmap(320, 240, 0xff404040u);
    menu->DefaultColors = {{220, 120, 220}, {255, 163, 44}, {255, 141, 30}};
    return menu;
  }

  // Every event that reaches the queue now.
  std::vector<platform::Event> Drain() {
    std::vector<platform::Event> events;
    while (platform::PollEvent() != 0) events.push_back(platform::CurrentEvent());
    return events;
  }

  std::uint32_t ScreenPixel(const GUIMenuPtr& menu, int x, int y) const {
    return toolkit_->Screen(*menu->Window)->ReadPixel(x, y);
  }

  std::shared_ptr<platform::headless::HeadlessToolkit> toolkit_;
};

}  // namespace vexel::testing
