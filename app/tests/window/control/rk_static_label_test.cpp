/*
 * Checks two label controls that draw themselves over a shared background bitmap: a label has to
 * take the extent of its text, copy just the image part lying under it and draw its ink without a
 * box behind it, and the title variant has to move a target window while it is dragged. The labels
 * are children of the fixture's frame and keep a raw pointer to the fixture's bitmap. Drawing is
 * mostly checked by calling the draw methods on a bitmap filled with a marker colour, so untouched
 * pixels can be told from drawn ones. Tables supply the placements and the pointer scripts.
 */
#include "window/control/rk_static_label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "control_test_window.h"
#include "window/control/rk_title_label.h"

namespace {

// The gradient image has blue 77 throughout, so neither test colour can be mistaken for it: the
// ink has blue 0 and the fill blue 255.
const wxColour kInk(200, 0, 0);
const wxColour kFill(0, 0, 255);
constexpr int kImageWidth = 120;
constexpr int kImageHeight = 60;

class StaticLabelTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    ControlWindowTest::SetUp();
    background.reset(NewGradientBitmap(kImageWidth, kImageHeight, 77));
  }

  RkStaticLabel* MakeLabel(const wxString& text, const wxFont& font, const wxPoint& pos = wxPoint(10, 5)) {
    // wxWidgets deletes a child window with its parent, so the tests use the raw pointer and never
    // delete the label.
    return new RkStaticLabel(background.get(), text, frame, -1, pos, font, kInk);
  }

  // Before the frame goes: the labels point at it.
  std::unique_ptr<wxBitmap> background;
};

TEST_F(StaticLabelTest, TakesTheSizeOfItsTextAndFollowsNewTextsAndFonts) {
  const wxFont small = ArialFont(9);
  const wxFont big = ArialFont(16, wxFONTWEIGHT_BOLD);
  RkStaticLabel* label = MakeLabel("Device", small);
  EXPECT_EQ(label->GetSize(), TextExtentInBitmap("Device", small));
  EXPECT_EQ(label->GetBestSize(), label->GetSize());

  const struct {
    const char* text;
    const wxFont* font;
  } steps[] = {{"Device Name and Serial", &small}, {"Id", &small}, {"Id", &big}, {"", &big}};
  for (const auto& step : steps) {
    // Each setter runs only on a real change, so a step tries one setter alone: the second step
    // shortens the text, the third changes just the font, the fourth empties the text while the
    // large font stays.
    if (label->GetLabelString() != step.text) label->SetLabel(step.text);
    if (label->GetLabelFont() != *step.font) label->SetFont(*step.font);
    EXPECT_EQ(label->GetSize(), TextExtentInBitmap(step.text, *step.font)) << '"' << step.text << '"';
    EXPECT_EQ(label->GetPosition(), wxPoint(10, 5));
  }
  EXPECT_EQ(label->GetLabelColour(), kInk);
  EXPECT_EQ(label->GetBackgroundImage(), background.get());
}

TEST_F(StaticLabelTest, CanBeMadeByItsClassName) {
  // Goes through the class table of wxWidgets and the default constructor, so the label exists
  // without a window, image or text until Create is called.
  auto* label = wxDynamicCast(wxCreateDynamicObject("RkStaticLabel"), RkStaticLabel);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetBackgroundImage(), nullptr);
  EXPECT_TRUE(label->GetLabelString().empty());
  ASSERT_TRUE(label->Create(frame, -1, wxPoint(3, 4)));
  EXPECT_EQ(label->GetPosition(), wxPoint(3, 4));
  // Nothing to draw under it.
  const wxBitmap drawn = Render(8, 8, kFill, [label](wxDC& dc) { label->DrawBackground(dc); });
  // 8 x 8 = 64: the whole bitmap keeps the fill, so a null image must not draw a single pixel.
  EXPECT_EQ(CountPixels(drawn, kFill), 64);
}

TEST_F(StaticLabelTest, PaintsItsTextInItsColourWithoutATextBackground) {
  RkStaticLabel* label = MakeLabel("About", ArialFont(14, wxFONTWEIGHT_BOLD));
  const wxSize size = label->GetSize();
  const wxBitmap drawn = Render(size.x, size.y, kFill, [label](wxDC& dc) { label->DrawLabel(dc); });
  // Smoothed glyph edges mix ink and fill and match neither colour, so these are loose lower
  // bounds. A box painted behind the text would cover the fill and break the second one.
  EXPECT_GT(CountPixels(drawn, kInk), 10);
  EXPECT_GT(CountPixels(drawn, kFill), size.x * size.y / 2);
}

struct PieceCase {
  std::string name;
  // Where the label stands on the frame, which is also its offset into the image; it may be
  // negative.
  wxPoint pos;
  // The part of the label that shows the image, in the label's
  // coordinates; empty when nothing is drawn.
  wxRect drawn;
};

void PrintTo(const PieceCase& c, std::ostream* out) { *out << c.name; }

class StaticLabelPieceTest : public StaticLabelTest, public ::testing::WithParamInterface<PieceCase> {};

// The label is as large as "Wide label" in 12 points (about 70 x 19); the
// image is 120 x 60 and tells by its colour where each pixel came from.
TEST_P(StaticLabelPieceTest, DrawsOnlyThePartOfTheImageUnderIt) {
  const PieceCase& c = GetParam();
  RkStaticLabel* label = MakeLabel("Wide label", ArialFont(12), c.pos);
  const wxSize size = label->GetSize();
  // The table relies on these limits. The label has to be wider than the 20 and 30 pixels at which
  // two cases cut it, and at x = 10 it must still end before column 120.
  ASSERT_GT(size.x, 40);
  ASSERT_LT(size.x, 100);
  // The table writes 1000 for "up to the label's end"; the intersection trims that. With a label
  // of 70 x 19, {0, 0, 20, 1000} becomes 20 x 19.
  const wxRect drawn = c.drawn.IsEmpty() ? c.drawn : c.drawn.Intersect(wxRect(size));

  const wxBitmap painted = Render(size.x, size.y, kFill, [label](wxDC& dc) { label->DrawBackground(dc); });

  const wxImage image = painted.ConvertToImage();
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      // Label pixel x shows image column pos.x + x. At pos.x = 100 the last image column, 119, is
      // label column 19; at pos.x = -30 label column 30 shows column 0. The sum is evaluated only
      // inside the drawn part, so it is not negative there.
      const wxColour expected = drawn.Contains(x, y) ? wxColour((c.pos.x + x) % 256, (c.pos.y + y) % 256, 77) : kFill;
      ASSERT_EQ(PixelAt(painted, x, y), expected) << "at " << x << ", " << y;
    }
  }
}

// The right and bottom borders are tried from both sides: x = 100 leaves 120 - 100 = 20 image
// columns and x = 120 none, y = 50 leaves ten rows and y = 60 none.
INSTANTIATE_TEST_SUITE_P(
    Places, StaticLabelPieceTest,
    ::testing::Values(PieceCase{"Inside", {10, 5}, {0, 0, 1000, 1000}},
                      PieceCase{"AtTheRightEdge", {100, 5}, {0, 0, 20, 1000}},
                      PieceCase{"AtTheBottomEdge", {10, 50}, {0, 0, 1000, 10}},
                      PieceCase{"LeftOfTheImage", {-30, 5}, {30, 0, 1000, 1000}},
                      PieceCase{"JustRightOfTheImage", {kImageWidth, 5}, {}},
                      PieceCase{"JustBelowTheImage", {10, kImageHeight}, {}},
                      PieceCase{"FarOutside", {400, 300}, {}}),
    [](const ::testing::TestParamInfo<PieceCase>& info) { return info.param.name; });

TEST_F(StaticLabelTest, ALongerTextWidensTheLabelAtOnceAndShowsOnScreen) {
  RkStaticLabel* label = MakeLabel("A", ArialFont(14, wxFONTWEIGHT_BOLD));
  // Painted once at the old size, so the later paint has to reach beyond the area that was already
  // drawn.
  PaintOnScreen(frame);
  const int before = label->GetSize().x;

  label->SetLabel("A much longer text");

  EXPECT_GT(label->GetSize().x, 3 * before);
  PaintOnScreen(frame);
  const wxBitmap shown = CaptureOnScreen(label);
  const wxImage image = shown.ConvertToImage();
  int inkRightOfFirst = 0;
  // Columns from the old width onwards can hold ink only from the new text, so finding it there
  // shows that the widened part was painted too.
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = before; x < image.GetWidth(); ++x)
      if (PixelAt(shown, x, y) == kInk) ++inkRightOfFirst;
  EXPECT_GT(inkRightOfFirst, 20);
}

// Steps of a scripted drag. kDrag and kMoveWithoutButton send the same motion to the same point
// and differ only in the button state they report.
enum class Pointer { kPress, kDrag, kMoveWithoutButton, kRelease };

struct TitleDragCase {
  std::string name;
  bool hasTarget;
  std::vector<Pointer> steps;
  // How far the frame must have gone from its start once all the steps ran.
  wxPoint moved;
};

void PrintTo(const TitleDragCase& c, std::ostream* out) { *out << c.name; }

class TitleLabelDragTest : public StaticLabelTest, public ::testing::WithParamInterface<TitleDragCase> {};

// The press is at (4, 3) of the label, every later event at (41, 12): the
// pointer went 37 right and 9 down.
TEST_P(TitleLabelDragTest, MovesItsTargetByThePointersOffset) {
  const TitleDragCase& c = GetParam();
  auto* label = new RkTitleLabel(background.get(), "Title", frame, -1, wxPoint(10, 5), ArialFont(10), kInk);
  if (c.hasTarget) label->SetTarget(frame);
  const wxPoint start = frame->GetPosition();

  for (Pointer step : c.steps) {
    switch (step) {
      case Pointer::kPress: SendMouse(label, wxEVT_LEFT_DOWN, wxPoint(4, 3), true); break;
      case Pointer::kDrag: SendMouse(label, wxEVT_MOTION, wxPoint(41, 12), true); break;
      case Pointer::kMoveWithoutButton: SendMouse(label, wxEVT_MOTION, wxPoint(41, 12), false); break;
      case Pointer::kRelease: SendMouse(label, wxEVT_LEFT_UP, wxPoint(41, 12)); break;
    }
  }

  EXPECT_EQ(frame->GetPosition() - start, c.moved);
  // Reads the first step unchecked, so a case needs at least one. A press counts only in first
  // place, which is where the table puts it.
  const bool pressed = c.steps[0] == Pointer::kPress;
  const bool released = std::find(c.steps.begin(), c.steps.end(), Pointer::kRelease) != c.steps.end();
  // After kPress and kMoveWithoutButton the label still has to hold the mouse: a motion without
  // the button moves nothing, but it does not end the capture either.
  EXPECT_EQ(label->HasCapture(), c.hasTarget && pressed && !released) << "holds the mouse between press and release";
  // wxWidgets asserts when a window that holds the mouse is destroyed, so the cases without a
  // release give it back here.
  if (label->HasCapture()) label->ReleaseMouse();
}

// In DragAfterRelease the release already arrives at (41, 12), yet the frame must stay: only a
// motion between press and release moves it.
INSTANTIATE_TEST_SUITE_P(
    Pointer, TitleLabelDragTest,
    ::testing::Values(
        TitleDragCase{"PressDragRelease", true, {Pointer::kPress, Pointer::kDrag, Pointer::kRelease}, {37, 9}},
        TitleDragCase{"PressDragHeld", true, {Pointer::kPress, Pointer::kDrag}, {37, 9}},
        TitleDragCase{"DragWithoutPress", true, {Pointer::kDrag}, {0, 0}},
        TitleDragCase{"MoveWithoutButton", true, {Pointer::kPress, Pointer::kMoveWithoutButton}, {0, 0}},
        TitleDragCase{"DragAfterRelease", true, {Pointer::kPress, Pointer::kRelease, Pointer::kDrag}, {0, 0}},
        TitleDragCase{"NoTarget", false, {Pointer::kPress, Pointer::kDrag, Pointer::kRelease}, {0, 0}}),
    [](const ::testing::TestParamInfo<TitleDragCase>& info) { return info.param.name; });

TEST_F(StaticLabelTest, ATitleLabelTakesTheLossOfTheMouseQuietly) {
  auto* label = new RkTitleLabel(background.get(), "Title", frame, -1, wxPoint(10, 5), ArialFont(10), kInk);
  label->SetTarget(frame);
  SendMouse(label, wxEVT_LEFT_DOWN, wxPoint(2, 2), true);
  wxMouseCaptureLostEvent lost(label->GetId());
  lost.SetEventObject(label);
  // True means that a handler took the event without skipping it. wxWidgets asserts when a window
  // that captured the mouse leaves this event unhandled.
  EXPECT_TRUE(label->GetEventHandler()->ProcessEvent(lost));
  // The event was made by hand, so the real capture from the press may still be in place.
  if (label->HasCapture()) label->ReleaseMouse();
}

}  // namespace
