// TGameWorld: runs one game from its first world to its end. The state word
// GameState names the step the machine takes next; Update, once a frame,
// runs that step when the engine clock passes NextStateTime. The worlds and
// levels it walks are TWorldData and TLevelData. It also keeps the game's
// mode bits, which the rest of the gameplay tests, holds the mode actions
// (toxic, freeze, pause and resume of everything) and fades the head-up
// display out of the creature's way.
//
// All state is type-level: the game has one world machine.
// Depends on the engine (layers, audio, tiles, shapes, clock), the screen
// fader, the level clock, the players, the dropped items and the enemies.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/entity.h"
#include "engine/images/vexel_tile.h"
#include "game/play/osd.h"
#include "game/play/world_data.h"

namespace tavik {

// The state word; "" while a level is played.
inline std::string GameState;

class TGameWorld {
 public:
  static constexpr int WORLDPAUSE = 2000;
  static constexpr int LEVELPAUSE = 1000;

  // Mode bits.
  static constexpr int TOXIC = 1;
  static constexpr int FROZEN = 2;
  static constexpr int BONUSROUND = 4;
  // Always set together with BONUSROUND.
  static constexpr int TRANSITION = 8;
  static constexpr int RUNNING = 16;
  static constexpr int ENDED = 32;
  static constexpr int REMOVED = 64;

  // Worlds and levels beyond these are never played.
  static constexpr int MAXWORLDS = 6;
  static constexpr int MAXLEVELS = 6;

  // A bullet or enemy lifetime start that no pause moves.
  static constexpr int NOTIMELIMIT = 2147483647;

  // Slot 0 stays empty; every TWorldData::New appends itself.
  static inline std::vector<WorldPtr> Worlds{nullptr};
  static inline int WorldNumber = 0;
  static inline int LevelNumber = 0;
  static inline WorldPtr CurrentWorld;
  static inline LevelPtr CurrentLevel;
  // Engine time after which the current state's step runs; 0: none
  // pending; 1: the next frame.
  static inline int NextStateTime = 0;
  static inline vexel::VexelTilePtr Background;
  // The end-of-game displays; each returns its length in ms.
  static inline std::function<int()> GameOverDisplay;
  static inline std::function<int()> GameFinishedDisplay;
  static inline std::shared_ptr<vexel::TAudio> GameOverMusic;
  // Engine time of the pause in force; 0 when none.
  static inline int PauseTime = 0;
  static inline int FreezeEndTime = 0;
  // 0xRRGGBB, or the engine's marker of a value not given.
  static inline int FreezeColor = -987654016;
  static inline std::shared_ptr<vexel::TAudio> ToxicAudio;
  static inline std::shared_ptr<vexel::TAudio> ToxicMusic;
  static inline std::shared_ptr<vexel::TAudio> FreezeAudio;
  static inline int Mode = 76;
  static inline std::shared_ptr<TOSD> OSD;
  // The end-of-game overlay, removed by RemoveAll.
  static inline std::vector<vexel::EntityPtr> Overlays;

  // Once, at start-up: the head-up display's fader on layer 4, faded out.
  static void New();

  // Raises a vexel::Error for an i outside 1 to the number of worlds.
  static const WorldPtr& World(int i);
  static void AddWorld(const WorldPtr& world);

  // With g and b not given, r is 0xRRGGBB.
  static void SetFreezeColor1(int r, int g = -987654016, int b = -987654016);
  // The sound setters raise the audio manager's and the loader's errors.
  static void SetToxicAudio(const std::string& source, float volume);
  static void SetToxicMusic(const std::string& source, float volume);
  static void SetFreezeAudio(const std::string& source, float volume);
  // Lets go of the music still set first.
  static void SetGameOverMusic(const std::string& source, float volume);

  // A fresh game, from before the first world. The argument is not used.
  static void StartGame(int unused);
  // escaped: 0 game over or finished, 1 left through the escape menu.
  static void EndGame(int escaped);

  // 1 when every given bit is set.
  static int GameMode(int bits);
  static void ActiveMode(int bits);
  static void DisableMode(int bits);

  // The mode actions.
  static void Toxic();
  static void UnToxic();
  static void Freeze(int duration);
  static void Freezing();
  static void UnFreeze(int withSound);
  static void PauseAll();
  static void ResumeAll();

  // 1 when the level being played has met its end rule and no step is
  // pending.
  static int LevelEnded();
  // The per-frame step: 0 go on, 1 the game is over, 2 it was left through
  // the escape menu.
  static int Update();
  // Takes every object of the game off the field.
  static void RemoveAll();
  // The next level of the world (null: the current one); null past the
  // world's last playable level.
  static LevelPtr UseNextLevel(const WorldPtr& world);
  // The next world; null past the last playable one.
  static WorldPtr UseNextWorld();
  // The end-of-game report, on a worker thread: a score above 0 goes to the
  // score service when online (after a handshake, when none succeeded yet;
  // three tries), and an empty current table is loaded again. level counts
  // five per world before the current one; onlineMode is OnlineMode as the
  // main thread read it when the game ended. Failures are dropped.
  static void ThreadSavePlayerScore(int score, int level, int onlineMode);
  // The level the report names: five per world before the current one plus
  // the level within it.
  static int ReportLevel();

 private:
  // The step of GameState; true when Update must return result at once.
  static bool RunState(int now, int& result);
  // Starts the report of the first player's score and the level reached.
  static void ReportGame();
  static void CreateOverlay();
  static void FadeDisplay();
  static int PlayableWorlds();
  static int PlayableLevels();
};

// Played by the bullets and bubbles when a hit makes no sound of its own.
inline std::shared_ptr<vexel::TAudio> BubbleHitSound;

}  // namespace tavik
