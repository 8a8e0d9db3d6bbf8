// TTextField: one clickable label of a menu, drawn as a normal text and an
// additive bright copy over it; the hover and click effects work on both.
// Depends on engine/text, engine/font_image. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/rgb_color.h"
#include "engine/text/text.h"

namespace tavik {

class TGameMenu;
class TTextField;
using TextFieldPtr = std::shared_ptr<TTextField>;
// A field's action, run by its menu; a non-zero result ends the menu.
using FieldAction = std::function<int(TGameMenu&)>;

class TTextField {
 public:
  int Layer = 6;
  // The text shown, upper case.
  std::string Label;
  // The normal colour, which ResetFX returns to.
  vexel::RGBColor _RGB{255, 255, 255};
  // The scale that ResetFX returns to.
  float DefaultScaleX = 1;
  float DefaultScaleY = 1;
  vexel::TextPtr Text = vexel::TText::New();
  // Drawn additively over Text.
  vexel::TextPtr TextBright = vexel::TText::New();
  // 1 while the cursor is over the field.
  int Overlay = 0;
  FieldAction Click;

  // The normal colour, given to Text at once. Returns 0.
  int RGB(const vexel::RGBColor& colour);
  // Label = the label upper-cased, set on both texts (centred; Text with a
  // shadow, TextBright tinted); a font that is not null then becomes both
  // texts' font. Returns 0.
  int SetText(const std::string& label, const vexel::FontPtr& font);
  int SetPosition(float x, float y);
  // Scales both texts and keeps Text's resulting scale as the default.
  int SetScale(float x, float y);
  // Puts both texts on Layer, the bright copy transparent and additive
  // over the normal one, both hidden until delay ms from now. Returns 0.
  int Initialize(int delay);
  int Hide();
  // Ends every effect of both texts and eases them back to the default
  // scale, the normal colour and their resting alphas; Overlay = 0.
  int ResetFX();
};

}  // namespace tavik
