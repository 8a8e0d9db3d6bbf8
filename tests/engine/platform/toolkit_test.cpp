/*
 * Checks the gadget toolkit through the headless toolkit, which keeps a list of windows, renders a
 * window into a pixmap and feeds in pointer and close actions. SetUp installs a headless system
 * and a toolkit bound to it, then creates a 40×30 titled window at (10, 20). TearDown uninstalls
 * the toolkit so later tests start without one. Tests read what was sent by draining PollEvent
 * through Delivered. They cover drawing order and clipping, pointer routing to active panels in
 * panel-relative coordinates, capture during a press, the effect of disabling, hiding and freeing,
 * and what freeing a window lets go of.
 */
#include "engine/platform/toolkit.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/error.h"
#include "engine/platform/event.h"
#include "engine/platform/headless/headless_system.h"
#include "engine/platform/headless/headless_toolkit.h"

namespace vexel::platform {
namespace {

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = headless::InstallHeadless();
    toolkit_ = headless::InstallHeadlessToolkit(system_);
    window_ = CreateWindowGadget("Tavik!", 10, 20, 40, 30, kWindowTitleBar);
  }
  void TearDown() override { InstallToolkit(nullptr); }

  // Drains the queue and keeps a copy of each current event in order, leaving the queue empty.
  std::vector<Event> Delivered() {
    std::vector<Event> events;
    while (PollEvent() != 0) events.push_back(CurrentEvent());
    return events;
  }

  // Returns a w×h pixmap filled with one ARGB colour.
  static PixmapPtr Solid(int w, int h, std::uint32_t argb) {
    PixmapPtr p = CreatePixmap(w, h);
    p->Clear(argb);
    return p;
  }

  std::shared_ptr<headless::HeadlessSystem> system_;
  std::shared_ptr<headless::HeadlessToolkit> toolkit_;
  GadgetPtr window_;
};

TEST_F(ToolkitTest, WindowsNeedAToolkitAndStartHiddenOnlyWhenAsked) {
  // Without kWindowHidden, a new window starts visible.
  EXPECT_TRUE(window_->Visible());
  const GadgetPtr hidden = CreateWindowGadget("x", 0, 0, 5, 5, kWindowHidden | kWindowTitleBar);
  EXPECT_FALSE(hidden->Visible());
  EXPECT_EQ(toolkit_->Windows().size(), 2u);
  InstallToolkit(nullptr);
  // With no toolkit installed, both window and panel creation throw Error instead of returning
  // null.
  EXPECT_THROW(CreateWindowGadget("x", 0, 0, 5, 5, 0), Error);
  EXPECT_THROW(CreatePanel(0, 0, 1, 1, nullptr, 0, ""), Error);
}

TEST_F(ToolkitTest, TheWindowShowsShownPanelsInTreeOrderCutAtTheirEdges) {
  window_->SetColor(0, 0, 255);
  GadgetPtr back = CreatePanel(0, 0, 40, 30, window_, kPanelActive, "");
  back->SetColor(255, 0, 0);
  // A picture larger than its panel shows only the panel's part.
  GadgetPtr inner = CreatePanel(5, 5, 4, 3, back, kPanelActive, "");
  inner->SetPixmap(Solid(10, 10, 0xff00ff00u));
  GadgetPtr hidden = CreatePanel(20, 20, 5, 5, back, 0, "");
  hidden->SetColor(255, 255, 255);
  hidden->Hide();
  // A panel sticking out of the left edge shows its picture's right part.
  GadgetPtr left = CreatePanel(-2, 20, 4, 1, window_, 0, "");
  PixmapPtr stripes = CreatePixmap(4, 1);
  for (int x = 0; x < 4; ++x) stripes->WritePixel(x, 0, 0xff000000u | static_cast<unsigned>(x));
  left->SetPixmap(stripes);

  const PixmapPtr screen = toolkit_->Screen(*window_);
  ASSERT_EQ(screen->Width(), 40);
  // The back panel covers the whole window, so its red hides the window's blue.
  EXPECT_EQ(screen->ReadPixel(0, 0), 0xffff0000u);
  EXPECT_EQ(screen->ReadPixel(5, 5), 0xff00ff00u);
  // The inner panel at (5, 5) of size 4×3 spans x 5 to 8 and y 5 to 7. (8, 7) is its last corner,
  // while (9, 7) and (8, 8) fall outside it and show the red panel below.
  EXPECT_EQ(screen->ReadPixel(8, 7), 0xff00ff00u);
  EXPECT_EQ(screen->ReadPixel(9, 7), 0xffff0000u);
  EXPECT_EQ(screen->ReadPixel(8, 8), 0xffff0000u);
  EXPECT_EQ(screen->ReadPixel(22, 22), 0xffff0000u) << "hidden panel drawn";
  // The stripe panel starts at x = -2, so window column 0 shows picture column 2 and column 1
  // shows column 3. Each stripe pixel holds its own x in the blue byte.
  EXPECT_EQ(screen->ReadPixel(0, 20), 0xff000002u);
  EXPECT_EQ(screen->ReadPixel(1, 20), 0xff000003u);

  back->Hide();
  EXPECT_EQ(toolkit_->Screen(*window_)->ReadPixel(5, 5), 0xff0000ffu)
      << "a hidden panel hides what it holds";
}

TEST_F(ToolkitTest, PointerEventsGoToTheInnermostActivePanelRelativeToIt) {
  GadgetPtr back = CreatePanel(0, 0, 40, 30, window_, kPanelActive, "");
  GadgetPtr button = CreatePanel(10, 10, 8, 6, back, kPanelActive, "");
  GadgetPtr label = CreatePanel(11, 11, 2, 2, back, 0, "");  // passive: clicks fall through

  // The pointer goes from back, onto the button (the passive label under it is skipped), back onto
  // back, then out of the window twice. Each change of panel sends a leave to the old panel, using
  // the new position in that panel's own coordinates. For example, (30, 4) is (20, -6) relative to
  // the button at (10, 10). The second leave adds nothing.
  toolkit_->MoveMouse(window_, 3, 4);
  toolkit_->MoveMouse(window_, 12, 12);
  toolkit_->MoveMouse(window_, 30, 4);
  toolkit_->LeaveWindow(50, 4);
  toolkit_->LeaveWindow(50, 4);
  const std::vector<Event> events = Delivered();
  struct Expected {
    int id;
    GadgetPtr source;
    int x, y;
  };
  const std::vector<Expected> expected = {
      {kEventMouseMove, back, 3, 4},    {kEventMouseLeave, back, 12, 12},
      {kEventMouseMove, button, 2, 2},  {kEventMouseLeave, button, 20, -6},
      {kEventMouseMove, back, 30, 4},   {kEventMouseLeave, back, 50, 4},
  };
  ASSERT_EQ(events.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i].id, expected[i].id);
    EXPECT_EQ(events[i].source, expected[i].source);
    EXPECT_EQ(events[i].x, expected[i].x);
    EXPECT_EQ(events[i].y, expected[i].y);
  }
  (void)label;
}

TEST_F(ToolkitTest, APressedPanelGetsTheReleaseWhereverThePointerGoes) {
  GadgetPtr back = CreatePanel(0, 0, 40, 30, window_, kPanelActive, "");
  GadgetPtr button = CreatePanel(10, 10, 8, 6, back, kPanelActive, "");
  toolkit_->MoveMouse(window_, 12, 12);
  toolkit_->PressMouse(window_, 1);
  // While button 1 is held, the button keeps the pointer. The release at (35, 25) goes to it with
  // x = 35 - 10 = 25 in its coordinates.
  toolkit_->MoveMouse(window_, 35, 25);
  toolkit_->ReleaseMouse(window_, 1);
  std::vector<Event> downs_and_ups;
  for (const Event& e : Delivered()) {
    if (e.id == kEventMouseDown || e.id == kEventMouseUp) downs_and_ups.push_back(e);
  }
  ASSERT_EQ(downs_and_ups.size(), 2u);
  EXPECT_EQ(downs_and_ups[0].source, button);
  EXPECT_EQ(downs_and_ups[0].data, 1);
  EXPECT_EQ(downs_and_ups[1].source, button);
  EXPECT_EQ(downs_and_ups[1].x, 25);

  // Released, the next click lands on what is under the pointer.
  toolkit_->Click(window_, 35, 25);
  for (const Event& e : Delivered()) {
    if (e.id == kEventMouseDown || e.id == kEventMouseUp) {
      EXPECT_EQ(e.source, back);
    }
  }
}

TEST_F(ToolkitTest, DisabledHiddenAndFreedPanelsSendNothing) {
  // Back is passive (flags 0), so clicks cannot fall through to it. Any event here would have to
  // come from a, b or c.
  GadgetPtr back = CreatePanel(0, 0, 40, 30, window_, 0, "");
  GadgetPtr a = CreatePanel(0, 0, 10, 10, back, kPanelActive, "");
  GadgetPtr b = CreatePanel(10, 0, 10, 10, back, kPanelActive, "");
  GadgetPtr c = CreatePanel(20, 0, 10, 10, back, kPanelActive, "");
  a->Disable();
  b->Hide();
  c->Free();
  // x = 5, 15 and 25 hit the disabled, the hidden and the freed panel in turn.
  for (int x : {5, 15, 25}) {
    toolkit_->Click(window_, x, 5);
    EXPECT_TRUE(Delivered().empty()) << x;
  }
  // Freeing c removed it from back's children, leaving a and b.
  EXPECT_EQ(back->Children().size(), 2u);
  c->SetColor(1, 2, 3);
  EXPECT_EQ(c->Color(), 0u) << "a freed gadget takes no changes";

  // Once the window is disabled, even a panel enabled again sends nothing.
  window_->Disable();
  a->Enable();
  toolkit_->Click(window_, 5, 5);
  EXPECT_TRUE(Delivered().empty()) << "a disabled window holds its panels' events";
}

TEST_F(ToolkitTest, CloseButtonSendsWindowCloseAndFreeingTheWindowClosesIt) {
  GadgetPtr panel = CreatePanel(0, 0, 40, 30, window_, kPanelActive, "");
  // The close button only reports kEventWindowClose; the window stays until it is freed.
  toolkit_->CloseWindow(window_);
  const std::vector<Event> events = Delivered();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].id, kEventWindowClose);
  EXPECT_EQ(events[0].source, window_);

  // Freeing the window takes it off the toolkit's list and frees its panels, which then have no
  // root window.
  window_->Free();
  EXPECT_TRUE(toolkit_->Windows().empty());
  EXPECT_TRUE(panel->Freed());
  EXPECT_EQ(panel->RootWindow(), nullptr);
  // A second Free of a freed window must not throw.
  window_->Free();
}

TEST_F(ToolkitTest, FreeingAParentLetsGoOfChildrenOnlyItHeld) {
  // Nested two deep, the inner children owned by nothing but their parents.
  std::vector<PixmapPtr> pictures;
  std::vector<std::weak_ptr<Gadget>> children;
  std::weak_ptr<Gadget> back;
  {
    GadgetPtr panel = CreatePanel(0, 0, 40, 30, window_, kPanelActive, "");
    back = panel;
    for (int i = 0; i < 3; ++i) {
      GadgetPtr child = CreatePanel(i * 10, 0, 10, 10, panel, kPanelActive, "");
      GadgetPtr grandchild = CreatePanel(1, 1, 5, 5, child, 0, "");
      // Each child and grandchild gets its own pixmap, also kept in pictures so the test can see
      // whether the gadgets drop their references.
      for (const GadgetPtr& g : {child, grandchild}) {
        pictures.push_back(Solid(4, 4, 0xff102030u));
        g->SetPixmap(pictures.back());
        children.push_back(g);
      }
    }
  }
  // With the local panel handle gone out of scope, the window's tree is the only owner. Freeing
  // the window therefore expires every weak pointer and leaves each picture held only by the
  // vector.
  window_->Free();
  EXPECT_TRUE(window_->Children().empty());
  EXPECT_TRUE(back.expired());
  for (const auto& child : children) EXPECT_TRUE(child.expired());
  for (const PixmapPtr& picture : pictures) EXPECT_EQ(picture.use_count(), 1);
  EXPECT_TRUE(toolkit_->Windows().empty());
}

}  // namespace
}  // namespace vexel::platform
