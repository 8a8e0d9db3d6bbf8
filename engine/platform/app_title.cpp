/*
 * Holds the title in one function-local static string that SetAppTitle overwrites and AppTitle
 * returns by reference.
 */
#include "engine/platform/app_title.h"

namespace vexel::platform {

namespace {

std::string& Title() {
  static std::string title;
  return title;
}

}  // namespace

void SetAppTitle(const std::string& title) { Title() = title; }

const std::string& AppTitle() { return Title(); }

}  // namespace vexel::platform
