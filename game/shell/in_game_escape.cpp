/*
 * Builds the in-game exit prompt on TGameMenu: a pulsing heading, two gradient bands, YES and NO
 * fields, a volume bar and a mute icon that it shares with the in-game mute toggle. Open puts its
 * sprites into TemporalSprites, and Closed removes them all. YES schedules a blocky fade, the
 * close and a game-state change, while NO schedules only the close. A mute icon whose pop is still
 * running outlives the menu and ends with the same fade and removal as a toggle made outside it.
 */
#include "game/shell/in_game_escape.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/resources/loader.h"
#include "engine/platform/input.h"
#include "engine/text/text.h"
#include "engine/images/vexel_shape.h"
#include "game/play/game_world.h"
#include "game/shell/main_menu.h"
#include "game/shell/menu_cursor.h"
#include "game/shell/menu_effects.h"
#include "game/shell/menu_values.h"
#include "game/shell/program_values.h"
#include "game/shell/screen_fader.h"
#include "game/shell/settings.h"
#include "game/shell/text_table.h"

namespace tavik {

namespace {

namespace platform = vexel::platform;

// Passed to the heading's Fx_Scale as its repeat argument.
constexpr int kForever = -1;
// The bands draw under the fields, and the icon layer is above both.
constexpr int kBandLayer = 7;
constexpr int kFieldLayer = 8;
constexpr int kIconLayer = 9;
// The bottom-left corner of the 1024 by 768 screen; the audio bar sits 70 px right of this point
// and 5 px higher.
constexpr float kIconX = 32;
constexpr float kIconY = 736;
// The icon answers a click this close to its centre.
constexpr double kIconReach = 24;
// The icon layer brightens while the cursor is in the bottom strip.
constexpr float kBottomStrip = 678;
// The pop of the icon, and the fade and removal that follow it.
constexpr int kPopEnd = 850;
// The removal time: the 400 ms fade that starts at 850 ms is done at 1250.
constexpr int kIconGone = 1250;
// Length in ms of the fade of all audio when YES is chosen.
constexpr int kExitFade = 1500;

std::shared_ptr<vexel::TAudio> LoadSound(const char* file, float volume) {
  // The loader's cache is cleared after each sound is made.
  auto sound = vexel::CreateSound(ResourcePrefix + "media\\game\\audio\\" + file, volume);
  vexel::TLoader::ClearAll();
  return sound;
}

void FreePlay(const std::shared_ptr<vexel::TAudio>& sound, int delay) {
  if (sound) sound->FreePlay(delay);
}

void Play(const std::shared_ptr<vexel::TAudio>& sound, int delay) {
  if (sound) sound->Play(delay);
}

// 0xAARRGGBB, as the shape's colours are packed.
constexpr std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  // For example, Argb(255, 230, 0, 115) packs to 0xFFE60073.
  return a << 24 | r << 16 | g << 8 | b;
}

void ShowFrame(const vexel::SpritePtr& icon) {
  // The frame follows the current Muted value, so callers change Muted first.
  if (icon) icon->SetFrames(std::vector<std::string>{Muted == 0 ? "MUTEOFF" : "MUTEON"});
}

// The icon swells from half size and settles at 0.8.
void Pop(vexel::TSprite& icon) {
  icon.Fx_ScaleTo(1, 1, 11, 11, 400, 0);
  // The settle waits 450 ms, just after the 400 ms swell ends.
  icon.Fx_ScaleTo(0.8f, 0.8f, 0, 0, 400, 450);
}

// The icon fades out once its pop is over and goes after 1250 ms.
void FadeAway(vexel::TSprite& icon, bool held) {
  auto fade = icon.Fx_AlphaFade(0, 400, kPopEnd);
  auto gone = icon.Fx_AutoRemove(kIconGone);
  if (!held) return;
  // Paused, these keep the icon fully visible while the menu is open; Closed resumes them.
  fade->ToPause();
  gone->ToPause();
}

// Muted flips; the icon, the cue and the master volume follow.
void FlipMute(const InGameEscape* menu) {
  // Toggles between 0 and 1; any non-zero value becomes 0.
  Muted = Muted == 0 ? 1 : 0;
  ShowFrame(MuteIcon);
  // The cue plays only when a menu is given, because the sounds belong to it.
  if (menu) FreePlay(Muted == 0 ? menu->SoundON : menu->SoundOFF, 200);
  // Muting forces the master volume to zero without changing UserMasterVolume, so unmuting
  // restores it.
  vexel::TAudio::ForceVolume(Muted == 0 ? vexel::TAudio::UserMasterVolume : 0);
}

vexel::SpritePtr NewIcon() {
  auto icon = vexel::TSprite::New();
  icon->SetImageSheet(LogoSheet);
  icon->AttachToLayer(kIconLayer);
  icon->Position(kIconX, kIconY);
  return icon;
}

}  // namespace

int InGameEscape::Initialize() {
  SwitchSound = LoadSound("switch_sound.ogg", 0.6f);
  PauseVoice = LoadSound("pause.ogg", 0.8f);
  PauseSound = LoadSound("switch_pause.ogg", 0.3f);
  SoundON = LoadSound("sound_on.ogg", 0.3f);
  SoundOFF = LoadSound("sound_off.ogg", 0.3f);
  if (LogoSheet) {
    LogoSheet->SetImage("MUTEOFF", 384, 256, 64, 64);
    LogoSheet->SetImage("MUTEON", 448, 256, 64, 64);
  }
  // The fields go on layer 8, above the bands, with the escape menu's own hover and click effects.
  Fields->FieldLayer = kFieldLayer;
  Fields->MouseOver = FX_EscapeFieldOver;
  Fields->MouseClick = FX_FieldClick;
  return 0;
}

int InGameEscape::Remove() {
  vexel::DropAudio(SwitchSound);
  vexel::DropAudio(PauseVoice);
  vexel::DropAudio(PauseSound);
  vexel::DropAudio(SoundON);
  vexel::DropAudio(SoundOFF);
  if (Fields) Fields->Remove();
  Fields = nullptr;
  return 0;
}

int InGameEscape::Open(int delay) {
  // A fresh list for each opening; Closed removes every entity in it and then drops it.
  TemporalSprites = std::make_shared<std::vector<vexel::EntityPtr>>();
  // An existing cursor is kept; a new one starts with the pointer moved to (512, 460) and goes
  // with the other temporaries on closing.
  if (!MenuCursor) {
    platform::MoveMouse(512, 460);
    MenuCursor = MakeMenuCursor(delay);
    TemporalSprites->push_back(MenuCursor);
  }

  auto heading = vexel::TText::New();
  heading->Font = MenuFont;
  heading->Position(512, 352);
  heading->SetText(0, GetText("EXIT GAME?"), 9);
  heading->Hide();
  heading->AttachToLayer(Fields->FieldLayer);
  heading->Fx_Scale(1, 1, 1.2f, 1.2f, 1000, kForever, delay);
  heading->Fx_AutoShow(delay);
  TemporalSprites->push_back(heading);

  // The top band runs dark to light downward and the bottom band light to dark, so both are
  // lightest at y 384, where they meet.
  const std::uint32_t dark = Argb(255, 230, 0, 115);
  const std::uint32_t light = Argb(255, 255, 206, 231);
  for (const auto& [top, bottom, y] : {std::tuple{dark, light, 192.0f}, std::tuple{light, dark, 576.0f}}) {
    auto band = vexel::VexelShape::LoadGradient(1024, 384, top, bottom);
    band->Position(512, y);
    band->Hide();
    band->Alpha(0);
    band->AttachToLayer(kBandLayer);
    band->Fx_AutoShow(delay);
    band->Fx_AlphaFade(0.8f, 200, delay);
    TemporalSprites->push_back(band);
  }

  // A new icon when there is none or the last one has already been removed.
  if (!MuteIcon || MuteIcon->Removed() != 0) {
    MuteIcon = NewIcon();
    ShowFrame(MuteIcon);
    MuteIcon->Hide();
    MuteIcon->Alpha(1);
    MuteIcon->Scale(0.8f);
    MuteIcon->Fx_AutoShow(delay);
  } else {
    // The icon of a recent toggle stays for the menu.
    MuteIcon->Fx_Resume("ALL");
    // Its pending fade and removal are dropped so the icon stays for the menu, while a running pop
    // goes on.
    MuteIcon->Fx_Clear("AUTOREMOVE");
    MuteIcon->Fx_Clear("ALPHAFADE");
    MuteIcon->Fx_AlphaFade(1, 400, delay);
    MuteIcon->Fx_AutoShow(delay);
  }

  vexel::SetLayer(kIconLayer);
  // The icon layer starts at half alpha; Update raises it while the cursor is in the bottom strip.
  vexel::GetLayer(kIconLayer)->Alpha(0.5f);
  // An 80 by 30 bar at (102, 731), to the right of the icon.
  AudioBar = TAudioBar::CreateBar(static_cast<int>(kIconX + 70), static_cast<int>(kIconY - 5), 80,
                                  30, 0.5f, 0);
  AudioBar->SetGradient({250, 255, 255, 140}, {170, 255, 255, 140});
  AudioBar->Show(delay);
  AudioBar->Update(GameVolumeLevel, Muted);

  AddField(GetText("YES"), ExitGame)->SetPosition(412, 416);
  AddField(GetText("NO"), ContinueGame)->SetPosition(612, 416);
  // The base Open sets "OPENING" and initializes the fields with the delay, so the fields must be
  // added before this call.
  TGameMenu::Open(delay);
  Play(PauseSound, 0);
  return 0;
}

int InGameEscape::Update(int) {
  const vexel::LayerPtr iconLayer = vexel::GetLayer(kIconLayer);
  // The fade is restarted every frame, toward 1 in the bottom strip and 0.5 elsewhere.
  iconLayer->Fx_Clear("ALL");
  const bool low = MenuCursor && MenuCursor->_Y >= kBottomStrip;
  iconLayer->Fx_AlphaFade(low ? 1.0f : 0.5f, 300, 0);

  // Keys act only when no command is pending, so a key pressed during the opening or a click's
  // wait is ignored.
  if (CommandName.empty()) {
    if (platform::KeyHit(platform::kKeyM) != 0) {
      SetMute();
    } else if (platform::KeyHit(platform::kKeyEscape) != 0) {
      // Escape closes through the same deferred path as NO, and the return skips the volume
      // handling this frame.
      ContinueGame(*this);
      return 0;
    }
  }
  FX_CursorStars(MenuCursor);
  if (!MenuCursor || !AudioBar) return 0;

  // Holding the button drags the volume: a bar result of 0.47 gives level 4, and a result of 0
  // changes nothing.
  if (platform::MouseDown(1)) {
    const float f = AudioBar->CheckCollision(MenuCursor->_X, MenuCursor->_Y);
    const int level = static_cast<int>(f * 10);
    if (f != 0) {
      // Dragging while muted unmutes first, through the same toggle as the icon.
      if (Muted == 1) SetMute();
      ChangeVolume(level);
      AudioBar->Update(level, 0);
    }
  }
  // Each click where it was made: the pointer may have left the icon in
  // the same frame.
  for (const platform::MousePoint& click : FrameClicks) {
    // Each click within 24 px of the icon's centre toggles once, so two such clicks in one frame
    // cancel out.
    if (MuteIcon && MuteIcon->GetDistanceTo(click.x, click.y) < kIconReach) {
      SetMute();
      AudioBar->Update(AudioBar->Level, Muted);
    }
  }
  return 0;
}

int InGameEscape::ChangeVolume(int level) {
  // With no bar, the level counts as unchanged and only the unmute below happens.
  const int current = AudioBar ? AudioBar->Level : level;
  if (level != current) {
    if (MuteIcon) {
      MuteIcon->Scale(0.5f);
      MuteIcon->Fx_Clear("ALL");
      Pop(*MuteIcon);
    }
    Play(ButtonSound, 0);
    // The signed difference in tenths: from 7 to 4 the step is -3, which lowers both the sound and
    // the music volume by 0.3.
    const int d = std::abs(level - current);
    const int step = level < current ? -d : d;
    vexel::TAudio::SetSoundVolume(vexel::TAudio::SoundVolume + static_cast<float>(step) * 0.1f);
    vexel::TAudio::SetMusicVolume(vexel::TAudio::MusicVolume + static_cast<float>(step) * 0.1f);
    // The stored levels stay within 0 to 9 even when a step would carry them past.
    SoundLevel = std::clamp(SoundLevel + step, 0, 9);
    MusicLevel = std::clamp(MusicLevel + step, 0, 9);
    GameVolumeLevel = level;
  }
  // Every call, even one with an unchanged level, ends muting and restores the user master volume.
  Muted = 0;
  ShowFrame(MuteIcon);
  vexel::TAudio::ForceVolume(vexel::TAudio::UserMasterVolume);
  return 0;
}

int InGameEscape::SetMute() {
  FlipMute(this);
  if (MuteIcon) {
    MuteIcon->Scale(0.5f);
    MuteIcon->Fx_Clear("ALL");
    Pop(*MuteIcon);
    // Held while the menu is open; Closed lets them run.
    FadeAway(*MuteIcon, true);
  }
  FreePlay(SwitchSound, 0);
  return 0;
}

int InGameEscape::Closed() {
  // Removes what Open created; Fields is kept but emptied, so the next Open adds YES and NO
  // afresh.
  if (Fields) Fields->Remove();
  if (AudioBar) AudioBar->Remove();
  AudioBar = nullptr;
  if (TemporalSprites) {
    for (const auto& entity : *TemporalSprites) entity->Remove();
    TemporalSprites->clear();
  }
  TemporalSprites = nullptr;
  if (MuteIcon) {
    if (MuteIcon->Fx_Get("SCALETO")) {
      // A pop less than 850 ms old: the icon ends as a toggle's does. A
      // volume change cleared the fade and removal, so they come again.
      if (!MuteIcon->Fx_Get("AUTOREMOVE")) FadeAway(*MuteIcon, false);
      MuteIcon->Fx_Resume("ALL");
    } else {
      // Otherwise the icon goes with the menu, and the next Open or ToggleMute makes a new one.
      MuteIcon->Remove();
      MuteIcon = nullptr;
    }
  }
  // The cursor was in TemporalSprites and is already removed; clearing it lets the next Open make
  // a new one.
  MenuCursor = nullptr;
  return 0;
}

int InGameEscape::CloseInGameEscape(TGameMenu& menu) {
  Play(static_cast<InGameEscape&>(menu).PauseSound, 0);
  // Closed is called here because "CLOSING" is replaced before it can fire; returning 1 makes
  // UpdateAll end Run.
  menu.Closed();
  platform::FlushKeys();
  return 1;
}

int InGameEscape::ContinueGame(TGameMenu& menu) {
  // Zero delay: the close runs on the next frame's UpdateAll.
  menu.SetCommand("CLICKING", 0);
  menu.ClickIt = CloseInGameEscape;
  return 0;
}

int InGameEscape::ExitGame(TGameMenu& menu) {
  const int rest = TScreenFader::CreateFadeIn("BLOCKY", 1300, 500, 0);
  // Close's "CLOSING" is replaced at once by "CLICKING" with the same delay, the value
  // CreateFadeIn returned plus 1300 ms, so CloseInGameEscape runs then.
  const int closing = menu.Close(rest + 1300);
  menu.SetCommand("CLICKING", closing);
  menu.ClickIt = CloseInGameEscape;
  GameState = "ESCAPE GAME";
  TGameWorld::NextStateTime = 1;
  vexel::TAudio::FadeOutAll(kExitFade, 0);
  return 0;
}

int ToggleMute() {
  // Does nothing while an icon is still on screen, so a toggle made during a running pop or fade
  // leaves Muted as it is.
  if (MuteIcon && MuteIcon->Removed() == 0) return 0;
  // The icon layer is made fully opaque here, and the menu's Update fades it every frame while the
  // menu runs.
  vexel::GetLayer(kIconLayer)->Alpha(1);
  MuteIcon = NewIcon();
  MuteIcon->Alpha(0);
  MuteIcon->Scale(0.5f);
  MuteIcon->Fx_AlphaFade(1, 400, 0);
  Pop(*MuteIcon);
  FadeAway(*MuteIcon, false);
  // With ActiveEscapeMenu null, the mute still flips but no cue plays.
  const InGameEscape* menu = ActiveEscapeMenu.get();
  FlipMute(menu);
  if (menu) FreePlay(menu->SwitchSound, 0);
  return 0;
}

}  // namespace tavik
