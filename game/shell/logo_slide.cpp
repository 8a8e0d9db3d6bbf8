// The logo slide: on a white screen the blurred logo rushes in from the
// left, settles into the sharp logo with the maker's jingle, and rushes
// out to the right before the white fades away.
#include "engine/images/shape.h"
#include "engine/images/sprite.h"
#include "game/shell/intro.h"
#include "game/shell/program_values.h"
#include "game/shell/screen_fader.h"

namespace tavik {
namespace {

vexel::SpritePtr LogoSprite(const char* frame, float x) {
  vexel::SpritePtr sprite = vexel::TSprite::New();
  sprite->AttachToLayer(TIntro::ADDONLAYER);
  sprite->SetImageSheet(LogoSheet);
  sprite->SetFrames(std::vector<std::string>{frame});
  sprite->Position(x, 384);
  return sprite;
}

}  // namespace

int TIntro::SlideLogo(int s) {
  TScreenFader::CreateFadeOut("SIMPLE", s, 500);

  vexel::ShapePtr white = vexel::Shape::Load("RECTANGLE", 1034, 778, 0);
  white->AttachToLayer(PICTURELAYER);
  white->Position(517, 389);
  white->Color(255, 255, 255);
  white->Hide();
  white->Fx_AutoShow(s);

  OrbanexSlide->Play(s + 1600);

  vexel::SpritePtr blur = LogoSprite("LOGOBLUR", -256);
  blur->Fx_MoveTo(552, 384, 3, 3, 350, s + 1500);
  blur->Fx_MoveTo(512, 384, 3, 3, 50, s + 1850);
  blur->Fx_AutoHide(s + 1900);

  vexel::SpritePtr logo = LogoSprite("LOGO", 512);
  logo->Hide();
  logo->Fx_AutoShow(s + 1900);

  OrbanexSound->Play(s + 2300);

  logo->Fx_AutoRemove(s + 5100);
  OrbanexSlide->Play(s + 5200);
  blur->Fx_AutoShow(s + 5100);
  blur->Fx_MoveTo(1280, 384, 3, 3, 400, s + 5100);
  blur->Fx_AutoRemove(s + 5500);

  white->Fx_AlphaFade(0, 1000, s + 5500);
  white->Fx_AutoRemove(s + 6500);
  return s + 6600;
}

}  // namespace tavik
