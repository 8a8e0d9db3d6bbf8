/*
 * Shows an error box with no parent window, and writes "title: message" to standard error when SDL
 * cannot show it.
 */
#include "engine/platform/sdl/message_box.h"

#include <SDL.h>

#include <cstdio>

namespace vexel::platform::sdl {

void ShowNotice(const char* title, const char* message) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, message, nullptr) != 0) {
    std::fprintf(stderr, "%s: %s\n", title, message);
  }
}

}  // namespace vexel::platform::sdl
