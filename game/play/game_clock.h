// TGameClock: the countdown of a level's time on the head-up display: a
// clock icon and a minutes:seconds text on layer 4. The state machine
// clears it and gives it the level's time at each level start; in the last
// five seconds it beeps, and at time over it rings and, in a level won by
// clearing its enemies, turns the level toxic.
// Type-level only. Depends on engine/text, engine/sprite, engine/audio,
// engine/image_sheet, game/play/game_world, game/shell/program_values. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/text/font_image.h"
#include "engine/images/sprite.h"
#include "engine/text/text.h"

namespace tavik {

class TGameClock {
 public:
  // Position of the text.
  static inline int X = 0;
  static inline int Y = 0;
  // Text flags of the minutes:seconds text; 4 puts the icon on the left.
  static inline int Flags = 2;
  // Time given since the last ClearTime, in seconds; 0: stopped.
  static inline int Seconds = 0;
  // Engine time at which the clock started.
  static inline int StartTime = 0;
  static inline vexel::TextPtr Text;
  static inline vexel::SpritePtr Icon;
  static inline std::shared_ptr<vexel::TAudio> WarningAudio;
  static inline std::shared_ptr<vexel::TAudio> AlarmAudio;
  static inline std::shared_ptr<vexel::TAudio> TimeOverAudio;
  // The remaining second of the last beep; kept from level to level.
  static inline int LastWarning = 0;

  // Before each game: the icon frames on the logo sheet, the icon, the text
  // in the game font at the top centre, and the three sounds behind the
  // resource prefix. Raises the sheet's, loader's and audio manager's
  // errors for a missing logo sheet or sound.
  static void Initialize();
  // After each game: the text, the icon and the sounds are removed and
  // dropped. Expects Initialize to have run.
  static void Remove();
  // The sound setters raise the audio manager's and the loader's errors.
  static void SetWarningAudio(const std::string& source, float volume);
  static void SetAlarmAudio(const std::string& source, float volume);
  static void SetTimeOverAudio(const std::string& source, float volume);
  // Makes the text when missing, gives it a font loaded with these
  // arguments (raising the font's errors) and puts it on layer 4 at (X, Y).
  // The game itself uses SetFont.
  static void LoadFont(const std::string& source, int flags, const std::string& charset,
                       int cellWidth, int cellHeight);
  // Makes the text when missing, in this font, on layer 4 at (X, Y).
  static void SetFont(const vexel::FontPtr& font);
  // Moves the text to (x, y) and the icon 105 pixels beside it: to its left
  // with flags 4, else to its right.
  static void SetPosition(float x, float y, int flags);

  // Stops the clock.
  static void ClearTime();
  // A stopped clock starts now; a running one runs that much longer.
  static void AddTime(int seconds);
  // Once a frame: the beeps, time over and the minutes:seconds text. A
  // clock without its text, or stopped, does nothing.
  static void Update();

 private:
  static void PlaceIcon();
  // Makes the text when missing and puts it on layer 4 at (X, Y).
  static void PlaceText();
};

}  // namespace tavik
