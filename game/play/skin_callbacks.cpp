/*
 * Puts the creature's sprite through engine effects when a skin is put on, taken off or died in.
 * Each callback returns a delay in ms that matches its longest effect. The dying and
 * berserk-removal shows add short-lived sprites on the creature's own layer. Those sprites end
 * themselves through Fx_AutoRemove, so nothing here cleans them up.
 */
#include "game/play/skin_callbacks.h"

#include <vector>

#include "game/play/layer_of.h"
#include "game/play/player.h"
#include "game/play/skin_values.h"

namespace tavik {
namespace {

// A null sound is skipped, so a skin can go without one.
void Play(const std::shared_ptr<vexel::TAudio>& sound, int delay) {
  if (sound) sound->Play(delay);
}

}  // namespace

int UseTavikSkin(TPlayer& player) {
  vexel::TSprite& sprite = *player.Sprite;
  sprite.Scale(1);
  sprite.Alpha(1);
  // The clear comes after the reset, so an effect still running from another skin cannot override
  // full size and opacity.
  sprite.Fx_Clear("ALL");
  return 0;
}

int DieTavikSkin(TPlayer& player) {
  const vexel::TSprite& sprite = *player.Sprite;
  // The sprite is only hidden; the reference above still gives the pieces its position and layer.
  player.Sprite->Hide();
  // Each piece starts 10 px out along its diagonal: for dx -1, dy 1 at (300, 200) that is (290,
  // 210). Fx_Move is given 60 times the same direction.
  FX_DiePiece("DIE1", 500, sprite, -1, -1);
  FX_DiePiece("DIE2", 500, sprite, 1, -1);
  FX_DiePiece("DIE3", 500, sprite, -1, 1);
  FX_DiePiece("DIE4", 500, sprite, 1, 1);
  Play(TavikDyingSound, 0);
  return 500;
}

void FX_DiePiece(const std::string& frame, int time, const vexel::TSprite& sprite, int dx, int dy) {
  const vexel::SpritePtr piece = vexel::TSprite::New()->AttachToLayer(LayerOf(sprite));
  piece->SetImageSheet(PlayerSheet);
  piece->SetFrames(std::vector<std::string>{frame});
  piece->Position(sprite._X + 10.0f * dx, sprite._Y + 10.0f * dy);
  piece->Fx_ScaleTo(0.2f, 0.2f, 2, 2, time, 0);
  piece->Fx_Move(60.0f * dx, 60.0f * dy, 0, -1, 0);
  piece->Fx_AutoRemove(time);
}

int UseBerserkSkin(TPlayer& player) {
  vexel::TSprite& sprite = *player.Sprite;
  sprite.Alpha(1);
  // The sprite starts squashed at 0.5 x 0.7 and grows back to 1 over 500 ms; the clear keeps
  // leftover effects from fighting that.
  sprite.Scale(0.5f, 0.7f);
  sprite.Fx_Clear("ALL");
  sprite.Fx_ScaleTo(1, 1, 11, 11, 500, 0);
  Play(BerserkOnSound, 0);
  return 0;
}

int RemoveBerserkSkin(TPlayer& player) {
  vexel::TSprite& sprite = *player.Sprite;
  // Every time in this show is chosen so that it ends at 1500 ms. That is also the afterimage's
  // removal time, the end sound's delay and the value returned.
  sprite.Fx_Scale(1, 1, 0.8f, 0.8f, 100, 1200, 0);
  sprite.Fx_ScaleTo(0.5f, 0.6f, 0, 0, 300, 1200);
  sprite.Fx_AlphaFade(0, 50, 1450);
  const vexel::SpritePtr afterimage = vexel::TSprite::New()->AttachToLayer(LayerOf(sprite));
  // Reads player.NextSkin, so it must be set before this runs.
  afterimage->SetImageSheet(player.NextSkin->Sheet);
  afterimage->SetFrames(*player.NextSkin->AnimWalk);
  // Snapped to the creature's sprite, the afterimage stays over it while one fades to 0 and the
  // other to 1, both over 50 ms from 1450.
  afterimage->Fx_SnapObject(player.Sprite, 0, 0, 1, -1, 0);
  afterimage->Alpha(0);
  afterimage->Fx_AlphaFade(1, 50, 1450);
  afterimage->Fx_AutoRemove(1500);
  Play(BerserkOffSound, 1500);
  return 1500;
}

}  // namespace tavik
