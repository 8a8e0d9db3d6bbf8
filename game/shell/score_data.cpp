/*
 * Stores each high-score entry's name and score text only in scrambled form. Every scramble or
 * unscramble resets the pack's shared layer-1 key stream and passes each byte through the pack
 * cipher. Reading the name or score unscrambles on each call, and the score text is parsed back
 * into an integer.
 */
#include "game/shell/score_data.h"

#include "engine/resources/pack_cipher.h"
#include "engine/platform/text_to_int.h"

namespace tavik {

namespace {

std::string Scramble(const std::string& text, bool encipher) {
  // The pack reader shares the key stream: hold it from the reset to the
  // last character.
  const auto lock = vexel::LockPackKeyStream();
  // The stream is reset from the text's length, so Decrypt replays exactly the keys Encrypt used.
  vexel::PackKeyStream(1, static_cast<int>(text.size()));
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    out.push_back(static_cast<char>(vexel::CipherByte(static_cast<unsigned char>(c), encipher)));
  }
  return out;
}

}  // namespace

void TScoreData::Set(const std::string& name, int score) {
  EncryptedName = Encrypt(name);
  EncryptedScore = Encrypt(std::to_string(score));
}

std::string TScoreData::Name() const { return Decrypt(EncryptedName); }

// Parses the unscrambled text on every call, so "-5" gives -5.
int TScoreData::Score() const { return vexel::TextToInt(Decrypt(EncryptedScore)); }

std::string TScoreData::Encrypt(const std::string& text) { return Scramble(text, true); }

std::string TScoreData::Decrypt(const std::string& text) { return Scramble(text, false); }

}  // namespace tavik
