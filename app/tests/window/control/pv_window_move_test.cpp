/*
 * Checks moving a window by dragging a handle inside it, and drawing the dotted outline used for
 * such moves. A drag is a begin, motion and end sequence. The begin call stores the distance from
 * the target's corner to the pointer in an offset owned by the caller, which the later calls need
 * unchanged. Mouse positions are relative to the handle and may lie outside it.
 */
#include "window/control/pv_window_move.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_test_window.h"
#include "toolkit_setup.h"

namespace {

wxMouseEvent MouseAt(wxEventType type, const wxPoint& position, bool leftIsDown) {
  wxMouseEvent event(type);
  event.SetPosition(position);
  event.SetLeftDown(leftIsDown);
  return event;
}

class WindowMoveTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    ControlWindowTest::SetUp();
    if (IsSkipped()) return;
    handle = new wxWindow(frame, wxID_ANY, wxPoint(5, 5), wxSize(60, 20));
  }

  void TearDown() override {
    // A test that stops early may leave the mouse captured, and a window must not be destroyed
    // while it holds the capture. The handle is null if the test was skipped.
    if (handle != nullptr && handle->HasCapture()) handle->ReleaseMouse();
    ControlWindowTest::TearDown();
  }

  wxWindow* handle = nullptr;
};

TEST_F(WindowMoveTest, DragMovesTheTargetWithThePointerAndKeepsItsSize) {
  const wxPoint start = frame->GetPosition();
  wxPoint offset;

  PvWindowMove::BeginDrag(frame, handle, MouseAt(wxEVT_LEFT_DOWN, wxPoint(10, 4), true), offset);
  EXPECT_EQ(offset, handle->ClientToScreen(wxPoint(10, 4)) - start);
  // From (10, 4) to (-20, 44) the pointer travels (-30, 40), and the frame must follow by the same
  // amount.
  PvWindowMove::DragTo(frame, handle, MouseAt(wxEVT_MOTION, wxPoint(-20, 44), true), offset);
  PvWindowMove::EndDrag(frame, handle);

  EXPECT_EQ(frame->GetPosition(), start + wxPoint(-30, 40));
  EXPECT_EQ(frame->GetSize(), wxSize(480, 320));
  EXPECT_FALSE(handle->HasCapture());
}

// The outline variant leaves the target where it is until the release.
TEST_F(WindowMoveTest, OutlineDragMovesTheTargetOnlyAtTheEnd) {
  const wxPoint start = frame->GetPosition();
  wxPoint offset;
  wxPoint outline;

  PvWindowMove::BeginOutlineDrag(frame, handle, MouseAt(wxEVT_LEFT_DOWN, wxPoint(10, 4), true), offset, outline);
  EXPECT_EQ(outline, start);
  PvWindowMove::OutlineDragTo(frame, handle, MouseAt(wxEVT_MOTION, wxPoint(30, 9), true), offset, outline);
  EXPECT_EQ(frame->GetPosition(), start);
  EXPECT_EQ(outline, start + wxPoint(20, 5));

  // The frame hasn't moved so far, so the end is measured from the press, not from the last
  // motion: (50, 14) - (10, 4) = (40, 10).
  PvWindowMove::EndOutlineDrag(frame, handle, MouseAt(wxEVT_LEFT_UP, wxPoint(50, 14), false), offset, outline);
  EXPECT_EQ(frame->GetPosition(), start + wxPoint(40, 10));
  EXPECT_FALSE(handle->HasCapture());

  // Without the capture the end moves nothing.
  PvWindowMove::EndOutlineDrag(frame, handle, MouseAt(wxEVT_LEFT_UP, wxPoint(90, 90), false), offset, outline);
  EXPECT_EQ(frame->GetPosition(), start + wxPoint(40, 10));
}

struct DottedCase {
  wxPoint point;
  bool drawn;
};

TEST(DottedRectTest, DrawsEverySecondPointOfTheEdgesCornersIncluded) {
  if (!HasGuiApp()) GTEST_SKIP() << "drawing into bitmaps needs a display (run under xvfb-run)";
  const wxColour fill(0, 0, 0);
  const wxColour ink(255, 255, 255);
  // Columns 2, 4, 6, 8 on rows 3 and 7; rows 3, 5, 7 on columns 2 and 8.
  const wxBitmap painted = Render(12, 12, fill, [&ink](wxDC& dc) {
    dc.SetPen(wxPen(ink, 1));
    // The far edges lie at x + width = 8 and y + height = 7, one beyond what wxRect calls right
    // and bottom.
    PvWindowMove::DrawDottedRect(dc, wxRect(2, 3, 6, 4));
  });

  // The undrawn points are gaps on an edge, (3, 3) and (2, 4), the inside, (5, 5), and places just
  // past the edges, (9, 3) and (2, 8).
  const std::vector<DottedCase> cases = {
      {{2, 3}, true},  {{4, 3}, true},  {{8, 3}, true},  {{6, 7}, true},  {{8, 7}, true},  {{2, 5}, true},
      {{8, 5}, true},  {{3, 3}, false}, {{2, 4}, false}, {{5, 5}, false}, {{9, 3}, false}, {{2, 8}, false},
  };
  for (const DottedCase& c : cases) {
    EXPECT_EQ(PixelAt(painted, c.point.x, c.point.y) == ink, c.drawn) << c.point.x << ", " << c.point.y;
  }
}

}  // namespace
