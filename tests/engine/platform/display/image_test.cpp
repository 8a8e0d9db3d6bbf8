/*
 * Tests how images turn pixmaps into textures, using the headless drawing fixture. It covers
 * power-of-two texture sizes, UVs that cover only the picture, default flags and mid-handles,
 * animation strips cut from a sheet, frames changed through Lock, UVs set by hand, and when an
 * image keeps a caller's pixmap or takes its pixels over. Each test builds pixmaps and loads or
 * creates an image. It then checks either the device frame's surface and UVs or the pixels the
 * fixture reads back after DrawImage. ReleaseTextures drops the textures, and the next Frame call
 * makes a new one from the kept pixels.
 */
#include "engine/platform/display/image.h"

#include <gtest/gtest.h>

#include "engine/platform/display/device_renderer.h"
#include "tests/engine/platform/display/drawing_fixture.h"

namespace vexel::platform {
namespace {

using ImageTest = HeadlessDrawingTest;

TEST_F(ImageTest, TexturesArePowersOfTwoWithThePictureTopLeft) {
  auto pixmap = CreatePixmap(300, 200);
  pixmap->Clear(0xff102030u);
  pixmap->WritePixel(299, 199, 0xffa0b0c0u);
  auto image = LoadImage(pixmap);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Flags(), kFilteredImage | kMipmappedImage) << "default flags";
  // A width of 300 rounds up to 512 and a height of 200 to 256, the next powers of two.
  EXPECT_EQ(image->TextureWidth(), 512);
  EXPECT_EQ(image->TextureHeight(), 256);
  auto* frame = dynamic_cast<DeviceTextureFrame*>(image->Frame(0));
  ASSERT_NE(frame, nullptr);
  const std::array<float, 4> uv = frame->GetUV();
  EXPECT_FLOAT_EQ(uv[0], 0);
  EXPECT_FLOAT_EQ(uv[1], 0);
  // The far UV corner is the picture's share of the texture: 300/512 = 0.5859375 across and
  // 200/256 = 0.78125 down.
  EXPECT_FLOAT_EQ(uv[2], 300.0f / 512);
  EXPECT_FLOAT_EQ(uv[3], 200.0f / 256);
  const Surface& surface = *frame->GetSurface();
  ASSERT_EQ(surface.Width(), 512);
  ASSERT_EQ(surface.Height(), 256);
  EXPECT_TRUE(surface.Filtered());
  // The corner pixel repeats into the padding, so filtering at the edge
  // never meets a transparent border.
  EXPECT_EQ(surface.Texel(511, 255), surface.Texel(299, 199));
  // Padding to the right of each row repeats that row's last pixel, so texel 400,10 matches
  // 299,10.
  EXPECT_EQ(surface.Texel(400, 10), surface.Texel(299, 10));
  // Pixel 298,10 still holds the Clear colour, so the matches above come from padding and not from
  // a uniform fill.
  EXPECT_NE(surface.Texel(298, 10), surface.Texel(299, 199));
}

TEST_F(ImageTest, AutoMidHandleCentresNewImages) {
  // Handles stay at 0 until AutoMidHandle is on. After that each new image gets half its size: 3,2
  // for 6x4, and y 10 for a height of 20.
  EXPECT_EQ(Picture(6, 4, {})->HandleX(), 0);
  AutoMidHandle(true);
  auto image = Picture(6, 4, {});
  EXPECT_EQ(image->HandleX(), 3);
  EXPECT_EQ(image->HandleY(), 2);
  EXPECT_EQ(CreateImage(10, 20)->HandleY(), 10);
}

TEST_F(ImageTest, AnimationStripsCutCellsInReadingOrder) {
  auto sheet = CreatePixmap(4, 4);
  for (int y = 0; y < 4; ++y) {
    // Each 2x2 quarter of the sheet holds its own index in the low byte: 0 top-left, 1 top-right,
    // 2 bottom-left, 3 bottom-right.
    for (int x = 0; x < 4; ++x) sheet->WritePixel(x, y, 0xff000000u | (y / 2 * 2 + x / 2));
  }
  // Cells are read left to right, then top to bottom. Starting at cell 1 with count 3 takes the
  // cells holding 1, 2 and 3.
  auto strip = LoadAnimImage(sheet, 2, 2, 1, 3);
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(strip->FrameCount(), 3);
  EXPECT_EQ(strip->Width(), 2);
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(strip->FramePixmap(frame)->ReadPixel(1, 1), 0xff000000u | (frame + 1u));
  }
  // Clearing the sheet afterwards leaves frame 0 at value 1, so each frame owns its pixels.
  sheet->Clear();
  EXPECT_EQ(strip->FramePixmap(0)->ReadPixel(0, 0), 0xff000001u) << "cells are copies";

  struct Bad {
    int w, h, first, count;
  };
  // Each case is rejected: cells 1..4 when the 4x4 sheet has cells 0..3 only, two 3x3 cells where
  // one fits, a zero width, a negative first cell, and a zero count.
  for (const Bad bad : {Bad{2, 2, 1, 4}, Bad{3, 3, 0, 2}, Bad{0, 2, 0, 1}, Bad{2, 2, -1, 1},
                        Bad{2, 2, 0, 0}}) {
    EXPECT_EQ(LoadAnimImage(sheet, bad.w, bad.h, bad.first, bad.count), nullptr)
        << bad.w << "x" << bad.h << " from " << bad.first << " count " << bad.count;
  }
  // A null pixmap, an unreadable file and a zero size each give null rather than an empty image.
  EXPECT_EQ(LoadImage(PixmapPtr()), nullptr);
  EXPECT_EQ(LoadImage("/nonexistent/picture.png"), nullptr);
  EXPECT_EQ(CreateImage(0, 4), nullptr);
}

TEST_F(ImageTest, LockedFramesShowTheirChangesAtTheNextDraw) {
  // Frames 0 and 1 exist. Index 2 gives null from both Lock and Frame further down.
  auto image = CreateImage(2, 2, 2, 0);
  image->Lock(1)->Clear(0xff00ff00u);
  image->Unlock(1);
  DrawImage(*image, 0, 0, 1);
  EXPECT_EQ(Pixel(1, 1), 0x00ff00u);
  // A Lock with no Unlock still reaches the next DrawImage. The write shows at 1,1, while 0,0
  // keeps the earlier clear.
  image->Lock(1)->WritePixel(1, 1, 0xff0000ffu);
  DrawImage(*image, 0, 0, 1);
  EXPECT_EQ(Pixel(1, 1), 0x0000ffu);
  EXPECT_EQ(Pixel(0, 0), 0x00ff00u);
  EXPECT_EQ(image->Lock(2), nullptr);
  EXPECT_EQ(image->Frame(2), nullptr);
  DrawImage(*image, 0, 0, 7);  // no such frame: nothing happens
}

TEST_F(ImageTest, FrameCoordinatesSetByTheEngineAreDrawn) {
  auto image = Picture(4, 1, {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffffffu});
  TextureFrame* frame = image->Frame(0);
  ASSERT_NE(frame, nullptr);
  // Only the third texel, drawn over a one-pixel picture.
  frame->SetUV({0.5f, 0, 0.75f, 1});
  // At size 1x1 the draw covers one screen pixel, so 5,5 changes and 6,5 stays 0.
  image->SetSize(1, 1);
  DrawImage(*image, 5, 5);
  EXPECT_EQ(Pixel(5, 5), 0x0000ffu);
  EXPECT_EQ(Pixel(6, 5), 0u);
  auto* device_frame = dynamic_cast<DeviceTextureFrame*>(frame);
  ASSERT_NE(device_frame, nullptr);
  // The device frame's vertices carry the UVs just set: vertex 2's u is the new right edge 0.75
  // and vertex 3's v is the bottom 1.
  EXPECT_EQ(device_frame->Vertices()[2].u, 0.75f);
  EXPECT_EQ(device_frame->Vertices()[3].v, 1.0f);

  image->ReleaseTextures();
  TextureFrame* fresh = image->Frame(0);
  ASSERT_NE(fresh, nullptr);
  EXPECT_FLOAT_EQ(fresh->GetUV()[2], 1.0f) << "a remade texture starts from the whole picture";
}

// Pixels that differ from one to the next, alpha included.
PixmapPtr Noise(int w, int h) {
  auto pixmap = CreatePixmap(w, h);
  // The seed is nonzero because a zero xorshift state stays zero. The steps below change every
  // byte, alpha included.
  std::uint32_t state = 0x9E3779B9u;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      state ^= state << 13, state ^= state >> 17, state ^= state << 5;
      pixmap->WritePixel(x, y, state);
    }
  }
  return pixmap;
}

bool SamePixels(const Pixmap& a, const Pixmap& b) {
  // The alpha flag counts toward equality, so these checks also prove an image keeps HasAlpha.
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.HasAlpha() != b.HasAlpha()) {
    return false;
  }
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.ReadPixel(x, y) != b.ReadPixel(x, y)) return false;
    }
  }
  return true;
}

TEST_F(ImageTest, ADrawnPictureNobodyElseHoldsIsKeptOnceAndGivenBackWhole) {
  auto pixmap = Noise(300, 200);
  // Turning alpha off lets SamePixels show that the flag survives the trip through the texture.
  pixmap->SetHasAlpha(false);
  const PixmapPtr expected = pixmap->Copy();
  const std::weak_ptr<Pixmap> kept = pixmap;
  auto image = LoadImage(pixmap);
  // After the reset only the image could hold the pixmap. kept expires once Frame(0) is made, yet
  // FramePixmap still returns pixels equal to the earlier copy.
  pixmap.reset();
  ASSERT_NE(image->Frame(0), nullptr);
  EXPECT_TRUE(kept.expired()) << "the texture holds the pixels alone";
  EXPECT_EQ(image->TextureWidth(), 512);
  EXPECT_EQ(image->TextureHeight(), 256);
  EXPECT_TRUE(SamePixels(*image->FramePixmap(0), *expected));

  // A change through Lock reaches the next draw; a display's textures
  // dropped and made again start from the same pixels.
  image->Lock(0)->WritePixel(7, 3, 0xff123456u);
  expected->WritePixel(7, 3, 0xff123456u);
  DrawImage(*image, 0, 0);
  EXPECT_EQ(Pixel(7, 3), 0x123456u);
  image->ReleaseTextures();
  EXPECT_TRUE(SamePixels(*image->FramePixmap(0), *expected));
  auto* frame = dynamic_cast<DeviceTextureFrame*>(image->Frame(0));
  ASSERT_NE(frame, nullptr);
  // Texel packs the stored bytes with R lowest, so R 0x12, G 0x34, B 0x56 and A 0xff read as
  // 0xff563412.
  EXPECT_EQ(frame->GetSurface()->Texel(7, 3), 0xff563412u) << "bytes R, G, B, A";
  EXPECT_TRUE(SamePixels(*image->FramePixmap(0), *expected));
}

TEST_F(ImageTest, APictureSomeoneElseCanReachStaysTheImagesOwn) {
  auto held = Noise(8, 8);
  auto image = LoadImage(held);
  ASSERT_NE(image->Frame(0), nullptr);
  // While the caller still holds the pixmap, the image returns that same object.
  EXPECT_EQ(image->FramePixmap(0), held);

  // A window onto the pixels reaches them as well as the pixmap would.
  auto parent = Noise(16, 16);
  const PixmapPtr window = parent->Window(0, 0, 4, 4);
  const std::weak_ptr<Pixmap> kept = parent;
  auto shared = LoadImage(parent);
  parent.reset();
  ASSERT_NE(shared->Frame(0), nullptr);
  // The window still shares the parent's pixels, so the parent stays alive and the image must not
  // take those pixels over.
  ASSERT_FALSE(kept.expired());
  window->WritePixel(1, 1, 0xff00ff00u);
  // Calling Lock before the draw is what lets the write made through the window show on screen.
  shared->Lock(0);
  DrawImage(*shared, 0, 0, 0);
  EXPECT_EQ(Pixel(1, 1), 0x00ff00u);
}

}  // namespace
}  // namespace vexel::platform
