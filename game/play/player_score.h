// TPlayerScore: the player's score and its eight-digit counter on the
// head-up display (layer 4), which runs toward the score by ScoreStep a
// frame. The score is held as three parts (Value1 x Value2 + Value3) that
// every addition splits again at random, so that the total is never one
// number in memory; the counter is held the same way.
// Depends on engine/text, game/shell/rand_range. Main thread; the
// end-of-game worker only reads Value.
#pragma once

#include <string>

#include "engine/text/font_image.h"
#include "engine/platform/object.h"
#include "engine/text/text.h"

namespace tavik {

class TPlayerScore : public vexel::Object {
 public:
  float X = 0;
  float Y = 0;
  int Flags = 4;
  // How far the counter moves a frame; at least 1.
  int ScoreStep = 1;
  // Made on demand by SetFont; kept across Remove.
  vexel::TextPtr Text;
  int Value1 = 0;
  int Value2 = 0;
  int Value3 = 0;
  int Count1 = 0;
  int Count2 = 0;
  int Count3 = 0;

  // Takes the text off its layer and puts the score and its settings back
  // to those of a new record. Returns 0.
  int Remove();
  // Makes the text when missing, gives it a font loaded with these
  // arguments (raising the font's errors), puts it on layer 4 at (X, Y) and
  // shows the counter. The game itself uses SetFont. Returns 0.
  int LoadFont(const std::string& source, int flags, const std::string& charset, int cellWidth,
               int cellHeight);
  // Makes the text when missing, in this font, on layer 4 at (X, Y), and
  // shows the counter. Returns 0.
  int SetFont(const vexel::FontPtr& font);
  // Moves the text (when made) and shows the counter. Returns 0.
  int SetPosition(float x, float y, int flags);
  // n below 1 counts as 1. Returns 0.
  int SetScoreStep(int n);
  // Score and counter 0. Returns 0.
  int Reset();
  // Adds n to the score and splits the new total again. Returns 0.
  int AddScore(int n);
  // Value1 x Value2 + Value3.
  int Value() const;
  // Moves the counter by n and splits it again. Returns 0.
  int AddCount(int n);
  // Count1 x Count2 + Count3.
  int ScoreCount() const;
  // Once a frame: the counter steps toward the score, never past it, and
  // the text follows; a counter at the score leaves the text alone.
  // Returns 0.
  int Update();
  // The counter as its last eight digits, leading zeros kept. Returns 0.
  int UpdateText();

 private:
  // Puts the text on layer 4 at (X, Y) and shows the counter.
  int PlaceText();
};

}  // namespace tavik
