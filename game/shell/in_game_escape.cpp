#include "game/shell/in_game_escape.h"

#include <string>
#include <vector>

#include "engine/layer.h"
#include "engine/loader.h"
#include "game/play/game_world.h"
#include "game/shell/menu_values.h"
#include "game/shell/program_values.h"

namespace tavik {

namespace {

void FreePlay(const std::shared_ptr<vexel::TAudio>& sound, int delay) {
  if (sound) sound->FreePlay(delay);
}

std::shared_ptr<vexel::TAudio> LoadSound(const char* file, float volume) {
  auto sound = vexel::CreateSound(ResourcePrefix + "media\\game\\audio\\" + file, volume);
  vexel::TLoader::ClearAll();
  return sound;
}

}  // namespace

int InGameEscape::Initialize() {
  SwitchSound = LoadSound("switch_sound.ogg", 0.6f);
  PauseVoice = LoadSound("pause.ogg", 0.8f);
  PauseSound = LoadSound("switch_pause.ogg", 0.3f);
  SoundON = LoadSound("sound_on.ogg", 0.3f);
  SoundOFF = LoadSound("sound_off.ogg", 0.3f);
  LogoSheet->SetImage("MUTEOFF", 384, 256, 64, 64);
  LogoSheet->SetImage("MUTEON", 448, 256, 64, 64);
  return 0;
}

int InGameEscape::Remove() {
  for (auto* sound : {&SwitchSound, &PauseVoice, &PauseSound, &SoundON, &SoundOFF}) {
    vexel::DropAudio(*sound);
  }
  if (Fields) Fields->Remove();
  Fields = nullptr;
  return 0;
}

int InGameEscape::Run(int) {
  GameState = "ESCAPE GAME";
  TGameWorld::NextStateTime = 1;
  return 1;
}

int ToggleMute() {
  if (MuteIcon && MuteIcon->Removed() == 0) return 0;
  vexel::GetLayer(9)->Alpha(1);
  MuteIcon = vexel::TSprite::New();
  MuteIcon->SetImageSheet(LogoSheet);
  MuteIcon->AttachToLayer(9);
  MuteIcon->Position(32, 736);
  MuteIcon->Alpha(0);
  MuteIcon->Scale(0.5f);
  MuteIcon->Fx_AlphaFade(1, 400, 0);
  MuteIcon->Fx_ScaleTo(1, 1, 11, 11, 400, 0);
  MuteIcon->Fx_ScaleTo(0.8f, 0.8f, 0, 0, 400, 450);
  MuteIcon->Fx_AlphaFade(0, 400, 850);
  MuteIcon->Fx_AutoRemove(1250);
  Muted = Muted == 0 ? 1 : 0;
  MuteIcon->SetFrames(std::vector<std::string>{Muted == 0 ? "MUTEOFF" : "MUTEON"});
  const auto& menu = ActiveEscapeMenu;
  FreePlay(menu ? (Muted == 0 ? menu->SoundON : menu->SoundOFF) : nullptr, 200);
  vexel::TAudio::ForceVolume(Muted == 0 ? vexel::TAudio::UserMasterVolume : 0);
  FreePlay(menu ? menu->SwitchSound : nullptr, 0);
  return 0;
}

}  // namespace tavik
