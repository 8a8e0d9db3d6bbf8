/*
 * Maps message keys to display texts through one table per language. GetText searches the table at
 * LanguageIndex and falls back to the key itself. SetLanguage and NextLanguage only move
 * LanguageIndex within LanguageList. The tables are built once, on first use, as function statics.
 */
#include "game/shell/text_table.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/platform/text.h"

namespace tavik {

// Starts as English at index 0. ReadSettings sets the same list again.
std::vector<std::string> LanguageList = {"ENGLISH"};
int LanguageIndex = 0;

namespace {

using TextTable = std::vector<std::pair<std::string, std::string>>;

// Joins the lines of an end-of-game text with the carriage returns that the
// bitmap font breaks lines at.
std::string FontLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  bool first = true;
  for (std::string_view line : lines) {
    // The breaks go only between lines, so {"A", "", "B"} gives "A\r\rB", with the empty entry as
    // a blank line.
    if (!first) text += '\r';
    text += line;
    first = false;
  }
  return text;
}

const TextTable& EnglishTexts() {
  static const TextTable table = {
      {"SERVER OFFLINE1", "SERVER OFFLINE"},
      {"SERVER OFFLINE2", "OR CONNECTION"},
      {"SERVER OFFLINE3", "BLOCKED BY FIREWALL"},
      // The trailing spaces keep the story lines at the width the intro
      // lays them out for.
      {"INTRO1", "The Castle of Nightmares." + std::string(29, ' ') + "|Here the Evil Dadoz of Reviru tortures" +
                     std::string(4, ' ') + "|innocent, little Tavik."},
      {"INTRO2",
       "Poor Tavik is languishing in the lowest dungeon,|while depressive thoughts are hovering|around him and "
       "sapping his vital mojo."},
      {"INTRO3", "Can Tavik escape from the Castle and return|to the cheerful world of his friends?"},
      {"MOTIVATION1", "WELL DONE!|MOVE ONE FLOOR UP."},
      {"MOTIVATION2", "KEEP YOUR SPIRITS UP!|YOU'RE DOING VERY WELL.|MOVE UP."},
      {"MOTIVATION3", "YOUR BRAINPOWER PREVIALS|AGAIN OVER THE DRAG OF DEPRESSION."},
      {"MOTIVATION4", "ANOTHER TRIUMPH|OF CHARACTER OVER GLOOM.|YOU'RE ALMOST THERE!"},
      {"MOTIVATION5", "WATCH OUT, THE EVIL DADOZ IS COMMING!"},
      // Padded with spaces so that each line centres under the others.
      {"GAME FINISHED",
       FontLines({" AWESOME! TAVIK'S STRENGTH OF CHARACTER ", "  HAS OVERCOME THE UNSPEAKABLE TERRORS  ",
                  "      OF THE CASTLE OF NIGHTMARES.      ", "", "HIS RETURN IS CELEBRATED BY HIS FRIENDS,",
                  "         ZAVIK, MAVIK AND KAVI!         "})},
      {"GAME OVER",
       FontLines({"    TAVIK HAS SUCCUMBED      ", " TO THE SINISTER SENTIMENTS ", "OF THE CASTLE OF NIGHTMARES."})},
      {"SAVING SCORE...", "SAVING SCORE..."},
      {"SCORE SAVED", FontLines({" YOUR PERFORMANCE HAS BEEN RECORDED", "IN THE REGISTER OF NOBLE MINDS.     "})},
      {"SCORE NOT SAVED", "SORRY, THE SCORE COULD NOT BE RECORDED."},
  };
  return table;
}

// One table per entry of LanguageList, in the same order.
const std::vector<const TextTable*>& LanguageTables() {
  // Indexed like LanguageList. A listed language with no table here reaches the range check in
  // GetText and gets its keys back as texts.
  static const std::vector<const TextTable*> tables = {&EnglishTexts()};
  return tables;
}

}  // namespace

std::string GetText(const std::string& key) {
  const auto& tables = LanguageTables();
  // An index outside the tables, negative or too large, returns the key unchanged.
  if (LanguageIndex < 0 || static_cast<std::size_t>(LanguageIndex) >= tables.size()) return key;
  // A linear search in which the first matching entry wins.
  for (const auto& [entry, text] : *tables[static_cast<std::size_t>(LanguageIndex)]) {
    if (entry == key) return text;
  }
  return key;
}

void SetLanguage(const std::string& name) {
  const std::string wanted = vexel::Upper(name);
  for (std::size_t i = 0; i < LanguageList.size(); ++i) {
    // Only the wanted name is upper-cased; the list entries are compared as stored.
    if (LanguageList[i] == wanted) {
      LanguageIndex = static_cast<int>(i);
      return;
    }
  }
}

void NextLanguage() {
  if (LanguageList.empty()) return;
  // With one language the index stays 0.
  LanguageIndex = (LanguageIndex + 1) % static_cast<int>(LanguageList.size());
}

}  // namespace tavik
