/*
 * Names the rectangles of the enemy and bonus sheet, one row per frame, and cuts them in table
 * order. Bubbles, toxic parts, the boss with its smoke, the item icons and three spotlight rows
 * share the sheet.
 */
#include "game/play/enemy_bonus_frames.h"

namespace tavik {

namespace {

// "SPOTLIGHT" is defined three times; the last rectangle stands.
constexpr vexel::SheetFrame kEnemyBonusFrames[] = {
    {"TINYBUBBLE", 320, 0, 64, 64},
    {"SPOTLIGHT", 384, 128, 64, 64},
    {"SMALLBUBBLE", 192, 128, 96, 96},
    {"MEDIUMBUBBLE", 192, 0, 128, 128},
    {"BIGBUBBLE", 0, 0, 192, 192},
    {"TOXICBUBBLE", 320, 64, 64, 64},
    {"TOXICBUB", 320, 128, 64, 64},
    {"SPOTLIGHT", 320, 192, 64, 64},
    {"TOXICRAY", 384, 64, 32, 64},
    {"MOTTSBUBBLE", 0, 224, 224, 224},
    {"SPOTLIGHT", 352, 352, 64, 64},
    {"MOTTSSMOKE1", 224, 320, 64, 64},
    {"MOTTSSMOKE2", 288, 320, 64, 64},
    {"MOTTSSMOKE3", 224, 384, 64, 64},
    {"MOTTSSMOKE4", 288, 384, 64, 64},
    {"MOTTSBULLETBUBBLE", 352, 224, 64, 64},
    {"MOTTSTOXICBUBBLE", 352, 288, 64, 64},
    {"MOTTSTOXICHOLE", 224, 224, 96, 96},
    {"MOTTSTOXICWARP", 352, 416, 64, 32},
    {"YELLOWSTARICON", 0, 448, 64, 64},
    {"PURPLESTARICON", 64, 448, 64, 64},
    {"GREENSTARICON", 128, 448, 64, 64},
    {"DIAMONDICON", 192, 448, 64, 64},
    {"HEARTICON", 256, 448, 64, 64},
    {"STAR", 448, 384, 64, 64},
    {"TIMEICON", 320, 448, 64, 64},
    {"FREEZEICON", 384, 448, 64, 64},
    {"RANDOMICON", 448, 448, 64, 64},
    {"BONUSICON", 384, 0, 64, 64},
};

}  // namespace

// The sheet is changed in place; names looked up elsewhere, such as BONUSICON and TOXICBUBBLE, get
// their rectangles from this table.
void CutEnemyBonusFrames(vexel::TImageSheet& sheet) {
  vexel::CutFrames(sheet, kEnemyBonusFrames);
}

}  // namespace tavik
