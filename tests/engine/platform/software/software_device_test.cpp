#include "engine/platform/software/software_device.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace vexel::platform {
namespace {

constexpr std::uint32_t kBackground = 0xffc86432u;  // (200, 100, 50)

// The frame pixel at x, y as 0xAARRGGBB.
std::uint32_t At(SoftwareDevice& device, int x, int y) {
  return device.ReadFrame()->ReadPixel(x, y);
}

std::uint32_t Rgb(std::uint32_t argb) { return argb & 0xffffffu; }

// A screen-aligned quad as a fan, corners top left, top right, bottom
// right, bottom left, texture 0..u1 by 0..v1.
std::array<DeviceVertex, 4> Quad(float x0, float y0, float x1, float y1, std::uint32_t colour,
                                 float u1 = 1, float v1 = 1) {
  return {DeviceVertex{x0, y0, 0, colour, 0, 0}, DeviceVertex{x1, y0, 0, colour, u1, 0},
          DeviceVertex{x1, y1, 0, colour, u1, v1}, DeviceVertex{x0, y1, 0, colour, 0, v1}};
}

SurfacePtr Texture(int w, int h, std::initializer_list<std::uint32_t> argb, bool filtered) {
  auto pixmap = CreatePixmap(w, h);
  int i = 0;
  for (const std::uint32_t p : argb) pixmap->WritePixel(i % w, i / w, p), ++i;
  return std::make_shared<Surface>(*pixmap, filtered);
}

int Round255(int a, int b) { return (a * b + 127) / 255; }

struct BlendCase {
  const char* name;
  int source_factor, dest_factor;
  std::uint32_t colour;  // 0xAARRGGBB of the drawn quad
  std::uint32_t expected;
};

TEST(SoftwareDeviceTest, BlendFactorsCombineSourceAndFrame) {
  const int a128 = Round255(255, 128), keep127 = 127;
  const BlendCase cases[] = {
      {"additive red", kBlendSrcAlpha, kBlendOne, 0xffff0000u, 0xff6432u},
      {"additive white", kBlendSrcAlpha, kBlendOne, 0xffffffffu, 0xffffffu},
      {"additive half white", kBlendSrcAlpha, kBlendOne, 0x80ffffffu,
       0xff0000u | std::uint32_t(100 + a128) << 8 | std::uint32_t(50 + a128)},
      {"multiply magenta", kBlendZero, kBlendSrcColor, 0xffff00ffu, 0xc80032u},
      {"inverse white, alpha 0", kBlendInvDestColor, kBlendSrcAlpha, 0x00ffffffu, 0x379bcdu},
      {"inverse white, alpha 1", kBlendInvDestColor, kBlendSrcAlpha, 0xffffffffu, 0xffffffu},
      {"alpha blue at 128", kBlendSrcAlpha, kBlendInvSrcAlpha, 0x800000ffu,
       std::uint32_t(Round255(200, keep127)) << 16 | std::uint32_t(Round255(100, keep127)) << 8 |
           std::uint32_t(Round255(255, 128) + Round255(50, keep127))},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(c.name);
    SoftwareDevice device(16, 16);
    device.Clear(kBackground);
    device.SetRenderState(RenderState::kAlphaBlendEnable, 1);
    device.SetRenderState(RenderState::kSrcBlend, c.source_factor);
    device.SetRenderState(RenderState::kDestBlend, c.dest_factor);
    const auto quad = Quad(2, 2, 10, 10, c.colour);
    device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuse, quad.data(), 4);
    EXPECT_EQ(Rgb(At(device, 5, 5)), c.expected) << std::hex << Rgb(At(device, 5, 5));
    EXPECT_EQ(At(device, 1, 5), kBackground) << "outside the quad";
  }
}

TEST(SoftwareDeviceTest, WithoutBlendingTheColourReplacesTheFrame) {
  SoftwareDevice device(8, 8);
  device.Clear(kBackground);
  const auto quad = Quad(0, 0, 8, 8, 0x20123456u);
  device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuse, quad.data(), 4);
  EXPECT_EQ(At(device, 7, 7), 0x20123456u);
}

TEST(SoftwareDeviceTest, AlphaTestDropsTexelsBelowOneHalf) {
  SoftwareDevice device(4, 1);
  device.Clear(kBackground);
  device.SetRenderState(RenderState::kAlphaTestEnable, 1);
  device.SetTexture(0, Texture(4, 1, {0x7f00ff00u, 0x8000ff00u, 0x00ffffffu, 0xff0000ffu}, false));
  const auto quad = Quad(0, 0, 4, 1, 0xffffffffu);
  device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuseTex1, quad.data(), 4);
  EXPECT_EQ(At(device, 0, 0), kBackground) << "alpha 127 is dropped";
  EXPECT_EQ(At(device, 1, 0), 0x8000ff00u) << "alpha 128 passes";
  EXPECT_EQ(At(device, 2, 0), kBackground);
  EXPECT_EQ(At(device, 3, 0), 0xff0000ffu);

  // The test applies to the modulated alpha: a texel of 255 at vertex alpha 0.4 fails.
  device.Clear(kBackground);
  const auto faint = Quad(0, 0, 4, 1, 0x66ffffffu);
  device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuseTex1, faint.data(), 4);
  EXPECT_EQ(At(device, 3, 0), kBackground);
}

TEST(SoftwareDeviceTest, ColourOperationsCombineTexelAndVertexColour) {
  struct Case {
    const char* name;
    int op;
    std::uint32_t texel, colour, expected;
  };
  const Case cases[] = {
      {"modulate grey by red", kTextureOpModulate, 0xff808080u, 0xffff0000u, 0xff800000u},
      {"modulate by white is the texel", kTextureOpModulate, 0xc8123456u, 0xffffffffu, 0xc8123456u},
      {"modulate alpha", kTextureOpModulate, 0x80ffffffu, 0x80ffffffu, 0x40ffffffu},
      // t + c - t * c: bright texels go white, dark ones take the colour.
      {"add-smooth grey with red", kTextureOpAddSmooth, 0xff808080u, 0xffff0000u, 0xffff8080u},
      {"add-smooth black takes colour", kTextureOpAddSmooth, 0xff000000u, 0xff204060u, 0xff204060u},
      {"add-smooth white stays white", kTextureOpAddSmooth, 0xffffffffu, 0x80204060u, 0x80ffffffu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoftwareDevice device(2, 2);
    device.SetTextureStageState(0, TextureStageState::kColorOp, c.op);
    device.SetTexture(0, Texture(1, 1, {c.texel}, true));
    const auto quad = Quad(0, 0, 2, 2, c.colour);
    device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuseTex1, quad.data(), 4);
    EXPECT_EQ(At(device, 1, 1), c.expected) << std::hex << At(device, 1, 1);
  }
}

TEST(SoftwareDeviceTest, WrapRepeatsTheTextureAndClampHoldsItsEdge) {
  const std::uint32_t black = 0xff000000u, white = 0xffffffffu;
  for (const int address : {kTextureWrap, kTextureClamp}) {
    SCOPED_TRACE(address == kTextureWrap ? "wrap" : "clamp");
    SoftwareDevice device(8, 8);
    device.SetTextureStageState(0, TextureStageState::kAddress, address);
    device.SetTexture(0, Texture(2, 2, {black, white, white, black}, false));
    // u and v run to 4: the 2x2 checker four times across, one pixel a texel.
    const auto quad = Quad(0, 0, 8, 8, 0xffffffffu, 4, 4);
    device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuseTex1, quad.data(), 4);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        std::uint32_t expected;
        if (address == kTextureWrap) {
          expected = ((x + y) % 2 == 0) ? black : white;
        } else {
          const int tx = std::min(x, 1), ty = std::min(y, 1);
          expected = ((tx + ty) % 2 == 0) ? black : white;
        }
        ASSERT_EQ(At(device, x, y), expected) << x << "," << y;
      }
    }
  }
}

// A wrapped texture scrolled a whole number of repeats away draws as it
// does at home, up to repeat counts past the 32-bit range.
TEST(SoftwareDeviceTest, FarScrolledWrappedTexturesDrawAsNearOnes) {
  auto draw = [](float u0, float v0) {
    SoftwareDevice device(8, 8, 1);
    device.SetTextureStageState(0, TextureStageState::kAddress, kTextureWrap);
    device.SetTexture(0,
                      Texture(2, 2, {0xff000000u, 0xffffffffu, 0xffff0000u, 0xff0000ffu}, true));
    const std::uint32_t white = 0xffffffffu;
    // Whole texels a pixel, so near and far coordinates round alike.
    const std::array<DeviceVertex, 4> quad = {{{0, 0, 0, white, u0, v0},
                                               {8, 0, 0, white, u0 + 256, v0},
                                               {8, 8, 0, white, u0 + 256, v0 + 256},
                                               {0, 8, 0, white, u0, v0 + 256}}};
    device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuseTex1, quad.data(), 4);
    return device.ReadFrame();
  };
  const PixmapPtr home = draw(0, 0);
  for (const float far : {2048.0f, 16777216.0f, 2147483648.0f, -2147483648.0f}) {
    SCOPED_TRACE(far);
    const PixmapPtr scrolled = draw(far, -far);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        ASSERT_EQ(scrolled->ReadPixel(x, y), home->ReadPixel(x, y)) << x << "," << y;
      }
    }
  }
}

TEST(SoftwareDeviceTest, BilinearSamplingFollowsTexelCentres) {
  SoftwareDevice device(4, 1);
  device.SetTextureStageState(0, TextureStageState::kAddress, kTextureClamp);
  device.SetTexture(0, Texture(2, 1, {0xff000000u, 0xffffffffu}, true));
  const auto quad = Quad(0, 0, 4, 1, 0xffffffffu);
  device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuseTex1, quad.data(), 4);
  // Pixel centres fall at texel positions 0.25, 0.75, 1.25, 1.75.
  EXPECT_EQ(At(device, 0, 0), 0xff000000u);
  EXPECT_EQ(At(device, 1, 0), 0xff404040u);
  EXPECT_EQ(At(device, 2, 0), 0xffbfbfbfu);
  EXPECT_EQ(At(device, 3, 0), 0xffffffffu);
}

// Texel bytes R, G, B, A as the surface holds them.
constexpr std::uint32_t Bytes(int r, int g, int b, int a) {
  return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 |
         static_cast<std::uint32_t>(b) << 16 | static_cast<std::uint32_t>(a) << 24;
}

// Each level halves the one before down to 1 by 1, every texel the box of
// the two by two above it as OpenGL generates it: each row's pair
// averaged, then the two averages, each rounded half up (which is not
// always the rounded mean of the four).
TEST(SoftwareDeviceTest, MipmappedSurfacesHoldBoxFilteredLevels) {
  auto square = CreatePixmap(2, 2);
  // R 10, 21 over 30, 40: 16 and 35, then 26 (the mean of four rounds to 25).
  // G 0, 1 over 0, 0: 1 and 0, then 1. A 0, 255 over 255, 0: 128 twice.
  square->WritePixel(0, 0, 0x000a00ffu);
  square->WritePixel(1, 0, 0xff1501ffu);
  square->WritePixel(0, 1, 0xff1e00ffu);
  square->WritePixel(1, 1, 0x002800ffu);
  const Surface surface(*square, true, true);
  ASSERT_EQ(surface.LevelCount(), 2);
  EXPECT_EQ(surface.Level(0).Texel(1, 1), Bytes(40, 0, 255, 0)) << "level 0 is the picture";
  ASSERT_EQ(surface.Level(1).Width(), 1);
  EXPECT_EQ(surface.Level(1).Texel(0, 0), Bytes(26, 1, 255, 128)) << std::hex
                                                                   << surface.Level(1).Texel(0, 0);

  // A row: each side halves until it is 1, then stays 1.
  auto row = CreatePixmap(4, 1);
  const std::uint32_t reds[4] = {0, 9, 100, 201};
  for (int x = 0; x < 4; ++x) row->WritePixel(x, 0, 0xff000000u | reds[x] << 16);
  const Surface wide(*row, true, true);
  ASSERT_EQ(wide.LevelCount(), 3);
  EXPECT_EQ(wide.Level(1).Width(), 2);
  EXPECT_EQ(wide.Level(1).Height(), 1);
  EXPECT_EQ(wide.Level(1).Texel(0, 0), Bytes(5, 0, 0, 255));
  EXPECT_EQ(wide.Level(1).Texel(1, 0), Bytes(151, 0, 0, 255));
  EXPECT_EQ(wide.Level(2).Texel(0, 0), Bytes(78, 0, 0, 255));

  EXPECT_EQ(Surface(*square, true).LevelCount(), 1) << "no levels unless mipmapped";
}

TEST(SoftwareDeviceTest, ASurfaceGivesItsPixelsBackInThePixmapsOrder) {
  auto picture = CreatePixmap(4, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) picture->WritePixel(x, y, 0x80102030u + (y * 4 + x) * 0x01030507u);
  }
  for (const PixelOrder order : {PixelOrder::kRgba, PixelOrder::kBgra}) {
    SCOPED_TRACE(order == PixelOrder::kBgra ? "B, G, R, A" : "R, G, B, A");
    const Surface surface(*picture, true, false, order);
    const PixmapPtr back = surface.ReadPixels(3, 2);
    ASSERT_EQ(back->Width(), 3);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) EXPECT_EQ(back->ReadPixel(x, y), picture->ReadPixel(x, y));
    }
  }
}

// A picture of columns black, white, white, black drawn smaller than
// itself: mipmapped, the draw samples the levels OpenGL would. The level
// of detail is log2 of the texel step, 2 at a quarter, 1 at half; three
// pixels across four texels step 4/3, at the level of detail
// (log2 (16/9 as 1 + 0.78)) / 2 = 0.39, which mixes 99/256 of level 1
// (grey 128) into level 0's bilinear samples 42 and 255.
TEST(SoftwareDeviceTest, MinifiedMipmappedDrawsSampleTheSmallerLevels) {
  struct Case {
    const char* name;
    bool filtered, mipmapped;
    float width, height;
    std::vector<int> reds;  // the first row's pixels
  };
  const Case cases[] = {
      {"at its own size, level 0", true, true, 4, 4, {0, 255, 255, 0}},
      {"at a quarter, level 2", true, true, 1, 1, {128}},
      {"at a quarter without levels, level 0", true, false, 1, 1, {255}},
      {"at half, level 1", true, true, 2, 2, {128, 128}},
      {"three quarters across, levels 0 and 1 mixed", true, true, 3, 4, {75, 206}},
      {"unfiltered three quarters across, the nearest level 0", false, true, 3, 4, {0, 255}},
      {"unfiltered at a quarter, the nearest level 2", false, true, 1, 1, {128}},
  };
  auto columns = CreatePixmap(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      columns->WritePixel(x, y, (x == 1 || x == 2) ? 0xffffffffu : 0xff000000u);
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const PixelOrder order : {PixelOrder::kRgba, PixelOrder::kBgra}) {
      SoftwareDevice device(4, 4, 0, order);
      device.SetTexture(0,
                        std::make_shared<Surface>(*columns, c.filtered, c.mipmapped, order));
      const auto quad = Quad(0, 0, c.width, c.height, 0xffffffffu);
      device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuseTex1, quad.data(), 4);
      for (std::size_t x = 0; x < c.reds.size(); ++x) {
        EXPECT_EQ(At(device, static_cast<int>(x), 0) >> 16 & 255, c.reds[x]) << "pixel " << x;
      }
    }
  }
}

// Rows handed to the device get the frame as it stands, and the frame
// goes on from there wherever it is drawn: a frame that does not start
// with a clear draws over the last one, in the rows or back in the
// device's own frame. Each pixel is as one device drawing it all alone
// has it, in the device's byte order in the rows.
TEST(SoftwareDeviceTest, AFrameMovedToOtherRowsGoesOnFromWhereItWas) {
  const auto texture = [](PixelOrder order) {
    auto pixmap = CreatePixmap(2, 2);
    const std::uint32_t argb[4] = {0xffff0000u, 0x80123456u, 0xff00ff00u, 0x400000ffu};
    for (int i = 0; i < 4; ++i) pixmap->WritePixel(i % 2, i / 2, argb[i]);
    return std::make_shared<Surface>(*pixmap, true, false, order);
  };
  const auto draw = [&](SoftwareDevice& device, int step) {
    device.SetRenderState(RenderState::kAlphaBlendEnable, 1);
    device.SetRenderState(RenderState::kSrcBlend, kBlendSrcAlpha);
    device.SetRenderState(RenderState::kDestBlend, step == 1 ? kBlendOne : kBlendInvSrcAlpha);
    device.SetTexture(0, texture(device.Order()));
    const auto quad = Quad(step * 3.0f, step * 2.0f, 14.0f, 11.0f, 0xc0a0b0c0u - step * 0x20);
    device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuseTex1, quad.data(), 4);
  };
  SoftwareDevice alone(16, 12);
  alone.Clear(kBackground);
  for (int step = 0; step < 3; ++step) draw(alone, step);
  const PixmapPtr want = alone.ReadFrame();

  for (const PixelOrder order : {PixelOrder::kRgba, PixelOrder::kBgra}) {
    SCOPED_TRACE(order == PixelOrder::kBgra ? "B, G, R, A" : "R, G, B, A");
    SoftwareDevice device(16, 12, 0, order);
    device.Clear(kBackground);
    draw(device, 0);
    device.Finish();
    constexpr int kPitch = 20 * 4;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(kPitch) * 12, 0xee);
    device.SetTarget(DrawTarget{rows.data(), kPitch});
    draw(device, 1);
    EXPECT_EQ(device.Finish().pixels, rows.data());
    device.SetTarget(DrawTarget{});
    draw(device, 2);
    const PixmapPtr got = device.ReadFrame();
    int wrong = 0, wrong_in_rows = 0, written_past = 0;
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 16; ++x) wrong += got->ReadPixel(x, y) != want->ReadPixel(x, y);
      for (int x = 16 * 4; x < kPitch; ++x) {
        written_past += rows[static_cast<std::size_t>(y) * kPitch + x] != 0xee;
      }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(written_past, 0);
    // The rows hold the frame as it stood after the second draw.
    SoftwareDevice two(16, 12);
    two.Clear(kBackground);
    draw(two, 0);
    draw(two, 1);
    const PixmapPtr middle = two.ReadFrame();
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 16; ++x) {
        const std::uint8_t* pixel = &rows[static_cast<std::size_t>(y) * kPitch + x * 4];
        const std::uint8_t* rgba = middle->Row(y) + x * 4;
        const bool blue_first = order == PixelOrder::kBgra;
        wrong_in_rows += pixel[0] != rgba[blue_first ? 2 : 0] || pixel[1] != rgba[1] ||
                         pixel[2] != rgba[blue_first ? 0 : 2] || pixel[3] != rgba[3];
      }
    }
    EXPECT_EQ(wrong_in_rows, 0);
  }
}

// A device that lost its display lets go of rows handed to it: they are
// neither read nor written again.
TEST(SoftwareDeviceTest, AnInvalidDeviceLetsGoOfItsRows) {
  SoftwareDevice device(8, 8);
  std::vector<std::uint8_t> rows(8 * 8 * 4, 0);
  device.SetTarget(DrawTarget{rows.data(), 8 * 4});
  const std::vector<std::uint8_t> handed_over = rows;
  device.Invalidate();
  device.Clear(kBackground);
  device.Finish();
  device.SetTarget(DrawTarget{rows.data(), 8 * 4});
  device.Clear(kBackground);
  device.Finish();
  EXPECT_NE(device.Finish().pixels, rows.data());
  EXPECT_EQ(rows, handed_over);
}

TEST(SoftwareDeviceTest, PixelsAreCoveredByTheirCentresOnce) {
  SoftwareDevice device(16, 16);
  device.Clear(0xff000000u);
  device.SetRenderState(RenderState::kAlphaBlendEnable, 1);
  device.SetRenderState(RenderState::kSrcBlend, kBlendOne);
  device.SetRenderState(RenderState::kDestBlend, kBlendOne);
  // Two quads that share the edge x = 6.5, both from centre 2.5 to 10.5:
  // a centre on the left or bottom edge is drawn, one on the right or top
  // edge left out, as OpenGL draws our top-down frame.
  const auto left = Quad(2.5f, 2.5f, 6.5f, 10.5f, 0xff101010u);
  const auto right = Quad(6.5f, 2.5f, 10.5f, 10.5f, 0xff101010u);
  device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuse, left.data(), 4);
  device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuse, right.data(), 4);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const bool inside = x >= 2 && x < 10 && y >= 3 && y < 11;
      ASSERT_EQ(Rgb(At(device, x, y)), inside ? 0x101010u : 0u) << x << "," << y;
    }
  }
}

// A surface of w x h texels of the given alpha, their colours all
// different, and the texel at (x, y) of another alpha where one is given.
SurfacePtr Patterned(int w, int h, std::uint32_t alpha, bool mipmapped = false, int x = -1,
                     int y = -1, std::uint32_t other = 0) {
  auto pixmap = CreatePixmap(w, h);
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      const std::uint32_t a = i == x && j == y ? other : alpha;
      pixmap->WritePixel(i, j, a << 24 | static_cast<std::uint32_t>(i * 37 + j * 11) << 8 |
                                   static_cast<std::uint32_t>(j * 53 + 7));
    }
  }
  return std::make_shared<Surface>(*pixmap, true, mipmapped);
}

// The level's background as the game draws it: a 16 x 16 texture turned a
// quarter and wrapped, cut into bands of rows that its ripple shears
// sideways, so that each row walks down a texel column. rows: the band
// height; gap: rows left out between bands; left, right: the first band's
// x reach, the others' reaching past the frame.
std::vector<std::array<DeviceVertex, 4>> Rippled(int width, int height, float rows, float gap,
                                                 std::uint32_t colour, float left = -20,
                                                 float right = 20) {
  std::vector<std::array<DeviceVertex, 4>> quads;
  const auto corner = [&](float x, float y, float shift) {
    return DeviceVertex{x + shift, y, 0, colour, y / 16, x / 16};
  };
  int band = 0;
  for (float y = 0; y < height; y += rows + gap, ++band) {
    const float top = std::sin(band * 0.7f) * 6, bottom = std::sin((band + 1) * 0.7f) * 6;
    const float x0 = band == 0 ? left : -20, x1 = band == 0 ? width + right : width + 20.0f;
    quads.push_back({corner(x0, y, top), corner(x1, y, top), corner(x1, y + rows, bottom),
                     corner(x0, y + rows, bottom)});
  }
  return quads;
}

// A clear is left out only where the jobs after it paint every pixel over
// it; anywhere else the last frame must not show through.
TEST(SoftwareDeviceTest, AClearShowsWhereverTheJobsAfterItLeaveTheFrame) {
  struct Case {
    const char* name;
    bool shows;  // whether the clear shows anywhere in the frame
    int width, height;
    std::vector<std::array<DeviceVertex, 4>> quads;
    Primitive primitive;
    int source_factor, dest_factor;  // kBlendOne, kBlendZero: no blending
    SurfacePtr texture;              // null: untextured
    int address = kTextureClamp;
    bool alpha_test = false;
  };
  const std::uint32_t opaque = 0xff3080c0u, translucent = 0x803080c0u;
  const auto corner = [](std::array<DeviceVertex, 4> quad, std::uint32_t colour) {
    quad[2].diffuse = colour;
    return quad;
  };
  // A strip takes the corners top left, top right, bottom left, bottom right.
  const auto zigzag = [](std::array<DeviceVertex, 4> quad) {
    return std::array<DeviceVertex, 4>{quad[0], quad[1], quad[3], quad[2]};
  };
  const auto one = [](std::array<DeviceVertex, 4> quad) {
    return std::vector<std::array<DeviceVertex, 4>>{quad};
  };
  const auto clear_texels =
      Texture(2, 2, {0xffff0000u, 0x00000000u, 0x8000ff00u, 0xff0000ffu}, true);
  const auto solid = Patterned(16, 16, 255);
  const auto one_translucent = Patterned(16, 16, 255, false, 5, 9, 100);
  const auto solid_levels = Patterned(64, 64, 255, true);
  const auto white = 0xffffffffu;
  const Case cases[] = {
      {"opaque backdrop blended over", false, 64, 48, one(Quad(0, 0, 64, 48, opaque)),
       Primitive::kTriangleFan, kBlendSrcAlpha, kBlendInvSrcAlpha, nullptr},
      {"opaque backdrop, not blended", false, 64, 48, one(Quad(0, 0, 64, 48, opaque)),
       Primitive::kTriangleFan, kBlendOne, kBlendZero, nullptr},
      {"translucent colour, not blended", false, 64, 48, one(Quad(0, 0, 64, 48, translucent)),
       Primitive::kTriangleFan, kBlendOne, kBlendZero, nullptr},
      {"opaque backdrop past the edges, as a strip", false, 64, 48,
       one(zigzag(Quad(-3.5f, -2, 70, 50.25f, opaque))), Primitive::kTriangleStrip,
       kBlendSrcAlpha, kBlendInvSrcAlpha, nullptr},
      {"diagonal through pixel centres", false, 32, 32, one(Quad(0, 0, 32, 32, opaque)),
       Primitive::kTriangleFan, kBlendSrcAlpha, kBlendInvSrcAlpha, nullptr},
      {"translucent backdrop", true, 64, 48, one(Quad(0, 0, 64, 48, translucent)),
       Primitive::kTriangleFan, kBlendSrcAlpha, kBlendInvSrcAlpha, nullptr},
      {"added to the frame", true, 64, 48, one(Quad(0, 0, 64, 48, opaque)), Primitive::kTriangleFan,
       kBlendSrcAlpha, kBlendOne, nullptr},
      {"a column short", true, 64, 48, one(Quad(1, 0, 64, 48, opaque)), Primitive::kTriangleFan,
       kBlendSrcAlpha, kBlendInvSrcAlpha, nullptr},
      {"a row short", true, 64, 48, one(Quad(0, 0, 64, 47.25f, opaque)), Primitive::kTriangleFan,
       kBlendOne, kBlendZero, nullptr},
      {"the upper half only", true, 64, 48, one(Quad(0, 0, 64, 20, opaque)),
       Primitive::kTriangleFan, kBlendSrcAlpha, kBlendInvSrcAlpha, nullptr},
      {"one translucent corner", true, 64, 48, one(corner(Quad(0, 0, 64, 48, opaque), translucent)),
       Primitive::kTriangleFan, kBlendSrcAlpha, kBlendInvSrcAlpha, nullptr},
      {"a texture with clear texels", true, 64, 48, one(Quad(0, 0, 64, 48, white)),
       Primitive::kTriangleFan, kBlendSrcAlpha, kBlendInvSrcAlpha, clear_texels},
      {"an opaque texture", false, 64, 48, one(Quad(0, 0, 64, 48, white)), Primitive::kTriangleFan,
       kBlendSrcAlpha, kBlendInvSrcAlpha, solid},
      {"an opaque texture shrunk between its levels", false, 64, 48,
       one(Quad(0, 0, 64, 48, white, 1.7f, 1.3f)), Primitive::kTriangleFan, kBlendSrcAlpha,
       kBlendInvSrcAlpha, solid_levels, kTextureWrap},
      {"rippled background", false, 64, 48, Rippled(64, 48, 5, 0, white), Primitive::kTriangleFan,
       kBlendSrcAlpha, kBlendInvSrcAlpha, solid, kTextureWrap},
      {"rippled background, modulated, not blended", false, 64, 48,
       Rippled(64, 48, 5, 0, 0xff80c0ffu), Primitive::kTriangleFan, kBlendOne, kBlendZero,
       solid, kTextureWrap},
      {"rippled background a row apart", true, 64, 48, Rippled(64, 48, 5, 1, white),
       Primitive::kTriangleFan, kBlendSrcAlpha, kBlendInvSrcAlpha, solid, kTextureWrap},
      {"rippled background a pixel short at the left", true, 64, 48,
       Rippled(64, 48, 5, 0, white, 7.25f), Primitive::kTriangleFan, kBlendSrcAlpha,
       kBlendInvSrcAlpha, solid, kTextureWrap},
      {"rippled background a pixel short at the right", true, 64, 48,
       Rippled(64, 48, 5, 0, white, -20, -6.75f), Primitive::kTriangleFan, kBlendSrcAlpha,
       kBlendInvSrcAlpha, solid, kTextureWrap},
      {"rippled background, a frame of odd width", false, 100, 48,
       Rippled(100, 48, 5, 0, white), Primitive::kTriangleFan, kBlendSrcAlpha,
       kBlendInvSrcAlpha, solid, kTextureWrap},
      {"rippled background, a frame of odd width, a pixel short at the right", true, 100, 48,
       Rippled(100, 48, 5, 0, white, -20, -6.75f), Primitive::kTriangleFan, kBlendSrcAlpha,
       kBlendInvSrcAlpha, solid, kTextureWrap},
      {"two backdrops a column apart", true, 100, 48,
       {Quad(0, 0, 70, 48, opaque), Quad(71, 0, 100, 48, opaque)}, Primitive::kTriangleFan,
       kBlendSrcAlpha, kBlendInvSrcAlpha, nullptr},
      {"two backdrops side by side", false, 100, 48,
       {Quad(0, 0, 63.5f, 48, opaque), Quad(63.5f, 0, 100, 48, opaque)},
       Primitive::kTriangleFan, kBlendOne, kBlendZero, nullptr},
      {"rippled background with one translucent texel", true, 64, 48,
       Rippled(64, 48, 5, 0, white), Primitive::kTriangleFan, kBlendSrcAlpha,
       kBlendInvSrcAlpha, one_translucent, kTextureWrap},
      {"rippled background at vertex alpha 254", true, 64, 48, Rippled(64, 48, 5, 0, 0xfeffffffu),
       Primitive::kTriangleFan, kBlendSrcAlpha, kBlendInvSrcAlpha, solid, kTextureWrap},
      {"rippled background added", true, 64, 48, Rippled(64, 48, 5, 0, white),
       Primitive::kTriangleFan, kBlendSrcAlpha, kBlendOne, solid, kTextureWrap},
      {"rippled background, alpha tested", true, 64, 48, Rippled(64, 48, 5, 0, white),
       Primitive::kTriangleFan, kBlendSrcAlpha, kBlendInvSrcAlpha, one_translucent,
       kTextureWrap, true},
  };
  const auto draw = [&](SoftwareDevice& device, const Case& c) {
    device.SetRenderState(RenderState::kAlphaBlendEnable, 1);
    device.SetRenderState(RenderState::kSrcBlend, c.source_factor);
    device.SetRenderState(RenderState::kDestBlend, c.dest_factor);
    device.SetRenderState(RenderState::kAlphaTestEnable, c.alpha_test ? 1 : 0);
    device.SetTextureStageState(0, TextureStageState::kAddress, c.address);
    device.SetTexture(0, c.texture);
    for (const auto& quad : c.quads) {
      device.DrawPrimitive(c.primitive,
                           c.texture ? VertexFormat::kDiffuseTex1 : VertexFormat::kDiffuse,
                           quad.data(), 4);
    }
  };
  // The frame drawn after a clear of the colour, with the clear drawn on
  // its own first or recorded with the jobs over a last frame of another.
  const auto frame = [&](const Case& c, std::uint32_t clear, bool apart) {
    SoftwareDevice device(c.width, c.height);
    if (!apart) {
      device.Clear(0xff00ff00u);
      device.Frame();
    }
    device.Clear(clear);
    if (apart) device.Frame();
    draw(device, c);
    return device.ReadFrame();
  };
  const auto differing = [](const Case& c, const PixmapPtr& one, const PixmapPtr& other) {
    int count = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) count += one->ReadPixel(x, y) != other->ReadPixel(x, y);
    }
    return count;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto want = frame(c, kBackground, true);
    EXPECT_EQ(differing(c, frame(c, kBackground, false), want), 0) << "pixels unlike the clear's";
    // Where the jobs leave a gap or let the frame through, another clear
    // shows; the cases are chosen so that it does.
    EXPECT_EQ(differing(c, frame(c, 0xff102030u, true), want) > 0, c.shows);
  }
}

TEST(SoftwareDeviceTest, StripsAndFansDrawTheSameQuad) {
  SoftwareDevice fan(8, 8), strip(8, 8);
  const auto quad = Quad(1, 1, 7, 6, 0xff00ff00u);
  fan.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuse, quad.data(), 4);
  const DeviceVertex zigzag[4] = {quad[0], quad[1], quad[3], quad[2]};
  strip.DrawPrimitive(Primitive::kTriangleStrip, VertexFormat::kDiffuse, zigzag, 4);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) ASSERT_EQ(At(fan, x, y), At(strip, x, y)) << x << "," << y;
  }
  EXPECT_EQ(At(fan, 1, 1), 0xff00ff00u);
  EXPECT_EQ(At(fan, 7, 6), 0xff000000u);
}

TEST(SoftwareDeviceTest, ColoursInterpolateAcrossAFan) {
  SoftwareDevice device(256, 1);
  const std::uint32_t black = 0xff000000u, red = 0xffff0000u;
  const DeviceVertex ramp[4] = {{0, 0, 0, black, 0, 0}, {256, 0, 0, red, 0, 0},
                                {256, 1, 0, red, 0, 0}, {0, 1, 0, black, 0, 0}};
  device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuse, ramp, 4);
  for (const int x : {0, 64, 127, 200, 255}) {
    const int expected = static_cast<int>((x + 0.5) * 255 / 256);
    const int red_value = static_cast<int>((At(device, x, 0) >> 16) & 0xff);
    EXPECT_LE(std::abs(red_value - expected), 1) << "at " << x;
  }
}

TEST(SoftwareDeviceTest, RefusesWhatItCannotDraw) {
  SoftwareDevice device(8, 8);
  device.Clear(kBackground);
  const auto quad = Quad(0, 0, 8, 8, 0xffffffffu);
  device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuse, quad.data(), 2);
  const DeviceVertex wild[3] = {{0, 0, 0, 0xffffffffu, 0, 0},
                                {1e30f, 4, 0, 0xffffffffu, 0, 0},
                                {-1e30f, 1e30f, 0, 0xffffffffu, 0, 0}};
  device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuse, wild, 3);
  // Texture coordinates that are not numbers sample somewhere, safely.
  device.SetTexture(0, Texture(1, 1, {0xff123456u}, true));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const DeviceVertex odd[3] = {{0, 0, 0, 0xffffffffu, nan, 0},
                               {8, 0, 0, 0xffffffffu, 1e38f, nan},
                               {0, 8, 0, 0xffffffffu, -1e38f, 1e38f}};
  device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuseTex1, odd, 3);
  EXPECT_EQ(At(device, 1, 1), 0xff123456u);
  device.Clear(kBackground);
  device.SetRenderState(RenderState::kSrcBlend, 99);
  EXPECT_EQ(device.GetRenderState(RenderState::kSrcBlend), kBlendOne) << "unknown factor ignored";
  device.Invalidate();
  device.Clear(kBackground);
  device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuse, quad.data(), 4);
  EXPECT_EQ(At(device, 4, 4), kBackground);
}

// Triangles wholly off the frame to the side, however far, draw nothing,
// and one that reaches in from far away draws just its pixels on the frame.
TEST(SoftwareDeviceTest, FarOffTrianglesDrawOnlyWhatLiesOnTheFrame) {
  for (const float far : {1e4f, 3e9f, 1e30f}) {
    SCOPED_TRACE(far);
    SoftwareDevice device(8, 8);
    device.Clear(kBackground);
    const DeviceVertex right[3] = {{far, 0, 0, 0xffffffffu, 0, 0},
                                   {far * 2, 0, 0, 0xffffffffu, 0, 0},
                                   {far, 8, 0, 0xffffffffu, 0, 0}};
    const DeviceVertex left[3] = {{-far, 0, 0, 0xffffffffu, 0, 0},
                                  {-far / 2, 0, 0, 0xffffffffu, 0, 0},
                                  {-far, 8, 0, 0xffffffffu, 0, 0}};
    device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuse, right, 3);
    device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuse, left, 3);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) ASSERT_EQ(At(device, x, y), kBackground) << x << "," << y;
    }
    // From the far left to the column x = 4, which it covers up to.
    const DeviceVertex in[3] = {{-far, 0, 0, 0xff000000u, 0, 0},
                                {4, 0, 0, 0xff000000u, 0, 0},
                                {4, 8, 0, 0xff000000u, 0, 0}};
    device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuse, in, 3);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        ASSERT_EQ(At(device, x, y), x < 4 ? 0xff000000u : kBackground) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace vexel::platform

namespace vexel::platform {
namespace {

// Many overlapping, blended, textured triangles: a split across threads
// must give the same frame as one thread, pixel for pixel.
void BusyScene(SoftwareDevice& device) {
  std::uint32_t seed = 12345;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
  };
  device.Clear(kBackground);
  auto checker = Texture(2, 2, {0xff000000u, 0x80ffffffu, 0xc0ff0000u, 0x4000ff00u}, true);
  for (int i = 0; i < 200; ++i) {
    device.SetRenderState(RenderState::kAlphaBlendEnable, next(2));
    device.SetRenderState(RenderState::kSrcBlend, next(6));
    device.SetRenderState(RenderState::kDestBlend, next(6));
    device.SetTextureStageState(0, TextureStageState::kAddress, next(2));
    device.SetTexture(0, next(3) == 0 ? nullptr : checker);
    DeviceVertex fan[3];
    for (DeviceVertex& v : fan) {
      v = DeviceVertex{static_cast<float>(next(300)) - 20, static_cast<float>(next(200)) - 20, 0,
                       0xff000000u | static_cast<std::uint32_t>(next(1 << 24)),
                       next(40) / 10.0f, next(40) / 10.0f};
    }
    device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuseTex1, fan, 3);
  }
}

TEST(SoftwareDeviceTest, ThreadsSplitTheFrameWithoutChangingIt) {
  SoftwareDevice one(256, 160, 1), many(256, 160, 5);
  EXPECT_EQ(many.Threads(), 5);
  BusyScene(one);
  BusyScene(many);
  const PixmapPtr a = one.ReadFrame(), b = many.ReadFrame();
  int differing = 0, drawn = 0;
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 256; ++x) {
      differing += a->ReadPixel(x, y) != b->ReadPixel(x, y);
      drawn += a->ReadPixel(x, y) != kBackground;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(drawn, 20000) << "the scene covers most of the frame";
  many.SetThreads(2);
  BusyScene(many);
  EXPECT_EQ(many.ReadFrame()->ReadPixel(100, 100), a->ReadPixel(100, 100));
}

int ThreadsOfThisProcess() {
  return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                        std::filesystem::directory_iterator()));
}

// A frame one thread draws in a moment wakes no other: the device's
// threads start only with the first frame worth sharing.
TEST(SoftwareDeviceTest, WorkerThreadsStartOnlyForAFrameWorthSharing) {
  const int before = ThreadsOfThisProcess();
  SoftwareDevice device(256, 160, 5);
  device.Clear(kBackground);
  const auto quad = Quad(10, 10, 40, 30, 0xff204080u);
  device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuse, quad.data(), 4);
  EXPECT_EQ(Rgb(At(device, 20, 20)), 0x204080u);
  EXPECT_EQ(ThreadsOfThisProcess(), before);

  BusyScene(device);
  device.ReadFrame();
  EXPECT_EQ(ThreadsOfThisProcess(), before + 4);
}

// Left to choose, as the game leaves it, the device draws a frame that a
// fixed count shares (eight flat layers over the frame, as a menu's
// backdrop and glows are) on the calling thread alone: one thread draws it
// in a small part of a frame's time, and the first flushes are always drawn
// alone to learn what a pixel costs. Only those are drawn here: what the
// device learns from a flush's time (which a loaded machine can hold up
// far past a frame) is shown with made-up times in thread_choice_test.cpp.
void Layers(SoftwareDevice& device) {
  device.Clear(kBackground);
  for (int layer = 0; layer < 8; ++layer) {
    const auto quad = Quad(0, 0, 512, 384, 0xff102030u + static_cast<std::uint32_t>(layer));
    device.DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuse, quad.data(), 4);
  }
}

TEST(SoftwareDeviceTest, ADeviceLeftToChooseDrawsAQuickFrameAlone) {
  const int before = ThreadsOfThisProcess();
  SoftwareDevice fixed(512, 384, 5), chosen(512, 384);
  for (int frame = 0; frame < 2; ++frame) {
    Layers(chosen);
    EXPECT_EQ(Rgb(At(chosen, 300, 200)), 0x102037u);
  }
  EXPECT_EQ(ThreadsOfThisProcess(), before);
  Layers(fixed);
  EXPECT_EQ(Rgb(At(fixed, 300, 200)), 0x102037u);
  EXPECT_GT(ThreadsOfThisProcess(), before) << "the same frame is shared at a fixed count";
}

}  // namespace
}  // namespace vexel::platform
