// The real system's input, fed through SDL's own event queue: no window or
// display is needed, only SDL's event subsystem.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "engine/platform/event.h"
#include "engine/platform/input.h"
#include "engine/platform/sdl/sdl_system.h"

namespace vexel::platform {
namespace {

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetServices();
    sdl::InstallSdl();
    // Drops every queued event of every type, so events left by an earlier test or by SDL's
    // start-up do not reach this test's reads.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EnablePolledInput();
  }
};

void PushKey(SDL_Keycode key, bool repeat = false) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  // A nonzero repeat marks an auto-repeated key, which the RepeatIsNoHit case expects KeyHit not
  // to count.
  event.key.repeat = repeat ? 1 : 0;
  SDL_PushEvent(&event);
}

void PushText(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // Copies at most one byte fewer than the buffer holds; the zeroed event keeps the last byte 0,
  // so the text always ends.
  std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
  SDL_PushEvent(&event);
}

void PushButton(Uint8 button, int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  SDL_PushEvent(&event);
}

void PushWindow(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  SDL_PushEvent(&event);
}

TEST_F(SdlInputTest, AWaitOutlastsAQuietSpell) {
  // Nothing arrives for far longer than one idle slice of the wait, and no
  // timer runs: the desktop may still send input, so the wait goes on.
  std::thread late([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  int id = 0;
  EXPECT_NO_THROW(id = WaitEvent());
  // Joined before the check so the thread object is never destroyed while joinable, which would
  // call std::terminate.
  late.join();
  EXPECT_EQ(id, kEventAppTerminate);
}

// name becomes the instance's test name through the lambda at the end of the suite; push queues
// SDL events and read asks the engine's input for the value compared with want.
struct MappingCase {
  const char* name;
  std::function<void()> push;
  std::function<int()> read;
  int want;
};

class SdlMappingTest : public SdlInputTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(SdlMappingTest, SystemInputReadsAsTheGameExpects) {
  // The push always runs before the read, and the inherited SetUp flushed the queue, so the read
  // sees only this case's events.
  GetParam().push();
  EXPECT_EQ(GetParam().read(), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    SdlInput, SdlMappingTest,
    ::testing::Values(
        MappingCase{"EscapeHit", [] { PushKey(SDLK_ESCAPE); }, [] { return KeyHit(kKeyEscape); }, 1},
        MappingCase{"RepeatIsNoHit", [] { PushKey(SDLK_p, true); }, [] { return KeyHit(kKeyP); }, 0},
        MappingCase{"LetterM", [] { PushKey(SDLK_m); }, [] { return KeyHit(kKeyM); }, 1},
        MappingCase{"BackspaceTyped", [] { PushKey(SDLK_BACKSPACE); }, GetChar, 8},
        MappingCase{"KeypadEnterTyped", [] { PushKey(SDLK_KP_ENTER); }, GetChar, 13},
        MappingCase{"EscapeTyped", [] { PushKey(SDLK_ESCAPE); }, GetChar, 27},
        MappingCase{"Latin1Text", [] { PushText("\xC3\xA9"); }, GetChar, 0xE9},
        MappingCase{"RightButton", [] { PushButton(SDL_BUTTON_RIGHT, 5, 6); }, [] { return MouseHit(2); }, 1},
        MappingCase{"MiddleButton", [] { PushButton(SDL_BUTTON_MIDDLE, 5, 6); }, [] { return MouseHit(3); }, 1},
        MappingCase{"ButtonPosition", [] { PushButton(SDL_BUTTON_LEFT, 700, 500); }, [] { return MouseX(); },
                    700},
        MappingCase{"FocusLost", [] { PushWindow(SDL_WINDOWEVENT_FOCUS_LOST); },
                    [] { return AppSuspended() ? 1 : 0; }, 1},
        MappingCase{"FocusRegained",
                    [] {
                      // Lost then regained: the later event decides, so AppSuspended ends false.
                      PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
                      PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
                    },
                    [] { return AppSuspended() ? 1 : 0; }, 0}),
    [](const ::testing::TestParamInfo<MappingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vexel::platform
