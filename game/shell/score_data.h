// One entry of a high-score table. The name and the score's decimal text
// are kept only scrambled with the pack's layer-1 key stream, so neither
// sits in memory in the clear; reading them unscrambles. Depends on
// engine/resources/pack_cipher.h. Any thread: scrambling holds the key-stream lock.
#pragma once

#include <string>

#include "engine/platform/object.h"

namespace tavik {

class TScoreData : public vexel::Object {
 public:
  std::string EncryptedName;
  std::string EncryptedScore;

  // Stores name and score, both scrambled.
  void Set(const std::string& name, int score);
  std::string Name() const;
  // The score text read back as an integer (negative scores included).
  int Score() const;

  // The key stream starts at the text's length, so equal texts always
  // scramble alike and texts of different lengths start at different keys.
  static std::string Encrypt(const std::string& text);
  static std::string Decrypt(const std::string& text);
};

}  // namespace tavik
