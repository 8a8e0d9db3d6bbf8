/*
 * Builds the closing screens. Both end displays stack the first player's score, blank lines, a
 * padded GAME OVER line and a looked-up text, play their sound, and pass the lines to
 * ShowMessageLines. ShowMessageLines centres the block on the screen and sets every line's effects
 * on one timeline. SpawnBonusItems scatters sixty drifting bonus coins as pick-up items.
 */
#include "game/play/end_displays.h"

#include <algorithm>

#include "engine/images/sprite.h"
#include "engine/text/text.h"
#include "game/play/item.h"
#include "game/play/item_kinds.h"
#include "game/play/player.h"
#include "game/play/world_table.h"
#include "game/shell/program_values.h"
#include "game/shell/rand_range.h"
#include "game/shell/text_table.h"

namespace tavik {

namespace {

// Centred, with a shadow.
constexpr int kLineFlags = 9;
// This is the vertical step between lines; the 25 used in the layout is half of it.
constexpr int kLineHeight = 50;

// Counts an element's lines: "A\rB" is 2, "A\r" is 1, and an empty element counts as 1, so it
// leaves a gap.
int CountLines(const std::string& element) {
  const int breaks = static_cast<int>(std::count(element.begin(), element.end(), '\r'));
  return element.empty() || element.back() != '\r' ? breaks + 1 : breaks;
}

std::string Trimmed(const std::string& text) {
  const char* space = " \t\r\n";
  const auto first = text.find_first_not_of(space);
  // All-whitespace text trims to empty.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::string ScoreLine() {
  const auto player = TPlayer::PlayerList().First();
  // The score is 0 when there is no player or no score counter.
  const int score = player && player->Score ? player->Score->Value() : 0;
  return "YOUR SCORE: " + std::to_string(score);
}

std::vector<std::string> EndLines(const std::string& gameOver, const std::string& key) {
  return {ScoreLine(), "", "", gameOver, "", GetText(key)};
}

}  // namespace

int ShowGameOver() {
  // The padding differs between the two screens; ShowMessageLines trims it only to pick the 1.0
  // scale.
  const auto lines = EndLines(std::string(11, ' ') + "GAME OVER" + std::string(12, ' '), "GAME OVER");
  if (GameOverSound) GameOverSound->Play(800);
  // 9500 = 800 + 5000 + 4000 - 300, so the next state begins 300 ms before the last line removes
  // itself.
  return ShowMessageLines(lines, 4000, 800) - 300;
}

int ShowGameFinished() {
  const auto lines =
      EndLines(std::string(16, ' ') + "GAME OVER" + std::string(18, ' '), "GAME FINISHED");
  if (GameFinishedSound) GameFinishedSound->Play(300);
  return ShowMessageLines(lines, 10000, 300) - 300;
}

int ShowMessageLines(const std::vector<std::string>& lines, int hold, int delay) {
  int total = 0;
  for (const auto& element : lines) total += CountLines(element);
  // Starts half the block above centre: six one-line elements give -125, so the lines stand from
  // 259 to 509 around 384.
  int y = -(total - 1) * 25;
  for (const auto& element : lines) {
    if (!element.empty()) {
      // Each drops in from a screen height above its place.
      auto text = vexel::TText::New();
      text->AttachToLayer(6);
      text->Position(512, static_cast<float>(384 + y - 1024));
      // Only the GAME OVER line ends at full size; the rest settle at 0.7 from the starting 3.
      const float scale = Trimmed(element) == "GAME OVER" ? 1.0f : 0.7f;
      text->Scale(3, 3);
      text->Alpha(0);
      text->Font = GameFont;
      text->SetText(kLineHeight, element, kLineFlags);
      text->Fx_Ripple(10, 4, 0.3f, -1, 0);
      text->Fx_AlphaFade(1, 1000, delay);
      text->Fx_ScaleTo(scale, scale, 5, 5, 2000, delay);
      text->Fx_MoveTo(512, static_cast<float>(384 + y), 2, 2, 2000, delay);
      // The fade-out begins at delay + 4000 + hold, and removal follows 1000 ms later at the time
      // the function returns.
      text->Fx_AlphaFade(0, 1000, delay + 4000 + hold);
      text->Fx_AutoRemove(delay + 5000 + hold);
    }
    // Empty elements still advance y, which leaves a blank line.
    y += kLineHeight * CountLines(element);
  }
  return delay + 5000 + hold;
}

void SpawnBonusItems(int lifetime, int delay) {
  struct Worth {
    float scale;
    int points;
  };
  static constexpr Worth kWorths[] = {{1.0f, 100}, {1.2f, 500}, {1.5f, 1000}};
  // Sixty coins are made, each a copy of the bonus item with its own sprite on layer 3.
  for (int i = 0; i < 60; ++i) {
    const ItemDataPtr item = ItemBonus->Copy();
    // The draws keep this order, so that a seeded round is always the same.
    const Worth& worth = kWorths[RandRange(1, 3) - 1];
    const float radius = 25 * worth.scale;
    // Positions spread 60 units beyond the 1024 by 768 screen on every side.
    const int y = RandRange(-60, 828);
    const int x = RandRange(-60, 1084);
    const float size = 0.1f * static_cast<float>(RandRange(1, 6));

    const vexel::SpritePtr coin = vexel::TSprite::New()->AttachToLayer(3);
    coin->SetImageSheet(EnemyBonusSheet);
    coin->SetFrames(std::vector<std::string>{"BONUSICON"});
    coin->Position(static_cast<float>(x), static_cast<float>(y));
    coin->Scale(size, size);
    coin->Hide();
    coin->Fx_AutoShow(delay);
    coin->Fx_ScaleTo(worth.scale, worth.scale, 0, 0, 500, delay);

    // The coin drifts upward by 60 to 80 units and sideways by up to 20, starting after delay. The
    // wrap zone reaches r beyond each screen edge; for example, the 1.5 coin has r 37 and a zone
    // 1099 wide.
    const int vy = RandRange(-60, -80);
    const int vx = RandRange(-20, 20);
    coin->Fx_Move(static_cast<float>(vx), static_cast<float>(vy), 0, -1, delay);
    const int r = static_cast<int>(radius);
    coin->Fx_WrapZone(-r, -r, static_cast<int>(1024 + 2 * radius),
                      static_cast<int>(768 + 2 * radius), -1, delay);
    // In the last 100 ms of its lifetime the coin shrinks to 0.2, then removes itself.
    coin->Fx_ScaleTo(0.2f, 0.2f, 0, 0, 100, delay + lifetime - 100);
    coin->Fx_AutoRemove(delay + lifetime);

    item->ShowLabel = "+" + std::to_string(worth.points);
    item->Points = worth.points;
    item->Sprite = coin;
    // Every item's pick-up margin, the dropped ones' too, follows the last coin.
    TItemData::PickupMargin = r;
    TItem::ItemList.PushBack(item);
  }
}

}  // namespace tavik
