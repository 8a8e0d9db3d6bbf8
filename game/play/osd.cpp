/*
 * Fades the layer numbered Layer: each call clears any running alpha fade first, so two fades
 * never overlap, and Fade records which way it last went.
 */
#include "game/play/osd.h"

#include "engine/scene/layer.h"
#include "engine/platform/numbers.h"

namespace tavik {

void TOSD::FadeIn(float duration, int delay) {
  auto layer = vexel::GetLayer(Layer);
  layer->Fx_Clear("ALPHAFADE");
  layer->Fx_AlphaFade(1.0f, vexel::Trunc(duration), delay);
  Fade = 0;
}

void TOSD::FadeOut(float alpha, int duration, int delay) {
  auto layer = vexel::GetLayer(Layer);
  layer->Fx_Clear("ALPHAFADE");
  layer->Fx_AlphaFade(alpha, duration, delay);
  Fade = 1;
}

}  // namespace tavik
