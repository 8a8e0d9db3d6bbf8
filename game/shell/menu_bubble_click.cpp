#include "game/shell/menu_bubble_click.h"

#include "game/play/enemy.h"
#include "game/play/enemy_data.h"
#include "game/shell/menu_bubbles.h"
#include "game/shell/rand_range.h"

namespace tavik {
namespace {

// Bubbles are small and move; a near miss still counts.
constexpr float kClickSlack = 5;
constexpr int kBubbleCount = 10;
// Just below the bottom edge, so a new bubble drifts in.
constexpr float kEntryY = 778;

}  // namespace

int ClickMenuBubble(int x, int y, TCheatCodes* cheats) {
  // A copy, because the burst takes the bubble out and adds its halves.
  for (const auto& enemy : TEnemy::EnemyList().Snapshot()) {
    if (!enemy->Sprite) continue;
    if (enemy->Sprite->GetDistanceTo(x, y) > enemy->CollisionRadius + kClickSlack) continue;
    if (cheats) cheats->AddCode(enemy->Label);
    enemy->Kill(nullptr, 0);
    if (TEnemy::EnemyList().Size() < kBubbleCount) {
      SpawnMenuBubble(static_cast<float>(RandRange(1024, 1)), kEntryY, nullptr, 0);
    }
    return 1;
  }
  return 0;
}

}  // namespace tavik
