// TGameMenu: the base of the game's full-screen menus. It runs the menu's
// frame loop, a small command machine whose commands fire when their time
// comes ("OPENING", "CLOSING", "QUITING" and "CLICKING", the deferred action
// of a clicked field), and the per-frame click test of its fields. A click
// never runs an action at once: it sets "CLICKING", and the action runs
// 300 ms later; while any command is pending, fields are not tested.
// Depends on game/shell/field_group, cheat_codes, menu_values, settings,
// app_inactive and the engine's layers, audio, loader and platform input.
// Main thread only; Run blocks its caller, and menus nest.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/platform/input.h"
#include "game/shell/cheat_codes.h"
#include "game/shell/field_group.h"

namespace tavik {

class TGameMenu {
 public:
  TGameMenu() = default;
  TGameMenu(const TGameMenu&) = delete;
  TGameMenu& operator=(const TGameMenu&) = delete;
  virtual ~TGameMenu() = default;

  // Made by the first AddCheat.
  std::shared_ptr<TCheatCodes> Cheats;
  std::shared_ptr<TFieldGroup> Fields = std::make_shared<TFieldGroup>();
  // The field hit by the last click.
  TextFieldPtr FieldClicked;
  // The action "CLICKING" runs; set before that command is.
  FieldAction ClickIt;
  // Faded in on opening and out on closing; null for none.
  std::shared_ptr<vexel::TAudio> BackgroundMusic;
  // The pending command, upper case; "" for none.
  std::string CommandName;
  // Engine time at which the pending command fires.
  int CommandTimer = 0;
  // The clicks of mouse button 1 that this frame's Update is given (its
  // hits), each where it was made, oldest first: the pointer may have
  // moved on since, and the cursor follows it only a frame later.
  std::vector<vexel::platform::MousePoint> FrameClicks;

  // Registers a label sequence with Cheats (made if null). Returns 0.
  virtual int AddCheat(std::function<int()> call, std::vector<std::string> sequence);
  // A new field of MenuFont with the label and action.
  virtual TextFieldPtr AddField(const std::string& label, FieldAction click);
  // Opens the menu after delay ms and runs its frames until UpdateAll
  // gives a non-zero result, which it returns (the mouse pointer hidden).
  // A terminate request ends the process with status 0 from any frame,
  // without saving the settings.
  virtual int Run(int delay);
  // The command machine and the click test of one frame: 1 when
  // "CLOSING" fires, a "CLICKING" action's non-zero result, else 0.
  // "QUITING" saves the settings and ends the process with status 0.
  virtual int UpdateAll();
  // The subclass's work of one frame, given the mouse hits; 0 here.
  virtual int Update(int hits);
  // Replaces the pending command; it fires delay ms from now. Returns 0.
  virtual int SetCommand(const std::string& name, int delay);
  // Sets "OPENING" and shows the fields after delay ms; the music starts
  // silent after delay and fades in over a second. Returns 0.
  virtual int Open(int delay);
  // Sets "CLOSING" after delay ms and fades the music out over 1.5 s at
  // once. Returns delay.
  virtual int Close(int delay);
  // Turns the pending command into "QUITING", keeping its time. Returns 0.
  virtual int Quit();
  // Called when "OPENING" and "CLOSING" fire; nothing here. Return 0.
  virtual int Opened();
  virtual int Closed();
  // Takes the frame's input at the start of UpdateAll, every frame: here
  // the clicks of button 1, into FrameClicks.
  virtual void TakeInput();
};

}  // namespace tavik
