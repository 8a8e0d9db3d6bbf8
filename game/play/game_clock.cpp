/*
 * Drives the level countdown shown on the head-up display. Initialize builds the icon, text and
 * sounds once per game, and SetPosition and the Place helpers keep the icon 105 pixels beside the
 * text. ClearTime and AddTime set the span that Update counts down each frame against the engine
 * timer. Update reads TGameWorld's pending state time and current level to decide when to beep,
 * ring and turn the level toxic. TGameWorld::ResumeAll moves StartTime on after a pause, so paused
 * time is not counted.
 */
#include "game/play/game_clock.h"

#include <string>

#include "engine/scene/global_timer.h"
#include "engine/resources/loader.h"
#include "engine/platform/error.h"
#include "engine/platform/numbers.h"
#include "game/play/game_world.h"
#include "game/shell/program_values.h"

namespace tavik {

namespace {

// Two digits, as the display shows minutes and seconds.
std::string TwoDigits(int value) {
  // Pads with one zero, then keeps the last two characters: 5 gives 05, 42 gives 42, and 125 gives
  // 25, so values above 99 lose their leading digits.
  const std::string text = "0" + std::to_string(value);
  return text.substr(text.size() - 2);
}

void RingAlarm() {
  if (TGameClock::Icon) {
    // A copy of the icon plays the alarm frames and rumbles for 3000 ms, then removes itself,
    // while the real icon hides and shows again after the same 3000 ms.
    auto alarm = std::static_pointer_cast<vexel::TSprite>(TGameClock::Icon->Copy());
    alarm->SetFrames(std::vector<std::string>{"ALARM1", "ALARM2"});
    alarm->Fx_Animation("NORMAL", 30, 3000, 0);
    alarm->Fx_Rumble(5, 1500, 0);
    alarm->Fx_AutoRemove(3000);
    TGameClock::Icon->Hide();
    TGameClock::Icon->Fx_AutoShow(3000);
  }
  if (TGameClock::AlarmAudio) TGameClock::AlarmAudio->Play(0);
}

std::shared_ptr<vexel::TAudio> LoadSound(const std::string& source, float volume) {
  auto sound = vexel::CreateSound(source, volume);
  vexel::TLoader::ClearAll();
  return sound;
}

}  // namespace

void TGameClock::Initialize() {
  const auto& sheet = LogoSheet;
  if (!sheet) throw vexel::Error(" [TGameClock.Initialize] Image sheet LOGOSHEET Not loaded.");
  sheet->SetImage("CLOCK", 192, 256, 64, 64);
  sheet->SetImage("ALARM1", 256, 256, 64, 64);
  sheet->SetImage("ALARM2", 320, 256, 64, 64);
  Icon = vexel::TSprite::New();
  Icon->AttachToLayer(4);
  Icon->SetImageSheet(sheet);
  Icon->SetFrames(std::vector<std::string>{"CLOCK"});
  // Placed with whatever X, Y and Flags hold now; the SetPosition call below moves it to its final
  // spot.
  PlaceIcon();
  SetFont(GameFont);
  if (GameFont) {
    std::vector<int> widths{18, 35};
    GameFont->SetFixedWidth(widths);
    GameFont->SetShadowDistance(2);
  }
  // Flags 9 is not 4, so the icon goes to the right of the text: at (617, 40) for text at (512,
  // 40).
  SetPosition(512, 40, 9);
  SetWarningAudio(ResourcePrefix + "media\\game\\audio\\timer_last5seconds.ogg", 0.15f);
  SetAlarmAudio(ResourcePrefix + "media\\game\\audio\\clock_alarm.ogg", 0.15f);
  SetTimeOverAudio(ResourcePrefix + "media\\game\\audio\\timer_timeover.ogg", 0.2f);
}

void TGameClock::Remove() {
  if (Text) Text->Remove();
  if (Icon) Icon->Remove();
  for (auto* sound : {&WarningAudio, &AlarmAudio, &TimeOverAudio}) {
    if (*sound) (*sound)->Remove();
    *sound = nullptr;
  }
  Text = nullptr;
  Icon = nullptr;
}

void TGameClock::SetWarningAudio(const std::string& source, float volume) {
  WarningAudio = LoadSound(source, volume);
}

void TGameClock::SetAlarmAudio(const std::string& source, float volume) {
  AlarmAudio = LoadSound(source, volume);
}

void TGameClock::SetTimeOverAudio(const std::string& source, float volume) {
  TimeOverAudio = LoadSound(source, volume);
}

void TGameClock::LoadFont(const std::string& source, int flags, const std::string& charset,
                          int cellWidth, int cellHeight) {
  if (!Text) Text = vexel::TText::New();
  Text->LoadFont(source, flags, charset, cellWidth, cellHeight);
  PlaceText();
}

void TGameClock::SetFont(const vexel::FontPtr& font) {
  if (!Text) Text = vexel::TText::New();
  Text->Font = font;
  PlaceText();
}

void TGameClock::PlaceText() {
  Text->AttachToLayer(4);
  Text->Position(static_cast<float>(X), static_cast<float>(Y));
}

void TGameClock::SetPosition(float x, float y, int flags) {
  // X and Y keep truncated values for the icon and later text placement, while the text itself
  // takes the exact x and y below.
  X = vexel::Trunc(x);
  Y = vexel::Trunc(y);
  Flags = flags;
  PlaceIcon();
  if (Text) Text->Position(x, y);
}

void TGameClock::PlaceIcon() {
  if (!Icon) return;
  const float offset = Flags == 4 ? -105.0f : 105.0f;
  Icon->Position(static_cast<float>(X) + offset, static_cast<float>(Y));
}

void TGameClock::ClearTime() { Seconds = 0; }

void TGameClock::AddTime(int seconds) {
  // Only a stopped clock takes a new start time, so adding to a running clock lengthens it without
  // restarting the count.
  if (Seconds == 0) StartTime = vexel::TGlobalTimer::CurrentTime;
  Seconds += seconds;
}

void TGameClock::Update() {
  if (!Text || Seconds == 0) return;
  // NextStateTime 0 means no state change is pending, so beeps and time over act only during play.
  const bool running = TGameWorld::NextStateTime == 0;
  // Elapsed milliseconds are cut to whole seconds: with Seconds 90 and 85400 ms gone, left is 90 -
  // 85 = 5.
  int left = Seconds - (vexel::TGlobalTimer::CurrentTime - StartTime) / 1000;
  const auto& level = TGameWorld::CurrentLevel;
  if (left >= 1 && left <= 5 && running && level && level->Last5Warning != 0 && WarningAudio &&
      left != LastWarning) {
    // Remembering the second beeped gives one beep per remaining second, although Update runs
    // every frame.
    LastWarning = left;
    WarningAudio->Play(0);
  }
  if (left <= 0) {
    left = 0;
    // Zeroing Seconds stops the clock, so the next Update returns early and the alarm rings only
    // once.
    Seconds = 0;
    if (running) {
      RingAlarm();
      if (level && level->EndWhen == 0) {
        if (TimeOverAudio) TimeOverAudio->Play(0);
        TGameWorld::Toxic();
      }
    }
  }
  // For left 125, minutes is 2 and the text reads 02:05; after time over it reads 00:00.
  const int minutes = left / 60;
  Text->SetText(0, TwoDigits(minutes) + ":" + TwoDigits(left - 60 * minutes), Flags);
}

}  // namespace tavik
