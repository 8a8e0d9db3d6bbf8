// The frames of the enemies' sheet (the built pack's enemy_bonus.png) that
// the bubbles, the toxic bubbles and the boss are drawn with, cut where the
// game cuts them.
#pragma once

#include "engine/image_sheet.h"

namespace tavik::testing {

inline void CutEnemyFrames(vexel::TImageSheet& sheet) {
  const struct {
    const char* name;
    int x, y, w, h;
  } frames[] = {{"BIGBUBBLE", 0, 0, 192, 192},          {"MEDIUMBUBBLE", 192, 0, 128, 128},
                {"TINYBUBBLE", 320, 0, 64, 64},         {"TOXICBUBBLE", 320, 64, 64, 64},
                {"SMALLBUBBLE", 192, 128, 96, 96},      {"TOXICBUB", 320, 128, 64, 64},
                {"SPOTLIGHT", 352, 352, 64, 64},        {"TOXICRAY", 384, 64, 32, 64},
                {"MOTTSBUBBLE", 0, 224, 224, 224},      {"MOTTSSMOKE1", 224, 320, 64, 64},
                {"MOTTSSMOKE2", 288, 320, 64, 64},      {"MOTTSSMOKE3", 224, 384, 64, 64},
                {"MOTTSSMOKE4", 288, 384, 64, 64},      {"MOTTSBULLETBUBBLE", 352, 224, 64, 64},
                {"MOTTSTOXICBUBBLE", 352, 288, 64, 64}, {"MOTTSTOXICHOLE", 224, 224, 96, 96},
                {"MOTTSTOXICWARP", 352, 416, 64, 32}};
  for (const auto& f : frames) sheet.SetImage(f.name, f.x, f.y, f.w, f.h);
}

}  // namespace tavik::testing
