// The intro's pieces on the headless frame road with the game's own intro
// art: the logo slide's timing, the background box, the typewriter text and
// how a scene's add-ons enter and how long a scene lasts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/images/shape.h"
#include "engine/images/sprite.h"
#include "tests/game/shell/intro_scene_fixture.h"

namespace tavik {
namespace {

using vexel::EntityPtr;

// Each test gets a fresh TIntro and notes the engine clock as its start; At steps the headless
// driver to times measured from that start, and On and Showing read what each layer holds.
class IntroPiecesTest : public testing::IntroScene {
 protected:
  IntroPiecesTest() {
    intro.Initialize();
    start = Now();
  }
  ~IntroPiecesTest() override { intro.Close(); }

  // Runs 10 ms frames until the engine clock reads ms after the start.
  void At(int ms) {
    while (Now() - start < ms) driver.Frame(std::min(10, ms - (Now() - start)));
  }

  // The layer's entities in list order; the box test reads that order as drawing order.
  static std::vector<EntityPtr> On(int layer) {
    return vexel::GetLayer(layer)->_EntityList.Snapshot();
  }

  // The one sprite on the layer that shows the frame.
  static EntityPtr Showing(int layer, const std::string& frame) {
    // Sprites match on the name of their first image frame; a second match adds a failure and the
    // last match is returned, and nullptr is returned when none matches.
    EntityPtr found;
    for (const EntityPtr& entity : On(layer)) {
      auto sprite = std::dynamic_pointer_cast<vexel::TSprite>(entity);
      if (sprite && !sprite->ImageFrames.empty() && sprite->ImageFrames[0]->Name == frame) {
        EXPECT_EQ(found, nullptr) << frame << " twice";
        found = entity;
      }
    }
    return found;
  }

  TIntro intro;
  // The engine clock, in ms, when the fixture was built; At measures from here.
  int start = 0;
};

TEST_F(IntroPiecesTest, TheLogoSlidesInSettlesAndSlidesOutBeforeTheWhiteFades) {
  // For a start of 500 the call returns 7100; the checks below find the white fully faded and
  // removed by 7010.
  EXPECT_EQ(intro.SlideLogo(500), 7100);
  const EntityPtr logo = Showing(3, "LOGO");
  const EntityPtr blur = Showing(3, "LOGOBLUR");
  ASSERT_NE(logo, nullptr);
  ASSERT_NE(blur, nullptr);
  ASSERT_EQ(On(2).size(), 1u);
  const EntityPtr white = On(2)[0];
  // The white stays hidden until the slide's start, and the blur begins at x -256, off the left
  // edge.
  EXPECT_EQ(white->_Visible, 0);
  At(510);
  EXPECT_NE(white->_Visible, 0);
  EXPECT_EQ(blur->_X, -256);
  // By 2390 the blur has reached the centre at 512 with the logo still hidden; by 2410 the two
  // have swapped.
  At(2390);
  EXPECT_EQ(logo->_Visible, 0);
  EXPECT_FLOAT_EQ(blur->_X, 512);
  At(2410);
  EXPECT_NE(logo->_Visible, 0);
  EXPECT_EQ(blur->_Visible, 0);
  At(5610);
  // The logo is gone by 5610 and the blur shows again, until it too is removed by 6010.
  EXPECT_NE(logo->Removed(), 0);
  EXPECT_NE(blur->_Visible, 0);
  At(5990);
  EXPECT_FLOAT_EQ(white->_Alpha, 1);
  At(6010);
  EXPECT_NE(blur->Removed(), 0);
  At(6510);
  // The white fades from 1 at 6000 to 0 by about 7000, so it is near half at 6510.
  EXPECT_NEAR(white->_Alpha, 0.5f, 0.03f);
  At(7010);
  EXPECT_NE(white->Removed(), 0);
  EXPECT_TRUE(On(2).empty());
  EXPECT_TRUE(On(3).empty());
}

TEST_F(IntroPiecesTest, TheBoxFramesItsEdgesOverAGradientOverAPlainRectangle) {
  // A 1004 by 558 box around the centre (512, 384): corners at x 512 ± 502 = 10 and 1014, y 384 ±
  // 279 = 105 and 663.
  EXPECT_EQ(intro.CreateBorder(1004, 558), 0);
  const std::vector<EntityPtr> layer = On(1);
  // Eight pieces: rectangle, gradient, top, bottom and four corners, all also kept in
  // TemporalSprites.
  ASSERT_EQ(layer.size(), 8u);
  EXPECT_EQ(intro.TemporalSprites.size(), 8u);
  // Drawn first, so lowest: the plain rectangle, then the gradient.
  EXPECT_NE(std::dynamic_pointer_cast<vexel::Shape>(layer[0]), nullptr);
  EXPECT_EQ(layer[0]->_RGB, (vexel::RGBColor{255, 102, 255}));
  EXPECT_EQ(layer[0]->_X, 512);
  EXPECT_EQ(layer[0]->_Y, 384);
  // The gradient sits centred on the box's lower half, at 384 + 279 / 2.
  EXPECT_EQ(layer[1]->_Y, 384 + 279 * 0.5f);
  struct Piece {
    float x, y, rotation;
    const char* frame;
  };
  // One corner frame turned 0, 90, 180 and 270 degrees going clockwise from the top left; sprites
  // are matched by exact position.
  const Piece pieces[] = {{512, 105, 0, "TOP"},     {512, 663, 0, "BOTTOM"},
                          {10, 105, 0, "CORNER"},   {1014, 105, 90, "CORNER"},
                          {1014, 663, 180, "CORNER"}, {10, 663, 270, "CORNER"}};
  for (const Piece& piece : pieces) {
    bool seen = false;
    for (const EntityPtr& entity : layer) {
      auto sprite = std::dynamic_pointer_cast<vexel::TSprite>(entity);
      if (sprite && sprite->_X == piece.x && sprite->_Y == piece.y) {
        seen = true;
        EXPECT_EQ(sprite->ImageFrames.at(0)->Name, piece.frame);
        EXPECT_EQ(sprite->Rot, piece.rotation);
        EXPECT_EQ(sprite->ImageSheet, intro.IntroFont->ImageSheet);
      }
    }
    EXPECT_TRUE(seen) << piece.frame << " at " << piece.x << ", " << piece.y;
  }
}

TEST_F(IntroPiecesTest, TheTextTypesOneLetterPerShareAndMakesAccentsFromMarks) {
  // Eight characters over 100 ms: 12 ms a letter; "|" takes no time.
  const std::string text = "Ab #c|\xC1z";
  ASSERT_EQ(intro.CreateText(text, 100, 200, 100, 50), 0);
  const auto& glyphs = intro.IntroFont->ImageSheet->ImageIndex;
  // Letters are drawn at scale 0.61, so each advances by its glyph width times 0.61.
  const float a = glyphs['A']->Width * 0.61f;
  const float b = glyphs['b']->Width * 0.61f;
  // The space and the "#" the font lacks advance by the "L" and a little.
  const float gap = (glyphs['L']->Width + 1.3f) * 0.61f;
  // The "|" starts a new line one "L" height plus 8, scaled by 0.61, below the first.
  const float line = 200 + (glyphs['L']->Height + 8) * 0.61f;
  struct Letter {
    float x, y;
    int shows;
  };
  // Show times step by 12 from the start of 50: A 50, b 62, the space and "#" use 74 and 86
  // unseen, c 98, "|" adds nothing, the accented A 110 and z 122; the base and its mark share one
  // time.
  const std::vector<Letter> expected = {
      {100, 200, 50},                  // A
      {100 + a, 200, 62},              // b
      {100 + a + b + 2 * gap, 200, 98},  // c
      {100, line, 110},                // the base of the accented A
      {106, line - 6, 110},            // its mark
      {100 + a, line, 122},            // z
  };
  // Six sprites only: the space and the "#" make none.
  const std::vector<EntityPtr> letters = On(3);
  ASSERT_EQ(letters.size(), expected.size());
  std::vector<std::pair<EntityPtr, int>> shown;
  for (const Letter& letter : expected) {
    for (const EntityPtr& entity : letters) {
      // Positions match within 0.01; the count check after the loop catches a letter found twice
      // or not at all.
      if (std::abs(entity->_X - letter.x) < 0.01f && std::abs(entity->_Y - letter.y) < 0.01f) {
        shown.emplace_back(entity, letter.shows);
        EXPECT_FLOAT_EQ(entity->_ScaleX, 0.61f);
      }
    }
  }
  ASSERT_EQ(shown.size(), expected.size());
  // Each moment lies one ms either side of a show time, so an off-by-one start is caught.
  for (int moment : {49, 51, 61, 63, 97, 99, 109, 111, 121, 123}) {
    At(moment);
    for (const auto& [entity, shows] : shown) {
      EXPECT_EQ(entity->_Visible != 0, moment >= shows) << "at " << moment << ": " << entity->_X;
    }
  }
  At(140);
  for (const auto& [entity, shows] : shown) EXPECT_FLOAT_EQ(entity->_Alpha, 1);
}

TEST_F(IntroPiecesTest, AnEmptyTextTypesNothing) {
  // An empty text with 8000 ms still returns 0 and places nothing.
  EXPECT_EQ(intro.CreateText("", 100, 200, 8000, 0), 0);
  EXPECT_TRUE(On(3).empty());
}

// A scene's text duration, its add-on delays and the length CreateIntro is expected to return.
struct SceneCase {
  const char* name;
  int duration;
  std::vector<int> delays;
  int length;
};

class SceneLengthTest : public IntroPiecesTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(SceneLengthTest, AddOnsStartTwoThirdsIntoTheTextAndTheSceneStaysItsPause) {
  const SceneCase& c = GetParam();
  intro.Text = "Hello";
  intro.TextDuration = c.duration;
  intro.TextBox1.assign(8, 0);
  intro.TextBox2.assign(8, 0);
  std::vector<TIntroAddOn> addOns;
  for (int delay : c.delays) {
    TIntroAddOn addOn;
    addOn.TimeDelay = delay;
    addOn.Sound = intro.SwishSound[2];
    addOn.Image(intro.ImageSheet[0]->GetFrame("HELP"), 48, -129);
    addOns.push_back(addOn);
  }
  // Expected lengths: 8000 ms text with four add-ons gives 15319, 5500 with three gives 13669,
  // 1000 with none gives 10139.
  EXPECT_EQ(intro.CreateIntro(0, addOns), c.length);
  // The test expects each add-on passed in to come back with its Sound and Frame cleared.
  for (const TIntroAddOn& addOn : addOns) {
    EXPECT_EQ(addOn.Sound, nullptr);
    EXPECT_EQ(addOn.Frame, nullptr);
  }
}

// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneLengthTest,
    ::testing::Values(SceneCase{"TheCastle", 8000, {0, 800, 1800, 2800}, 15319},
                      SceneCase{"TheEscape", 5500, {0, 1000, 2000}, 13669},
                      SceneCase{"ShortTextNoAddOns", 1000, {}, 10139}),
    [](const ::testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });

TEST_F(IntroPiecesTest, AnAddOnDropsFromTripleSizeOntoItsPlaceBesideThePicture) {
  intro.Text = "Hi";
  intro.TextDuration = 1000;
  intro.TextBox1.assign(8, 0);
  intro.TextBox2.assign(8, 0);
  std::vector<TIntroAddOn> addOns(1);
  addOns[0].TimeDelay = 500;
  addOns[0].Image(intro.ImageSheet[0]->GetFrame("HELP"), 48, -129);
  // A -90 degree turn shows as Rot 270 and the 1.21 stays on the y scale, tripled at the start.
  addOns[0].Transform(-90, 1, 1.21f);
  intro.CreateIntro(0, addOns);
  const EntityPtr addOn = Showing(3, "HELP");
  const EntityPtr picture = Showing(2, "PICTURE");
  ASSERT_NE(addOn, nullptr);
  ASSERT_NE(picture, nullptr);
  // The picture sits at x 232, and the add-on lands at its offset (48, -129) from (232, 384).
  EXPECT_EQ(picture->_X, 232);
  // Text 600 to 1600, add-ons from 1600 - 660 = 939, this one 500 later.
  At(1430);
  EXPECT_EQ(addOn->_Alpha, 0);
  EXPECT_FLOAT_EQ(addOn->_ScaleX, 3);
  EXPECT_FLOAT_EQ(addOn->_ScaleY, 3 * 1.21f);
  // By 1760 the drop is done: fully opaque at its final scale.
  At(1760);
  EXPECT_FLOAT_EQ(addOn->_Alpha, 1);
  EXPECT_FLOAT_EQ(addOn->_ScaleX, 1);
  EXPECT_FLOAT_EQ(addOn->_ScaleY, 1.21f);
  EXPECT_EQ(addOn->Rot, 270);
  EXPECT_FLOAT_EQ(addOn->_X, 232 + 48);
  EXPECT_FLOAT_EQ(addOn->_Y, 384 - 129);
  // The scene fades its two layers after its pause.
  At(10439 - 10);
  // Layer 3 holds alpha 1 until 10439, is near half at 10539 and reaches 0 by 10639, a 200 ms fade
  // shared with layer 2.
  EXPECT_FLOAT_EQ(vexel::GetLayer(3)->_Alpha, 1);
  At(10539);
  EXPECT_NEAR(vexel::GetLayer(3)->_Alpha, 0.5f, 0.06f);
  At(10639 + 10);
  EXPECT_FLOAT_EQ(vexel::GetLayer(3)->_Alpha, 0);
  EXPECT_FLOAT_EQ(vexel::GetLayer(2)->_Alpha, 0);
  // ResetLayers empties layer 3 and sets layer 2's alpha back to 1 for the next scene.
  TIntro::ResetLayers();
  EXPECT_TRUE(On(3).empty());
  EXPECT_FLOAT_EQ(vexel::GetLayer(2)->_Alpha, 1);
}

}  // namespace
}  // namespace tavik
