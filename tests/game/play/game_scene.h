// The real creature in the world machine's frames: the player scene's
// pack, skins and player, with the world machine reset as the start-up
// leaves it and that player as its only one. GameFrame runs the road and
// then the world's update, as the game loop does.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "tests/game/play/player_scene.h"
#include "tests/game/play/world_fixture.h"

namespace tavik::testing {

class GameScene : public PlayerScene {
 protected:
  GameScene() {
    ResetWorldMachine();
    TPlayer::PlayerList().PushBack(player);
  }
  ~GameScene() override { TGameWorld::RemoveAll(); }

  // One frame of ms, then the world's update; returns its result.
  int GameFrame(int ms = 16) {
    driver_.Frame(ms);
    const int result = TGameWorld::Update();
    vexel::TAudio::UpdateAll();
    return result;
  }

  // Game frames until the update returns non-zero or done() holds; returns
  // the last update's result. Fails after limit frames.
  int PlayUntil(const std::function<bool()>& done, int ms = 16, int limit = 100000) {
    for (int i = 0; i < limit; ++i) {
      const int result = GameFrame(ms);
      if (result != 0 || done()) return result;
    }
    ADD_FAILURE() << "the game did not get there";
    return -1;
  }

  // A world of one level, which the enemy that stays on the field keeps
  // running.
  static WorldPtr OneLevelWorld() {
    auto world = TWorldData::New();
    world->AddLevel(std::make_shared<TLevelData>());
    return world;
  }

  static EnemyDataPtr LiveEnemy() {
    auto enemy = std::make_shared<TEnemyData>();
    enemy->Duration = TSpriteData::kUnlimited;
    enemy->Sprite = vexel::TSprite::New();
    enemy->Sprite->AttachToLayer(3);
    TEnemy::AddEnemy(enemy);
    return enemy;
  }
};

}  // namespace tavik::testing
