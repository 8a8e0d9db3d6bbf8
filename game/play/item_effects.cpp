// The star burst and the rising label of eaten items.
#include <string>
#include <vector>

#include "engine/platform/numbers.h"
#include "game/play/item_kinds.h"
#include "game/play/layer_of.h"
#include "game/shell/program_values.h"

namespace tavik {

// Ten stars at 36-degree steps cover the full circle, all moving outward at the same speed; each
// shrinks over 200 ms after an 800 ms delay, so it vanishes just as the 1000 ms removal comes.
int FX_StarBurst(const vexel::TSprite& sprite) {
  const int layer = LayerOf(sprite);
  for (int i = 0; i < 10; ++i) {
    const vexel::SpritePtr star = vexel::TSprite::New()->AttachToLayer(layer);
    star->GoFront();
    star->SetImageSheet(EnemyBonusSheet);
    star->SetFrames(std::vector<std::string>{"STAR"});
    star->Blend(4);
    star->Position(sprite._X, sprite._Y);
    star->Fx_ScaleTo(0, 0, 0, 0, 200, 800);
    star->Fx_AlphaFade(0.5f, 500, 500);
    star->Fx_AutoRemove(1000);
    star->Fx_Move(static_cast<float>(vexel::CosDeg(36.0 * i) * 200),
                  static_cast<float>(vexel::SinDeg(36.0 * i) * 200), 0, -1, 0);
  }
  return 0;
}

// The fade to 0 starts at 1300 ms and takes 200, ending at the 1500 ms removal; two layers up puts
// the text above the sprite's own layer.
vexel::TextPtr ShowItemLabel(const std::string& text, const vexel::TSprite& sprite) {
  const vexel::TextPtr label = vexel::TText::New();
  label->AttachToLayer(LayerOf(sprite) + 2);
  label->Scale(0.6f);
  label->Font = GameFont;
  label->SetText(0, text, 9);
  label->Position(sprite._X, sprite._Y - 20);
  label->Fx_Move(0, -30, 0, -1, 0);
  label->Fx_AlphaFade(0, 200, 1300);
  label->Fx_AutoRemove(1500);
  return label;
}

}  // namespace tavik
