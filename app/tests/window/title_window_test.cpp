/*
 * Tests the title strip of the running main window: its buttons, its tiled background, dragging
 * the window by it, and the settings menu with the commands behind it. The fixture starts the
 * program on a standard install and keeps the main window and the strip. Most tests hand events
 * straight to a window's handler, which returns when they are handled; one drag uses the real
 * pointer and has to pump events between its steps. Menus and dialogs would block in their own
 * loops, so those tests arrange the closing before they send the command.
 */
#include "window/title_window.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "window/about_dialog.h"
#include "window/main_frame_z_evarer_ududav.h"
#include "window_test_support.h"

namespace {

class TitleWindowTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (IsSkipped()) return;
    install.WriteStandard();
    main = Start();
    ASSERT_NE(main, nullptr);
    title = Child<TitleWindow>(MainFrameZEvarerUdudav::kTitleWindowId);
    ASSERT_NE(title, nullptr);
  }

  // Handled synchronously by the strip, as a choice from its menu would be, so the effects can be
  // checked as soon as this returns.
  void SendMenuCommand(int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    title->GetEventHandler()->ProcessEvent(command);
  }

  // Both windows belong to the toolkit and are valid from SetUp until TearDown closes the main
  // window.
  MainFrameZEvarerUdudav* main = nullptr;
  TitleWindow* title = nullptr;
};

TEST_F(TitleWindowTest, ButtonsStandAtTheMainWindowsRightEndOnePixelApart) {
  using namespace test_theme;
  // Counted from the main window's width of 800, not from the strip's own, which is larger: close
  // at 772, minimise at 772 - 1 - 26 = 745, settings at 745 - 1 - 24 = 720.
  const struct {
    int id;
    wxRect rect;
  } expected[] = {
      {TitleWindow::kCloseButtonId, wxRect(kWidth - kCloseWidth, 0, kCloseWidth, kTitleButtonHeight)},
      {TitleWindow::kMinimizeButtonId,
       wxRect(kWidth - kCloseWidth - 1 - kMinimizeWidth, 0, kMinimizeWidth, kTitleButtonHeight)},
      {TitleWindow::kSettingButtonId,
       wxRect(kWidth - kCloseWidth - 1 - kMinimizeWidth - 1 - kSettingWidth, 0, kSettingWidth, kTitleButtonHeight)},
  };
  for (const auto& button : expected) {
    wxWindow* found = title->FindWindow(button.id);
    ASSERT_NE(found, nullptr) << "button " << button.id;
    EXPECT_EQ(found->GetRect(), button.rect) << "button " << button.id;
  }
}

// Each of the two moves its own button by the step and leaves the others.
TEST_F(TitleWindowTest, MovingTheCloseOrMinimizeButtonMovesJustThatOne) {
  // Plain functions: a call through a member pointer in a table of them
  // misleads the sanitizer build's alignment check.
  const struct {
    void (*move)(TitleWindow* window, int dx, int dy);
    int movedId;
  } cases[] = {
      {[](TitleWindow* window, int dx, int dy) { window->MoveCloseButton(dx, dy); }, TitleWindow::kCloseButtonId},
      {[](TitleWindow* window, int dx, int dy) { window->MoveMinimizeButton(dx, dy); },
       TitleWindow::kMinimizeButtonId}};
  const int ids[] = {TitleWindow::kCloseButtonId, TitleWindow::kMinimizeButtonId, TitleWindow::kSettingButtonId};
  for (const auto& c : cases) {
    // Read anew for each case, since the first one has already shifted the close button.
    std::vector<wxRect> before;
    for (int id : ids) before.push_back(title->FindWindow(id)->GetRect());
    // Two different steps with opposite signs show up swapped axes or a lost sign.
    c.move(title, 3, -2);
    for (size_t i = 0; i < std::size(ids); ++i) {
      const wxPoint step = ids[i] == c.movedId ? wxPoint(3, -2) : wxPoint(0, 0);
      EXPECT_EQ(title->FindWindow(ids[i])->GetRect(), wxRect(before[i].GetPosition() + step, before[i].GetSize()))
          << "button " << ids[i] << " after moving " << c.movedId;
    }
  }
}

TEST_F(TitleWindowTest, PaintsTheStripTiledFromTheBackgroundUnderIt) {
  const wxImage drawn = DrawnImage(title->GetSize(), [this](wxDC& dc) { title->Draw(dc); });
  ASSERT_GT(drawn.GetWidth(), test_theme::kWidth) << "as wide as the display";
  // The background is a gradient: red is x % 256, green y % 256.
  for (const auto& [x, y, sourceX] :
       std::vector<std::tuple<int, int, int>>{{5, 3, 5}, {799, 29, 799}, {805, 3, 5}, {1000, 12, 200}}) {
    // A display narrower than the sample point has no such pixel to read. Where x 805 exists, the
    // second tile makes it column 805 - 800 = 5, whereas an untiled gradient would give 805 % 256
    // = 37.
    if (x >= drawn.GetWidth()) continue;
    EXPECT_EQ(drawn.GetRed(x, y), sourceX % 256) << "at " << x << ", " << y;
    EXPECT_EQ(drawn.GetGreen(x, y), y) << "at " << x << ", " << y;
    // Blue tells which image was used: 128 is bg.png, while bg2.png has 64 and the dialog
    // background 192.
    EXPECT_EQ(drawn.GetBlue(x, y), 128) << "at " << x << ", " << y;
  }
}

// The button state is set separately from the type, so a case can hold a motion that reports the
// left button as up.
wxMouseEvent MouseEvent(wxEventType type, wxPoint at, bool leftDown) {
  wxMouseEvent event(type);
  event.SetPosition(at);
  event.SetLeftDown(leftDown);
  return event;
}

// One gesture as a list of events in the strip's client coordinates, and the distance the main
// window should have moved after the last of them.
struct DragCase {
  const char* name;
  std::vector<wxMouseEvent> events;
  wxPoint moved;
};

void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }

class TitleDragTest : public TitleWindowTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(TitleDragTest, MovesTheMainWindowByThePointersOffset) {
  const wxPoint before = main->GetPosition();
  // Copied because the parameter is const and the event object can be set only now: the cases are
  // built before the strip exists.
  for (wxMouseEvent event : GetParam().events) {
    event.SetEventObject(title);
    title->GetEventHandler()->ProcessEvent(event);
  }
  // For PressMoveRelease the pointer goes from (300, 10) to (360, 25), hence a move of (60, 15).
  EXPECT_EQ(main->GetPosition() - before, GetParam().moved);
  // A capture left behind would keep sending the mouse to the strip after the gesture.
  EXPECT_FALSE(title->HasCapture()) << "every case ends released";
}

// The cases that expect no move each lack one condition: no press came first, the press has
// already ended, or the motion reports the button as up. A drag therefore needs both a press still
// in force and the button held. A double click arrives as its own event type and must leave the
// window where it is.
INSTANTIATE_TEST_SUITE_P(
    Gestures, TitleDragTest,
    ::testing::Values(
        DragCase{"PressMoveRelease",
                 {MouseEvent(wxEVT_LEFT_DOWN, {300, 10}, true), MouseEvent(wxEVT_MOTION, {360, 25}, true),
                  MouseEvent(wxEVT_LEFT_UP, {360, 25}, false)},
                 {60, 15}},
        DragCase{"MoveLeftAndUp",
                 {MouseEvent(wxEVT_LEFT_DOWN, {300, 10}, true), MouseEvent(wxEVT_MOTION, {280, 2}, true),
                  MouseEvent(wxEVT_LEFT_UP, {280, 2}, false)},
                 {-20, -8}},
        DragCase{"MotionWithoutPress", {MouseEvent(wxEVT_MOTION, {360, 25}, true)}, {0, 0}},
        DragCase{"MotionAfterRelease",
                 {MouseEvent(wxEVT_LEFT_DOWN, {300, 10}, true), MouseEvent(wxEVT_LEFT_UP, {300, 10}, false),
                  MouseEvent(wxEVT_MOTION, {360, 25}, true)},
                 {0, 0}},
        DragCase{"MotionWithoutButton",
                 {MouseEvent(wxEVT_LEFT_DOWN, {300, 10}, true), MouseEvent(wxEVT_MOTION, {360, 25}, false),
                  MouseEvent(wxEVT_LEFT_UP, {360, 25}, false)},
                 {0, 0}},
        DragCase{"DoubleClick",
                 {MouseEvent(wxEVT_LEFT_DCLICK, {300, 10}, true), MouseEvent(wxEVT_LEFT_UP, {300, 10}, false)},
                 {0, 0}}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST_F(TitleWindowTest, DraggingWithThePointerMovesTheWindowOnTheScreen) {
  const wxPoint before = main->GetScreenPosition();
  // Taken once in screen coordinates, because the strip moves along with the window; the steps add
  // to this fixed point and reach (40, 20) at the fourth.
  const wxPoint grip = title->ClientToScreen(wxPoint(300, 12));
  wxUIActionSimulator pointer;
  pointer.MouseMove(grip);
  // The move and the press must be handled before the next step, or the drag could begin away from
  // the grip.
  PumpEvents();
  pointer.MouseDown();
  PumpEvents();
  for (int step = 1; step <= 4; ++step) {
    pointer.MouseMove(grip + wxPoint(10 * step, 5 * step));
    PumpEvents();
  }
  pointer.MouseUp();
  // The display system may report the new position late, so this waits for it instead of checking
  // once.
  EXPECT_TRUE(PumpUntil([&] { return main->GetScreenPosition() == before + wxPoint(40, 20); }))
      << "now at " << main->GetScreenPosition().x << ", " << main->GetScreenPosition().y;
}

// Flattens a menu into ids and labels in order. Labels come without mnemonics and accelerators,
// and separators share one id so that they can be compared too.
std::vector<std::pair<int, std::string>> MenuItems(const wxMenu& menu) {
  std::vector<std::pair<int, std::string>> items;
  for (const wxMenuItem* item : menu.GetMenuItems())
    items.emplace_back(item->IsSeparator() ? wxID_SEPARATOR : item->GetId(), item->GetItemLabelText().utf8_string());
  return items;
}

const std::vector<std::pair<int, std::string>> kSettingsItems = {
    {TitleWindow::kHelpItemId, "Help"},        {wxID_SEPARATOR, ""}, {TitleWindow::kSupportItemId, "Support"},
    {wxID_SEPARATOR, ""},                      {TitleWindow::kUpdateItemId, "Check for Update"},
    {wxID_SEPARATOR, ""},                      {wxID_ABOUT, "About"}};

TEST_F(TitleWindowTest, TheSettingsButtonPopsUpTheFourItemsInOrder) {
  std::vector<std::pair<int, std::string>> shown;
  // The popup runs its own loop until it is dismissed, so the Escape key is queued from the open
  // event; otherwise the click below would not return.
  title->Bind(wxEVT_MENU_OPEN, [&shown](wxMenuEvent& event) {
    shown = MenuItems(*event.GetMenu());
    // Closed as the user would, once it is on the screen.
    wxTheApp->CallAfter([] { wxUIActionSimulator().Char(WXK_ESCAPE); });
  });

  wxWindow* button = title->FindWindow(TitleWindow::kSettingButtonId);
  wxCommandEvent click(wxEVT_BUTTON, TitleWindow::kSettingButtonId);
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);

  // The click returns after the menu has closed, so the list is already filled; it stays empty if
  // no menu opened.
  EXPECT_EQ(shown, kSettingsItems);
}

TEST_F(TitleWindowTest, SettingsMenuHoldsTheFourItemsWithSeparatorsBetween) {
  wxMenu menu;
  TitleWindow::AppendSettingsItems(menu);
  EXPECT_EQ(MenuItems(menu), kSettingsItems);
}

TEST_F(TitleWindowTest, HelpAndSupportOpenTheOptionsAddresses) {
  // These are the first and third values of StandardOptionValues.
  const std::pair<int, const char*> cases[] = {{TitleWindow::kHelpItemId, "file:///opt/quillbox/help/index.html"},
                                               {TitleWindow::kSupportItemId, "https://support.velmora.test/"}};
  for (const auto& [id, address] : cases) {
    BrowserLog browser;
    SendMenuCommand(id);
    EXPECT_EQ(browser.addresses, std::vector<std::string>{address}) << "item " << id;
  }
}

TEST_F(TitleWindowTest, AboutShowsTheAboutBoxCentredOverTheMainWindow) {
  ModalCatcher catcher(wxID_OK);
  wxRect shownAt;
  bool isAbout = false;
  // Returning wxID_OK ends the call without showing the dialog, so its type and rectangle must be
  // read here, while it exists.
  catcher.onShow = [&](wxDialog* dialog) {
    isAbout = dynamic_cast<AboutDialog*>(dialog) != nullptr;
    shownAt = dialog->GetScreenRect();
    return wxID_OK;
  };

  SendMenuCommand(TitleWindow::kAboutItemId);

  ASSERT_EQ(catcher.caught.size(), 1u);
  EXPECT_TRUE(isAbout);
  EXPECT_EQ(catcher.caught[0].parent, main);
  EXPECT_EQ(shownAt.GetSize(), wxSize(test_theme::kDialogWidth, test_theme::kDialogHeight));
  const wxRect frameRect = main->GetScreenRect();
  // The tolerance of one pixel allows for rounding when sizes are halved.
  EXPECT_NEAR(shownAt.x + shownAt.width / 2, frameRect.x + frameRect.width / 2, 1);
  EXPECT_NEAR(shownAt.y + shownAt.height / 2, frameRect.y + frameRect.height / 2, 1);
}

TEST_F(TitleWindowTest, AboutOpensAndClosesAgainAndAgain) {
  for (int round = 0; round < 10; ++round) {
    ModalCatcher catcher(wxID_NONE);
    // This runs before the modal loop starts, so the click is queued for that loop to handle; sent
    // directly, it would come before there is a loop to end.
    catcher.onShow = [](wxDialog* dialog) {
      // Shown for real, then ended by its OK button.
      dialog->CallAfter([dialog] {
        wxWindow* ok = dialog->FindWindow(wxID_OK);
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        click.SetEventObject(ok);
        ok->GetEventHandler()->ProcessEvent(click);
      });
      return wxID_NONE;
    };
    SendMenuCommand(TitleWindow::kAboutItemId);
    ASSERT_EQ(catcher.caught.size(), 1u) << "round " << round;
  }
  // Lets work left over from the last dialog, such as delayed destruction, finish before the main
  // window is closed.
  PumpEvents();
}

}  // namespace
