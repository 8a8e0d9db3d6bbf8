#include "game/play/game_clock.h"

#include <string>

#include "engine/global_timer.h"
#include "game/play/game_world.h"

namespace tavik {

namespace {

// Two digits, as the display shows minutes and seconds.
std::string TwoDigits(int value) {
  const std::string text = "0" + std::to_string(value);
  return text.substr(text.size() - 2);
}

void RingAlarm() {
  if (TGameClock::Icon) {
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

}  // namespace

void TGameClock::ClearTime() { Seconds = 0; }

void TGameClock::AddTime(int seconds) {
  if (Seconds == 0) StartTime = vexel::TGlobalTimer::CurrentTime;
  Seconds += seconds;
}

void TGameClock::Update() {
  if (!Text || Seconds == 0) return;
  const bool running = TGameWorld::NextStateTime == 0;
  int left = Seconds - (vexel::TGlobalTimer::CurrentTime - StartTime) / 1000;
  const auto& level = TGameWorld::CurrentLevel;
  if (left >= 1 && left <= 5 && running && level && level->Last5Warning != 0 && WarningAudio &&
      left != LastWarning) {
    LastWarning = left;
    WarningAudio->Play(0);
  }
  if (left <= 0) {
    left = 0;
    Seconds = 0;
    if (running) {
      RingAlarm();
      if (level && level->EndWhen == 0) {
        if (TimeOverAudio) TimeOverAudio->Play(0);
        TGameWorld::Toxic();
      }
    }
  }
  const int minutes = left / 60;
  Text->SetText(0, TwoDigits(minutes) + ":" + TwoDigits(left - 60 * minutes), Flags);
}

}  // namespace tavik
