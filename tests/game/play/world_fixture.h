// A fresh world machine on the headless frame driver: no worlds, no
// enemies, no dropped items, no players, the head-up display's fader made, and helpers
// to run the game's frames and to put live enemies on the field.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/scene/global_timer.h"
#include "engine/platform/random.h"
#include "engine/images/sprite.h"
#include "engine/text/text.h"
#include "game/play/enemy.h"
#include "game/play/game_clock.h"
#include "game/play/game_world.h"
#include "game/play/item.h"
#include "game/play/level_data.h"
#include "game/play/player.h"
#include "game/play/world_data.h"
#include "tests/support/frame_driver.h"

namespace tavik::testing {

// The world machine as the start-up leaves it: no worlds, no enemies, no
// dropped items, no players, the head-up display's fader made, the game
// neither started nor paused.
inline void ResetWorldMachine() {
  GameState.clear();
  TGameWorld::Worlds = {nullptr};
  TGameWorld::WorldNumber = 0;
  TGameWorld::LevelNumber = 0;
  TGameWorld::CurrentWorld = nullptr;
  TGameWorld::CurrentLevel = nullptr;
  TGameWorld::NextStateTime = 0;
  TGameWorld::Background = nullptr;
  TGameWorld::GameOverDisplay = [] { return 9500; };
  TGameWorld::GameFinishedDisplay = [] { return 15000; };
  TGameWorld::GameOverMusic = nullptr;
  TGameWorld::PauseTime = 0;
  TGameWorld::FreezeEndTime = 0;
  TGameWorld::FreezeColor = -987654016;
  TGameWorld::ToxicAudio = nullptr;
  TGameWorld::ToxicMusic = nullptr;
  TGameWorld::FreezeAudio = nullptr;
  TGameWorld::Mode = 76;
  TGameWorld::Overlays.clear();
  TGameWorld::New();
  TGameClock::Seconds = 0;
  TGameClock::StartTime = 0;
  TEnemy::EnemyList().Clear();
  TEnemy::PauseTime = 0;
  TItem::ItemList.Clear();
  TPlayer::PlayerList().Clear();
}

class WorldFixture : public ::testing::Test {
 protected:
  WorldFixture() {
    vexel::platform::SeedRandom(1);
    vexel::TAudio::Start();
    ResetWorldMachine();
  }

  ~WorldFixture() override { TPlayer::PlayerList().Clear(); }

  static int Now() { return vexel::TGlobalTimer::CurrentTime; }

  // A running level of a fresh world, its clock's text made: the level.
  static std::shared_ptr<TLevelData> PlayOneLevel() {
    auto world = TWorldData::New();
    auto level = std::make_shared<TLevelData>();
    world->AddLevel(level);
    TGameWorld::CurrentWorld = world;
    TGameWorld::CurrentLevel = level;
    TGameWorld::Mode = TGameWorld::RUNNING;
    TGameClock::Text = vexel::TText::New();
    return level;
  }

  // One frame of ms, then the world's update; returns its result.
  int Frame(int ms = 16) {
    driver.Frame(ms);
    return TGameWorld::Update();
  }

  // Frames until the world's update returns non-zero or done() holds;
  // returns the last update's result. Fails after limit frames.
  int RunUntil(const std::function<bool()>& done, int ms = 16, int limit = 100000) {
    for (int i = 0; i < limit; ++i) {
      const int result = Frame(ms);
      if (result != 0 || done()) return result;
    }
    ADD_FAILURE() << "the game did not get there";
    return -1;
  }

  // A live enemy that stays on the field: a sprite on layer 3, no contact,
  // no behaviour, no time limit.
  static EnemyDataPtr LiveEnemy(int durationTimer) {
    auto enemy = std::make_shared<TEnemyData>();
    enemy->Duration = TSpriteData::kUnlimited;
    enemy->DurationTimer = durationTimer;
    enemy->Sprite = vexel::TSprite::New();
    enemy->Sprite->AttachToLayer(3);
    TEnemy::AddEnemy(enemy);
    return enemy;
  }

  vexel::testing::FrameDriver driver;
};

}  // namespace tavik::testing
