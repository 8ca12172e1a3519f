/*
 * Exercises the image radio button, its natively drawn variant and the group that keeps one of
 * several selected. The fixture makes buttons as children of the test window and adds them to a
 * shared group, whose indexes follow the order of adding. Selection is changed by Select, SetValue
 * or a simulated click, then read back from both the buttons and the group, since the two must
 * agree. Size and drawing tests compare against text measured with the same font and against solid
 * colours that identify each image.
 */
#include "window/control/pv_radio_button.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/renderer.h>

#include <memory>
#include <string>
#include <vector>

#include "control_test_window.h"
#include "window/control/pv_native_radio_button.h"
#include "window/control/pv_radio_button_group.h"
#include "window/control/text_extent.h"

namespace {

// Distinct colours, so that a single pixel tells whether the normal image, the selected image, the
// background piece, the text or the bare fill is showing there.
const wxColour kNormal(200, 30, 30);
const wxColour kSelected(30, 180, 60);
const wxColour kPiece(250, 220, 40);
const wxColour kInk(20, 20, 160);
const wxColour kFill(255, 255, 255);

class RadioButtonTest : public ControlWindowTest {
 protected:
  // The bitmaps are freed when this returns, while the tests go on to draw the images, so the
  // button must not depend on these two objects staying alive. The size passed in, 300 by 90, is
  // deliberately unlike any fitted size.
  PvRadioButton* MakeButton(const wxString& label, const wxSize& normal = wxSize(16, 16),
                            const wxSize& selected = wxSize(16, 16), const wxPoint& pos = wxPoint(10, 10)) {
    std::unique_ptr<wxBitmap> normalImage(NewSolidBitmap(normal.x, normal.y, kNormal, Corner::kMasked));
    std::unique_ptr<wxBitmap> selectedImage(NewSolidBitmap(selected.x, selected.y, kSelected, Corner::kMasked));
    return new PvRadioButton(frame, wxID_ANY, *normalImage, *selectedImage, label, pos, wxSize(300, 90),
                             wxBORDER_NONE, wxDefaultValidator);
  }

  // Built in two steps and without images: the empty bitmaps leave the mark to the platform's
  // renderer.
  PvNativeRadioButton* MakeNativeButton(const wxString& label) {
    auto* button = new PvNativeRadioButton;
    EXPECT_TRUE(button->Create(frame, wxID_ANY, wxNullBitmap, wxNullBitmap, label, wxPoint(10, 40),
                               wxDefaultSize, wxBORDER_NONE, wxDefaultValidator));
    return button;
  }

  // Three buttons of a fresh group, one above the other.
  std::vector<PvRadioButton*> MakeGroup(int count = 3) {
    std::vector<PvRadioButton*> buttons;
    for (int i = 0; i < count; ++i) {
      buttons.push_back(MakeButton(wxString::Format("Choice %d", i), wxSize(16, 16), wxSize(16, 16),
                                   wxPoint(10, 10 + 24 * i)));
      // The position in the vector and the index in the group stay equal because both grow in the
      // same order; the tests use one for the other.
      group.Add(buttons.back());
    }
    return buttons;
  }

  static std::vector<bool> Values(const std::vector<PvRadioButton*>& buttons) {
    std::vector<bool> values;
    for (PvRadioButton* button : buttons) values.push_back(button->GetValue());
    return values;
  }

  PvRadioButtonGroup group;
};

struct SizeCase {
  std::string name;
  wxSize normal;
  wxSize selected;
  std::string label;
  int points;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class RadioButtonSizeTest : public RadioButtonTest, public ::testing::WithParamInterface<SizeCase> {};

// Whatever size it is given: the normal image, the spacing of 6 and the
// text side by side, as tall as the taller of image and text.
TEST_P(RadioButtonSizeTest, FollowsItsNormalImageAndText) {
  const SizeCase& c = GetParam();
  // The size must not depend on the selected image. In the TallerSelectedImage case that one is 24
  // by 48, but the width still counts 16 and the height is the larger of 16 and the text's.
  PvRadioButton* button = MakeButton(c.label, c.normal, c.selected);
  const wxFont font = ArialFont(c.points);
  button->SetFontAndFit(font);

  // An empty label adds neither width nor height, though the spacing remains: a 16 by 16 image
  // gives 16 + 6 + 0 = 22 by 16.
  const wxSize text = c.label.empty() ? wxSize(0, 0) : TextExtentInBitmap(c.label, font);
  EXPECT_EQ(button->GetSize(), wxSize(c.normal.x + 6 + text.x, std::max(c.normal.y, text.y)));
  EXPECT_EQ(button->GetSpacing(), 6);

  // Selected from here on, so the second size check also shows that the state doesn't change the
  // fit. The new spacing is followed by an explicit FitSize; the empty label then gives 26 instead
  // of 22.
  button->SetValue(true);
  button->SetSpacing(10);
  button->FitSize();
  EXPECT_EQ(button->GetSize(), wxSize(c.normal.x + 10 + text.x, std::max(c.normal.y, text.y)));
}

INSTANTIATE_TEST_SUITE_P(
    Contents, RadioButtonSizeTest,
    ::testing::Values(SizeCase{"EmptyLabel", {16, 16}, {16, 16}, "", 9},
                      SizeCase{"TextTallerThanImage", {10, 10}, {10, 10}, "Call History", 16},
                      SizeCase{"ImageTallerThanText", {20, 40}, {20, 40}, "Notes", 9},
                      SizeCase{"TallerSelectedImage", {16, 16}, {24, 48}, "Photos", 9}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

TEST_F(RadioButtonTest, ANativeButtonIsAsLargeAsTheMarkAndItsText) {
  const wxFont font = ArialFont(12);
  PvNativeRadioButton* button = MakeNativeButton("Voice Memos");
  button->SetFontAndFit(font);
  // The mark's size depends on the platform's theme, so it is asked for instead of written down.
  const wxSize mark = wxRendererNative::Get().GetCheckBoxSize(button);
  const wxSize text = TextExtentInBitmap("Voice Memos", font);
  // A zero mark would let the size check below pass without the mark having any part in it.
  ASSERT_GT(mark.x, 0);

  EXPECT_EQ(button->GetSize(), wxSize(mark.x + 6 + text.x, std::max(mark.y, text.y)));
  EXPECT_EQ(button->GetCurrentBitmap(), nullptr);
}

struct GroupCase {
  std::string name;
  std::vector<int> selections;  // Select calls, in order
  std::vector<bool> values;
  int selected;  // GetSelectedButton's index, -1 for none
};

void PrintTo(const GroupCase& c, std::ostream* out) { *out << c.name; }

class RadioGroupSelectTest : public RadioButtonTest, public ::testing::WithParamInterface<GroupCase> {};

// Indexes outside the group must be ignored, not treated as "select none": after 1, 3, -1, 99
// button 1 is still selected. Selecting the same index twice must not toggle it off.
TEST_P(RadioGroupSelectTest, LeavesOnlyTheLastSelectedButtonSelected) {
  const GroupCase& c = GetParam();
  const std::vector<PvRadioButton*> buttons = MakeGroup();

  for (int index : c.selections) group.Select(index);

  EXPECT_EQ(Values(buttons), c.values);
  // A negative index stands for no selection, and must not reach the vector.
  EXPECT_EQ(group.GetSelectedButton(), c.selected < 0 ? nullptr : buttons[c.selected]);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, RadioGroupSelectTest,
    ::testing::Values(GroupCase{"Fresh", {}, {false, false, false}, -1},
                      GroupCase{"TwoThenZero", {2, 0}, {true, false, false}, 0},
                      GroupCase{"SameTwice", {1, 1}, {false, true, false}, 1},
                      GroupCase{"EveryOne", {0, 1, 2}, {false, false, true}, 2},
                      GroupCase{"OutsideAfterOne", {1, 3, -1, 99}, {false, true, false}, 1},
                      GroupCase{"OnlyOutside", {-1, 3}, {false, false, false}, -1}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return info.param.name; });

TEST_F(RadioButtonTest, TheGroupFindsItsButtonsByIndexAndNothingOutside) {
  EXPECT_EQ(group.GetFirst(), nullptr);
  EXPECT_EQ(group.GetLast(), nullptr);
  EXPECT_EQ(group.GetButton(0), nullptr);
  // Selecting in an empty group has to be harmless and leave no selection behind.
  group.Select(0);
  EXPECT_EQ(group.GetSelectedButton(), nullptr);

  const std::vector<PvRadioButton*> buttons = MakeGroup();
  EXPECT_EQ(group.GetFirst(), buttons[0]);
  EXPECT_EQ(group.GetLast(), buttons[2]);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(group.GetButton(i), buttons[i]);
    EXPECT_EQ(buttons[i]->GetIndex(), i);
  }
  // One before the first, one past the last and one far beyond.
  for (int outside : {-1, 3, 1000}) EXPECT_EQ(group.GetButton(outside), nullptr) << outside;
}

TEST_F(RadioButtonTest, SettingValuesGoesThroughTheGroup) {
  const std::vector<PvRadioButton*> buttons = MakeGroup();

  // Selecting button 1 while 2 is on must clear 2, which works only if a button passes its new
  // value on to its group.
  buttons[2]->SetValue(true);
  buttons[1]->SetValue(true);
  EXPECT_EQ(Values(buttons), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(group.GetSelectedButton(), buttons[1]);

  // Cleared, the button leaves the group without a selection.
  buttons[1]->SetValue(false);
  EXPECT_EQ(Values(buttons), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(group.GetSelectedButton(), nullptr);
  buttons[0]->SetValue(true);
  EXPECT_EQ(Values(buttons), (std::vector<bool>{true, false, false}));
}

// Adding a button doesn't take over its state; InitSelection does that afterwards, and picks the
// earliest selected one, here 1 of 1 and 3.
TEST_F(RadioButtonTest, InitSelectionTakesTheFirstButtonAlreadySelected) {
  std::vector<PvRadioButton*> buttons;
  for (int i = 0; i < 4; ++i) buttons.push_back(MakeButton("Choice"));
  // Selected before they join: the group knows nothing of it yet.
  buttons[1]->SetValue(true);
  buttons[3]->SetValue(true);
  for (PvRadioButton* button : buttons) group.Add(button);
  EXPECT_EQ(group.GetSelectedButton(), nullptr);

  group.InitSelection();
  EXPECT_EQ(group.GetSelectedButton(), buttons[1]);
  // The group clears just the button it holds as selected. Button 1 goes off, but 3, never known
  // to the group as selected, stays on next to 2.
  group.Select(2);
  EXPECT_EQ(Values(buttons), (std::vector<bool>{false, false, true, true}));

  // With no button selected beforehand, InitSelection must not choose one by itself.
  PvRadioButtonGroup none;
  none.Add(MakeButton("Alone"));
  none.InitSelection();
  EXPECT_EQ(none.GetSelectedButton(), nullptr);
}

// Clicks, and the events the parent gets from them.
class RadioButtonClickTest : public RadioButtonTest {
 protected:
  void SetUp() override {
    RadioButtonTest::SetUp();
    // A skip in the base SetUp returns only from that function, so without this check the code
    // would go on to use a frame that may not exist.
    if (IsSkipped()) return;
    // The event reaches the frame from its child buttons. Each button was made with wxID_ANY and
    // so has an id of its own, which is enough to tell who sent it.
    frame->Bind(PvRadioButtonEvent, [this](wxCommandEvent& event) { received.push_back(event.GetId()); });
  }

  void Click(PvRadioButton* button) {
    SendMouse(button, wxEVT_LEFT_DOWN, wxPoint(3, 3), true);
    // Delivers whatever the click left in the queue, so that the list of received ids is complete
    // when Click returns.
    wxTheApp->ProcessPendingEvents();
  }

  std::vector<int> received;
};

// The third click hits a button that is already selected: it changes nothing and must send no
// second event, so three clicks give two ids.
TEST_F(RadioButtonClickTest, AClickSelectsTheButtonAndTellsTheParentOnce) {
  const std::vector<PvRadioButton*> buttons = MakeGroup();

  Click(buttons[2]);
  Click(buttons[0]);
  Click(buttons[0]);

  EXPECT_EQ(Values(buttons), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(received, (std::vector<int>{buttons[2]->GetId(), buttons[0]->GetId()}));
}

// Without a group the second click must neither clear the button nor send another event.
TEST_F(RadioButtonClickTest, AButtonOfNoGroupIsSelectedByAClick) {
  PvRadioButton* button = MakeButton("Alone");
  Click(button);
  Click(button);
  EXPECT_TRUE(button->GetValue());
  EXPECT_EQ(received, std::vector<int>{button->GetId()});
}

TEST_F(RadioButtonTest, DrawsTheImageOfItsStateAndItsTextBesideIt) {
  PvRadioButton* button = MakeButton("Contacts", wxSize(16, 16), wxSize(16, 16));
  // Large and bold, so that the text is taller than the 16 pixel image and leaves room above it,
  // and the strokes are thick enough to hold pixels of the pure ink colour.
  button->SetFontAndFit(ArialFont(18, wxFONTWEIGHT_BOLD));
  button->SetTextColour(kInk);
  const wxSize size = button->GetSize();
  const int imageTop = (size.y - 16) / 2;
  // The row just above the image is probed below; without this margin it could lie outside the
  // bitmap.
  ASSERT_GT(imageTop, 2);

  for (bool selected : {false, true}) {
    button->SetValue(selected);
    const wxBitmap drawn = Render(size.x, size.y, kFill, [button](wxDC& dc) { button->Draw(dc); });
    const wxColour image = selected ? kSelected : kNormal;
    EXPECT_EQ(PixelAt(drawn, 8, imageTop + 8), image) << selected;
    EXPECT_EQ(PixelAt(drawn, 8, imageTop - 1), kFill) << "centred, " << selected;
    EXPECT_EQ(PixelAt(drawn, 0, imageTop), kFill) << "masked corner, " << selected;
    // The image of the other state must not show through or be left behind.
    EXPECT_EQ(CountPixels(drawn, selected ? kNormal : kSelected), 0) << selected;
    // The text starts after the image and the spacing.
    int inkLeftOfText = 0;
    for (int y = 0; y < size.y; ++y)
      for (int x = 0; x < 16 + 6; ++x)
        if (PixelAt(drawn, x, y) == kInk) ++inkLeftOfText;
    EXPECT_EQ(inkLeftOfText, 0);
    EXPECT_GT(CountPixels(drawn, kInk), 20);
  }
}

TEST_F(RadioButtonTest, ANativeButtonDrawsADifferentMarkWhenSelected) {
  PvNativeRadioButton* button = MakeNativeButton("");
  // With an empty label, the area of the mark is all that needs drawing and comparing.
  const wxSize mark = wxRendererNative::Get().GetCheckBoxSize(button);
  const auto draw = [button, mark] {
    return Render(mark.x, mark.y, kFill, [button](wxDC& dc) { button->Draw(dc); }).ConvertToImage();
  };

  const wxImage clear = draw();
  button->SetValue(true);
  const wxImage checked = draw();

  // The look of the mark is the platform's affair, so the test asks only that the two states
  // differ in more than a few pixels and, below, that the clear state isn't blank.
  int differing = 0;
  for (int y = 0; y < mark.y; ++y)
    for (int x = 0; x < mark.x; ++x)
      if (clear.GetRed(x, y) != checked.GetRed(x, y) || clear.GetGreen(x, y) != checked.GetGreen(x, y)) ++differing;
  EXPECT_GT(differing, 4);
  EXPECT_LT(CountPixels(wxBitmap(clear), kFill), mark.x * mark.y) << "a mark is drawn";
}

TEST_F(RadioButtonTest, ShowsItsBackgroundPieceOnScreenOnceItHasOne) {
  PvRadioButton* plain = MakeButton("", wxSize(16, 16), wxSize(16, 16), wxPoint(10, 10));
  PvRadioButton* withPiece = MakeButton("", wxSize(16, 16), wxSize(16, 16), wxPoint(10, 40));
  std::unique_ptr<wxBitmap> piece(NewSolidBitmap(withPiece->GetSize().x, withPiece->GetSize().y, kPiece));
  withPiece->SetBackgroundBitmap(*piece);
  // Set a second time to cover replacing a piece. The caller keeps its bitmap and frees it before
  // anything is painted, so the button has to manage without it.
  withPiece->SetBackgroundBitmap(*piece);
  piece.reset();

  PaintOnScreen(frame);

  // The spacing right of the image shows what lies under the button.
  EXPECT_EQ(PixelAt(CaptureOnScreen(withPiece), 19, 8), kPiece);
  EXPECT_NE(PixelAt(CaptureOnScreen(plain), 19, 8), kPiece);
  // 22 by 16 is the image plus the spacing. DrawBackground alone must cover it completely, with no
  // image on top.
  const wxBitmap drawn = Render(22, 16, kFill, [withPiece](wxDC& dc) { withPiece->DrawBackground(dc); });
  EXPECT_EQ(CountPixels(drawn, kPiece), 22 * 16);
}

TEST_F(RadioButtonTest, ShowAllShowsAndHidesEveryButton) {
  const std::vector<PvRadioButton*> buttons = MakeGroup();
  // Hides first, because the buttons start out shown; both passes then bring about a real change.
  for (bool show : {false, true}) {
    group.ShowAll(show);
    for (PvRadioButton* button : buttons) EXPECT_EQ(button->IsShown(), show);
  }
}

TEST_F(RadioButtonTest, CanBeMadeByItsClassName) {
  // Creation by name goes through wxWidgets' class information and gives null if the class isn't
  // registered there. Such an object has no window until Create is called, yet its value and index
  // must already be defined: clear, and -1 for no group.
  auto* button = wxDynamicCast(wxCreateDynamicObject("PvRadioButton"), PvRadioButton);
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->GetValue());
  EXPECT_EQ(button->GetIndex(), -1);
  ASSERT_TRUE(button->Create(frame, wxID_ANY, wxNullBitmap, wxNullBitmap, "Created", wxPoint(4, 4), wxDefaultSize,
                             wxBORDER_NONE, wxDefaultValidator));
  EXPECT_EQ(button->GetText(), "Created");
}

}  // namespace
