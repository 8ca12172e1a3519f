#include "window/control/rk_hyperlink_ctrl.h"

#include <gtest/gtest.h>
#include <wx/cursor.h>
#include <wx/image.h>

#include <string>
#include <vector>

#include "browser_recorder.h"
#include "control_test_window.h"

namespace {

const char kLabel[] = "Click here to product page";
const char kProductPage[] = "https://www.velmora.example/quillbox";

// Accepts shades around pure blue, as smoothed text has blended edges. White fails on red and
// green, and the yellowish piece used below fails on blue, 120.
bool IsBluish(const wxImage& image, int x, int y) {
  return image.GetBlue(x, y) > 150 && image.GetRed(x, y) < 110 && image.GetGreen(x, y) < 110;
}

// The longest run of bluish pixels in any row: an underline runs nearly
// the whole width, a letter never does.
int LongestBluishRun(const wxBitmap& bitmap) {
  const wxImage image = bitmap.ConvertToImage();
  int longest = 0;
  for (int y = 0; y < image.GetHeight(); ++y) {
    int run = 0;
    for (int x = 0; x < image.GetWidth(); ++x) {
      // Any other pixel starts the count again: blue, blue, white, blue gives 2, not 3.
      run = IsBluish(image, x, y) ? run + 1 : 0;
      if (run > longest) longest = run;
    }
  }
  return longest;
}

class HyperlinkTest : public ControlWindowTest {
 protected:
  RkHyperlinkCtrl* MakeLink(const wxString& url = kProductPage) {
    auto* link = new RkHyperlinkCtrl;
    EXPECT_TRUE(link->Create(frame, -1, kLabel, url, wxPoint(40, 30)));
    return link;
  }

  static wxBitmap Painted(RkHyperlinkCtrl* link) {
    const wxSize size = link->GetSize();
    // The background has to come first, or it would cover the label.
    return Render(size.x, size.y, *wxWHITE, [link](wxDC& dc) {
      link->DrawBackground(dc);
      link->DrawLabel(dc);
    });
  }
};

TEST_F(HyperlinkTest, IsBlueUnderlinedAndAsLargeAsItsLabel) {
  RkHyperlinkCtrl* link = MakeLink();

  EXPECT_EQ(link->GetForegroundColour(), *wxBLUE);
  EXPECT_TRUE(link->GetFont().GetUnderlined());
  // The control was given a position but no size, so the size can come only from the label in its
  // underlined font.
  EXPECT_EQ(link->GetRect(), wxRect(wxPoint(40, 30), TextExtentInBitmap(kLabel, link->GetFont())));
  EXPECT_STREQ(link->GetClassInfo()->GetClassName(), L"RkHyperlinkCtrl");
}

TEST_F(HyperlinkTest, ANewFontRefitsItToTheLabel) {
  RkHyperlinkCtrl* link = MakeLink();
  const wxSize before = link->GetSize();
  wxFont font = ArialFont(18);
  font.SetUnderlined(true);

  // Setting the font is enough: the control refits itself, with no separate call, and keeps its
  // top left corner.
  link->SetFont(font);

  EXPECT_EQ(link->GetSize(), TextExtentInBitmap(kLabel, font));
  EXPECT_GT(link->GetSize().x, before.x);
  EXPECT_EQ(link->GetPosition(), wxPoint(40, 30));
}

TEST_F(HyperlinkTest, PaintsItsLabelUnderlinedInBlue) {
  RkHyperlinkCtrl* link = MakeLink();
  wxFont font = ArialFont(12);
  font.SetUnderlined(true);
  link->SetFont(font);

  const wxBitmap painted = Painted(link);

  // Three quarters of the width leaves room for blank margins at the ends of the line, yet is far
  // more than a letter could fill.
  EXPECT_GT(LongestBluishRun(painted), painted.GetWidth() * 3 / 4);
  // Transparent text background: the white under the letters stays.
  EXPECT_GT(CountPixels(painted, *wxWHITE), painted.GetWidth() * painted.GetHeight() / 2);
}

TEST_F(HyperlinkTest, PaintsTheBackgroundPieceItOwnsWithoutItsMask) {
  RkHyperlinkCtrl* link = MakeLink();
  const wxSize size = link->GetSize();
  const wxColour piece(250, 230, 120);
  // Both pieces are passed as raw pointers and never deleted here, because the control takes them
  // over.
  link->SetBackgroundBitmap(NewSolidBitmap(size.x, size.y, *wxBLACK));
  // The first piece is released when a second one takes its place.
  link->SetBackgroundBitmap(NewSolidBitmap(size.x, size.y, piece, Corner::kMasked));

  const wxBitmap painted = Painted(link);

  // The masked corner shows the mask colour itself, which means the piece is copied as a plain
  // rectangle. Drawn with its mask, it would let the white fill through.
  EXPECT_EQ(PixelAt(painted, 0, 0), kMaskColour);
  EXPECT_EQ(PixelAt(painted, size.x - 1, 1), piece);
  // Black was the first piece's colour, so a single such pixel would mean that it is still being
  // used.
  EXPECT_EQ(CountPixels(painted, *wxBLACK), 0);
}

TEST_F(HyperlinkTest, ShowsItsPieceAndBlueLabelOnScreen) {
  RkHyperlinkCtrl* link = MakeLink();
  const wxSize size = link->GetSize();
  const wxColour piece(250, 230, 120);
  link->SetBackgroundBitmap(NewSolidBitmap(size.x, size.y, piece));

  PaintOnScreen(frame);
  const wxBitmap shown = CaptureOnScreen(link);

  // The piece isn't bluish, so the run can only come from the label and its underline.
  EXPECT_GT(LongestBluishRun(shown), size.x * 3 / 4);
  EXPECT_GT(CountPixels(shown, piece), size.x * size.y / 2);
}

TEST_F(HyperlinkTest, WithoutAUsableBackgroundPieceNothingIsDrawnUnderTheLabel) {
  RkHyperlinkCtrl* link = MakeLink();
  const wxColour fill(0, 255, 0);

  // Null and an empty bitmap both count as no background. The fill must survive in all 8 * 8 = 64
  // pixels.
  for (wxBitmap* piece : {static_cast<wxBitmap*>(nullptr), new wxBitmap()}) {
    link->SetBackgroundBitmap(piece);
    const wxBitmap painted = Render(8, 8, fill, [link](wxDC& dc) { link->DrawBackground(dc); });
    EXPECT_EQ(CountPixels(painted, fill), 64);
  }
}

TEST_F(HyperlinkTest, ShowsTheHandCursorOnlyWhileThePointerIsOverIt) {
  RkHyperlinkCtrl* link = MakeLink();
  // The display keeps one cursor of each stock shape.
  const wxCursor hand(wxCURSOR_HAND);
  ASSERT_NE(hand.GetCursor(), wxCursor(wxCURSOR_ARROW).GetCursor());

  for (int visit = 0; visit < 3; ++visit) {
    SendMouse(link, wxEVT_ENTER_WINDOW);
    EXPECT_EQ(link->GetCursor().GetCursor(), hand.GetCursor()) << "the hand";
    SendMouse(link, wxEVT_LEAVE_WINDOW);
    EXPECT_FALSE(link->GetCursor().IsOk());
  }
}

struct ClickCase {
  std::string url;
  bool opened;
};

// The quotes keep the empty address visible in test output.
void PrintTo(const ClickCase& c, std::ostream* out) { *out << '"' << c.url << '"'; }

class HyperlinkClickTest : public HyperlinkTest, public ::testing::WithParamInterface<ClickCase> {};

// Web and file addresses reach the browser; an empty one, a script and a bare path without a
// scheme are dropped silently.
TEST_P(HyperlinkClickTest, EachClickOpensASafeAddressInTheBrowser) {
  const ClickCase& c = GetParam();
  // Has to exist before the first click, so that the addresses end up in its list.
  BrowserRecorder browser;
  RkHyperlinkCtrl* link = MakeLink(wxString::FromUTF8(c.url.c_str()));
  const wxSize size = link->GetSize();

  // Press, release, press must give two openings: the press is what counts, and the release adds
  // none.
  SendMouse(link, wxEVT_LEFT_DOWN, wxPoint(3, 3), true);
  SendMouse(link, wxEVT_LEFT_UP, wxPoint(3, 3));
  SendMouse(link, wxEVT_LEFT_DOWN, wxPoint(3, 3), true);

  EXPECT_EQ(browser.addresses, c.opened ? std::vector<std::string>(2, c.url) : std::vector<std::string>{});
  // Clicking must not make the control refit or otherwise change its size.
  EXPECT_EQ(link->GetSize(), size);
}

INSTANTIATE_TEST_SUITE_P(Addresses, HyperlinkClickTest,
                         ::testing::Values(ClickCase{kProductPage, true},
                                           ClickCase{"file:///opt/quillbox/help/index.html", true},
                                           ClickCase{"", false}, ClickCase{"javascript:alert(1)", false},
                                           ClickCase{"/usr/bin/xterm", false}));

}  // namespace
