/*
 * Tests the toolbar of the running main window: where its buttons stand, what they open and what
 * it paints. The fixture writes the standard install, runs the program's start-up and then looks
 * the toolbar up by id, so its tests work on the real window tree. Painting is checked by letting
 * the toolbar draw into a bitmap and comparing pixels with the sizes and colours in test_theme,
 * from which the theme files are built too. The brand-stripping cases work on plain strings and
 * need no window.
 */
#include "window/pv_toolbar.h"

#include <gtest/gtest.h>
#include <wx/settings.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "util/face_layout.h"
#include "util/image_util.h"
#include "window/main_frame_z_evarer_ududav.h"
#include "window_test_support.h"

namespace {

struct ProductTextCase {
  const char* title;
  const char* brand;
  const char* text;
};

void PrintTo(const ProductTextCase& c, std::ostream* out) { *out << '"' << c.title << "\" less \"" << c.brand << '"'; }

class ProductTextTest : public ::testing::TestWithParam<ProductTextCase> {};

TEST_P(ProductTextTest, DropsTheBrandOnlyAtTheStart) {
  EXPECT_EQ(PvToolbar::ProductText(GetParam().title, GetParam().brand), GetParam().text);
}

// The space after a dropped brand goes too, so "Velmora Quillbox" gives "Quillbox"; a title that
// is just the brand gives an empty text.
INSTANTIATE_TEST_SUITE_P(Titles, ProductTextTest,
                         ::testing::Values(ProductTextCase{"Velmora Quillbox", "Velmora", "Quillbox"},
                                           ProductTextCase{"Quillbox by Velmora", "Velmora", "Quillbox by Velmora"},
                                           ProductTextCase{"Quillbox", "Velmora", "Quillbox"},
                                           ProductTextCase{"Velmora", "Velmora", ""}));

class ToolbarTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // A skip in the base SetUp returns only from that function, so without this check start-up
    // would go on with no display.
    if (IsSkipped()) return;
    // The files have to be in place before Start, because start-up works on what the install
    // folder holds.
    install.WriteStandard();
    ASSERT_NE(Start(), nullptr);
    toolbar = Child<PvToolbar>(MainFrameZEvarerUdudav::kToolbarId);
    ASSERT_NE(toolbar, nullptr);
  }

  wxImage Drawn() const {
    return DrawnImage(toolbar->GetSize(), [this](wxDC& dc) { toolbar->Draw(dc); });
  }

  PvToolbar* toolbar = nullptr;
};

TEST_F(ToolbarTest, HelpAndHomeStandAtTheBottomRight) {
  using namespace test_theme;
  // With the theme's sizes, y is 80 - 24 - 2 = 54, help begins at x 800 - 30 - 4 = 766 and home at
  // 766 - 34 = 732, so the two touch.
  const int y = kToolbarHeight - kToolButtonHeight - 2;
  wxWindow* help = toolbar->FindWindow(PvToolbar::kHelpButtonId);
  wxWindow* home = toolbar->FindWindow(PvToolbar::kHomeButtonId);
  ASSERT_NE(help, nullptr);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(help->GetRect(), wxRect(kWidth - kHelpWidth - 4, y, kHelpWidth, kToolButtonHeight));
  EXPECT_EQ(home->GetRect(), wxRect(kWidth - kHelpWidth - 4 - kHomeWidth, y, kHomeWidth, kToolButtonHeight));
}

TEST_F(ToolbarTest, HelpAndHomeOpenTheOptionsAddresses) {
  const std::pair<int, const char*> cases[] = {{PvToolbar::kHelpButtonId, "file:///opt/quillbox/help/index.html"},
                                               {PvToolbar::kHomeButtonId, "https://velmora.test/quillbox"}};
  for (const auto& [id, address] : cases) {
    // A new log for each button keeps the addresses apart and puts the previous launcher back at
    // the end of the round.
    BrowserLog browser;
    wxWindow* button = toolbar->FindWindow(id);
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(browser.addresses, std::vector<std::string>{address}) << "button " << id;
  }
}

// The rows and columns where `image` has exactly `colour`, as a box.
wxRect BoxOfColour(const wxImage& image, const wxRect& area, const testsupport::Pixel& colour) {
  // Stays empty when no pixel matches, which callers test with IsEmpty. Smoothed glyph edges have
  // mixed colours and don't count, so the box of a text may be slightly smaller than the text.
  wxRect box;
  for (int y = area.y; y < area.GetBottom() + 1; ++y)
    for (int x = area.x; x < area.GetRight() + 1; ++x)
      if (image.GetRed(x, y) == colour.red && image.GetGreen(x, y) == colour.green &&
          image.GetBlue(x, y) == colour.blue)
        box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
  return box;
}

TEST_F(ToolbarTest, PaintsBackgroundIconAndBothTextsInTheLayoutsColour) {
  using namespace test_theme;
  const wxImage drawn = Drawn();
  // The background piece: the gradient shifted by the toolbar's y.
  EXPECT_EQ(drawn.GetRed(700, 5), 700 % 256);
  // Toolbar row 5 lies on row 30 + 5 = 35 of the frame's background, while x is not shifted: red
  // is 700 % 256 = 188.
  EXPECT_EQ(drawn.GetGreen(700, 5), kToolbarY + 5);
  // The icon at x 20, centred vertically.
  const wxRect icon = BoxOfColour(drawn, wxRect(0, 0, 100, kToolbarHeight), kIconColour);
  EXPECT_EQ(icon, wxRect(20, (kToolbarHeight - kIconSize) / 2, kIconSize, kIconSize));

  const wxRect texts(100, 0, 500, kToolbarHeight);
  const wxRect text = BoxOfColour(drawn, texts, kTextColour);
  ASSERT_FALSE(text.IsEmpty()) << "texts drawn in the layout's colour";
  EXPECT_GE(text.y, 8) << "the brand starts at y 8";
  EXPECT_LE(text.GetBottom(), kToolbarHeight - 8 - 1) << "the product name ends 8 pixels above the bottom";
  EXPECT_GE(text.x, 100);

  // A new colour in the layout shows at the next paint, in both texts.
  (*FaceLayoutMap)["/face/toolwindow/textcolour"]->x = 250;
  // The textcolour entry holds red in x, green in y and blue in width, so changing x from 10 to
  // 250 alters red alone.
  const testsupport::Pixel changed{250, kTextColour.green, kTextColour.blue, 255};
  const wxImage again = Drawn();
  EXPECT_TRUE(BoxOfColour(again, texts, kTextColour).IsEmpty());
  // Rows 0 to 25 can hold just the brand and rows 40 to 79 just the product name, so one
  // recoloured text can't pass for both.
  const wxRect brand = BoxOfColour(again, wxRect(100, 0, 500, 26), changed);
  const wxRect product = BoxOfColour(again, wxRect(100, 40, 500, 40), changed);
  EXPECT_FALSE(brand.IsEmpty());
  EXPECT_FALSE(product.IsEmpty());
}

// The expected picture is painted with the same toolkit and fonts, so the comparison holds
// whatever way this machine renders text.
TEST_F(ToolbarTest, TheProductNameEndsEightAboveTheBottomAndTheBrandStartsAtEightEachInItsSize) {
  using namespace test_theme;
  const std::unique_ptr<wxBitmap> frameImage(ImageUtil::NewThemeBitmap("image/base/bg.png", wxBITMAP_TYPE_PNG));
  ASSERT_NE(frameImage, nullptr);
  const wxBitmap piece = frameImage->GetSubBitmap(wxRect(0, kToolbarY, kWidth, kToolbarHeight));
  // The product name in Arial 20 points bold, its line's bottom 8 pixels
  // above the toolbar's; the brand at (100, 8) in the desktop's font at the
  // layout's 11 points, normal.
  const wxFont productFont(20, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Arial",
                           wxFONTENCODING_ISO8859_1);
  wxFont brandFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  brandFont.SetPointSize(11);
  brandFont.SetWeight(wxFONTWEIGHT_NORMAL);
  brandFont.SetStyle(wxFONTSTYLE_NORMAL);
  const wxImage expected = DrawnImage(toolbar->GetSize(), [&](wxDC& dc) {
    dc.DrawBitmap(piece, 0, 0, false);
    dc.SetTextForeground(wxColour(kTextColour.red, kTextColour.green, kTextColour.blue));
    dc.SetFont(productFont);
    // DrawText takes the top of the line, so the height is subtracted from 80 - 8 = 72; the font
    // must already be selected, as GetTextExtent measures with the current one.
    dc.DrawText("Quillbox", 100, kToolbarHeight - 8 - dc.GetTextExtent("Quillbox").GetHeight());
    dc.SetFont(brandFont);
    dc.DrawText("Velmora", 100, 8);
  });

  // Right of the icon, the toolbar shows just that.
  const wxRect texts(20 + kIconSize, 0, kWidth - 20 - kIconSize, kToolbarHeight);
  // The area runs from x 60 to 799 and so covers the places of both buttons. The expected picture
  // has none there: they are child windows, not part of what Draw paints.
  EXPECT_EQ(DifferentPixels(Drawn(), expected, texts), 0);
}

}  // namespace
