// TFieldGroup: the clickable fields of one menu: adding, placing in a
// centred column, showing, hiding, removing, and the per-frame hover and
// click test against the menu cursor, which calls the group's MouseOver
// and MouseClick effects. Depends on game/shell/text_field, engine/entity.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/entity.h"
#include "game/shell/text_field.h"

namespace tavik {

using FieldEffect = std::function<int(TTextField&)>;

class TFieldGroup {
 public:
  // In the order of AddField.
  std::vector<TextFieldPtr> Fields;
  // The layer that new fields are drawn on.
  int FieldLayer = 6;
  // The largest font height added, truncated.
  int FontHeight = 0;
  // 1 while clicks are accepted.
  int MouseClickEnabled = 0;
  // Called when the cursor enters a field and when a field is clicked.
  FieldEffect MouseOver = DummyCall;
  FieldEffect MouseClick = DummyCall;

  // The effect that does nothing. Returns 0.
  static int DummyCall(TTextField& field);

  // Accepts clicks and puts every field on its layer, shown after delay ms.
  int Initialize(int delay);
  // Shows every field's texts after delay ms.
  int Show(int delay);
  int Hide();
  // Takes every field's texts off their layers and empties Fields.
  int Remove();
  int ResetFX();
  // A hidden field on FieldLayer with the label and action, appended.
  // FontHeight grows to the font's height; a null font leaves it.
  TextFieldPtr AddField(const vexel::FontPtr& font, const std::string& label, FieldAction click);
  // Places the fields in a column centred at x 512, slightly below the
  // middle of the screen, 1.3 font heights apart. Returns 0.
  int SortPositions();
  // The hover and click test of one frame against the cursor: the first
  // visible field under the cursor with hits != 0 (while clicks are
  // accepted) gets its effects cleared and MouseClick, and is returned at
  // once; a field the cursor enters gets MouseOver, one it has left
  // ResetFX. Null when nothing was clicked or there is no cursor.
  TextFieldPtr CheckCollision(const vexel::tENTITY* cursor, int hits);
  // The same test with the cursor at (x, y), where a click was made.
  TextFieldPtr CheckCollision(float x, float y, int hits);
  // The first visible field under (x, y) while clicks are accepted, with
  // no effect started; null otherwise.
  TextFieldPtr FieldAt(float x, float y) const;
};

}  // namespace tavik
