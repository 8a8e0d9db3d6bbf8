/*
 * Holds the launcher's gadget tree. Each gadget owns its children and points weakly at its parent,
 * and each visible change is reported to the installed toolkit for the gadget's root window.
 * ComposeWindow paints the tree into one pixmap in tree order, and ActivePanelAt searches it the
 * other way. PointerTracker keeps the pointer position, the hovered panel and the captured panel,
 * and uses them to turn raw input into gadget events.
 */
#include "engine/platform/toolkit.h"

#include <algorithm>

#include "engine/platform/error.h"

namespace vexel::platform {

namespace {

std::shared_ptr<Toolkit>& Installed() {
  static std::shared_ptr<Toolkit> toolkit;
  return toolkit;
}

// Sets the top byte of a 0xRRGGBB colour: 0x336699 becomes 0xff336699.
std::uint32_t Opaque(std::uint32_t rgb) { return 0xff000000u | rgb; }

// A hidden child is skipped along with everything inside it. Each child is painted right after its
// parent and before its own children, so later siblings cover earlier ones and their contents.
void ComposeInto(const Gadget& gadget, Pixmap& target, int origin_x, int origin_y) {
  for (const GadgetPtr& child : gadget.Children()) {
    if (!child->Visible()) continue;
    const int x = origin_x + child->X();
    const int y = origin_y + child->Y();
    PixmapPtr area = target.Window(x, y, child->Width(), child->Height());
    // Window clips to the target; the part of the panel left of or above
    // the target is what the clip moved, and the picture must move with it.
    const int cut_x = std::max(0, -x);
    // For example, a panel at x = -10 gets an area starting at target column 0, and pasting at -10
    // puts its pixmap column 10 there.
    const int cut_y = std::max(0, -y);
    if (area->Width() > 0 && area->Height() > 0) {
      area->Clear(Opaque(child->Color()));
      if (child->ShownPixmap()) area->Paste(*child->ShownPixmap(), -cut_x, -cut_y);
    }
    ComposeInto(*child, target, x, y);
  }
}

// x and y are relative to the gadget, and each step subtracts the child's position before
// searching inside it. A hidden or disabled child hides its whole subtree. An inactive child with
// nothing active inside passes the point on to the siblings beneath it.
GadgetPtr PanelAt(const GadgetPtr& gadget, int x, int y) {
  // Later children lie on top, so they are asked first.
  const auto& children = gadget->Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const GadgetPtr& child = *it;
    if (!child->Visible() || !child->Enabled()) continue;
    const int cx = x - child->X();
    const int cy = y - child->Y();
    if (cx < 0 || cy < 0 || cx >= child->Width() || cy >= child->Height()) continue;
    if (GadgetPtr inner = PanelAt(child, cx, cy)) return inner;
    if (child->Style() & kPanelActive) return child;
  }
  return nullptr;
}

}  // namespace

// Adds each ancestor's offset up to the window, whose own desktop position is not counted. Without
// a parent, only the gadget's own offset counts.
int Gadget::WindowX() const {
  if (is_window_) return 0;
  const GadgetPtr parent = Parent();
  return x_ + (parent ? parent->WindowX() : 0);
}

int Gadget::WindowY() const {
  if (is_window_) return 0;
  const GadgetPtr parent = Parent();
  return y_ + (parent ? parent->WindowY() : 0);
}

GadgetPtr Gadget::RootWindow() const {
  if (freed_) return nullptr;
  if (is_window_) return std::const_pointer_cast<Gadget>(shared_from_this());
  const GadgetPtr parent = Parent();
  return parent ? parent->RootWindow() : nullptr;
}

// Nothing is reported when no toolkit is installed, or when the gadget's chain of parents never
// reaches a window.
void Gadget::Changed() {
  Toolkit* toolkit = CurrentToolkit();
  if (!toolkit) return;
  if (const GadgetPtr window = RootWindow()) toolkit->WindowChanged(*window);
}

void Gadget::SetPixmap(PixmapPtr pixmap) {
  if (freed_) return;
  pixmap_ = std::move(pixmap);
  Changed();
}

void Gadget::SetColor(int red, int green, int blue) {
  if (freed_) return;
  // Each component keeps only its low 8 bits: 256 becomes 0 and -1 becomes 255.
  color_ = (static_cast<std::uint32_t>(red & 255) << 16) |
           (static_cast<std::uint32_t>(green & 255) << 8) | static_cast<std::uint32_t>(blue & 255);
  Changed();
}

void Gadget::SetShape(int x, int y, int width, int height) {
  if (freed_) return;
  x_ = x;
  y_ = y;
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  Changed();
}

void Gadget::Show() {
  if (freed_ || visible_) return;
  visible_ = true;
  Changed();
}

void Gadget::Hide() {
  if (freed_ || !visible_) return;
  visible_ = false;
  Changed();
}

void Gadget::Enable() {
  if (!freed_) enabled_ = true;
}

void Gadget::Disable() {
  if (!freed_) enabled_ = false;
}

void Gadget::Free() {
  if (freed_) return;
  // Leaving the parent's list may drop the last owner of this gadget, and
  // each child's Free() drops its own entry here: hold both until done.
  const GadgetPtr self = shared_from_this();
  // Taken before freed_ is set, since RootWindow returns null once it is.
  const GadgetPtr window = RootWindow();
  // Children first, last on top first, while each still finds its window.
  const std::vector<GadgetPtr> children = children_;
  for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->Free();
  if (const GadgetPtr parent = Parent()) {
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
  }
  freed_ = true;
  visible_ = false;
  pixmap_.reset();
  Toolkit* toolkit = CurrentToolkit();
  if (!toolkit || !window) return;
  // A freed window is closed by the toolkit. For a freed panel, its window is redrawn without it.
  if (is_window_) {
    toolkit->WindowFreed(*window);
  } else {
    toolkit->WindowChanged(*window);
  }
}

void InstallToolkit(std::shared_ptr<Toolkit> toolkit) { Installed() = std::move(toolkit); }

Toolkit* CurrentToolkit() { return Installed().get(); }

GadgetPtr CreateWindowGadget(const std::string& title, int x, int y, int width, int height,
                             int style) {
  Toolkit* toolkit = CurrentToolkit();
  if (!toolkit) throw Error("The launcher window could not be opened.");
  auto window = std::make_shared<Gadget>();
  window->is_window_ = true;
  window->title_ = title;
  window->x_ = x;
  window->y_ = y;
  window->width_ = std::max(0, width);
  window->height_ = std::max(0, height);
  window->style_ = style;
  window->visible_ = (style & kWindowHidden) == 0;
  toolkit->WindowCreated(*window);
  return window;
}

GadgetPtr CreatePanel(int x, int y, int width, int height, const GadgetPtr& parent, int style,
                      const std::string& title) {
  if (!parent || parent->Freed()) throw Error("A panel needs a parent gadget.");
  auto panel = std::make_shared<Gadget>();
  panel->x_ = x;
  panel->y_ = y;
  panel->width_ = std::max(0, width);
  panel->height_ = std::max(0, height);
  panel->style_ = style;
  panel->title_ = title;
  panel->parent_ = parent;
  parent->children_.push_back(panel);
  panel->Changed();
  return panel;
}

PixmapPtr ComposeWindow(const Gadget& window) {
  PixmapPtr frame = CreatePixmap(window.Width(), window.Height());
  frame->Clear(Opaque(window.Color()));
  ComposeInto(window, *frame, 0, 0);
  return frame;
}

GadgetPtr ActivePanelAt(const Gadget& window, int x, int y) {
  // shared_from_this needs the window to be owned by a shared pointer, as CreateWindowGadget makes
  // it.
  if (window.Freed() || !window.Enabled()) return nullptr;
  return PanelAt(std::const_pointer_cast<Gadget>(window.shared_from_this()), x, y);
}

Event PointerTracker::At(int id, const GadgetPtr& panel, int data) const {
  Event event;
  event.id = id;
  event.source = panel;
  event.data = data;
  // For example, the pointer at window point 120, 50 over a panel whose top left is at window
  // point 100, 40 gives 20, 10.
  event.x = x_ - panel->WindowX();
  event.y = y_ - panel->WindowY();
  return event;
}

GadgetPtr PointerTracker::Target(const GadgetPtr& window) const {
  // While a button is held, the panel that took the press gets the events even with the pointer
  // outside it, unless that panel has been freed.
  if (GadgetPtr captured = captured_.lock(); captured && !captured->Freed()) return captured;
  return ActivePanelAt(*window, x_, y_);
}

void PointerTracker::Move(const GadgetPtr& window, int x, int y, std::vector<Event>& out) {
  x_ = x;
  y_ = y;
  const GadgetPtr under = ActivePanelAt(*window, x, y);
  const GadgetPtr before = hover_.lock();
  if (under != before) {
    if (before && !before->Freed()) out.push_back(At(kEventMouseLeave, before, 0));
    // Hover also becomes null over empty space, so coming back onto a panel counts as a change.
    hover_ = under;
  }
  if (const GadgetPtr target = Target(window)) out.push_back(At(kEventMouseMove, target, 0));
}

void PointerTracker::Press(const GadgetPtr& window, int button, std::vector<Event>& out) {
  const GadgetPtr target = Target(window);
  // Only the first button down takes capture, and a second button keeps the first target. Button n
  // is bit 1 << n of held_.
  if (held_ == 0) captured_ = target;
  held_ |= 1 << button;
  if (target) out.push_back(At(kEventMouseDown, target, button));
}

void PointerTracker::Release(const GadgetPtr& window, int button, std::vector<Event>& out) {
  // The target is found before capture is released, so the up of the last button still goes to the
  // panel that took the press.
  const GadgetPtr target = Target(window);
  held_ &= ~(1 << button);
  if (held_ == 0) captured_.reset();
  if (target) out.push_back(At(kEventMouseUp, target, button));
}

void PointerTracker::Leave(int x, int y, std::vector<Event>& out) {
  x_ = x;
  y_ = y;
  if (const GadgetPtr before = hover_.lock(); before && !before->Freed()) {
    out.push_back(At(kEventMouseLeave, before, 0));
  }
  // Capture and the held buttons are kept, so a press that began inside still ends on its panel.
  hover_.reset();
}

}  // namespace vexel::platform
