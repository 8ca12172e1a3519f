/*
 * Checks PvBitmapButton from two sides: the commands it sends and the image it shows after a
 * sequence of steps. Apply turns a Step into a pointer event or a call on the button, MakeButton
 * gives it images in known colours and collects its commands at the frame, and Painted draws it to
 * a bitmap where the centre tells the image and the transparent corner what lies beneath. The
 * state is carried from step to step, so the order within a case matters. Two tests repeat the
 * essentials on screen, one of them with the real pointer.
 */
#include "window/control/pv_bitmap_button.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "control_test_window.h"

namespace {

const wxColour kBackground(250, 220, 40);
const wxColour kNormal(200, 30, 30);
const wxColour kCurrent(30, 180, 60);
const wxColour kPressed(30, 60, 200);
const wxColour kDisabled(120, 120, 120);
// Fills the bitmap before the button draws; no image or background has this colour, so a pixel
// left unpainted shows.
const wxColour kPlain(40, 40, 40);
const wxColour kRed(255, 0, 0);
const wxSize kImageSize(30, 20);
const int kButtonId = 4711;

// Single bits, so that a case can combine them: kWithNormal | kWithPressed is 5, and all four make
// 15.
enum ImageSet { kWithNormal = 1, kWithCurrent = 2, kWithPressed = 4, kWithDisabled = 8 };
const int kAllImages = kWithNormal | kWithCurrent | kWithPressed | kWithDisabled;

// What happens to a button: pointer events in the order the toolkit sends
// them, and the program's own calls.
enum class Step { kEnter, kLeave, kDown, kDoubleClick, kUp, kDisable, kEnable, kState5, kState42, kForce2, kUnforce };

void Apply(PvBitmapButton* button, Step step) {
  switch (step) {
    case Step::kEnter: SendMouse(button, wxEVT_ENTER_WINDOW); break;
    case Step::kLeave: SendMouse(button, wxEVT_LEAVE_WINDOW); break;
    case Step::kDown: SendMouse(button, wxEVT_LEFT_DOWN, wxPoint(5, 5), true); break;
    // The toolkit sends the second press of a double click as this event and not as another
    // left-down.
    case Step::kDoubleClick: SendMouse(button, wxEVT_LEFT_DCLICK, wxPoint(5, 5), true); break;
    case Step::kUp: SendMouse(button, wxEVT_LEFT_UP, wxPoint(5, 5)); break;
    case Step::kDisable: button->Disable(); break;
    case Step::kEnable: button->Enable(true); break;
    case Step::kState5: button->SetState(5); break;
    case Step::kState42: button->SetState(42); break;
    case Step::kForce2: button->SetForcedState(true, 2); break;
    case Step::kUnforce: button->SetForcedState(false, 2); break;
  }
}

class BitmapButtonTest : public ControlWindowTest {
 protected:
  // A button of the image size over a background piece, built as the
  // windows build theirs: one chained expression.
  PvBitmapButton* MakeButton(int images = kAllImages) {
    auto* button = new PvBitmapButton(frame, kButtonId, wxPoint(10, 10), kImageSize, wxBORDER_NONE,
                                      wxDefaultValidator);
    // The setter takes it by reference and this bitmap goes at the end of MakeButton, so the
    // button has to keep its own. The images are handed over as pointers, which the test does not
    // hold on to.
    std::unique_ptr<wxBitmap> background(NewSolidBitmap(kImageSize.x, kImageSize.y, kBackground));
    PvBitmapButton* chained = button->SetNormalBitmap(ImageOf(images, kWithNormal, kNormal))
                                  ->SetCurrentBitmap(ImageOf(images, kWithCurrent, kCurrent))
                                  ->SetPressedBitmap(ImageOf(images, kWithPressed, kPressed))
                                  ->SetDisabledBitmap(ImageOf(images, kWithDisabled, kDisabled))
                                  ->SetBackgroundBitmap(*background);
    EXPECT_EQ(chained, button);
    // A button event climbs to the parent frame, where it is collected. Call MakeButton once per
    // test: a second handler would run first and compare both buttons' events with its own button.
    frame->Bind(wxEVT_BUTTON, [this, button](wxCommandEvent& event) {
      commands.push_back(event.GetId());
      EXPECT_EQ(event.GetEventObject(), button);
    });
    return button;
  }

  // Null stands for an image the button does not have. The clear corner pixel lets the background
  // through at (0, 0).
  static wxBitmap* ImageOf(int images, int which, const wxColour& colour) {
    return (images & which) ? NewSolidBitmap(kImageSize.x, kImageSize.y, colour, Corner::kClear) : nullptr;
  }

  static wxBitmap Painted(PvBitmapButton* button) {
    return Render(kImageSize.x, kImageSize.y, kPlain, [button](wxDC& dc) { button->Draw(dc); });
  }

  // Ids of the commands in the order they came, one entry per command.
  std::vector<int> commands;
};

struct CommandCase {
  std::string name;
  std::vector<Step> steps;
  int commands;
};

void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

class ButtonCommandTest : public BitmapButtonTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(ButtonCommandTest, SendsOneCommandPerPressReleasedOverIt) {
  PvBitmapButton* button = MakeButton();
  for (Step step : GetParam().steps) Apply(button, step);
  // Round brackets give that many copies of the id; in braces the count itself would become an
  // element.
  EXPECT_EQ(commands, std::vector<int>(GetParam().commands, kButtonId));
}

// Leaving gives up the press for good, so coming back before the release sends nothing, and
// neither does a release after disabling. DoubleClick counts twice because its second press, too,
// is followed by a release.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ButtonCommandTest,
    ::testing::Values(
        CommandCase{"EnterDownUp", {Step::kEnter, Step::kDown, Step::kUp}, 1},
        CommandCase{"DownUpWithoutEnter", {Step::kDown, Step::kUp}, 1},
        CommandCase{"DownLeaveEnterUp", {Step::kDown, Step::kLeave, Step::kEnter, Step::kUp}, 0},
        CommandCase{"DownLeaveUp", {Step::kDown, Step::kLeave, Step::kUp}, 0},
        CommandCase{"UpWithoutPress", {Step::kEnter, Step::kUp}, 0},
        CommandCase{"SecondUpAfterRelease", {Step::kDown, Step::kUp, Step::kUp}, 1},
        CommandCase{"DoubleClick", {Step::kDown, Step::kUp, Step::kDoubleClick, Step::kUp}, 2},
        CommandCase{"DisabledIgnoresThePointer", {Step::kDisable, Step::kEnter, Step::kDown, Step::kUp}, 0},
        CommandCase{"DisabledDuringPress", {Step::kEnter, Step::kDown, Step::kDisable, Step::kUp}, 0},
        CommandCase{"EnabledAgain", {Step::kDisable, Step::kEnable, Step::kEnter, Step::kDown, Step::kUp}, 1}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

struct PaintCase {
  std::string name;
  int images;
  std::vector<Step> steps;
  wxColour centre;  // the image drawn
  wxColour corner;  // the image's transparent pixel: what lies under it
};

void PrintTo(const PaintCase& c, std::ostream* out) { *out << c.name; }

class ButtonPaintTest : public BitmapButtonTest, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(ButtonPaintTest, DrawsTheImageOfItsStateOverTheBackground) {
  const PaintCase& c = GetParam();
  PvBitmapButton* button = MakeButton(c.images);
  for (Step step : c.steps) Apply(button, step);

  const wxBitmap painted = Painted(button);
  // The centre (15, 10) lies in the image and (0, 0) is its clear pixel; an image drawn without
  // its transparency would fail the corner check.
  EXPECT_EQ(PixelAt(painted, kImageSize.x / 2, kImageSize.y / 2), c.centre);
  EXPECT_EQ(PixelAt(painted, 0, 0), c.corner);
}

// Some results are easy to get wrong: after a click the button looks normal though the pointer is
// still over it, and Enable on an enabled button drops the current look. SetState(5) and a forced
// 2 both give the pressed look, an unknown 42 the normal one. A missing pressed or disabled image
// falls back to the normal one; a missing current image does not, which the red edge test covers.
INSTANTIATE_TEST_SUITE_P(
    States, ButtonPaintTest,
    ::testing::Values(
        PaintCase{"Normal", kAllImages, {}, kNormal, kBackground},
        PaintCase{"Current", kAllImages, {Step::kEnter}, kCurrent, kBackground},
        PaintCase{"Pressed", kAllImages, {Step::kEnter, Step::kDown}, kPressed, kBackground},
        PaintCase{"Released", kAllImages, {Step::kEnter, Step::kDown, Step::kUp}, kNormal, kBackground},
        PaintCase{"Left", kAllImages, {Step::kEnter, Step::kLeave}, kNormal, kBackground},
        PaintCase{"DoubleClicked", kAllImages, {Step::kDoubleClick}, kPressed, kBackground},
        PaintCase{"Disabled", kAllImages, {Step::kDisable}, kDisabled, kBackground},
        PaintCase{"DisabledKeepsItsLookOnEnterAndLeave", kAllImages, {Step::kDisable, Step::kEnter, Step::kLeave},
                  kDisabled, kBackground},
        PaintCase{"EnabledAgain", kAllImages, {Step::kDisable, Step::kEnable}, kNormal, kBackground},
        PaintCase{"EnableOnEnabledResets", kAllImages, {Step::kEnter, Step::kEnable}, kNormal, kBackground},
        PaintCase{"PressedLookFromOutside", kAllImages, {Step::kState5}, kPressed, kBackground},
        PaintCase{"UnknownState", kAllImages, {Step::kState42}, kNormal, kBackground},
        PaintCase{"ForcedOverItsState", kAllImages, {Step::kEnter, Step::kForce2}, kPressed, kBackground},
        PaintCase{"ForcingEnds", kAllImages, {Step::kEnter, Step::kForce2, Step::kUnforce}, kCurrent, kBackground},
        PaintCase{"PressedFallsBackToNormal", kWithNormal, {Step::kDown}, kNormal, kBackground},
        PaintCase{"DisabledFallsBackToNormal", kWithNormal, {Step::kDisable}, kNormal, kBackground},
        PaintCase{"NoImagesLeaveTheBackground", 0, {Step::kDown}, kBackground, kBackground}),
    [](const ::testing::TestParamInfo<PaintCase>& info) { return info.param.name; });

// The window's own paint shows the same, and each change of state
// repaints the button.
TEST_F(BitmapButtonTest, ShowsEachStateOnScreen) {
  PvBitmapButton* button = MakeButton();
  PaintOnScreen(frame);

  const wxPoint centre(kImageSize.x / 2, kImageSize.y / 2);
  EXPECT_EQ(PixelAt(CaptureOnScreen(button), centre.x, centre.y), kNormal);
  EXPECT_EQ(PixelAt(CaptureOnScreen(button), 0, 0), kBackground);
  const std::vector<std::pair<Step, wxColour>> steps = {
      {Step::kEnter, kCurrent}, {Step::kDown, kPressed}, {Step::kUp, kNormal}, {Step::kDisable, kDisabled}};
  // The steps build on each other: the button goes from current to pressed to normal and is
  // disabled last.
  for (const auto& [step, shown] : steps) {
    Apply(button, step);
    PaintOnScreen(frame);
    EXPECT_EQ(PixelAt(CaptureOnScreen(button), centre.x, centre.y), shown);
  }
}

// The same through the display: the pointer moves onto the button and
// clicks there.
TEST_F(BitmapButtonTest, ARealClickSendsOneCommand) {
  PvBitmapButton* button = MakeButton();
  PaintOnScreen(frame);
  wxUIActionSimulator pointer;

  pointer.MouseMove(button->ClientToScreen(wxPoint(kImageSize.x / 2, kImageSize.y / 2)));
  PaintOnScreen(frame);
  EXPECT_EQ(PixelAt(CaptureOnScreen(button), kImageSize.x / 2, kImageSize.y / 2), kCurrent);
  pointer.MouseClick();
  PaintOnScreen(frame);
  // The button covers (10, 10) to (39, 29) of the frame, so this point is well clear of it.
  pointer.MouseMove(frame->ClientToScreen(wxPoint(300, 200)));
  PaintOnScreen(frame);

  // Braces make one element of value 4711; round brackets would make 4711 zeros.
  EXPECT_EQ(commands, std::vector<int>{kButtonId});
  EXPECT_EQ(PixelAt(CaptureOnScreen(button), kImageSize.x / 2, kImageSize.y / 2), kNormal);
}

// With no current image the entered button shows a red edge, one pixel wide, on its background.
// For 30 by 20 the last pixels are 29 and 19, so the samples are (14, 0), (14, 19), (0, 9) and
// (29, 9).
TEST_F(BitmapButtonTest, TheRedEdgeRunsRoundTheWholeButton) {
  PvBitmapButton* button = MakeButton(kWithNormal);
  Apply(button, Step::kEnter);

  const wxBitmap painted = Painted(button);
  const int right = kImageSize.x - 1;
  const int bottom = kImageSize.y - 1;
  for (const wxPoint& edge : {wxPoint(right / 2, 0), wxPoint(right / 2, bottom), wxPoint(0, bottom / 2),
                              wxPoint(right, bottom / 2)}) {
    EXPECT_EQ(PixelAt(painted, edge.x, edge.y), kRed) << edge.x << ", " << edge.y;
  }
  // No image over the background, not even the normal one.
  EXPECT_EQ(PixelAt(painted, right / 2, bottom / 2), kBackground);
  EXPECT_EQ(PixelAt(painted, 1, 1), kBackground);
}

// Whichever of colour and bitmap was set last is what shows.
TEST_F(BitmapButtonTest, ABackgroundColourReplacesTheBackgroundBitmap) {
  PvBitmapButton* button = MakeButton(0);
  const wxColour colour(10, 90, 160);
  button->SetBackgroundColour(colour);

  EXPECT_EQ(PixelAt(Painted(button), 4, 4), colour);
  // The temporary bitmap is freed at the end of this statement, before the button is painted
  // again.
  button->SetBackgroundBitmap(*std::unique_ptr<wxBitmap>(NewSolidBitmap(30, 20, kBackground)));
  EXPECT_EQ(PixelAt(Painted(button), 4, 4), kBackground);
}

// Missing theme entries arrive as null or invalid images, and pieces cut
// for empty layout rectangles as invalid bitmaps; none of them is drawn.
TEST_F(BitmapButtonTest, InvalidImagesAndBackgroundFallBackToPlainColour) {
  PvBitmapButton* button = MakeButton(0);
  const wxColour colour(10, 90, 160);
  button->SetBackgroundColour(colour);
  button->SetBackgroundBitmap(wxBitmap())
      ->SetNormalBitmap(new wxBitmap())
      ->SetCurrentBitmap(new wxBitmap())
      ->SetPressedBitmap(new wxBitmap())
      ->SetDisabledBitmap(new wxBitmap());

  // For pressed and disabled the normal image to fall back on is invalid too. Only the centre is
  // compared, so an edge drawn on entering does not matter.
  for (Step step : {Step::kEnter, Step::kDown, Step::kDisable}) {
    Apply(button, step);
    const wxBitmap painted = Painted(button);
    EXPECT_EQ(PixelAt(painted, kImageSize.x / 2, kImageSize.y / 2), colour);
  }
}

TEST_F(BitmapButtonTest, ANewImageReplacesTheOldOne) {
  PvBitmapButton* button = MakeButton();
  const wxColour replacement(90, 0, 90);
  button->SetNormalBitmap(NewSolidBitmap(kImageSize.x, kImageSize.y, replacement));

  EXPECT_EQ(PixelAt(Painted(button), kImageSize.x / 2, kImageSize.y / 2), replacement);
}

TEST_F(BitmapButtonTest, KeepsTheSizeItWasCreatedWith) {
  PvBitmapButton* button = MakeButton();

  EXPECT_EQ(button->GetSize(), kImageSize);
  EXPECT_EQ(button->GetBestSize(), kImageSize);
}

TEST_F(BitmapButtonTest, TwoStepCreationGivesAnEmptyNormalButton) {
  auto* button = new PvBitmapButton;
  ASSERT_TRUE(button->Create(frame, kButtonId, wxPoint(0, 0), kImageSize, wxBORDER_NONE, wxDefaultValidator));
  button->SetBackgroundBitmap(*std::unique_ptr<wxBitmap>(NewSolidBitmap(30, 20, kBackground)));

  EXPECT_EQ(button->GetId(), kButtonId);
  // A button must draw its background and nothing else when no image setter has run.
  EXPECT_EQ(PixelAt(Painted(button), 15, 10), kBackground);
  EXPECT_STREQ(button->GetClassInfo()->GetClassName(), L"PvBitmapButton");
  EXPECT_TRUE(button->IsKindOf(wxCLASSINFO(wxControl)));
}

}  // namespace
