// TGUIButton: a rectangular pixmap button of the launcher window, with a
// label rendered from the menu's bitmap font and three pictures (default,
// hover overlay, pushed) with bevelled borders, shown on a toolkit panel.
// Depends on the toolkit (engine/platform/toolkit.h), fonts and audio.
// Main thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/font_image.h"
#include "engine/scene/live_count.h"
#include "engine/platform/object.h"
#include "engine/platform/pixmap.h"
#include "engine/platform/toolkit.h"

namespace vexel {

class TGUIMenu;
class TGUIButton;
using GUIButtonPtr = std::shared_ptr<TGUIButton>;
using ClickAction = std::function<int()>;

// Picture states of CurrPixmap.
enum ButtonPicture : int {
  kNoPicture = 0,
  kDefaultPicture = 1,
  kOverlayPicture = 2,
  kPushedPicture = 3,
  // Pictures of the caller's own that count as overlay and pushed when the
  // label is rebuilt.
  kOwnOverlayPicture = 5,
  kOwnPushedPicture = 6,
};

class TGUIButton : public Object,
                   public std::enable_shared_from_this<TGUIButton>,
                   public LiveCount<TGUIButton> {
 public:
  std::weak_ptr<TGUIMenu> Menu;
  // X1 <= x < X2, Y1 <= y < Y2, in window pixels.
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  // Not 0: hovering keeps the picture shown.
  int Pushed = 0;
  std::string Label;
  float ScaleX = 1, ScaleY = 1;
  float Alpha = 1;
  platform::GadgetPtr Panel;
  int CurrPixmap = kNoPicture;
  platform::PixmapPtr CurrentPixmap;
  platform::PixmapPtr DefaultPixmap, OverlayPixmap, PushedPixmap;
  platform::PixmapPtr BaseDefaultPixmap, BaseOverlayPixmap, BasePushedPixmap;
  // Border colours; empty: the menu's DefaultColors.
  std::vector<int> DefaultRGB, OverlayRGB, PushedRGB;
  // Not 0: hovering is ignored.
  int Lock = 0;
  // Empty after Remove; calling it then throws std::bad_function_call.
  ClickAction ClickIt;

  // The button under the mouse, or null.
  static inline GUIButtonPtr CurrentButton;
  // 1 while the launcher sees the left mouse button held.
  static inline int ButtonMouseDown = 0;

  // A hidden button centred on x, y in a new active panel of parent; an
  // empty click leaves the default action ClickMe. Throws vexel::Error
  // when parent is null or freed.
  static GUIButtonPtr NewButton(const std::shared_ptr<TGUIMenu>& menu, int x, int y, int width,
                                int height, ClickAction click, const platform::GadgetPtr& parent);
  // The default action: does nothing, returns 0.
  static int ClickMe();

  int SetDefaultPixmap(platform::PixmapPtr pixmap);
  int SetOverlayPixmap(platform::PixmapPtr pixmap);
  int SetPushedPixmap(platform::PixmapPtr pixmap);
  // Stores the label upper-cased with its look; the next Show rebuilds.
  GUIButtonPtr SetLabel(const std::string& text, float scaleX, float scaleY, float alpha);
  // Renders the three pictures and keeps the shown state. Throws when the
  // menu has no font or face pattern.
  int RebuildLabel();

  // The font's line without its top 2 rows, resized to the scales.
  static platform::PixmapPtr GetTextPixels(const FontPtr& font, const std::string& text,
                                           float scaleX, float scaleY, int gap);
  // The bevel: a black outer ring, then light top and left and dark bottom
  // and right (swapped when pushed); dark is the colour less 100 a channel.
  static int PasteBorder(const platform::PixmapPtr& p, const std::array<int, 3>& colour,
                         bool pushed);

  int SetPixmap(platform::PixmapPtr pixmap, int state);
  int SetDefault(int force);
  int SetOverlay(int force);
  int SetPushed(int force);
  int IsPushed() const { return CurrPixmap == kPushedPicture ? 1 : 0; }
  int Locked(int n);
  int Hide();
  int Show();
  // Hover handling: which button is current and what it shows. Returns 1
  // when the current button changed, 0 otherwise.
  static int SetCurrent(const std::shared_ptr<TGUIMenu>& menu, const GUIButtonPtr& button,
                        int play);
  int Remove();

 private:
  std::array<int, 3> BorderColour(const std::vector<int>& own, int index) const;
};

}  // namespace vexel
