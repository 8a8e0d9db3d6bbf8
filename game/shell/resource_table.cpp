/*
 * Holds the fixed list of every file the game registers with the resource loader. Each entry has a
 * group name, a pack path and a flag for early unpacking. RegisterResources walks the list in
 * order, so loading order within a group is the table's order. It needs ResourcePrefix to be set
 * first, because the prefix becomes part of every registered path. ResourceTable gives read-only
 * access to the same entries without registering anything.
 */
#include "game/shell/resource_table.h"

#include "engine/resources/loader.h"
#include "game/shell/program_values.h"

namespace tavik {
namespace {

// GAME 7 and 8 (the game font and the logo) are wanted before the display
// opens, so they are unpacked as soon as loading ends; GAME 83 registers
// 33's path a second time, which the loader's first-wins lookup shrugs off.
constexpr ResourceEntry kResources[] = {
    {"GUI", "media\\splash\\image\\splash_baselayout1.png", 0},
    {"GUI", "media\\splash\\image\\splash_baselayout2.png", 0},
    {"GUI", "media\\splash\\image\\splash_font.png", 0},
    {"GUI", "media\\splash\\audio\\splash_rollover.ogg", 0},
    {"GUI", "media\\splash\\audio\\splash_click.ogg", 0},
    {"GUIINTRO", "media\\splash\\audio\\orbanex_sound.ogg", 0},
    {"INTRO", "media\\intro\\image\\intro_font.png", 0},
    {"INTRO", "media\\intro\\image\\story_image1.png", 0},
    {"INTRO", "media\\intro\\image\\story_image2.png", 0},
    {"INTRO", "media\\intro\\image\\story_image3.png", 0},
    {"INTRO", "media\\intro\\audio\\orbanex_slide.ogg", 0},
    {"INTRO", "media\\intro\\audio\\intro.ogg", 0},
    {"INTRO", "media\\intro\\audio\\swish01.ogg", 0},
    {"INTRO", "media\\intro\\audio\\swish02.ogg", 0},
    {"INTRO", "media\\intro\\audio\\swish03.ogg", 0},
    {"INTRO", "media\\intro\\audio\\intro_scene_01.ogg", 0},
    {"INTRO", "media\\intro\\audio\\intro_scene_02.ogg", 0},
    {"INTRO", "media\\intro\\audio\\intro_scene_03.ogg", 0},
    {"GAME", "media\\game\\audio\\menu.ogg", 0},
    {"GAME", "media\\game\\audio\\button.ogg", 0},
    {"GAME", "media\\game\\audio\\start.ogg", 0},
    {"GAME", "media\\game\\audio\\highscore.ogg", 0},
    {"GAME", "media\\game\\audio\\quit.ogg", 0},
    {"GAME", "media\\game\\audio\\byebye.ogg", 0},
    {"GAME", "media\\game\\image\\font_tavik.png", 1},
    {"GAME", "media\\game\\image\\tavik_logo.png", 1},
    {"GAME", "media\\game\\image\\power_ups.png", 0},
    {"GAME", "media\\game\\image\\enemy_bonus.png", 0},
    {"GAME", "media\\game\\image\\background_world_1.png", 0},
    {"GAME", "media\\game\\image\\background_world_2.png", 0},
    {"GAME", "media\\game\\image\\background_world_3.png", 0},
    {"GAME", "media\\game\\image\\background_world_4.png", 0},
    {"GAME", "media\\game\\image\\background_world_5.png", 0},
    {"GAME", "media\\game\\image\\background_world_6.png", 0},
    {"GAME", "media\\game\\audio\\bonus_appears.ogg", 0},
    {"GAME", "media\\game\\audio\\tavik_shoot.ogg", 0},
    {"GAME", "media\\game\\audio\\xtraweapon01.ogg", 0},
    {"GAME", "media\\game\\audio\\xtraweapon02.ogg", 0},
    {"GAME", "media\\game\\audio\\xtraweapon03.ogg", 0},
    {"GAME", "media\\game\\audio\\xtraweapon04.ogg", 0},
    {"GAME", "media\\game\\audio\\bubble_hit.ogg", 0},
    {"GAME", "media\\game\\audio\\bonus_eat.ogg", 0},
    {"GAME", "media\\game\\audio\\spark_explode.ogg", 0},
    {"GAME", "media\\game\\audio\\special_shield.ogg", 0},
    {"GAME", "media\\game\\audio\\funny_eat.ogg", 0},
    {"GAME", "media\\game\\audio\\funny_eat_burp.ogg", 0},
    {"GAME", "media\\game\\audio\\bonus_star.ogg", 0},
    {"GAME", "media\\game\\audio\\freeze.ogg", 0},
    {"GAME", "media\\game\\audio\\bubble_explode.ogg", 0},
    {"GAME", "media\\game\\audio\\projectile_bounce.ogg", 0},
    {"GAME", "media\\game\\audio\\world_song_01.ogg", 0},
    {"GAME", "media\\game\\audio\\switch_sound.ogg", 0},
    {"GAME", "media\\game\\audio\\eggrelease.ogg", 0},
    {"GAME", "media\\game\\audio\\eggbonus.ogg", 0},
    {"GAME", "media\\game\\audio\\eggplosion.ogg", 0},
    {"GAME", "media\\game\\audio\\special_shockwave.ogg", 0},
    {"GAME", "media\\game\\audio\\ghost_appears.ogg", 0},
    {"GAME", "media\\game\\audio\\ghost_destroyed.ogg", 0},
    {"GAME", "media\\game\\audio\\timer_last5seconds.ogg", 0},
    {"GAME", "media\\game\\audio\\clock_alarm.ogg", 0},
    {"GAME", "media\\game\\audio\\timer_timeover.ogg", 0},
    {"GAME", "media\\game\\audio\\toxic_explode.ogg", 0},
    {"GAME", "media\\game\\audio\\evilmotts_shoot.ogg", 0},
    {"GAME", "media\\game\\audio\\bubble_repulsion.ogg", 0},
    {"GAME", "media\\game\\audio\\switch_pause.ogg", 0},
    {"GAME", "media\\game\\audio\\pause.ogg", 0},
    {"GAME", "media\\game\\audio\\sound_on.ogg", 0},
    {"GAME", "media\\game\\audio\\sound_off.ogg", 0},
    {"GAME", "media\\game\\audio\\holeopen.ogg", 0},
    {"GAME", "media\\game\\audio\\holeclose.ogg", 0},
    {"GAME", "media\\game\\audio\\eviltoxic.ogg", 0},
    {"GAME", "media\\game\\audio\\special_bonus.ogg", 0},
    {"GAME", "media\\game\\audio\\world_01.ogg", 0},
    {"GAME", "media\\game\\audio\\world_02.ogg", 0},
    {"GAME", "media\\game\\audio\\world_03.ogg", 0},
    {"GAME", "media\\game\\audio\\world_04.ogg", 0},
    {"GAME", "media\\game\\audio\\world_05.ogg", 0},
    {"GAME", "media\\game\\audio\\level_01.ogg", 0},
    {"GAME", "media\\game\\audio\\level_02.ogg", 0},
    {"GAME", "media\\game\\audio\\level_03.ogg", 0},
    {"GAME", "media\\game\\audio\\level_04.ogg", 0},
    {"GAME", "media\\game\\audio\\level_05.ogg", 0},
    {"GAME", "media\\game\\audio\\bonusround.ogg", 0},
    {"GAME", "media\\game\\audio\\evilmotts_laugh.ogg", 0},
    {"GAME", "media\\game\\audio\\evilmotts_hit.ogg", 0},
    {"GAME", "media\\game\\audio\\evilmotts_die.ogg", 0},
    {"GAME", "media\\game\\audio\\finished_level.ogg", 0},
    {"GAME", "media\\game\\audio\\finished_world.ogg", 0},
    {"GAME", "media\\game\\audio\\gameover.ogg", 0},
    {"GAME", "media\\game\\audio\\bonus_round.ogg", 0},
    {"GAME", "media\\game\\audio\\toxic_round.ogg", 0},
    {"GAME", "media\\game\\audio\\well_done_moveonefloorup.ogg", 0},
    {"GAME", "media\\game\\audio\\keep_your_spirits_up.ogg", 0},
    {"GAME", "media\\game\\audio\\your_brainpower.ogg", 0},
    {"GAME", "media\\game\\audio\\another_triumph.ogg", 0},
    {"GAME", "media\\game\\audio\\mottsiscoming.ogg", 0},
    {"GAME", "media\\game\\audio\\awesome_overcome.ogg", 0},
    {"GAME", "media\\game\\audio\\game_over.ogg", 0},
    {"GAME", "media\\game\\audio\\ohno_toxicbubbles.ogg", 0},
    {"GAME", "media\\game\\audio\\performance_recorded.ogg", 0},
    {"GAME", "media\\game\\audio\\world_song_01.ogg", 0},
    {"GAME", "media\\game\\audio\\world_song_02.ogg", 0},
    {"GAME", "media\\game\\audio\\world_song_03.ogg", 0},
    {"GAME", "media\\game\\audio\\world_song_04.ogg", 0},
    {"GAME", "media\\game\\audio\\world_song_05.ogg", 0},
    {"GAME", "media\\game\\audio\\endboss.ogg", 0},
    {"GAME", "media\\game\\audio\\tavik_hit.ogg", 0},
    {"GAME", "media\\game\\audio\\tavik_dying.ogg", 0},
    {"GAME", "media\\game\\audio\\berserk_on.ogg", 0},
    {"GAME", "media\\game\\audio\\berserk_off.ogg", 0},
};

}  // namespace

// The span views the static array itself, so it stays valid for the whole run and reflects the
// table's order exactly.
std::span<const ResourceEntry> ResourceTable() { return kResources; }

// Call only after ResourcePrefix holds its final value: lookups add the same prefix, so a prefix
// changed later would make every lookup miss. Calling this twice registers every entry again.
int RegisterResources() {
  // Table order is kept, so each group's files are queued in the order they are listed, and a
  // repeated path is met second.
  for (const ResourceEntry& entry : kResources) {
    // The registered name is the prefix followed by the path, with its backslashes as they are.
    // For example, a prefix "pack/" gives "pack/media\\game\\image\\tavik_logo.png".
    const auto record = vexel::TLoader::ToLoad(entry.group, ResourcePrefix + entry.path);
    // Any nonzero flag sets RunUnpack to 1. An entry with 0 leaves the record's flag as the loader
    // made it.
    if (entry.unpack != 0) record->RunUnpack = 1;
  }
  // Nothing here can fail or report a failure, so the result is always 0.
  return 0;
}

}  // namespace tavik
