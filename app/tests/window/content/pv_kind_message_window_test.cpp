#include "window/content/pv_kind_message_window.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/theme_files.h"
#include "toolkit_setup.h"
#include "window/cell_canvas.h"
#include "window/installed_theme.h"

namespace {

using testsupport::BubblePart;

// Bubble images 200 wide, so the text runs 168 pixels; a centre tile of 7
// rows, so that centre heights rarely fill whole tiles.
const testsupport::BubbleImageSizes kBubbles{200, 20, 7, 12};
// Outgoing text starts 10 pixels inside its bubble and incoming text 22, and the other of the two
// amounts stays free on the far side. An outgoing bubble at 120 has text from 130 up to 298 and
// ends at 320.
constexpr int kTextWidth = 200 - 10 - 22;

struct Said {
  bool outgoing;
  std::string text;  // UTF-8
};

// Builds the messages in the order given. Message 30, for example, is dated day 1 + 30 % 28 = 3 at
// minute 30, so neighbouring messages carry different dates and a bubble with the wrong header is
// noticed.
std::unique_ptr<Sms> Conversation(const std::vector<Said>& messages) {
  auto conversation = std::make_unique<Sms>();
  for (size_t i = 0; i < messages.size(); ++i) {
    auto* message = new Message;
    message->type = messages[i].outgoing ? 1 : 0;
    message->text = wxString::FromUTF8(messages[i].text.c_str());
    message->date = wxString::Format("2014-03-%02d 10:%02d:00", 1 + static_cast<int>(i) % 28, static_cast<int>(i) % 60);
    conversation->message.push_back(message);
  }
  return conversation;
}

// The row counts within a tile and matters for the centre image; the checks of the top and bottom
// images leave it at 0.
wxColour Colour(bool outgoing, BubblePart part, int row = 0) {
  const testsupport::Pixel p = testsupport::BubblePixel(outgoing, part, row);
  return wxColour(p.red, p.green, p.blue);
}

class PvKindMessageWindowTest : public ::testing::Test {
 protected:
  // The skip leaves the frame null, which TearDown allows for. The frame stays hidden here; most
  // checks paint into a canvas and need no window on the screen.
  void SetUp() override {
    if (!HasGuiApp()) GTEST_SKIP() << "needs a display";
    WriteInstalledTheme(testsupport::BubbleImageEntries(kBubbles));
    frame = new wxFrame(nullptr, wxID_ANY, "conversation", wxDefaultPosition, wxSize(700, 500));
  }

  // Destroying the frame also destroys the views made as its children, so no test deletes its
  // view.
  void TearDown() override {
    if (frame != nullptr) frame->Destroy();
  }

  // Smaller than the area it scrolls, whose size it then reports.
  PvKindMessageWindow* MakeView() { return new PvKindMessageWindow(frame, -1, wxPoint(0, 0), wxSize(300, 80)); }

  // The whole scrolled area as the view paints it, from `area` only.
  static wxImage Paint(const PvKindMessageWindow& view, const wxRect* area = nullptr) {
    // The canvas has the size of the whole scrolled area, so a bubble's coordinates can be used
    // directly as pixel positions, without any scroll offset.
    const wxSize size = view.GetVirtualSize();
    CellCanvas canvas(size);
    view.PaintBubbles(canvas.Dc(), area != nullptr ? *area : wxRect(size));
    return canvas.Pixels();
  }

  // The leftmost pixel of the bubble's centre, rows [top, top + height),
  // that is not the centre image's; -1 when there is none.
  static int LeftmostInkOnCentre(const wxImage& pixels, const MessageShow& b, int top, int height) {
    int leftmost = -1;
    // Goes row by row because the centre's colour changes with the tile row: ten rows below the
    // centre's top, the background to ignore is that of tile row 10 % 7 = 3. One colour for the
    // whole band would report the tile itself as ink.
    for (int y = top; y < top + height; ++y) {
      const wxRect ink = InkBounds(pixels, wxRect(b.centerX, y, kBubbles.width, 1),
                                   Colour(b.outgoing != 0, BubblePart::Center, (y - b.centerY) % 7));
      if (!ink.IsEmpty() && (leftmost == -1 || ink.x < leftmost)) leftmost = ink.x;
    }
    return leftmost;
  }

  wxFrame* frame = nullptr;
};

// Follows the stacking from bubble to bubble. With a line height of 15, the first bubble starts at
// 20, its centre at 40 and is 10 + 1 * 21 = 31 high, its bottom image starts at 71, and the next
// bubble at 71 + 12 + 20 = 103.
TEST_F(PvKindMessageWindowTest, BubblesStackFromTwentyDownOnTheirSidesAndTheAreaEndsAHundredBelow) {
  PvKindMessageWindow* view = MakeView();
  const auto conversation = Conversation({{true, "Hello"},
                                          {false, "first line\nsecond line\nthird"},
                                          {false, "a reply long enough to need more than one line in its bubble"},
                                          {true, "ok"}});

  view->ShowConversation(conversation.get());

  const std::vector<MessageShow*>& bubbles = view->GetBubbles();
  ASSERT_EQ(bubbles.size(), 4u);
  // Only the third text is left to the font to break, so its exact count can't be stated.
  const std::vector<size_t> lineCounts = {1, 3, 0, 1};  // 0: wrapped, so more than one
  int top = 20;
  for (size_t i = 0; i < bubbles.size(); ++i) {
    const MessageShow& b = *bubbles[i];
    const bool outgoing = i == 0 || i == 3;
    SCOPED_TRACE("bubble " + std::to_string(i));
    EXPECT_EQ(b.outgoing != 0, outgoing);
    EXPECT_EQ(b.topX, outgoing ? 120 : 2);
    EXPECT_EQ(b.topX + b.textIndent, outgoing ? 130 : 24);
    EXPECT_EQ(b.topY, top);
    EXPECT_EQ(b.centerX, b.topX);
    EXPECT_EQ(b.bottomX, b.topX);
    EXPECT_EQ(b.centerY, b.topY + kBubbles.topHeight);
    EXPECT_EQ(b.lineHeight, view->GetCharHeight());
    if (lineCounts[i] != 0)
      EXPECT_EQ(b.lines.size(), lineCounts[i]);
    else
      EXPECT_GT(b.lines.size(), 1u);
    EXPECT_EQ(b.centerHeight, 10 + static_cast<int>(b.lines.size()) * (b.lineHeight + 6));
    EXPECT_EQ(b.bottomY, b.centerY + b.centerHeight);
    EXPECT_EQ(b.header, conversation->message[i]->date);
    // The expected top comes from the bubble just checked, so the 20 pixel gap is tested at any
    // font height.
    top = b.bottomY + kBubbles.bottomHeight + 20;
  }
  // The width stays 400 whatever the view's own size; the height leaves 100 pixels below the last
  // bottom image.
  EXPECT_EQ(view->GetVirtualSize(), wxSize(400, bubbles.back()->bottomY + kBubbles.bottomHeight + 100));
}

struct TextCase {
  const char* name;
  const char* text;  // UTF-8
  // A lower bound, since a wider font may need more lines than this.
  size_t minimumLines;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

// Takes over the display check, theme and frame of the base fixture and adds the parameter.
class PvKindMessageTextTest : public PvKindMessageWindowTest, public ::testing::WithParamInterface<TextCase> {};

// Two promises together: no line is wider than the space inside the bubble, and joining the lines
// gives back the text. The wrapping drops spaces at a break and the newlines themselves, so both
// are removed before the comparison.
TEST_P(PvKindMessageTextTest, LinesFitTheBubbleAndKeepEveryWord) {
  PvKindMessageWindow* view = MakeView();
  const auto conversation = Conversation({{false, GetParam().text}});

  view->ShowConversation(conversation.get());

  ASSERT_EQ(view->GetBubbles().size(), 1u);
  const wxArrayString& lines = view->GetBubbles()[0]->lines;
  EXPECT_GE(lines.size(), GetParam().minimumLines);
  wxString joined;
  for (const wxString& line : lines) {
    EXPECT_LE(view->GetTextExtent(line).GetWidth(), kTextWidth) << line;
    joined += line;
  }
  wxString expected = wxString::FromUTF8(GetParam().text);
  expected.Replace(" ", "");
  expected.Replace("\n", "");
  joined.Replace(" ", "");
  EXPECT_EQ(joined, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PvKindMessageTextTest,
    ::testing::Values(
        TextCase{"OneLine", "See you at eight", 1}, TextCase{"SeveralLines", "one\ntwo\nthree\nfour", 4},
        TextCase{"LongText",
                 "When you get to the station take the second exit and walk along the river until you see "
                 "the bridge, then call me",
                 3},
        TextCase{"LongWord", "https://example.org/a/very/long/address/without/any/spaces/in/it/at/all/index.html", 2},
        TextCase{"NonAscii",
                 "Gr\xC3\xBC\xC3\x9F"
                 "e aus M\xC3\xBCnchen, \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE"
                 "\xE6\x96\x87\xE5\xAD\x97 \xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 "
                 "\xCE\xBA\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1",
                 1},
        TextCase{"Emoji",
                 "\xF0\x9F\x98\x80 party \xF0\x9F\x8E\x89\xF0\x9F\x8E\x89 tonight \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"
                 " \xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7",
                 1},
        // A paragraph that opens in Arabic and goes on in Latin letters.
        TextCase{"RightToLeftFirst",
                 "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA7\xD9\x84\xD9\x85 "
                 "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D "
                 "Gr\xC3\xBC\xC3\x9F"
                 "e \xC2\xAB\xC3\xB1\xC2\xBB <b>&amp;</b> \"q\" 'a' long text segment; long text segment; long text "
                 "segment; long text segment; long text segment; long text segment END",
                 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PvKindMessageWindowTest, PaintsEachSideAtItsPlaceWithTheCentreTiledFromTheTop) {
  PvKindMessageWindow* view = MakeView();
  const auto conversation = Conversation({{true, "outgoing text"}, {false, "incoming text\nand more"}});
  view->ShowConversation(conversation.get());

  const wxImage pixels = Paint(*view);

  for (const MessageShow* b : view->GetBubbles()) {
    const bool out = b->outgoing != 0;
    SCOPED_TRACE(out ? "outgoing" : "incoming");
    EXPECT_EQ(PixelAt(pixels, b->topX, b->topY), Colour(out, BubblePart::Top));
    EXPECT_EQ(PixelAt(pixels, b->topX - 1, b->topY), *wxWHITE);
    EXPECT_EQ(PixelAt(pixels, b->topX + kBubbles.width - 1, b->topY), Colour(out, BubblePart::Top));
    EXPECT_EQ(PixelAt(pixels, b->topX + kBubbles.width, b->topY), *wxWHITE);
    EXPECT_EQ(PixelAt(pixels, b->topX, b->topY - 1), *wxWHITE);
    for (int y = 0; y < b->centerHeight; ++y)
      ASSERT_EQ(PixelAt(pixels, b->centerX + 2, b->centerY + y), Colour(out, BubblePart::Center, y % 7)) << "row " << y;
    for (int y = 0; y < kBubbles.bottomHeight; ++y)
      ASSERT_EQ(PixelAt(pixels, b->bottomX + 2, b->bottomY + y), Colour(out, BubblePart::Bottom));
    EXPECT_EQ(PixelAt(pixels, b->bottomX + 2, b->bottomY + kBubbles.bottomHeight), *wxWHITE);

    const int textX = b->topX + b->textIndent;
    const wxRect date =
        InkBounds(pixels, wxRect(b->topX, b->topY, kBubbles.width, kBubbles.topHeight), Colour(out, BubblePart::Top));
    ASSERT_FALSE(date.IsEmpty());
    // Its ink where the same text drawn at the indent, 2 pixels below the
    // bubble's top, puts it.
    CellCanvas alone(wxSize(kBubbles.width, kBubbles.topHeight + 20));
    alone.Dc().SetFont(view->GetFont());
    alone.Dc().DrawText(b->header, 0, 0);
    const wxRect ink = InkBounds(alone.Pixels(), wxRect(0, 0, kBubbles.width, kBubbles.topHeight + 20));
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_EQ(date.GetPosition(), wxPoint(textX, b->topY + 2) + ink.GetPosition());
    // Each line in its band, the first one 10 pixels below the top image.
    for (size_t k = 0; k < b->lines.size(); ++k) {
      const int lineTop = b->centerY + 10 + static_cast<int>(k) * (b->lineHeight + 6);
      const int leftmost = LeftmostInkOnCentre(pixels, *b, lineTop, b->lineHeight);
      EXPECT_GE(leftmost, textX) << "line " << k;
      EXPECT_LE(leftmost, textX + 3) << "line " << k;
    }
    EXPECT_EQ(LeftmostInkOnCentre(pixels, *b, b->centerY, 10), -1) << "above the first line";
  }
}

// A repaint of only part of the area must fit seamlessly to what is already there. The area starts
// three rows into one bubble's centre, so tiles counted from the area's edge and not from the
// bubble would come out shifted.
TEST_F(PvKindMessageWindowTest, PaintingPartOfTheAreaShowsTheSameThereAsPaintingAll) {
  PvKindMessageWindow* view = MakeView();
  std::vector<Said> said;
  for (int i = 0; i < 12; ++i) said.push_back({i % 3 == 0, "message number " + std::to_string(i) + " of twelve"});
  const auto conversation = Conversation(said);
  view->ShowConversation(conversation.get());
  const std::vector<MessageShow*>& bubbles = view->GetBubbles();
  // From inside the fourth bubble's centre to inside the seventh's.
  const wxRect area(0, bubbles[3]->centerY + 3, 400, bubbles[6]->centerY + 5 - bubbles[3]->centerY - 3);

  const wxImage all = Paint(*view);
  const wxImage part = Paint(*view, &area);

  for (int y = 0; y < all.GetHeight(); ++y)
    for (int x = 0; x < all.GetWidth(); ++x)
      if (area.Contains(x, y)) {
        // Only pixels inside the area are compared; outside it the partial painting is free to
        // leave the canvas white.
        ASSERT_EQ(PixelAt(part, x, y), PixelAt(all, x, y)) << x << ", " << y;
      }
  EXPECT_EQ(PixelAt(part, bubbles[0]->topX, bubbles[0]->topY), *wxWHITE) << "a bubble out of the area";
}

// With no bubbles only the 100 pixel margin remains, so the height drops from its starting value
// of 800.
TEST_F(PvKindMessageWindowTest, AnEmptyConversationLeavesAFourHundredByHundredWhiteArea) {
  PvKindMessageWindow* view = MakeView();
  EXPECT_EQ(view->GetVirtualSize(), wxSize(400, 800)) << "before any conversation";
  const auto empty = Conversation({});

  view->ShowConversation(empty.get());

  EXPECT_TRUE(view->GetBubbles().empty());
  EXPECT_EQ(view->GetVirtualSize(), wxSize(400, 100));
  EXPECT_TRUE(InkBounds(Paint(*view), wxRect(0, 0, 400, 100)).IsEmpty());
}

// The second layout must begin at 20 again and must not continue below the first conversation's
// bubbles, and the scrolled height shrinks with it.
TEST_F(PvKindMessageWindowTest, ASecondConversationReplacesTheFirstFromTheTop) {
  PvKindMessageWindow* view = MakeView();
  const auto first = Conversation({{true, "one"}, {false, "two"}, {true, "three"}});
  const auto second = Conversation({{false, "only"}});

  view->ShowConversation(first.get());
  view->ShowConversation(second.get());

  ASSERT_EQ(view->GetBubbles().size(), 1u);
  EXPECT_EQ(view->GetBubbles()[0]->topY, 20);
  EXPECT_EQ(view->GetBubbles()[0]->topX, 2);
  EXPECT_EQ(view->GetVirtualSize().y, view->GetBubbles()[0]->bottomY + kBubbles.bottomHeight + 100);
}

// Unlike showing an empty conversation, clearing leaves the scrolled size alone and removes only
// the bubbles.
TEST_F(PvKindMessageWindowTest, ClearedViewPaintsNothingAndKeepsItsSize) {
  PvKindMessageWindow* view = MakeView();
  const auto conversation = Conversation({{true, "one"}, {false, "two"}});
  view->ShowConversation(conversation.get());
  const wxSize size = view->GetVirtualSize();

  view->Clear();

  EXPECT_TRUE(view->GetBubbles().empty());
  EXPECT_EQ(view->GetVirtualSize(), size);
  EXPECT_TRUE(InkBounds(Paint(*view), wxRect(size)).IsEmpty());
}

class PvKindMessageMissingImageTest : public PvKindMessageWindowTest,
                                      public ::testing::WithParamInterface<const char*> {};

TEST_P(PvKindMessageMissingImageTest, LaysOutNothingWithoutAllSixBubbleImages) {
  std::vector<testsupport::ZipEntry> entries = testsupport::BubbleImageEntries(kBubbles);
  // The entry stays in the theme under its name but its bytes can't be decoded as an image, so it
  // is the loading that fails and not the lookup.
  for (testsupport::ZipEntry& entry : entries)
    if (entry.name == GetParam()) entry.bytes = "not a picture";
  // Replaces the theme written by SetUp, and does so before the view is made.
  WriteInstalledTheme(entries);
  PvKindMessageWindow* view = MakeView();
  // One message on each side: a single bad image, whichever side it belongs to, must suppress the
  // bubbles of both.
  const auto conversation = Conversation({{true, "one"}, {false, "two"}});

  view->ShowConversation(conversation.get());
  view->Update();

  EXPECT_TRUE(view->GetBubbles().empty());
  EXPECT_EQ(view->GetVirtualSize(), wxSize(400, 100));
}

INSTANTIATE_TEST_SUITE_P(Images, PvKindMessageMissingImageTest,
                         ::testing::Values("image/content/message/incoming_center.png",
                                           "image/content/message/outgoing_top.png",
                                           "image/content/message/outgoing_bottom.png"));

TEST_F(PvKindMessageWindowTest, AShownViewPaintsAConversationScrolledToItsEnd) {
  PvKindMessageWindow* view = MakeView();
  std::vector<Said> said;
  for (int i = 0; i < 40; ++i) said.push_back({i % 2 == 0, "line " + std::to_string(i)});
  const auto conversation = Conversation(said);
  frame->Show();
  view->ShowConversation(conversation.get());

  // Asks for more than is possible; the window stops where the end of the area meets the lower
  // edge of its client area.
  view->Scroll(0, view->GetVirtualSize().y);
  view->Update();
  wxYield();

  const int lastBottom = view->GetBubbles().back()->bottomY + kBubbles.bottomHeight;
  // The view start is added to a pixel height without conversion, which holds because the view
  // scrolls in steps of one pixel.
  EXPECT_EQ(view->GetViewStart().y + view->GetClientSize().y, lastBottom + 100) << "the last bubble is in view";
}

}  // namespace
