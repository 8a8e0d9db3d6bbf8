#include "engine/platform/sdl/lost_display.h"

#include <cstdio>
#include <string>

#include "engine/platform/app_title.h"
#include "engine/platform/process.h"

// Last: Xlib's macros would reach into the headers above.
#include <X11/Xlib.h>

namespace vexel::platform::sdl {
namespace {

// Xlib calls this on the thread whose request found the connection dead,
// and ends the process itself should it return; it never does.
int EndProcess(::Display* display) {
  const char* name = display != nullptr ? DisplayString(display) : nullptr;
  const std::string& title = AppTitle();
  std::fprintf(stderr, "%s lost its display%s%s: the game ends.\n", title.empty() ? "The game" : title.c_str(),
               name != nullptr && *name != '\0' ? " " : "", name != nullptr ? name : "");
  ExitProcess(1);
}

}  // namespace

void EndOnLostDisplay() { XSetIOErrorHandler(EndProcess); }

}  // namespace vexel::platform::sdl
