// Image sheets: frames and their texture coordinates, lookup by name, the
// errors the game relies on, frame pixels, transparent-pixel cleaning,
// binding to the texture, and texture release around a display change.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/scene/entity.h"
#include "engine/images/image_sheet.h"
#include "engine/resources/loader.h"
#include "engine/platform/png.h"
#include "engine/images/private_image.h"
#include "tests/engine/images/sheet_scene.h"
#include "tests/support/temp_folder.h"

namespace vexel {
namespace {

using testing::Coordinates;
using testing::Painted;
using testing::SheetScene;

// Compares u0, v0, u1, v1 in turn, and the message names the coordinate that differs.
void ExpectUV(const std::array<float, 4>& uv, const std::array<float, 4>& expected) {
  for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(uv[k], expected[k]) << "coordinate " << k;
}

// Loads a sheet from an opaque white picture; the last 0 leaves transparent pixels uncleaned.
ImageSheetPtr SheetOf(int width, int height, const std::string& label = "TEST") {
  return LoadImageSheet(label, testing::Painted(width, height, [](int, int) {
                          return 0xffffffffu;
                        }),
                        0, 0);
}

using ImageSheetTest = SheetScene;

// The texture grows to the next powers of two, 300 to 512 and 200 to 256, so the whole frame ends
// at 300/512 = 0.5859375 and 200/256 = 0.78125.
TEST_F(ImageSheetTest, LoadMakesTheWholePictureFrameOneInAPowerOfTwoTexture) {
  const ImageSheetPtr sheet = SheetOf(300, 200, "  logo ");
  EXPECT_EQ(sheet->Label, "  logo ");
  EXPECT_EQ(sheet->FullWidth, 300);
  EXPECT_EQ(sheet->FullHeight, 200);
  EXPECT_EQ(sheet->Pow2Width, 512);
  EXPECT_EQ(sheet->Pow2Height, 256);
  ASSERT_EQ(sheet->ImageIndex.size(), 1u);
  const ImageDataPtr whole = sheet->Frame(1);
  // The label is stored untouched, but the frame name is trimmed and upper-cased.
  EXPECT_EQ(whole->Name, "LOGO");
  ExpectUV(whole->UV, {0, 0, 0.5859375f, 0.78125f});
  EXPECT_EQ(whole->Width, 300);
  EXPECT_EQ(whole->Height, 200);
  // Frame numbers count from 1; 0 means not found.
  EXPECT_EQ(sheet->GetFrameNum("logo"), 1);
  EXPECT_TRUE(ImageSheetList().Contains(sheet.get()));
}

TEST_F(ImageSheetTest, FrameCoordinatesAreCutAtThePictureEdgeButSizesAreKept) {
  struct Case {
    int x, y, w, h;
    std::array<float, 4> uv;
  };
  const Case cases[] = {
      {280, 0, 64, 10, {0.546875f, 0, 0.5859375f, 0.0390625f}},  // past the right edge
      {0, 190, 16, 32, {0, 0.7421875f, 0.03125f, 0.78125f}},     // past the bottom
      {64, 32, 16, 16, {0.125f, 0.125f, 0.15625f, 0.1875f}},     // inside
  };
  const ImageSheetPtr sheet = SheetOf(300, 200);
  for (const Case& c : cases) {
    // Every case reuses the name E, so each call redefines the same frame.
    const ImageDataPtr frame = sheet->SetImage("e", c.x, c.y, c.w, c.h);
    ExpectUV(frame->UV, c.uv);
    EXPECT_EQ(frame->Width, c.w);
    EXPECT_EQ(frame->Height, c.h);
  }
}

TEST_F(ImageSheetTest, ANameIsTrimmedAndUpperCasedAndRedefinedInPlace) {
  const ImageSheetPtr sheet = SheetOf(256, 256);
  const ImageDataPtr first = sheet->SetImage("run", 0, 0, 32, 32, {0.25f, 0.75f});
  const ImageDataPtr again = sheet->SetImage(" RUN ", 32, 0, 32, 32);
  // Trimming and upper-casing makes " RUN " the same frame, which is redefined in place rather
  // than added.
  EXPECT_EQ(first, again);
  ASSERT_EQ(sheet->ImageIndex.size(), 2u);
  // Lookup trims tabs and newlines too; RUN is frame 2 after the whole-picture frame.
  EXPECT_EQ(sheet->GetFrameNum("\tRun\n"), 2);
  EXPECT_EQ(again->Name, "RUN");
  // The new cell is 32..64 by 0..32 in a 256 texture: 0.125, 0, 0.25, 0.125.
  ExpectUV(again->UV, {0.125f, 0, 0.25f, 0.125f});
  // Redefining without a handle drops the one given first.
  EXPECT_TRUE(again->HandleXY.empty());
  EXPECT_EQ(sheet->GetFrame("walk"), nullptr);
  EXPECT_EQ(sheet->GetFrameNum("walk"), 0);
  // A number past the index gives null rather than raising.
  EXPECT_EQ(sheet->Frame(3), nullptr);
}

TEST_F(ImageSheetTest, MissingPicturesAndFramesRaiseTheGamesErrors) {
  const ImageSheetPtr sheet = SheetOf(64, 64, "ENEMYBONUSSHEET");
  sheet->SetImage("STAR", 0, 0, 8, 8);
  try {
    // The first missing name raises, and the message keeps the name as it was written.
    sheet->GetFrames(std::vector<std::string>{"star", "Heart"});
    ADD_FAILURE() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), " [ENEMYBONUSSHEET:TImageSheet.GetFrames] Frame Heart Not found.");
  }
  // An empty list gives an empty result without raising.
  EXPECT_EQ(sheet->GetFrames(std::vector<std::string>{}).size(), 0u);

  const ImageSheetPtr empty = TImageSheet::New();
  empty->Label = "NOTHING";
  try {
    empty->SetImage("A", 0, 0, 1, 1);
    ADD_FAILURE() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), " [NOTHING:TImageSheet.SetImage] Image Not loaded.");
  }

  try {
    // A zero-size pixmap cannot be loaded, so the sheet's Load raises.
    LoadImageSheet("BLANK", platform::CreatePixmap(0, 0), 0, 0);
    ADD_FAILURE() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), " [BLANK:TImageSheet.Load] Image pixmap can't be loaded.");
  }
}

TEST_F(ImageSheetTest, GetFramesKeepsTheOrderOfTheNamesAndPassesFramesThrough) {
  const ImageSheetPtr sheet = SheetOf(64, 64);
  const ImageDataPtr a = sheet->SetImage("A", 0, 0, 8, 8);
  const ImageDataPtr b = sheet->SetImage("B", 8, 0, 8, 8);
  // Results follow the order of the names, repeating a frame for each time its name appears.
  EXPECT_EQ(sheet->GetFrames(std::vector<std::string>{"b", "a", "b"}),
            (std::vector<ImageDataPtr>{b, a, b}));
  EXPECT_EQ(sheet->GetFrames(std::vector<ImageDataPtr>{a, b}), (std::vector<ImageDataPtr>{a, b}));
}

TEST_F(ImageSheetTest, SetDataFillsASlotWithoutGrowingTheIndex) {
  const ImageSheetPtr sheet = SheetOf(64, 64);
  sheet->ImageIndex.assign(256, nullptr);
  // Returns 1 when slot 65 exists in the 256-slot index.
  EXPECT_EQ(sheet->SetData(65, 8, 16, 6, 12, {0, 0}), 1);
  // Slot 256 is past the end, so it returns 0 and the index does not grow.
  EXPECT_EQ(sheet->SetData(256, 0, 0, 1, 1), 0);
  ASSERT_EQ(sheet->ImageIndex.size(), 256u);
  const ImageDataPtr glyph = sheet->ImageIndex[65];
  EXPECT_EQ(glyph->Name, "");
  // 8/64 = 0.125, 16/64 = 0.25, 14/64 = 0.21875 and 28/64 = 0.4375.
  ExpectUV(glyph->UV, {0.125f, 0.25f, 0.21875f, 0.4375f});
  // Null slots are skipped by the lookup.
  EXPECT_EQ(sheet->GetFrameNum("x"), 0);
}

TEST_F(ImageSheetTest, FramePixelsAreAWindowOntoTheSheet) {
  const ImageSheetPtr sheet = LoadImageSheet("GRID", Coordinates(256, 256), 0, 0);
  sheet->SetImage("CELL", 64, 32, 16, 16);
  const platform::PixmapPtr cell = sheet->GetFramePixels("cell");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->Width(), 16);
  EXPECT_EQ(cell->Height(), 16);
  EXPECT_EQ(cell->ReadPixel(3, 5), 0xff4325c8u);
  // The returned pixels share storage with the sheet: cell (2, 1) is sheet (66, 33).
  cell->WritePixel(2, 1, 0xff123456u);
  EXPECT_EQ(sheet->Image->FramePixmap(0)->ReadPixel(66, 33), 0xff123456u);
  // An unknown name gives null.
  EXPECT_EQ(sheet->GetFramePixels("none"), nullptr);
}

TEST_F(ImageSheetTest, FramePixelsPastThePictureReadAsTransparent) {
  const ImageSheetPtr sheet = LoadImageSheet("WIDE", Coordinates(300, 200), 0, 0);
  const platform::PixmapPtr pixels = sheet->GetFramePixels(sheet->SetImage("E", 280, 190, 64, 16));
  ASSERT_EQ(pixels->Width(), 64);
  ASSERT_EQ(pixels->Height(), 16);
  // Only 20 columns (300 - 280) and 10 rows (200 - 190) lie inside the picture.
  EXPECT_EQ(pixels->ReadPixel(0, 0), 0xff18bec8u);    // picture (280, 190)
  EXPECT_EQ(pixels->ReadPixel(19, 9), 0xff2bc7c8u);   // picture (299, 199)
  // Pixels at x 20 and above or y 10 and above read 0.
  EXPECT_EQ(pixels->ReadPixel(20, 9), 0u);
  EXPECT_EQ(pixels->ReadPixel(19, 10), 0u);
  EXPECT_EQ(pixels->ReadPixel(63, 15), 0u);
}

TEST_F(ImageSheetTest, CleaningClearsTheColourOfFullyTransparentPixelsOnly) {
  struct Case {
    std::uint32_t before, after;
  };
  const Case cases[] = {
      {0x00ff0a03u, 0x00000000u},
      {0x01ff0a03u, 0x01ff0a03u},
      {0xffffffffu, 0xffffffffu},
      {0x80000000u, 0x80000000u},
  };
  auto pixmap = platform::CreatePixmap(4, 2);
  for (int i = 0; i < 4; ++i) {
    pixmap->WritePixel(i, 0, cases[i].before);
    pixmap->WritePixel(i, 1, 0x00ff0a03u);
  }
  // Only the window is walked.
  ClearTransparentPixels(*pixmap->Window(0, 0, 4, 1));
  // Only pixels whose alpha byte is 0 have their colour cleared; alpha 1 keeps its colour.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pixmap->ReadPixel(i, 0), cases[i].after) << i;
  // Row 1 lies outside the window and keeps its transparent colour.
  EXPECT_EQ(pixmap->ReadPixel(0, 1), 0x00ff0a03u);
}

TEST_F(ImageSheetTest, APngFromTheLoaderIsCleanedOnlyWhenAsked) {
  testing::TempFolder folder;
  auto pixmap = Painted(300, 200, [](int x, int) { return x < 150 ? 0x00ff0a03u : 0xff20e040u; });
  const std::string path = folder / "sheet.png";
  ASSERT_TRUE(platform::SavePixmapPng(*pixmap, path));
  ResetLoader();
  TLoader::ToLoad("TEST", path);
  const ImageSheetPtr kept = LoadImageSheet("KEPT", path, 0, 0);
  EXPECT_EQ(kept->FullWidth, 300);
  // The first load is not asked to clean, so transparent pixels keep their colour.
  EXPECT_EQ(kept->Image->FramePixmap(0)->ReadPixel(10, 10), 0x00ff0a03u);
  TLoader::ClearAll();
  // The second load, after TLoader::ClearAll, asks for cleaning.
  const ImageSheetPtr clean = LoadImageSheet("CLEAN", path, 0, 1);
  EXPECT_EQ(clean->Image->FramePixmap(0)->ReadPixel(10, 10), 0u);
  EXPECT_EQ(clean->Image->FramePixmap(0)->ReadPixel(200, 10), 0xff20e040u);

  try {
    LoadImageSheet("LOST", folder / "lost.png", 0, 1);
    ADD_FAILURE() << "no error";
  } catch (const Error& error) {
    // A missing file raises the loader's error, which names the full path.
    EXPECT_EQ(std::string(error.what()), " [TLoader] Image " + (folder / "lost.png") + " not found.");
  }
  ResetLoader();
}

TEST_F(ImageSheetTest, BindingAFrameTwiceDoesNothingUntilTheSheetIsCleared) {
  // Skipped when the display cannot be opened with this back end.
  OPEN_OR_SKIP("DIRECTX");
  const ImageSheetPtr sheet = SheetOf(256, 256);
  sheet->SetHandle(0.5f, 0.25f);
  const ImageDataPtr frame = sheet->SetImage("F", 64, 32, 32, 16);
  const platform::ImagePtr& image = sheet->UseImage(frame, 0, 0);
  ASSERT_EQ(image, sheet->Image);
  // Frame 64..96 by 32..48 in a 256 texture gives 0.25, 0.125, 0.375 and 0.1875; the handle is 32
  // * 0.5 = 16 and 16 * 0.25 = 4.
  ExpectUV(GetUV(image->Frame(0)), {0.25f, 0.125f, 0.375f, 0.1875f});
  EXPECT_EQ(image->Width(), 32);
  EXPECT_EQ(image->Height(), 16);
  EXPECT_FLOAT_EQ(image->HandleX(), 16);
  EXPECT_FLOAT_EQ(image->HandleY(), 4);

  // The frame is already bound, so the 8, 8 offset changes nothing.
  sheet->UseImage(frame, 8, 8);
  ExpectUV(GetUV(image->Frame(0)), {0.25f, 0.125f, 0.375f, 0.1875f});

  sheet->Clear();
  EXPECT_EQ(sheet->CurrentImage, nullptr);
  sheet->UseImage(frame, 8, 8);
  // After Clear the binding is redone, and 8/256 = 0.03125 shifts each coordinate.
  ExpectUV(GetUV(image->Frame(0)), {0.28125f, 0.15625f, 0.40625f, 0.21875f});
}

// A scene object with a picture of its own, as the tiles have.
class OwnPicture : public tENTITY, public PrivateImageHolder {
 public:
  // Exposes the owned picture so that TImageSheet::ClearAll can release its texture too.
  platform::Image* PrivateImage() override { return picture.get(); }
  platform::ImagePtr picture = platform::CreateImage(64, 64, 1, 0);
};

TEST_F(ImageSheetTest, ClearAllReleasesTheTexturesOfSheetsAndPrivatePictures) {
  OPEN_OR_SKIP("DIRECTX");
  const ImageSheetPtr sheet = SheetOf(128, 128);
  const ImageDataPtr frame = sheet->SetImage("F", 0, 0, 32, 32);
  sheet->UseImage(frame, 0, 0);
  auto holder = NewThing<OwnPicture>();
  // Skews the UV so the reset after ClearAll can be seen.
  SetUV(holder->picture->Frame(0), {0.5f, 0.5f, 1, 1});

  TImageSheet::ClearAll();
  EXPECT_EQ(sheet->CurrentImage, nullptr);
  // Fresh textures cover the whole picture again.
  ExpectUV(GetUV(sheet->Image->Frame(0)), {0, 0, 1, 1});
  ExpectUV(GetUV(holder->picture->Frame(0)), {0, 0, 1, 1});

  sheet->UseImage(frame, 0, 0);
  // Reopening the display also drops the current binding.
  ASSERT_TRUE(Open("DIRECTX"));
  EXPECT_EQ(sheet->CurrentImage, nullptr);
  sheet->UseImage(frame, 0, 0);
  // The rebound frame is 32/128 = 0.25 of the fresh texture.
  ExpectUV(GetUV(sheet->Image->Frame(0)), {0, 0, 0.25f, 0.25f});
  holder->Remove();
}

TEST_F(ImageSheetTest, ARemovedSheetHoldsNothingAndLeavesTheList) {
  const ImageSheetPtr sheet = SheetOf(64, 64);
  const ImageDataPtr frame = sheet->SetImage("A", 0, 0, 8, 8, {0.5f, 0.5f});
  sheet->Remove();
  // A second Remove is allowed.
  sheet->Remove();
  EXPECT_FALSE(ImageSheetList().Contains(sheet.get()));
  EXPECT_TRUE(sheet->ImageIndex.empty());
  EXPECT_EQ(sheet->Image, nullptr);
  EXPECT_EQ(frame->Name, "");
  EXPECT_TRUE(frame->HandleXY.empty());
  // With no image left, binding gives null.
  EXPECT_EQ(sheet->UseImage(frame, 0, 0), nullptr);
}

}  // namespace
}  // namespace vexel
