// TIntro: the attract sequence that opens every cycle of the main program:
// the maker's logo sliding over white, then three story scenes (a picture,
// a typewriter text in a tinted box, the narrator and add-ons popping in)
// and a closing fade to black. Run loads every intro resource, plays the
// sequence on its own frame loop, releases it all and returns. From the
// story on (on later cycles from the logo on) a typed character or a click
// skips to the closing fade.
// Depends on engine (sprites, shapes, fonts, sheets, audio, layers, loader,
// engine clock), the platform's input and display, game/shell's fader,
// texts and program values. Main thread only; Run blocks its caller.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/entity.h"
#include "engine/text/font_image.h"
#include "engine/images/image_sheet.h"
#include "game/shell/intro_add_on.h"

namespace tavik {

class TIntro {
 public:
  static constexpr int BACKGROUNDLAYER = 1;
  static constexpr int PICTURELAYER = 2;
  static constexpr int ADDONLAYER = 3;
  static constexpr int FADERLAYER = 5;
  // How long a finished scene stays, in ms.
  static constexpr int INTROPAUSE = 8000;

  // 1 until the program's first logo slide has ended: that slide runs
  // longer and cannot be skipped.
  static inline int FirstRun = 1;

  vexel::FontPtr IntroFont;
  std::vector<vexel::ImageSheetPtr> ImageSheet;
  std::vector<std::shared_ptr<vexel::TAudio>> SwishSound;
  std::vector<std::shared_ptr<vexel::TAudio>> VoiceSound;
  std::shared_ptr<vexel::TAudio> OrbanexSlide;
  std::shared_ptr<vexel::TAudio> OrbanexSound;
  std::shared_ptr<vexel::TAudio> IntroMusic;
  // Every sound above, for the closing fade and the release.
  std::vector<std::shared_ptr<vexel::TAudio>> AllSounds;
  // The pieces of the background box.
  std::vector<vexel::EntityPtr> TemporalSprites;
  // The current scene's text settings.
  std::string Text;
  std::array<int, 2> TextXY{};
  std::vector<int> TextBox1;
  std::vector<int> TextBox2;
  int TextDuration = 0;
  std::array<int, 2> TextOrnamentXY{};

  // Loads the font, the story sheets and the sounds under ResourcePrefix.
  // Raises the loader's, the sheet's or the audio manager's error for a
  // missing or broken resource.
  void Initialize();
  // Releases everything Initialize and CreateBorder made; harmless twice.
  void Close();
  // Builds the background box, w x h, centred on the screen, on layer 1.
  // Returns 0.
  int CreateBorder(int w, int h);
  // Plays the whole intro and returns 0. A terminate request ends the
  // process from any of its frames, without writing the settings.
  int Run();
  // Empties layers 3, 2 and 5 and restores their alpha to 1.
  static void ResetLayers();
  // Builds the logo slide starting delay ms from now; returns its length.
  int SlideLogo(int delay);
  // Builds story scene k (0 to 2) from the text settings and the add-ons,
  // whose Sound and Frame are spent; returns the scene's length.
  int CreateIntro(int k, std::vector<TIntroAddOn>& addOns);
  // Each entity drops from triple size and full transparency to its own
  // scale and alpha in 300 ms from delay on, as the sound plays. Returns
  // 300.
  static int ScaleDownFX(const std::vector<vexel::EntityPtr>& entities, int delay,
                         const std::shared_ptr<vexel::TAudio>& sound);
  // Types the text on layer 3 from (x, y), one letter every duration /
  // length ms from delay on; "|" starts a new line. Returns 0.
  int CreateText(const std::string& text, float x, float y, int duration, int delay);

 private:
  // Runs step `step` of the sequence; returns the ms until the next.
  int RunStep(int step);
  // Sets the text settings and add-ons of scene k and builds it.
  int PlayScene(int k);
};

}  // namespace tavik
