/*
 * Opens or reopens the game's display. Graphics releases textures and closes any open display,
 * then selects the driver, opens a windowed or full-screen display, and restores the icon, timing,
 * blend and textures in that order. InitDriver reselects DirectX or OpenGL on every call but sets
 * image defaults and fills the trig tables only once per run.
 */
#include "engine/scene/global_timer.h"
#include "engine/drawing/graphics_mode.h"
#include "engine/platform/display/display.h"
#include "engine/platform/display/image.h"
#include "engine/scene/trig_tables.h"
#include "engine/drawing/vexel2d.h"
#include "engine/drawing/window_helpers.h"

namespace vexel {

void Vexel2D::InitDriver() {
  static bool first_call = true;
  const bool software = GraphicsDriverName == "DIRECTX";
  platform::SelectDriver(software ? platform::GraphicsDriver::kDirectX
                                  : platform::GraphicsDriver::kOpenGl,
                         2);
  UseDriverSet(!software);
  // Later calls stop here, so the image flags and trig tables are set up only once, whatever
  // driver is chosen.
  if (!first_call) return;
  first_call = false;
  platform::SetDefaultImageFlags(platform::kFilteredImage | platform::kMipmappedImage);
  platform::AutoMidHandle(true);
  FillTrigTables();
}

void Vexel2D::Graphics(int width, int height, int depth, int hertz, int flags) {
  // Textures are released before the old display closes and rebuilt only after the new one is
  // open.
  if (ReleaseTextures != nullptr) ReleaseTextures();
  if (CurrentDisplay != nullptr) {
    platform::CloseDisplay(CurrentDisplay);
    CurrentDisplay = nullptr;
  }
  InitDriver();
  if (WindowedMode != 0) {
    // A windowed display is opened with depth 0, while full screen passes the requested depth.
    CurrentDisplay = platform::OpenDisplay(width, height, 0, hertz, flags);
    EnableMinimizeBox();
  } else {
    CurrentDisplay = platform::OpenDisplay(width, height, depth, hertz, flags);
  }
  SetWindowIcon();
  TGlobalTimer::UpdateTiming();
  SetBlend(2);
  if (RebuildTextures != nullptr) RebuildTextures();
  SetBlend(3);
}

}  // namespace vexel
