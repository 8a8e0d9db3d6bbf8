/*
 * Keeps the score and the displayed counter, each as three parts that Split randomises on every
 * change. Update moves the counter toward the score by ScoreStep; on overshoot it copies the
 * score's parts, then redraws the eight-digit text. The text is made on demand by LoadFont or
 * SetFont. Every public method that draws checks for it first; PlaceText runs only after it is
 * made.
 */
#include "game/play/player_score.h"

#include <string>

#include "engine/platform/numbers.h"
#include "game/shell/rand_range.h"

namespace tavik {

namespace {

// Splits total into a random factor, its quotient and the remainder. Below
// 5 the factor's range 3..trunc(0.8 total) would reach 0, so small totals
// are held whole, as the score holds them.
void Split(int total, int& first, int& second, int& rest) {
  if (total < 5) {
    first = 0;
    second = 0;
    rest = total;
    return;
  }
  // Example: total 50; first is drawn from 3..40, say 7, so second is 7 and rest 1, and 7 × 7 + 1
  // = 50.
  const float upper = static_cast<float>(total) * 0.8f;
  first = RandRange(3, vexel::Trunc(upper));
  second = total / first;
  rest = total - first * second;
}

}  // namespace

int TPlayerScore::Remove() {
  if (Text) Text->Remove();
  // Text is kept, so Reset still writes the zeroed counter into it.
  Reset();
  Flags = 4;
  ScoreStep = 1;
  return 0;
}

int TPlayerScore::LoadFont(const std::string& source, int flags, const std::string& charset,
                           int cellWidth, int cellHeight) {
  if (!Text) Text = vexel::TText::New();
  Text->LoadFont(source, flags, charset, cellWidth, cellHeight);
  return PlaceText();
}

int TPlayerScore::SetFont(const vexel::FontPtr& font) {
  if (!Text) Text = vexel::TText::New();
  Text->Font = font;
  return PlaceText();
}

int TPlayerScore::PlaceText() {
  Text->AttachToLayer(4);
  Text->Position(X, Y);
  return UpdateText();
}

int TPlayerScore::SetPosition(float x, float y, int flags) {
  X = x;
  Y = y;
  Flags = flags;
  if (!Text) return 0;
  Text->Position(X, Y);
  return UpdateText();
}

int TPlayerScore::SetScoreStep(int n) {
  ScoreStep = n < 1 ? 1 : n;
  return 0;
}

int TPlayerScore::Reset() {
  Value1 = Value2 = Value3 = 0;
  Count1 = Count2 = Count3 = 0;
  return UpdateText();
}

int TPlayerScore::AddScore(int n) {
  Split(Value() + n, Value1, Value2, Value3);
  return 0;
}

int TPlayerScore::Value() const { return Value1 * Value2 + Value3; }

int TPlayerScore::AddCount(int n) {
  Split(ScoreCount() + n, Count1, Count2, Count3);
  return 0;
}

int TPlayerScore::ScoreCount() const { return Count1 * Count2 + Count3; }

int TPlayerScore::Update() {
  // A counter already at the score leaves the text alone.
  if (Value() == ScoreCount()) return 0;
  if (Value() > ScoreCount()) {
    AddCount(ScoreStep);
    // Overshoot: score 10, counter 8, step 5 gives 13, so the counter takes the score's parts and
    // shows 10.
    if (Value() < ScoreCount()) {
      Count1 = Value1, Count2 = Value2, Count3 = Value3;
    }
  } else {
    AddCount(-ScoreStep);
    if (Value() > ScoreCount()) {
      Count1 = Value1, Count2 = Value2, Count3 = Value3;
    }
  }
  return UpdateText();
}

int TPlayerScore::UpdateText() {
  if (!Text) return 0;
  // Padding with seven zeros and keeping the last eight turns 42 into "00000042"; a counter with
  // more digits shows only its last eight.
  const std::string digits = "0000000" + std::to_string(ScoreCount());
  Text->SetText(0, digits.substr(digits.size() - 8), Flags);
  return 0;
}

}  // namespace tavik
