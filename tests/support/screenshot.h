// Pictures of the game's screens for people to look at: the headless
// device's frame saved as a PNG in the build tree's screenshots/ folder, and
// where the build put the real resource pack. No test compares these
// pictures; pixel assertions stay computed from the rules. Test threads only.
#pragma once

#include <string>

#include "engine/platform/pixmap.h"

namespace vexel::testing {

// The Packed.vxp that the build made from assets/media.
std::string BuiltPackPath();

// While alive, the game's display is open on the headless platform as the
// player's software device in a window, so a test can draw real screens and
// save them; closing it resets the drawing state.
class PictureDisplay {
 public:
  PictureDisplay();
  ~PictureDisplay();
  PictureDisplay(const PictureDisplay&) = delete;
  PictureDisplay& operator=(const PictureDisplay&) = delete;
};

// Saves the frame drawn so far as <build>/screenshots/<name> (name ends in
// ".png") and returns its path. Fails the running test when no display is
// open or the file cannot be written.
std::string SaveScreenshot(const std::string& name);

// The same for any picture (a launcher window as the toolkit shows it).
std::string SavePicture(const platform::Pixmap& picture, const std::string& name);

}  // namespace vexel::testing
