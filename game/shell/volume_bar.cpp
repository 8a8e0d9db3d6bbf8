/*
 * Builds a ten-block volume bar, with optional shadows, on layer 0 and keeps every shape in
 * Entities so that Show, Hide and Remove reach them all. Create sets the geometry. SetGradient
 * must run before Update colours anything; Update then lights the blocks up to a level.
 * CheckCollision turns a mouse point into a fraction of the bar's width. Remove empties the shape
 * lists, after which the other methods find nothing to act on.
 */
#include "game/shell/volume_bar.h"

#include <algorithm>

#include "engine/platform/numbers.h"

namespace tavik {
namespace {

constexpr std::uint32_t kBlockTop = 0xffffffffu;
constexpr std::uint32_t kBlockBottom = 0xffa0a0a0u;
constexpr float kShadowOffset = 2;
constexpr float kShadowAlpha = 0.5f;
// A muted bar loses this share of its colour, or of its alpha.
constexpr float kMutedDim = 0.3f;

}  // namespace

AudioBarPtr TAudioBar::CreateBar(int cx, int cy, int width, int height, float f, int shadows) {
  auto bar = std::make_shared<TAudioBar>();
  bar->Create(cx, cy, width, height, f, shadows);
  return bar;
}

int TAudioBar::Create(int cx, int cy, int width, int height, float f, int shadows) {
  Width = width;
  Height = height;
  // For example, width 300 gives a BlockWidth of 20.
  BlockWidth = vexel::Trunc(width / 15.0);
  Entities = std::make_shared<std::vector<vexel::EntityPtr>>();
  Bars.assign(BARCOUNT, nullptr);
  Shadows.assign(shadows != 0 ? BARCOUNT : 0, nullptr);
  // The ten block positions span width - BlockWidth, centred on cx. With width 300, step = 280 / 9
  // ≈ 31.1, so they run from cx - 140 to cx + 140.
  const float step = static_cast<float>(width - BlockWidth) / 9;
  // Heights go f, f + (1 - f)/10, and so on. With f = 0.5 that is 0.5 to 0.95 of height; the last
  // block never reaches full height.
  const float rise = (1 - f) / 10;
  const int x0 = vexel::Trunc(cx - (width - BlockWidth) * 0.5);
  float fraction = f;
  for (int i = 0; i < BARCOUNT; ++i, fraction += rise) {
    const float x = x0 + i * step;
    // y = cy + height * (1 - fraction) / 2 moves each block down by half of what it lacks of full
    // height. A 0.5 block of height 40 sits 10 lower.
    const float y = cy - (height * fraction - height) * 0.5f;
    const float blockHeight = height * fraction;
    vexel::VexelShapePtr block =
        vexel::VexelShape::LoadGradient(static_cast<float>(BlockWidth), blockHeight, kBlockTop, kBlockBottom);
    block->AttachToLayer(0);
    block->Position(x, y);
    block->Hide();
    Bars[i] = block;
    Entities->push_back(block);
    if (shadows == 0) continue;
    // Attached after its block, the shadow goes beneath it.
    vexel::ShapePtr shadow = vexel::Shape::Load("RECTANGLE", static_cast<float>(BlockWidth), blockHeight, 0);
    shadow->AttachToLayer(0);
    shadow->Position(x + kShadowOffset, y + kShadowOffset);
    shadow->Color(0, 0, 0);
    shadow->Alpha(kShadowAlpha);
    shadow->Hide();
    Shadows[i] = shadow;
    Entities->push_back(shadow);
  }
  return 0;
}

int TAudioBar::SetShadowDistance(int d) {
  // Only block and shadow pairs that both exist are moved; a bar without shadows is left alone.
  for (std::size_t i = 0; i < Shadows.size() && i < Bars.size(); ++i) {
    Shadows[i]->Position(Bars[i]->_X + d, Bars[i]->_Y + d);
  }
  return 0;
}

float TAudioBar::CheckCollision(float mx, float my) const {
  // A removed bar has no blocks, so it never reports a hit.
  if (Bars.size() != BARCOUNT) return 0.0f;
  // The hit box starts 0.8 BlockWidth left of the first block and 0.6 Height above the last,
  // tallest one. It is Width + BlockWidth wide and 1.25 Height tall. With width 300 and block 20,
  // span = 320, so dx = 160 gives 0.5.
  const float dx = mx - (Bars[0]->_X - 0.8f * BlockWidth);
  const float dy = my - (Bars[BARCOUNT - 1]->_Y - 0.6f * Height);
  const float span = static_cast<float>(Width + BlockWidth);
  if (0 < dx && dx < span && 0 < dy && dy < 1.25f * Height) return std::max(0.09999f, dx / span);
  return 0.0f;
}

int TAudioBar::SetGradient(const std::array<int, 4>& a, const std::array<int, 4>& b) {
  // Entry 0 comes from b, the unlit colour, and entry 1 from a, the lit one.
  RGB[0] = {b[1], b[2], b[3]};
  Alpha[0] = b[0] / 255.0f;
  RGB[1] = {a[1], a[2], a[3]};
  Alpha[1] = a[0] / 255.0f;
  HasGradient = true;
  return 0;
}

int TAudioBar::Update(int level, int muted) {
  // Without colours every block would turn transparent black.
  if (!HasGradient) return 0;
  Level = std::clamp(level, 0, BARCOUNT - 1);
  // k is 0.3 when muted is 1 and 0 when it is 0.
  const float k = kMutedDim * muted;
  for (int i = 0; i < static_cast<int>(Bars.size()); ++i) {
    // Block i is lit when i <= level.
    const int set = i > level ? 0 : 1;
    vexel::RGBColor colour = RGB[set];
    float alpha = Alpha[set];
    // With equal alphas the colour is dimmed instead, so a channel of 200 becomes 200 - 60 = 140.
    // Otherwise only the alpha drops, by 0.3.
    if (Alpha[0] == Alpha[1]) {
      for (int& c : colour) c -= vexel::Trunc(c * k);
    } else {
      alpha -= k;
    }
    Bars[i]->RGB(colour);
    Bars[i]->Alpha(alpha);
  }
  return 0;
}

int TAudioBar::Show(int delay) {
  if (Entities) {
    for (const vexel::EntityPtr& entity : *Entities) entity->Fx_AutoShow(delay);
  }
  return 0;
}

int TAudioBar::Hide() {
  if (Entities) {
    for (const vexel::EntityPtr& entity : *Entities) entity->Hide();
  }
  return 0;
}

int TAudioBar::Remove() {
  if (Entities) {
    for (const vexel::EntityPtr& entity : *Entities) entity->Remove();
  }
  // After this, Show and Hide do nothing and CheckCollision returns 0.
  Entities.reset();
  Bars.clear();
  Shadows.clear();
  return 0;
}

}  // namespace tavik
