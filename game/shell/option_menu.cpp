/*
 * Builds and runs the options page. The constructor makes both toggles, DONE, both volume bars and
 * four captions hidden on layer 6; Open shows them and Closed hides them. Each frame Update renews
 * the shared idle deadline, drags the bars while mouse button 1 is held, applying their volume at
 * once, and bursts bubbles at the frame's clicks. The toggles change only ModeValue and
 * ScoreValue; ExitOptionMenu compares these with the live modes, applies what differs and saves
 * the settings.
 */
#include "game/shell/option_menu.h"

#include <array>

#include "engine/audio/audio.h"
#include "engine/drawing/graphics_mode.h"
#include "engine/scene/layer.h"
#include "engine/platform/display/drawing.h"
#include "engine/platform/input.h"
#include "game/shell/active_menus.h"
#include "game/shell/main_menu.h"
#include "game/shell/menu_bubble_click.h"
#include "game/shell/menu_effects.h"
#include "game/shell/menu_idle.h"
#include "game/shell/menu_values.h"
#include "game/shell/open_graphics.h"
#include "game/shell/settings.h"
#include "game/shell/text_table.h"
#include "online/service_settings.h"

namespace tavik {
namespace {

namespace platform = vexel::platform;

// The layer of every caption and bar.
constexpr int kPageLayer = 6;
// Full screen and local are longer words; squeezed, they fit the column.
constexpr float kLongLabelScale = 0.88f;
const vexel::RGBColor kToggleColour{250, 210, 240};
const vexel::RGBColor kCaptionColour{220, 220, 220};
constexpr float kCaptionScale = 0.85f;
// Right-aligned with a shadow.
constexpr int kCaptionFlags = 12;

// A caption's text-table key and the point where it ends, since the captions are right-aligned.
struct Caption {
  const char* key;
  float x;
  float y;
};
// Each ends just left of its bar or field on the same line.
constexpr std::array<Caption, 4> kCaptions{{{"SOUND", 486.4f, 284.16f},
                                            {"MUSIC", 486.4f, 345.6f},
                                            {"SCREEN MODE", 486.4f, 407.04f},
                                            {"HIGHSCORE", 486.4f, 468.48f}}};

// Only an on value of exactly 1 shows onLabel at full width; any other value shows offLabel
// squeezed. Both toggles sit at x 696.32 on their caption's line.
TextFieldPtr AddToggle(OptionMenu& page, int on, const char* onLabel, const char* offLabel,
                       FieldAction click, float y) {
  TextFieldPtr field = page.AddField(on == 1 ? onLabel : offLabel, std::move(click));
  if (on != 1) field->SetScale(kLongLabelScale, 1.0f);
  field->RGB(kToggleColour);
  field->SetPosition(696.32f, y);
  return field;
}

// The same flip for either toggle.
void Flip(int& value, TTextField& button, const char* onLabel, const char* offLabel) {
  // Any nonzero value flips to 0, so after a flip the value is always 0 or 1.
  value = value == 0 ? 1 : 0;
  if (value == 1) {
    button.SetText(onLabel, nullptr);
    // Full width is restored here, or the label would keep the off state's squeeze.
    button.SetScale(1, 1);
  } else {
    button.SetText(offLabel, nullptr);
    button.SetScale(kLongLabelScale, 1.0f);
  }
}

// The bar starts at the given level, drawn with the current mute switch.
AudioBarPtr MakeBar(int cy, int level) {
  AudioBarPtr bar = TAudioBar::CreateBar(624, cy, 170, 40, 1.0f, 1);
  bar->SetGradient({255, 255, 150, 220}, {255, 200, 100, 160});
  bar->Update(level, Muted);
  return bar;
}

}  // namespace

OptionMenu::OptionMenu() {
  // Made before the caption loop below fills it; UpdateTexts relies on it holding the captions in
  // kCaptions order.
  TemporalSprites = std::make_shared<std::vector<vexel::TextPtr>>();
  Fields->MouseOver = FX_FieldOver;
  Fields->MouseClick = FX_FieldClick;

  // The toggles start from the live modes, so ExitOptionMenu sees a difference only after a flip.
  ModeValue = vexel::WindowedMode;
  ModeButton = AddToggle(*this, ModeValue, "WINDOWED", "FULLSCREEN", ChangeMode, 407.04f);
  ScoreValue = OnlineMode;
  ScoreButton = AddToggle(*this, ScoreValue, "ONLINE", "LOCAL", ChangeTable, 468.48f);
  // DONE is the third field added, which is why UpdateTexts reaches it as Fields[2].
  AddField(GetText("DONE"), ExitOptionMenu)->SetPosition(512, 545.28f);

  // Made current before the bars, which take no layer argument.
  vexel::tLAYER::SetCurrent(kPageLayer);
  SoundBar = MakeBar(283, SoundLevel);
  MusicBar = MakeBar(344, MusicLevel);

  for (const Caption& caption : kCaptions) {
    vexel::TextPtr text = vexel::TText::New();
    text->Font = MenuFont;
    text->SetText(0, GetText(caption.key), kCaptionFlags);
    text->Scale(kCaptionScale);
    text->RGB(kCaptionColour);
    text->Position(caption.x, caption.y);
    text->Hide();
    text->AttachToLayer(kPageLayer);
    TemporalSprites->push_back(text);
  }
}

int OptionMenu::Open(int delay) {
  // The captions reappear through their own auto-show effect; the bars and fields take the delay
  // directly.
  for (const auto& caption : *TemporalSprites) caption->Fx_AutoShow(delay);
  SoundBar->Show(delay);
  MusicBar->Show(delay);
  Fields->Show(delay);
  return 0;
}

bool OptionMenu::DragBar(TAudioBar& bar, void (*setVolume)(float)) {
  // Without a cursor the point (-1, -1) is tested; a result of 0 counts as not touching the bar.
  const float f = bar.CheckCollision(MenuCursor ? MenuCursor->_X : -1, MenuCursor ? MenuCursor->_Y : -1);
  if (f == 0.0f) return false;
  // The fraction along the bar is truncated to a level: 0.57 gives level 5 and a volume of 0.5.
  const int level = static_cast<int>(f * 10);
  // Only a change of level clicks and sets the volume, so holding still on the bar is silent.
  if (level != bar.Level) {
    bar.Update(level, 0);
    if (ButtonSound) ButtonSound->Play(0);
    setVolume(static_cast<float>(level) * 0.1f);
  }
  return true;
}

int OptionMenu::Update(int hits) {
  // A queued command counts as activity, so the page cannot time out while one waits.
  WatchActivity(MenuCursor.get(), hits, !CommandName.empty());
  if (IdleTimeUp()) {
    ClickIt = TimeOutExit;
    SetCommand("CLICKING", 0);
  }
  FX_CursorStars(MenuCursor);
  // With the button up, neither the bars nor the bubble clicks below are checked.
  if (!platform::MouseDown(1)) return 0;

  const bool soundTouched = DragBar(*SoundBar, vexel::TAudio::SetSoundVolume);
  const bool musicTouched = DragBar(*MusicBar, vexel::TAudio::SetMusicVolume);
  // Touching either bar while muted unmutes: the master volume is forced back and both bars are
  // redrawn at their levels unmuted.
  if (Muted == 1 && (soundTouched || musicTouched)) {
    Muted = 0;
    vexel::TAudio::ForceVolume(vexel::TAudio::UserMasterVolume);
    SoundBar->Update(SoundBar->Level, 0);
    MusicBar->Update(MusicBar->Level, 0);
  }
  // Copied every frame the button is held, so the levels that get saved follow the bars.
  SoundLevel = SoundBar->Level;
  MusicLevel = MusicBar->Level;

  // With hits at 0 the frame's recorded clicks are not walked.
  if (hits == 0) return 0;
  // Each click where it was made: a bubble drifts, and the pointer may
  // have moved on in the same frame.
  for (const vexel::platform::MousePoint& click : FrameClicks) ClickMenuBubble(click.x, click.y, Cheats.get());
  return 0;
}

int OptionMenu::Closed() {
  for (const auto& caption : *TemporalSprites) caption->Hide();
  SoundBar->Hide();
  MusicBar->Hide();
  Fields->Hide();
  // Clears any swell or blink left on a field the cursor was over.
  Fields->ResetFX();
  // Flushed so the presses that closed the page are not read again after it.
  platform::FlushMouse();
  platform::FlushKeys();
  return 0;
}

int OptionMenu::UpdateTexts() {
  // The toggles are relabelled only by Flip, with fixed keys.
  Fields->Fields[2]->SetText(GetText("DONE"), nullptr);
  for (std::size_t i = 0; i < kCaptions.size(); ++i) {
    (*TemporalSprites)[i]->SetText(0, GetText(kCaptions[i].key), kCaptionFlags);
  }
  return 0;
}

int OptionMenu::Remove() {
  // Each part is checked before use and reset after, so a second Remove does nothing.
  if (TemporalSprites) {
    for (const auto& caption : *TemporalSprites) caption->Remove();
  }
  TemporalSprites.reset();
  if (SoundBar) SoundBar->Remove();
  if (MusicBar) MusicBar->Remove();
  SoundBar.reset();
  MusicBar.reset();
  if (Fields) Fields->Remove();
  Fields.reset();
  ModeButton.reset();
  ScoreButton.reset();
  return 0;
}

int OptionMenu::ChangeMode(TGameMenu& menu) {
  auto& page = static_cast<OptionMenu&>(menu);
  // Only the page's choice changes; ExitOptionMenu reopens the display.
  Flip(page.ModeValue, *page.ModeButton, "WINDOWED", "FULLSCREEN");
  return 0;
}

int OptionMenu::ChangeTable(TGameMenu& menu) {
  auto& page = static_cast<OptionMenu&>(menu);
  // A build without a score service has only the local table to offer.
  if (!online::HasScoreService()) return 0;
  // As with the mode toggle, the table switches only when DONE applies it.
  Flip(page.ScoreValue, *page.ScoreButton, "ONLINE", "LOCAL");
  return 0;
}

int OptionMenu::ExitOptionMenu(TGameMenu& menu) {
  auto& page = static_cast<OptionMenu&>(menu);
  // Hidden first, so the page is gone before a mode change reopens the display.
  page.Closed();
  bool changed = false;
  // The new window mode is applied by reopening the display at 1024 by 768, 32 bits and 60 Hz,
  // then setting blend modes 2 and 3 again.
  if (page.ModeValue != vexel::WindowedMode) {
    vexel::WindowedMode = page.ModeValue;
    OpenGraphics(1024, 768, 32, 60, 0);
    platform::SetBlend(2);
    platform::SetBlend(3);
    changed = true;
  }
  if (page.ScoreValue != OnlineMode) {
    OnlineMode = page.ScoreValue;
    // The hall of fame is rebuilt from the newly chosen table when a main menu is active.
    if (ActiveMainMenu) ActiveMainMenu->BuildScoreTable();
    changed = true;
  }
  // When nothing changed, nothing is written.
  if (changed) SaveSettings();
  return 1;
}

// The idle exit's result, kept apart from the 1 that DONE returns.
int OptionMenu::TimeOutExit(TGameMenu&) { return 2; }

}  // namespace tavik
