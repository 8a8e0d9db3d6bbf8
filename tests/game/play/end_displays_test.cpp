// The displays that close a game, drawn from the built resource pack by the
// software device: where their lines come to stand, how big they end up,
// how long the state machine waits for them, and a picture of the game
// over for people to look at (screenshots/19-game-over.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/drawing/graphics_mode.h"
#include "engine/scene/layer.h"
#include "engine/platform/display/display.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/headless/headless_display.h"
#include "engine/text/text.h"
#include "engine/drawing/vexel2d.h"
#include "game/play/end_displays.h"
#include "game/play/world_data.h"
#include "game/shell/text_table.h"
#include "tests/game/play/player_scene.h"

#include "tests/support/screenshot.h"

namespace tavik::testing {
namespace {

class EndDisplays : public PlayerScene {
 protected:
  vexel::testing::PictureDisplay display_;
  ~EndDisplays() override {
    TGameWorld::GameOverDisplay = nullptr;
  }

  // The display's texts, in the order they were made.
  static std::vector<vexel::TextPtr> Lines() {
    std::vector<vexel::TextPtr> texts;
    for (const auto& thing : vexel::ThingList().Snapshot()) {
      auto text = std::dynamic_pointer_cast<vexel::TText>(thing);
      if (text && text->Removed() == 0 && text->_Layer.lock() == vexel::GetLayer(6)) {
        texts.push_back(text);
      }
    }
    return texts;
  }
};

TEST_F(EndDisplays, TheLinesDropToTheirPlacesAndOnlyGameOverEndsAtFullSize) {
  struct Case {
    const char* name;
    int (*show)();
    int wait;
    int delay;
    std::vector<float> ys;
    std::string last;
  } cases[] = {
      {"game over", ShowGameOver, 9500, 800, {209, 359, 459}, GetText("GAME OVER")},
      {"finished", ShowGameFinished, 15000, 300, {134, 284, 384}, GetText("GAME FINISHED")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.show(), c.wait);
    const auto texts = Lines();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->Text, "YOUR SCORE: 0");
    EXPECT_EQ(texts[2]->Text, c.last);
    // A screen height above their places until the show begins.
    EXPECT_FLOAT_EQ(texts[0]->_Y, c.ys[0] - 1024);
    Play(c.delay + 2100);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_FLOAT_EQ(texts[i]->_Y, c.ys[i]) << i;
      EXPECT_FLOAT_EQ(texts[i]->_X, 512) << i;
      const float scale = i == 1 ? 1.0f : 0.7f;
      EXPECT_NEAR(texts[i]->_ScaleX, scale, 1e-4) << i;
      EXPECT_NEAR(texts[i]->_ScaleY, scale, 1e-4) << i;
    }
    // Gone once the state machine's wait (plus the 300 it leaves off) is
    // over.
    Play(c.wait + 300 - c.delay - 2100 + 16);
    EXPECT_TRUE(Lines().empty());
  }
}

TEST_F(EndDisplays, AnElementCountsItsCarriageReturnLines) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<float> ys;
  } cases[] = {
      {{"ONE"}, {384}},
      {{"A", "", "B"}, {334, 434}},
      {{"A\rB\rC", "D"}, {309, 459}},
      {{"A\rB\r", "C"}, {334, 434}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines[0]);
    EXPECT_EQ(ShowMessageLines(c.lines, 0, 0), 5000);
    const auto texts = Lines();
    ASSERT_EQ(texts.size(), c.ys.size());
    Play(2100);
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_FLOAT_EQ(texts[i]->_Y, c.ys[i]) << i;
    Play(3000);
    EXPECT_TRUE(Lines().empty());
  }
}

TEST_F(EndDisplays, TheScoreLineReadsTheFirstPlayersScore) {
  player->Score->AddScore(12340);
  ShowGameOver();
  EXPECT_EQ(Lines()[0]->Text, "YOUR SCORE: 12340");
}

TEST_F(EndDisplays, PictureOfTheGameOver) {
  const WorldPtr world = ShowWorldOne();
  player->Score->AddScore(12340);
  Play(3000);

  TGameWorld::GameOverDisplay = ShowGameOver;
  TGameWorld::EndGame(0);
  GameState = "END GAME OVER";
  TGameWorld::NextStateTime = 500;
  driver_.Frame();
  ASSERT_EQ(TGameWorld::Update(), 0);
  ASSERT_EQ(GameState, "SAVE SCORE AND NAME");
  const int shown = Now();
  while (Now() - shown < 4000) {
    driver_.Frame();
    TGameWorld::Update();
  }

  vexel::platform::ClearScreen();
  vexel::tLAYER::DrawAll();
  vexel::testing::SaveScreenshot("19-game-over.png");
  TGameWorld::RemoveAll();
}

}  // namespace
}  // namespace tavik::testing
