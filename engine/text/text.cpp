/*
 * Builds, measures, draws and copies a text entity, and passes its ripple and disturb effects to
 * the grid helpers. SetText and LoadFont both end in Measure, so the width and height follow the
 * last change, but only while a font is set. Draw hands the text, flags, line spacing and grid to
 * the font. Grid effects start through Begin as CUSTOM effects and are stepped by StepGridFx.
 */
#include "engine/text/text.h"

#include "engine/scene/layer.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/numbers.h"
#include "engine/drawing/vexel2d.h"
#include "engine/drawing/vexel2d_driver.h"

namespace vexel {

namespace {

constexpr int kGridSize = 50;

}  // namespace

TextPtr TText::New() {
  TextPtr text = NewThing<TText>();
  // Every new text gets a square grid of kGridSize columns and rows.
  text->Splitter.SetDeformLater(kGridSize, kGridSize);
  return text;
}

void TText::Measure() {
  if (Font == nullptr) return;
  TextWidth = Font->GetTextWidth(Text, Flags, Splitter);
  TextHeight = Trunc(Font->_Height);
}

int TText::SetText(int lineSpace, const std::string& text, int flags) {
  LineSpace = lineSpace;
  Text = text;
  Flags = flags;
  Measure();
  return 0;
}

int TText::LoadFont(const std::string& source, int flags, const std::string& charset, int cellWidth,
                    int cellHeight) {
  Font = TFontImage::New()->Load(source, flags, charset, cellWidth, cellHeight);
  Measure();
  return 0;
}

void TText::Draw() {
  // The alpha test below is exact, so any nonzero product, however small, still goes through the
  // full drawing setup.
  if (_Visible == 0 || Font == nullptr) return;
  const float alpha = _Alpha * LayerAlpha;
  if (alpha == 0) return;
  SetBlend(_Blend);
  platform::SetAlpha(alpha);
  platform::SetColor(_RGB[0], _RGB[1], _RGB[2]);
  Vexel2D::SetTransform(_Angle, _ScaleX, _ScaleY);
  platform::SetRotation(Rot);
  Font->Draw(LineSpace, Text, _X, _Y, Flags, Splitter);
}

EntityPtr TText::Copy() {
  TextPtr copy = New();
  copy->SetEntity(*this);
  copy->Font = Font;
  copy->Text = Text;
  copy->Flags = Flags;
  copy->LineSpace = LineSpace;
  // Only the grid's column and row counts are passed on, not this text's current offsets; Measure
  // is not called for the copy.
  copy->Splitter.SetDeformLater(Splitter.deformx, Splitter.deformy);
  return copy->AttachToLayer(0);
}

FxPtr TText::Fx_Ripple(float amplitude, float waves, float speed, int duration, int delay) {
  return Begin(NewGridFx(FXRIPPLE, amplitude, waves, speed), "CUSTOM", duration, delay);
}

FxPtr TText::Fx_Disturb(float amplitude, float waves, float speed, int duration, int delay) {
  return Begin(NewGridFx(FXDISTURB, amplitude, waves, speed), "CUSTOM", duration, delay);
}

// Which record kinds move the grid is decided inside StepGridFx.
void TText::Fx_UpdateCustom(tTHING_FX& record) { StepGridFx(record, Splitter); }

}  // namespace vexel
