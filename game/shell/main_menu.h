// MainMenu: the title screen: four fields (START, HIGHSCORE, OPTIONS, QUIT)
// over the backdrop, the glow and the title, a black frame, music, and
// bubbles that burst when clicked. HIGHSCORE slides in the hall of fame of
// the current score table; OPTIONS runs the options page. Run returns 2 for
// START and 1 after thirty idle seconds here or on the options page; QUIT
// ends the process with the settings saved.
// Depends on game/shell/game_menu, option_menu, menu_effects, menu_bubbles,
// menu_bubble_click, menu_idle, screen_fader, score_table, text_table,
// program_values, game/play/enemy, enemy_kinds and the
// engine's sprites, shapes, texts, audio and loader. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/entity.h"
#include "engine/text/text.h"
#include "game/play/enemy_data.h"
#include "game/shell/game_menu.h"
#include "game/shell/option_menu.h"
#include "game/shell/score_table.h"

namespace tavik {

// The sounds of START, QUIT (two) and HIGHSCORE; made by Initialize,
// dropped by Remove.
inline std::shared_ptr<vexel::TAudio> StartSound;
inline std::shared_ptr<vexel::TAudio> QuitSound;
inline std::shared_ptr<vexel::TAudio> ByeSound;
inline std::shared_ptr<vexel::TAudio> HighscoreSound;
// The level (0 to 9) that the escape menu's volume bar starts from.
inline int GameVolumeLevel = 0;

class MainMenu : public TGameMenu {
 public:
  // The options page, made by each Open.
  std::shared_ptr<OptionMenu> SubMenu;
  // The kinds of the ten bubbles that Open places.
  std::vector<EnemyDataPtr> MenuBubbles;
  // The hall of fame: the rows' texts, bottom row first, then the heading
  // last; null until built.
  std::shared_ptr<std::vector<vexel::TextPtr>> ScoreSprites;
  // Every entity the menu puts on a layer; null outside a pass.
  std::shared_ptr<std::vector<vexel::EntityPtr>> TemporalSprites;

  int Update(int hits) override;
  // Builds the screen, shown after delay ms behind the opening blocks.
  // Returns 0.
  int Open(int delay) override;
  // A blocky fade-in, then "CLOSING" when it is done. Returns the closing
  // delay.
  int Close(int delay) override;
  // Tears the screen down. Returns 0.
  int Closed() override;

  // Loads the music and the four sounds (raising the loader's error when
  // one is missing), sets the bubble kinds and the field effects. Returns 0.
  virtual int Initialize();
  // Releases what Initialize made. Returns 0.
  virtual int Remove();
  virtual int CreateBorder();
  // (Re)builds the hall of fame from the current table; an empty table
  // gives the heading alone. Returns 0.
  virtual int BuildScoreTable();
  virtual int BuildScoreList(const TScoreTable& table);
  virtual int UpdateTexts();
  virtual int ShowScore();
  virtual int HideScore();

  // The actions of the fields and of the deferred commands.
  static int EnableFields(TGameMenu& menu);
  static int StartGame(TGameMenu& menu);
  static int StartingGame(TGameMenu& menu);
  static int HighscoreMenu(TGameMenu& menu);
  static int OptionsMenu(TGameMenu& menu);
  static int ExitGame(TGameMenu& menu);

 private:
  void Keep(const vexel::EntityPtr& entity);
};

}  // namespace tavik
