// The story scenes: their text settings and add-ons, and how one scene is
// put together from its picture, text boxes, text, ornament and add-ons.
#include <algorithm>

#include "engine/scene/layer.h"
#include "engine/images/shape.h"
#include "engine/images/sprite.h"
#include "game/shell/intro.h"
#include "game/shell/text_table.h"

namespace tavik {
namespace {

using vexel::EntityPtr;

// Scene offsets in Settings are measured from this point; the text boxes use its y.
constexpr int kSceneCentreX = 512;
constexpr int kSceneCentreY = 384;

// PlayScene copies these into TIntro's text fields. textKey goes to GetText, textXY and ornamentXY
// are offsets from the scene centre, and each textBox list of eight values is handed to
// Shape::Load as corners. textDuration is the typing time in ms.
struct SceneSettings {
  const char* textKey;
  std::array<int, 2> textXY;
  std::vector<int> textBox1;
  std::vector<int> textBox2;
  int textDuration;
  std::array<int, 2> ornamentXY;
};

// k must be 0 to 2; there is no bounds check.
const SceneSettings& Settings(int k) {
  static const SceneSettings kScenes[3] = {
      {"INTRO1", {-100, -50}, {-15, 19, -8, 0, 8, -55, -4, 0}, {24, 17, -25, 1, -14, -52, 21, -3},
       8000, {175, 58}},
      {"INTRO2", {-120, -45}, {-35, 24, 20, 2, 36, 18, -31, -8}, {4, 22, 3, 3, -12, 16, -6, -7},
       8000, {145, 98}},
      {"INTRO3", {-120, -50}, {-15, -6, -7, 9, 8, -37, -23, -24},
       {23, -5, -25, 8, -14, -36, 3, -25}, 5500, {145, 58}},
  };
  return kScenes[k];
}

// swish indexes SwishSound (0 to 2) and frame names a frame on the scene's own sheet. The offsets
// are relative to the scene picture, and timeDelay counts from the add-on phase.
struct AddOnSettings {
  int timeDelay;
  int swish;
  const char* frame;
  float offsetX, offsetY;
  float rotation, scaleX, scaleY;
};

const std::vector<AddOnSettings>& AddOns(int k) {
  static const std::vector<AddOnSettings> kAddOns[3] = {
      {{0, 0, "SCARY", 85, 121, 0, 1, 1},
       {800, 1, "EVILMOTTS", -126, 113, 0, 1, 1},
       {1800, 0, "TAVIK", 142, -87, 0, 1, 1},
       {2800, 2, "HELP", 48, -129, 0, 1, 1}},
      {{0, 1, "POORTAVIK", -114, -70, -90, 1, 1}, {1000, 2, "SIGH", 143, 149, 0, 1, 1}},
      {{0, 0, "TAKETHIS", -42, -115, 0, 1, 1.21f},
       {1000, 1, "ANDTHIS", 118, -126, 0, 1, 1},
       {2000, 2, "THIS", -142, -65, 0, 1, 1}},
  };
  return kAddOns[k];
}

// A sprite on the given layer showing one frame of the sheet.
vexel::SpritePtr SheetSprite(int layer, const vexel::ImageSheetPtr& sheet,
                             const vexel::ImageDataPtr& frame) {
  vexel::SpritePtr sprite = vexel::TSprite::New();
  sprite->AttachToLayer(layer);
  sprite->SetImageSheet(sheet);
  sprite->SetFrames(std::vector<vexel::ImageDataPtr>{frame});
  return sprite;
}

// The boxes sit on PICTURELAYER, so the scene-end fade of that layer removes them together with
// the picture.
vexel::ShapePtr TextBox(const std::vector<int>& corners) {
  vexel::ShapePtr box = vexel::Shape::Load("RECTANGLE", 438, 184, 0, corners);
  box->AttachToLayer(TIntro::PICTURELAYER);
  box->Position(661, kSceneCentreY);
  box->Color(255, 146, 237);
  return box;
}

}  // namespace

// Relies on Initialize having filled SwishSound and ImageSheet; the add-ons are built fresh on
// each call.
int TIntro::PlayScene(int k) {
  const SceneSettings& scene = Settings(k);
  Text = GetText(scene.textKey);
  TextXY = scene.textXY;
  TextBox1 = scene.textBox1;
  TextBox2 = scene.textBox2;
  TextDuration = scene.textDuration;
  TextOrnamentXY = scene.ornamentXY;
  std::vector<TIntroAddOn> addOns;
  for (const AddOnSettings& settings : AddOns(k)) {
    TIntroAddOn addOn;
    addOn.TimeDelay = settings.timeDelay;
    addOn.Sound = SwishSound[settings.swish];
    addOn.Image(ImageSheet[k]->GetFrame(settings.frame), settings.offsetX, settings.offsetY);
    addOn.Transform(settings.rotation, settings.scaleX, settings.scaleY);
    addOns.push_back(std::move(addOn));
  }
  return CreateIntro(k, addOns);
}

int TIntro::CreateIntro(int k, std::vector<TIntroAddOn>& addOns) {
  const vexel::ImageSheetPtr& sheet = ImageSheet[k];
  int t = 0;
  vexel::SpritePtr picture = SheetSprite(PICTURELAYER, sheet, sheet->GetFrame("PICTURE"));
  picture->Position(232, kSceneCentreY);
  // t holds the timeline: the picture at 0, the boxes at 300, the voice and text at 600, and the
  // ornament at 600 + TextDuration.
  t += ScaleDownFX({picture}, t, SwishSound[1]);

  vexel::ShapePtr boxA = TextBox(TextBox1);
  // ScaleDownFX fades back up to the alpha an entity holds when called, so box A ends half
  // transparent while box B ends opaque.
  boxA->Alpha(0.5f);
  vexel::ShapePtr boxB = TextBox(TextBox2);
  t += ScaleDownFX({boxA, boxB}, t, SwishSound[0]);

  VoiceSound[k]->Play(t);
  CreateText(Text, static_cast<float>(kSceneCentreX + TextXY[0]),
             static_cast<float>(kSceneCentreY + TextXY[1]), TextDuration, t);
  t += TextDuration;

  vexel::SpritePtr ornament =
      SheetSprite(ADDONLAYER, IntroFont->ImageSheet, IntroFont->ImageSheet->GetFrame("ORNAMENT"));
  ornament->GoFront();
  ornament->Position(static_cast<float>(kSceneCentreX + TextOrnamentXY[0]),
                     static_cast<float>(kSceneCentreY + TextOrnamentXY[1]));
  ornament->Scale(0.5f, 0.5f);
  ornament->Alpha(0);
  ornament->Fx_AlphaFade(1, 200, t);

  // The add-ons start while the text is still being typed, two thirds of
  // its time before it ends. Extended precision keeps the scenes on the
  // timings they were cut to (8000 ms of text gives 3319, not 3320).
  t = static_cast<int>(static_cast<long double>(t) -
                       static_cast<long double>(TextDuration) * static_cast<long double>(0.66f));

  // For scene 0, t = 8600 - 5280 truncates to 3319, so its add-ons enter at 3319, 4119, 5119 and
  // 6119.
  int largestDelay = 0;
  for (TIntroAddOn& addOn : addOns) {
    vexel::SpritePtr sprite = SheetSprite(ADDONLAYER, sheet, addOn.Frame);
    sprite->ImageRotation(addOn.Rotation);
    sprite->Scale(addOn.ScaleX, addOn.ScaleY);
    // Ties the add-on to the picture at the given offset.
    sprite->Fx_SnapObject(picture, addOn.OffsetX, addOn.OffsetY, 0, -1, 0);
    ScaleDownFX({sprite}, t + addOn.TimeDelay, addOn.Sound);
    largestDelay = std::max(largestDelay, addOn.TimeDelay);
    addOn.Sound.reset();
    addOn.Frame.reset();
  }

  // Scene 0 holds until 3319 + 2800 + 1000 + 8000 = 15119, then fades layers 3 and 2 over 200 ms
  // and returns 15319.
  t += largestDelay + 1000 + INTROPAUSE;
  vexel::GetLayer(ADDONLAYER)->Fx_AlphaFade(0, 200, t);
  vexel::GetLayer(PICTURELAYER)->Fx_AlphaFade(0, 200, t);
  return t + 200;
}

int TIntro::ScaleDownFX(const std::vector<EntityPtr>& entities, int delay,
                        const std::shared_ptr<vexel::TAudio>& sound) {
  // The targets are read from the current alpha and scale before those are overwritten, so the
  // calls must stay in this order.
  for (const EntityPtr& entity : entities) {
    if (!entity) continue;
    entity->Fx_AlphaFade(entity->_Alpha, 300, delay);
    entity->Alpha(0);
    entity->Fx_ScaleTo(entity->_ScaleX, entity->_ScaleY, 11, 11, 300, delay);
    entity->Scale(entity->_ScaleX * 3, entity->_ScaleY * 3);
  }
  // The sound starts with the same delay as the effect. Null entities or a null sound are skipped,
  // and 300 is returned regardless.
  if (sound) sound->Play(delay);
  return 300;
}

}  // namespace tavik
