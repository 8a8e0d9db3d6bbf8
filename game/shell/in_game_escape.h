// InGameEscape: the menu the Escape key opens during play, and ToggleMute,
// what the M key does during play. For now this holds what the game loop
// uses of them: the menu's sounds (the pause screen plays two of them),
// the mute frames, a Run that leaves the game at once as YES does, and the
// mute toggle with its flashing icon; the menu's own screen comes with the
// rest of the escape menu.
// Depends on game/shell/game_menu, menu_values, program_values,
// engine/audio, engine/sprite. Main thread only.
#pragma once

#include <memory>

#include "engine/audio.h"
#include "engine/sprite.h"
#include "game/shell/game_menu.h"

namespace tavik {

class InGameEscape : public TGameMenu {
 public:
  std::shared_ptr<vexel::TAudio> SwitchSound;
  std::shared_ptr<vexel::TAudio> PauseVoice;
  std::shared_ptr<vexel::TAudio> PauseSound;
  std::shared_ptr<vexel::TAudio> SoundON;
  std::shared_ptr<vexel::TAudio> SoundOFF;

  // The five sounds and the "MUTEOFF" and "MUTEON" frames on LogoSheet.
  // Raises the loader's and the audio manager's errors for a missing
  // sound. Returns 0.
  virtual int Initialize();
  // Releases the sounds. Returns 0.
  virtual int Remove();
  // Leaves the game: "ESCAPE GAME" for the next frame. Returns 1.
  int Run(int delay) override;
};

// The escape menu of the current menu pass; null between passes.
inline std::shared_ptr<InGameEscape> ActiveEscapeMenu;
// The mute icon in the lower left corner; null until the first toggle.
inline vexel::SpritePtr MuteIcon;

// Switches the sound off or on and flashes the mute icon for 1250 ms; a
// press while the icon of the last one still shows does nothing. Without
// an escape menu the cue sounds are left out. Returns 0.
int ToggleMute();

}  // namespace tavik
