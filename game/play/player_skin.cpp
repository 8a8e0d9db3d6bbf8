/*
 * Registry of skins by upper-case label, with the parts a skin is built from. Its items are sorted
 * into lists by rule: active, removed, paused, and overriding with an optional normal item. Its
 * hit, walk and shoot frame arrays are loaded from its sheet. NewSkin appends to the process-wide
 * list; Find returns the first skin with the label, so a later skin with the same label is never
 * found.
 */
#include "game/play/player_skin.h"

#include "engine/platform/error.h"
#include "engine/platform/text.h"

namespace tavik {

vexel::OrderedList<TPlayerSkin>& TPlayerSkin::SkinList() {
  // One list for the process, made on the first call.
  static vexel::OrderedList<TPlayerSkin> list;
  return list;
}

int TPlayerSkin::DummyFunction(TPlayer&) { return 0; }

void TPlayerSkin::AddItem(const ItemDataPtr& item) { ActiveItems.push_back(item); }

void TPlayerSkin::AddItem(const ItemDataPtr& item, const std::string& rule) {
  if (rule == "REMOVE") {
    RemoveItems.push_back(item);
  } else if (rule == "PAUSE") {
    PauseItems.push_back(item);
  } else {
    // Any rule other than exactly "REMOVE" or "PAUSE" (case counts) becomes an override with no
    // normal item.
    OverrideItems.push_back({item, nullptr});
  }
}

void TPlayerSkin::AddItem(const ItemDataPtr& item, const ItemDataPtr& normal) {
  OverrideItems.push_back({item, normal});
}

PlayerSkinPtr TPlayerSkin::NewSkin(const std::string& label) {
  auto skin = std::make_shared<TPlayerSkin>();
  skin->Label = vexel::Upper(label);
  SkinList().PushBack(skin);
  return skin;
}

PlayerSkinPtr TPlayerSkin::Find(const std::string& label) {
  const std::string wanted = vexel::Upper(label);
  PlayerSkinPtr found;
  SkinList().ForEach([&](const PlayerSkinPtr& skin) {
    // Returning true carries on through the list; returning false stops at the first match.
    if (skin->Label != wanted) return true;
    found = skin;
    return false;
  });
  // The error names the upper-cased label.
  if (!found) throw vexel::Error("Skin " + wanted + " not found");
  return found;
}

FrameArrayPtr TPlayerSkin::Frames(const char* operation,
                                  const std::vector<std::string>& names) const {
  // Sheet must be set before any of the frame setters; the error names the setter that was called.
  if (!Sheet) throw vexel::Error(std::string("TPlayerSkin:") + operation + " - Sheet not defined");
  // Each call makes a new shared array, so the player's identity test on shown frames matches only
  // this exact array.
  return std::make_shared<const FrameArray>(Sheet->GetFrames(names));
}

void TPlayerSkin::SetAnimHit(const std::vector<std::string>& names) {
  AnimHit = Frames("SetAnimHit", names);
}

void TPlayerSkin::SetAnimWalk(const std::vector<std::string>& names) {
  AnimWalk = Frames("SetAnimWalk", names);
}

void TPlayerSkin::SetAnimShoot(const std::vector<std::string>& names) {
  AnimShoot = Frames("SetAnimShoot", names);
}

}  // namespace tavik
