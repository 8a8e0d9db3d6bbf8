// TItemData: an item kind, or a dropped item (a copy of its kind with an
// icon sprite on the playfield), or an item held in one of the player's
// channels. A held item with a Duration runs out by TimeOver; its actions
// run when it is eaten, when its time is over and when its channel drops
// everything. Weapon items carry the firing record their bullets call back
// into.
// Depends on engine/sprite, engine/image_sheet, engine/audio,
// game/play/list_link, game/play/weapon_data. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/images/image_sheet.h"
#include "engine/images/sprite.h"
#include "game/play/list_link.h"
#include "game/play/weapon_data.h"

namespace tavik {

class TPlayer;
class TItemData;
using ItemDataPtr = std::shared_ptr<TItemData>;

class TItemData : public vexel::Object, public std::enable_shared_from_this<TItemData> {
 public:
  // An action of the item for the player that holds or eats it.
  using ItemFunction = int (*)(TPlayer& player, const ItemDataPtr& item);

  // A Duration that never runs out.
  static constexpr int kForever = 2147483647;

  // Added to the skin's collision radius for the pick-up, and the margin
  // outside the screen at which dropped items wrap around.
  static inline int PickupMargin = 22;

  TItemData();

  // The kind's identity; copies keep it.
  std::string UID;
  // Its place in a player channel's item list.
  ListLink Link;
  // The icon while it lies on the playfield.
  vexel::SpritePtr Sprite;
  // The player channel the eaten item occupies.
  int Channel = 0;
  // Kind name; the icon frame is Label + "ICON".
  std::string Label;
  // Rises from the creature when eaten.
  std::string ShowLabel;
  int Points = 0;
  vexel::ImageSheetPtr ImageSheet;
  // ms in effect after eating; 0 instant; kForever never runs out.
  int Duration = 0;
  // Engine time it was eaten.
  int ItemTimer = 0;
  // Not 0 while the player's skin holds the item paused.
  int PauseTimer = 0;
  WeaponDataPtr WeaponData;
  std::shared_ptr<vexel::TAudio> EatSound;
  // When set, the eat sound is the object this program-wide value holds at
  // the moment of eating (a sound that each attract cycle makes again); it
  // takes EatSound's place.
  const std::shared_ptr<vexel::TAudio>* EatSoundSlot = nullptr;
  // Alternative eat sounds; the n-th plays with odds 1 in RandomEatFlags[n].
  std::vector<std::shared_ptr<vexel::TAudio>> RandomEatSound;
  std::vector<int> RandomEatFlags;
  ItemFunction FunctionStart = &DummyCall;
  ItemFunction FunctionEnd = &DummyCall;
  ItemFunction RemoveAll = &DummyCall;

  static int DummyCall(TPlayer& player, const ItemDataPtr& item);

  // Off the playfield: out of the dropped-item list, the icon shrinking
  // away over 100 ms.
  void Remove();
  // The pick-up test of a dropped item: the first player whose creature is
  // closer (truncated) than PickupMargin plus its skin's collision radius
  // eats it. An icon hidden or gone is not eaten. Returns 0.
  int Update();
  // 1 once a running item has been held longer than its Duration; never
  // while paused or for kForever.
  int TimeOver() const;
  // A new item of this kind (same UID) with its settings; its weapon
  // record is a copy whose master bullet belongs to the new item.
  ItemDataPtr Copy();
  // Takes the settings of src (not UID, Link, Sprite or the timers); a
  // weapon record of src is copied. Returns 0.
  int Set(const TItemData& src);
  // The sound of CreateSound(source, volume, channel) as EatSound; raises
  // the audio manager's errors. Returns 0.
  int SetEatSound(const vexel::SoundSource& source, float volume,
                  vexel::platform::AudioChannelPtr channel = nullptr);
  // One more alternative eat sound with odds 1 in odds. Returns 0.
  int AddRandomEatSound(int odds, const vexel::SoundSource& source, float volume,
                        vexel::platform::AudioChannelPtr channel = nullptr);
  // One alternative sound picked at random plays when its odds come up;
  // otherwise the eat sound, when there is one. Returns 0.
  int PlayEatSound();

  static float GetDistance(int a, int b);
};

}  // namespace tavik
