// TGUITabber: one named page of the launcher window: the picture its
// menu's panel shows and the buttons shown with it. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/launcher/gui_button.h"
#include "engine/scene/live_count.h"
#include "engine/scene/ordered_list.h"
#include "engine/platform/object.h"
#include "engine/platform/pixmap.h"
#include "engine/platform/toolkit.h"

namespace vexel {

class TGUIMenu;
class TGUITabber;
using GUITabberPtr = std::shared_ptr<TGUITabber>;

class TGUITabber : public Object, public LiveCount<TGUITabber> {
 public:
  std::weak_ptr<TGUIMenu> Menu;
  // Upper case.
  std::string Name;
  platform::PixmapPtr Pixmap;
  // The menu's panel.
  platform::GadgetPtr Background;
  std::shared_ptr<OrderedList<TGUIButton>> ButtonList = std::make_shared<OrderedList<TGUIButton>>();

  // The page's picture is the menu's Background itself when pixmap is
  // null, else a copy of it with pixmap pasted at x, y.
  static GUITabberPtr NewTabber(const std::string& name, int x, int y,
                                const platform::PixmapPtr& pixmap,
                                const std::shared_ptr<TGUIMenu>& menu);
  // Shows the page of that name (any case) with its buttons and hides the
  // others; "LOADING" shows the loading page and its bar instead.
  static int Show(const std::string& name, const std::shared_ptr<TGUIMenu>& menu);
  GUIButtonPtr AddButton(int x, int y, int width, int height, ClickAction click);
  // By label, in any case; null when none.
  GUIButtonPtr Button(const std::string& label);
  int Remove();
};

}  // namespace vexel
