#include "game/play/homing_spark_weapons.h"

#include "game/play/plain_guns.h"
#include "game/shell/program_values.h"

namespace tavik {

void TTavikWeapon::New() {
  Fill({"TAVIK", CHANNEL, 8000, &FireButtonDown, 150, 0, 2, 20, 7, 0, 4000, true, &ItemEatSound});
}

void TSparkWeapon::New() {
  Fill({"SPARK", CHANNEL, 10000, &FireButtonDown, 500, 0, 11, 100, 0, 0, 2000, true,
        &ItemEatSound});
}

}  // namespace tavik
