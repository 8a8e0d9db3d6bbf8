// Registered pictures fetched as pixmaps and images, and the error for a
// path the loader has no picture for.
#include "engine/resources/packed_image.h"

#include <gtest/gtest.h>

#include "engine/resources/loader.h"
#include "engine/platform/error.h"
#include "engine/platform/headless/headless_system.h"
#include "engine/platform/png.h"
#include "tests/support/real_media.h"
#include "tests/support/temp_folder.h"

namespace vexel::testing {
namespace {

class PackedImageTest : public ::testing::Test {
 protected:
  // The headless platform goes in before the loader is reset. TearDown resets again so the groups
  // and paths one test registers don't reach the next.
  void SetUp() override {
    platform::headless::InstallHeadless();
    ResetLoader();
  }
  void TearDown() override { ResetLoader(); }
};

TEST_F(PackedImageTest, ARegisteredPictureComesBackAsPixmapAndImage) {
  TempFolder folder;
  auto picture = platform::CreatePixmap(3, 2);
  // One distinct value at column 2, row 1 of the 3 x 2 picture is what each read below must find
  // again.
  picture->WritePixel(2, 1, 0xff102030u);
  const std::string path = folder / "logo.png";
  ASSERT_TRUE(platform::SavePixmapPng(*picture, path));
  TLoader::ToLoad("GUI", path);
  TLoader::LoadAll("GUI", false);

  const platform::PixmapPtr pixmap = LoadPackedPixmap(path);
  ASSERT_NE(pixmap, nullptr);
  EXPECT_EQ(pixmap->ReadPixel(2, 1), 0xff102030u);
  const platform::ImagePtr image = LoadPackedImage(path, platform::kFilteredImage);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Width(), 3);
  EXPECT_EQ(image->Flags(), platform::kFilteredImage);
  EXPECT_EQ(image->FramePixmap(0)->ReadPixel(2, 1), 0xff102030u);
}

TEST_F(PackedImageTest, APathWithoutAPictureIsNotFound) {
  TempFolder folder;
  // The sound gives a path the loader does hold, but not as a picture. It and a packed path never
  // registered must both raise the same not-found message.
  const std::string sound = MakeWav(folder, "click.wav", 22050, 0.1);
  TLoader::ToLoad("GAME", sound);
  TLoader::LoadAll("GAME", false);
  const std::string cases[] = {"packed::media/gui/never.png", sound};
  for (const std::string& path : cases) {
    try {
      LoadPackedPixmap(path);
      ADD_FAILURE() << path << ": no error";
    } catch (const Error& error) {
      EXPECT_STREQ(error.what(), (" [TLoader] Image " + path + " not found.").c_str());
    }
    // LoadPackedImage raises the same error type, even with a flags value of -1.
    EXPECT_THROW(LoadPackedImage(path, -1), Error);
  }
}

}  // namespace
}  // namespace vexel::testing
