// OptionMenu: the options page of the main menu: the sound and music volume
// bars, which take effect while they are dragged, the screen-mode and
// score-table toggles, which DONE applies, and the idle time-out, which
// makes the page's Run return 2. Its constructor builds the whole page
// hidden; Open shows it and does not restart the main menu's music.
// Depends on game/shell/game_menu, volume_bar, menu_effects, menu_idle,
// menu_bubble_click, settings, open_graphics, active_menus, main_menu and
// the engine's text, audio and graphics mode. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/text/text.h"
#include "game/shell/game_menu.h"
#include "game/shell/volume_bar.h"

namespace tavik {

class OptionMenu : public TGameMenu {
 public:
  AudioBarPtr SoundBar;
  AudioBarPtr MusicBar;
  TextFieldPtr ModeButton;
  // 1 for windowed, 0 for full screen, as chosen on the page.
  int ModeValue = 0;
  TextFieldPtr ScoreButton;
  // 1 for the online table, 0 for the local one, as chosen on the page.
  int ScoreValue = 0;
  // The four captions; null once removed.
  std::shared_ptr<std::vector<vexel::TextPtr>> TemporalSprites;

  // Builds every entity of the page on layer 6, hidden; the toggles start
  // from the current window mode and table mode.
  OptionMenu();

  int Update(int hits) override;
  // Shows the captions, the bars and the fields after delay ms. Returns 0.
  int Open(int delay) override;
  // Hides the page and flushes the mouse, keys and typed characters.
  int Closed() override;

  // Relabels DONE and the captions from the text table. Returns 0.
  virtual int UpdateTexts();
  // Takes every entity of the page off its layer. Returns 0.
  virtual int Remove();

  // The actions of the page's fields and of its time-out. The table toggle
  // stays on LOCAL in a build without a score service.
  static int ChangeMode(TGameMenu& menu);
  static int ChangeTable(TGameMenu& menu);
  // Applies the toggles that differ from the current modes (reopening the
  // display, rebuilding the active main menu's hall of fame) and saves the
  // settings when anything changed. Returns 1.
  static int ExitOptionMenu(TGameMenu& menu);
  static int TimeOutExit(TGameMenu& menu);

 private:
  // Drags one bar; true when the cursor touches it.
  bool DragBar(TAudioBar& bar, void (*setVolume)(float));
};

}  // namespace tavik
