// The whole intro on its own frame loop, driven by a flip hook that moves
// the virtual clock and plays the user's part: the logo slide and the
// three story scenes in order, each sound on its schedule, what skips and
// what does not, and a scene left empty at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/drawing/graphics_mode.h"
#include "engine/platform/clock.h"
#include "engine/platform/display/display.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/error.h"
#include "engine/platform/headless/headless_display.h"
#include "engine/drawing/vexel2d.h"
#include "engine/drawing/vexel2d_driver.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "tests/game/shell/intro_scene_fixture.h"
#include "tests/support/screenshot.h"

namespace tavik {
namespace {

namespace platform = vexel::platform;
using Kind = platform::AudioOperation::Kind;

constexpr int kFrameMs = 10;

struct UserAction {
  int at;
  // "click1" to "click3", "type" (a character), "shift" (a key without
  // one) or "terminate" (the desktop asks the program to end).
  std::string what;
};

struct RunScript {
  platform::headless::HeadlessSystem* system = nullptr;
  TIntro* intro = nullptr;
  int start = 0;
  std::vector<UserAction> actions;
  std::size_t done = 0;
  // Filled at the first flip that has them.
  std::map<int, std::string> channelNames;
  std::vector<vexel::EntityPtr> border;
  // Screen pixels to read once the run is that far: when, where, and what
  // was read (0xRRGGBB).
  struct Probe {
    int at, x, y;
    std::uint32_t read = 0;
    bool taken = false;
  };
  std::vector<Probe> probes;
  // Pictures of the screen to save once the run is that far, by file name.
  std::vector<std::pair<int, std::string>> shots;
};

int Elapsed(const RunScript& script) { return platform::Millisecs() - script.start; }

void NameChannels(RunScript& script) {
  TIntro& intro = *script.intro;
  if (!script.channelNames.empty() || !intro.IntroMusic) return;
  const auto name = [&](const std::shared_ptr<vexel::TAudio>& sound, const std::string& text) {
    script.channelNames[sound->Channel->Id()] = text;
  };
  for (int i = 0; i < 3; ++i) {
    name(intro.SwishSound[i], "swish" + std::to_string(i));
    name(intro.VoiceSound[i], "voice" + std::to_string(i));
  }
  name(intro.OrbanexSlide, "slide");
  name(intro.OrbanexSound, "jingle");
  name(intro.IntroMusic, "music");
}

platform::Event* PlayTheUser(int, platform::Event* data, void* context) {
  auto& script = *static_cast<RunScript*>(context);
  NameChannels(script);
  if (script.border.empty()) script.border = script.intro->TemporalSprites;
  for (RunScript::Probe& probe : script.probes) {
    if (!probe.taken && Elapsed(script) >= probe.at) {
      probe.read = platform::GrabFrame()->ReadPixel(probe.x, probe.y) & 0xFFFFFFu;
      probe.taken = true;
    }
  }
  while (!script.shots.empty() && Elapsed(script) >= script.shots.front().first) {
    vexel::testing::SaveScreenshot(script.shots.front().second);
    script.shots.erase(script.shots.begin());
  }
  script.system->Advance(kFrameMs);
  while (script.done < script.actions.size() &&
         Elapsed(script) >= script.actions[script.done].at) {
    const std::string& what = script.actions[script.done++].what;
    if (what == "type") {
      script.system->TypeText("x");
    } else if (what == "terminate") {
      script.system->RequestTerminate();
    } else if (what == "shift") {
      script.system->TapKey(platform::kKeyShift);
    } else {
      script.system->ClickButton(what.back() - '0');
    }
  }
  return data;
}

class IntroRunTest : public testing::IntroScene {
 protected:
  IntroRunTest() {
    script.system = &driver.System();
    script.intro = &intro;
    platform::AddHook(platform::kFlipHook, PlayTheUser, &script, 0);
  }
  ~IntroRunTest() override { platform::RemoveHook(platform::kFlipHook, PlayTheUser, &script); }

  // Runs the intro; returns how long it took.
  int RunIntro(std::vector<UserAction> actions) {
    script.actions = std::move(actions);
    script.start = platform::Millisecs();
    EXPECT_EQ(intro.Run(), 0);
    return Elapsed(script);
  }

  // When each named sound started, relative to the run's start.
  std::map<std::string, std::vector<int>> Plays() const {
    std::map<std::string, std::vector<int>> plays;
    for (const auto& record : audio->RecordsOf(Kind::kPlay)) {
      const auto name = script.channelNames.find(record.operation.channel);
      if (name != script.channelNames.end()) {
        plays[name->second].push_back(record.time - script.start);
      }
    }
    return plays;
  }

  // The volumes a named sound's channel was given, in order.
  std::vector<float> Volumes(const std::string& name) const {
    std::vector<float> volumes;
    for (const auto& record : audio->Records()) {
      const auto found = script.channelNames.find(record.operation.channel);
      if (found != script.channelNames.end() && found->second == name &&
          (record.operation.kind == Kind::kVolume || record.operation.kind == Kind::kPlay)) {
        volumes.push_back(record.operation.volume);
      }
    }
    return volumes;
  }

  TIntro intro;
  RunScript script;
};

// Every step waits for the first frame past its time, so each step may
// start up to a frame late and the lateness adds up over the run.
constexpr int kLateness = 10 * kFrameMs;

TEST_F(IntroRunTest, TheFirstIntroPlaysEverySoundOnScheduleAndIgnoresInputDuringTheLogo) {
  const int length = RunIntro({{3000, "click1"}, {5000, "type"}, {8000, "click2"}});

  // Logo slide 8600, border 2100, scenes of 15319, 13519 and 13669 with a
  // second between them, closing fade 1100.
  const int scene1 = 8600 + 2100, scene2 = scene1 + 15319 + 1000, scene3 = scene2 + 13519 + 1000;
  const int end = scene3 + 13669 + 1100;
  EXPECT_GE(length, end);
  EXPECT_LE(length, end + kLateness);

  std::map<std::string, std::vector<int>> expected = {
      {"slide", {3600, 7200}},
      {"jingle", {4300}},
      {"music", {9100}},
      {"voice0", {scene1 + 600}},
      {"voice1", {scene2 + 600}},
      {"voice2", {scene3 + 600}},
      {"swish0",
       {scene1 + 300, scene1 + 3319, scene1 + 5119, scene2 + 300, scene3 + 300, scene3 + 2469}},
      {"swish1",
       {scene1, scene1 + 4119, scene2, scene2 + 3319, scene3, scene3 + 3469}},
      {"swish2", {scene1 + 6119, scene2 + 4319, scene3 + 4469}},
  };
  std::map<std::string, std::vector<int>> plays = Plays();
  for (auto& [name, times] : expected) {
    std::vector<int> got = plays[name];
    std::sort(times.begin(), times.end());
    std::sort(got.begin(), got.end());
    ASSERT_EQ(got.size(), times.size()) << name;
    for (std::size_t i = 0; i < times.size(); ++i) {
      EXPECT_GE(got[i], times[i]) << name << " play " << i;
      EXPECT_LE(got[i], times[i] + kLateness) << name << " play " << i;
    }
  }
  EXPECT_FLOAT_EQ(Volumes("music").front(), 0.26f);
  EXPECT_FLOAT_EQ(Volumes("voice1").front(), 0.5f);
  EXPECT_FLOAT_EQ(Volumes("swish2").front(), 0.4f);
  EXPECT_FLOAT_EQ(Volumes("jingle").front(), 0.7f);
  EXPECT_EQ(TIntro::FirstRun, 0);
}

TEST_F(IntroRunTest, TheEndLeavesNoSpriteSoundOrFontBehind) {
  TIntro::FirstRun = 0;
  RunIntro({{12000, "click1"}});
  ASSERT_EQ(script.border.size(), 8u);
  for (const vexel::EntityPtr& piece : script.border) EXPECT_NE(piece->Removed(), 0);
  EXPECT_TRUE(intro.TemporalSprites.empty());
  EXPECT_TRUE(intro.AllSounds.empty());
  EXPECT_EQ(intro.IntroFont, nullptr);
  EXPECT_EQ(intro.IntroMusic, nullptr);
  EXPECT_TRUE(intro.ImageSheet.empty());
  for (int layer = 1; layer <= vexel::tLAYER::LAYERINDEXMAX; ++layer) {
    EXPECT_TRUE(vexel::GetLayer(layer)->_EntityList.Snapshot().empty()) << "layer " << layer;
  }
  // The music faded out completely before it was let go.
  EXPECT_LT(Volumes("music").back(), 0.01f);
}

class IntroPixelsTest : public IntroRunTest {
 protected:
  IntroPixelsTest() {
    platform::headless::InstallHeadlessDisplay();
    vexel::GraphicsDriverName = "DIRECTX";
    vexel::WindowedMode = 1;
    vexel::Vexel2D::Graphics(1024, 768, 0, 60, 0);
  }
  ~IntroPixelsTest() override {
    if (vexel::CurrentDisplay != nullptr) platform::CloseDisplay(vexel::CurrentDisplay);
    vexel::CurrentDisplay = nullptr;
    vexel::WindowedMode = 0;
    platform::ResetDrawingState();
  }
};

TEST_F(IntroPixelsTest, TheLogoShowsOnWhiteAndTheStoryInItsTintedBox) {
  TIntro::FirstRun = 0;
  // A later slide: black until 1000, white from 1500, the logo from 2400.
  script.probes = {{200, 40, 40}, {3000, 40, 40}, {3000, 512, 384},
                   // The first scene in full: the box's plain upper half,
                   // and black outside the box.
                   {19000, 800, 200}, {19000, 4, 4}};
  RunIntro({{20000, "click1"}});
  for (const auto& probe : script.probes) ASSERT_TRUE(probe.taken) << probe.at;
  EXPECT_EQ(script.probes[0].read, 0x000000u);
  EXPECT_EQ(script.probes[1].read, 0xFFFFFFu);
  EXPECT_NE(script.probes[2].read, 0xFFFFFFu);
  EXPECT_EQ(script.probes[3].read, 0xFF66FFu);
  EXPECT_EQ(script.probes[4].read, 0x000000u);
}

// Each story scene whole, just before it fades: its text typed out, its
// ornament and add-ons in place. For people to look at.
TEST_F(IntroPixelsTest, EachSceneIsSavedAsAPictureAtItsLastFrame) {
  TIntro::FirstRun = 0;
  // A later intro: scene 1 from 9200 ms, fading 15119 ms later; scene 2
  // from 1000 ms after that, fading after 13319; scene 3 likewise, 13469.
  script.shots = {{24150, "intro_scene1.png"}, {38650, "intro_scene2.png"},
                  {53300, "intro_scene3.png"}};
  RunIntro({});
  EXPECT_TRUE(script.shots.empty());
}

TEST_F(IntroRunTest, AMissingStoryPictureRaisesTheLoadersErrorBeforeAnythingPlays) {
  vexel::ResetLoader();
  for (const char* path : kIntroFiles) {
    if (std::string(path).find("story_image2") == std::string::npos) {
      vexel::TLoader::ToLoad("INTRO", ResourcePrefix + path);
    }
  }
  try {
    intro.Run();
    ADD_FAILURE() << "the intro ran without its second story picture";
  } catch (const vexel::Error& error) {
    EXPECT_NE(std::string(error.what()).find("story_image2.png"), std::string::npos) << error.what();
  }
  EXPECT_TRUE(audio->RecordsOf(Kind::kPlay).empty());
}

using IntroExitDeathTest = IntroRunTest;

TEST_F(IntroExitDeathTest, ATerminateRequestEndsTheProgramFromTheMiddleOfTheStory) {
  EXPECT_EXIT(
      {
        RunIntro({{12000, "terminate"}});
        std::_Exit(4);
      },
      ::testing::ExitedWithCode(0), "");
}

struct SkipCase {
  const char* name;
  int firstRun;
  std::vector<UserAction> actions;
  // When the closing fade begins; the intro ends 1100 ms later.
  int closing;
};

class IntroSkipTest : public IntroRunTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(IntroSkipTest, ATypedCharacterOrAClickGoesStraightToTheClosingFade) {
  const SkipCase& c = GetParam();
  TIntro::FirstRun = c.firstRun;
  const int length = RunIntro(c.actions);
  EXPECT_GE(length, c.closing + 1100);
  EXPECT_LE(length, c.closing + 1100 + 3 * kFrameMs);
}

INSTANTIATE_TEST_SUITE_P(
    Skips, IntroSkipTest,
    ::testing::Values(
        SkipCase{"ALaterLogoSlideByALeftClick", 0, {{3000, "click1"}}, 3000},
        SkipCase{"ALaterLogoSlideByAMiddleClick", 0, {{3000, "click3"}}, 3000},
        SkipCase{"NotByAKeyWithoutACharacter", 0, {{2000, "shift"}, {5000, "click2"}}, 5000},
        SkipCase{"TheFirstStoryByATypedCharacter", 1, {{12000, "type"}}, 12000},
        SkipCase{"NotAgainOnceTheFadeRuns", 1, {{12000, "click1"}, {12600, "click1"}}, 12000}),
    [](const ::testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavik
