// The two skins as the start-up defines them, finding a skin by its label,
// and the errors of a skin without a sheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/skin_callbacks.h"
#include "tests/game/play/player_scene.h"
#include "tests/support/error_of.h"

namespace tavik::testing {
namespace {

using vexel::testing::ErrorOf;

using PlayerSkins = PlayerScene;

// Reads each frame's Name in the array's order, so an animation can be compared as a plain list of
// strings; it dereferences the array pointer, so that pointer must not be null.
std::vector<std::string> Names(const FrameArrayPtr& frames) {
  std::vector<std::string> names;
  for (const auto& frame : *frames) names.push_back(frame->Name);
  return names;
}

// Both skins are looked up by label, and each value the start-up gives them is checked: the sheet,
// radius, damage, hit mode, sound, the three callbacks and the frame arrays.
TEST_F(PlayerSkins, TheNormalAndTheBerserkSkinHoldTheirRules) {
  const PlayerSkinPtr tavik = TPlayerSkin::Find("TAVIK");
  EXPECT_EQ(tavik->Sheet, PlayerSheet);
  // The creature's sheet is the same object as the game font's image sheet, so creature frames
  // come out of the font picture.
  EXPECT_EQ(PlayerSheet, GameFont->ImageSheet);
  EXPECT_FLOAT_EQ(tavik->CollisionRadius, 25);
  EXPECT_EQ(tavik->Damage, 0);
  EXPECT_EQ(tavik->HitMode, 10);
  EXPECT_EQ(tavik->HitSound, TavikHitSound);
  EXPECT_EQ(tavik->UseSkin, &UseTavikSkin);
  EXPECT_EQ(tavik->RemoveSkin, &TPlayerSkin::DummyFunction);
  EXPECT_EQ(tavik->Die, &DieTavikSkin);
  // The walk runs up from WALK0 to WALK7 and back down to WALK1, which is 14 frames, so when it
  // loops neither end frame is shown twice in a row.
  EXPECT_EQ(Names(tavik->AnimWalk),
            (std::vector<std::string>{"WALK0", "WALK1", "WALK2", "WALK3", "WALK4", "WALK5", "WALK6",
                                      "WALK7", "WALK6", "WALK5", "WALK4", "WALK3", "WALK2",
                                      "WALK1"}));
  EXPECT_EQ(Names(tavik->AnimHit), (std::vector<std::string>{"HIT1", "HIT2"}));
  // The shoot animation starts on a walk frame before its two shoot frames.
  EXPECT_EQ(Names(tavik->AnimShoot), (std::vector<std::string>{"WALK1", "SHOOT1", "SHOOT2"}));

  const PlayerSkinPtr berserk = TPlayerSkin::Find("BERSERK");
  EXPECT_EQ(berserk->Sheet, WeaponSheet);
  EXPECT_FLOAT_EQ(berserk->CollisionRadius, 46);
  EXPECT_EQ(berserk->Damage, 10);
  EXPECT_EQ(berserk->HitMode, 17);
  EXPECT_EQ(berserk->HitSound, nullptr);
  EXPECT_EQ(berserk->UseSkin, &UseBerserkSkin);
  EXPECT_EQ(berserk->RemoveSkin, &RemoveBerserkSkin);
  EXPECT_EQ(berserk->Die, &TPlayerSkin::DummyFunction);
  // Each of the three berserk animations holds only the weapon sheet's single WALK frame.
  for (const auto& frames : {berserk->AnimWalk, berserk->AnimHit, berserk->AnimShoot}) {
    EXPECT_EQ(Names(frames), std::vector<std::string>{"WALK"});
  }
  // One frame, three arrays: the skin change tells them apart.
  EXPECT_NE(berserk->AnimWalk, berserk->AnimHit);
  EXPECT_NE(berserk->AnimHit, berserk->AnimShoot);
  // The berserk skin brings no active or override items of its own.
  EXPECT_TRUE(berserk->ActiveItems.empty() && berserk->OverrideItems.empty());
}

// Each case gives the pixel rectangle a named frame is cut from. WALK1 and WALK5 share a
// rectangle, the DIE frames are 32 px against 64 for the rest, and the weapon sheet's WALK is 128
// px.
TEST_F(PlayerSkins, TheCreaturesFramesAreCutFromTheFontPicture) {
  const struct {
    const vexel::ImageSheetPtr* sheet;
    const char* frame;
    vexel::PixelRect rect;
  } cases[] = {
      {&PlayerSheet, "WALK1", {64, 384, 64, 64}},  {&PlayerSheet, "WALK5", {64, 384, 64, 64}},
      {&PlayerSheet, "WALK7", {192, 384, 64, 64}}, {&PlayerSheet, "HIT2", {64, 448, 64, 64}},
      {&PlayerSheet, "SHOOT2", {192, 448, 64, 64}}, {&PlayerSheet, "DIE3", {384, 480, 32, 32}},
      {&PlayerSheet, "DIE4", {416, 480, 32, 32}},  {&WeaponSheet, "WALK", {192, 320, 128, 128}},
  };
  for (const auto& c : cases) {
    // The trace names the frame in a failure, since every case fails at the same lines.
    SCOPED_TRACE(c.frame);
    const vexel::ImageDataPtr frame = (*c.sheet)->GetFrame(c.frame);
    // Stops this case before a missing frame is dereferenced below.
    ASSERT_TRUE(frame);
    const vexel::PixelRect rect = (*c.sheet)->SourceRect(*frame);
    EXPECT_FLOAT_EQ(rect.x, c.rect.x);
    EXPECT_FLOAT_EQ(rect.y, c.rect.y);
    EXPECT_FLOAT_EQ(rect.w, c.rect.w);
    EXPECT_FLOAT_EQ(rect.h, c.rect.h);
  }
  EXPECT_EQ(WeaponSheet->Label, "WEAPONSHEET");
  EXPECT_TRUE(TavikDyingSound && BerserkOnSound && BerserkOffSound);
}

// Find upper-cases the label before the lookup, so "berserk" and "Tavik" both match, and the error
// shows the upper-cased NOSUCH.
TEST_F(PlayerSkins, FindIgnoresCaseAndNamesTheMissingSkin) {
  EXPECT_EQ(TPlayerSkin::Find("berserk")->Label, "BERSERK");
  EXPECT_EQ(TPlayerSkin::Find("Tavik")->Label, "TAVIK");
  EXPECT_EQ(ErrorOf([] { TPlayerSkin::Find("nosuch"); }), "Skin NOSUCH not found");
}

TEST_F(PlayerSkins, FramesNeedASheet) {
  // NewSkin upper-cases its label too, and the new skin has no sheet.
  const PlayerSkinPtr bare = TPlayerSkin::NewSkin("bare");
  EXPECT_EQ(bare->Label, "BARE");
  EXPECT_EQ(ErrorOf([&] { bare->SetAnimHit({"HIT1"}); }),
            "TPlayerSkin:SetAnimHit - Sheet not defined");
  EXPECT_EQ(ErrorOf([&] { bare->SetAnimWalk({"WALK0"}); }),
            "TPlayerSkin:SetAnimWalk - Sheet not defined");
  EXPECT_EQ(ErrorOf([&] { bare->SetAnimShoot({"SHOOT1"}); }),
            "TPlayerSkin:SetAnimShoot - Sheet not defined");
  // The failed setters leave the frame arrays allocated but empty, which is why they can be
  // dereferenced here.
  EXPECT_TRUE(bare->AnimHit->empty() && bare->AnimWalk->empty() && bare->AnimShoot->empty());
}

TEST_F(PlayerSkins, ItemRulesSortAnItemByItsRule) {
  const PlayerSkinPtr skin = TPlayerSkin::NewSkin("RULES");
  auto active = std::make_shared<TItemData>();
  auto removed = std::make_shared<TItemData>();
  auto paused = std::make_shared<TItemData>();
  auto normal = std::make_shared<TItemData>();
  skin->AddItem(active);
  skin->AddItem(removed, "REMOVE");
  skin->AddItem(paused, "PAUSE");
  // With two items, AddItem records a pair in OverrideItems in the order given. Using active again
  // here does not add it to ActiveItems a second time.
  skin->AddItem(active, normal);
  EXPECT_EQ(skin->ActiveItems, std::vector<ItemDataPtr>{active});
  EXPECT_EQ(skin->RemoveItems, std::vector<ItemDataPtr>{removed});
  EXPECT_EQ(skin->PauseItems, std::vector<ItemDataPtr>{paused});
  ASSERT_EQ(skin->OverrideItems.size(), 1u);
  EXPECT_EQ(skin->OverrideItems[0][0], active);
  EXPECT_EQ(skin->OverrideItems[0][1], normal);
}

}  // namespace
}  // namespace tavik::testing
