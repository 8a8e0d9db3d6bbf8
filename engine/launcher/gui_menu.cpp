/*
 * Keeps the launcher windows and their pages. Every menu from NewMenu enters the static MenuList
 * and leaves it in Close. Each menu owns a window, a full-size panel whose picture the pages swap,
 * its tabbers and the active one, the loading picture and bar, and the sounds and font that its
 * buttons use. CheckCollision maps the current event to window pixels and tests the active page's
 * buttons.
 */
#include "engine/launcher/gui_menu.h"

#include "engine/launcher/pixmap_helpers.h"
#include "engine/platform/text.h"

namespace vexel {

OrderedList<TGUIMenu>& TGUIMenu::MenuList() {
  // A function-local static is created on first use, so the list exists before any menu is made.
  static OrderedList<TGUIMenu> list;
  return list;
}

GUIMenuPtr TGUIMenu::NewMenu(const std::string& name, int x, int y, int width, int height,
                             int style) {
  auto menu = std::make_shared<TGUIMenu>();
  menu->Name = name;
  menu->Window = platform::CreateWindowGadget(name, x, y, width, height, style);
  menu->Panel = platform::CreatePanel(0, 0, width, height, menu->Window, kMenuPanelStyle, "");
  // This pushes the initial PanelColor to the new panel through the same path later colour changes
  // use.
  menu->SetBaseColor(menu->PanelColor[0], menu->PanelColor[1], menu->PanelColor[2]);
  MenuList().PushBack(menu);
  return menu;
}

GUIMenuPtr TGUIMenu::Menu(const std::string& name) {
  // The search walks a snapshot, in insertion order, so the first match is the oldest menu with
  // that name.
  for (const GUIMenuPtr& menu : MenuList().Snapshot()) {
    if (menu->Name == name) return menu;
  }
  return nullptr;
}

int TGUIMenu::SetBaseColor(int red, int green, int blue) {
  PanelColor = {red, green, blue};
  if (Panel) Panel->SetColor(red, green, blue);
  return 1;
}

GUITabberPtr TGUIMenu::AddTabber(const std::string& name, int x, int y,
                                 const platform::PixmapPtr& pixmap) {
  GUITabberPtr tabber = TGUITabber::NewTabber(name, x, y, pixmap, shared_from_this());
  Tabbers.PushBack(tabber);
  return tabber;
}

GUITabberPtr TGUIMenu::Tabber(const std::string& name) {
  const std::string wanted = Upper(name);
  // Names are stored upper-cased by NewTabber, so upper-casing the query makes the lookup
  // case-insensitive.
  for (const GUITabberPtr& tabber : Tabbers.Snapshot()) {
    if (tabber->Name == wanted) return tabber;
  }
  return nullptr;
}

int TGUIMenu::ShowTabber(const std::string& name) {
  return TGUITabber::Show(name, shared_from_this());
}

int TGUIMenu::SetLoadingPanel(int x, int y, const platform::PixmapPtr& pixmap) {
  // Without a background the loading picture is the pixmap alone.
  const platform::PixmapPtr base =
      Background ? Background->Copy() : platform::CreatePixmap(pixmap->Width(), pixmap->Height());
  // Without blend the pixmap's pixels replace the base's outright, transparent ones included.
  LoadingBackground = PastePixmapBlend(pixmap, x, y, base, false);
  return 1;
}

GUIButtonPtr TGUIMenu::CheckCollision() {
  if (!ActiveTabber) return nullptr;
  const platform::Event& event = platform::CurrentEvent();
  int x = event.x;
  int y = event.y;
  // Event coordinates are relative to the source gadget; adding its window offset gives window
  // pixels, the frame that X1..Y2 use.
  if (const auto gadget = std::dynamic_pointer_cast<platform::Gadget>(event.source)) {
    x += gadget->WindowX();
    y += gadget->WindowY();
  }
  for (const GUIButtonPtr& button : ActiveTabber->ButtonList->Snapshot()) {
    // Right and bottom edges are exclusive; with several overlapping buttons the earliest added
    // wins.
    if (button->X1 <= x && x < button->X2 && button->Y1 <= y && y < button->Y2) return button;
  }
  return nullptr;
}

int TGUIMenu::Close() {
  // MenuList may hold the last reference; the menu must outlive this call.
  const GUIMenuPtr self = shared_from_this();
  if (Window) {
    Window->Disable();
    Window->Free();
  }
  if (Panel) Panel->Free();
  // Removal happens before the fields are cleared, so Menu(name) no longer finds the menu while it
  // is torn down.
  MenuList().Remove(this);
  Name.clear();
  PanelColor.clear();
  LoadingPixmaps.clear();
  DefaultColors.clear();
  Background.reset();
  Screen1.reset();
  Screen2.reset();
  LoadingBackground.reset();
  BrightPattern.reset();
  for (const GUITabberPtr& tabber : Tabbers.Snapshot()) tabber->Remove();
  Tabbers.Clear();
  ActiveTabber.reset();
  if (BarPanel) BarPanel->Free();
  BarPanel.reset();
  StopBar();
  if (SoundClick) SoundClick->Remove();
  if (SoundOverlay) SoundOverlay->Remove();
  if (Font) Font->Remove();
  SoundClick.reset();
  SoundOverlay.reset();
  Font.reset();
  Window.reset();
  Panel.reset();
  return 1;
}

}  // namespace vexel
