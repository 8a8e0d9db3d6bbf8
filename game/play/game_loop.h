// Game: runs one game. It frames the screen with a black border, starts
// the world machine and runs the frame loop (keys, fire button, engine,
// world, drawing) until the machine says the game is over or was left. It
// owns the pause screen and ClampMouseHook, the flip hook that keeps the
// mouse pointer on the 1024 x 768 playfield while a game runs.
// Depends on the engine (layers, audio, shapes, sprites, text), the
// platform's input, hooks and display, game/play/game_world, the shell's
// escape menu, screen fader, texts and settings. Main thread only; Run
// and Pause block their caller.
#pragma once

#include <vector>

#include "engine/scene/entity.h"
#include "engine/platform/event.h"
#include "engine/platform/hooks.h"

namespace tavik {

// Mouse button 1 as sampled at the start of this frame's update: 1 down.
inline int FireButton = 0;

class Game {
 public:
  // The border's entities while a game runs.
  static inline std::vector<vexel::EntityPtr> BorderList;

  // The 8-pixel black frame around the screen with a corner ornament in
  // each corner, on layer 10. The ornaments raise the sprite's SetFrames
  // error when the logo sheet lacks "CORNER". Returns 0.
  static int CreateBorder();
  // Plays one game: 1 when it ended (game over or finished, after the
  // score entry), 2 when it was left through the escape menu. A terminate
  // request saves the settings and ends the process with status 0.
  static int Run();
  // The pause screen, over the paused world, until ESC or P is hit; with
  // voice non-zero the escape menu's pause sound and voice announce it.
  // Returns 0.
  static int Pause(int withVoice);
};

// A flip hook: moves a mouse that is off the playfield into 0..1023 x
// 0..767; one on it is not moved. Returns data.
vexel::platform::Event* ClampMouseHook(int id, vexel::platform::Event* data, void* context);

// What holds the pointer on the playfield while a game runs: ClampMouseHook
// on the flip hook and, in a window, the window's grab. Screens over a game
// that give the pointer back (the escape menu, the pause screen) remove
// both and add them again.
void AddClampHook();
void RemoveClampHook();

}  // namespace tavik
