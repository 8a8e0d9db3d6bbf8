// Menu fields: adding and placing them, and the per-frame hover and click
// test against the cursor, with the box edges that do not count.
#include "game/shell/field_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/platform/numbers.h"
#include "tests/game/shell/menu_scene.h"

namespace tavik {
namespace {

// Each test starts from one "play" field placed at 512, 300 and shown. One frame is run so that
// the texts have their measured sizes. The callbacks record the labels of hovered and clicked
// fields.
class FieldGroupTest : public testing::MenuScene {
 protected:
  FieldGroupTest() {
    // The comma operator records the label, then gives the 0 the callback returns.
    group.MouseOver = [this](TTextField& f) { return overs.push_back(f.Label), 0; };
    group.MouseClick = [this](TTextField& f) { return clicks.push_back(f.Label), 0; };
    field = group.AddField(MenuFont, "play", nullptr);
    field->SetPosition(512, 300);
    group.Initialize(0);
    driver.Frame();
  }

  // Moves the cursor, then runs one collision pass in which hits is the number of clicks this
  // frame.
  TextFieldPtr Check(float x, float y, int hits = 0) {
    PlaceCursor(x, y);
    return group.CheckCollision(MenuCursor.get(), hits);
  }

  float W() const { return static_cast<float>(field->Text->TextWidth); }
  float H() const { return static_cast<float>(field->Text->TextHeight); }

  TFieldGroup group;
  TextFieldPtr field;
  std::vector<std::string> overs;
  std::vector<std::string> clicks;
};

TEST_F(FieldGroupTest, AFieldIsAHiddenPairOfTextsUntilTheGroupShowsIt) {
  TFieldGroup fresh;
  // The group is never initialised, so the field stays hidden, its label is upper-cased from
  // "Quit" to "QUIT", and clicks stay disabled.
  const TextFieldPtr f = fresh.AddField(MenuFont, "Quit", nullptr);
  EXPECT_EQ(f->Label, "QUIT");
  EXPECT_EQ(f->Layer, 6);
  EXPECT_EQ(f->Text->_Visible, 0);
  EXPECT_EQ(f->TextBright->_Visible, 0);
  EXPECT_EQ(f->Text->Font, MenuFont);
  EXPECT_EQ(fresh.FontHeight, vexel::Trunc(MenuFont->_Height));
  EXPECT_EQ(fresh.MouseClickEnabled, 0);

  // Shown, the bright copy is additive and transparent, over the text.
  EXPECT_NE(field->Text->_Visible, 0);
  EXPECT_NE(field->TextBright->_Visible, 0);
  EXPECT_EQ(field->TextBright->_Blend, 4);
  EXPECT_EQ(field->TextBright->_Alpha, 0);
  EXPECT_EQ(field->Text->_Alpha, 1);
  // The bright copy was added last to layer 6, so it draws over the plain text.
  EXPECT_EQ(vexel::GetLayer(6)->GetLast(), field->TextBright);
  EXPECT_GT(W(), 0);
  EXPECT_EQ(group.MouseClickEnabled, 1);
}

TEST_F(FieldGroupTest, FieldsStandInACentredColumn) {
  group.AddField(MenuFont, "OPTIONS", nullptr);
  group.AddField(MenuFont, "QUIT", nullptr);
  group.SortPositions();
  // Rows stand 1.3 font heights apart. With a font height of 40, the step is 52 and the top row is
  // at (768 - 156) * 0.55 = 336.6, then 388.6 and 440.6.
  const float step = group.FontHeight * 1.3f;
  float y = (768 - 3 * step) * 0.55f;
  for (const TextFieldPtr& f : group.Fields) {
    EXPECT_EQ(f->Text->_X, 512);
    EXPECT_EQ(f->TextBright->_X, 512);
    EXPECT_FLOAT_EQ(f->Text->_Y, y);
    y += step;
  }
}

TEST_F(FieldGroupTest, EnteringAFieldStartsItsHoverOnceAndLeavingItResetsIt) {
  // A rotation started beforehand shows that entering the field clears earlier effects.
  field->Text->Fx_Rotate(10, -1, 0);
  EXPECT_EQ(Check(100, 100), nullptr);
  EXPECT_TRUE(overs.empty());

  EXPECT_EQ(Check(512, 300), nullptr);
  EXPECT_EQ(overs, (std::vector<std::string>{"PLAY"}));
  EXPECT_EQ(field->Overlay, 1);
  // What ran before the hover is cleared first.
  EXPECT_EQ(field->Text->Fx_Get("ROTATE"), nullptr);
  // Moving within the field does not fire the hover a second time.
  Check(514, 301);
  EXPECT_EQ(overs.size(), 1u);

  // Leaving the field sets Overlay back to 0 and starts the fades back.
  Check(100, 100);
  EXPECT_EQ(field->Overlay, 0);
  EXPECT_NE(field->Text->Fx_Get("ALPHAFADE"), nullptr);
  EXPECT_NE(field->Text->Fx_Get("SCALETO"), nullptr);
  EXPECT_NE(field->TextBright->Fx_Get("COLORFADE"), nullptr);
  Check(512, 300);
  EXPECT_EQ(overs.size(), 2u);
}

TEST_F(FieldGroupTest, AClickOnAFieldReturnsIt) {
  EXPECT_EQ(Check(512, 300, 1), field);
  EXPECT_EQ(clicks, (std::vector<std::string>{"PLAY"}));
  // Two clicks within one frame are a click too.
  EXPECT_EQ(Check(512, 300, 2), field);
  EXPECT_EQ(Check(100, 100, 1), nullptr);
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(FieldGroupTest, ClicksDoNotCountWhileDisabledOrOnHiddenFieldsOrWithoutACursor) {
  // With clicks disabled, the hover still happens, but no field is returned.
  group.MouseClickEnabled = 0;
  EXPECT_EQ(Check(512, 300, 1), nullptr);
  EXPECT_EQ(field->Overlay, 1);
  group.MouseClickEnabled = 1;

  field->Hide();
  EXPECT_EQ(Check(512, 300, 1), nullptr);
  field->Text->Show();

  // Without a cursor, no field is returned and no callback runs.
  EXPECT_EQ(group.CheckCollision(nullptr, 1), nullptr);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(FieldGroupTest, TheBoxIsStrictAndGrowsWithTheScaleOnly) {
  struct Case {
    float dx, dy, scale;
    bool over;
  };
  // Offsets of the cursor from the text's position, in box halves.
  const std::vector<Case> cases = {
      {-0.5f, 0, 1, false}, {0.5f, 0, 1, false}, {0, -0.5f, 1, false}, {0, 0.5f, 1, false},
      {-0.49f, 0, 1, true}, {0.49f, 0, 1, true}, {0, -0.49f, 1, true}, {0, 0.49f, 1, true},
      {0.9f, 0, 2, true},   {1.0f, 0, 2, false}, {0.49f, 0, 0.5f, true}, {0.5f, 0, 0.5f, false},
  };
  for (const Case& c : cases) {
    field->Text->_ScaleX = field->Text->_ScaleY = c.scale;
    const bool over = Check(512 + c.dx * W(), 300 + c.dy * H(), 1) != nullptr;
    EXPECT_EQ(over, c.over) << c.dx << ", " << c.dy << " at scale " << c.scale;
  }
}

TEST_F(FieldGroupTest, RemoveTakesTheTextsOffTheirLayers) {
  // Remove empties the field list, marks both texts of each field removed, and leaves layer 6
  // empty.
  group.Remove();
  EXPECT_TRUE(group.Fields.empty());
  EXPECT_EQ(field->Text->Removed(), 1);
  EXPECT_EQ(field->TextBright->Removed(), 1);
  EXPECT_TRUE(vexel::GetLayer(6)->_EntityList.Empty());
}

}  // namespace
}  // namespace tavik
