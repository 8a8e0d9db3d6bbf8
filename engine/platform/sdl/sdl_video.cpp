#include "engine/platform/sdl/sdl_video.h"

#include <SDL.h>
#include <strings.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/platform/error.h"
#include "engine/platform/sdl/gpu_probe.h"
#include "engine/platform/sdl/lost_display.h"

namespace vexel::platform::sdl {
namespace {

constexpr int kStarts = 5;

bool Asked(const char* driver) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked == nullptr) return false;
  std::istringstream list(asked);
  for (std::string name; std::getline(list, name, ',');) {
    if (strcasecmp(name.c_str(), driver) == 0) return true;
  }
  return false;
}

bool Unseen(const char* driver) {
  return driver != nullptr && (strcasecmp(driver, "offscreen") == 0 || strcasecmp(driver, "dummy") == 0) &&
         !Asked(driver);
}

}  // namespace

bool StartVisibleVideo() {
  // SDL picks how window surfaces are backed once per video start, at the
  // first surface of any window (the launcher's): left to itself it backs
  // them with an OpenGL texture, which without a GPU means a software
  // rasteriser and its threads drawing every frame. A setting in the
  // environment still wins.
  if (!MayHaveGpu()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  for (int start = 1;; ++start) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    if (!Unseen(SDL_GetCurrentVideoDriver())) {
      EndOnLostDisplay();
      return true;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (start == kStarts) throw Error(" Graphics could not be opened: no display found.");
  }
}

}  // namespace vexel::platform::sdl
