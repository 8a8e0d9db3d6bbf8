/*
 * Plays the intro as a chain of timed steps. Run calls Initialize, then runs frames until the
 * engine clock passes `next`. At that point it calls RunStep, which builds the step's content and
 * returns how long the step lasts, and Run adds that to the current time to get the new `next`.
 * The steps are the logo slide, the border with a fade, the three scenes with a one-second cleared
 * gap between them, and the closing fade. A skip jumps to the closing step. Step 8 removes every
 * entity, then Close releases what Initialize and CreateBorder made.
 */
#include "game/shell/intro.h"

#include "engine/scene/global_timer.h"
#include "engine/scene/layer.h"
#include "engine/resources/loader.h"
#include "engine/platform/display/display.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/input.h"
#include "engine/platform/process.h"
#include "game/shell/load_font_image.h"
#include "game/shell/program_values.h"
#include "game/shell/screen_fader.h"

namespace tavik {
namespace {

namespace platform = vexel::platform;
using vexel::TAudio;

constexpr const char* kIntroCharset =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz'\xA1!,.:;\xBF?-\xA8";
// Past this step the closing fade has begun and nothing can skip it.
constexpr int kClosingStep = 7;
// Run ends when the counter reaches this and the closing step's time has passed; RunStep has no
// case for it.
constexpr int kLastStep = 8;

// Label and path, under ResourcePrefix, of one story sheet; entry k becomes ImageSheet[k], the
// sheet of scene k.
struct SheetSource {
  const char* label;
  const char* path;
};

constexpr SheetSource kStorySheets[3] = {
    {"INTRO1", "media\\intro\\image\\story_image1.png"},
    {"INTRO2", "media\\intro\\image\\story_image2.png"},
    {"INTRO3", "media\\intro\\image\\story_image3.png"},
};

// The loader's decoded copy goes as soon as the sound or sheet holds its own.
std::shared_ptr<TAudio> IntroSound(const char* path, float volume) {
  auto sound = vexel::CreateSound(ResourcePrefix + path, volume);
  vexel::TLoader::ClearAll();
  return sound;
}

// Null sheets are skipped; RunStep readies each sheet a step will draw from just before building
// it.
void ReadySheet(const vexel::ImageSheetPtr& sheet) {
  if (sheet) sheet->SetReady();
}

// A typed character or a click of any button.
bool SkipRequested() {
  // Mouse buttons 1 to 3 are checked; any non-zero GetChar or MouseHit counts as a request.
  if (platform::GetChar() != 0) return true;
  for (int button = 1; button <= 3; ++button) {
    if (platform::MouseHit(button) != 0) return true;
  }
  return false;
}

// Drops queued keys and clicks so they cannot count as a skip: before the loop, after the logo and
// on leaving.
void FlushInput() {
  platform::FlushKeys();
  platform::FlushMouse();
}

[[noreturn]] void EndAtTerminate() {
  vexel::TLoader::RemoveAll("ALL");
  vexel::tLAYER::RemoveAllEntity();
  TAudio::StopAll();
  platform::ExitProcess(0);
}

}  // namespace

void TIntro::Initialize() {
  IntroFont = LoadFontImage(ResourcePrefix + "media\\intro\\image\\intro_font.png", 130,
                            kIntroCharset, 56, 56);
  vexel::TLoader::ClearAll();
  const vexel::ImageSheetPtr& fontSheet = IntroFont->ImageSheet;
  // The ornament pieces live on the font's sheet; the pairs are handle positions as fractions of
  // the frame, which CreateBorder relies on to put corners, top and bottom on the box edges.
  fontSheet->SetImage("ORNAMENT", 256, 448, 128, 64, {0.5f, 0.5f});
  fontSheet->SetImage("CORNER", 384, 448, 64, 64, {0.0f, 0.0f});
  fontSheet->SetImage("TOP", 448, 448, 64, 32, {0.5f, 0.0f});
  fontSheet->SetImage("BOTTOM", 448, 480, 64, 32, {0.5f, 1.0f});

  ImageSheet.clear();
  for (const SheetSource& source : kStorySheets) {
    vexel::ImageSheetPtr sheet =
        vexel::LoadImageSheet(source.label, ResourcePrefix + source.path, 2, 1);
    vexel::TLoader::ClearAll();
    sheet->SetMidHandle();
    sheet->SetImage("PICTURE", 0, 0, 352, 320);
    ImageSheet.push_back(std::move(sheet));
  }
  // Beside PICTURE, each sheet gets the add-on frames that PlayScene looks up by name, sheet k
  // holding those of scene k.
  ImageSheet[0]->SetImage("SCARY", 352, 0, 160, 96);
  ImageSheet[0]->SetImage("EVILMOTTS", 0, 320, 128, 128);
  ImageSheet[0]->SetImage("TAVIK", 160, 320, 96, 96);
  ImageSheet[0]->SetImage("HELP", 256, 320, 256, 160);
  ImageSheet[1]->SetImage("POORTAVIK", 0, 320, 256, 192);
  ImageSheet[1]->SetImage("SIGH", 256, 320, 256, 160);
  ImageSheet[2]->SetImage("TAKETHIS", 0, 320, 224, 192);
  ImageSheet[2]->SetImage("ANDTHIS", 256, 320, 192, 128);
  ImageSheet[2]->SetImage("THIS", 352, 0, 128, 96);

  SwishSound = {IntroSound("media\\intro\\audio\\swish01.ogg", 0.4f),
                IntroSound("media\\intro\\audio\\swish02.ogg", 0.4f),
                IntroSound("media\\intro\\audio\\swish03.ogg", 0.4f)};
  VoiceSound = {IntroSound("media\\intro\\audio\\intro_scene_01.ogg", 0.5f),
                IntroSound("media\\intro\\audio\\intro_scene_02.ogg", 0.5f),
                IntroSound("media\\intro\\audio\\intro_scene_03.ogg", 0.5f)};
  OrbanexSlide = IntroSound("media\\intro\\audio\\orbanex_slide.ogg", 0.7f);
  OrbanexSound = IntroSound("media\\splash\\audio\\orbanex_sound.ogg", 0.7f);
  IntroMusic = vexel::CreateMusic(ResourcePrefix + "media\\intro\\audio\\intro.ogg", 0.26f);
  vexel::TLoader::ClearAll();

  AllSounds.clear();
  for (const auto& sound : SwishSound) {
    if (sound) AllSounds.push_back(sound);
  }
  for (const auto& sound : VoiceSound) {
    if (sound) AllSounds.push_back(sound);
  }
  AllSounds.push_back(OrbanexSlide);
  AllSounds.push_back(OrbanexSound);
  AllSounds.push_back(IntroMusic);
  TemporalSprites.clear();
}

void TIntro::Close() {
  ResetLayers();
  // The border pieces live on layer 1, which ResetLayers does not empty, so they are removed here.
  for (const vexel::EntityPtr& entity : TemporalSprites) entity->Remove();
  TemporalSprites.clear();
  for (const vexel::ImageSheetPtr& sheet : ImageSheet) {
    if (sheet) sheet->Remove();
  }
  for (const auto& sound : AllSounds) {
    if (sound) sound->Remove();
  }
  AllSounds.clear();
  if (IntroFont) IntroFont->Remove();
  IntroFont.reset();
  OrbanexSlide.reset();
  OrbanexSound.reset();
  IntroMusic.reset();
  ImageSheet.clear();
  SwishSound.clear();
  VoiceSound.clear();
}

void TIntro::ResetLayers() {
  // Removal happens before alpha is restored: CreateIntro leaves layers 3 and 2 faded to 0, and
  // without the reset the next scene would not show.
  for (int layer : {ADDONLAYER, PICTURELAYER, FADERLAYER}) vexel::GetLayer(layer)->RemoveAll();
  for (int layer : {ADDONLAYER, PICTURELAYER, FADERLAYER}) vexel::GetLayer(layer)->Alpha(1);
}

int TIntro::RunStep(int step) {
  switch (step) {
    case 0:
      ResetLayers();
      for (int k = 2; k >= 0; --k) ReadySheet(ImageSheet[k]);
      ReadySheet(LogoSheet);
      ReadySheet(IntroFont->ImageSheet);
      // On the first run the slide starts 1500 * 1 + 500 = 2000 ms in; on later runs it starts 500
      // ms in.
      return SlideLogo(1500 * FirstRun + 500);
    case 1:
      // Clearing FirstRun lets Run accept a skip from now on and keeps later logos short. The
      // flush drops anything typed during the logo.
      FirstRun = 0;
      FlushInput();
      ResetLayers();
      ReadySheet(ImageSheet[0]);
      // The border goes up at once; scene 0 waits 500 ms beyond the fader's returned time.
      IntroMusic->Play(500);
      CreateBorder(1004, 558);
      return 500 + TScreenFader::CreateFadeOut("SIMPLE", 500, 500);
    case 2:
      return PlayScene(0);
    case 3:
      // Between scenes the previous one is cleared and the next sheet readied, followed by a fixed
      // 1000 ms gap.
      ResetLayers();
      ReadySheet(ImageSheet[1]);
      return 1000;
    case 4:
      return PlayScene(1);
    case 5:
      ResetLayers();
      ReadySheet(ImageSheet[2]);
      return 1000;
    case 6:
      return PlayScene(2);
    default:  // kClosingStep
      // Every sound fades over 1000 ms as the screen fades; step 8 ends Run once the returned time
      // has passed.
      for (const auto& sound : AllSounds) sound->FadeOut(1000, 0);
      return TScreenFader::CreateFadeIn("SIMPLE", 0, 100, 0);
  }
}

int TIntro::Run() {
  Initialize();
  int step = 0;
  int next = 0;
  FlushInput();
  vexel::TGlobalTimer::ResetTiming();
  for (;;) {
    // On the first run the step counter must exceed 1, so the logo, which runs while the counter
    // is 1, cannot be skipped. The upper bound stops a skip from restarting the closing fade, and
    // setting next to 0 runs the closing step in this same frame.
    if (step > FirstRun && step < kLastStep && SkipRequested()) {
      step = kClosingStep;
      next = 0;
    }
    if (vexel::TGlobalTimer::CurrentTime > next) {
      if (step == kLastStep) {
        vexel::tLAYER::RemoveAllEntity();
        Close();
        FlushInput();
        return 0;
      }
      // RunStep's result is relative, so it is added to the current clock.
      next = vexel::TGlobalTimer::CurrentTime + RunStep(step);
      ++step;
    }
    vexel::tLAYER::UpdateAll();
    TAudio::UpdateAll();
    platform::ClearScreen();
    vexel::tLAYER::DrawAll();
    platform::Flip(1);
    // Checked on every frame, so a terminate request ends the process even mid-scene.
    if (platform::AppTerminate()) EndAtTerminate();
  }
}

}  // namespace tavik
