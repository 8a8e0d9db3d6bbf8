// Real picture and sound files for tests, made at test time by the tools a
// player's machine would use: ImageMagick for PNG, sox for WAV and oggenc
// for Ogg Vorbis. Test threads only.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_folder.h"

namespace vexel::testing {

// A width x height PNG: left half red, right half half-transparent blue.
inline std::string MakePng(const TempFolder& folder, const std::string& name, int width,
                           int height) {
  const std::string path = folder / name;
  const std::string half = std::to_string(width / 2) + "x" + std::to_string(height);
  const std::string command = "convert -size " + half + " xc:'#ff0000' -size " + half +
                              " xc:'rgba(0,0,255,0.5)' +append -define png:color-type=6 '" + path +
                              "' 2>/dev/null";
  EXPECT_EQ(RunCommand(command), 0) << command;
  return path;
}

// A mono sine tone as 16-bit WAV at the rate, seconds long.
inline std::string MakeWav(const TempFolder& folder, const std::string& name, int rate,
                           double seconds, int bits = 16, int channels = 1) {
  const std::string path = folder / name;
  const std::string command = "sox -D -n -r " + std::to_string(rate) + " -b " +
                              std::to_string(bits) + " -c " + std::to_string(channels) + " '" +
                              path + "' synth " + std::to_string(seconds) +
                              " sine 440 vol 0.5 2>/dev/null";
  EXPECT_EQ(RunCommand(command), 0) << command;
  return path;
}

// The WAV encoded by oggenc.
inline std::string MakeOgg(const TempFolder& folder, const std::string& name,
                           const std::string& wav) {
  const std::string path = folder / name;
  const std::string command = "oggenc -Q -o '" + path + "' '" + wav + "'";
  EXPECT_EQ(RunCommand(command), 0) << command;
  return path;
}

}  // namespace vexel::testing
