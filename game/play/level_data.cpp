/*
 * Builds a level's settings: parses its time text, loads its two sounds in place of earlier ones,
 * and turns spawn flags into enemy rows aimed at the screen centre.
 */
#include "game/play/level_data.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/resources/loader.h"
#include "engine/platform/numbers.h"
#include "engine/platform/text_to_int.h"
#include "game/play/enemy.h"

namespace tavik {

int TLevelData::DummyFunction1(int) { return 0; }

int TLevelData::DummyFunction2() { return 0; }

void TLevelData::Clear() {
  vexel::DropAudio(LevelVoice);
  vexel::DropAudio(LevelFinishSound);
}

void TLevelData::SetLevelTime(const std::string& text) {
  std::string time = text;
  // "1.30" becomes "1:30" and reads 60 * 1 + 30 = 90; "45" has no colon and reads 45.
  std::replace(time.begin(), time.end(), '.', ':');
  const auto colon = time.find(':');
  if (colon == std::string::npos) {
    LevelTime = vexel::TextToInt(time);
    return;
  }
  LevelTime = 60 * vexel::TextToInt(std::string_view(time).substr(0, colon)) +
              vexel::TextToInt(std::string_view(time).substr(colon + 1));
}

void TLevelData::SetLevelVoice(const std::string& source, float volume) {
  vexel::DropAudio(LevelVoice);
  LevelVoice = vexel::CreateSound(source, volume);
  vexel::TLoader::ClearAll();
}

void TLevelData::SetLevelFinishSound(const std::string& source, float volume) {
  vexel::DropAudio(LevelFinishSound);
  LevelFinishSound = vexel::CreateSound(source, volume);
  vexel::TLoader::ClearAll();
}

void TLevelData::AddEnemy(const std::shared_ptr<TEnemyData>& kind, int flags) {
  const float r = kind->CollisionRadius;
  float x = 1;
  float y = 1;
  if (flags & SPAWNCENTRE) {
    x = 512;
    y = 384;
  }
  if (flags & SPAWNTOP) {
    y = -r;
  } else if (flags & SPAWNBOTTOM) {
    y = 768 + r;
  }
  if (flags & SPAWNLEFT) {
    x = -r;
  } else if (flags & SPAWNRIGHT) {
    x = 1024 + r;
  }
  // With SPAWNTOP | SPAWNLEFT and radius 20 the row starts at (-20, -20) and heads along
  // atan2(404, 532), about 37.2 degrees, truncated to 37. With no flags the row stays at (1, 1).
  const int heading = vexel::Trunc(vexel::ATan2Deg(384 - y, 512 - x));
  EnemyData.push_back({TEnemy::Find(kind), vexel::Trunc(x), vexel::Trunc(y), heading});
}

const std::vector<TLevelData::SpawnRow>& TLevelData::GetEnemiesData() const { return EnemyData; }

}  // namespace tavik
