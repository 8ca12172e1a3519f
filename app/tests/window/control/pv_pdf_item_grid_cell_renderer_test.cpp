/*
 * Paints a single grid cell onto a canvas and measures the resulting pixels to pin down where the
 * renderer puts its icon and its text. Each test first writes a theme archive, with or without the
 * two icons, and only then makes the renderer, so the images come from that theme. The fixture
 * supplies a one-cell grid with white background and black text, which makes any other pixel count
 * as ink. Expected positions are all derived from the cell rectangle and the icon size.
 */
#include "window/control/pv_pdf_item_grid_cell_renderer.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <vector>

#include "testsupport/theme_files.h"
#include "toolkit_setup.h"
#include "window/cell_canvas.h"
#include "window/control/gs_grid.h"
#include "window/installed_theme.h"

namespace {

using testsupport::Pixel;
using testsupport::PixelImage;

const wxColour kLockColour(200, 40, 40);
const wxColour kDeleteColour(30, 150, 60);
constexpr int kIconWidth = 12;
constexpr int kIconHeight = 14;
// The cell on the canvas, and where its icon goes: 4 pixels in, centred.
const wxRect kCell(10, 6, 150, 30);
// With the numbers above this is (14, 14): 10 + 4 across and 6 + (30 - 14) / 2 down, so the icon
// covers columns 14 to 25 and rows 14 to 27.
const wxPoint kIconAt(kCell.x + 4, kCell.y + (kCell.height - kIconHeight) / 2);

// The transparent corner proves that alpha is honoured. It doesn't shrink the icon's ink bounds,
// because the other pixels of the first row and column stay opaque.
testsupport::ZipEntry IconEntry(const char* name, const wxColour& colour) {
  PixelImage icon(kIconWidth, kIconHeight, true, Pixel{colour.Red(), colour.Green(), colour.Blue(), 255});
  icon.At(0, 0).alpha = 0;  // a see-through corner
  return {name, testsupport::PngBytes(icon)};
}

class PvPdfItemGridCellRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasGuiApp()) GTEST_SKIP() << "needs a display";
    frame = new wxFrame(nullptr, wxID_ANY, "renderer");
    grid = new GsGrid;
    ASSERT_TRUE(grid->Create(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200), wxWANTS_CHARS, wxGridNameStr));
    grid->CreateGrid(1, 1);
    grid->SetDefaultCellBackgroundColour(*wxWHITE);
    grid->SetDefaultCellTextColour(*wxBLACK);
  }

  // Runs after a skipped SetUp too, when there is no frame yet. The grid is a child of the frame
  // and goes with it.
  void TearDown() override {
    if (frame != nullptr) frame->Destroy();
  }

  static void WriteIcons() {
    WriteInstalledTheme(
        {IconEntry("image/base/lock.png", kLockColour), IconEntry("image/base/delete.png", kDeleteColour)});
  }

  // Draws a renderer made with the installed theme.
  wxImage DrawCell(int iconKind, const wxString& text) {
    wxGridCellRenderer* renderer = MakeRenderer(iconKind, text);
    CellCanvas canvas(wxSize(200, 44));
    canvas.Draw(*grid, *renderer, kCell);
    // Grid renderers are reference counted and can't be deleted directly; this gives back the one
    // reference MakeRenderer handed over.
    renderer->DecRef();
    return canvas.Pixels();
  }

  static PvPdfItemGridCellRenderer* MakeRenderer(int iconKind, const wxString& text) {
    auto* renderer = new PvPdfItemGridCellRenderer;
    renderer->SetIconKind(iconKind);
    renderer->SetText(text);
    return renderer;
  }

  wxFrame* frame = nullptr;
  GsGrid* grid = nullptr;
};

struct IconCase {
  const char* name;
  int iconKind;
  wxColour expected;  // in the middle of the icon's place
};

void PrintTo(const IconCase& c, std::ostream* out) { *out << c.name; }

class PvPdfItemIconTest : public PvPdfItemGridCellRendererTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(PvPdfItemIconTest, DrawsTheIconOfItsKindFourPixelsInAndCentred) {
  WriteIcons();
  const wxImage pixels = DrawCell(GetParam().iconKind, wxString());

  EXPECT_EQ(PixelAt(pixels, kIconAt.x + kIconWidth / 2, kIconAt.y + kIconHeight / 2), GetParam().expected);
  // White stands for "no icon expected", so the whole canvas has to stay blank, not just the
  // middle of the icon's place.
  if (GetParam().expected == *wxWHITE) {
    EXPECT_TRUE(InkBounds(pixels, wxRect(0, 0, 200, 44)).IsEmpty());
  } else {
    EXPECT_EQ(InkBounds(pixels, wxRect(0, 0, 200, 44)), wxRect(kIconAt, wxSize(kIconWidth, kIconHeight)));
    EXPECT_EQ(PixelAt(pixels, kIconAt.x, kIconAt.y), *wxWHITE) << "the icon's see-through corner";
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PvPdfItemIconTest,
                         ::testing::Values(IconCase{"NoIcon", 0, *wxWHITE}, IconCase{"Lock", 1, kLockColour},
                                           IconCase{"Delete", 2, kDeleteColour}, IconCase{"UnknownKind", 7, *wxWHITE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PvPdfItemGridCellRendererTest, TextStartsEightPixelsRightOfTheIconsPlaceWithOrWithoutAnIcon) {
  WriteIcons();
  for (int iconKind : {0, 1}) {
    const wxImage pixels = DrawCell(iconKind, "Hello");
    // Starts right after the icon, at column 26, so that the icon's own pixels aren't taken for
    // text.
    const wxRect textArea(kIconAt.x + kIconWidth, kCell.y, kCell.GetRight() - kIconAt.x - kIconWidth, kCell.height);
    const wxRect ink = InkBounds(pixels, textArea);
    ASSERT_FALSE(ink.IsEmpty()) << "icon kind " << iconKind;
    // The 8 pixels count from the cell's edge plus the icon width, 10 + 12 + 8 = 30, not from the
    // icon's right side. Up to 3 more allow for the blank space in front of the letter H.
    EXPECT_GE(ink.x, kCell.x + kIconWidth + 8) << "icon kind " << iconKind;
    EXPECT_LE(ink.x, kCell.x + kIconWidth + 8 + 3) << "icon kind " << iconKind;
    EXPECT_NEAR((ink.GetTop() + ink.GetBottom()) / 2.0, kCell.y + kCell.height / 2.0, 3) << "icon kind " << iconKind;
  }
}

TEST_F(PvPdfItemGridCellRendererTest, WithoutThemeImagesTheTextStartsEightPixelsIn) {
  WriteInstalledTheme({});
  // Asks for the lock icon, yet without an image no width is reserved for it: the text moves from
  // column 30 to 18.
  const wxImage pixels = DrawCell(1, "Hello");

  const wxRect ink = InkBounds(pixels, wxRect(0, 0, 200, 44));
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_GE(ink.x, kCell.x + 8);
  EXPECT_LE(ink.x, kCell.x + 8 + 3);
}

TEST_F(PvPdfItemGridCellRendererTest, ALongTextIsClippedAtTheCellAndTheGridsClippingIsKept) {
  WriteIcons();
  wxGridCellRenderer* renderer = MakeRenderer(1, wxString('W', 80));
  CellCanvas canvas(wxSize(200, 44));
  // Wider than the cell, which ends at column 159, so columns 160 to 189 would show ink if the
  // renderer relied on the grid's clipping alone.
  const wxRect gridClip(0, 0, 190, 44);
  canvas.Dc().SetClippingRegion(gridClip);

  canvas.Draw(*grid, *renderer, kCell);
  renderer->DecRef();

  wxRect clipAfter;
  // The renderer has to put back the region it found; merely removing its own would leave later
  // drawing unclipped.
  EXPECT_TRUE(canvas.Dc().GetClippingBox(clipAfter));
  EXPECT_EQ(clipAfter, gridClip);
  const wxImage pixels = canvas.Pixels();
  // Ink in the cell's last columns shows that the text really reached the edge, without which the
  // next check would prove nothing.
  EXPECT_FALSE(InkBounds(pixels, wxRect(kCell.GetRight() - 10, kCell.y, 10, kCell.height)).IsEmpty());
  EXPECT_TRUE(InkBounds(pixels, wxRect(kCell.GetRight() + 1, 0, 200 - kCell.GetRight() - 1, 44)).IsEmpty());
}

}  // namespace
