// The kind page inside the running program, on real sample backups: the
// scan, every kind's grid, the conversations, the thumbnails, Recover and
// Back.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/treectrl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "domain/domain_export.h"
#include "testsupport/folder_snapshot.h"
#include "util/face_layout.h"
#include "util/lmo_observer.h"
#include "window/content/pv_recovery_list_window.h"
#include "window/content/pv_kind_message_window.h"
#include "window/content/pv_photo_check_cell_render.h"
#include "window/control/gs_grid.h"
#include "window/control/pv_bitmap_button.h"
#include "window/control/pv_tree_ctrl.h"
#include "kind_page_program.h"

namespace {

using KindPageFlowTest = KindPageProgram;

// The sizes are left at their defaults; tests that need other counts change a copy.
const SampleDevice kPhone{"Test Phone", {}};

// Records whether the page handed control back, and with what.
class BackObserver : public LmoObserver {
 public:
  void OnNotify(LmoSubject* /*subject*/, intptr_t arg) override { args.push_back(arg); }
  std::vector<intptr_t> args;
};

TEST_F(KindPageFlowTest, TheScanLabelsEveryKindAndShowsCallHistory) {
  RunInOwnProcess({kPhone}, [this] {
    Device* device = devices[0];
    Visit(device);
    EXPECT_TRUE(page->IsShown());
    EXPECT_FALSE(page->GetBackButton()->IsEnabled()) << "Back waits for the ten kinds";
    EXPECT_EQ(page->GetPendingTasks(), PvRecoveryKindWindow::kScanUnits);
    ASSERT_TRUE(WaitUntilIdle());

    for (int kind = 0; kind < PvRecoveryKindWindow::kKindCount; ++kind)
      EXPECT_EQ(KindLabel(kind), wxString::Format("%s (%d)", kKindTreeNames[kind],
                                                  SampleKindCount(kPhone.size, kind)));
    EXPECT_EQ(page->GetKindTree()->GetSelection(), page->GetKindItem(KindCallHistory));
    EXPECT_EQ(page->GetCurrentGrid(), page->GetMainGrid());
    EXPECT_TRUE(page->GetMainGrid()->IsShown());
    EXPECT_EQ(page->GetMainGrid()->GetNumberRows(), static_cast<int>(kPhone.size.calls));
    EXPECT_TRUE(page->GetBackButton()->IsEnabled());
    EXPECT_EQ(page->GetGauge()->GetValue(), 100);
    EXPECT_EQ(page->GetTotalTasks(), 0);
  });
}

struct KindGridCase {
  int kind;
  std::vector<std::string> titles;
  // -1: the grid's width less the others.
  std::vector<int> widths;
  // What each titled column shows, by the record field it comes from.
  std::vector<std::string> fields;
};

// A contact's last column stands for its properties, whatever they are.
const char kOthers[] = "...";

// The text GiveEveryFieldItsOwnText puts into `field` of record `row`.
std::string OwnText(const std::string& field, size_t row) {
  return field == kOthers ? field : field + " " + std::to_string(row);
}

template <class Record>
using TextField = std::pair<wxString Record::*, const char*>;

template <class Record>
void OwnTexts(std::vector<Record*>* list, std::initializer_list<TextField<Record>> fields) {
  for (size_t row = 0; row < list->size(); ++row)
    for (const TextField<Record>& field : fields)
      (*list)[row]->*field.first = wxString::FromUTF8(OwnText(field.second, row));
}

const std::initializer_list<TextField<Calendar>> kCalendarFields = {
    {&Calendar::title, "title"},         {&Calendar::location, "location"}, {&Calendar::description, "description"},
    {&Calendar::url, "url"},             {&Calendar::start_date, "start_date"}, {&Calendar::end_date, "end_date"},
    {&Calendar::area, "area"},           {&Calendar::all_day, "all_day"},   {&Calendar::status, "status"}};

// Every field of every record of the kind gets a text of its own, so a
// value shown in another field's column shows.
void GiveEveryFieldItsOwnText(Device* device, int kind) {
  switch (kind) {
    case KindCallHistory:
      OwnTexts(device->callHistoryList, {{&CallHistory::name, "name"},
                                         {&CallHistory::address, "address"},
                                         {&CallHistory::date, "date"},
                                         {&CallHistory::type, "type"},
                                         {&CallHistory::duration, "duration"}});
      break;
    case KindContacts:
      OwnTexts(device->contactsList, {{&Contact::name, "name"},
                                      {&Contact::organization, "organization"},
                                      {&Contact::department, "department"},
                                      {&Contact::note, "note"},
                                      {&Contact::birthday, "birthday"},
                                      {&Contact::jobTitle, "jobTitle"},
                                      {&Contact::nickName, "nickName"},
                                      {&Contact::creationDate, "creationDate"}});
      break;
    case KindMessages: OwnTexts(device->messagesList, {{&Sms::phone, "phone"}, {&Sms::another, "another"}}); break;
    case KindNotes:
      OwnTexts(device->notesList, {{&Note::create_date, "create_date"}, {&Note::title, "title"}, {&Note::body, "body"}});
      break;
    case KindSafari:
      OwnTexts(device->safariList,
               {{&SafariHistory::title, "title"}, {&SafariHistory::type, "type"}, {&SafariHistory::url, "url"}});
      break;
    case KindCalendar: OwnTexts(device->calendarList, kCalendarFields); break;
    case KindReminders: OwnTexts(device->remindersList, kCalendarFields); break;
    case KindVoiceMemos:
      OwnTexts(device->voiceMemosList, {{&VoiceMemos::name, "name"},
                                        {&VoiceMemos::duration, "duration"},
                                        {&VoiceMemos::date, "date"},
                                        {&VoiceMemos::path, "path"},
                                        {&VoiceMemos::size, "size"}});
      break;
  }
}

// The first cell as an unchecked row with this caption draws it.
wxImage FirstCellCaptioned(GsGrid* grid, int row, const std::string& caption) {
  PvPhotoCheckCellRender expected;
  expected.SetCaption(wxString::FromUTF8(caption));
  expected.SetTextOnly();
  return DrawnCell(grid, row, 0, expected);
}

TEST_F(KindPageFlowTest, EveryTableKindShowsItsColumnsAndOneRowPerRecord) {
  const std::vector<KindGridCase> cases = {
      {KindCallHistory,
       {"Name", "Phone Number", "Date Time", "Type", "Duration"},
       {140, 150, 130, 100, 102},
       {"name", "address", "date", "type", "duration"}},
      {KindContacts,
       {"Name", "Organization", "Department", "Note", "Birthday", "Job Title", "Nick Name", "Create Date", "Others"},
       {140, 100, 130, 140, 100, 100, 100, 140, 100},
       {"name", "organization", "department", "note", "birthday", "jobTitle", "nickName", "creationDate", kOthers}},
      {KindNotes, {"Date Time", "Title", "Contents"}, {144, 200, -344}, {"create_date", "title", "body"}},
      // After Contacts' nine columns: the rest are hidden again.
      {KindSafari, {"Title", "Type", "Url"}, {260, 80, -344}, {"title", "type", "url"}},
      {KindCalendar,
       {"Title", "Location", "Description", "Url", "Start Date Time", "End Date Time", "Area", "All Day"},
       {140, 100, 130, 150, 140, 140, 102, 102},
       {"title", "location", "description", "url", "start_date", "end_date", "area", "all_day"}},
      // After Calendar's column 4: Voice Memos' path stays hidden.
      {KindVoiceMemos,
       {"Name", "Date Time", "Duration", "Size"},
       {-380, 150, 130, 100},
       {"name", "date", "duration", "size"}},
      {KindReminders,
       {"Title", "Location", "Description", "Staus", "Start Date Time", "Area"},
       {140, 100, 130, 102, 140, 102},
       {"title", "location", "description", "status", "start_date", "area"}},
      {KindMessages, {"Name", "Photo Number"}, {140, 140}, {"another", "phone"}},
      {KindContacts,
       {"Name", "Organization", "Department", "Note", "Birthday", "Job Title", "Nick Name", "Create Date", "Others"},
       {140, 100, 130, 140, 100, 100, 100, 140, 100},
       {"name", "organization", "department", "note", "birthday", "jobTitle", "nickName", "creationDate", kOthers}},
  };
  RunInOwnProcess({kPhone}, [this, &cases] {
    Device* device = devices[0];
    VisitAndWait(device);
    for (const KindGridCase& c : cases) GiveEveryFieldItsOwnText(device, c.kind);
    // Call History shows its records as they were; selected anew, it shows them again.
    page->GetKindTree()->Unselect();
    GsGrid* grid = page->GetMainGrid();
    const int gridWidth = GetFaceRect("/face/kindwindow/grid").width;
    for (const KindGridCase& c : cases) {
      SCOPED_TRACE(PvRecoveryKindWindow::KindName(c.kind).utf8_string());
      SelectKind(c.kind);
      EXPECT_EQ(page->GetCurrentGrid(), grid);
      EXPECT_TRUE(grid->IsShown());
      EXPECT_FALSE(page->GetCameraRollGrid()->IsShown());
      EXPECT_FALSE(page->GetPhotosGrid()->IsShown());
      EXPECT_EQ(page->GetMessageView()->IsShown(), c.kind == KindMessages);
      EXPECT_EQ(grid->GetSize().GetWidth(),
                c.kind == KindMessages ? PvRecoveryKindWindow::kMessagesGridWidth : gridWidth);
      for (int col = 0; col < grid->GetNumberCols(); ++col) {
        const bool titled = col < static_cast<int>(c.titles.size());
        EXPECT_EQ(grid->IsColShown(col), titled) << "column " << col;
        if (!titled) continue;
        EXPECT_EQ(grid->GetColLabelValue(col), c.titles[col]);
        EXPECT_EQ(grid->GetColSize(col), c.widths[col] >= 0 ? c.widths[col] : gridWidth + c.widths[col]);
      }
      const int rows = SampleKindCount(kPhone.size, c.kind);
      ASSERT_EQ(grid->GetNumberRows(), rows);
      for (int row = 0; row < rows; ++row) {
        ASSERT_NE(page->GetRowCheck(row), nullptr);
        EXPECT_FALSE(page->GetRowCheck(row)->IsChecked());
        EXPECT_TRUE(grid->IsReadOnly(row, 0));
        EXPECT_EQ(DifferentPixels(DrawnCell(grid, row, 0, *page->GetRowCheck(row)),
                                  FirstCellCaptioned(grid, row, OwnText(c.fields[0], row))),
                  0)
            << "row " << row << " shows " << OwnText(c.fields[0], row) << " beside its check box";
        for (size_t col = 1; col < c.fields.size(); ++col) {
          EXPECT_EQ(grid->GetCellValue(row, col).utf8_string(), OwnText(c.fields[col], row))
              << "row " << row << " column " << col;
          EXPECT_TRUE(grid->IsReadOnly(row, col));
        }
      }
    }
    SelectKind(KindContacts);
    EXPECT_EQ(grid->GetCellValue(0, 8), "...") << "a contact's properties are not listed";
  });
}

TEST_F(KindPageFlowTest, ChecksOfRowsToggleInTheirColumnAndCheckAllSetsThemAll) {
  RunInOwnProcess({kPhone}, [this] {
    VisitAndWait(devices[0]);
    GsGrid* grid = page->GetMainGrid();
    // The click in column 0 toggles row 1, while the one in column 3 must leave row 2 unchecked.
    ClickCell(grid, 1, 0);
    ClickCell(grid, 2, 3);
    for (int row = 0; row < grid->GetNumberRows(); ++row)
      EXPECT_EQ(page->GetRowCheck(row)->IsChecked(), row == 1) << "row " << row;

    // Row 1 is already checked, so this also shows that the box sets the checks instead of
    // flipping them.
    ClickCheckAll(true);
    for (int row = 0; row < grid->GetNumberRows(); ++row) EXPECT_TRUE(page->GetRowCheck(row)->IsChecked());
    SelectKind(KindNotes);
    EXPECT_FALSE(page->GetCheckAllBox()->GetValue()) << "a selection clears the box";
    for (int row = 0; row < grid->GetNumberRows(); ++row) EXPECT_FALSE(page->GetRowCheck(row)->IsChecked());
  });
}

TEST_F(KindPageFlowTest, MessagesShowTheConversationOfTheSelectedRowOnly) {
  SampleDevice chatty = kPhone;
  // Four chats make rows 0 to 3, so row 3 is the last one, and row 9 used further down lies past
  // the list.
  chatty.size.chats = 4;
  chatty.size.messagesPerChat = 5;
  RunInOwnProcess({chatty}, [this, &chatty] {
    VisitAndWait(devices[0]);
    SelectKind(KindMessages);
    GsGrid* grid = page->GetMainGrid();
    PvKindMessageWindow* view = page->GetMessageView();
    EXPECT_TRUE(view->IsShown());
    // Selecting the kind opens no conversation; the bubbles come with the first row chosen.
    EXPECT_TRUE(view->GetBubbles().empty());

    grid->SetGridCursor(3, 1);
    EXPECT_EQ(page->GetShownConversationRow(), 3);
    EXPECT_EQ(view->GetBubbles().size(), chatty.size.messagesPerChat);
    // The address of the first bubble serves as a mark: a second layout would put other bubble
    // objects in its place.
    const MessageShow* first = view->GetBubbles().front();
    grid->SetGridCursor(3, 0);
    EXPECT_EQ(view->GetBubbles().front(), first) << "another cell of the same row lays nothing out again";

    // A selection beyond the list, as one arriving during a refill could be.
    wxGridEvent beyond(grid->GetId(), wxEVT_GRID_SELECT_CELL, grid, 9, 0);
    // The event is sent by hand because the cursor cannot be moved to a row that does not exist;
    // the handler must ignore it and leave row 3 shown.
    grid->GetEventHandler()->ProcessEvent(beyond);
    EXPECT_EQ(page->GetShownConversationRow(), 3);

    SelectKind(KindNotes);
    EXPECT_FALSE(view->IsShown());
    // Coming back resets the shown row to -1. Without that, choosing row 3 again would count as
    // the same row and lay nothing out.
    SelectKind(KindMessages);
    EXPECT_EQ(page->GetShownConversationRow(), -1);
    grid->SetGridCursor(3, 1);
    EXPECT_EQ(page->GetShownConversationRow(), 3) << "after a new selection the row lays out again";
  });
}

// The thumbnails placed in `grid`: each photo i in cell (i / 5, i % 5).
void ExpectPhotosPlaced(PvRecoveryKindWindow* page, GsGrid* grid, const PhotoList& photos) {
  // Rounds up to whole rows of five: 23 photos give 27 / 5 = 5 rows, 45 give 49 / 5 = 9, and an
  // empty list gives 0.
  EXPECT_EQ(grid->GetNumberRows(), (static_cast<int>(photos.size()) + 4) / 5);
  for (size_t i = 0; i < photos.size(); ++i) {
    EXPECT_NE(photos[i]->thumbnail, nullptr) << "photo " << i;
    EXPECT_NE(page->GetPhotoCheck(grid, static_cast<int>(i)), nullptr) << "photo " << i;
  }
  // The index one past the last photo must have no check, even where its cell exists in a partly
  // filled row.
  EXPECT_EQ(page->GetPhotoCheck(grid, static_cast<int>(photos.size())), nullptr);
}

TEST_F(KindPageFlowTest, PhotoKindsFillWithThumbnailsMadeOncePerRun) {
  SampleDevice photographer = kPhone;
  photographer.size.cameraRollPhotos = 23;
  photographer.size.otherPhotos = 45;
  RunInOwnProcess({photographer}, [this] {
    Device* device = devices[0];
    VisitAndWait(device);
    const struct {
      int kind;
      GsGrid* grid;
      PhotoList* photos;
    } kinds[] = {{KindCameraRoll, page->GetCameraRollGrid(), device->cameraRollList},
                 {KindPhotos, page->GetPhotosGrid(), device->photosList}};
    // The thumbnail pointers from the first visit, one list per kind in the order of kinds, kept
    // for comparison with the second visit.
    std::vector<std::vector<wxBitmap*>> made;
    for (const auto& k : kinds) {
      // The page's state is read right after the selection, while the thumbnail task is still
      // pending.
      page->GetKindTree()->SelectItem(page->GetKindItem(k.kind));
      EXPECT_EQ(page->GetCurrentGrid(), k.grid);
      EXPECT_TRUE(k.grid->IsShown());
      EXPECT_FALSE(page->GetMainGrid()->IsShown());
      EXPECT_EQ(page->GetPendingTasks(), 1) << "one unit for the thumbnail task";
      EXPECT_FALSE(page->GetBackButton()->IsEnabled());
      ASSERT_TRUE(WaitUntilIdle());
      EXPECT_TRUE(page->GetBackButton()->IsEnabled());
      ExpectPhotosPlaced(page, k.grid, *k.photos);
      std::vector<wxBitmap*> thumbnails;
      for (Photo* photo : *k.photos) thumbnails.push_back(photo->thumbnail);
      made.push_back(thumbnails);
    }

    // A click toggles the photo's check; the empty cells after the last do nothing.
    GsGrid* cameraRoll = page->GetCameraRollGrid();
    SelectKind(KindCameraRoll);
    // Cell (4, 2) is photo 4 * 5 + 2 = 22, the last of 23; cells (4, 3) and (4, 4) would be photos
    // 23 and 24.
    ClickCell(cameraRoll, 4, 2);
    EXPECT_TRUE(page->GetPhotoCheck(cameraRoll, 22)->IsChecked());
    ClickCell(cameraRoll, 4, 3);
    ClickCell(cameraRoll, 4, 4);
    EXPECT_EQ(page->GetPhotoCheck(cameraRoll, 23), nullptr);
    SelectKind(KindNotes);
    SelectKind(KindCameraRoll);
    EXPECT_EQ(page->GetPendingTasks(), 0) << "placed once per visit";
    EXPECT_FALSE(page->GetPhotoCheck(cameraRoll, 22)->IsChecked()) << "a selection clears the checks";

    // Back empties the grid, but the Device keeps its thumbnails, so the second visit can place
    // them at once without a task.
    PressButton(PvRecoveryKindWindow::kBackButtonId);
    EXPECT_EQ(cameraRoll->GetNumberRows(), 0);
    Visit(device);
    for (size_t k = 0; k < std::size(kinds); ++k) {
      SelectKind(kinds[k].kind);
      EXPECT_EQ(page->GetPendingTasks(), 0) << "thumbnails are made once per run";
      EXPECT_EQ(page->GetTotalTasks(), 0);
      ExpectPhotosPlaced(page, kinds[k].grid, *kinds[k].photos);
      std::vector<wxBitmap*> thumbnails;
      for (Photo* photo : *kinds[k].photos) thumbnails.push_back(photo->thumbnail);
      // Pointers are compared, not pictures, so a different bitmap would fail here even if it
      // looked the same.
      EXPECT_EQ(thumbnails, made[k]) << "the same thumbnails, none made again";
    }
  });
}

TEST_F(KindPageFlowTest, CheckAllOnPhotosChecksEveryPhotoAndNothingAfter) {
  SampleDevice seven = kPhone;
  // Seven photos fill one row and two cells of the next, so three cells of that row stay empty.
  seven.size.cameraRollPhotos = 7;
  RunInOwnProcess({seven}, [this] {
    VisitAndWait(devices[0]);
    SelectKind(KindCameraRoll);
    ASSERT_TRUE(WaitUntilIdle());
    ClickCheckAll(true);
    GsGrid* grid = page->GetCameraRollGrid();
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(page->GetPhotoCheck(grid, i)->IsChecked()) << "photo " << i;
    ClickCheckAll(false);
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(page->GetPhotoCheck(grid, i)->IsChecked()) << "photo " << i;
  });
}

// Every record of the kind checked, as Recover hands them to the export.
std::vector<int> AllRows(int count) {
  std::vector<int> rows;
  for (int row = 0; row < count; ++row) rows.push_back(row);
  return rows;
}

// The kind is used as the index, so it must lie in 0 to 9 and the array must keep the order of the
// kind constants. The lists have different types, hence the untyped pointer.
void* KindList(Device* device, int kind) {
  void* lists[] = {device->callHistoryList, device->contactsList,   device->messagesList,   device->notesList,
                   device->safariList,      device->calendarList,   device->remindersList,  device->voiceMemosList,
                   device->cameraRollList,  device->photosList};
  return lists[kind];
}

TEST_F(KindPageFlowTest, RecoverWritesExactlyWhatTheExportWritesForTheCheckedRecords) {
  RunInOwnProcess({kPhone}, [this] {
    Device* device = devices[0];
    VisitAndWait(device);
    testsupport::TempDir output;
    for (int kind = 0; kind < PvRecoveryKindWindow::kKindCount; ++kind) {
      SCOPED_TRACE(PvRecoveryKindWindow::KindName(kind).utf8_string());
      SelectKind(kind);
      // A photo kind starts a thumbnail task on its first selection, which has to finish before
      // its photos can be checked.
      ASSERT_TRUE(WaitUntilIdle());
      ClickCheckAll(true);
      // Each kind gets two folders of its own: one for the page's Recover, one for the direct
      // export it is compared with.
      const std::string recovered = output.path() + "page-" + std::to_string(kind);
      const std::string expected = output.path() + "core-" + std::to_string(kind);
      testsupport::MakeDirs(recovered);
      testsupport::MakeDirs(expected);
      // The answer is set before the press, because Recover asks for the folder while the press is
      // handled.
      AnswerFolder(recovered);
      PressButton(PvRecoveryKindWindow::kRecoverButtonId);
      EXPECT_FALSE(page->GetBackButton()->IsEnabled());
      ASSERT_TRUE(WaitUntilIdle());

      // Builds by hand the request that the page should have made: the same list and kind, with
      // each of its rows checked.
      auto* direct = new ExportTaskArgs;
      direct->records = KindList(device, kind);
      direct->kind = static_cast<KindCode>(kind);
      direct->outputDir = wxString::FromUTF8(expected);
      direct->checkedRows = AllRows(SampleKindCount(kPhone.size, kind));
      // Called as a plain function on this thread, so its files are written by the time it
      // returns.
      DomainExport::ExportThreadMain(direct);

      const testsupport::FolderSnapshot written = testsupport::SnapshotFolder(recovered);
      // Two empty folders would compare equal, so this makes sure that something was written at
      // all.
      EXPECT_FALSE(written.empty());
      EXPECT_EQ(written, testsupport::SnapshotFolder(expected));
    }
    // One folder question for each of the ten kinds and no more.
    EXPECT_EQ(folderQuestions, std::vector<wxString>(10, "Select a output folder"));
  });
}

TEST_F(KindPageFlowTest, RecoverWithNothingCheckedOrTheDialogCancelledStartsNothing) {
  RunInOwnProcess({kPhone}, [this] {
    ModalCatcher catcher(wxID_OK);
    // Before any kind was shown, neither does anything.
    Visit(devices[0]);
    // The scan is still pending and no kind is shown, so there are no rows to check, and Recover
    // passes without a message or a question.
    ClickCheckAll(true);
    PressButton(PvRecoveryKindWindow::kRecoverButtonId);
    EXPECT_TRUE(catcher.caught.empty());
    EXPECT_TRUE(folderQuestions.empty());
    ASSERT_TRUE(WaitUntilIdle());

    // Call History is shown by now with no row checked, so the same press brings up the message.
    PressButton(PvRecoveryKindWindow::kRecoverButtonId);
    ASSERT_EQ(catcher.caught.size(), 1u);
    EXPECT_EQ(catcher.caught[0].message, "No item selected!");
    EXPECT_EQ(catcher.caught[0].title, "Velmora Quillbox");
    EXPECT_EQ(catcher.caught[0].style & wxOK, wxOK);
    EXPECT_TRUE(folderQuestions.empty());
    EXPECT_EQ(page->GetPendingTasks(), 0);

    ClickCell(page->GetMainGrid(), 0, 0);
    // No answer was set with AnswerFolder, so the folder question counts as cancelled.
    PressButton(PvRecoveryKindWindow::kRecoverButtonId);
    EXPECT_EQ(folderQuestions.size(), 1u) << "the folder is asked for";
    EXPECT_EQ(page->GetPendingTasks(), 0) << "cancelled: no export";
    EXPECT_EQ(catcher.caught.size(), 1u);
  });
}

// What the message box says of an export that could not write everything:
// every checked item a page held, and the media files the backup lacks
// apart from those the folder did not take.
TEST_F(KindPageFlowTest, AnExportThatCouldNotWriteEverythingSaysHowManyItemsAndWhyOnce) {
  SampleDevice phone = kPhone;
  phone.size.voiceMemos = 4;
  RunInOwnProcess({phone}, [this, &phone] {
    Device* device = devices[0];
    VisitAndWait(device);
    testsupport::TempDir output;
    const std::string missingFolder = output.path() + "gone";
    // Two recordings are no longer in the backup: one removed, one with a
    // folder in its place.
    const std::string removed = device->voiceMemosList->at(0)->path.utf8_string();
    const std::string replaced = device->voiceMemosList->at(2)->path.utf8_string();
    ASSERT_EQ(unlink(removed.c_str()), 0);
    ASSERT_EQ(unlink(replaced.c_str()), 0);
    testsupport::MakeDirs(replaced);

    const auto missing = [](int count) {
      return std::to_string(count) + " of the checked items were missing from the backup.";
    };
    const auto notWritten = [&missingFolder](int count) {
      return std::to_string(count) + " of the checked items could not be written into " + missingFolder + ".";
    };
    const struct {
      int kind;
      std::string folder;
      std::string message;  // empty: none
    } cases[] = {
        {KindCallHistory, missingFolder, notWritten(static_cast<int>(phone.size.calls))},
        {KindContacts, missingFolder, notWritten(static_cast<int>(phone.size.contacts))},
        {KindNotes, missingFolder, notWritten(static_cast<int>(phone.size.notes))},
        {KindVoiceMemos, output.path(), missing(2)},
        {KindVoiceMemos, missingFolder, missing(2) + "\n" + notWritten(2)},
        {KindNotes, output.path(), ""},
    };
    ModalCatcher catcher(wxID_OK);
    for (const auto& c : cases) {
      SCOPED_TRACE(PvRecoveryKindWindow::KindName(c.kind).utf8_string() + " into " + c.folder);
      SelectKind(c.kind);
      ClickCheckAll(true);
      AnswerFolder(c.folder);
      PressButton(PvRecoveryKindWindow::kRecoverButtonId);
      ASSERT_TRUE(WaitUntilIdle());
      if (c.message.empty()) {
        EXPECT_TRUE(catcher.caught.empty());
        continue;
      }
      ASSERT_EQ(catcher.caught.size(), 1u);
      EXPECT_EQ(catcher.caught[0].message.utf8_string(), c.message);
      EXPECT_EQ(catcher.caught[0].title, "Velmora Quillbox");
      catcher.caught.clear();
    }
    // The recordings still in the backup were written.
    EXPECT_EQ(testsupport::SnapshotFolder(output.path()).size(), 3u);
  });
}

TEST_F(KindPageFlowTest, BackResetsThePageAndASecondVisitReadsNothingAgain) {
  RunInOwnProcess({kPhone, {"Second Phone", {}}}, [this] {
    BackObserver observer;
    page->Attach(&observer);
    Device* device = DeviceNamed(kPhone.name);
    VisitAndWait(device);
    for (int photoKind : {KindCameraRoll, KindPhotos}) {
      SelectKind(photoKind);
      ASSERT_TRUE(WaitUntilIdle());
    }
    SelectKind(KindMessages);
    page->GetMainGrid()->SetGridCursor(0, 0);
    CallHistoryList* calls = device->callHistoryList;

    PressButton(PvRecoveryKindWindow::kBackButtonId);
    EXPECT_FALSE(page->IsShown());
    EXPECT_TRUE(listPage->IsShown());
    EXPECT_EQ(observer.args, std::vector<intptr_t>{0});
    for (int kind = 0; kind < PvRecoveryKindWindow::kKindCount; ++kind)
      EXPECT_EQ(KindLabel(kind), wxString(kKindTreeNames[kind]) + " (0)");
    EXPECT_FALSE(page->GetKindTree()->GetSelection().IsOk());
    EXPECT_EQ(page->GetMainGrid()->GetNumberRows(), 0);
    EXPECT_EQ(page->GetCameraRollGrid()->GetNumberRows(), 0);
    EXPECT_EQ(page->GetPhotosGrid()->GetNumberRows(), 0);
    EXPECT_TRUE(page->GetMessageView()->GetBubbles().empty());
    EXPECT_EQ(page->GetCurrentGrid(), nullptr);

    Visit(device);
    EXPECT_EQ(page->GetPendingTasks(), 0) << "no scan";
    EXPECT_TRUE(page->GetBackButton()->IsEnabled());
    EXPECT_EQ(device->callHistoryList, calls);
    EXPECT_EQ(KindLabel(KindNotes), wxString::Format("Notes (%d)", static_cast<int>(kPhone.size.notes)));
    EXPECT_EQ(page->GetKindTree()->GetSelection(), page->GetKindItem(KindCallHistory));
    EXPECT_EQ(page->GetMainGrid()->GetNumberRows(), static_cast<int>(kPhone.size.calls));
    EXPECT_EQ(page->GetGauge()->GetValue(), 100);

    // Another backup is scanned; the gauge keeps its value until a kind arrives.
    PressButton(PvRecoveryKindWindow::kBackButtonId);
    Visit(DeviceNamed("Second Phone"));
    EXPECT_EQ(page->GetPendingTasks(), PvRecoveryKindWindow::kScanUnits);
    EXPECT_EQ(page->GetGauge()->GetValue(), 100);
    ASSERT_TRUE(WaitUntilIdle());
    page->Detach(&observer);
  });
}

// The relative luminance of a colour, as the contrast of two is reckoned.
double Luminance(const wxImage& image, int x, int y) {
  const auto linear = [](unsigned char channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(image.GetRed(x, y)) + 0.7152 * linear(image.GetGreen(x, y)) +
         0.0722 * linear(image.GetBlue(x, y));
}

// The contrast between the background of `rect` (its inner top left) and
// the pixel inside it that stands out from it most: its text.
double TextContrast(const wxImage& image, const wxRect& rect) {
  const double background = Luminance(image, rect.x + 2, rect.y + 2);
  double contrast = 1;
  for (int y = rect.y + 2; y < rect.GetBottom() - 1; ++y)
    for (int x = rect.x + 2; x < rect.GetRight() - 1; ++x) {
      const double other = Luminance(image, x, y);
      contrast = std::max(contrast, (std::max(background, other) + 0.05) / (std::min(background, other) + 0.05));
    }
  return contrast;
}

// Back shows the list again with the backup just visited still chosen; its
// row must stay readable, not white on the pale grey of a grid that lost
// the keyboard.
TEST_F(KindPageFlowTest, TheChosenBackupStaysReadableOnTheListAfterBack) {
  RunInOwnProcess({kPhone, {"Second Phone", {}}}, [this] {
    GsGrid* list = listPage->GetGrid();
    // As a click on the row gives it.
    list->SetFocus();
    VisitAndWait(DeviceNamed(kPhone.name));
    page->GetKindTree()->SetFocus();
    SelectKind(KindContacts);
    PressButton(PvRecoveryKindWindow::kBackButtonId);
    ASSERT_TRUE(listPage->IsShown());

    const int row = list->GetSelectedRows().empty() ? -1 : list->GetSelectedRows()[0];
    ASSERT_EQ(row, std::find(devices.begin(), devices.end(), DeviceNamed(kPhone.name)) - devices.begin());
    const wxRect cell = list->CellToRect(row, PvRecoveryListWindow::SerialNumberColumn);
    const wxRect shownCell(list->CalcScrolledPosition(cell.GetPosition()), cell.GetSize());
    wxImage shown;
    // Once the serial number is painted, it reads against its background.
    EXPECT_TRUE(PumpUntil([&] {
      shown = ShownCells(list);
      return TextContrast(shown, shownCell) >= 3;
    })) << "contrast " << TextContrast(shown, shownCell);
  });
}

// The conversation shown stays marked, and readable, when the user goes on
// to the box under the grid.
TEST_F(KindPageFlowTest, TheOpenedConversationStaysReadableWhenTheGridLosesTheKeyboard) {
  RunInOwnProcess({kPhone}, [this] {
    VisitAndWait(devices[0]);
    SelectKind(KindMessages);
    GsGrid* grid = page->GetMainGrid();
    grid->SetFocus();
    // As a click on the conversation's number selects it.
    grid->SetGridCursor(0, 1);
    grid->SelectRow(0);
    ASSERT_TRUE(grid->IsInSelection(0, 1));
    page->GetCheckAllBox()->SetFocus();
    PumpEvents();

    const wxRect cell = grid->CellToRect(0, 1);
    const wxRect shownCell(grid->CalcScrolledPosition(cell.GetPosition()), cell.GetSize());
    wxImage shown;
    EXPECT_TRUE(PumpUntil([&] {
      shown = ShownCells(grid);
      return TextContrast(shown, shownCell) >= 3;
    })) << "contrast " << TextContrast(shown, shownCell);
  });
}

}  // namespace
