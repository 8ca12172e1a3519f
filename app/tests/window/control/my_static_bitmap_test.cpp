/*
 * Checks MyStaticBitmap by size and by pixels: the size it takes from its creation arguments, and
 * what its two drawing steps and its own paint on screen leave behind. The tests call
 * DrawBackground before DrawPicture, so that the picture covers the piece. The picture from
 * MakeBitmap is one colour with a masked pixel in the corner, which makes the expected counts
 * plain arithmetic and shows at (0, 0) what lies underneath.
 */
#include "window/control/my_static_bitmap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "control_test_window.h"

namespace {

const wxColour kPicture(200, 40, 40);
const wxColour kPiece(40, 160, 60);
const wxColour kFill(255, 255, 255);

class StaticBitmapTest : public ControlWindowTest {
 protected:
  MyStaticBitmap* MakeBitmap(const wxSize& size = wxDefaultSize) {
    // Goes when MakeBitmap returns, so later drawing relies on the control holding the picture
    // itself.
    std::unique_ptr<wxBitmap> picture(NewSolidBitmap(24, 16, kPicture, Corner::kMasked));
    auto* control = new MyStaticBitmap;
    EXPECT_TRUE(control->Create(*picture, frame, wxID_ANY, wxPoint(5, 5), size, wxBORDER_NONE, wxDefaultValidator));
    return control;
  }
};

struct SizeCase {
  std::string name;
  wxSize given;
  wxSize expected;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class StaticBitmapSizeTest : public StaticBitmapTest, public ::testing::WithParamInterface<SizeCase> {};

// The toolkit keeps a size given at creation as the smallest one; the
// control's own best size is its picture's.
TEST_P(StaticBitmapSizeTest, TakesTheSizeGivenOrThePicturesWhereNoneIsGiven) {
  MyStaticBitmap* control = MakeBitmap(GetParam().given);
  EXPECT_EQ(control->GetSize(), GetParam().expected);
  // Lifts that minimum, so that even the Larger case, created at 100 by 80, reports the picture's
  // 24 by 16.
  control->SetMinSize(wxDefaultSize);
  EXPECT_EQ(control->GetBestSize(), wxSize(24, 16));
}

// In WidthOnly the -1 leaves the height open and the picture fills in its 16; Smaller shows that a
// given size is not raised to the picture's.
INSTANTIATE_TEST_SUITE_P(Sizes, StaticBitmapSizeTest,
                         ::testing::Values(SizeCase{"Default", wxDefaultSize, {24, 16}},
                                           SizeCase{"Larger", {100, 80}, {100, 80}},
                                           SizeCase{"Smaller", {10, 6}, {10, 6}},
                                           SizeCase{"WidthOnly", {50, -1}, {50, 16}}),
                         [](const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

TEST_F(StaticBitmapTest, DrawsThePictureWithItsMaskOverThePieceWithout) {
  MyStaticBitmap* control = MakeBitmap();
  std::unique_ptr<wxBitmap> piece(NewSolidBitmap(24, 16, kPiece, Corner::kMasked));

  const auto draw = [control] {
    return Render(24, 16, kFill, [control](wxDC& dc) {
      control->DrawBackground(dc);
      control->DrawPicture(dc);
    });
  };

  // Without a piece only the picture: its masked corner shows what was there.
  const wxBitmap alone = draw();
  EXPECT_EQ(CountPixels(alone, kPicture), 24 * 16 - 1);
  EXPECT_EQ(PixelAt(alone, 0, 0), kFill);

  // The piece goes under without its mask: its own masked corner shows.
  control->SetBackgroundBitmap(piece.get());
  const wxBitmap onPiece = draw();
  EXPECT_EQ(CountPixels(onPiece, kPicture), 24 * 16 - 1);
  EXPECT_EQ(PixelAt(onPiece, 0, 0), kMaskColour);
}

TEST_F(StaticBitmapTest, OnScreenShowsThePictureOverThePiece) {
  MyStaticBitmap* control = MakeBitmap(wxSize(40, 30));
  std::unique_ptr<wxBitmap> piece(NewSolidBitmap(40, 30, kPiece));
  control->SetBackgroundBitmap(piece.get());
  PaintOnScreen(frame);

  const wxBitmap shown = CaptureOnScreen(control);
  // The control has 40 * 30 = 1200 pixels: the picture at its natural size gives 383, and the
  // piece the other 817, one of them through the masked corner.
  EXPECT_EQ(CountPixels(shown, kPicture), 24 * 16 - 1);
  EXPECT_EQ(CountPixels(shown, kPiece), 40 * 30 - 24 * 16 + 1);
  delete control;  // before the piece goes
}

TEST_F(StaticBitmapTest, CanBeMadeByItsClassName) {
  // Creation by name needs the class to be registered with the toolkit's runtime type information;
  // the cast gives null for an unrelated class.
  auto* control = wxDynamicCast(wxCreateDynamicObject("MyStaticBitmap"), MyStaticBitmap);
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(control->Create(wxNullBitmap, frame, wxID_ANY, wxPoint(0, 0), wxSize(5, 5), 0, wxDefaultValidator));
  const wxBitmap drawn = Render(5, 5, kFill, [control](wxDC& dc) {
    control->DrawBackground(dc);
    control->DrawPicture(dc);
  });
  EXPECT_EQ(CountPixels(drawn, kFill), 25);
}

}  // namespace
