// InGameScoreEntry: the name entry that a finished game's qualifying score
// runs. The player spells a name with 27 letter fields (A to Z and "<") or
// the keyboard and presses OK; the score is then saved online by a worker
// thread or locally in the score database, and "SCORE SAVED" or "SCORE NOT
// SAVED" answers. Escape opens the escape menu over it; leaving the game
// there ends the entry with -1.
// Depends on game/shell/game_menu, in_game_escape, menu_cursor, menu_effects,
// score_table, settings, text_table, program_values, online_save,
// game/play/game_world, game_loop (the clamp hook), player and the
// engine's texts, shapes, sprites and audio. Main thread only, apart from
// the online save's worker (see online_save.h); Run blocks its caller.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/entity.h"
#include "engine/text/text.h"
#include "game/shell/game_menu.h"
#include "game/shell/online_save.h"

namespace tavik {

class InGameScoreEntry : public TGameMenu {
 public:
  // Every entity the entry puts on a layer while open; null when closed.
  std::shared_ptr<std::vector<vexel::EntityPtr>> TemporalSprites;
  std::shared_ptr<vexel::TAudio> VoiceSound;
  // Shows UserName as it is being edited.
  vexel::TextPtr PlayerName;
  // The OK field.
  TextFieldPtr Button;
  // The letter fields, in the order of "ABCDEFGHIJKLMNOPQRSTUVWXYZ<".
  std::vector<TextFieldPtr> Chars;
  // The online save under way; null when none.
  std::shared_ptr<TOnlineSave> PendingSave;
  // A field pressed by key or by click, waiting for its turn.
  struct HeldPress {
    TextFieldPtr field;
    bool typed = false;
  };
  // The presses not acted on yet, in the order the player made them: each
  // acts once no command is pending, so every key typed and every field
  // clicked acts, in order.
  std::deque<HeldPress> HeldPresses;

  // Holds every key typed and every click, with the field it was made on,
  // in the order made, for its turn; the frame's own click test then finds
  // no click.
  void TakeInput() override;

  // Escape (even while a command is pending) runs the escape menu over
  // the paused game. Once no command is pending, the oldest held press
  // acts: a click's field as the menus' clicks do, a typed letter,
  // Backspace or Enter the same, only sooner. A press that cannot change
  // the name ("<" on an empty name, a letter on a full one) is spent at
  // once, and the next one is taken. Returns 0.
  int Update(int hits) override;
  // Builds the screen, shown after delay ms: the score, the name, the
  // backdrop, the letter fields and OK. Returns 0.
  int Open(int delay) override;
  // Takes the screen down; the fields stay for the next Open. Returns 0.
  int Closed() override;

  // Loads the voice (raising the loader's error when it is missing) and
  // makes the letter fields and OK. Returns 0.
  virtual int Initialize();
  // Releases the fields and the voice. Returns 0.
  virtual int Remove();

  // The end of the entry: 1, or -1 when the game was left from it.
  static int CloseInGameEscape(TGameMenu& menu);
  // A letter field's action: the letter appended (a name of 15 or more
  // takes none) or, for "<", the last one dropped. Returns 0.
  static int SelectChar(TGameMenu& menu);
  // Whether the letter field of that label would change UserName now.
  static bool NameTakes(const std::string& label);
  // Pads text to 20 columns, centred, the odd space on the right; a text
  // of 20 or more is left as it is.
  static std::string CenterText(const std::string& text);
  // OK's action: with a name of 3 or more, the screen fades to "SAVING
  // SCORE...", the online worker starts and the save step follows a
  // second later. Returns 0.
  static int SaveScorex(TGameMenu& menu);
  // The online save of one name, on a worker thread: up to three tries;
  // the answer goes into save, result first, then done.
  static void ThreadSaving(const std::shared_ptr<TOnlineSave>& save);
  // The save step: waits for the online worker or writes the local row,
  // then shows the answer for four seconds. Returns 0.
  static int Saving(TGameMenu& menu);
};

// The score entry of the current menu pass; null between passes.
inline std::shared_ptr<InGameScoreEntry> ActiveScoreEntry;

// The answer of the last score save: 1 saved, 0 not.
inline int SaveResult = 0;

}  // namespace tavik
