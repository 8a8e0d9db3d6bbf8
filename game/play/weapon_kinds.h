// DefineWeaponKinds: the weapon and trail kinds of the start-up's
// gameplay-data definition. Each kind, in a fixed order, gets its frames
// cut on the weapon sheet (the trails on the player sheet), is defined
// once, and puts its item on the two skins by their rules.
// Depends on the weapon kinds, game/play/player_skin,
// game/play/skin_values. Main thread only.
#pragma once

namespace tavik {

// Needs the two sheets and the skins "TAVIK" and "BERSERK" (DefineSkins);
// raises TPlayerSkin::Find's error without them.
void DefineWeaponKinds();

}  // namespace tavik
