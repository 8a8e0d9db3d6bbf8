// The tinted box behind the story scenes: a plain rectangle, a gradient
// over its lower half, and the font sheet's ornament pieces on its edges.
#include <cstdint>

#include "engine/images/shape.h"
#include "engine/images/sprite.h"
#include "engine/images/vexel_shape.h"
#include "game/shell/intro.h"

namespace tavik {
namespace {

constexpr std::uint32_t kGradientTop = 0xFFFF66FFu;
constexpr std::uint32_t kGradientBottom = 0xFF9D0CC1u;

}  // namespace

int TIntro::CreateBorder(int w, int h) {
  constexpr float cx = 512;
  constexpr float cy = 384;
  const int hw = static_cast<int>(static_cast<float>(w) * 0.5f);
  const int hh = static_cast<int>(static_cast<float>(h) * 0.5f);
  const vexel::ImageSheetPtr& sheet = IntroFont->ImageSheet;

  vexel::SpritePtr top = vexel::TSprite::New();
  top->AttachToLayer(BACKGROUNDLAYER);
  top->SetImageSheet(sheet);
  top->SetFrames(std::vector<std::string>{"TOP"});
  top->Position(cx, cy - hh);
  TemporalSprites.push_back(top);

  // A copy of a piece, showing another frame, at (x, y), turned.
  const auto piece = [&](const vexel::SpritePtr& source, const char* frame, float x, float y,
                         float rotation) {
    auto copy = std::static_pointer_cast<vexel::TSprite>(source->Copy());
    copy->SetFrames(std::vector<std::string>{frame});
    copy->ImageRotation(rotation);
    copy->Position(x, y);
    TemporalSprites.push_back(copy);
    return copy;
  };
  piece(top, "BOTTOM", cx, cy + hh, 0);
  vexel::SpritePtr corner = piece(top, "CORNER", cx - hw, cy - hh, 0);
  piece(corner, "CORNER", cx + hw, cy - hh, 90);
  piece(corner, "CORNER", cx + hw, cy + hh, 180);
  piece(corner, "CORNER", cx - hw, cy + hh, 270);

  vexel::VexelShapePtr lowerHalf = vexel::VexelShape::LoadGradient(
      static_cast<float>(w), static_cast<float>(hh), kGradientTop, kGradientBottom);
  lowerHalf->AttachToLayer(BACKGROUNDLAYER);
  lowerHalf->Position(cx, cy + static_cast<float>(hh) * 0.5f);
  TemporalSprites.push_back(lowerHalf);

  vexel::ShapePtr box =
      vexel::Shape::Load("RECTANGLE", static_cast<float>(w), static_cast<float>(h), 0);
  box->AttachToLayer(BACKGROUNDLAYER);
  box->Position(cx, cy);
  box->Color(255, 102, 255);
  TemporalSprites.push_back(box);
  return 0;
}

}  // namespace tavik
