// The conversation view beside the Messages list inside the running
// program: whatever happens after Messages was shown, once Messages is no
// longer the kind on show the grid has its whole rectangle to itself.
#include <gtest/gtest.h>
#include <wx/utils.h>

#include <functional>
#include <ostream>
#include <string>

#include "util/face_layout.h"
#include "window/content/pv_kind_message_window.h"
#include "window/control/control_test_window.h"
#include "window/control/gs_grid.h"
#include "window/control/pv_tree_ctrl.h"
#include "kind_page_program.h"

namespace {

const SampleDevice kPhone{"Test Phone", {}};
const SampleDevice kSecondPhone{"Second Phone", {}};

class ConversationLayoutTest;

struct AfterMessagesCase {
  std::string name;
  // Shows Messages and leaves it, the way the case says.
  std::function<void(ConversationLayoutTest&)> steps;
};

void PrintTo(const AfterMessagesCase& c, std::ostream* out) { *out << c.name; }

class ConversationLayoutTest : public KindPageProgram, public ::testing::WithParamInterface<AfterMessagesCase> {
 public:
  using KindPageProgram::devices;
  using KindPageProgram::DeviceNamed;
  using KindPageProgram::DeliverUntil;
  using KindPageProgram::HoldTaskEvents;
  using KindPageProgram::PressButton;
  using KindPageProgram::SelectKindNow;
  using KindPageProgram::Visit;
  using KindPageProgram::VisitAndWait;

  // Messages with a conversation shown.
  void ShowAConversation() {
    SelectKindNow(KindMessages);
    ASSERT_TRUE(GetMessageView()->IsShownOnScreen());
    page->GetMainGrid()->SetGridCursor(0, 0);
    ASSERT_FALSE(GetMessageView()->GetBubbles().empty());
  }

  PvKindMessageWindow* GetMessageView() const { return page->GetMessageView(); }
};

// The topmost window at a point of the page.
wxWindow* WindowAt(wxWindow* page, const wxPoint& point) { return wxFindWindowAtPoint(page->ClientToScreen(point)); }

bool IsInside(wxWindow* window, wxWindow* ancestor) {
  for (; window != nullptr; window = window->GetParent())
    if (window == ancestor) return true;
  return false;
}

TEST_P(ConversationLayoutTest, TheGridCoversItsWholeRectangleOnceMessagesIsLeft) {
  RunInOwnProcess({kPhone, kSecondPhone}, [this] {
    GetParam().steps(*this);
    const FaceRect rect = GetFaceRect("/face/kindwindow/grid");
    GsGrid* grid = page->GetMainGrid();
    EXPECT_TRUE(grid->IsShownOnScreen());
    EXPECT_FALSE(GetMessageView()->IsShownOnScreen());
    EXPECT_EQ(grid->GetSize(), wxSize(rect.width, rect.height));
    EXPECT_EQ(grid->GetPosition().x, rect.x);
    EXPECT_EQ(grid->GetPosition().y, rect.y);
    // Where the view lay beside the conversations, the grid is on top.
    const wxPoint whereTheViewWas(rect.x + PvRecoveryKindWindow::kMessagesGridWidth + 40, rect.y + rect.height / 2);
    EXPECT_TRUE(IsInside(WindowAt(page, whereTheViewWas), grid));
    EXPECT_TRUE(WaitUntilIdle());
  });
}

INSTANTIATE_TEST_SUITE_P(
    KindPageConversationView, ConversationLayoutTest,
    ::testing::Values(
        // Messages has arrived during the scan, Voice Memos comes after it.
        AfterMessagesCase{"AKindWhoseListHasNotArrived",
                          [](ConversationLayoutTest& test) {
                            test.HoldTaskEvents();
                            test.Visit(test.devices[0]);
                            ASSERT_TRUE(test.DeliverUntil([&] { return test.devices[0]->messagesList != nullptr; }));
                            ASSERT_EQ(test.devices[0]->voiceMemosList, nullptr);
                            test.ShowAConversation();
                            test.SelectKindNow(KindVoiceMemos);
                          }},
        AfterMessagesCase{"BackThenAnotherBackupBeforeItsFirstKind",
                          [](ConversationLayoutTest& test) {
                            test.VisitAndWait(test.DeviceNamed(kPhone.name));
                            test.ShowAConversation();
                            test.PressButton(PvRecoveryKindWindow::kBackButtonId);
                            test.Visit(test.DeviceNamed(kSecondPhone.name));
                            ASSERT_EQ(test.DeviceNamed(kSecondPhone.name)->callHistoryList, nullptr);
                          }}),
    [](const ::testing::TestParamInfo<AfterMessagesCase>& info) { return info.param.name; });

}  // namespace
