// InGameEscape: the menu the Escape key opens during play. Over the frozen
// game it asks "EXIT GAME?" with YES and NO, and offers the mute switch and
// an in-game volume bar in the lower left corner. ToggleMute is what the M
// key does during play: it switches the sound off or on and flashes the
// same mute icon. The pause screen plays two of the menu's sounds too.
// Depends on game/shell/game_menu, volume_bar, menu_cursor, menu_effects,
// menu_values, main_menu (GameVolumeLevel), screen_fader, settings,
// text_table, program_values, game/play/game_world and the engine's
// sprites, shapes, texts, layers and audio. Main thread only; Run blocks its caller.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/entity.h"
#include "engine/images/sprite.h"
#include "game/shell/game_menu.h"
#include "game/shell/volume_bar.h"

namespace tavik {

class InGameEscape : public TGameMenu {
 public:
  // Every entity the menu puts on a layer while open; null when closed.
  std::shared_ptr<std::vector<vexel::EntityPtr>> TemporalSprites;
  // The in-game volume bar while open.
  AudioBarPtr AudioBar;
  std::shared_ptr<vexel::TAudio> SwitchSound;
  std::shared_ptr<vexel::TAudio> PauseVoice;
  std::shared_ptr<vexel::TAudio> PauseSound;
  std::shared_ptr<vexel::TAudio> SoundON;
  std::shared_ptr<vexel::TAudio> SoundOFF;

  // The icon layer's brightness, the bar drag (held button) and each of
  // the frame's clicks on the mute icon, tested where it was made; M
  // toggles the mute and Escape closes the menu when no command is
  // pending. Returns 0.
  int Update(int hits) override;
  // Builds the screen over the game, shown after delay ms: the bands, the
  // heading, YES and NO, the mute icon and the volume bar; a cursor of its
  // own (and the mouse put in the middle) unless a menu's cursor is in
  // use. Returns 0.
  int Open(int delay) override;
  // Tears the screen down; the mute icon of a toggle or volume change of
  // the last 850 ms finishes its pop, fades out and goes by itself.
  // Returns 0.
  int Closed() override;

  // Loads the five sounds (raising the loader's error when one is
  // missing), defines the two mute frames on the logo sheet and sets the
  // field layer and effects. Returns 0.
  virtual int Initialize();
  // Releases the sounds and the fields. Returns 0.
  virtual int Remove();
  // Moves both volumes together by a tenth a block from the bar's level to
  // level (0..9), with a pop of the icon and a click; always switches the
  // mute off. Returns 0.
  virtual int ChangeVolume(int level);
  // Switches the sound off or on with the icon's pop and the cue sounds;
  // the icon stays while the menu is open. Returns 0.
  virtual int SetMute();

  // The actions: the end of the closing command (1, which ends Run), NO or
  // Escape (the menu closes in the next frame) and YES (the game ends
  // behind a blocky fade while every sound fades out).
  static int CloseInGameEscape(TGameMenu& menu);
  static int ContinueGame(TGameMenu& menu);
  static int ExitGame(TGameMenu& menu);
};

// The escape menu of the current menu pass; null between passes.
inline std::shared_ptr<InGameEscape> ActiveEscapeMenu;
// The mute icon in the lower left corner; null until the first toggle, and
// off its layer once it went.
inline vexel::SpritePtr MuteIcon;

// Switches the sound off or on and flashes the mute icon for 1250 ms; a
// press while the icon of the last one still shows does nothing. Without
// an escape menu the cue sounds are left out. Returns 0.
int ToggleMute();

}  // namespace tavik
