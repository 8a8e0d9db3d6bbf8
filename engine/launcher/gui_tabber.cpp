/*
 * Builds and switches the pages of a launcher menu. NewTabber derives a page's picture from the
 * menu's background. Show, given a name, sets the menu panel's picture and ActiveTabber, shows
 * that page's buttons and hides those of every other page. AddButton parents new buttons on the
 * menu's panel, and Remove releases each button before dropping the list.
 */
#include "engine/launcher/gui_tabber.h"

#include "engine/launcher/gui_menu.h"
#include "engine/launcher/pixmap_helpers.h"
#include "engine/platform/text.h"

namespace vexel {

GUITabberPtr TGUITabber::NewTabber(const std::string& name, int x, int y,
                                   const platform::PixmapPtr& pixmap,
                                   const std::shared_ptr<TGUIMenu>& menu) {
  auto tabber = std::make_shared<TGUITabber>();
  tabber->Menu = menu;
  tabber->Name = Upper(name);
  // Buttons of every page share the menu's single panel as their parent.
  tabber->Background = menu->Panel;
  if (!pixmap || !menu->Background) {
    // The page shares the menu's Background pixmap rather than copying it, and is null when the
    // menu has none.
    tabber->Pixmap = menu->Background;
  } else {
    tabber->Pixmap = PastePixmapBlend(pixmap, x, y, menu->Background->Copy(), false);
  }
  return tabber;
}

int TGUITabber::Show(const std::string& name, const std::shared_ptr<TGUIMenu>& menu) {
  std::string wanted = Upper(name);
  // The loading page clears ActiveTabber, so CheckCollision finds no button while it is shown.
  if (wanted == "LOADING") {
    menu->ActiveTabber.reset();
    if (menu->Panel) menu->Panel->SetPixmap(menu->LoadingBackground);
    if (menu->BarPanel) menu->BarPanel->Show();
    // No page is called "", so every page hides its buttons.
    wanted.clear();
  } else if (menu->BarPanel) {
    menu->BarPanel->Hide();
  }
  for (const GUITabberPtr& page : menu->Tabbers.Snapshot()) {
    const auto buttons = page->ButtonList->Snapshot();
    if (page->Name != wanted) {
      for (const GUIButtonPtr& button : buttons) button->Hide();
      continue;
    }
    const GUITabberPtr previous = menu->ActiveTabber;
    menu->ActiveTabber = page;
    // The panel's picture is replaced only when the page's pixmap differs from the previous
    // page's, so pages that share one picture skip the reset.
    if (!previous || previous->Pixmap != page->Pixmap) {
      if (menu->Panel) menu->Panel->SetPixmap(page->Pixmap);
    }
    for (const GUIButtonPtr& button : buttons) button->Show();
  }
  return 1;
}

GUIButtonPtr TGUITabber::AddButton(int x, int y, int width, int height, ClickAction click) {
  // The menu pointer may already be expired here; NewButton then stores an empty weak reference.
  GUIButtonPtr button =
      TGUIButton::NewButton(Menu.lock(), x, y, width, height, std::move(click), Background);
  ButtonList->PushBack(button);
  return button;
}

GUIButtonPtr TGUITabber::Button(const std::string& label) {
  const std::string wanted = Upper(label);
  for (const GUIButtonPtr& button : ButtonList->Snapshot()) {
    if (button->Label == wanted) return button;
  }
  return nullptr;
}

int TGUITabber::Remove() {
  if (ButtonList) {
    for (const GUIButtonPtr& button : ButtonList->Snapshot()) button->Remove();
    ButtonList->Clear();
  }
  ButtonList.reset();
  Menu.reset();
  Pixmap.reset();
  Background.reset();
  return 1;
}

}  // namespace vexel
