// TextObject: a text that travels where the engine expects an object (an
// event's source, a kind name among an effect's auxiliary objects). Its
// identity, not its text, is what a source comparison checks. Header only;
// any thread.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/object.h"

namespace vexel {

class TextObject : public Object {
 public:
  explicit TextObject(std::string text) : text_(std::move(text)) {}
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace vexel
