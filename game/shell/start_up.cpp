/*
 * Runs the game's start-up as a chain of single steps. RunStartUp starts the modules, refuses a
 * second copy and sets up the score service, then hands over to RunStartUpFromPack. That part
 * opens the pack, reads and applies the settings, runs the launcher, loads the font and the logo
 * sheet, opens the display, shows the wait screen, sets the volumes, prepares the gameplay data
 * and creates the player. Each step depends on the earlier ones: ResourcePrefix gets its
 * "Packed::" front before any resource path is built from it. ApplyNameAndVolumes repeats the name
 * check and the level read of ReadSettings after the launcher has run, and only then sets the
 * volumes.
 */
#include "game/shell/start_up.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/engine_module.h"
#include "engine/drawing/graphics_mode.h"
#include "engine/images/image_sheet.h"
#include "engine/resources/loader.h"
#include "engine/resources/pack.h"
#include "engine/launcher/pixmap_helpers.h"
#include "engine/platform/clock.h"
#include "engine/platform/input.h"
#include "engine/platform/error.h"
#include "engine/platform/process.h"
#include "engine/platform/random.h"
#include "engine/platform/single_instance.h"
#include "engine/drawing/vexel2d.h"
#include "engine/drawing/vexel2d_driver.h"
#include "game/play/player.h"
#include "game/shell/gameplay_data.h"
#include "game/shell/ini.h"
#include "game/shell/launcher.h"
#include "game/shell/load_font_image.h"
#include "game/shell/loaded_resources.h"
#include "game/shell/menu_values.h"
#include "game/shell/open_graphics.h"
#include "game/shell/player_files.h"
#include "game/shell/program_values.h"
#include "game/shell/resource_table.h"
#include "game/shell/settings.h"
#include "game/shell/text_table.h"
#include "online/score_service.h"
#include "online/service_settings.h"

namespace tavik {
namespace {

// One named image of the logo sheet: its pixel rectangle on the sheet and the handle given to
// SetImage. An empty handle vector is passed on as it is.
struct LogoFrame {
  const char* name;
  int x, y, w, h;
  std::vector<float> handle;
};

// The blurred copy is as wide as the logo plus twice the blur radius.
constexpr int kLogoWidth = 192;
constexpr int kLogoHeight = 240;
// The blur radius in pixels. The blurred copy is pasted at x = kLogoWidth, to the right of the
// logo.
constexpr int kLogoBlur = 14;

}  // namespace

void StartModules() {
  online::InitOnlineScoreModule();
  vexel::InitEngineModule();
}

void ConfigureScoreService() {
  online::SetScoreServiceSettings(online::BuiltInScoreServiceSettings());
}

void GuardSingleInstance() {
  using vexel::platform::InstanceClaim;
  // Start-up stops only on kHeldElsewhere; any other claim result lets it go on.
  if (vexel::platform::ClaimSingleInstance(kSingleInstanceName) == InstanceClaim::kHeldElsewhere) {
    std::fputs("Tavik! is already running.\n", stderr);
    vexel::platform::ExitProcess(0);
  }
}

void RegisterPackAndResources() {
  // Meant to run once: each call puts one more "Packed::" in front of the prefix.
  ResourcePrefix = "Packed::" + ResourcePrefix;
  // Without the pack every later lookup would name a file inside it; the
  // pack itself is what is missing.
  if (!vexel::TPack::AddPack(kPackFile)) {
    // The error_code form keeps current_path from throwing. On failure it yields an empty path,
    // and the first place listed is then empty.
    std::error_code unknown;
    std::vector<std::string> places{std::filesystem::current_path(unknown).string()};
    for (const std::string& folder : vexel::platform::ProgramDataFolders(kInstalledDataFolder)) {
      // A data folder that equals the working folder, or one already listed, is named only once.
      if (std::find(places.begin(), places.end(), folder) == places.end()) places.push_back(folder);
    }
    std::string looked;
    for (const std::string& folder : places) {
      // Each place is joined with the pack's name and separated by ", ", giving for example
      // "/w/Packed.vxp, /w/../share/games/tavik/Packed.vxp".
      looked += (looked.empty() ? "" : ", ") + (std::filesystem::path(folder) / kPackFile).string();
    }
    throw vexel::Error(std::string(kPackFile) + " not found: looked in " + looked);
  }
  // Resources are registered only once the pack has opened.
  RegisterResources();
}

void ReadSettings() {
  LanguageList = {"ENGLISH"};
  // Fresh empty tables replace any earlier ones; only the online one is marked Online = 1.
  OnlineScoreTable = std::make_shared<TScoreTable>();
  OnlineScoreTable->Online = 1;
  LocalScoreTable = std::make_shared<TScoreTable>();
  // The fields are declared before ReadIni and ApplySettings, which read them by name.
  DeclareSettings();
  PreparePlayerFiles();
  ReadIni(SettingsFolder(), kSettingsFile);
  ApplySettings();
  CheckStoredName();
  ReadVolumeLevels();
}

void RunLauncher() {
  TSplash splash;
  splash.Run();
  // The pointer stays visible in a window; WindowedMode comes from SCREENMODE, applied in
  // ReadSettings.
  if (vexel::WindowedMode == 0) vexel::platform::HideMouse();
}

void LoadGameFont() {
  GameFont = LoadFontImage(ResourcePrefix + "media\\game\\image\\font_tavik.png", 130,
                           kGameFontCharset, 54, 54);
  GameFont->SetShadowDistance(2);
}

void BuildLogoSheet() {
  const vexel::platform::PixmapPtr logo =
      GetLoadedPixmap(ResourcePrefix + "media\\game\\image\\tavik_logo.png");
  const vexel::platform::PixmapPtr blurred =
      vexel::BlurPixmap(logo->Window(0, 0, kLogoWidth, kLogoHeight), kLogoBlur);
  logo->Paste(*blurred, kLogoWidth, 0);
  LogoSheet = vexel::LoadImageSheet("LOGOSHEET", logo, 2, 1);
  LogoSheet->SetMidHandle();
  // The small frames from y = 256 down lie on the sheet below the logo row.
  const LogoFrame frames[] = {
      {"LOGO", 0, 0, kLogoWidth, kLogoHeight, {}},
      {"LOGOBLUR", kLogoWidth, 0, blurred->Width(), blurred->Height(), {}},
      {"CORNER", 32, 256, 32, 32, {1.0f, 0.0f}},
      {"CURSOR", 0, 256, 32, 32, {0.3f, 0.08f}},
      {"HEARTIMAGE", 128, 256, 64, 64, {}},
      {"CLOCK", 192, 256, 64, 64, {}},
      {"TITLE", 0, 320, 512, 192, {}},
  };
  for (const LogoFrame& f : frames) LogoSheet->SetImage(f.name, f.x, f.y, f.w, f.h, f.handle);
}

void OpenGameDisplay() {
  OpenGraphics(1024, 768, 32, 60, 0);
  vexel::SetBlend(2);
  vexel::SetBlend(3);
}

void ApplyNameAndVolumes() {
  CheckStoredName();
  ReadVolumeLevels();
  // The master volume stays just under 1. Each channel follows its level, so level index 9 plays
  // at 0.9 and index 0 is silent.
  vexel::TAudio::SetVolume(0.999f);
  vexel::TAudio::SetSoundVolume(LevelVolume(SoundLevel));
  vexel::TAudio::SetMusicVolume(LevelVolume(MusicLevel));
}

void PrepareGame() {
  // Writes the forms that ApplySettings and CheckStoredName settled on, before the files are
  // deciphered.
  SaveSettings();
  vexel::TLoader::DecryptFiles();
  DefineGameplayData();
  // Seeding from the millisecond clock makes the random sequence differ from run to run.
  vexel::platform::SeedRandom(vexel::platform::Millisecs());
}

void CreatePlayer() {
  MenuFont = GameFont;
  GamePlayer = TPlayer::New();
  vexel::Vexel2D::EnableCheckFreeze();
}

void RunStartUp() {
  StartModules();
  GuardSingleInstance();
  ConfigureScoreService();
  RunStartUpFromPack();
}

void RunStartUpFromPack() {
  RegisterPackAndResources();
  ReadSettings();
  RunLauncher();
  LoadGameFont();
  BuildLogoSheet();
  OpenGameDisplay();
  DrawPleaseWait();
  ApplyNameAndVolumes();
  PrepareGame();
  CreatePlayer();
}

}  // namespace tavik
