/*
 * Keeps the energy in points and the heart row in step. Adding first rounds to whole hearts,
 * popping new ones in 100 ms apart, then appends a smaller partial heart for the leftover points.
 * Damage flashes the last hearts it reaches, shrinks a partly emptied one, removes emptied ones
 * and then trims the row. SetLife and Reset clear Value and LifeBar before adding.
 */
#include "game/play/player_life.h"

#include <algorithm>
#include <string>

#include "game/shell/program_values.h"

namespace tavik {

namespace {

// Points of energy per heart.
constexpr int kPerHeart = 3;

// floor(a / 3) and ceil(a / 3), also for negative energy.
int FloorThird(int a) { return a >= 0 ? a / kPerHeart : -((-a + kPerHeart - 1) / kPerHeart); }
// Ceiling through the floor of the negation: CeilThird(4) = -FloorThird(-4) = -(-2) = 2.
int CeilThird(int a) { return -FloorThird(-a); }

}  // namespace

int TPlayerLife::SetPosition(float x, float y, int align) {
  X = x;
  Y = y;
  Align = align;
  return 0;
}

int TPlayerLife::Reset() { return SetLife(StartLife); }

int TPlayerLife::Remove() {
  Value = 0;
  // Every heart leaves its layer at once, without a fade.
  for (const auto& heart : LifeBar) heart->Remove();
  LifeBar.clear();
  return 0;
}

int TPlayerLife::SetLife(int n) {
  Remove();
  return AddLife(n);
}

void TPlayerLife::AppendHeart(float scale, int delay) {
  const int index = static_cast<int>(LifeBar.size());
  auto heart = vexel::TSprite::New();
  heart->SetImageSheet(LogoSheet);
  heart->SetFrames(std::vector<std::string>{"HEARTIMAGE"});
  // Hearts sit 38 units apart; Align 4 mirrors the row to the left.
  const float step = Align == 4 ? -38.0f : 38.0f;
  heart->Position(X + step * static_cast<float>(index), Y);
  heart->AttachToLayer(4);
  heart->Hide();
  // A heart starts at 1.2 and shrinks to its target over 200 ms after the delay, so it pops in.
  heart->Scale(1.2f);
  heart->Fx_AutoShow(delay);
  heart->Fx_ScaleTo(scale, scale, 0, 0, 200, delay);
  LifeBar.push_back(heart);
}

void TPlayerLife::KeepHearts(int count, int delay) {
  count = std::max(count, 0);
  for (std::size_t i = count; i < LifeBar.size(); ++i) {
    // Hearts already flagged for auto-removal keep their earlier removal time.
    if (!LifeBar[i]->Fx_Get("AUTOREMOVE")) LifeBar[i]->Fx_AutoRemove(delay);
  }
  if (static_cast<int>(LifeBar.size()) > count) LifeBar.resize(count);
}

int TPlayerLife::AddLifeRounded(int n) {
  int t = 0;
  // A partial last heart pulses back to full size, since rounding either fills it or trims it
  // away; the new hearts then follow 100 ms later.
  if (Value % kPerHeart != 0 && !LifeBar.empty()) {
    auto& last = LifeBar.back();
    last->Scale(1.2f);
    last->Fx_ScaleTo(1.0f, 1.0f, 0, 0, 200, 0);
    t = 100;
  }
  // Example: Value 4, n 3 gives floor(7 / 3) = 2 hearts, Value 6, no heart appended, and 100 is
  // returned.
  const int hearts = std::max(FloorThird(Value + n), 0);
  const int before = static_cast<int>(LifeBar.size());
  KeepHearts(hearts, 0);
  Value = kPerHeart * hearts;
  for (int j = before; j < hearts; ++j) {
    AppendHeart(1.0f, t);
    t += 100;
  }
  return t;
}

int TPlayerLife::AddLife(int n) {
  if (n >= 0) {
    const int before = Value;
    const int t = AddLifeRounded(n);
    // Points left over beyond the whole hearts; continuing the example, rest = 3 - (6 - 4) = 1, so
    // Value becomes 7 and a heart at 1 - 2 × 0.2 = 0.6 shows after 100 ms.
    const int rest = n - (kPerHeart * static_cast<int>(LifeBar.size()) - before);
    if (rest == 0) return 0;
    Value += rest;
    AppendHeart(1.0f - static_cast<float>(kPerHeart - rest) * 0.2f, t);
    return 0;
  }
  int damage = -n;
  // Value drops by the full damage first, so the scale below is read from the new value.
  Value -= damage;
  int t = 0;
  // Counting from the end, damage reaches ceil(damage / 3) hearts, at most the whole row; damage 4
  // reaches 2.
  const int reached = std::min(static_cast<int>(LifeBar.size()), CeilThird(damage));
  for (int i = 1; i <= reached; ++i) {
    auto& heart = LifeBar[LifeBar.size() - i];
    heart->Fx_AlphaFade(0.5f, 0, t);
    heart->Fx_AlphaFade(1.0f, 200, t);
    heart->Fx_ColorFade(vexel::RGBColor{255, 0, 0}, 0, t);
    heart->Fx_ColorFade(vexel::RGBColor{255, 255, 255}, 200, t + 100);
    // Example: 9 less 4 leaves 5; the last heart goes (damage 4 > 2), then the next shrinks to 1 -
    // (6 - 5) × 0.2 = 0.8; 9 less 3 gives scale 1, so that heart goes.
    float scale = 1.0f - static_cast<float>(kPerHeart * CeilThird(Value) - Value) * 0.2f;
    if (damage > 2 || scale == 1.0f) {
      scale = 0;
      heart->Fx_AutoRemove(t + 200);
    }
    heart->Fx_ScaleTo(scale, scale, 0, 0, 200, t);
    damage -= kPerHeart;
    t += 100;
  }
  // The row is cut to ceil(Value / 3) hearts once the flashes are over; hearts that are already on
  // their way out keep their own time.
  KeepHearts(Value <= 0 ? 0 : CeilThird(Value), t + 100);
  return 0;
}

}  // namespace tavik
