/*
 * Checks a window that owns one bitmap and draws it, mask included, at its top left corner.
 * Ownership is followed with a bitmap subclass that counts its destructions, drawing by counting
 * pixels both off screen and on the real display. Bitmaps passed to the constructor or to
 * SetBitmap belong to the window from then on, so the tests don't delete them.
 */
#include "window/control/tn_piece_window.h"

#include <gtest/gtest.h>

#include <memory>

#include "control_test_window.h"

namespace {

const wxColour kPiece(30, 120, 200);
const wxColour kPanel(240, 200, 20);
const wxColour kFill(255, 255, 255);

// Counts its own end, so a test sees which bitmaps were released.
class CountedBitmap : public wxBitmap {
 public:
  // Copies of a wxBitmap share their pixels by reference count, so the counter follows the end of
  // this object and not of its pixels.
  CountedBitmap(const wxBitmap& bitmap, int* released) : wxBitmap(bitmap), released_(released) {}
  // The destructor is virtual from wxObject on, so this also runs when the window deletes the
  // bitmap through a plain wxBitmap pointer.
  ~CountedBitmap() override { ++*released_; }

 private:
  int* released_;
};

class PieceWindowTest : public ControlWindowTest {
 protected:
  TnPieceWindow* MakeWindow(wxBitmap* bitmap, const wxSize& size) {
    auto* window = new TnPieceWindow(frame, bitmap, wxID_ANY, wxPoint(20, 20), size, 0, "piece");
    window->SetBackgroundColour(kPanel);
    return window;
  }

  // The caller gets ownership and hands it on to the window. The mask hides pixel (0, 0), which is
  // why the pixel counts below subtract one.
  static wxBitmap* NewPiece(int width, int height) {
    std::unique_ptr<wxBitmap> solid(NewSolidBitmap(width, height, kPiece, Corner::kMasked));
    return new wxBitmap(*solid);
  }
};

TEST_F(PieceWindowTest, TakesTheBitmapAndReleasesEveryOneItHeld) {
  int released = 0;
  // The temporary unique_ptr lasts until the end of the statement, long enough for the copy to be
  // made.
  auto* first = new CountedBitmap(*std::unique_ptr<wxBitmap>(NewSolidBitmap(4, 4, kPiece)), &released);
  TnPieceWindow* window = MakeWindow(first, wxSize(10, 10));
  EXPECT_EQ(window->GetBitmap(), first);
  EXPECT_EQ(window->GetName(), "piece");

  auto* second = new CountedBitmap(*std::unique_ptr<wxBitmap>(NewSolidBitmap(4, 4, kPiece)), &released);
  window->SetBitmap(second);
  EXPECT_EQ(released, 1) << "the replaced one";
  // Releasing the old bitmap without comparing the pointers would delete the very one that is
  // being set.
  window->SetBitmap(second);
  EXPECT_EQ(released, 1) << "the same one again stays";
  EXPECT_EQ(window->GetBitmap(), second);

  // A deleted child leaves its parent's list, so the frame does not delete it a second time.
  delete window;
  EXPECT_EQ(released, 2);
}

TEST_F(PieceWindowTest, DrawsItsBitmapAtTheTopLeftWithItsMask) {
  TnPieceWindow* window = MakeWindow(NewPiece(6, 5), wxSize(10, 10));
  const wxBitmap drawn = Render(10, 10, kFill, [window](wxDC& dc) { window->Draw(dc); });

  // 30 pixels less the masked corner make 29. Below, (5, 4) is the last pixel of the bitmap and
  // (6, 4) the first one beside it.
  EXPECT_EQ(CountPixels(drawn, kPiece), 6 * 5 - 1);
  EXPECT_EQ(PixelAt(drawn, 0, 0), kFill) << "masked";
  EXPECT_EQ(PixelAt(drawn, 5, 4), kPiece);
  EXPECT_EQ(PixelAt(drawn, 6, 4), kFill);

  wxEraseEvent erase(window->GetId(), nullptr);
  window->OnEraseBackground(erase);  // no context: nothing to draw on
}

TEST_F(PieceWindowTest, WithoutABitmapDrawsNothing) {
  auto* window = wxDynamicCast(wxCreateDynamicObject("TnPieceWindow"), TnPieceWindow);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetBitmap(), nullptr);
  ASSERT_TRUE(window->Create(frame, nullptr, wxID_ANY, wxPoint(0, 0), wxSize(8, 8), 0, "empty"));
  const wxBitmap drawn = Render(8, 8, kFill, [window](wxDC& dc) { window->Draw(dc); });
  EXPECT_EQ(CountPixels(drawn, kFill), 64);
}

// A smaller bitmap leaves the panel's own background around it (and under
// its masked corner); a larger one is cut at the window's edges.
TEST_F(PieceWindowTest, OnScreenShowsThePanelWhereTheBitmapIsNot) {
  TnPieceWindow* small = MakeWindow(NewPiece(12, 8), wxSize(30, 20));
  TnPieceWindow* large = MakeWindow(NewPiece(80, 60), wxSize(30, 20));
  // Both windows were made at (20, 20). The small one ends before x = 50, so at x = 80 the large
  // one no longer covers it.
  large->Move(80, 20);
  PaintOnScreen(frame);

  const wxBitmap smallShown = CaptureOnScreen(small);
  EXPECT_EQ(CountPixels(smallShown, kPiece), 12 * 8 - 1);
  EXPECT_EQ(PixelAt(smallShown, 0, 0), kPanel);
  // 600 window pixels less 96 of the bitmap, plus the masked one, leave 505 in the panel's colour.
  EXPECT_EQ(CountPixels(smallShown, kPanel), 30 * 20 - 12 * 8 + 1);

  const wxBitmap largeShown = CaptureOnScreen(large);
  EXPECT_EQ(largeShown.GetSize(), wxSize(30, 20));
  EXPECT_EQ(CountPixels(largeShown, kPiece), 30 * 20 - 1);
}

}  // namespace
