/*
 * Checks the cell renderer that draws a check box with a caption, in a photo layout with thumbnail
 * and blue frame or in a text-only layout for record rows. The tests set a renderer's state, draw
 * it through a real grid into a white off-screen canvas and read the pixels back. Check boxes are
 * compared with one drawn by the toolkit itself, and expected positions are worked out from the
 * toolkit's box size, so the tests hold under different desktop themes.
 */
#include "window/content/pv_photo_check_cell_render.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/renderer.h>

#include <memory>

#include "toolkit_setup.h"
#include "window/cell_canvas.h"
#include "window/control/gs_grid.h"

namespace {

// The frame's blue, allowing for the smoothing of its corners.
bool IsFrameBlue(const wxColour& c) { return c.Blue() == 255 && c.Red() < 40 && c.Green() < 40; }
// Far from white, so it counts as ink, and with too little blue to be mistaken for the frame.
const wxColour kThumbnailColour(220, 120, 20);
// Larger than the cells, so that drawing beyond a cell's edge lands on the canvas and can be seen:
// the photo cell ends at column 120 and leaves 19 columns free to its right.
const wxSize kCanvas(140, 160);
// A photo cell (112 x 140) and a record row's first cell (36 high), both
// away from the canvas's corner.
const wxRect kPhotoCell(9, 7, 112, 140);
const wxRect kRowCell(9, 7, 120, 36);

class PvPhotoCheckCellRenderTest : public ::testing::Test {
 protected:
  // The grid is a child of the frame and goes with it in TearDown. On a skip both pointers stay
  // null.
  void SetUp() override {
    if (!HasGuiApp()) GTEST_SKIP() << "needs a display";
    frame = new wxFrame(nullptr, wxID_ANY, "cells");
    grid = new GsGrid;
    ASSERT_TRUE(grid->Create(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 300), wxWANTS_CHARS, wxGridNameStr));
    grid->CreateGrid(1, 1);
    grid->SetDefaultCellBackgroundColour(*wxWHITE);
    grid->SetDefaultCellTextColour(*wxBLACK);
    // The size depends on the desktop theme, so it is asked for once and all box and caption
    // positions are derived from it.
    boxSize = wxRendererNative::Get().GetCheckBoxSize(grid);
    wxImage image(20, 10);
    image.SetRGB(wxRect(0, 0, 20, 10), kThumbnailColour.Red(), kThumbnailColour.Green(), kThumbnailColour.Blue());
    thumbnail = wxBitmap(image);
  }

  void TearDown() override {
    if (frame != nullptr) frame->Destroy();
  }

  // A renderer as the kind page sets one up, drawn into a white canvas.
  wxImage DrawCell(const wxRect& rect, bool textOnly, bool checked, const wxString& caption = wxString(),
                   wxBitmap* image = nullptr) {
    // Cell renderers are reference counted and are released through their count, which this
    // pointer does. A new one for each drawing keeps state from one call out of the next.
    wxObjectDataPtr<PvPhotoCheckCellRender> renderer(new PvPhotoCheckCellRender);
    if (textOnly) renderer->SetTextOnly();
    renderer->SetCheck(checked);
    renderer->SetCaption(caption);
    // The renderer gets a pointer to the bitmap; the tests pass the fixture's thumbnail, which
    // outlives the drawing. Null stands for a cell without a picture.
    renderer->SetImage(image);
    CellCanvas canvas(kCanvas);
    canvas.Draw(*grid, *renderer, rect);
    return canvas.Pixels();
  }

  // The native check box alone at `box`, as the toolkit draws it.
  wxImage NativeBox(const wxRect& box, bool checked) {
    CellCanvas canvas(kCanvas);
    wxRendererNative::Get().DrawCheckBox(grid, canvas.Dc(), box, checked ? int{wxCONTROL_CHECKED} : 0);
    return canvas.Pixels();
  }

  // Whether the canvas shows exactly the native check box at `box`.
  ::testing::AssertionResult ShowsNativeBox(const wxImage& pixels, const wxRect& box, bool checked) {
    const wxImage expected = NativeBox(box, checked);
    // If the toolkit drew nothing, two blank areas would match and the test would pass without a
    // box, so that counts as a failure.
    if (InkBounds(expected, wxRect(kCanvas)).IsEmpty()) return ::testing::AssertionFailure() << "no box drawn";
    // Compares inside the box only; frame, caption and thumbnail around it don't matter here.
    for (int y = box.y; y <= box.GetBottom(); ++y)
      for (int x = box.x; x <= box.GetRight(); ++x)
        if (PixelAt(pixels, x, y) != PixelAt(expected, x, y))
          return ::testing::AssertionFailure() << "differs at " << x << ", " << y;
    return ::testing::AssertionSuccess();
  }

  static int BluePixels(const wxImage& pixels) {
    int count = 0;
    for (int y = 0; y < pixels.GetHeight(); ++y)
      for (int x = 0; x < pixels.GetWidth(); ++x) count += IsFrameBlue(PixelAt(pixels, x, y));
    return count;
  }

  wxFrame* frame = nullptr;
  GsGrid* grid = nullptr;
  wxSize boxSize;
  wxBitmap thumbnail;
};

TEST_F(PvPhotoCheckCellRenderTest, ACheckedPhotoCellHasABlueFrameOnePixelInside) {
  const wxImage pixels = DrawCell(kPhotoCell, false, true);

  // One pixel in from a cell at (9, 7) of 112 x 140 gives (10, 8) and 110 x 138, so the frame's
  // last column is 119 and its last row 145. The copy is needed because the cell is constant and
  // the deflated rectangle is a separate one.
  const wxRect frameRect = wxRect(kPhotoCell).Deflate(1);
  for (int x = frameRect.x; x <= frameRect.GetRight(); ++x) {
    ASSERT_PRED1(IsFrameBlue, PixelAt(pixels, x, frameRect.y)) << "top at " << x;
    ASSERT_PRED1(IsFrameBlue, PixelAt(pixels, x, frameRect.GetBottom())) << "bottom at " << x;
  }
  for (int y = frameRect.y; y <= frameRect.GetBottom(); ++y) {
    ASSERT_PRED1(IsFrameBlue, PixelAt(pixels, frameRect.x, y)) << "left at " << y;
    ASSERT_PRED1(IsFrameBlue, PixelAt(pixels, frameRect.GetRight(), y)) << "right at " << y;
  }
  // Column 9 is the cell's own first column, outside the frame; the next check looks at (59, 57),
  // well within it.
  EXPECT_EQ(PixelAt(pixels, kPhotoCell.x, kPhotoCell.y + 50), *wxWHITE) << "the cell's own edge";
  EXPECT_EQ(PixelAt(pixels, kPhotoCell.x + 50, kPhotoCell.y + 50), *wxWHITE) << "the frame is not filled";
}

struct FramelessCase {
  const char* name;
  wxRect cell;
  bool textOnly;
  bool checked;
};

void PrintTo(const FramelessCase& c, std::ostream* out) { *out << c.name; }

class PvPhotoCheckFramelessTest : public PvPhotoCheckCellRenderTest,
                                  public ::testing::WithParamInterface<FramelessCase> {};

// The frame needs both the photo layout and a set check: a checked record row shows its state by
// the box alone.
TEST_P(PvPhotoCheckFramelessTest, NoBlueFrame) {
  EXPECT_EQ(BluePixels(DrawCell(GetParam().cell, GetParam().textOnly, GetParam().checked)), 0);
}

INSTANTIATE_TEST_SUITE_P(Cells, PvPhotoCheckFramelessTest,
                         ::testing::Values(FramelessCase{"UncheckedPhoto", kPhotoCell, false, false},
                                           FramelessCase{"CheckedTextOnly", kRowCell, true, true},
                                           FramelessCase{"UncheckedTextOnly", kRowCell, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BoxCase {
  const char* name;
  wxRect cell;
  bool textOnly;
  bool checked;
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

class PvPhotoCheckBoxTest : public PvPhotoCheckCellRenderTest, public ::testing::WithParamInterface<BoxCase> {};

// For a box 16 high, the 36 pixel row puts it (36 - 16) / 2 = 10 below the row's top, at row 17 of
// the canvas. In a photo cell it is always 120 below the cell's top, at row 127, whatever its
// size.
TEST_P(PvPhotoCheckBoxTest, TheNativeBoxSitsTwoPixelsInAtItsLayoutsHeight) {
  const BoxCase& c = GetParam();
  const int top = c.textOnly ? (c.cell.height - boxSize.GetHeight()) / 2 : 120;
  const wxRect box(wxPoint(c.cell.x + 2, c.cell.y + top), boxSize);

  EXPECT_TRUE(ShowsNativeBox(DrawCell(c.cell, c.textOnly, c.checked), box, c.checked));
}

INSTANTIATE_TEST_SUITE_P(Layouts, PvPhotoCheckBoxTest,
                         ::testing::Values(BoxCase{"TextOnlyCentredInItsRow", kRowCell, true, false},
                                           BoxCase{"TextOnlyChecked", kRowCell, true, true},
                                           BoxCase{"PhotoUnderTheThumbnail", kPhotoCell, false, false},
                                           BoxCase{"PhotoChecked", kPhotoCell, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PvPhotoCheckCellRenderTest, ThumbnailAtSixSixAndCaptionFourPixelsRightOfTheBoxAtItsTop) {
  // Unchecked, so no frame adds ink to the upper 100 rows, and the only thing found there must be
  // the thumbnail in its own size of 20 x 10.
  const wxImage pixels = DrawCell(kPhotoCell, false, false, "IMG_0001.JPG", &thumbnail);

  EXPECT_EQ(InkBounds(pixels, wxRect(kPhotoCell.x, kPhotoCell.y, kPhotoCell.width, 100)),
            wxRect(kPhotoCell.x + 6, kPhotoCell.y + 6, 20, 10));
  EXPECT_EQ(PixelAt(pixels, kPhotoCell.x + 6, kPhotoCell.y + 6), kThumbnailColour);
  // With a box 16 wide the caption starts at 9 + 2 + 16 + 4 = 31.
  const int captionX = kPhotoCell.x + 2 + boxSize.GetWidth() + 4;
  const int boxTop = kPhotoCell.y + 120;
  // The search begins two pixels left of the caption's place and four above it. That is still
  // clear of the box, but shows a caption that starts too early or too high.
  const wxRect caption = InkBounds(pixels, wxRect(captionX - 2, boxTop - 4, kPhotoCell.GetRight() - captionX, 24));
  ASSERT_FALSE(caption.IsEmpty());
  EXPECT_GE(caption.x, captionX);
  EXPECT_LE(caption.x, captionX + 3);
  EXPECT_GE(caption.y, boxTop);
}

TEST_F(PvPhotoCheckCellRenderTest, TextOnlyCaptionBesideTheBoxAndNothingWhereAThumbnailWouldBe) {
  const wxImage pixels = DrawCell(kRowCell, true, false, "Anna");

  const int captionX = kRowCell.x + 2 + boxSize.GetWidth() + 4;
  // The same gap beside the box as in the photo layout, here searched over the full height of the
  // row.
  const wxRect caption = InkBounds(pixels, wxRect(captionX - 2, kRowCell.y, kRowCell.GetRight() - captionX, 36));
  ASSERT_FALSE(caption.IsEmpty());
  EXPECT_GE(caption.x, captionX);
  EXPECT_LE(caption.x, captionX + 3);
  EXPECT_GE(caption.y, kRowCell.y + (kRowCell.height - boxSize.GetHeight()) / 2);
  EXPECT_EQ(PixelAt(pixels, kRowCell.x + 8, kRowCell.y + 3), *wxWHITE);
}

// Sixty wide letters can't fit, so the caption has to be cut at the cell's right edge, and the
// clipping the grid had set must be back in force afterwards.
TEST_F(PvPhotoCheckCellRenderTest, ALongCaptionIsClippedAtTheCellAndTheGridsClippingIsKept) {
  wxObjectDataPtr<PvPhotoCheckCellRender> renderer(new PvPhotoCheckCellRender);
  renderer->SetCaption(wxString('W', 60));
  CellCanvas canvas(kCanvas);
  // Reaches to column 134, beyond the cell's last column 120. An unclipped caption would therefore
  // show in columns 121 to 134 and fail the last check.
  const wxRect gridClip(0, 0, 135, 160);
  canvas.Dc().SetClippingRegion(gridClip);

  canvas.Draw(*grid, *renderer, kPhotoCell);

  wxRect clipAfter;
  EXPECT_TRUE(canvas.Dc().GetClippingBox(clipAfter));
  EXPECT_EQ(clipAfter, gridClip);
  const wxImage pixels = canvas.Pixels();
  // The text must really reach the last columns of the cell; otherwise the check beyond the edge
  // would prove nothing.
  EXPECT_FALSE(InkBounds(pixels, wxRect(kPhotoCell.GetRight() - 10, kPhotoCell.y + 120, 10, 20)).IsEmpty());
  EXPECT_TRUE(
      InkBounds(pixels, wxRect(kPhotoCell.GetRight() + 1, 0, kCanvas.x - kPhotoCell.GetRight() - 1, 160)).IsEmpty());
}

// A new renderer is unchecked, setting a check twice keeps it set, and toggling reverses it. A
// clone takes over none of the state, so a check or picture can't spread to another cell.
TEST_F(PvPhotoCheckCellRenderTest, CheckStateAndCloneStartOver) {
  PvPhotoCheckCellRender renderer;
  renderer.ToggleCheck();
  EXPECT_TRUE(renderer.IsChecked());
  renderer.SetCheck(true);
  EXPECT_TRUE(renderer.IsChecked());
  renderer.ToggleCheck();
  EXPECT_FALSE(renderer.IsChecked());

  renderer.SetCheck(true);
  renderer.SetImage(&thumbnail);
  renderer.SetCaption("IMG_0002.JPG");
  // Clone hands over a new renderer with one reference, which this pointer takes and releases.
  wxObjectDataPtr<wxGridCellRenderer> clone(renderer.Clone());
  auto* copy = dynamic_cast<PvPhotoCheckCellRender*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->IsChecked());
  CellCanvas canvas(kCanvas);
  canvas.Draw(*grid, *copy, kPhotoCell);
  const wxImage pixels = canvas.Pixels();
  // Not text-only; no thumbnail, frame or caption.
  const wxRect box(wxPoint(kPhotoCell.x + 2, kPhotoCell.y + 120), boxSize);
  EXPECT_TRUE(ShowsNativeBox(pixels, box, false));
  // All ink on the canvas lies within two pixels of the box, which rules out a copied thumbnail,
  // caption or frame in one go.
  EXPECT_TRUE(wxRect(box).Inflate(2).Contains(InkBounds(pixels, wxRect(kCanvas))));
}

TEST_F(PvPhotoCheckCellRenderTest, BestSizeIsTheNativeCheckBoxForTheGrid) {
  PvPhotoCheckCellRender renderer;
  wxGridCellAttrPtr attr = grid->GetOrCreateCellAttrPtr(0, 0);
  CellCanvas canvas(kCanvas);

  EXPECT_EQ(renderer.GetBestSize(*grid, *attr, canvas.Dc(), 0, 0), boxSize);
  // Without this, a toolkit reporting an empty size would satisfy the comparison above.
  EXPECT_GT(boxSize.GetWidth(), 0);
}

}  // namespace
