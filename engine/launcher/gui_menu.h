// TGUIMenu: the launcher window. One full-size background panel, named
// pages (TGUITabber) that swap its picture and their buttons, a loading
// page with an animated progress bar fed by the resource loader, the
// buttons' default colours and face pattern, two click sounds and a font.
// Depends on the toolkit (engine/platform/toolkit.h), timers and hooks, the
// loader, audio and fonts. Main thread only: the bar's timer ticks arrive
// as events and run LoadingBarHook while the launcher waits for events.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/text/font_image.h"
#include "engine/launcher/gui_tabber.h"
#include "engine/scene/live_count.h"
#include "engine/scene/ordered_list.h"
#include "engine/platform/event.h"
#include "engine/platform/object.h"
#include "engine/platform/pixmap.h"
#include "engine/platform/timer.h"
#include "engine/platform/toolkit.h"

namespace vexel {

class TGUIMenu;
using GUIMenuPtr = std::shared_ptr<TGUIMenu>;

// The id of the loading bar's event; its source is the menu.
inline constexpr int kLoadingBarEventId = 1;
// An active panel that reports mouse events.
inline constexpr int kMenuPanelStyle = platform::kPanelActive;

class TGUIMenu : public Object,
                 public std::enable_shared_from_this<TGUIMenu>,
                 public LiveCount<TGUIMenu> {
 public:
  std::string Name;
  platform::GadgetPtr Window;
  platform::GadgetPtr Panel;
  std::vector<int> PanelColor{0, 0, 0};
  platform::PixmapPtr Background;
  platform::PixmapPtr Screen1, Screen2;
  OrderedList<TGUITabber> Tabbers;
  GUITabberPtr ActiveTabber;
  platform::PixmapPtr LoadingBackground;
  std::vector<platform::PixmapPtr> LoadingPixmaps;
  platform::GadgetPtr BarPanel;
  int BarOffsetY = 0;
  int BarWidth = 0;
  int BarFrame = 0;
  std::shared_ptr<platform::Timer> BarTimer;
  std::vector<std::array<int, 3>> DefaultColors{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  platform::PixmapPtr BrightPattern;
  std::shared_ptr<TAudio> SoundClick;
  std::shared_ptr<TAudio> SoundOverlay;
  FontPtr Font;

  // Every menu between NewMenu and Close, oldest first.
  static OrderedList<TGUIMenu>& MenuList();

  // The window titled name at x, y of that client size and style, with a
  // full-size active panel in PanelColor. Throws vexel::Error "The launcher
  // window could not be opened." when the toolkit makes no window.
  static GUIMenuPtr NewMenu(const std::string& name, int x, int y, int width, int height,
                            int style);
  // The first live menu of that exact name, or null.
  static GUIMenuPtr Menu(const std::string& name);

  int SetBaseColor(int red, int green, int blue);
  GUITabberPtr AddTabber(const std::string& name, int x, int y, const platform::PixmapPtr& pixmap);
  // By name, in any case; null when none.
  GUITabberPtr Tabber(const std::string& name);
  int ShowTabber(const std::string& name);
  // LoadingBackground: a copy of Background with the pixmap pasted at x, y.
  int SetLoadingPanel(int x, int y, const platform::PixmapPtr& pixmap);
  // Builds the bar: tile width / step frames of the pattern's top rows,
  // each shifted step further, repeated across the width, the overlay
  // blended on top; the bar's panel starts 0 wide.
  int SetLoadingBar(int x, int y, int width, int height, const platform::PixmapPtr& pattern,
                    const platform::PixmapPtr& overlay, int step);
  // Starts the bar's animation at hertz; no effect while it runs. The bar
  // stays still when no timer can be had.
  int StartBar(float hertz);
  int StopBar();
  // Consumes every event whose source is a menu; the bar event advances
  // the context menu's frame and sizes its bar to the loader's progress.
  static platform::Event* LoadingBarHook(int id, platform::Event* event, void* menu);
  // The button of the active page under the current event's position.
  GUIButtonPtr CheckCollision();
  // Releases the window, its pages, bar, sounds and font; the menu leaves
  // MenuList. Twice is harmless.
  int Close();
};

}  // namespace vexel
