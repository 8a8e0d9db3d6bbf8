// The hover and click effects of menu fields, and the trail of small stars
// behind the menu cursor. The field group clears both texts' effects before
// it calls an effect, and the field's ResetFX undoes it when the cursor
// leaves. Depends on game/shell/text_field, game/shell/text_table (the
// texts of YES and OK), game/shell/rand_range and engine/shape. Main thread
// only.
#pragma once

#include "engine/scene/entity.h"
#include "game/shell/text_field.h"

namespace tavik {

// Hover of the main and options menus: the field swells, the bright copy
// shimmers. Each effect returns 0.
int FX_FieldOver(TTextField& field);
// Hover of the escape menu: as FX_FieldOver, tinted orange for YES and
// green for the rest.
int FX_EscapeFieldOver(TTextField& field);
// Hover of the score entry: a flatter swell, green for OK.
int FX_ScoreEntryFieldOver(TTextField& field);
// Click of the main, options and escape menus.
int FX_FieldClick(TTextField& field);
// Click of the score entry.
int FX_ScoreEntryFieldClick(TTextField& field);

// Leaves a fading star on the cursor's layer whenever the cursor is 10
// pixels or more from the last star; the star trails the cursor and is gone
// after 400 ms. Called by every menu once a frame. Returns 0.
int FX_CursorStars(const vexel::EntityPtr& cursor);

}  // namespace tavik
