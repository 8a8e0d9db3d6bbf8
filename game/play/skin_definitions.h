// DefineSkins: the part of the start-up's gameplay-data definition that
// makes the weapon sheet, the player sheet with the creature's frames, the
// skins' sounds and the two skins "TAVIK" and "BERSERK". The weapon and
// item kinds defined after it add their items to the skins.
// Depends on game/play/player_skin, game/play/skin_values,
// game/shell/program_values (the game font and the resource prefix). Main
// thread only.
#pragma once

namespace tavik {

// Needs the game font and the registered, loaded "power_ups.png" and the
// four skin sounds; raises the sheet's and the audio manager's errors.
void DefineSkins();

}  // namespace tavik
