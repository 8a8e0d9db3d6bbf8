// What starting the game's display leaves behind on a machine without a
// GPU, each in a process of its own (display_start_probe):
// - the game window's surface, taken after the launcher's, is plain
//   memory: no software rasteriser draws it, so none of its threads run
//   once the launcher has closed (asking SDL for OpenGL-backed surfaces
//   brings them, which shows the probe sees them);
// - OpenGL, which can only be a software rasteriser here, says once that
//   the software device will be faster, however often it is opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/sdl/gpu_probe.h"
#include "tests/support/temp_folder.h"

namespace vexel::platform {
namespace {

struct ProbeRun {
  int status;
  std::string out, err;
};

ProbeRun RunProbe(const std::string& mode, const std::string& acceleration = "") {
  const std::filesystem::path probe =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / "display_start_probe";
  testing::TempFolder folder;
  const std::string out = folder / "out.txt", err = folder / "err.txt";
  const std::string setting =
      acceleration.empty() ? "-u SDL_FRAMEBUFFER_ACCELERATION"
                           : "SDL_FRAMEBUFFER_ACCELERATION=" + acceleration;
  const int status = testing::RunCommand("env " + setting + " '" + probe.string() + "' " + mode +
                                         " >'" + out + "' 2>'" + err + "'");
  const auto out_text = testing::ReadFileBytes(out), err_text = testing::ReadFileBytes(err);
  return {status, std::string(out_text.begin(), out_text.end()),
          std::string(err_text.begin(), err_text.end())};
}

TEST(DisplayStartTest, WithoutAGpuNoSoftwareRasteriserDrawsTheGameWindowAfterTheLauncher) {
  if (sdl::MayHaveGpu()) GTEST_SKIP() << "a GPU may be present: OpenGL-backed surfaces are wanted";
  const ProbeRun plain = RunProbe("launcher");
  if (plain.status == 77) GTEST_SKIP() << "no video";
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out, "");

  const ProbeRun accelerated = RunProbe("launcher", "1");
  ASSERT_EQ(accelerated.status, 0) << accelerated.err;
  EXPECT_NE(accelerated.out, "") << "the probe must see the rasteriser's threads when asked for";
}

TEST(DisplayStartTest, OpenGlOnTheCpuSaysOnceThatTheSoftwareDeviceIsFaster) {
  if (sdl::MayHaveGpu()) GTEST_SKIP() << "a GPU may be present";
  const ProbeRun run = RunProbe("opengl");
  if (run.status == 77) GTEST_SKIP() << "no video";
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string notice = "the software device (DIRECTX) will be faster on this machine.\n";
  const auto first = run.err.find(notice);
  ASSERT_NE(first, std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(notice, first + 1), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("OpenGL runs on the CPU here ("), std::string::npos) << run.err;
}

}  // namespace
}  // namespace vexel::platform
