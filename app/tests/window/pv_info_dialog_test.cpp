/*
 * Checks the properties dialog: eight rows of a label and a read-only value, the title bar, the OK
 * button, dragging, and large fonts. The fixture starts the whole program and creates the dialog
 * as a child of the main window, over a bitmap whose colours tell their own position. The rows are
 * found again by walking the dialog's children in the order they were made, so a row's label,
 * value and setter share one index. The test for large fonts needs a process of its own, since GTK
 * takes the scale when it starts.
 */
#include "window/pv_info_dialog.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "own_process.h"
#include "util/image_util.h"
#include "window/control/my_static_text.h"
#include "window/control/text_extent.h"
#include "window/main_frame_z_evarer_ududav.h"
#include "window/theme_font.h"
#include "window_test_support.h"

namespace {

// Tall enough for the eight rows.
constexpr int kWidth = 460;
constexpr int kHeight = 420;

// The order is that of the rows and of the setter table further down; all three are matched by
// index.
const char* const kRowLabels[] = {"Name:",         "Type:",          "Location:", "Size:",
                                  "Date created:", "Date modified:", "Contains:", "Description:"};

class InfoDialogTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // A skip in the base class only returns from the base's SetUp, so without this check the
    // program would be started anyway.
    if (IsSkipped()) return;
    install.WriteStandard();
    main = Start();
    ASSERT_NE(main, nullptr);
    // The pixels tell where they lie: red is x % 256, green y % 256.
    wxImage gradient(kWidth, kHeight);
    // The width of 460 exceeds 256, so the colours repeat: column 300 has red 44. Comparisons
    // therefore have to take the same remainder.
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) gradient.SetRGB(x, y, x % 256, y % 256, 150);
    background = std::make_unique<wxBitmap>(gradient, 24);
    dialog = std::make_unique<PvInfoDialog>();
    ASSERT_TRUE(dialog->Create(background.get(), main, wxID_ANY, "Properties of IMG_0001.JPG", wxDefaultPosition));
  }

  void TearDown() override {
    // The main window deletes its child windows when it goes. The dialog must end before that, or
    // the unique_ptr would delete it a second time.
    dialog.reset();
    ProgramTest::TearDown();
  }

  // The row labels and the values, in the order they were made.
  std::vector<MyStaticText*> Labels() const {
    std::vector<MyStaticText*> labels;
    // The title is a MyStaticText too, but stands at y = 10, while the rows begin at 60; the
    // position keeps it out of the list.
    for (wxWindow* child : dialog->GetChildren())
      if (auto* label = dynamic_cast<MyStaticText*>(child); label != nullptr && label->GetPosition().y >= 60)
        labels.push_back(label);
    return labels;
  }

  std::vector<wxTextCtrl*> Values() const {
    std::vector<wxTextCtrl*> values;
    for (wxWindow* child : dialog->GetChildren())
      if (auto* value = dynamic_cast<wxTextCtrl*>(child)) values.push_back(value);
    return values;
  }

  std::vector<std::string> ValueTexts() const {
    std::vector<std::string> texts;
    for (wxTextCtrl* value : Values()) texts.push_back(value->GetValue().utf8_string());
    return texts;
  }

  MainFrameZEvarerUdudav* main = nullptr;
  std::unique_ptr<wxBitmap> background;
  // Before `background`'s end: the dialog draws on it.
  std::unique_ptr<PvInfoDialog> dialog;
};

TEST_F(InfoDialogTest, RowsStandWhereTheFirstLabelSays) {
  const std::vector<MyStaticText*> labels = Labels();
  const std::vector<wxTextCtrl*> values = Values();
  ASSERT_EQ(labels.size(), 8u);
  ASSERT_EQ(values.size(), 8u);
  const wxFont bold = ThemeFont(10, wxFONTWEIGHT_BOLD);
  const wxSize name = ScreenTextExtent("Name:", bold);
  // The values share one column, placed by the width of "Name:" alone and not by the widest label.
  // If that were 44 wide, the values would begin at 20 + 44 + 56 = 120 and be 460 - 120 - 20 = 320
  // wide.
  const int valueX = 20 + name.GetWidth() + 56;

  for (int row = 0; row < 8; ++row) {
    SCOPED_TRACE(kRowLabels[row]);
    // The height of "Name:" sets the distance of all rows: at 16 pixels they stand 36 apart, from
    // 60 down to 60 + 7 * 36 = 312.
    const int y = 60 + row * (name.GetHeight() + 20);
    EXPECT_EQ(labels[row]->GetText(), kRowLabels[row]);
    EXPECT_EQ(labels[row]->GetRect(), wxRect(wxPoint(20, y), ScreenTextExtent(kRowLabels[row], bold)));
    EXPECT_EQ(values[row]->GetPosition(), wxPoint(valueX, y));
    EXPECT_EQ(values[row]->GetSize().GetWidth(), kWidth - valueX - 20);
    // Only a lower bound, because a larger desktop font makes the control taller.
    EXPECT_GE(values[row]->GetSize().GetHeight(), 18);
    EXPECT_EQ(values[row]->GetFont(), ThemeFont(10));
    EXPECT_EQ(values[row]->GetBackgroundColour(), wxColour(222, 225, 229));
  }
}

TEST_F(InfoDialogTest, TheTitleBarShowsTheTitleAndTheOkButtonSitsTenPixelsFromTheEdges) {
  using namespace test_theme;
  EXPECT_EQ(dialog->GetSize(), wxSize(kWidth, kHeight));
  ExpectTitleAndOkButtons(dialog.get(), 10);
  // An ASSERT that fails inside the helper leaves only the helper, so the test has to stop itself.
  if (HasFatalFailure()) return;

  MyStaticText* title = nullptr;
  for (wxWindow* child : dialog->GetChildren())
    if (auto* label = dynamic_cast<MyStaticText*>(child); label != nullptr && label->GetPosition() == wxPoint(20, 10))
      title = label;
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetText(), "Properties of IMG_0001.JPG");
  // Stored without refitting: the label keeps the width of the title bar.
  EXPECT_EQ(title->GetSize().GetWidth(), kWidth - kCloseWidth - kMinimizeWidth - 1 - 20);
  // The dialog reports the class information of AboutDialog, so the run-time type check of
  // wxWidgets cannot tell the two apart; only the C++ type can.
  EXPECT_STREQ(dialog->GetClassInfo()->GetClassName(), L"AboutDialog");
}

TEST_F(InfoDialogTest, EverySetterFillsItsOwnRowAndOnlyThat) {
  using Setter = void (PvInfoDialog::*)(const wxString&);
  // In the order of kRowLabels, so that setters[row] belongs to the value in the same row.
  const Setter setters[] = {&PvInfoDialog::SetInfoName,     &PvInfoDialog::SetInfoType,
                            &PvInfoDialog::SetInfoLocation, &PvInfoDialog::SetInfoSize,
                            &PvInfoDialog::SetInfoCreated,  &PvInfoDialog::SetInfoModified,
                            &PvInfoDialog::SetInfoContains, &PvInfoDialog::SetInfoDescription};
  std::vector<std::string> expected(8, "unknown");
  EXPECT_EQ(ValueTexts(), expected);

  for (int row = 0; row < 8; ++row) {
    const std::string text = "value of " + std::string(kRowLabels[row]);
    (dialog.get()->*setters[row])(wxString::FromUTF8(text));
    expected[row] = text;
    // Compares all eight texts after each call, so a setter that also touched another row, or
    // cleared an earlier one, would show.
    EXPECT_EQ(ValueTexts(), expected);
  }
  // Sets a row that was already filled, so the text must be replaced and not appended, and the
  // two-byte UTF-8 letter must come back unchanged.
  dialog->SetInfoName(wxString::FromUTF8("Ger\xC3\xA4t.jpg"));
  EXPECT_EQ(ValueTexts()[0], "Ger\xC3\xA4t.jpg");
}

TEST_F(InfoDialogTest, TheUserCannotEditTheValues) {
  dialog->Move(120, 120);
  dialog->Show();
  // Simulated keys go to whatever has the focus on the real display, so the dialog must be visible
  // before anything is typed.
  ASSERT_TRUE(PumpUntil([this] { return dialog->IsShownOnScreen(); }));
  wxTextCtrl* value = Values()[2];
  EXPECT_FALSE(value->IsEditable());
  wxUIActionSimulator keyboard;
  const auto typeInto = [&] {
    value->SetFocus();
    // Puts the caret behind the text, so that accepted keys give "unknownxyz" and don't replace a
    // selection.
    value->SetInsertionPointEnd();
    PumpEvents();
    keyboard.Text("xyz");
    // Ends early once the text changes. While the control is read-only the wait runs to its limit,
    // and its result is ignored because the caller checks the text.
    PumpUntil([value] { return value->GetValue() != "unknown"; }, 500);
  };

  typeInto();
  EXPECT_EQ(value->GetValue(), "unknown");

  // The keys do arrive: the same control takes them once it is editable.
  value->SetEditable(true);
  typeInto();
  EXPECT_EQ(value->GetValue(), "unknownxyz");
}

TEST_F(InfoDialogTest, EveryRowLabelLiesOnItsPieceAndDragsTheDialog) {
  for (MyStaticText* label : Labels()) {
    const wxImage drawn = DrawnImage(label->GetSize(), [label](wxDC& dc) { label->DrawBackground(dc); });
    // Pixel (1, 1) of a label at (20, 60) must have red 21 and green 61, which shows that the
    // label draws the part of the background it covers.
    EXPECT_EQ(drawn.GetRed(1, 1), (label->GetPosition().x + 1) % 256) << label->GetText();
    EXPECT_EQ(drawn.GetGreen(1, 1), (label->GetPosition().y + 1) % 256) << label->GetText();
  }

  dialog->Move(100, 100);
  dialog->Show();
  ASSERT_TRUE(PumpUntil([this] { return dialog->IsShownOnScreen(); }));
  MyStaticText* label = Labels()[5];
  const wxPoint before = dialog->GetPosition();
  // The dialog follows the pointer's way: 28 - 3 = 25 to the right and 44 - 4 = 40 down.
  DragWithLeftButton(label, wxPoint(3, 4), wxPoint(28, 44));
  EXPECT_EQ(dialog->GetPosition() - before, wxPoint(25, 40));
}

TEST_F(InfoDialogTest, OkEndsTheModalLoopWithZero) {
  ModalCatcher catcher(wxID_NONE);
  catcher.onShow = [](wxDialog* shown) {
    // CallAfter delays the click until the modal loop handles events; sent at once, it would come
    // before there is a loop to end. Returning wxID_NONE lets the dialog really show.
    shown->CallAfter([shown] {
      wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
      click.SetEventObject(shown->FindWindow(wxID_OK));
      shown->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(click);
    });
    return wxID_NONE;
  };
  // The loop ends with 0 and not with wxID_OK, so a caller cannot compare the result with the
  // button's id.
  EXPECT_EQ(dialog->ShowModal(), 0);
}

// Where the desktop's fonts are larger than the fixed 18 pixels allow, the
// values grow so GTK can show a whole line, and keep their place.
TEST_F(InfoDialogTest, AValueIsAsTallAsALineOfItsTextWithLargeFonts) {
  // Set before the separate process starts, so that it inherits the scale, and removed afterwards
  // so that later tests don't.
  setenv("GDK_DPI_SCALE", "2", 1);
  ExpectInOwnProcess([this] {
    const std::vector<MyStaticText*> labels = Labels();
    const std::vector<wxTextCtrl*> values = Values();
    ASSERT_EQ(values.size(), 8u);
    const int lineHeight = values[0]->GetCharHeight();
    // If the scale had no effect, the fixed 18 pixels would be enough and the checks below would
    // prove nothing.
    ASSERT_GT(lineHeight, 18) << "the fonts did not grow";
    for (int row = 0; row < 8; ++row) {
      EXPECT_GE(values[row]->GetSize().GetHeight(), lineHeight) << kRowLabels[row];
      EXPECT_EQ(values[row]->GetPosition().y, labels[row]->GetPosition().y) << kRowLabels[row];
    }
  });
  unsetenv("GDK_DPI_SCALE");
}

}  // namespace
