/*
 * Checks TGUIMenu as the launcher uses it: the window and panel it opens, looking a menu up by
 * name, and Close freeing its window, click sound, pages and buttons. Pages made by AddTabber are
 * found by name in any letter case, and ShowTabber decides which picture and buttons are visible,
 * with "LOADING" showing the loading bar instead of any page. The pointer tests go through
 * RunLauncherEvents, which reads the event queue the way the launcher does and calls
 * CheckCollision, SetCurrent, SetPushed and ClickIt. Label rendering is checked pixel by pixel
 * from a one-glyph font.
 */
#include "engine/launcher/gui_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/font_image.h"
#include "engine/launcher/gui_tabber.h"
#include "engine/platform/error.h"
#include "engine/platform/poll.h"
#include "engine/platform/toolkit.h"
#include "tests/engine/launcher/launcher_fixture.h"

namespace vexel {
namespace {

using MenuTest = testing::LauncherFixture;

TEST_F(MenuTest, NewMenuOpensItsWindowAndMenuFindsItUntilClose) {
  const GUIMenuPtr menu = MakeMenu();
  menu->SetBaseColor(255, 48, 255);
  ASSERT_EQ(toolkit_->Windows().size(), 1u);
  const platform::GadgetPtr window = toolkit_->Windows()[0];
  EXPECT_EQ(window, menu->Window);
  EXPECT_EQ(window->Title(), "Tavik!");
  EXPECT_EQ(std::vector<int>({window->X(), window->Y(), window->Width(), window->Height()}),
            std::vector<int>({100, 80, 320, 240}));
  EXPECT_FALSE(window->Visible()) << "style 0x61 opens hidden";
  EXPECT_EQ(menu->Panel->Parent(), window);
  EXPECT_EQ(menu->Panel->Style(), platform::kPanelActive);
  EXPECT_EQ(menu->PanelColor, std::vector<int>({255, 48, 255}));
  // 48 is 0x30, so the base colour (255, 48, 255) reads back from the screen as 0xffff30ff.
  EXPECT_EQ(ScreenPixel(menu, 5, 5), 0xffff30ffu);

  EXPECT_EQ(TGUIMenu::Menu("Tavik!"), menu);
  // The lookup is case-sensitive, unlike the page and button lookups below.
  EXPECT_EQ(TGUIMenu::Menu("TAVIK!"), nullptr) << "names match exactly";

  menu->SoundClick = TAudio::NewAudio(tone_, 0.6f, nullptr, 0);
  const int audio = TAudio::AudioList().Size();
  menu->AddTabber("MAIN", 0, 0, nullptr)->AddButton(10, 10, 4, 4, {});
  menu->Close();
  EXPECT_TRUE(toolkit_->Windows().empty());
  EXPECT_TRUE(window->Freed());
  EXPECT_EQ(TGUIMenu::Menu("Tavik!"), nullptr);
  EXPECT_EQ(TGUIMenu::MenuList().Size(), 0);
  // Close releases the click sound from the audio list and empties Tabbers. Calling Close a second
  // time is accepted.
  EXPECT_EQ(TAudio::AudioList().Size(), audio - 1) << "the click sound is released";
  EXPECT_EQ(menu->Tabbers.Size(), 0);
  menu->Close();
}

TEST_F(MenuTest, CloseFreesTheMenuItsPagesAndButtonsEvenWithTheBarRunning) {
  // Live counts of menus, pages and buttons taken before the block. Equal counts after it show
  // that Close together with the end of the shared pointers' scope freed everything, with a
  // current button set and the bar started.
  const int menus = TGUIMenu::Live();
  const int pages = TGUITabber::Live();
  const int buttons = TGUIButton::Live();
  {
    const GUIMenuPtr menu = MakeMenu();
    const auto page = menu->AddTabber("MAIN", 0, 0, nullptr);
    const GUIButtonPtr button = page->AddButton(50, 50, 20, 10, {});
    menu->ShowTabber("MAIN");
    TGUIButton::SetCurrent(menu, button, 0);
    menu->SetLoadingBar(0, 0, 10, 4, testing::SolidPixmap(8, 4, 0xffffffffu), nullptr, 4);
    menu->StartBar(20);
    menu->Close();
  }
  EXPECT_EQ(TGUIMenu::Live(), menus);
  EXPECT_EQ(TGUITabber::Live(), pages);
  EXPECT_EQ(TGUIButton::Live(), buttons);
}

TEST_F(MenuTest, PagesSwapThePictureAndShowOnlyTheirOwnButtons) {
  const GUIMenuPtr menu = MakeMenu();
  const auto main = menu->AddTabber("MainMenu", 10, 20, testing::SolidPixmap(5, 5, 0xff0000ffu));
  const auto options = menu->AddTabber("OPTIONSMENU", 0, 0, nullptr);
  // AddTabber stores the name in upper case, and Tabber finds it from any case.
  EXPECT_EQ(main->Name, "MAINMENU");
  EXPECT_EQ(menu->Tabber("mainmenu"), main);
  EXPECT_EQ(menu->Tabber("nothing"), nullptr);
  // A page with no picture uses the background pixmap itself. A page with a picture gets its own
  // pixmap with the picture pasted at (10, 20), and the background stays unchanged.
  EXPECT_EQ(options->Pixmap, menu->Background) << "no pixmap: the background itself";
  EXPECT_EQ(main->Pixmap->ReadPixel(10, 20), 0xff0000ffu);
  EXPECT_EQ(menu->Background->ReadPixel(10, 20), 0xff404040u) << "the background is untouched";

  const GUIButtonPtr start = main->AddButton(100, 100, 20, 10, {});
  const GUIButtonPtr back = options->AddButton(200, 100, 20, 10, {});
  start->SetLabel("Start", 1, 1, 1);
  EXPECT_EQ(main->Button("start"), start);
  EXPECT_EQ(main->Button("BACK"), nullptr);

  menu->SetLoadingPanel(0, 0, testing::SolidPixmap(4, 4, 0xff00ff00u));
  menu->SetLoadingBar(50, 200, 100, 8, testing::SolidPixmap(16, 8, 0xffff0000u), nullptr, 4);

  struct Step {
    std::string page;
    GUITabberPtr active;
    bool start_shown, back_shown, bar_shown;
    std::uint32_t pixel_10_20;
  };
  // ShowTabber matches page names in any case. "Loading" is no page: ActiveTabber becomes null and
  // the bar panel shows. A page's buttons are hidden and disabled whenever another page or the
  // loading screen is shown.
  const std::vector<Step> steps = {
      {"mainmenu", main, true, false, false, 0xff0000ffu},
      {"OptionsMenu", options, false, true, false, 0xff404040u},
      {"Loading", nullptr, false, false, true, 0xff404040u},
      {"MAINMENU", main, true, false, false, 0xff0000ffu},
  };
  for (const Step& step : steps) {
    menu->ShowTabber(step.page);
    SCOPED_TRACE(step.page);
    EXPECT_EQ(menu->ActiveTabber, step.active);
    EXPECT_EQ(start->Panel->Visible(), step.start_shown);
    EXPECT_EQ(start->Panel->Enabled(), step.start_shown);
    EXPECT_EQ(back->Panel->Visible(), step.back_shown);
    EXPECT_EQ(menu->BarPanel->Visible(), step.bar_shown);
    EXPECT_EQ(ScreenPixel(menu, 10, 20), step.pixel_10_20);
  }
  menu->ShowTabber("LOADING");
  EXPECT_EQ(ScreenPixel(menu, 1, 1), 0xff00ff00u) << "the loading picture";
}

// The launcher's handling of the pointer, as its event loop does it.
int RunLauncherEvent(const GUIMenuPtr& menu) {
  const int id = platform::WaitEvent();
  if (id == platform::kEventMouseDown) {
    TGUIButton::ButtonMouseDown = 1;
    if (const GUIButtonPtr button = menu->CheckCollision()) button->SetPushed(0);
  } else if (id == platform::kEventMouseUp) {
    TGUIButton::ButtonMouseDown = 0;
    if (const GUIButtonPtr button = menu->CheckCollision()) return button->ClickIt();
  } else if (id == platform::kEventMouseMove) {
    if (const GUIButtonPtr button = menu->CheckCollision()) TGUIButton::SetCurrent(menu, button, 1);
  }
  return 0;
}

// Every event of the script in turn; the results or-ed.
int RunLauncherEvents(const GUIMenuPtr& menu) {
  platform::PollSystem();
  // OR-ing the results keeps a 1 from any click in the batch, even when a later event returns 0.
  int result = 0;
  while (platform::QueuedEventCount() > 0) result |= RunLauncherEvent(menu);
  return result;
}

TEST_F(MenuTest, AClickOnAButtonRunsItsActionAndShowsItPushedWhileHeld) {
  const GUIMenuPtr menu = MakeMenu();
  const auto page = menu->AddTabber("MAIN", 0, 0, nullptr);
  std::vector<std::string> clicked;
  const GUIButtonPtr left = page->AddButton(100, 50, 80, 21, [&] {
    clicked.push_back("left");
    return 0;
  });
  page->AddButton(200, 50, 40, 20, [&] {
    clicked.push_back("right");
    return 1;
  });
  menu->ShowTabber("MAIN");

  // The left button spans x 60 to 139 and y 39 to 59, so (139, 59) is its last pixel.
  toolkit_->MoveMouse(menu->Window, 139, 59);
  toolkit_->PressMouse(menu->Window);
  RunLauncherEvents(menu);
  EXPECT_EQ(left->CurrPixmap, kPushedPicture);
  // Screen (70, 49) less the button's corner (60, 39) is pushed-picture pixel (10, 10).
  EXPECT_EQ(ScreenPixel(menu, 70, 49), left->PushedPixmap->ReadPixel(10, 10));
  toolkit_->ReleaseMouse(menu->Window);
  EXPECT_EQ(RunLauncherEvents(menu), 0);
  EXPECT_EQ(clicked, std::vector<std::string>({"left"}));

  // 140, 50 is just outside the left button; 190, 50 lies in the right one.
  toolkit_->Click(menu->Window, 140, 50);
  toolkit_->Click(menu->Window, 190, 50);
  // The right button covers x 180 to 219. Only its click returns 1, and that 1 survives the OR
  // with the missed click.
  EXPECT_EQ(RunLauncherEvents(menu), 1);
  EXPECT_EQ(clicked, std::vector<std::string>({"left", "right"}));
}

TEST_F(MenuTest, CheckCollisionAddsTheSendingPanelsPositionAndSeesOnlyTheActivePage) {
  const GUIMenuPtr menu = MakeMenu();
  const auto page = menu->AddTabber("MAIN", 0, 0, nullptr);
  const auto other = menu->AddTabber("OTHER", 0, 0, nullptr);
  const GUIButtonPtr button = page->AddButton(100, 50, 80, 21, {});
  other->AddButton(20, 20, 10, 10, {});
  menu->ShowTabber("MAIN");

  struct Case {
    int x, y;
    bool hit;
  };
  // The two corners of the rectangle hit, and x 140 and y 60 miss, so the ends are exclusive. (20,
  // 20) lies on the other, hidden page's button and must not hit.
  const std::vector<Case> cases = {
      {60, 39, true}, {139, 59, true}, {140, 50, false}, {100, 60, false}, {20, 20, false}};
  for (const Case& c : cases) {
    toolkit_->MoveMouse(menu->Window, c.x, c.y);
    GUIButtonPtr found;
    // Each mouse move is posted again and polled alone, so CheckCollision reads the current event
    // of that move and not a later one.
    for (const platform::Event& e : Drain()) {
      if (e.id != platform::kEventMouseMove) continue;
      platform::PostEvent(e);
      platform::PollEvent();
      found = menu->CheckCollision();
    }
    EXPECT_EQ(found, c.hit ? button : nullptr) << c.x << "," << c.y;
  }
  menu->ShowTabber("LOADING");
  // On the loading screen there is no active page, so nothing collides.
  EXPECT_EQ(menu->CheckCollision(), nullptr) << "no page, no button";
}

TEST_F(MenuTest, ClosingTheWindowArrivesAsWindowCloseFromTheWindow) {
  const GUIMenuPtr menu = MakeMenu();
  toolkit_->CloseWindow(menu->Window);
  EXPECT_EQ(platform::WaitEvent(), platform::kEventWindowClose);
  // The close arrives as kEventWindowClose, with the menu's window as its source.
  EXPECT_EQ(platform::CurrentEvent().source, menu->Window);
}

TEST_F(MenuTest, LabelsAreRenderedFromTheMenusFontCentredOnTheFace) {
  // One glyph "A": a 4 x 6 cell, the bar over its whole width.
  platform::PixmapPtr cells = testing::SolidPixmap(4, 6, 0xffffffffu);
  FontPtr font;
  // Loading the font can throw where there is no display. The test then skips rather than fails.
  try {
    font = TFontImage::New()->Load(cells, 0, "A", 4, 6);
  } catch (const Error& error) {
    GTEST_SKIP() << "font needs a display here: " << error.what();
  }
  const GUIMenuPtr menu = MakeMenu();
  menu->Font = font;
  const GUIButtonPtr button = menu->AddTabber("MAIN", 0, 0, nullptr)->AddButton(50, 50, 20, 12, {});
  button->SetLabel("a", 1, 1, 1);
  const platform::PixmapPtr label = TGUIButton::GetTextPixels(font, "A", 1, 1, 1);
  // The glyph line is 5 rows (the cell less one); its top two go.
  ASSERT_EQ(label->Height(), 3);
  button->RebuildLabel();

  const std::uint32_t fill = 0xffdc78dcu;  // DefaultColors[0]
  // White at alpha (255 * 255) >> 8 = 254 goes onto the clear face as
  // (255 * 254) >> 8 = 253, alpha 254, and the face onto the fill.
  auto lit = [&](std::uint32_t base) {
    std::uint32_t out = 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8) {
      out |= ((((base >> shift) & 255) * (255 - 254) + 253 * 254) >> 8) << shift;
    }
    return out;
  };
  // The 20 by 12 button has a face of 18 by 10 inside its one-pixel ring. The label starts one
  // pixel in, plus half the face width less half the label width, truncated. A label 4 wide would
  // start at 1 + 9 - 2 = 8.
  const int left = 1 + static_cast<int>(18 * 0.5 - label->Width() * 0.5);
  // Centred on the 18 x 10 face: rows 3 to 5 of it, one pixel in.
  EXPECT_EQ(button->DefaultPixmap->ReadPixel(left, 1 + 3), lit(fill));
  EXPECT_EQ(button->DefaultPixmap->ReadPixel(left, 1 + 5), lit(fill));
  // The pixel left of the label and the rows above and below it stay plain fill, which bounds the
  // lit area on three sides.
  EXPECT_EQ(button->DefaultPixmap->ReadPixel(left - 1, 1 + 3), fill);
  EXPECT_EQ(button->DefaultPixmap->ReadPixel(left, 1 + 2), fill);
  EXPECT_EQ(button->DefaultPixmap->ReadPixel(left, 1 + 6), fill);
}

}  // namespace
}  // namespace vexel
