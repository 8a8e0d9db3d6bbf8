// TText: a text entity on a layer, drawn with a bitmap font: menu fields,
// banners, the score, the clock, the end-of-game messages. It keeps the
// measured width and height of its text for the callers' layout, and a
// 50 x 50 deformation grid (one row per line, one column per character)
// that its ripple and disturb effects move.
//
// The text is drawn at its position _X, _Y, the middle of the first
// line's height: offset effects (shake, wave, orbit) do not move a text.
// A text without a font draws nothing.
//
// Depends on engine/entity, engine/font_image, engine/deform_fx,
// engine/grid_fx, engine/layer (LayerAlpha), engine/vexel2d and the
// platform's drawing state. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/effects/deform_fx.h"
#include "engine/scene/entity.h"
#include "engine/text/font_image.h"
#include "engine/effects/grid_fx.h"

namespace vexel {

class TText;
using TextPtr = std::shared_ptr<TText>;

class TText : public tENTITY, public LiveCount<TText> {
 public:
  static constexpr float FXRIPPLE = kGridFxRipple;
  static constexpr float FXDISTURB = kGridFxDisturb;

  // Shared: one font may serve many texts, and outlives them.
  FontPtr Font;
  int LineSpace = 0;
  // Lines separated by carriage returns.
  std::string Text;
  // The font's drawing flags.
  int Flags = 0;
  // Measured width of Text as one line, in pixels.
  int TextWidth = 0;
  // The font's glyph height, truncated.
  int TextHeight = 0;
  // 50 columns x 50 rows, all offsets 0 until an effect moves them.
  DEFORM_FX Splitter;

  // A new text in no layer, already in ThingList.
  static TextPtr New();

  // Stores the three; with a font, measures the text again. Without one
  // the measures keep their values.
  int SetText(int lineSpace, const std::string& text, int flags);
  // Font = a new font loaded with these arguments (raising its errors);
  // then the current text is measured.
  int LoadFont(const std::string& source, int flags, const std::string& charset, int cellWidth,
               int cellHeight);
  // Skipped when hidden or when alpha times the layer's alpha is exactly
  // 0; otherwise blend, alpha, colour, transform and rotation are set and
  // the font draws the text.
  void Draw() override;
  // A text with this one's font (shared), text, flags and line spacing,
  // unmeasured until its next SetText, its grid of the same size unmoved,
  // first in this one's layer.
  EntityPtr Copy() override;
  // Start a ripple or a disturbance of Splitter, as NewGridFx describes
  // them. Duration and delay in ms (-1: until cleared).
  FxPtr Fx_Ripple(float amplitude, float waves, float speed, int duration, int delay);
  FxPtr Fx_Disturb(float amplitude, float waves, float speed, int duration, int delay);
  // Steps a ripple or disturbance on Splitter; other effects are left
  // alone.
  void Fx_UpdateCustom(tTHING_FX& record) override;

 private:
  void Measure();
};

}  // namespace vexel
