#include "game/shell/field_group.h"

#include <algorithm>

#include "engine/platform/numbers.h"

namespace tavik {
namespace {

constexpr float kRowSpacing = 1.3f;

// Strictly inside a box of w x h centred on the field's text.
bool IsOver(const vexel::TText& text, float x, float y) {
  const float w = static_cast<float>(vexel::Trunc(text.TextWidth * std::max(1.0f, text._ScaleX)));
  const float h = static_cast<float>(vexel::Trunc(text.TextHeight * std::max(1.0f, text._ScaleY)));
  const float dx = text._X + w * 0.5f - x;
  const float dy = text._Y + h * 0.5f - y;
  return 0 < dx && dx < w && 0 < dy && dy < h;
}

}  // namespace

int TFieldGroup::DummyCall(TTextField&) { return 0; }

int TFieldGroup::Initialize(int delay) {
  MouseClickEnabled = 1;
  for (const TextFieldPtr& field : Fields) field->Initialize(delay);
  return 0;
}

int TFieldGroup::Show(int delay) {
  for (const TextFieldPtr& field : Fields) {
    field->Text->Fx_AutoShow(delay);
    field->TextBright->Fx_AutoShow(delay);
  }
  return 0;
}

int TFieldGroup::Hide() {
  for (const TextFieldPtr& field : Fields) field->Hide();
  return 0;
}

int TFieldGroup::Remove() {
  for (const TextFieldPtr& field : Fields) {
    field->Text->Remove();
    field->TextBright->Remove();
  }
  Fields.clear();
  return 0;
}

int TFieldGroup::ResetFX() {
  for (const TextFieldPtr& field : Fields) field->ResetFX();
  return 0;
}

TextFieldPtr TFieldGroup::AddField(const vexel::FontPtr& font, const std::string& label,
                                   FieldAction click) {
  auto field = std::make_shared<TTextField>();
  field->Layer = FieldLayer;
  field->SetText(label, font);
  field->Click = std::move(click);
  field->Hide();
  Fields.push_back(field);
  if (font) FontHeight = std::max(FontHeight, vexel::Trunc(font->_Height));
  return field;
}

int TFieldGroup::SortPositions() {
  const float step = FontHeight * kRowSpacing;
  float y = (768 - static_cast<float>(Fields.size()) * step) * 0.55f;
  for (const TextFieldPtr& field : Fields) {
    field->SetPosition(512, y);
    y += step;
  }
  return 0;
}

TextFieldPtr TFieldGroup::CheckCollision(const vexel::tENTITY* cursor, int hits) {
  if (cursor == nullptr) return nullptr;
  return CheckCollision(cursor->_X, cursor->_Y, hits);
}

TextFieldPtr TFieldGroup::CheckCollision(float x, float y, int hits) {
  // Clicks count only while the group accepts them. A count is gated, not
  // masked, so that two clicks within one frame still count.
  if (MouseClickEnabled != 1) hits = 0;
  // An effect may add or remove fields; the walk keeps to this frame's.
  const std::vector<TextFieldPtr> fields = Fields;
  for (const TextFieldPtr& field : fields) {
    if (field->Text->_Visible == 0) continue;
    if (IsOver(*field->Text, x, y)) {
      if (hits != 0) {
        // A click counts where it was made, which the cursor may never
        // have reached: the field eases back once the cursor is elsewhere,
        // as a hovered one does.
        field->Overlay = 1;
        field->Text->Fx_Clear("ALL");
        field->TextBright->Fx_Clear("ALL");
        MouseClick(*field);
        return field;
      }
      if (field->Overlay == 0) {
        field->Overlay = 1;
        field->Text->Fx_Clear("ALL");
        field->TextBright->Fx_Clear("ALL");
        MouseOver(*field);
      }
    } else if (field->Overlay != 0) {
      field->ResetFX();
    }
  }
  return nullptr;
}

TextFieldPtr TFieldGroup::FieldAt(float x, float y) const {
  if (MouseClickEnabled != 1) return nullptr;
  for (const TextFieldPtr& field : Fields) {
    if (field->Text->_Visible != 0 && IsOver(*field->Text, x, y)) return field;
  }
  return nullptr;
}

}  // namespace tavik
