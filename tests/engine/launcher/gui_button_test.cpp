/*
 * Checks TGUIButton: where NewButton puts a button's rectangle, how PasteBorder bevels a picture,
 * how RebuildLabel builds the default, overlay and pushed pictures, and how SetCurrent moves the
 * hover state between buttons. Buttons come from a menu and tabber made by the launcher fixture,
 * and drawing is read back through the fixture's toolkit and screen. TGUIButton::CurrentButton and
 * TGUIButton::ButtonMouseDown are static and shared by every button, so a test sets
 * ButtonMouseDown itself before it calls SetCurrent. Removal is checked last, including Remove
 * called again on a button that is already gone.
 */
#include "engine/launcher/gui_button.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/launcher/gui_menu.h"
#include "engine/platform/error.h"
#include "tests/engine/launcher/launcher_fixture.h"

namespace vexel {
namespace {

constexpr std::uint32_t K = 0xff000000u;  // black ring
constexpr std::uint32_t L = 0xffffffffu;  // light bevel
// Each channel of (60, 200, 255) less 100 and held at zero: 60 gives 0, 200 gives 0x64 and 255
// gives 0x9b.
constexpr std::uint32_t D = 0xff00649bu;  // dark bevel of (60, 200, 255)
constexpr std::uint32_t I = 0xff123456u;  // untouched inside

using ButtonTest = testing::LauncherFixture;

// Packs an (r, g, b) triple as opaque ARGB, so expected colours can be built from the menu's
// colour arrays.
std::uint32_t Opaque(const std::array<int, 3>& rgb) {
  return 0xff000000u | static_cast<std::uint32_t>(rgb[0] << 16 | rgb[1] << 8 | rgb[2]);
}

TEST_F(ButtonTest, NewButtonCentresItsRectangleAndStartsHidden) {
  const GUIMenuPtr menu = MakeMenu();
  struct Case {
    int x, y, w, h, x1, y1, x2, y2;
  };
  // The rectangle starts at x less half the width, truncated, and ends a full width and height
  // further on. Take (1, 1, 5, 5): 1 - 2.5 = -1.5 truncates to -1, not -2, and the end is -1 + 5 =
  // 4. Take (100, 50, 80, 21): y1 = 50 - 10.5, truncated to 39, and y2 = 39 + 21 = 60.
  const std::vector<Case> cases = {
      {100, 50, 80, 21, 60, 39, 140, 60},
      {158, 169, 192, 48, 62, 145, 254, 193},
      {5, 5, 3, 3, 3, 3, 6, 6},
      {1, 1, 5, 5, -1, -1, 4, 4},  // truncation toward zero
  };
  for (const Case& c : cases) {
    const GUIButtonPtr button =
        TGUIButton::NewButton(menu, c.x, c.y, c.w, c.h, nullptr, menu->Panel);
    EXPECT_EQ(std::vector<int>({button->X1, button->Y1, button->X2, button->Y2}),
              std::vector<int>({c.x1, c.y1, c.x2, c.y2}))
        << c.x << "," << c.y;
    EXPECT_EQ(button->Panel->X(), c.x1);
    EXPECT_EQ(button->Panel->Width(), c.w);
    EXPECT_FALSE(button->Panel->Visible());
    // With a null action, ClickIt still exists and returns 0.
    EXPECT_EQ(button->ClickIt(), 0) << "the default action";
  }
  int clicks = 0;
  const GUIButtonPtr own = TGUIButton::NewButton(
      menu, 10, 10, 4, 4, [&] { return ++clicks; }, menu->Panel);
  EXPECT_EQ(own->ClickIt(), 1);
  // Without a parent panel NewButton throws rather than making a button with no gadget.
  EXPECT_THROW(TGUIButton::NewButton(menu, 0, 0, 1, 1, nullptr, nullptr), Error);
}

TEST_F(ButtonTest, PasteBorderDrawsARaisedOrSunkenBevel) {
  struct Case {
    bool pushed;
    std::vector<std::vector<std::uint32_t>> rows;
  };
  // The outer ring is always black. Inside it, a raised button has a light top row and left column
  // and a dark right column and bottom row, and a pushed one has them the other way round. In
  // both, the right and bottom edges take the corners they share with the top and left: (4, 1) and
  // (1, 3) go dark when raised and light when pushed.
  const std::vector<Case> cases = {
      {false,
       {{K, K, K, K, K, K}, {K, L, L, L, D, K}, {K, L, I, I, D, K}, {K, D, D, D, D, K},
        {K, K, K, K, K, K}}},
      {true,
       {{K, K, K, K, K, K}, {K, D, D, D, L, K}, {K, D, I, I, L, K}, {K, L, L, L, L, K},
        {K, K, K, K, K, K}}},
  };
  for (const Case& c : cases) {
    const platform::PixmapPtr p = testing::SolidPixmap(6, 5, I);
    TGUIButton::PasteBorder(p, {60, 200, 255}, c.pushed);
    for (int y = 0; y < 5; ++y) {
      std::vector<std::uint32_t> row;
      for (int x = 0; x < 6; ++x) row.push_back(p->ReadPixel(x, y));
      EXPECT_EQ(row, c.rows[y]) << "pushed " << c.pushed << " row " << y;
    }
  }
}

TEST_F(ButtonTest, RebuildLabelPaintsThePicturesInTheirColoursOrTheCallersOwn) {
  const GUIMenuPtr menu = MakeMenu();
  // A face of half-transparent black darkens the inside of every picture.
  menu->BrightPattern = testing::SolidPixmap(8, 8, 0x80000000u);
  const auto tabber = menu->AddTabber("MAIN", 0, 0, nullptr);
  const GUIButtonPtr plain = tabber->AddButton(20, 20, 10, 8, nullptr);
  const GUIButtonPtr own = tabber->AddButton(60, 20, 10, 8, nullptr);
  own->OverlayRGB = {10, 20, 30};
  const GUIButtonPtr based = tabber->AddButton(100, 20, 10, 8, nullptr);
  based->SetDefaultPixmap(testing::SolidPixmap(10, 8, 0xff00ff00u));

  // Scales each colour channel by 127 and shifts right by 8, which is the half-black face laid
  // over the picture. For example, 255 becomes (255 * 127) >> 8 = 126. The result is always
  // opaque.
  auto darkened = [](std::uint32_t argb) {
    std::uint32_t out = 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8) {
      out |= ((((argb >> shift) & 255) * 127) >> 8) << shift;
    }
    return out;
  };
  for (const GUIButtonPtr& b : {plain, own, based}) b->RebuildLabel();

  struct Case {
    platform::PixmapPtr picture;
    std::uint32_t inside, bevel_top_left;
  };
  const std::array<int, 3> pushed = menu->DefaultColors[2];
  // The generated pictures take DefaultColors[0], [1] and [2] for default, overlay and pushed, and
  // an OverlayRGB set by the caller replaces the overlay colour. The pushed bevel's top-left is
  // the pushed colour less 100 in red and green with blue 0. A picture given through
  // SetDefaultPixmap keeps its own colours and gets no bevel.
  const std::vector<Case> cases = {
      {plain->DefaultPixmap, darkened(Opaque(menu->DefaultColors[0])), L},
      {plain->OverlayPixmap, darkened(Opaque(menu->DefaultColors[1])), L},
      {plain->PushedPixmap, darkened(Opaque(pushed)),
       Opaque({pushed[0] - 100, pushed[1] - 100, 0})},
      {own->OverlayPixmap, darkened(Opaque({10, 20, 30})), L},
      {based->DefaultPixmap, darkened(0xff00ff00u), darkened(0xff00ff00u)},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(cases[i].picture->ReadPixel(4, 4), cases[i].inside) << i;
    // The generated pictures have a black ring at (0, 0). The own picture keeps its green there,
    // undarkened.
    EXPECT_EQ(cases[i].picture->ReadPixel(0, 0), i == 4 ? 0xff00ff00u : K) << i;
  }
  // The face covers the bevel of an own picture but not a generated one.
  EXPECT_EQ(plain->DefaultPixmap->ReadPixel(1, 1), darkened(L));
  EXPECT_EQ(plain->PushedPixmap->ReadPixel(1, 1), darkened(cases[2].bevel_top_left));
  // The face goes onto a copy, and BaseDefaultPixmap still holds the caller's unchanged picture.
  EXPECT_EQ(based->BaseDefaultPixmap->ReadPixel(4, 4), 0xff00ff00u) << "own picture kept";

  EXPECT_EQ(plain->CurrPixmap, kDefaultPicture);
  plain->Show();
  menu->ShowTabber("MAIN");
  // The button is 10 wide, so its picture starts at X1, and (X1 + 4, Y1 + 4) on screen is picture
  // pixel (4, 4), darkened.
  EXPECT_EQ(ScreenPixel(menu, plain->X1 + 4, plain->Y1 + 4), cases[0].inside);
}

TEST_F(ButtonTest, SetLabelUpperCasesAndTheNextShowRebuilds) {
  const GUIMenuPtr menu = MakeMenu();
  const GUIButtonPtr button = menu->AddTabber("MAIN", 0, 0, nullptr)->AddButton(20, 20, 10, 8, {});
  button->Show();
  const platform::PixmapPtr first = button->DefaultPixmap;
  ASSERT_NE(first, nullptr);
  // SetLabel returns the button itself, stores the label in upper case and throws away the default
  // and pushed pictures but keeps the overlay. The next Show therefore builds a new default
  // picture instead of reusing the first one.
  EXPECT_EQ(button->SetLabel("Start game", 0.5f, 0.6f, 0.7f), button);
  EXPECT_EQ(button->Label, "START GAME");
  EXPECT_EQ(button->DefaultPixmap, nullptr);
  EXPECT_EQ(button->PushedPixmap, nullptr);
  EXPECT_NE(button->OverlayPixmap, nullptr);
  button->Show();
  EXPECT_NE(button->DefaultPixmap, nullptr);
  EXPECT_NE(button->DefaultPixmap, first);
}

// Two visible buttons on a shown page, and a roll-over sound with its play records cleared, so
// Plays counts only what a test itself causes.
class HoverTest : public testing::LauncherFixture {
 protected:
  void SetUp() override {
    LauncherFixture::SetUp();
    menu_ = MakeMenu();
    menu_->SoundOverlay = TAudio::NewAudio(tone_, 0.6f, nullptr, 0);
    auto tabber = menu_->AddTabber("MAIN", 0, 0, nullptr);
    a_ = tabber->AddButton(50, 50, 20, 10, {});
    b_ = tabber->AddButton(100, 50, 20, 10, {});
    menu_->ShowTabber("MAIN");
    device_->ClearRecords();
  }
  // Counts play records on the roll-over sound's channel.
  int Plays() const { return static_cast<int>(On(menu_->SoundOverlay->Channel, Kind::kPlay).size()); }

  GUIMenuPtr menu_;
  GUIButtonPtr a_, b_;
};

TEST_F(HoverTest, HoveringSwapsPicturesAndPlaysTheRollOverSound) {
  // SetCurrent returns 1 when the current button changes and 0 when it does not.
  EXPECT_EQ(TGUIButton::SetCurrent(menu_, a_, 1), 1);
  EXPECT_EQ(TGUIButton::CurrentButton, a_);
  EXPECT_EQ(a_->CurrPixmap, kOverlayPicture);
  // Button a_ is 20 by 10 and centred on (50, 50), so it starts at (40, 45), and screen point (50,
  // 50) is overlay pixel (10, 5).
  EXPECT_EQ(ScreenPixel(menu_, 50, 50), a_->OverlayPixmap->ReadPixel(10, 5));
  EXPECT_EQ(Plays(), 1);

  EXPECT_EQ(TGUIButton::SetCurrent(menu_, a_, 1), 0) << "already current";
  EXPECT_EQ(Plays(), 1);

  TGUIButton::ButtonMouseDown = 1;
  // With the mouse held down, entering b_ shows it pushed, a_ goes back to default, and with 0 as
  // the last argument the play count stays at 1.
  EXPECT_EQ(TGUIButton::SetCurrent(menu_, b_, 0), 1);
  EXPECT_EQ(a_->CurrPixmap, kDefaultPicture);
  EXPECT_EQ(b_->CurrPixmap, kPushedPicture) << "held button pushes what it enters";
  EXPECT_EQ(Plays(), 1);

  TGUIButton::ButtonMouseDown = 0;
  TGUIButton::SetCurrent(menu_, b_, 1);
  EXPECT_EQ(b_->CurrPixmap, kOverlayPicture) << "released over it: back to overlay";

  // Passing nullptr clears the current button and resets b_ to its default picture, and with 1 as
  // the last argument the sound plays again.
  EXPECT_EQ(TGUIButton::SetCurrent(menu_, nullptr, 1), 1);
  EXPECT_EQ(TGUIButton::CurrentButton, nullptr);
  EXPECT_EQ(b_->CurrPixmap, kDefaultPicture);
  EXPECT_EQ(Plays(), 2) << "leaving every button sounds too";
}

TEST_F(HoverTest, LockedAndPushedButtonsKeepTheirPictures) {
  a_->Locked(1);
  a_->SetPushed(1);
  // A locked button is not made current, keeps its pushed picture and plays nothing.
  EXPECT_EQ(TGUIButton::SetCurrent(menu_, a_, 1), 0);
  EXPECT_EQ(TGUIButton::CurrentButton, nullptr);
  EXPECT_EQ(a_->CurrPixmap, kPushedPicture);
  EXPECT_EQ(Plays(), 0);

  b_->Pushed = 1;
  b_->SetPixmap(a_->PushedPixmap, kOwnPushedPicture);
  // A button already marked Pushed becomes current but keeps the own pushed picture set through
  // SetPixmap.
  EXPECT_EQ(TGUIButton::SetCurrent(menu_, b_, 0), 1);
  EXPECT_EQ(b_->CurrPixmap, kOwnPushedPicture);
}

TEST_F(HoverTest, ForcedStatesRepaintAndUnforcedOnesOnlyChange) {
  const int before = toolkit_->Changes();
  // The argument of SetDefault and SetPushed is a force flag and not a state. SetDefault(0)
  // changes nothing in the toolkit, while SetDefault(1) repaints with a copy of the default
  // picture. SetPushed(0) still leaves the button pushed.
  EXPECT_EQ(a_->SetDefault(0), 0);
  EXPECT_EQ(toolkit_->Changes(), before);
  EXPECT_EQ(a_->SetDefault(1), 1);
  EXPECT_GT(toolkit_->Changes(), before);
  EXPECT_NE(a_->CurrentPixmap, a_->DefaultPixmap) << "a copy is shown";
  EXPECT_EQ(a_->IsPushed(), 0);
  a_->SetPushed(0);
  EXPECT_EQ(a_->IsPushed(), 1);
}

TEST_F(HoverTest, RemovedButtonsDropEverythingAndIgnoreAClick) {
  TGUIButton::SetCurrent(menu_, a_, 0);
  const platform::GadgetPtr panel = a_->Panel;
  // Remove frees the panel gadget, clears the panel and picture, and clears CurrentButton when the
  // button was the current one.
  a_->Remove();
  EXPECT_TRUE(panel->Freed());
  EXPECT_EQ(a_->Panel, nullptr);
  EXPECT_EQ(a_->CurrPixmap, kNoPicture);
  EXPECT_EQ(TGUIButton::CurrentButton, nullptr);
  int clicks = 0;
  a_->ClickIt = [&] { return ++clicks; };
  // A second Remove replaces the ClickIt set after the first one, so a later click returns 0 and
  // never runs the lambda.
  a_->Remove();
  EXPECT_EQ(a_->ClickIt(), 0) << "a click that still reaches it does nothing";
  EXPECT_EQ(clicks, 0);
  a_->Remove();
}

}  // namespace
}  // namespace vexel
