// TPlayerSkin: the creature's current form: its frames, collision radius,
// contact damage, hit rules, the callbacks run when it is put on, taken off
// and at game over, and the rules for which items stay active, are paused
// or are taken away while it is worn. Skins are made once at start-up by
// NewSkin and live in SkinList; the player puts them on (TPlayer::SetSkin).
// Depends on engine/audio, engine/image_sheet, game/play/item_data. Main
// thread only.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/images/image_data.h"
#include "engine/images/image_sheet.h"
#include "engine/scene/ordered_list.h"
#include "engine/platform/object.h"
#include "game/play/item_data.h"

namespace tavik {

class TPlayer;
class TPlayerSkin;
using PlayerSkinPtr = std::shared_ptr<TPlayerSkin>;

// A skin's frame array. Arrays are told apart by identity, not by their
// frames: one skin may use a single frame for all three.
using FrameArray = std::vector<vexel::ImageDataPtr>;
using FrameArrayPtr = std::shared_ptr<const FrameArray>;

class TPlayerSkin : public vexel::Object {
 public:
  using SkinFunction = int (*)(TPlayer& player);
  // [skin item, normal item]: while the skin is worn the first stands in
  // for the second.
  using OverridePair = std::array<ItemDataPtr, 2>;

  // Every skin, in creation order.
  static vexel::OrderedList<TPlayerSkin>& SkinList();

  // Upper-case name, the key for Find.
  std::string Label;
  FrameArrayPtr AnimHit = std::make_shared<FrameArray>();
  FrameArrayPtr AnimWalk = std::make_shared<FrameArray>();
  FrameArrayPtr AnimShoot = std::make_shared<FrameArray>();
  vexel::ImageSheetPtr Sheet;
  // For touching enemies and items and for the wall bounce; 0: the
  // creature touches nothing.
  float CollisionRadius = 0;
  // What the creature's touch costs an enemy.
  int Damage = 0;
  // Run when the skin is put on.
  SkinFunction UseSkin = &DummyFunction;
  // Run when the skin is to be taken off; returns the length in ms of its
  // removal show (0: the change happens at once).
  SkinFunction RemoveSkin = &DummyFunction;
  // Run at game over; returns the state machine's next-state time.
  SkinFunction Die = &DummyFunction;
  // Played when an enemy touches the creature.
  std::shared_ptr<vexel::TAudio> HitSound;
  // 1 invulnerable, 2 knock-back, 4 the touch does not hurt the enemy, 16
  // passed to the enemy's Kill when the touch kills it; 8 means nothing.
  int HitMode = 0;
  // Items usable in this skin; weapons fire only when there is one.
  std::vector<ItemDataPtr> ActiveItems;
  // Kinds taken away when the skin is put on.
  std::vector<ItemDataPtr> RemoveItems;
  // Kinds paused while the skin is worn.
  std::vector<ItemDataPtr> PauseItems;
  std::vector<OverridePair> OverrideItems;

  static int DummyFunction(TPlayer& player);

  // The item as usable in this skin.
  void AddItem(const ItemDataPtr& item);
  // rule "REMOVE": the kind is taken away when the skin is put on;
  // "PAUSE": it is paused while the skin is worn. Any other text names no
  // item: the pair [item, null], which the skin change passes over.
  void AddItem(const ItemDataPtr& item, const std::string& rule);
  // The pair [item, normal]: item stands in for normal while the skin is
  // worn.
  void AddItem(const ItemDataPtr& item, const ItemDataPtr& normal);

  // A new skin labelled in upper case, appended to SkinList.
  static PlayerSkinPtr NewSkin(const std::string& label);
  // The first skin of that label, upper-cased; raises vexel::Error "Skin "
  // + the upper-cased label + " not found" when there is none.
  static PlayerSkinPtr Find(const std::string& label);

  // The Sheet's frames of those names; raise "TPlayerSkin:SetAnimHit -
  // Sheet not defined" (and so on) without a Sheet, and the sheet's
  // GetFrames error for a name it lacks.
  void SetAnimHit(const std::vector<std::string>& names);
  void SetAnimWalk(const std::vector<std::string>& names);
  void SetAnimShoot(const std::vector<std::string>& names);

 private:
  FrameArrayPtr Frames(const char* operation, const std::vector<std::string>& names) const;
};

}  // namespace tavik
