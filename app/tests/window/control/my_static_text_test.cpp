/*
 * Checks MyStaticText, a label that takes its size from its text and can move another window when
 * it is dragged. Sizes are compared with TextExtentInBitmap, which gets the same text and font but
 * not the label. Painting is checked by counting pixels, both through DrawBackground and DrawLabel
 * on a bitmap and through the window's own paint. Dragging is tried with made-up events sent to
 * the label and with the real pointer; in both the move target is the test's frame, which carries
 * the label along.
 */
#include "window/control/my_static_text.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <memory>
#include <string>
#include <vector>

#include "control_test_window.h"

namespace {

class StaticTextTest : public ControlWindowTest {
 protected:
  // Without a moveTarget the label is no drag handle; size is passed on although the label does
  // not keep it.
  MyStaticText* MakeLabel(const wxString& text, const wxFont& font, wxWindow* moveTarget = nullptr,
                          const wxSize& size = wxDefaultSize) {
    return new MyStaticText(frame, -1, text, font, moveTarget, wxPoint(12, 8), size, wxBORDER_NONE,
                            wxDefaultValidator);
  }
};

// Another test has a different SizeCase; the unnamed namespace keeps the two types apart in one
// program.
struct SizeCase {
  std::string text;
  int points;
  wxFontWeight weight;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << '"' << c.text << "\" " << c.points << "pt"; }

class StaticTextSizeTest : public StaticTextTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(StaticTextSizeTest, TakesTheSizeOfItsTextWhateverSizeItIsGiven) {
  const SizeCase& c = GetParam();
  const wxFont font = ArialFont(c.points, c.weight);
  // The literals are UTF-8; a plain conversion would read the umlauts by the current locale.
  const wxString text = wxString::FromUTF8(c.text.c_str());

  MyStaticText* label = MakeLabel(text, font, nullptr, wxSize(400, 90));

  EXPECT_EQ(label->GetSize(), TextExtentInBitmap(text, font));
  EXPECT_EQ(label->GetPosition(), wxPoint(12, 8));
  EXPECT_EQ(label->GetBestSize(), label->GetSize());
}

// Without a name generator the cases are numbered 0 to 3; a text with blanks would be no valid
// test name.
INSTANTIATE_TEST_SUITE_P(Texts, StaticTextSizeTest,
                         ::testing::Values(SizeCase{"About", 10, wxFONTWEIGHT_BOLD},
                                           SizeCase{"Velmora Quillbox 2.1.1", 9, wxFONTWEIGHT_NORMAL},
                                           SizeCase{"W", 24, wxFONTWEIGHT_NORMAL},
                                           SizeCase{"Gerät überträgt", 12, wxFONTWEIGHT_NORMAL}));

// Compares labels with each other, so it holds whatever the font's real measures are.
TEST_F(StaticTextTest, ALongerTextOrBiggerFontMakesALargerLabel) {
  const wxSize small = MakeLabel("Backup", ArialFont(9))->GetSize();
  const wxSize longer = MakeLabel("Backup Date", ArialFont(9))->GetSize();
  const wxSize bigger = MakeLabel("Backup", ArialFont(18))->GetSize();

  EXPECT_GT(small.x, 0);
  EXPECT_GT(small.y, 0);
  EXPECT_GT(longer.x, small.x);
  EXPECT_GT(bigger.x, small.x);
  EXPECT_GT(bigger.y, small.y);
}

// StoreText changes only the text, FitToText only the size, and SetText does both, so whoever
// stores a text has to fit the label before its size matches.
TEST_F(StaticTextTest, StoreTextKeepsTheSizeUntilTheLabelIsFitted) {
  const wxFont font = ArialFont(9);
  MyStaticText* label = MakeLabel("Name", font);
  const wxSize before = label->GetSize();

  label->StoreText("Serial Number");
  EXPECT_EQ(label->GetSize(), before);
  EXPECT_EQ(label->GetText(), "Serial Number");

  label->FitToText();
  EXPECT_EQ(label->GetSize(), TextExtentInBitmap("Serial Number", font));
  EXPECT_EQ(label->GetPosition(), wxPoint(12, 8));

  label->SetText("Id");
  EXPECT_EQ(label->GetSize(), TextExtentInBitmap("Id", font));
  EXPECT_EQ(label->GetText(), "Id");
}

TEST_F(StaticTextTest, TwoStepCreationGivesTheSameLabel) {
  const wxFont font = ArialFont(9);
  auto* label = new MyStaticText;
  ASSERT_TRUE(label->Create(frame, -1, "Device Name", font, nullptr, wxPoint(3, 4), wxDefaultSize, wxBORDER_NONE,
                            wxDefaultValidator));

  EXPECT_EQ(label->GetRect(), wxRect(wxPoint(3, 4), TextExtentInBitmap("Device Name", font)));
  // Class names are wide strings here, so the literal has to be wide too.
  EXPECT_STREQ(label->GetClassInfo()->GetClassName(), L"MyStaticText");
}

TEST_F(StaticTextTest, AnEmptyLabelIsCreatedAndPaintsNothing) {
  MyStaticText* label = MakeLabel("", ArialFont(9));
  const wxColour fill(0, 0, 255);

  // Only the width is checked: an empty text may still have a line's height.
  EXPECT_EQ(label->GetSize().x, 0);
  const wxBitmap painted = Render(20, 20, fill, [label](wxDC& dc) {
    label->DrawBackground(dc);
    label->DrawLabel(dc);
  });
  EXPECT_EQ(CountPixels(painted, fill), 400);
}

// The text goes over the background piece in the label's colour; the
// stock white text background never shows.
TEST_F(StaticTextTest, PaintsItsTextInItsColourOverItsBackgroundPiece) {
  MyStaticText* label = MakeLabel("About", ArialFont(14, wxFONTWEIGHT_BOLD));
  const wxSize size = label->GetSize();
  const wxColour piece(0, 0, 255);
  const wxColour ink(255, 0, 0);
  // Has to outlive the drawing, since the label is given a bare pointer.
  std::unique_ptr<wxBitmap> background(NewSolidBitmap(size.x, size.y, piece, Corner::kMasked));
  label->SetBackgroundBitmap(background.get());
  label->SetForegroundColour(ink);

  const wxBitmap painted = Render(size.x, size.y, wxColour(0, 255, 0), [label](wxDC& dc) {
    label->DrawBackground(dc);
    label->DrawLabel(dc);
  });

  // Smoothed edges mix ink and piece, so only lower bounds hold: a few pure ink pixels, and more
  // than half the area in the piece's colour.
  EXPECT_GT(CountPixels(painted, ink), 10);
  EXPECT_GT(CountPixels(painted, piece), size.x * size.y / 2);
  EXPECT_EQ(CountPixels(painted, *wxWHITE), 0);
  // Drawn without its mask: the masked corner covers the fill too.
  EXPECT_EQ(PixelAt(painted, 0, 0), kMaskColour);
}

TEST_F(StaticTextTest, ShowsItsPieceAndTextOnScreen) {
  MyStaticText* label = MakeLabel("About", ArialFont(14, wxFONTWEIGHT_BOLD));
  const wxSize size = label->GetSize();
  const wxColour piece(0, 0, 255);
  const wxColour ink(255, 0, 0);
  std::unique_ptr<wxBitmap> background(NewSolidBitmap(size.x, size.y, piece));
  label->SetBackgroundBitmap(background.get());
  label->SetForegroundColour(ink);

  PaintOnScreen(frame);
  const wxBitmap shown = CaptureOnScreen(label);

  EXPECT_GT(CountPixels(shown, ink), 10);
  EXPECT_GT(CountPixels(shown, piece), size.x * size.y / 2);
}

TEST_F(StaticTextTest, WithoutAUsableBackgroundPieceNothingIsDrawnUnderTheText) {
  MyStaticText* label = MakeLabel("About", ArialFont(9));
  const wxColour fill(0, 255, 0);
  wxBitmap invalid;

  // The cast gives the list one element type; a bare nullptr beside &invalid would not deduce. The
  // second bitmap exists but was never given pixels.
  for (wxBitmap* piece : {static_cast<wxBitmap*>(nullptr), &invalid}) {
    label->SetBackgroundBitmap(piece);
    const wxBitmap painted = Render(8, 8, fill, [label](wxDC& dc) { label->DrawBackground(dc); });
    EXPECT_EQ(CountPixels(painted, fill), 64);
  }
}

enum class Pointer { kPress, kDrag, kMoveWithoutButton, kRelease };

struct DragCase {
  std::string name;
  bool hasTarget;
  std::vector<Pointer> steps;
  wxPoint moved;  // how far the target went
};

void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }

class StaticTextDragTest : public StaticTextTest, public ::testing::WithParamInterface<DragCase> {};

// The press is at (4, 3) of the label, every later event at (30, 19): the
// pointer went 26 right and 16 down.
TEST_P(StaticTextDragTest, MovesItsTargetByThePointersOffset) {
  const DragCase& c = GetParam();
  MyStaticText* label = MakeLabel("About", ArialFont(10, wxFONTWEIGHT_BOLD), c.hasTarget ? frame : nullptr);
  const wxPoint start = frame->GetPosition();

  for (Pointer step : c.steps) {
    switch (step) {
      case Pointer::kPress: SendMouse(label, wxEVT_LEFT_DOWN, wxPoint(4, 3), true); break;
      case Pointer::kDrag: SendMouse(label, wxEVT_MOTION, wxPoint(30, 19), true); break;
      case Pointer::kMoveWithoutButton: SendMouse(label, wxEVT_MOTION, wxPoint(30, 19), false); break;
      case Pointer::kRelease: SendMouse(label, wxEVT_LEFT_UP, wxPoint(30, 19)); break;
    }
  }

  // One drag moves the frame by (30 - 4, 19 - 3) = (26, 16); the release at that same label point
  // must not add the offset again.
  EXPECT_EQ(frame->GetPosition() - start, c.moved);
  EXPECT_EQ(frame->GetSize(), wxSize(480, 320));
  // MoveWithoutButton ends without a release, and the toolkit asserts when a window is destroyed
  // while it holds the mouse.
  if (label->HasCapture()) label->ReleaseMouse();
}

// A drag counts only between a press and its release and with the button held; each case that
// expects no move lacks one of these or the target.
INSTANTIATE_TEST_SUITE_P(
    Pointer, StaticTextDragTest,
    ::testing::Values(
        DragCase{"PressDragRelease", true, {Pointer::kPress, Pointer::kDrag, Pointer::kRelease}, wxPoint(26, 16)},
        DragCase{"DragWithoutPress", true, {Pointer::kDrag}, wxPoint(0, 0)},
        DragCase{"MoveWithoutButton", true, {Pointer::kPress, Pointer::kMoveWithoutButton}, wxPoint(0, 0)},
        DragCase{"DragAfterRelease", true, {Pointer::kPress, Pointer::kRelease, Pointer::kDrag}, wxPoint(0, 0)},
        DragCase{"NoTarget", false, {Pointer::kPress, Pointer::kDrag, Pointer::kRelease}, wxPoint(0, 0)}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return info.param.name; });

// Through the display: the window follows the real pointer, which stays
// over the point it pressed.
TEST_F(StaticTextTest, ARealDragMovesTheTargetWithThePointer) {
  MyStaticText* label = MakeLabel("About", ArialFont(14, wxFONTWEIGHT_BOLD), frame);
  PaintOnScreen(frame);
  const wxPoint start = frame->GetPosition();
  // Taken in screen coordinates once, before the frame moves: the same label point lies elsewhere
  // after each step.
  const wxPoint press = label->ClientToScreen(wxPoint(5, 5));
  wxUIActionSimulator pointer;

  pointer.MouseMove(press);
  PaintOnScreen(frame);
  pointer.MouseDown();
  PaintOnScreen(frame);
  // Offsets from the press, not from the step before, so the frame ends (90, 50) from its start
  // and not at the sum (170, 95).
  for (const wxPoint& step : {wxPoint(20, 10), wxPoint(60, 35), wxPoint(90, 50)}) {
    pointer.MouseMove(press + step);
    PaintOnScreen(frame);
  }
  pointer.MouseUp();
  PaintOnScreen(frame);

  EXPECT_EQ(frame->GetPosition(), start + wxPoint(90, 50));
  EXPECT_EQ(label->ClientToScreen(wxPoint(5, 5)), press + wxPoint(90, 50));
  EXPECT_FALSE(label->HasCapture());
}

TEST_F(StaticTextTest, HoldsTheMouseFromPressToRelease) {
  MyStaticText* dragging = MakeLabel("About", ArialFont(10), frame);
  MyStaticText* still = MakeLabel("Version", ArialFont(10));

  // With no target there is nothing to drag, so the press takes no capture.
  SendMouse(still, wxEVT_LEFT_DOWN, wxPoint(2, 2), true);
  EXPECT_FALSE(still->HasCapture());

  SendMouse(dragging, wxEVT_LEFT_DOWN, wxPoint(2, 2), true);
  EXPECT_TRUE(dragging->HasCapture());
  SendMouse(dragging, wxEVT_LEFT_UP, wxPoint(2, 2));
  EXPECT_FALSE(dragging->HasCapture());
  // A second release without the capture is harmless.
  SendMouse(dragging, wxEVT_LEFT_UP, wxPoint(2, 2));
  EXPECT_FALSE(dragging->HasCapture());
}

// The toolkit asserts when a window that held the mouse leaves its loss
// unhandled.
TEST_F(StaticTextTest, TakesTheLossOfTheMouseQuietly) {
  MyStaticText* label = MakeLabel("About", ArialFont(10), frame);
  wxMouseCaptureLostEvent lost(label->GetId());
  lost.SetEventObject(label);

  // ProcessEvent gives true only when a handler took the event and did not skip it, which is what
  // the toolkit looks for.
  EXPECT_TRUE(label->GetEventHandler()->ProcessEvent(lost));
}

}  // namespace
