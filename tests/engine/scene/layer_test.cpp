/*
 * Tests the numbered layers that hold and draw entities, and how entities join, leave and move
 * among them. Marked entities append their names to the shared drawn vector when drawn, so the
 * fixture's Draw, which clears it and runs tLAYER::DrawAll, returns the draw order. Tests compare
 * that order with the calls made on layers, entities and groups.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/entity.h"
#include "engine/scene/group.h"
#include "engine/scene/layer.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/error.h"
#include "tests/support/frame_driver.h"

namespace vexel {
namespace {

// Shared by every Marked entity; cleared before each test and each Draw.
std::vector<std::string> drawn;

// An entity that notes its name, the drawing origin and the layer's alpha
// when drawn, and leaves a colour and rotation of its own behind.
class Marked : public tENTITY {
 public:
  explicit Marked(std::string name) : name(std::move(name)) {}
  std::string name;
  float origin_x = 0;
  float origin_y = 0;
  float layer_alpha = 0;
  void Draw() override {
    drawn.push_back(name);
    platform::GetOrigin(origin_x, origin_y);
    layer_alpha = LayerAlpha;
    platform::SetColor(1, 2, 3);
    platform::SetAlpha(0.25f);
    platform::SetRotation(45);
  }
};

// Builds a Marked entity through NewThing and attaches it at once, so the given layer draws it.
std::shared_ptr<Marked> Make(const std::string& name, int layer) {
  auto entity = NewThing<Marked>(name);
  entity->AttachToLayer(layer);
  return entity;
}

class LayerTest : public ::testing::Test {
 protected:
  void SetUp() override { drawn.clear(); }
  std::vector<std::string> Draw() {
    drawn.clear();
    tLAYER::DrawAll();
    return drawn;
  }
  testing::FrameDriver driver;
};

using Names = std::vector<std::string>;

TEST_F(LayerTest, AttachingPutsEachEntityBeneathTheOthers) {
  auto a = Make("A", 2);
  auto b = Make("B", 2);
  auto c = Make("C", 2);
  // Each attach goes beneath the earlier ones, so the last attached is drawn first. GoFront makes
  // B drawn last and GoBack makes it drawn first.
  EXPECT_EQ(Draw(), (Names{"C", "B", "A"}));
  b->GoFront();
  EXPECT_EQ(Draw(), (Names{"C", "A", "B"}));
  b->GoBack();
  EXPECT_EQ(Draw(), (Names{"B", "C", "A"}));
  // GetFirst is the one drawn first and GetThis counts from 0, so index 3 of three is null.
  EXPECT_EQ(tLAYER::Get(2)->GetFirst(), b);
  EXPECT_EQ(tLAYER::Get(2)->GetLast(), a);
  EXPECT_EQ(tLAYER::Get(2)->GetThis(1), c);
  EXPECT_EQ(tLAYER::Get(2)->GetThis(3), nullptr);
}

TEST_F(LayerTest, LayersDrawInNumberOrderAndAHiddenLayerDrawsNothing) {
  Make("top", 9);
  Make("bottom", 1);
  Make("middle", 5);
  EXPECT_EQ(Draw(), (Names{"bottom", "middle", "top"}));
  tLAYER::Get(5)->Hide();
  EXPECT_EQ(Draw(), (Names{"bottom", "top"}));
  tLAYER::Get(9)->Remove();  // a layer is only hidden
  EXPECT_EQ(Draw(), (Names{"bottom"}));
  EXPECT_EQ(tLAYER::Get(9)->_EntityList.Size(), 1);
}

TEST_F(LayerTest, EntitiesDrawRelativeToTheirLayerWhichRestoresTheState) {
  auto entity = Make("E", 4);
  auto layer = tLAYER::Get(4);
  layer->_Xend = 25;
  layer->_Yend = -5;
  layer->Alpha(0.5f);
  platform::SetOrigin(3, 4);
  platform::SetColor(10, 20, 30);
  platform::SetAlpha(0.75f);
  platform::SetRotation(10);
  Draw();
  // The origin is the layer's _Xend and _Yend alone, 25 and -5, not added to the 3, 4 set before.
  EXPECT_FLOAT_EQ(entity->origin_x, 25);
  EXPECT_FLOAT_EQ(entity->origin_y, -5);
  EXPECT_FLOAT_EQ(entity->layer_alpha, 0.5f);
  float x = 0;
  float y = 0;
  // Marked leaves its own colour, alpha and rotation behind, yet all four settings read as set
  // before Draw.
  platform::GetOrigin(x, y);
  EXPECT_FLOAT_EQ(x, 3);
  EXPECT_FLOAT_EQ(y, 4);
  int r = 0;
  int g = 0;
  int b = 0;
  platform::GetColor(r, g, b);
  EXPECT_EQ((RGBColor{r, g, b}), (RGBColor{10, 20, 30}));
  EXPECT_FLOAT_EQ(platform::GetAlpha(), 0.75f);
  EXPECT_FLOAT_EQ(platform::GetRotation(), 10);
}

TEST_F(LayerTest, AttachToLayerZeroUsesTheCurrentOrTheOwnLayer) {
  SetLayer(4);
  EXPECT_EQ(GetCurrentLayer(), 4);
  auto a = Make("A", 0);
  auto b = Make("B", 0);
  EXPECT_EQ(a->_Layer.lock(), tLAYER::Get(4));
  EXPECT_EQ(Draw(), (Names{"B", "A"}));
  SetLayer(1);
  a->AttachToLayer(0);  // back to the bottom of layer 4
  EXPECT_EQ(Draw(), (Names{"A", "B"}));
  a->Layer(7);
  // Layer 7 draws after layer 4, so A comes last and layer 4 keeps only B.
  EXPECT_EQ(Draw(), (Names{"B", "A"}));
  EXPECT_EQ(tLAYER::Get(4)->_EntityList.Size(), 1);
}

TEST_F(LayerTest, NumbersOutsideOneToTenRaiseTheLayerError) {
  auto entity = tENTITY::New();
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"GetLayer(11)", [] { GetLayer(11); }},
      {"GetLayer(0)", [] { GetLayer(0); }},
      {"SetLayer(-1)", [] { SetLayer(-1); }},
      {"AttachToLayer(11)", [&] { entity->AttachToLayer(11); }},
      {"Layer(0)", [&] { entity->Layer(0); }},
  };
  for (const auto& [name, call] : calls) {
    try {
      call();
      ADD_FAILURE() << name << " raised nothing";
    } catch (const Error& error) {
      EXPECT_STREQ(error.what(), "Available layers = 1 to 10") << name;
    }
  }
  // After the failed calls the entity reads as removed, and the rejected SetLayer(-1) leaves the
  // current layer at 1.
  EXPECT_EQ(entity->Removed(), 1);
  EXPECT_EQ(GetCurrentLayer(), 1);
}

TEST_F(LayerTest, RemovingAnEntityTakesItOutOfEverything) {
  auto entity = Make("E", 3);
  entity->Fx_AutoShow(1000);
  entity->Remove();
  EXPECT_EQ(entity->Removed(), 1);
  EXPECT_EQ(entity->_Visible, 0);
  EXPECT_TRUE(entity->_EffectList.Empty());
  EXPECT_FALSE(ThingList().Contains(entity.get()));
  EXPECT_TRUE(tLAYER::Get(3)->_EntityList.Empty());
  // A second Remove raises nothing.
  entity->Remove();
  EXPECT_EQ(Draw(), Names{});
}

TEST_F(LayerTest, RemoveAllEntityEmptiesTheSceneAndShowsTheLayers) {
  Make("A", 1);
  Make("B", 10);
  tTHING::New();
  tLAYER::Get(10)->Fx_AutoHide(500);
  tLAYER::Get(6)->Hide();
  // Hidden layer 6 and the autohide on layer 10 are undone: every layer is shown again with no
  // effects.
  tLAYER::RemoveAllEntity();
  EXPECT_EQ(Draw(), Names{});
  for (int number = 1; number <= 10; ++number) {
    EXPECT_EQ(tLAYER::Get(number)->_Visible, 1);
    EXPECT_TRUE(tLAYER::Get(number)->_EffectList.Empty());
  }
  // Only the layers stay in the scene: they are hidden, never taken out.
  EXPECT_EQ(ThingList().Size(), 11);
}

TEST_F(LayerTest, LayerPauseReachesItsEntitiesButNotItself) {
  auto entity = Make("E", 2);
  const FxPtr own = tLAYER::Get(2)->Fx_AutoHide(100);
  const FxPtr theirs = entity->Fx_AutoHide(100);
  tLAYER::Get(2)->Fx_Pause("ALL");
  // Pausing ALL on the layer pauses its entity's effect but leaves the layer's own running;
  // resuming by name restarts the entity's effect.
  EXPECT_EQ(own->pause, 0);
  EXPECT_NE(theirs->pause, 0);
  tLAYER::Get(2)->Fx_Resume("autohide");
  EXPECT_EQ(theirs->pause, 0);
}

TEST_F(LayerTest, CopyJoinsTheSourcesLayerBeneathAndSharesNoEffects) {
  auto source = Make("S", 5);
  source->Position(10, 20);
  source->Fx_AutoHide(100);
  const EntityPtr copy = source->Copy();
  // The copy is first in the source's layer, so drawn beneath it, with the position but none of
  // the effects.
  EXPECT_EQ(tLAYER::Get(5)->GetFirst(), copy);
  EXPECT_FLOAT_EQ(copy->_X, 10);
  EXPECT_TRUE(copy->_EffectList.Empty());
  EXPECT_TRUE(ThingList().Contains(copy.get()));
}

TEST_F(LayerTest, GroupsPassOperationsOnAndCopyRecordsPerMember) {
  auto a = tENTITY::New();
  auto b = tENTITY::New();
  const GroupPtr group = tGROUP::Load({a, b});
  const FxPtr record = group->Fx_AutoHide(50);
  ASSERT_EQ(a->_EffectList.Size(), 1);
  // Each member gets a record of its own, neither the one returned nor the other member's, and the
  // group keeps none.
  EXPECT_NE(a->_EffectList.First(), record);
  EXPECT_NE(a->_EffectList.First(), b->_EffectList.First());
  EXPECT_TRUE(group->_EffectList.Empty());
  group->Hide();
  EXPECT_EQ(a->_Visible + b->_Visible, 0);
  group->Remove();
  EXPECT_FALSE(ThingList().Contains(a.get()));
  // Removing the group takes its members out of the scene list but leaves the group itself in.
  EXPECT_TRUE(ThingList().Contains(group.get()));
}

}  // namespace
}  // namespace vexel
