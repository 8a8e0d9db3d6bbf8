// The same small scenes drawn on the software device and through OpenGL
// must agree within 2 per channel everywhere in the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <SDL_opengl.h>

#include "engine/platform/display/device_renderer.h"
#include "engine/platform/display/gl_calls.h"
#include "tests/engine/platform/sdl/sdl_fixture.h"
#include "tests/support/seeded_draws.h"

namespace vexel::platform {
namespace {

// What the engine does behind the drawing layer for modes 4 to 6, the
// alpha test, the tint and wrapped tiles, per back end.
void EngineBlend(int mode) {
  // When the device renderer is current the states go to the software device, otherwise to the
  // OpenGL calls, and with neither current the call does nothing.
  if (DeviceRenderer* driver = CurrentDeviceRenderer()) {
    SoftwareDevice& device = driver->Device();
    // Rows 0 to 3 stay empty and are read only for modes 4 to 6. Mode 5 is written here as zero
    // times source plus source colour times destination, while the OpenGL row gives the same
    // product as destination colour times source plus zero.
    const int factors[7][2] = {{}, {}, {}, {},
                               {kBlendSrcAlpha, kBlendOne},
                               {kBlendZero, kBlendSrcColor},
                               {kBlendInvDestColor, kBlendSrcAlpha}};
    // Only mode 1 turns on the alpha test, and any mode from 4 up turns on blending. Every other
    // mode turns both off, which is how the alpha test scene ends with mode 2.
    device.SetRenderState(RenderState::kAlphaTestEnable, mode == 1);
    device.SetRenderState(RenderState::kAlphaBlendEnable, mode >= 4);
    if (mode >= 4) {
      device.SetRenderState(RenderState::kSrcBlend, factors[mode][0]);
      device.SetRenderState(RenderState::kDestBlend, factors[mode][1]);
    }
  } else if (GlCalls* gl = CurrentGl()) {
    const GlFactor factors[7][2] = {{}, {}, {}, {},
                                    {GlFactor::kSrcAlpha, GlFactor::kOne},
                                    {GlFactor::kDstColor, GlFactor::kZero},
                                    {GlFactor::kOneMinusDstColor, GlFactor::kSrcAlpha}};
    // OpenGL is given its own reference value: fragments pass only when their alpha is at least
    // 0.5.
    if (mode == 1) {
      gl->Enable(GlCapability::kAlphaTest);
      gl->AlphaFuncAtLeast(0.5f);
    } else {
      gl->Disable(GlCapability::kAlphaTest);
    }
    if (mode >= 4) {
      gl->Enable(GlCapability::kBlend);
      gl->BlendFunc(factors[mode][0], factors[mode][1]);
    } else {
      gl->Disable(GlCapability::kBlend);
    }
  }
}

// Both branches give the same sum. The device's smooth add is colour plus texel minus their
// product. OpenGL's blend mode with a white environment colour gives colour times (1 - texel) plus
// texel, which is equal. With colour 0.5 and texel 0.5, each gives 0.75.
void Tint(bool on) {
  if (DeviceRenderer* driver = CurrentDeviceRenderer()) {
    driver->Device().SetTextureStageState(0, TextureStageState::kColorOp,
                                          on ? kTextureOpAddSmooth : kTextureOpModulate);
  } else if (GlCalls* gl = CurrentGl()) {
    gl->TexEnvMode(on ? GlTexEnvMode::kBlend : GlTexEnvMode::kModulate);
    // The environment colour must be white for the blend mode to reduce to the smooth add.
    gl->TexEnvColor(1, 1, 1, 1);
  }
}

void Wrap(Image& image, bool on) {
  TextureFrame* frame = image.Frame(0);
  if (DeviceRenderer* driver = CurrentDeviceRenderer()) {
    driver->Device().SetTextureStageState(0, TextureStageState::kAddress,
                                          on ? kTextureWrap : kTextureClamp);
  } else if (GlCalls* gl = CurrentGl()) {
    // OpenGL keeps wrapping as a parameter of the bound texture, so the frame must be bound first.
    // On the device the setting belongs to texture stage 0 instead, and the frame is not used
    // there.
    gl->BindTexture(static_cast<GlTextureFrame*>(frame)->Name());
    gl->TexWrap(on ? GlWrap::kRepeat : GlWrap::kClampToEdge);
  }
}

// A textured fan whose vertices carry their own colour, as the engine's
// coloured polygons draw: OpenGL's colour changes amid the primitive.
void ColouredQuad(Image& image, float x, float y, float size, const std::uint32_t (&argb)[4]) {
  // Corners run clockwise on screen from the top left, each paired with the texture corner at the
  // same place. The fan therefore splits the quad along the diagonal from the first vertex to the
  // third.
  const float xs[4] = {x, x + size, x + size, x}, ys[4] = {y, y, y + size, y + size};
  const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
  if (DeviceRenderer* driver = CurrentDeviceRenderer()) {
    DeviceVertex quad[4];
    // The device takes each vertex's packed ARGB colour whole.
    for (int k = 0; k < 4; ++k) quad[k] = DeviceVertex{xs[k], ys[k], 0, argb[k], us[k], vs[k]};
    // The frame is made active before the draw so the fan samples this picture.
    driver->SetActiveFrame(static_cast<DeviceTextureFrame*>(image.Frame(0)));
    driver->Device().DrawPrimitive(Primitive::kTriangleFan, VertexFormat::kDiffuseTex1, quad, 4);
  } else if (GlCalls* gl = CurrentGl()) {
    gl->Enable(GlCapability::kTexture2D);
    gl->BindTexture(static_cast<GlTextureFrame*>(image.Frame(0))->Name());
    gl->Begin(GlPrimitive::kTriangleFan);
    for (int k = 0; k < 4; ++k) {
      // OpenGL takes the colour byte by byte: shifts of 16, 8 and 0 give red, green and blue, and
      // 24 gives alpha. So 0x80ffc8a0 becomes red ff, green c8, blue a0 and alpha 80.
      gl->Color(static_cast<std::uint8_t>(argb[k] >> 16), static_cast<std::uint8_t>(argb[k] >> 8),
                static_cast<std::uint8_t>(argb[k]), static_cast<std::uint8_t>(argb[k] >> 24));
      // Colour and texture coordinate are set before each vertex, because the vertex call takes
      // whatever is current.
      gl->TexCoord(us[k], vs[k]);
      gl->Vertex(xs[k], ys[k]);
    }
    gl->End();
  }
}

// Builds a size by size picture. Alpha rises from 128 across the width, red rises across the
// width, green rises down the height, and blue is the low byte of x times y. With size 32, column
// 31 gets alpha 128 + 3937 / 32 = 251 and red 7905 / 32 = 247, so neither reaches 255.
ImagePtr Gradient(int size, bool alpha_border) {
  auto pixmap = CreatePixmap(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // With alpha_border every edge texel gets alpha 0, so filtering at a sprite's rim mixes in
      // transparent texels.
      const bool border = alpha_border && (x == 0 || y == 0 || x == size - 1 || y == size - 1);
      const std::uint32_t a = border ? 0 : 128 + 127 * x / size;
      pixmap->WritePixel(x, y, a << 24 | (255u * x / size) << 16 | (255u * y / size) << 8 |
                                   ((x * y) & 255));
    }
  }
  return LoadImage(pixmap);
}

// A 2 by 2 checkerboard, dark on one diagonal and light on the other. It is loaded with flags 0
// rather than the defaults that LoadImage(pixmap) uses.
ImagePtr Checker() {
  auto pixmap = CreatePixmap(2, 2);
  pixmap->WritePixel(0, 0, 0xff202020u);
  pixmap->WritePixel(1, 1, 0xff202020u);
  pixmap->WritePixel(1, 0, 0xffe0e0e0u);
  pixmap->WritePixel(0, 1, 0xffe0e0e0u);
  return LoadImage(pixmap, 0);
}

// A named drawing. ExpectBothMatch runs draw once per back end, so anything it changes on shared
// images must be put back or set the same way each time.
struct Scene {
  const char* name;
  std::function<void()> draw;
};

class GlMatchTest : public SdlDisplayTest {
 protected:
  // Draws the scene on the given back end and hands back the frame.
  PixmapPtr Render(GraphicsDriver driver, const Scene& scene) {
    // Closing first lets each call start from a fresh display, whichever back end was open before.
    CloseDisplay(display_);
    // Opens windowed (depth 0). A failed open returns null and leaves skip_reason_ for the
    // caller's message.
    if (!Open(driver, 0)) return nullptr;
    // Drawing state and the screen are reset so nothing from an earlier scene or back end carries
    // into the frame.
    ResetDrawingState();
    ClearScreen();
    scene.draw();
    PixmapPtr frame = GrabFrame();
    // A call the context refused would go unseen in the pixels.
    if (driver == GraphicsDriver::kOpenGl) {
      EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    return frame;
  }

  // Draws the scene on both back ends: every pixel within 2 per channel.
  void ExpectBothMatch(const Scene& scene) {
    SCOPED_TRACE(scene.name);
    // The device runs first and OpenGL second. A null frame from either skips the comparison.
    const PixmapPtr soft = Render(GraphicsDriver::kDirectX, scene);
    if (soft == nullptr) GTEST_SKIP() << "no display: " << skip_reason_;
    const PixmapPtr gl = Render(GraphicsDriver::kOpenGl, scene);
    if (gl == nullptr) GTEST_SKIP() << "no OpenGL context: " << skip_reason_;
    ASSERT_EQ(gl->Width(), 1024);
    ASSERT_EQ(gl->Height(), 768);
    // over counts pixels that differ by more than 2. worst keeps the first pixel with the largest
    // difference, since only a strictly larger one replaces it.
    int worst = 0, worst_x = 0, worst_y = 0, over = 0, drawn = 0;
    for (int y = 0; y < 768; ++y) {
      for (int x = 0; x < 1024; ++x) {
        const std::uint32_t a = soft->ReadPixel(x, y), b = gl->ReadPixel(x, y);
        // drawn counts non-black pixels in the device's frame, so a scene that drew nothing on
        // either back end, and so matched, still fails.
        drawn += (a & 0xffffff) != 0;
        int diff = 0;
        // Only blue, green and red are compared, at shifts 0, 8 and 16; alpha in the grabbed
        // frames is ignored.
        for (const int shift : {0, 8, 16}) {
          diff = std::max(diff, std::abs(static_cast<int>((a >> shift) & 255) -
                                         static_cast<int>((b >> shift) & 255)));
        }
        over += diff > 2;
        if (diff > worst) worst = diff, worst_x = x, worst_y = y;
      }
    }
    EXPECT_GT(drawn, 1000) << "the scene draws something";
    EXPECT_EQ(over, 0) << "worst " << worst << " at " << worst_x << "," << worst_y << ": "
                       << std::hex << soft->ReadPixel(worst_x, worst_y) << " against "
                       << gl->ReadPixel(worst_x, worst_y);
  }
};

// The images are made once, before the scenes, and both renderings of each scene share them.
TEST_F(GlMatchTest, BothBackEndsDrawTheSameScenes) {
  auto sprite = Gradient(32, true);
  auto solid = Gradient(16, false);
  auto checker = Checker();
  auto ramp = Gradient(64, false);
  const Scene scenes[] = {
      {"stretched, rotated and blended sprites",
       [&] {
         SetBlend(2);
         DrawImageRect(*solid, 100, 100, 200, 150);
         SetBlend(3);
         SetColor(255, 200, 100);
         SetAlpha(0.75f);
         sprite->SetHandle(16, 16);
         // Six sprites at fractional positions, turned from 17 to 172 degrees and widened from 1.0
         // to 3.0 times, under a tint and 0.75 alpha.
         for (int i = 0; i < 6; ++i) {
           SetRotation(17.0f + i * 31);
           SetScale(1.0f + i * 0.4f, 1.3f);
           DrawImage(*sprite, 150.3f + i * 37.1f, 170.6f + (i % 3) * 23.3f);
         }
       }},
      {"additive, multiply and inverse blends over a colour",
       [&] {
         // An opaque 400 by 300 background gives the blends a destination colour to combine with.
         SetColor(200, 100, 50);
         DrawPoly({0, 0, 400, 0, 400, 300, 0, 300});
         const int modes[3] = {4, 5, 6};
         // Each step raises alpha by 0.3 and shifts the colour: k = 2 gives mode 6, colour (255,
         // 120, 155) and alpha 0.9.
         for (int k = 0; k < 3; ++k) {
           EngineBlend(modes[k]);
           SetColor(255, 60 * k, 255 - 50 * k);
           SetAlpha(0.3f + 0.3f * k);
           DrawImageRect(*ramp, 20.0f + 120 * k, 40, 100, 200);
         }
       }},
      {"alpha test",
       [&] {
         // The 64 by 64 ramp is drawn four times wider with only the alpha test on. Mode 2
         // afterwards turns the test off again.
         EngineBlend(1);
         DrawImageRect(*ramp, 10, 10, 256, 64);
         EngineBlend(2);
       }},
      {"tint",
       [&] {
         SetBlend(3);
         // With the tint on, colour (255, 0, 0) drives the red channel to full by the smooth-add
         // sum, while green and blue keep the texel's values.
         Tint(true);
         SetColor(255, 0, 0);
         DrawImageRect(*ramp, 50, 50, 128, 128);
         Tint(false);
       }},
      {"wrapped tile",
       [&] {
         SetBlend(2);
         Wrap(*checker, true);
         // UV 0 to 5 by 0 to 3 over 80 by 48 pixels repeats the tile every 16 pixels each way, so
         // each of its four texels covers an 8 by 8 block.
         checker->Frame(0)->SetUV({0, 0, 5, 3});
         DrawImageRect(*checker, 200, 200, 80, 48);
         // Wrapping and UV go back to their defaults so the OpenGL run of this scene starts as the
         // device run did.
         Wrap(*checker, false);
         checker->Frame(0)->SetUV({0, 0, 1, 1});
       }},
      {"runs of sprites broken by texture, colour, blend, polygon and a texture's end",
       [&] {
         SetBlend(3);
         // Every fourth sprite (i = 3, 7, 11) switches to the ramp, breaking the run of draws with
         // the same texture.
         for (int i = 0; i < 12; ++i) {
           SetColor(255, 40 + 20 * i, 255 - 15 * i);
           Image& image = (i % 4 == 3) ? *ramp : *sprite;
           // Never smaller than the picture: OpenGL alone would use its mipmaps.
           DrawImageRect(image, 40.0f + 80 * i, 60.0f + 9 * i, 72, 72);
           if (i == 5) {
             // Made, drawn and dropped amid the run.
             ImagePtr passing = Gradient(8, false);
             DrawImageRect(*passing, 300, 300, 64, 64);
             passing.reset();
             // A blend change and an untextured polygon break the run once more before the sprites
             // resume under blend 3.
             SetBlend(2);
             SetColor(20, 90, 200);
             DrawPoly({600, 300, 700, 300, 650, 380});
             SetBlend(3);
           }
         }
         SetColor(255, 255, 255);
         // Eight like draws of the 16 by 16 picture at twice its size, under white, make one
         // unbroken run.
         for (int i = 0; i < 8; ++i) DrawImageRect(*solid, 100.0f + 40 * i, 500, 32, 32);
       }},
      {"opaque white amid tints, in a run, under a tint and before coloured vertices",
       [&] {
         SetBlend(3);
         // Packed ARGB: entries 0, 2 and 4 are opaque white, and entry 3 is white at alpha 128,
         // which SetAlpha receives as 128 / 255.
         const std::uint32_t colours[5] = {0xffffffffu, 0xffff7828u, 0xffffffffu, 0x80ffffffu,
                                           0xffffffffu};
         for (int i = 0; i < 5; ++i) {
           SetColor(static_cast<int>(colours[i] >> 16 & 255), static_cast<int>(colours[i] >> 8 & 255),
                    static_cast<int>(colours[i] & 255));
           SetAlpha(static_cast<float>(colours[i] >> 24) / 255);
           DrawImageRect(*ramp, 40.0f + 90 * i, 40, 72, 72);
         }
         // The same picture is drawn once tinted and once plain, both after the run above.
         Tint(true);
         DrawImageRect(*ramp, 40, 200, 72, 72);
         Tint(false);
         DrawImageRect(*ramp, 140, 200, 72, 72);
         // Colours linear across the quad, so that either diagonal shades alike.
         ColouredQuad(*ramp, 240, 200, 72, {0xffff0000u, 0xffffc800u, 0x80ffc8a0u, 0x80ff00a0u});
       }},
      {"blended polygon",
       [&] {
         SetBlend(3);
         SetColor(30, 200, 90);
         SetAlpha(0.6f);
         SetOrigin(500, 400);
         SetRotation(12);
         // A pentagon around the origin, placed at (500, 400) by SetOrigin and turned 12 degrees,
         // so its edges cross pixels on slants.
         DrawPoly({0, -100, 95, -31, 59, 81, -59, 81, -95, -31});
       }},
  };
  for (const Scene& scene : scenes) ExpectBothMatch(scene);
}

// Seeded pictures of every kind a sheet may hold: noise, whose levels
// differ most from the picture itself, soft discs and hard stripes, at
// sides that are powers of two and that are not (the image layer pads
// those).
ImagePtr SeededPicture(testing::SeededDraws& draws, int flags) {
  // Each side is 8 plus a draw from Below(120). look picks noise (0), a disc (1) or the Gradient
  // pattern (2).
  const int width = 8 + draws.Below(120), height = 8 + draws.Below(120);
  const int look = draws.Below(3);
  auto pixmap = CreatePixmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Noise is opaque: the top byte is forced to 255 over the drawn value, and the disc below
      // keeps only its colour bytes.
      std::uint32_t argb = draws.Next() | 0xff000000u;
      if (look == 1) {
        // r is the distance from the texel's centre to the picture's centre, over half the shorter
        // side. Alpha therefore falls from 255 at the middle to 0 at r >= 1, and at r = 0.5 alpha
        // is 127.
        const float r = std::hypot(x + 0.5f - width / 2.0f, y + 0.5f - height / 2.0f) /
                        (std::min(width, height) / 2.0f);
        argb = static_cast<std::uint32_t>(std::clamp(1.0f - r, 0.0f, 1.0f) * 255) << 24 |
               (argb & 0xffffffu);
      } else if (look == 2) {
        argb = static_cast<std::uint32_t>(128 + 127 * x / width) << 24 |
               static_cast<std::uint32_t>(255 * x / width) << 16 |
               static_cast<std::uint32_t>(255 * y / height) << 8 | ((x * y) & 255);
      }
      pixmap->WritePixel(x, y, argb);
    }
  }
  return LoadImage(pixmap, flags);
}

// Mipmapped sprites (the engine's default image flags) drawn smaller than
// their pictures, down to a quarter, turned and not: OpenGL samples the
// smaller levels, so the device must build and pick them as OpenGL does.
TEST_F(GlMatchTest, MipmappedSpritesMatchAtEveryScale) {
  // For each seed, six new pictures come from one stream, and the draws come from a second stream
  // seeded with seed itself.
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    testing::SeededDraws draws(seed * 0x9e3779b9u);
    std::vector<ImagePtr> pictures;
    for (int i = 0; i < 6; ++i) pictures.push_back(SeededPicture(draws, -1));
    const std::string name = "seeded mipmapped scene " + std::to_string(seed);
    // The closure takes seed by value and pictures by reference. name lives until ExpectBothMatch
    // has returned for this seed.
    ExpectBothMatch({name.c_str(), [&, seed] {
      // Each back end draws the same sequence.
      testing::SeededDraws draws(seed);
      SetColor(40, 60, 90);
      // A full-frame backdrop puts colour under every sprite.
      DrawPoly({0, 0, 1024, 0, 1024, 768, 0, 768});
      for (int i = 0; i < 30; ++i) {
        Image& image = *pictures[static_cast<std::size_t>(draws.Below(6))];
        // Because the stream is reseeded for each back end, each choice such as Chance(70) for
        // blend 3 over 2 comes out the same in both runs.
        SetBlend(draws.Chance(70) ? 3 : 2);
        const bool white = draws.Chance(40);
        SetColor(white ? 255 : draws.Below(256), white ? 255 : draws.Below(256),
                 white ? 255 : draws.Below(256));
        SetAlpha(draws.Chance(50) ? 1.0f : draws.Real(0.2f, 1));
        // Real(0.25f, 1) scales draw sprites down to a quarter of their pictures, where OpenGL
        // samples smaller levels. Chance(60) keeps the aspect for most draws.
        const float scale_x = draws.Real(0.25f, 1);
        SetScale(scale_x, draws.Chance(60) ? scale_x : draws.Real(0.25f, 1));
        SetRotation(draws.Chance(50) ? 0.0f : draws.Real(0, 360));
        // A handle at the middle turns each sprite about its centre.
        image.SetHandle(image.Width() * 0.5f, image.Height() * 0.5f);
        DrawImage(image, draws.Real(60, 964), draws.Real(60, 708));
      }
      // Transform, alpha and blend are put back so the closing shapes draw upright, unscaled and
      // opaque.
      SetRotation(0);
      SetScale(1, 1);
      SetAlpha(1);
      SetBlend(3);
      Image& ramp = *pictures[0];
      // The quad's side is between 0.3 and 0.95 of the texture width, so it too is drawn smaller
      // than its texture.
      const float size = draws.Real(0.3f, 0.95f) * static_cast<float>(ramp.TextureWidth());
      ColouredQuad(ramp, 40, 600, size, {0xffff0000u, 0xffffc800u, 0x80ffc8a0u, 0x80ff00a0u});
      // Unblended: blending over the frame amplifies the tint's own
      // rounding past 2 at some pixels, with or without levels.
      SetBlend(2);
      Tint(true);
      SetColor(255, 0, 0);
      DrawImageRect(ramp, 300, 600, ramp.Width() * 0.6f, ramp.Height() * 0.4f);
      Tint(false);
      // A tile repeated at under its size, as wrapped backdrops scroll.
      SetColor(255, 255, 255);
      Image& tile = *pictures[1];
      Wrap(tile, true);
      // UV spans 3 repeats across and 2 down, each drawn at 0.45 of the texture's size, so the
      // repeats are minified.
      tile.Frame(0)->SetUV({0.1f, 0.2f, 3.1f, 2.2f});
      DrawImageRect(tile, 520, 560, 3 * tile.TextureWidth() * 0.45f,
                    2 * tile.TextureHeight() * 0.45f);
      Wrap(tile, false);
    }});
  }
}

// Every level of a mipmapped picture, texel for texel as bytes R, G, B, A:
// the device's own, and what OpenGL generated from the same picture.
std::vector<std::vector<std::uint32_t>> DeviceLevels(Image& image) {
  // Reads the surface behind frame 0, so the device renderer must be the current one.
  const Surface& surface = *static_cast<DeviceTextureFrame*>(image.Frame(0))->GetSurface();
  // The device keeps its texels in the window's order.
  const bool blue_first = CurrentDeviceRenderer()->Device().Order() == PixelOrder::kBgra;
  const auto rgba = [blue_first](std::uint32_t texel) {
    if (!blue_first) return texel;
    // Swaps the lowest and third bytes and keeps the other two: 0x11223344 becomes 0x11443322.
    return (texel & 0xff00ff00u) | (texel >> 16 & 0xffu) | (texel & 0xffu) << 16;
  };
  std::vector<std::vector<std::uint32_t>> levels;
  // One vector per level, texels in row order, from level 0 down to the surface's last level.
  for (int k = 0; k < surface.LevelCount(); ++k) {
    const Surface& level = surface.Level(k);
    std::vector<std::uint32_t>& texels = levels.emplace_back();
    for (int y = 0; y < level.Height(); ++y) {
      for (int x = 0; x < level.Width(); ++x) texels.push_back(rgba(level.Texel(x, y)));
    }
  }
  return levels;
}

std::vector<std::vector<std::uint32_t>> GlLevels(Image& image) {
  // Binds the frame's texture so the queries below read its levels.
  CurrentGl()->BindTexture(static_cast<GlTextureFrame*>(image.Frame(0))->Name());
  std::vector<std::vector<std::uint32_t>> levels;
  // Stops at the first level that reports zero width or height, or right after the 1 by 1 level.
  for (int k = 0;; ++k) {
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, k, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, k, GL_TEXTURE_HEIGHT, &height);
    if (width == 0 || height == 0) break;
    // One uint32 per texel matches four unsigned bytes of GL_RGBA, so rows pack with no padding.
    std::vector<std::uint32_t>& texels =
        levels.emplace_back(static_cast<std::size_t>(width) * height);
    glGetTexImage(GL_TEXTURE_2D, k, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    if (width == 1 && height == 1) break;
  }
  return levels;
}

// Random texels make each level depend on exact rounding in the reduction. 64 by 64 gives a square
// chain of 7 levels. In 32 by 8 the short side reaches 1 first, giving 6 levels. 5 by 100 has
// sides that are not powers of two.
TEST_F(GlMatchTest, MipmapLevelsAreTheOnesOpenGlGenerates) {
  testing::SeededDraws draws(0x31337u);
  for (const auto& [width, height] : {std::pair{64, 64}, std::pair{32, 8}, std::pair{5, 100}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    auto pixmap = CreatePixmap(width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) pixmap->WritePixel(x, y, draws.Next());
    }
    // The image is loaded before either display opens and is read under both back ends in turn.
    const ImagePtr image = LoadImage(pixmap);
    if (!Open(GraphicsDriver::kDirectX, 0)) GTEST_SKIP() << "no display: " << skip_reason_;
    const auto device = DeviceLevels(*image);
    CloseDisplay(display_);
    if (!Open(GraphicsDriver::kOpenGl, 0)) GTEST_SKIP() << "no OpenGL context: " << skip_reason_;
    const auto gl = GlLevels(*image);
    CloseDisplay(display_);
    // Levels must match exactly, with no margin per channel.
    ASSERT_EQ(device.size(), gl.size()) << "levels down to 1 by 1";
    for (std::size_t k = 0; k < gl.size(); ++k) EXPECT_EQ(device[k], gl[k]) << "level " << k;
  }
}

// The rows and columns a shape lights around (x0, 40).
struct Lit {
  // -1 marks a bound that no lit pixel has set.
  int first_row = -1, last_row = -1, first_column = -1, last_column = -1;
  bool operator==(const Lit&) const = default;
};

// Scans rows 40 to 69 and columns x0 - 5 to x0 + 19. A pixel is lit when any of red, green and
// blue is non-zero. Rows are visited in order, so first_row is simply the first lit row, while
// columns need the minimum.
Lit LitAround(const Pixmap& frame, int x0) {
  Lit lit;
  for (int y = 40; y < 70; ++y) {
    for (int x = x0 - 5; x < x0 + 20; ++x) {
      if ((frame.ReadPixel(x, y) & 0xffffffu) == 0) continue;
      if (lit.first_row < 0) lit.first_row = y;
      lit.last_row = y;
      if (lit.first_column < 0 || x < lit.first_column) lit.first_column = x;
      lit.last_column = std::max(lit.last_column, x);
    }
  }
  return lit;
}

TEST_F(GlMatchTest, EdgesThroughPixelCentresFillTheSameRowsOnBothBackEnds) {
  auto white = CreatePixmap(4, 4);
  white->Clear(0xffffffffu);
  // A 4 by 4 white picture, so the image draws plain white wherever it covers.
  auto image = LoadImage(white, 0);
  // Every edge through pixel centres: a centre on a top or right edge is
  // left out, one on a bottom or left edge drawn.
  struct Shape {
    const char* name;
    int x0;
    Lit lit;
  };
  // The square covers rows 51 to 60: row 50's centre at 50.5 lies on the top edge, and row 60's at
  // 60.5 on the bottom. Columns 100 to 109 follow in the same way, with the left edge in and the
  // right edge out.
  const Shape shapes[] = {
      {"square polygon", 100, {51, 60, 100, 109}},
      {"triangle with a slanted edge", 200, {51, 59, 200, 209}},
      {"image", 300, {51, 60, 300, 309}},
  };
  const Scene scene{"ties", [&] {
                      SetColor(255, 255, 255);
                      DrawPoly({100.5f, 50.5f, 110.5f, 50.5f, 110.5f, 60.5f, 100.5f, 60.5f});
                      // The triangle's slanted edges are right edges, so its tip in column 210 and
                      // its lowest vertex in row 60 stay unlit: rows 51 to 59, columns 200 to 209.
                      DrawPoly({200.5f, 50.5f, 210.5f, 55.5f, 200.5f, 60.5f});
                      DrawImageRect(*image, 300.5f, 50.5f, 10, 10);
                    }};
  // Each back end is rendered on its own and held to the same expected bounds.
  for (const GraphicsDriver driver : {GraphicsDriver::kDirectX, GraphicsDriver::kOpenGl}) {
    SCOPED_TRACE(driver == GraphicsDriver::kOpenGl ? "OpenGL" : "device");
    const PixmapPtr frame = Render(driver, scene);
    if (frame == nullptr) GTEST_SKIP() << "no display: " << skip_reason_;
    for (const Shape& shape : shapes) {
      const Lit lit = LitAround(*frame, shape.x0);
      EXPECT_TRUE(lit == shape.lit) << shape.name << ": rows " << lit.first_row << ".."
                                    << lit.last_row << ", columns " << lit.first_column << ".."
                                    << lit.last_column;
    }
  }
}

}  // namespace
}  // namespace vexel::platform
