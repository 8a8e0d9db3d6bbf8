/*
 * Builds and drives one launcher button. NewButton places a hidden panel centred on a point.
 * RebuildLabel renders the default, overlay and pushed pictures, each from an optional base pixmap
 * or a bevelled colour fill, with the same labelled face blended on top. SetDefault, SetOverlay
 * and SetPushed copy one stored picture onto the panel and record the state in CurrPixmap.
 * SetLabel clears DefaultPixmap so that the next Show rebuilds the pictures, and the static
 * SetCurrent tracks the hovered button in CurrentButton.
 */
#include "engine/launcher/gui_button.h"

#include <algorithm>

#include "engine/launcher/gui_menu.h"
#include "engine/launcher/pixmap_helpers.h"
#include "engine/platform/numbers.h"
#include "engine/platform/text.h"

namespace vexel {

using platform::CreatePixmap;
using platform::PixmapPtr;

namespace {

constexpr std::uint32_t kBlack = 0xff000000u;
constexpr std::uint32_t kWhite = 0xffffffffu;

// Each channel is masked to 8 bits and alpha is forced to 255; for example {300, 0, 0} gives red
// 300 & 255 = 44.
std::uint32_t OpaqueColour(const std::array<int, 3>& rgb) {
  return kBlack | (static_cast<std::uint32_t>(rgb[0] & 255) << 16) |
         (static_cast<std::uint32_t>(rgb[1] & 255) << 8) | static_cast<std::uint32_t>(rgb[2] & 255);
}

void FillRow(platform::Pixmap& p, int y, int x1, int x2, std::uint32_t argb) {
  for (int x = x1; x <= x2; ++x) p.WritePixel(x, y, argb);
}

void FillColumn(platform::Pixmap& p, int x, int y1, int y2, std::uint32_t argb) {
  for (int y = y1; y <= y2; ++y) p.WritePixel(x, y, argb);
}

}  // namespace

GUIButtonPtr TGUIButton::NewButton(const std::shared_ptr<TGUIMenu>& menu, int x, int y, int width,
                                   int height, ClickAction click,
                                   const platform::GadgetPtr& parent) {
  auto button = std::make_shared<TGUIButton>();
  button->Menu = menu;
  // The rectangle is centred on x, y: x = 100 and width = 50 give X1 = 75 and X2 = 125, the same
  // frame the panel is created with.
  button->X1 = Trunc(x - width * 0.5);
  button->Y1 = Trunc(y - height * 0.5);
  button->X2 = button->X1 + width;
  button->Y2 = button->Y1 + height;
  button->Panel = platform::CreatePanel(button->X1, button->Y1, width, height, parent,
                                        platform::kPanelActive, "");
  button->Panel->Hide();
  // An empty click action is replaced so that ClickIt is always callable after construction.
  button->ClickIt = click ? std::move(click) : ClickAction(&TGUIButton::ClickMe);
  return button;
}

int TGUIButton::ClickMe() { return 0; }

int TGUIButton::SetDefaultPixmap(PixmapPtr pixmap) {
  BaseDefaultPixmap = std::move(pixmap);
  return 1;
}

int TGUIButton::SetOverlayPixmap(PixmapPtr pixmap) {
  BaseOverlayPixmap = std::move(pixmap);
  return 1;
}

int TGUIButton::SetPushedPixmap(PixmapPtr pixmap) {
  BasePushedPixmap = std::move(pixmap);
  return 1;
}

GUIButtonPtr TGUIButton::SetLabel(const std::string& text, float scaleX, float scaleY,
                                  float alpha) {
  Label = Upper(text);
  ScaleX = scaleX;
  ScaleY = scaleY;
  Alpha = alpha;
  // Clearing DefaultPixmap is what makes the next Show call RebuildLabel with the new text.
  DefaultPixmap.reset();
  PushedPixmap.reset();
  return shared_from_this();
}

PixmapPtr TGUIButton::GetTextPixels(const FontPtr& font, const std::string& text, float scaleX,
                                    float scaleY, int gap) {
  const PixmapPtr line = font->GetTextPixels(gap, text, 1, 1);
  // The font's cells carry two spare rows above the glyphs.
  const PixmapPtr trimmed =
      line->Window(0, 2, line->Width(), std::max(0, line->Height() - 2))->Copy();
  // The trimmed line is stretched to the scales; a 40 × 10 line at scales 2 and 1.5 becomes 80 ×
  // 15.
  return trimmed->Resize(Trunc(trimmed->Width() * static_cast<double>(scaleX)),
                         Trunc(trimmed->Height() * static_cast<double>(scaleY)));
}

int TGUIButton::PasteBorder(const PixmapPtr& p, const std::array<int, 3>& colour, bool pushed) {
  const int w = p->Width();
  const int h = p->Height();
  FillRow(*p, 0, 0, w - 1, kBlack);
  FillRow(*p, h - 1, 0, w - 1, kBlack);
  FillColumn(*p, 0, 0, h - 1, kBlack);
  FillColumn(*p, w - 1, 0, h - 1, kBlack);
  // The dark bevel is each channel less 100, floored at 0; for example {120, 60, 200} gives {20,
  // 0, 100}.
  const std::uint32_t dark = OpaqueColour(
      {std::max(0, colour[0] - 100), std::max(0, colour[1] - 100), std::max(0, colour[2] - 100)});
  const std::uint32_t top_left = pushed ? dark : kWhite;
  const std::uint32_t bottom_right = pushed ? kWhite : dark;
  // Light and dark swap for the pushed look, so the bevel appears sunk instead of raised.
  FillRow(*p, 1, 1, w - 2, top_left);
  FillColumn(*p, 1, 2, h - 2, top_left);
  FillRow(*p, h - 2, 1, w - 2, bottom_right);
  FillColumn(*p, w - 2, 1, h - 3, bottom_right);
  return 1;
}

std::array<int, 3> TGUIButton::BorderColour(const std::vector<int>& own, int index) const {
  // The button's own list wins once it has three values; otherwise the menu's DefaultColors entry
  // at index (0 default, 1 overlay, 2 pushed) is used, and black is used when the menu is gone or
  // lacks that entry.
  if (own.size() >= 3) return {own[0], own[1], own[2]};
  const GUIMenuPtr menu = Menu.lock();
  if (!menu || static_cast<int>(menu->DefaultColors.size()) <= index) return {0, 0, 0};
  return menu->DefaultColors[index];
}

int TGUIButton::RebuildLabel() {
  int kept = 0;
  // The shown state is read before the pictures are rebuilt so the button can return to it
  // afterwards; the caller's own overlay and pushed states map to the plain ones.
  if (CurrentPixmap && (CurrPixmap == kOverlayPicture || CurrPixmap == kOwnOverlayPicture)) {
    kept = 1;
  } else if (CurrentPixmap && (CurrPixmap == kPushedPicture || CurrPixmap == kOwnPushedPicture)) {
    kept = 2;
  }

  const GUIMenuPtr menu = Menu.lock();
  // The panel's size is preferred; X2 - X1 and Y2 - Y1 are the fallback once Remove has dropped
  // the panel.
  const int width = Panel ? Panel->Width() : X2 - X1;
  const int height = Panel ? Panel->Height() : Y2 - Y1;
  // The face is 2 pixels smaller each way and is pasted at 1, 1, so only the outer black ring
  // stays uncovered.
  PixmapPtr face = menu && menu->BrightPattern
                       ? menu->BrightPattern->Resize(width - 2, height - 2)
                       : CreatePixmap(width - 2, height - 2);
  if (menu && menu->Font) {
    const PixmapPtr label = GetTextPixels(menu->Font, Label, ScaleX, ScaleY, 1);
    // Alpha scales every label pixel's alpha: at Alpha 0.5 the opacity is 127, so a pixel of alpha
    // 255 becomes (255 * 127) >> 8 = 126.
    const int opacity = Trunc(255 * static_cast<double>(Alpha));
    for (int y = 0; y < label->Height(); ++y) {
      std::uint8_t* row = label->Row(y);
      for (int x = 0; x < label->Width(); ++x) row[4 * x + 3] = (row[4 * x + 3] * opacity) >> 8;
    }
    // The label is centred on the face; a face 98 wide with a label 40 wide puts the label at x =
    // 29.
    PastePixmapBlend(label, Trunc(face->Width() * 0.5 - label->Width() * 0.5),
                     Trunc(face->Height() * 0.5 - label->Height() * 0.5), face, true);
  }

  PixmapPtr working;
  if (BaseDefaultPixmap) {
    working = BaseDefaultPixmap->Copy();
  } else {
    working = CreatePixmap(width, height);
    working->Clear(OpaqueColour(BorderColour(DefaultRGB, 0)));
    PasteBorder(working, BorderColour(DefaultRGB, 0), false);
  }
  PastePixmapBlend(face, 1, 1, working, true);
  DefaultPixmap = working->Copy();

  // The lambda reuses working, so without a base picture the overlay and pushed fills take the
  // size of the previous picture.
  auto next = [&](const PixmapPtr& base, const std::vector<int>& own, int index, bool pushed) {
    if (base) {
      working = base->Copy();
    } else {
      working->Clear(OpaqueColour(BorderColour(own, index)));
      PasteBorder(working, BorderColour(own, index), pushed);
    }
    PastePixmapBlend(face, 1, 1, working, true);
    return working->Copy();
  };
  OverlayPixmap = next(BaseOverlayPixmap, OverlayRGB, 1, false);
  PushedPixmap = next(BasePushedPixmap, PushedRGB, 2, true);

  // Pushed is restored last, so a button rebuilt while held still shows pushed.
  if (kept == 1) {
    SetOverlay(0);
  } else if (kept == 2) {
    SetPushed(0);
  } else {
    SetDefault(0);
  }
  return 1;
}

int TGUIButton::SetPixmap(PixmapPtr pixmap, int state) {
  CurrentPixmap = std::move(pixmap);
  CurrPixmap = state;
  if (Panel) Panel->SetPixmap(CurrentPixmap);
  return 1;
}

int TGUIButton::SetDefault(int force) {
  // With force 0 the call does nothing while already in this state; otherwise the panel gets its
  // own copy, leaving the stored picture untouched.
  if (CurrPixmap == kDefaultPicture && force == 0) return 0;
  return SetPixmap(DefaultPixmap ? DefaultPixmap->Copy() : nullptr, kDefaultPicture);
}

int TGUIButton::SetOverlay(int force) {
  if (CurrPixmap == kOverlayPicture && force == 0) return 0;
  return SetPixmap(OverlayPixmap ? OverlayPixmap->Copy() : nullptr, kOverlayPicture);
}

int TGUIButton::SetPushed(int force) {
  if (CurrPixmap == kPushedPicture && force == 0) return 0;
  return SetPixmap(PushedPixmap ? PushedPixmap->Copy() : nullptr, kPushedPicture);
}

int TGUIButton::Locked(int n) {
  Lock = n;
  return 1;
}

int TGUIButton::Hide() {
  if (!Panel) return 0;
  Panel->Disable();
  Panel->Hide();
  return 1;
}

int TGUIButton::Show() {
  // Pictures are rendered lazily here, once after NewButton and again after each SetLabel.
  if (!DefaultPixmap) RebuildLabel();
  if (!Panel) return 0;
  Panel->Show();
  Panel->Enable();
  return 1;
}

int TGUIButton::SetCurrent(const std::shared_ptr<TGUIMenu>& menu, const GUIButtonPtr& button,
                           int play) {
  // A locked button never becomes current, so hovering it leaves the previous button as it was.
  if (button && button->Lock != 0) return 0;
  if (button == CurrentButton) {
    // Hovering the same button after the mouse is released turns its pushed picture back into the
    // overlay.
    if (button && button->IsPushed() && ButtonMouseDown == 0) button->SetOverlay(0);
    return 0;
  }
  // The previous button is reset to its default picture before the new one takes over.
  if (CurrentButton) CurrentButton->SetDefault(0);
  CurrentButton = button;
  if (button) {
    // A button entered with the mouse held shows pushed; one with Pushed set keeps its current
    // picture.
    if (ButtonMouseDown != 0) {
      button->SetPushed(0);
    } else if (button->Pushed == 0) {
      button->SetOverlay(0);
    }
  }
  if (play != 0 && menu && menu->SoundOverlay) menu->SoundOverlay->PlayNow();
  return 1;
}

int TGUIButton::Remove() {
  Menu.reset();
  CurrentPixmap.reset();
  DefaultPixmap.reset();
  OverlayPixmap.reset();
  PushedPixmap.reset();
  BaseDefaultPixmap.reset();
  BaseOverlayPixmap.reset();
  BasePushedPixmap.reset();
  if (Panel) Panel->Free();
  Panel.reset();
  CurrPixmap = kNoPicture;
  DefaultRGB.clear();
  OverlayRGB.clear();
  PushedRGB.clear();
  // A click that reaches a removed button (one still held by a caller)
  // does nothing.
  ClickIt = ClickAction(&TGUIButton::ClickMe);
  // CurrentButton is static, so removing any button clears the hover for all buttons.
  CurrentButton.reset();
  return 1;
}

}  // namespace vexel
