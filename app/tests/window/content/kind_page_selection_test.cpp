// What the kind page shows for selections the user makes while the scan
// still delivers its lists, where a selected kind and an opened
// conversation start, and what each placed photo cell shows.
#include <gtest/gtest.h>
#include <wx/treectrl.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "window/content/message_show.h"
#include "window/content/pv_kind_message_window.h"
#include "window/content/pv_photo_check_cell_render.h"
#include "window/control/gs_grid.h"
#include "window/control/pv_tree_ctrl.h"
#include "kind_page_program.h"

namespace {

using KindPageSelectionTest = KindPageProgram;

TEST_F(KindPageSelectionTest, CallHistorySelectedBeforeItsListArrivesShowsItsRowsWhenItDoes) {
  const SampleDevice phone{"Test Phone", {}};
  RunInOwnProcess({phone}, [this, &phone] {
    Device* device = devices[0];
    Visit(device);
    // No kind event has been handled yet.
    ASSERT_EQ(device->callHistoryList, nullptr);
    page->GetKindTree()->SelectItem(page->GetKindItem(KindCallHistory));
    EXPECT_EQ(page->GetMainGrid()->GetNumberRows(), 0);

    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(page->GetKindTree()->GetSelection(), page->GetKindItem(KindCallHistory));
    EXPECT_EQ(page->GetCurrentGrid(), page->GetMainGrid());
    EXPECT_EQ(page->GetMainGrid()->GetNumberRows(), static_cast<int>(phone.size.calls));
  });
}

TEST_F(KindPageSelectionTest, SelectingAConversationRowShowsThatConversationsMessages) {
  SampleDevice chatty{"Test Phone", {}};
  chatty.size.chats = 4;
  RunInOwnProcess({chatty}, [this] {
    Device* device = devices[0];
    VisitAndWait(device);
    // Each message says where it belongs.
    const SmsList& chats = *device->messagesList;
    for (size_t chat = 0; chat < chats.size(); ++chat)
      for (size_t i = 0; i < chats[chat]->message.size(); ++i)
        chats[chat]->message[i]->text = wxString::Format("chat %zu message %zu", chat, i);
    SelectKind(KindMessages);

    for (int row : {2, 0, 3}) {
      page->GetMainGrid()->SetGridCursor(row, 1);
      const std::vector<MessageShow*>& bubbles = page->GetMessageView()->GetBubbles();
      ASSERT_EQ(bubbles.size(), chats[row]->message.size()) << "row " << row;
      for (size_t i = 0; i < bubbles.size(); ++i) {
        EXPECT_EQ(wxJoin(bubbles[i]->lines, ' ', 0), wxString::Format("chat %d message %zu", row, i));
        EXPECT_EQ(bubbles[i]->header, chats[row]->message[i]->date);
      }
    }
  });
}

struct ScrolledAwayCase {
  const char* name;
  int shown;
  int selected;
};

void PrintTo(const ScrolledAwayCase& c, std::ostream* out) { *out << c.name; }

class KindOpensAtItsFirstRowTest : public KindPageProgram, public ::testing::WithParamInterface<ScrolledAwayCase> {};

// The rows of one kind scrolled to their last row and column, then another
// kind selected: it shows from its own first row and column.
TEST_P(KindOpensAtItsFirstRowTest, TheFirstCellIsInView) {
  const ScrolledAwayCase& c = GetParam();
  SampleDevice phone{"Test Phone", {}};
  phone.size.calls = 200;
  phone.size.contacts = 150;
  phone.size.chats = 120;
  phone.size.notes = 180;
  RunInOwnProcess({phone}, [this, &c] {
    VisitAndWait(devices[0]);
    SelectKind(c.shown);
    GsGrid* grid = page->GetMainGrid();
    grid->Scroll(grid->GetVirtualSize().x, grid->GetVirtualSize().y);
    PumpEvents();
    ASSERT_FALSE(grid->IsVisible(0, 0, false)) << "scrolled away from the first row";

    SelectKind(c.selected);
    ASSERT_GT(grid->GetNumberRows(), 0);
    EXPECT_TRUE(grid->IsVisible(0, 0, true)) << "the first cell is in view";
  });
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindOpensAtItsFirstRowTest,
                         ::testing::Values(ScrolledAwayCase{"CallsThenNotes", KindCallHistory, KindNotes},
                                           ScrolledAwayCase{"NotesThenConversations", KindNotes, KindMessages},
                                           ScrolledAwayCase{"ContactsThenCalls", KindContacts, KindCallHistory}),
                         [](const auto& info) { return std::string(info.param.name); });

struct OpenedAgainCase {
  const char* name;
  // Selects what is opened after the first conversation was scrolled to
  // its end.
  void (*open)(KindPageProgram& program, GsGrid* grid);
};

void PrintTo(const OpenedAgainCase& c, std::ostream* out) { *out << c.name; }

class ConversationOpensAtItsStartTest : public KindPageProgram,
                                        public ::testing::WithParamInterface<OpenedAgainCase> {
 public:
  using KindPageProgram::SelectKind;
};

// Whatever the view was scrolled to before, an opened conversation shows
// its first message.
TEST_P(ConversationOpensAtItsStartTest, TheFirstMessageIsInView) {
  SampleDevice chatty{"Test Phone", {}};
  chatty.size.chats = 3;
  chatty.size.messagesPerChat = 40;
  RunInOwnProcess({chatty}, [this] {
    VisitAndWait(devices[0]);
    SelectKind(KindMessages);
    GsGrid* grid = page->GetMainGrid();
    PvKindMessageWindow* view = page->GetMessageView();
    grid->SetGridCursor(0, 1);
    view->Scroll(0, view->GetVirtualSize().y);
    PumpEvents();
    ASSERT_GT(view->GetViewStart().y, 0) << "scrolled down";

    GetParam().open(*this, grid);
    ASSERT_FALSE(view->GetBubbles().empty());
    const MessageShow* first = view->GetBubbles().front();
    const int top = view->GetViewStart().y;
    EXPECT_LE(top, first->topY) << "the first bubble lies above the view";
    EXPECT_LT(first->topY, top + view->GetClientSize().y);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Openings, ConversationOpensAtItsStartTest,
    ::testing::Values(OpenedAgainCase{"AnotherConversation",
                                      [](KindPageProgram&, GsGrid* grid) { grid->SetGridCursor(1, 1); }},
                      OpenedAgainCase{"TheSameOneAfterAnotherKind",
                                      [](KindPageProgram& program, GsGrid* grid) {
                                        auto& test = static_cast<ConversationOpensAtItsStartTest&>(program);
                                        test.SelectKind(KindNotes);
                                        test.SelectKind(KindMessages);
                                        grid->SetGridCursor(0, 1);
                                      }}),
    [](const auto& info) { return std::string(info.param.name); });

struct EarlySelectionCase {
  const char* name;
  int kind;
  // The title of the first column the kind shows; none for photos.
  const char* firstTitle;
};

void PrintTo(const EarlySelectionCase& c, std::ostream* out) { *out << c.name; }

class SelectedBeforeItsListArrivesTest : public KindPageProgram,
                                         public ::testing::WithParamInterface<EarlySelectionCase> {};

// The user picks a kind once Call History shows and before the scan brought
// that kind's list: when the list arrives, the page shows what the tree
// names, not the calls it showed before.
TEST_P(SelectedBeforeItsListArrivesTest, TheKindShowsWhenItsListArrives) {
  const EarlySelectionCase& c = GetParam();
  SampleDevice phone{"Test Phone", {}};
  phone.size.calls = 7;
  phone.size.contacts = 6;
  phone.size.chats = 4;
  phone.size.notes = 5;
  phone.size.voiceMemos = 3;
  phone.size.cameraRollPhotos = 9;
  RunInOwnProcess({phone}, [this, &c, &phone] {
    Device* device = devices[0];
    HoldTaskEvents();
    Visit(device);
    ASSERT_TRUE(DeliverUntil([device] { return device->callHistoryList != nullptr; }));
    ASSERT_EQ(page->GetMainGrid()->GetNumberRows(), 7) << "the calls show";
    SelectKindNow(c.kind);
    ASSERT_TRUE(WaitUntilIdle());

    EXPECT_EQ(page->GetKindTree()->GetSelection(), page->GetKindItem(c.kind));
    const int records = SampleKindCount(phone.size, c.kind);
    if (c.kind == KindCameraRoll) {
      EXPECT_TRUE(page->GetCameraRollGrid()->IsShown());
      EXPECT_FALSE(page->GetMainGrid()->IsShown());
      EXPECT_EQ(page->GetCameraRollGrid()->GetNumberRows(), 2) << "nine photos in rows of five";
    } else {
      EXPECT_TRUE(page->GetMainGrid()->IsShown());
      EXPECT_EQ(page->GetMainGrid()->GetNumberRows(), records);
      EXPECT_EQ(page->GetMainGrid()->GetColLabelValue(0), c.firstTitle);
    }
    EXPECT_EQ(page->GetMessageView()->IsShown(), c.kind == KindMessages);
  });
}

INSTANTIATE_TEST_SUITE_P(Kinds, SelectedBeforeItsListArrivesTest,
                         ::testing::Values(EarlySelectionCase{"Notes", KindNotes, "Date Time"},
                                           EarlySelectionCase{"Contacts", KindContacts, "Name"},
                                           EarlySelectionCase{"Messages", KindMessages, "Name"},
                                           EarlySelectionCase{"VoiceMemos", KindVoiceMemos, "Name"},
                                           EarlySelectionCase{"CameraRoll", KindCameraRoll, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each photo's cell, (index / 5, index % 5), draws its thumbnail and file name.
void ExpectEachCellShowsItsPhoto(GsGrid* grid, const PhotoList& photos) {
  for (size_t index = 0; index < photos.size(); ++index) {
    const int row = static_cast<int>(index) / PvRecoveryKindWindow::kPhotoColumns;
    const int col = static_cast<int>(index) % PvRecoveryKindWindow::kPhotoColumns;
    PvPhotoCheckCellRender expected;
    expected.SetImage(photos[index]->thumbnail);
    expected.SetCaption(photos[index]->file_name);
    wxGridCellRenderer* shown = grid->PeekCellRenderer(row, col);
    ASSERT_NE(shown, nullptr) << "photo " << index;
    EXPECT_EQ(DifferentPixels(DrawnCell(grid, row, col, *shown), DrawnCell(grid, row, col, expected)), 0)
        << "photo " << index << " shows " << photos[index]->file_name;
  }
}

TEST_F(KindPageSelectionTest, EachPhotoCellShowsItsOwnThumbnailAndName) {
  SampleDevice photographer{"Photo Phone", {}};
  photographer.size.cameraRollPhotos = 23;
  RunInOwnProcess({photographer}, [this] {
    Device* device = devices[0];
    VisitAndWait(device);
    SelectKind(KindCameraRoll);
    ASSERT_TRUE(WaitUntilIdle());
    ExpectEachCellShowsItsPhoto(page->GetCameraRollGrid(), *device->cameraRollList);

    // A later visit places the thumbnails made before, at once.
    PressButton(PvRecoveryKindWindow::kBackButtonId);
    Visit(device);
    SelectKind(KindCameraRoll);
    ExpectEachCellShowsItsPhoto(page->GetCameraRollGrid(), *device->cameraRollList);
  });
}

}  // namespace
