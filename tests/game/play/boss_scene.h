// The enemy playfield with the boss world's six sounds as recorded tones
// and no boss hit heard yet, and helpers to put a boss on the field, to
// call one step of its cycle, and to find the effect sprites it leaves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/play/boss.h"
#include "game/play/world_table.h"
#include "tests/game/play/enemy_scene.h"

namespace tavik::testing {

class BossScene : public EnemyScene {
 protected:
  BossScene() {
    DadozHitTime = 0;
    for (auto* sound : Sounds()) *sound = Tone();
  }
  ~BossScene() override {
    for (auto* sound : Sounds()) *sound = nullptr;
  }

  static std::vector<std::shared_ptr<vexel::TAudio>*> Sounds() {
    return {&DadozShootSound, &DadozHitSound,  &DadozDieSound,
            &HoleOpenSound,   &HoleCloseSound, &EvilToxicSound};
  }

  // A boss at (x, y) after one 10 ms frame: shown, and its first update,
  // which made its attack record, has run.
  EnemyDataPtr Boss(float x, float y) {
    const EnemyDataPtr boss = TEnemy::CreateBubble(0, 0, EnemyDadoz, 90, 0, 1.0f);
    boss->Sprite->Position(x, y);
    Step(10);
    EXPECT_EQ(GetDadozAttack(*boss, 0)->CreatedTime, Now());
    return boss;
  }

  // Runs the cycle's step now, whatever time has passed.
  static void StepNow(TEnemyData& boss, int mode) {
    const AttackPtr attack = GetDadozAttack(boss, 0);
    attack->Mode = mode;
    attack->Timer = Now() - 100;
    UpdateDadoz(boss);
  }

  // The sprites on the layer whose frame name starts with the prefix.
  static std::vector<vexel::SpritePtr> Sprites(int layer, const std::string& prefix) {
    std::vector<vexel::SpritePtr> found;
    for (const vexel::EntityPtr& entity : vexel::GetLayer(layer)->_EntityList.Snapshot()) {
      const auto sprite = std::dynamic_pointer_cast<vexel::TSprite>(entity);
      if (!sprite || sprite->ImageFrames.empty()) continue;
      if (sprite->ImageFrames[0]->Name.rfind(prefix, 0) == 0) found.push_back(sprite);
    }
    return found;
  }

  // The live enemies of the kind, in list order.
  static std::vector<EnemyDataPtr> Live(const EnemyDataPtr& kind) {
    std::vector<EnemyDataPtr> found;
    for (const EnemyDataPtr& enemy : TEnemy::EnemyList().Snapshot()) {
      if (enemy->UID == kind->UID) found.push_back(enemy);
    }
    return found;
  }

  // The engine times at which the sound was started.
  std::vector<int> PlayTimes(const std::shared_ptr<vexel::TAudio>& sound) const {
    std::vector<int> times;
    for (const auto& record : audio_->RecordsOf(vexel::platform::AudioOperation::Kind::kPlay)) {
      if (record.operation.channel == sound->Channel->Id()) times.push_back(record.time);
    }
    return times;
  }
};

}  // namespace tavik::testing
