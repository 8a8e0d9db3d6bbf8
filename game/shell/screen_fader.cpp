#include "game/shell/screen_fader.h"

#include "engine/scene/ordered_list.h"
#include "engine/platform/text.h"
#include "engine/images/shape.h"

namespace tavik {
namespace {

using vexel::Shape;
using vexel::ShapePtr;

constexpr int kFaderLayer = 10;
constexpr int kBlockSize = 128;
// The grid runs one block past the right and bottom edges: 9 x 7 blocks.
constexpr int kColumns = 1024 / kBlockSize + 1;
constexpr int kRows = 768 / kBlockSize + 1;
// The second colour of the checkerboard starts this much later.
constexpr int kWaveDelay = 500;
constexpr int kBlockDuration = 400;

vexel::OrderedList<vexel::tENTITY>& FadeList() {
  static vexel::OrderedList<vexel::tENTITY> list;
  return list;
}

ShapePtr NewCover(float width, float height, float x, float y) {
  ShapePtr cover = Shape::Load("RECTANGLE", width, height, 0);
  cover->AttachToLayer(kFaderLayer);
  // Attaching puts it beneath what the layer already holds (the border, a
  // menu's cursor); the cover must lie over all of it.
  cover->GoFront();
  cover->Color(0, 0, 0);
  cover->Position(x, y);
  // Covers that removed themselves go first, so the list holds only what
  // can still be on screen, however many fades the menus run.
  TScreenFader::InUse();
  FadeList().PushBack(cover);
  return cover;
}

bool IsBlocky(const std::string& style) { return vexel::Upper(style) == "BLOCKY"; }

// Calls fn (column, row, start) for every block, row by row from the top.
template <class Fn>
void ForEachBlock(int start, Fn&& fn) {
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      fn(column, row, start + kWaveDelay * ((column + row) % 2));
    }
  }
}

}  // namespace

int TScreenFader::CreateFadeIn(const std::string& style, int span, int delay, int chain) {
  const auto fadeIn = IsBlocky(style) ? BlockyFadeIn : SimpleFadeIn;
  const int end = delay + DURATION + ENDDELAY;
  if (chain != 0) {
    fadeIn(delay, span);
    return delay + DURATION;
  }
  if (end > span) {
    fadeIn(delay, 0);
    return end - span - ENDDELAY;
  }
  fadeIn(delay, span - end);
  return -ENDDELAY;
}

int TScreenFader::CreateFadeOut(const std::string& style, int span, int delay) {
  (IsBlocky(style) ? BlockyFadeOut : SimpleFadeOut)(delay, span);
  return delay + DURATION + ENDDELAY;
}

int TScreenFader::SimpleFadeIn(int delay, int offset) {
  const int start = delay + offset;
  ShapePtr cover = NewCover(1024, 768, 512, 384);
  cover->Alpha(0);
  cover->Hide();
  cover->Fx_AutoShow(start);
  cover->Fx_AlphaFade(1.0f, DURATION, start);
  cover->Fx_AutoRemove(start + DURATION + ENDDELAY);
  return 0;
}

int TScreenFader::SimpleFadeOut(int delay, int offset) {
  const int start = delay + offset;
  ShapePtr cover = NewCover(1024, 768, 512, 384);
  cover->Fx_AlphaFade(0.0f, DURATION, start);
  cover->Fx_AutoRemove(start + DURATION + ENDDELAY);
  return 0;
}

int TScreenFader::BlockyFadeIn(int delay, int offset) {
  const int removal = delay + offset + DURATION + ENDDELAY;
  ForEachBlock(delay + offset, [&](int column, int row, int start) {
    ShapePtr block = NewCover(kBlockSize, kBlockSize, column * kBlockSize + kBlockSize / 2,
                              row * kBlockSize + kBlockSize / 2);
    block->Scale(0, 1);
    block->Hide();
    block->Fx_AutoShow(start);
    block->Fx_ScaleTo(1, 1, 0, 0, kBlockDuration, start);
    block->Fx_AutoRemove(removal);
  });
  return 0;
}

int TScreenFader::BlockyFadeOut(int delay, int offset) {
  const int removal = delay + offset + DURATION + ENDDELAY;
  ForEachBlock(delay + offset, [&](int column, int row, int start) {
    ShapePtr block = NewCover(kBlockSize, kBlockSize, column * kBlockSize + kBlockSize / 2,
                              row * kBlockSize + kBlockSize / 2);
    block->Fx_ScaleTo(0, 1, 0, 0, kBlockDuration, start);
    block->Fx_AutoRemove(removal);
  });
  return 0;
}

int TScreenFader::InUse() {
  FadeList().ForEach([](const std::shared_ptr<vexel::tENTITY>& cover) {
    if (cover->Removed() != 0) FadeList().Remove(cover);
  });
  return FadeList().Empty() ? 0 : 1;
}

}  // namespace tavik
