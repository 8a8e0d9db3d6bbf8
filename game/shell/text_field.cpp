/*
 * Drives one menu label as two texts that share label, position, scale and layer: Text with a
 * shadow, and TextBright tinted, additive and transparent at rest. SetText and SetScale set both
 * texts. Initialize attaches them, sets the label again and delays their showing. ResetFX clears
 * the hover and click effects and eases both texts back to rest.
 */
#include "game/shell/text_field.h"

#include "engine/text/font_image.h"
#include "engine/platform/text.h"

namespace tavik {
namespace {

constexpr int kTextFlags = vexel::kFontCentre | vexel::kFontShadow;
constexpr int kBrightFlags = vexel::kFontCentre | vexel::kFontTint;
// The blend mode given to TextBright so that it adds light to Text beneath it.
constexpr int kAdditive = 4;
// Quick in, quick out: the easing both texts return to rest with.
constexpr int kRestCurve = 16;

}  // namespace

int TTextField::RGB(const vexel::RGBColor& colour) {
  _RGB = colour;
  Text->RGB(colour);
  return 0;
}

int TTextField::SetText(const std::string& label, const vexel::FontPtr& font) {
  Label = vexel::Upper(label);
  TextBright->SetText(0, Label, kBrightFlags);
  Text->SetText(0, Label, kTextFlags);
  if (font) {
    TextBright->Font = font;
    Text->Font = font;
  }
  return 0;
}

int TTextField::SetPosition(float x, float y) {
  Text->Position(x, y);
  TextBright->Position(x, y);
  return 0;
}

int TTextField::SetScale(float x, float y) {
  Text->Scale(x, y);
  TextBright->Scale(x, y);
  // The default is read back from Text rather than taken from x and y, so ResetFX returns to the
  // scale the text ended up with.
  DefaultScaleX = Text->_ScaleX;
  DefaultScaleY = Text->_ScaleY;
  return 0;
}

int TTextField::Initialize(int delay) {
  TextBright->AttachToLayer(Layer);
  // The label is set again after attaching, with the same flags as SetText.
  TextBright->SetText(0, Label, kBrightFlags);
  TextBright->Alpha(0);
  TextBright->Blend(kAdditive);
  TextBright->Hide();
  TextBright->Fx_AutoShow(delay);
  // Attached second, Text goes beneath the bright copy.
  Text->Alpha(1);
  Text->AttachToLayer(Layer);
  Text->SetText(0, Label, kTextFlags);
  Text->Hide();
  Text->Fx_AutoShow(delay);
  return 0;
}

int TTextField::Hide() {
  Text->Hide();
  TextBright->Hide();
  return 0;
}

int TTextField::ResetFX() {
  Text->Fx_Clear("ALL");
  // Text eases back to alpha 1 and TextBright to 0, both over 500 ms, as is the scale; the colours
  // take 300 ms.
  Text->Fx_AlphaFade(1, 500, 0);
  Text->Fx_ScaleTo(DefaultScaleX, DefaultScaleY, kRestCurve, kRestCurve, 500, 0);
  Text->Fx_ColorFade(_RGB, 300, 0);
  TextBright->Fx_Clear("ALL");
  TextBright->Fx_AlphaFade(0, 500, 0);
  TextBright->Fx_ScaleTo(DefaultScaleX, DefaultScaleY, kRestCurve, kRestCurve, 500, 0);
  TextBright->Fx_ColorFade({255, 255, 255}, 300, 0);
  Overlay = 0;
  return 0;
}

}  // namespace tavik
