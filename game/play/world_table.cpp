/*
 * Holds worlds 1 to 5 in one table of media files, freeze colour, level time and spawn lists, and
 * turns each row into TWorldData and TLevelData objects. DefineWorld wires a world's actions to
 * world_actions and to its initialiser, builds one level per spawn list and appends a bonus round.
 * DefineBossWorld adds one more world with a single Dadoz level. The initialisers run later, when
 * a world starts, and load media into the world and into the header's globals; the clear actions
 * drop those globals again.
 */
#include "game/play/world_table.h"

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/resources/loader.h"
#include "game/play/enemy_kinds.h"
#include "game/play/game_world.h"
#include "game/play/world_actions.h"
#include "game/play/world_data.h"
#include "game/shell/program_values.h"

namespace tavik {

namespace {

// Spawn flags: the side of the screen a bubble comes from.
constexpr int T = 17;   // top middle
constexpr int B = 18;   // bottom middle
constexpr int L = 20;   // left middle
constexpr int R = 24;   // right middle
constexpr int TL = 5;
constexpr int TR = 9;
constexpr int BL = 6;
constexpr int BR = 10;

// DADOZ is used only by the boss world.
enum Kind { TINY, SMALL, MEDIUM, BIG, DADOZ };

// count repeats the same kind and flags and defaults to 1, so {TINY, T, 2} adds two tiny bubbles
// from the top.
struct Spawn {
  Kind kind;
  int flags;
  int count = 1;
};

using SpawnList = std::vector<Spawn>;

// DADOZ, and any value outside the enum, falls out of the switch to EnemyDadoz, so the function
// returns on every path.
const EnemyDataPtr& KindOf(Kind kind) {
  switch (kind) {
    case TINY:
      return EnemyTiny;
    case SMALL:
      return EnemySmall;
    case MEDIUM:
      return EnemyMedium;
    case BIG:
      return EnemyBig;
    case DADOZ:
      break;
  }
  return EnemyDadoz;
}

// One row per world. levels holds five spawn lists, one per ordinary level, and levelTime is the
// string given to SetLevelTime for each of them.
struct WorldFiles {
  const char* voice;
  const char* motivationVoice;
  const char* music;
  const char* background;
  const char* motivationWords;
  vexel::RGBColor freeze;
  const char* levelTime;
  std::vector<SpawnList> levels;
};

// Built on first use and kept for the rest of the program; the rows are in play order.
const std::vector<WorldFiles>& Table() {
  static const std::vector<WorldFiles> table = {
      {"world_01.ogg", "well_done_moveonefloorup.ogg", "world_song_01.ogg",
       "background_world_1.png", "MOTIVATION1", {30, 120, 255}, "00:45",
       {{{BIG, T}},
        {{SMALL, L}, {SMALL, R}, {TINY, T}, {TINY, B}},
        {{MEDIUM, B}, {TINY, BL}, {TINY, BR}},
        {{BIG, T}, {SMALL, T}, {TINY, T}},
        {{SMALL, T}, {SMALL, R}, {SMALL, B}, {SMALL, L}, {TINY, T}, {TINY, R}, {TINY, B},
         {TINY, L}}}},
      {"world_02.ogg", "keep_your_spirits_up.ogg", "world_song_02.ogg",
       "background_world_2.png", "MOTIVATION2", {50, 100, 255}, "01:15",
       {{{TINY, TL}, {TINY, TR}, {TINY, T}, {TINY, BL}, {TINY, BR}, {TINY, B}, {TINY, L},
         {TINY, R}},
        {{BIG, TR}, {BIG, BR}, {BIG, R}},
        {{MEDIUM, BL}, {MEDIUM, BR}, {SMALL, L}, {SMALL, R}, {TINY, B}},
        {{BIG, TL}, {BIG, BR}, {SMALL, TR}, {SMALL, BL}},
        {{BIG, TL}, {BIG, BR}, {SMALL, TR}, {SMALL, BL}, {TINY, TR}, {TINY, BL}}}},
      {"world_03.ogg", "your_brainpower.ogg", "world_song_03.ogg", "background_world_3.png",
       "MOTIVATION3", {20, 120, 255}, "01:30",
       {{{BIG, T}, {BIG, B}, {BIG, L}, {BIG, R}, {TINY, T, 2}, {TINY, B, 2}, {TINY, L, 2},
         {TINY, R, 2}},
        {{BIG, L, 2}, {BIG, R, 2}, {TINY, L, 2}, {TINY, R, 2}, {TINY, L, 2}, {TINY, R, 2}},
        {{MEDIUM, L}, {MEDIUM, R}, {SMALL, TL, 2}, {SMALL, TR, 2}, {SMALL, BL, 2},
         {SMALL, BR, 2}},
        {{BIG, L}, {BIG, R}, {MEDIUM, TL}, {MEDIUM, TR}, {MEDIUM, BL}, {MEDIUM, BR},
         {MEDIUM, B, 2}, {MEDIUM, R, 2}},
        {{SMALL, L, 3}, {SMALL, R, 3}, {TINY, L}, {TINY, R}}}},
      {"world_04.ogg", "another_triumph.ogg", "world_song_04.ogg", "background_world_4.png",
       "MOTIVATION4", {30, 130, 255}, "02:00",
       {{{MEDIUM, TL, 2}, {MEDIUM, BR, 2}, {SMALL, TR, 2}, {SMALL, BL, 2}},
        {{BIG, L, 2}, {BIG, R, 2}, {MEDIUM, TL}, {MEDIUM, TR}, {MEDIUM, BR}, {MEDIUM, BL},
         {TINY, L}, {TINY, R}},
        {{BIG, T}, {BIG, B}, {TINY, L, 7}, {TINY, R, 7}},
        {{BIG, TL}, {BIG, BR}, {SMALL, TR}, {SMALL, BL}, {MEDIUM, TL}, {MEDIUM, TR},
         {MEDIUM, TL, 2}, {MEDIUM, BR}, {MEDIUM, BL}, {MEDIUM, BR, 2}, {TINY, TR}, {TINY, BL}},
        {{BIG, L, 2}, {BIG, R, 2}, {MEDIUM, TL}, {MEDIUM, TR}, {MEDIUM, BR}, {MEDIUM, BL},
         {TINY, L, 3}, {TINY, R, 3}}}},
      {"world_05.ogg", "mottsiscoming.ogg", "world_song_05.ogg", "background_world_5.png",
       "MOTIVATION5", {25, 120, 255}, "02:15",
       {{{BIG, T, 2}, {BIG, B, 2}, {BIG, L, 2}, {BIG, R, 2}},
        {{MEDIUM, TL}, {MEDIUM, TR}, {MEDIUM, T}, {MEDIUM, BL}, {MEDIUM, BR}, {MEDIUM, B},
         {SMALL, TL}, {SMALL, TR}, {SMALL, BL}, {SMALL, BR}, {SMALL, L}, {SMALL, R},
         {TINY, TL}, {TINY, TR}, {TINY, BL}, {TINY, BR}, {TINY, L}, {TINY, R}},
        {{BIG, TR}, {BIG, BR}, {BIG, R}, {MEDIUM, TR}, {MEDIUM, BR}, {MEDIUM, R}, {SMALL, TR},
         {SMALL, BR}, {SMALL, R}, {TINY, TR}, {TINY, TL, 2}, {TINY, BR}, {TINY, BL, 2},
         {TINY, L, 2}, {TINY, R}},
        {{BIG, TL}, {BIG, BL}, {BIG, L}, {MEDIUM, TL}, {MEDIUM, BL}, {MEDIUM, L}, {SMALL, TL},
         {SMALL, BL}, {SMALL, L}, {TINY, TL}, {TINY, TR, 2}, {TINY, BL}, {TINY, BR, 2},
         {TINY, L}, {TINY, R, 2}},
        {{BIG, B}, {BIG, L, 3}, {BIG, R, 3}, {MEDIUM, BL}, {MEDIUM, BR}, {TINY, TL}, {TINY, TR},
         {TINY, T}, {TINY, BL}, {TINY, BR}, {TINY, B}, {TINY, L}, {TINY, R}}}},
  };
  return table;
}

// Paths join the resource prefix and a backslash-separated media folder.
std::string Audio(const std::string& file) { return ResourcePrefix + "media\\game\\audio\\" + file; }

std::string Image(const std::string& file) { return ResourcePrefix + "media\\game\\image\\" + file; }

// A world played again makes its sounds again: the old ones go first.
void LoadSound(std::shared_ptr<vexel::TAudio>& slot, const std::string& file, float volume) {
  vexel::DropAudio(slot);
  slot = vexel::CreateSound(Audio(file), volume);
  // Clears the loader after each sound, as the world's own sound setters do.
  vexel::TLoader::ClearAll();
}

// Enemies are added in list order, with a repeated spawn added back to back: {BIG, L, 2} adds two
// big ones from the left before the next entry.
LevelPtr MakeLevel(const SpawnList& spawns) {
  auto level = std::make_shared<TLevelData>();
  for (const auto& spawn : spawns) {
    for (int i = 0; i < spawn.count; ++i) level->AddEnemy(KindOf(spawn.kind), spawn.flags);
  }
  return level;
}

// initialize is the world's own wrapper; every ordinary world shares ClearWorldSounds as its
// Clear.
void DefineWorld(const WorldFiles& files, int (*initialize)()) {
  auto world = TWorldData::New();
  world->Initialize = initialize;
  world->Clear = ClearWorldSounds;
  world->WorldStart = StartWorld;
  world->WorldEnd = EndWorld;
  world->SetMotivationWords(files.motivationWords);
  world->FreezeRGB = files.freeze;
  // The toxic colour is the same for every world and equals TWorldData's default.
  world->ToxicRGB = {0, 255, 0};
  for (std::size_t k = 0; k < files.levels.size(); ++k) {
    auto level = MakeLevel(files.levels[k]);
    // Every ordinary level of a world shares the world's time string.
    level->SetLevelTime(files.levelTime);
    level->LevelStart = StartLevel;
    // The world's last level leads straight to its bonus round.
    if (k + 1 < files.levels.size()) level->LevelEnd = EndLevel;
    world->AddLevel(level);
  }
  // The bonus round becomes slot 6, after the five levels, which is what InitializeWorld's
  // Level(6) expects.
  auto bonus = std::make_shared<TLevelData>();
  bonus->LevelStart = StartBonusRound;
  bonus->EndWhen = 1;
  bonus->Last5Warning = 0;
  bonus->SetLevelTime("00:20");
  world->AddLevel(bonus);
}

// The boss world sets no WorldEnd and no motivation words, so it keeps TWorldData's defaults for
// them.
void DefineBossWorld() {
  auto world = TWorldData::New();
  world->Initialize = InitializeBossWorld;
  world->Clear = ClearBossWorld;
  world->WorldStart = StartWorld;
  world->FreezeRGB = {30, 130, 255};
  world->ToxicRGB = {0, 255, 0};
  auto level = MakeLevel({{DADOZ, T}});
  level->LevelStart = StartBossLevel;
  world->AddLevel(level);
}

int InitializeWorld(int n) {
  // n runs from 1 to 5. Table()[n - 1] is that world's row and World(n) is its object, so world n
  // in the game's list must be the table's nth row.
  const auto& files = Table()[n - 1];
  const auto& w = TGameWorld::World(n);
  w->SetVoice(Audio(files.voice), 0.5f);
  w->SetMotivationVoice(Audio(files.motivationVoice), 0.5f);
  w->SetMusic(Audio(files.music), 0.1f);
  w->SetBackground(Image(files.background));
  // Levels 1 to 5 get the voices level_01.ogg to level_05.ogg; only the fifth level gets the
  // world-finished sound.
  for (int k = 1; k <= 5; ++k) {
    const auto& level = w->Level(k);
    level->SetLevelVoice(Audio("level_0" + std::to_string(k) + ".ogg"), 0.5f);
    level->SetLevelFinishSound(Audio(k < 5 ? "finished_level.ogg" : "finished_world.ogg"), 0.15f);
  }
  w->Level(6)->SetLevelVoice(Audio("bonusround.ogg"), 0.5f);
  // GameOverSound is loaded again here because ClearWorldSounds and ClearBossWorld drop it.
  TGameWorld::SetGameOverMusic(Audio("gameover.ogg"), 0.1f);
  // These are the same drop, create and ClearAll steps that LoadSound takes, but with CreateMusic.
  vexel::DropAudio(BonusMusic);
  BonusMusic = vexel::CreateMusic(Audio("bonus_round.ogg"), 0.2f);
  vexel::TLoader::ClearAll();
  LoadSound(GameOverSound, "game_over.ogg", 0.5f);
  return 0;
}

}  // namespace

void DefineWorlds() {
  int (*const initializers[])() = {InitializeWorld1, InitializeWorld2, InitializeWorld3,
                                   InitializeWorld4, InitializeWorld5};
  // initializers[n] pairs with table row n. DefineBossWorld comes last, so the boss world is world
  // 6.
  for (int n = 0; n < 5; ++n) DefineWorld(Table()[n], initializers[n]);
  DefineBossWorld();
}

int InitializeWorld1() { return InitializeWorld(1); }
int InitializeWorld2() { return InitializeWorld(2); }
int InitializeWorld3() { return InitializeWorld(3); }
int InitializeWorld4() { return InitializeWorld(4); }
int InitializeWorld5() { return InitializeWorld(5); }

int InitializeBossWorld() {
  // World 6 is the boss world because DefineWorlds appends it after the five table worlds.
  const auto& w = TGameWorld::World(6);
  w->SetMusic(Audio("endboss.ogg"), 0.05f);
  w->SetBackground(Image("background_world_6.png"));
  w->Level(1)->SetLevelVoice(Audio("evilmotts_laugh.ogg"), 0.5f);
  TGameWorld::SetGameOverMusic(Audio("gameover.ogg"), 0.1f);
  LoadSound(GameOverSound, "game_over.ogg", 0.5f);
  LoadSound(GameFinishedSound, "awesome_overcome.ogg", 0.5f);
  LoadSound(DadozShootSound, "evilmotts_shoot.ogg", 0.4f);
  LoadSound(DadozHitSound, "evilmotts_hit.ogg", 0.7f);
  LoadSound(DadozDieSound, "evilmotts_die.ogg", 0.4f);
  LoadSound(HoleOpenSound, "holeopen.ogg", 0.4f);
  LoadSound(HoleCloseSound, "holeclose.ogg", 0.4f);
  LoadSound(EvilToxicSound, "eviltoxic.ogg", 0.8f);
  return 0;
}

// ClearWorld drops the world's own voices, music and background before it calls this, so only the
// shared globals are left to drop here.
int ClearWorldSounds() {
  vexel::DropAudio(BonusMusic);
  vexel::DropAudio(GameOverSound);
  return 0;
}

int ClearBossWorld() {
  // Drops the same eight globals that InitializeBossWorld loads; BonusMusic is left as it is.
  for (auto* sound : {&GameOverSound, &GameFinishedSound, &DadozShootSound, &DadozHitSound,
                      &DadozDieSound, &HoleOpenSound, &HoleCloseSound, &EvilToxicSound}) {
    vexel::DropAudio(*sound);
  }
  return 0;
}

}  // namespace tavik
