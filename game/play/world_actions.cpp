/*
 * Builds timed text shows for the state machine's world and level transitions. Banner makes a text
 * on layer 5 in the game font at alpha 0. Each action then queues fade, scale, move and removal
 * effects at offsets in ms from its delay, and returns a fixed duration. StartLevel's banners are
 * removed at d + 2500 although it returns 2000, so the effects can outlast the returned time.
 * Lines splits a text on '|' so that each line gets its own banner.
 */
#include "game/play/world_actions.h"

#include <string>
#include <vector>

#include "engine/text/text.h"
#include "game/play/end_displays.h"
#include "game/play/game_world.h"
#include "game/play/item.h"
#include "game/play/player.h"
#include "game/play/world_table.h"
#include "game/shell/program_values.h"
#include "game/shell/text_table.h"

namespace tavik {

namespace {

// Centred, with a shadow.
constexpr int kBannerFlags = 9;

// Starts at alpha 0, so the caller's first Fx_AlphaFade is what makes it visible; lineSpace is
// passed to SetText as its first argument.
vexel::TextPtr Banner(const std::string& text, float x, float y, float scale, int lineSpace = 0) {
  auto banner = vexel::TText::New();
  banner->Font = GameFont;
  banner->AttachToLayer(5);
  banner->Position(x, y);
  banner->Scale(scale);
  banner->Alpha(0);
  banner->SetText(lineSpace, text, kBannerFlags);
  return banner;
}

// Appending one '|' makes the loop emit the last segment too. "A|B" becomes "A|B|" and yields "A"
// and "B"; an empty text yields one empty line, and "A||B" yields an empty middle line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  const std::string cut = text + "|";
  for (auto bar = cut.find('|'); bar != std::string::npos; bar = cut.find('|', start)) {
    lines.push_back(cut.substr(start, bar - start));
    start = bar + 1;
  }
  return lines;
}

}  // namespace

int StartWorld() {
  for (const auto& player : TPlayer::PlayerList().Snapshot()) {
    // Players without a ring or a sprite are skipped for that part.
    if (player->Ring) player->RingPosition(512, 384);
    if (player->Sprite) player->Sprite->Position(512, 896);
  }
  // Returns 0, so the entry adds no wait.
  return 0;
}

int EndLevel() { return 2000; }

int EndWorld() {
  for (const auto& player : TPlayer::PlayerList().Snapshot()) {
    if (player->Ring) player->RingPosition(512, -300);
  }
  const auto lines = Lines(GetText(TGameWorld::CurrentWorld->WorldMotivationWords));
  // y is set so the lines centre on 384. With three lines it starts at -50 and steps to 0 and 50.
  // Each banner begins at 384 + 4y and moves to 384 + y, so the lines fly inward from four times
  // their final offset: 184, 384 and 584 become 334, 384 and 434.
  int y = -(static_cast<int>(lines.size()) - 1) * 25;
  for (const auto& line : lines) {
    auto text = Banner(line, 512, static_cast<float>(384 + 4 * y), 3, 50);
    text->Fx_AlphaFade(1, 250, 0);
    text->Fx_ScaleTo(0.8f, 0.8f, 5, 5, 500, 0);
    text->Fx_MoveTo(512, static_cast<float>(384 + y), 5, 5, 500, 0);
    text->Fx_AlphaFade(0, 500, 3250);
    // Removal at 3750 matches the return value and comes after the fade-out that starts at 3250
    // has run its 500 ms.
    text->Fx_AutoRemove(3750);
    y += 50;
  }
  // The motivation voice plays at once, together with the banners.
  if (const auto& voice = TGameWorld::CurrentWorld->WorldMotivationVoice) voice->Play(0);
  return 3750;
}

int StartLevel(int d) {
  auto world = Banner(GetText("WORLD") + " " + std::to_string(TGameWorld::WorldNumber), 924, 818,
                      3.5f);
  world->Hide();
  world->Fx_AutoShow(d);
  world->Fx_AlphaFade(1, 300, d);
  world->Fx_ScaleTo(0.7f, 0.7f, 3, 3, 600, d);
  world->Fx_MoveTo(512, 409, 4, 0, 600, d);
  // The world banner slides off to the left at d + 1600 while the level banner leaves to the
  // right; both are removed at d + 2500, after their 900 ms exits.
  world->Fx_MoveTo(-100, 409, 13, 0, 900, d + 1600);
  world->Fx_AutoRemove(d + 2500);

  auto level = Banner(GetText("LEVEL") + " " + std::to_string(TGameWorld::LevelNumber), 100, -50, 5);
  level->Hide();
  level->Fx_AutoShow(d);
  level->Fx_AlphaFade(1, 300, d);
  level->Fx_ScaleTo(1, 1, 3, 3, 600, d);
  level->Fx_MoveTo(512, 359, 4, 0, 600, d);
  level->Fx_MoveTo(1124, 359, 13, 0, 900, d + 1600);
  level->Fx_AutoRemove(d + 2500);

  // The world voice starts with the banners and the level voice starts 1200 ms later.
  if (const auto& voice = TGameWorld::CurrentWorld->WorldVoice) voice->Play(d);
  if (const auto& voice = TGameWorld::CurrentLevel->LevelVoice) voice->Play(d + 1200);
  return 2000;
}

int StartBonusRound(int d) {
  // Bullets and items are cleared first so the round starts empty, and any freeze is lifted.
  for (const auto& player : TPlayer::PlayerList().Snapshot()) player->RemoveAllBullets();
  TItem::RemoveAllItems();
  if (TGameWorld::GameMode(TGameWorld::FROZEN)) TGameWorld::UnFreeze(1);
  // Everything in the round is timed from e, which is 500 ms after the delay.
  const int e = d + 500;
  // Converted to ms. The coins get this value minus 1100, and the bonus music starts fading out at
  // e plus this value.
  const int roundTime = TGameWorld::CurrentLevel->LevelTime * 1000;

  auto banner = Banner(GetText("BONUS ROUND"), 512, 384, 4);
  banner->Hide();
  banner->Fx_AutoShow(e);
  banner->Fx_AlphaFade(1, 600, e);
  banner->Fx_ScaleTo(0.8f, 0.8f, 0, 0, 600, e);
  banner->Fx_ScaleTo(0, 0, 4, 4, 600, e + 1600);
  banner->Fx_AlphaFade(0, 300, e + 1900);
  banner->Fx_AutoRemove(e + 2200);
  // The coins appear once the banner has grown in.
  SpawnBonusItems(roundTime - 1100, e + 600);

  if (const auto& music = TGameWorld::CurrentWorld->WorldMusic) {
    music->Pause();
    // The world music is paused and muted; nothing in this function restores it.
    music->Volume = 0;
  }
  if (const auto& voice = TGameWorld::CurrentLevel->LevelVoice) voice->Play(e);
  TGameWorld::ActiveMode(TGameWorld::BONUSROUND);
  if (BonusMusic) {
    // Starts at volume 0 so that FadeIn ramps it up from e; the fade-out is queued for the end of
    // the round time.
    BonusMusic->Volume = 0;
    BonusMusic->Play(e);
    BonusMusic->FadeIn(1000, e);
    BonusMusic->FadeOut(1000, e + roundTime);
  }
  return 2000;
}

int StartBossLevel(int d) {
  auto banner = Banner(GetText("DANGER!"), 512, 384, 4);
  banner->Hide();
  banner->Fx_AutoShow(d);
  banner->Fx_AlphaFade(1, 750, d);
  banner->Fx_ScaleTo(0.8f, 0.8f, 16, 16, 1500, d);
  banner->Fx_TurnTo(720, 1, 2, 1500, d);
  banner->Fx_ScaleTo(0, 0, 10, 10, 1500, d + 3000);
  banner->Fx_AlphaFade(0, 300, d + 4200);
  banner->Fx_AutoRemove(d + 4500);
  // The level's voice starts 300 ms into the show.
  if (const auto& voice = TGameWorld::CurrentLevel->LevelVoice) voice->Play(d + 300);
  return 2000;
}

}  // namespace tavik
