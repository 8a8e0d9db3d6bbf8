/*
 * Tests that the worlds load and free their sounds, music and images. The fixture moves into the
 * source tree's assets folder and registers every file under media/game/audio and media/game/image
 * in the "GAME" group. It loads that group, then defines the enemy kinds and the worlds; the
 * destructor removes all resources and restores the working folder. Each test then calls
 * InitializeWorld and ClearWorld, or runs the game into its first level, and checks which handles
 * are set or cleared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/images/image_sheet.h"
#include "engine/scene/layer.h"
#include "engine/resources/loader.h"
#include "game/play/enemy_kinds.h"
#include "game/play/world_table.h"
#include "game/shell/program_values.h"
#include "tests/game/play/world_fixture.h"

namespace tavik::testing {
namespace {

// The game's own media, registered under the paths the worlds ask for and
// loaded from the media tree, as the pack's plain-file twin.
class WorldMediaTest : public WorldFixture {
 protected:
  // The old working folder is taken in the initializer, before the body changes it, so the
  // destructor can go back to it.
  WorldMediaTest() : previous_(std::filesystem::current_path()) {
    const auto assets = std::filesystem::path(TAVIK_SOURCE_ROOT) / "assets";
    std::filesystem::current_path(assets);
    ResourcePrefix.clear();
    // Removing everything first keeps resources loaded by an earlier test out of this load.
    vexel::TLoader::RemoveAll("ALL");
    for (const char* kind : {"audio", "image"}) {
      for (const auto& file : std::filesystem::directory_iterator("media/game/" + std::string(kind))) {
        // The paths are joined with backslashes, the form under which the worlds ask for them.
        vexel::TLoader::ToLoad("GAME", "media\\game\\" + std::string(kind) + "\\" +
                                           file.path().filename().string());
      }
    }
    vexel::TLoader::LoadAll("GAME", false);
    TEnemy::EnemyTypes.clear();
    DefineEnemyKinds();
    // The worlds come after the enemy kinds, because their spawn rows hold the kinds' indices.
    DefineWorlds();
  }
  ~WorldMediaTest() override {
    vexel::TLoader::RemoveAll("ALL");
    std::filesystem::current_path(previous_);
  }

 private:
  std::filesystem::path previous_;
};

TEST_F(WorldMediaTest, AWorldLoadsItsMediaAtItsStartAndDropsThemAtItsClear) {
  // Worlds 1 to 5 share one layout: levels 1 to 5 have a voice and a finish sound, and the sixth
  // has a voice but no finish sound.
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    const auto& world = TGameWorld::World(n);
    world->InitializeWorld();
    EXPECT_TRUE(world->WorldVoice && world->WorldMotivationVoice && world->WorldMusic);
    ASSERT_TRUE(world->WorldBackground);
    EXPECT_TRUE(world->WorldBackground->ImageSheet);
    for (int k = 1; k <= 5; ++k) {
      EXPECT_TRUE(world->Level(k)->LevelVoice && world->Level(k)->LevelFinishSound) << k;
    }
    EXPECT_TRUE(world->Level(6)->LevelVoice);
    EXPECT_FALSE(world->Level(6)->LevelFinishSound);
    // These sounds and this music are not held by the world but are still loaded by its start.
    EXPECT_TRUE(BonusMusic && GameOverSound && TGameWorld::GameOverMusic);

    // ClearWorld empties the world's and the levels' handles and the shared sounds checked above.
    world->ClearWorld();
    EXPECT_FALSE(world->WorldVoice || world->WorldMotivationVoice || world->WorldMusic ||
                 world->WorldBackground);
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(world->Level(k)->LevelVoice) << k;
    EXPECT_FALSE(BonusMusic || GameOverSound);
    // The game-over music survives ClearWorld, so it is removed here before the next world loads
    // it again.
    TGameWorld::GameOverMusic->Remove();
  }
}

TEST_F(WorldMediaTest, TheBossWorldLoadsTheBossSoundsAndNoVoices) {
  // World 6 has a single level and only the sounds the boss fight uses.
  const auto& world = TGameWorld::World(6);
  world->InitializeWorld();
  EXPECT_TRUE(world->WorldMusic && world->WorldBackground && world->Level(1)->LevelVoice);
  EXPECT_FALSE(world->WorldVoice || world->WorldMotivationVoice);
  EXPECT_TRUE(GameOverSound && GameFinishedSound && DadozShootSound && DadozHitSound &&
              DadozDieSound && HoleOpenSound && HoleCloseSound && EvilToxicSound);
  world->ClearWorld();
  EXPECT_FALSE(GameOverSound || GameFinishedSound || DadozShootSound || DadozHitSound ||
               DadozDieSound || HoleOpenSound || HoleCloseSound || EvilToxicSound);
  EXPECT_FALSE(world->WorldMusic || world->WorldBackground);
}

TEST_F(WorldMediaTest, TheFirstWorldOpensWithItsBackgroundBehindTheField) {
  TGameWorld::StartGame(1000);
  // The game is stepped through the world's update until the level's start state is reached.
  RunUntil([] { return GameState == "START LEVEL"; });
  ASSERT_TRUE(TGameWorld::Background);
  EXPECT_EQ(TGameWorld::Background, TGameWorld::World(1)->WorldBackground);
  EXPECT_EQ(TGameWorld::Background->_Layer.lock(), vexel::GetLayer(1));
  // The background is on layer 1 from the level's start, but it stays hidden until the game proper
  // begins.
  EXPECT_EQ(TGameWorld::Background->_Visible, 0);
  RunUntil([] { return GameState == "START GAME"; });
  EXPECT_EQ(TGameWorld::Background->_Visible, 1);
  EXPECT_EQ(TGameWorld::LevelNumber, 1);
  // Forty-five seconds is the level time of every level in world 1.
  EXPECT_EQ(TGameClock::Seconds, 45);
  // RemoveAll clears the shown background, the world's own handle to it, and everything on layer
  // 1.
  TGameWorld::RemoveAll();
  EXPECT_FALSE(TGameWorld::Background);
  EXPECT_FALSE(TGameWorld::World(1)->WorldBackground);
  EXPECT_EQ(vexel::GetLayer(1)->_EntityList.Size(), 0);
}

}  // namespace
}  // namespace tavik::testing
