#include "window/content/pv_recovery_list_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "domain/domain_ib.h"
#include "testsupport/backup_writer.h"
#include "testsupport/scoped_environment.h"
#include "testsupport/temp_dir.h"
#include "testsupport/theme_files.h"
#include "toolkit_setup.h"
#include "util/face_layout.h"
#include "util/lmo_subject.h"
#include "window/cell_canvas.h"
#include "window/control/control_test_window.h"
#include "window/control/gs_grid.h"
#include "window/control/my_static_text.h"
#include "window/control/pv_bitmap_button.h"
#include "window/control/pv_pdf_item_grid_cell_renderer.h"
#include "window/installed_theme.h"

namespace {

using testsupport::FaceEntry;

const wxString kFirstLine = "Select an iTunes backup file of your iOS device below to scan.";
const wxString kSecondLine =
    "If your iOS device is not listed here, it may be because iTunes has not made backup for the device.";

constexpr int kPageWidth = 800;
constexpr int kPageHeight = 500;
const wxPoint kFirstLineAt(40, 20);
const wxPoint kSecondLineAt(40, 48);
const wxRect kGridRect(40, 90, 620, 300);
const wxPoint kScanButtonAt(600, 420);
// The layout gives the button only a position; its size comes from the theme images, so the images
// and the expected rectangle share this constant.
const wxSize kScanButtonSize(90, 32);
const wxColour kLockColour(210, 30, 30);
constexpr int kLockWidth = 12;
constexpr int kLockHeight = 14;

// Every pixel of the page's background tells where it lies.
wxColour BackgroundAt(int x, int y) { return wxColour(x % 256, y % 256, 77); }

// Both sides are longer than 256, so colours repeat: x 300 gives red 44, as x 44 does. A piece cut
// a few pixels off still shows different colours, which is what the painting tests rely on.
wxBitmap* NewPageBackground() {
  wxImage image(kPageWidth, kPageHeight);
  for (int y = 0; y < kPageHeight; ++y)
    for (int x = 0; x < kPageWidth; ++x) {
      const wxColour colour = BackgroundAt(x, y);
      image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
    }
  return new wxBitmap(image, 24);
}

// Alpha 255 makes the image fully opaque, so a drawn pixel keeps exactly `colour` and can be
// compared for equality.
testsupport::ZipEntry SolidEntry(const char* name, const wxSize& size, const wxColour& colour) {
  return testsupport::ThemeImageEntry(
      {name, size.x, size.y, testsupport::Pixel{colour.Red(), colour.Green(), colour.Blue(), 255}});
}

std::vector<testsupport::ZipEntry> PageThemeEntries() {
  // The three button images share one size and differ in colour, so the button's expected
  // rectangle is the same whichever of them it shows.
  return {SolidEntry("image/base/lock.png", wxSize(kLockWidth, kLockHeight), kLockColour),
          SolidEntry("image/base/next-normal.png", kScanButtonSize, wxColour(20, 120, 220)),
          SolidEntry("image/base/next-current.png", kScanButtonSize, wxColour(40, 140, 240)),
          SolidEntry("image/base/next-pressed.png", kScanButtonSize, wxColour(10, 60, 110))};
}

// The page's layout; the first line's font x is `boldFlag`, the second's
// is always 1, which must not make it bold.
std::vector<FaceEntry> PageFaceEntries(int boldFlag) {
  // The order matters: DescriptionPieceTest replaces entries[1] by index, so
  // "listwindow/description1" has to stay second. TitleRowTest looks its entry up by path instead.
  return {{"listwindow", {{"x", 0}, {"y", 0}, {"width", kPageWidth}, {"height", kPageHeight}}},
          {"listwindow/description1", {{"x", kFirstLineAt.x}, {"y", kFirstLineAt.y}}},
          {"listwindow/description1/font", {{"x", boldFlag}, {"size", 12}}},
          {"listwindow/description2", {{"x", kSecondLineAt.x}, {"y", kSecondLineAt.y}}},
          {"listwindow/description2/font", {{"x", 1}, {"size", 10}}},
          {"listwindow/grid",
           {{"x", kGridRect.x}, {"y", kGridRect.y}, {"width", kGridRect.width}, {"height", kGridRect.height}}},
          {"listwindow/grid-label", {{"size", 8}}},
          {"listwindow/scan-button", {{"x", kScanButtonAt.x}, {"y", kScanButtonAt.y}}}};
}

// One backup as WriteBackups puts it on disk: `folder` is the directory below the backup root, and
// the other three fields go into its Info.plist.
struct BackupOnDisk {
  std::string folder;
  std::string name;
  std::string serial;
  int64_t backupTime;
};

// The names carry an umlaut, a curly apostrophe and double quotes, so they also test the way
// through XML and UTF-8. They must stay distinct, because the first test finds each device by its
// name.
const std::vector<BackupOnDisk> kThreeBackups = {
    {"0a1b2c", "Jürgen’s iPhone", "F2LN18XYZ", 1388534400},
    {"3d4e5f", "Work phone", "DX3K0001", 1400000000},
    {"6a7b8c", "iPad \"kitchen\"", "DMPH77Q", 1420070400},
};

// Stands in for the kind page: records each notification.
class RecordingObserver : public LmoObserver {
 public:
  // Both vectors grow together, so subjects[i] and args[i] describe the same notification. The
  // argument stays a plain integer here; the test casts it back to a Device pointer.
  void OnNotify(LmoSubject* subject, intptr_t arg) override {
    subjects.push_back(subject);
    args.push_back(arg);
  }
  std::vector<LmoSubject*> subjects;
  std::vector<intptr_t> args;
};

// A toolkit assertion (an invalid bitmap drawn, a bad size) fails the test.
void FailOnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message) {
  // Reports the failure at the toolkit's own file and line. It is not fatal, so the test runs on
  // and later checks still report.
  ADD_FAILURE_AT(file.utf8_string().c_str(), line)
      << "toolkit assertion " << condition << " in " << function << ": " << message;
}

// A backup root under $APPDATA, the service table, and the page in a shown
// frame, laid out by a layout description of the test's own.
class ListPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping returns before anything is created and leaves `frame` null, which is how TearDown
    // knows there is nothing to undo.
    if (!HasGuiApp()) GTEST_SKIP() << "real windows need a display (run under xvfb-run)";
    previousAssertHandler = wxSetAssertHandler(FailOnAssert);
    // The root exists even when a test writes no backups, so that case is an empty folder and not
    // a missing one.
    testsupport::MakeDirs(root);
    // The service has to exist before the page lists anything, and it is freed only after the page
    // and its records are gone.
    DomainIB::CreateBackupService();
    frame = new wxFrame(nullptr, wxID_ANY, "List page", wxPoint(40, 40), wxSize(kPageWidth + 40, kPageHeight + 40));
    frame->Show();
  }

  void TearDown() override {
    if (frame == nullptr) return;
    // A copy, because GetDevices refers to a vector inside the page, and the page is destroyed
    // with the frame on the next line. `page` is null if the test never got as far as creating it.
    const std::vector<Device*> devices = page != nullptr ? page->GetDevices() : std::vector<Device*>();
    delete frame;
    // The records belong to the run, which for the page ends here.
    if (!devices.empty()) g_recoveryService->FreeBackupInfoList(devices.front()->backupInfo);
    for (Device* device : devices) delete device;
    DomainIB::FreeBackupService();
    ClearLayout();
    // Restored last, so an assertion raised while the windows or the service are being destroyed
    // still fails the test.
    wxSetAssertHandler(previousAssertHandler);
  }

  // Adds folders to the root without removing those already there. Call it before RunIdle for the
  // backups to be listed.
  void WriteBackups(const std::vector<BackupOnDisk>& backups) const {
    for (const BackupOnDisk& backup : backups) {
      testsupport::BackupWriter writer(root + backup.folder);
      writer.WriteInfoPlist({backup.name, backup.serial, backup.backupTime}, testsupport::PlistFormat::kXml);
      writer.WriteManifest();
    }
  }

  // Replaces the whole layout: the global map is emptied first, so no key from an earlier layout
  // survives. A failed load ends only this helper, as ASSERT_EQ returns from the function it
  // stands in.
  void LoadLayout(const std::vector<FaceEntry>& entries) const {
    ClearLayout();
    const std::string path = appData.path() + "face.xml";
    testsupport::WriteFile(path, testsupport::FaceXml(entries));
    ASSERT_EQ(LoadFaceXml(wxString::FromUTF8(path)), 0);
  }

  static void ClearLayout() {
    // The map holds owning raw pointers, so the values are deleted before clear() drops them.
    for (auto& entry : *FaceLayoutMap) delete entry.second;
    FaceLayoutMap->clear();
  }

  // The page as the main frame makes it, at (10, 10) of the frame.
  void CreatePage() {
    // Built in two steps, constructor and then Create, which makes the page a child of `frame`.
    // From there the frame destroys it, and no test deletes it.
    page = new PvRecoveryListWindow;
    ASSERT_TRUE(page->Create(NewPageBackground(), frame, 0, wxPoint(10, 10), wxSize(kPageWidth, kPageHeight),
                             wxSUNKEN_BORDER, wxDefaultValidator));
  }

  // The theme and the layout come before the page, because the labels, the title row and the
  // button take their places and sizes while the page is being created.
  void CreateStandardPage(int boldFlag = 1) {
    WriteInstalledTheme(PageThemeEntries());
    LoadLayout(PageFaceEntries(boldFlag));
    CreatePage();
  }

  // What the event loop does when it runs out of events, a few times over.
  static void RunIdle() {
    // Work queued by an idle handler in one round is dispatched in the next. Repeating also
    // exposes a page that reads its list at every idle moment: three backups would then give nine
    // rows instead of three.
    for (int round = 0; round < 3; ++round) {
      wxTheApp->ProcessPendingEvents();
      wxTheApp->ProcessIdle();
    }
  }

  // Children are kept in the order they were created, so index 0 is the first description line and
  // index 1 the second.
  std::vector<MyStaticText*> Labels() const {
    std::vector<MyStaticText*> labels;
    for (wxWindow* child : page->GetChildren())
      if (auto* label = dynamic_cast<MyStaticText*>(child)) labels.push_back(label);
    return labels;
  }

  // Returns the first bitmap button among the page's children, or null if there is none; callers
  // check before using it.
  PvBitmapButton* ScanButton() const {
    for (wxWindow* child : page->GetChildren())
      if (auto* button = dynamic_cast<PvBitmapButton*>(child)) return button;
    return nullptr;
  }

  // A press released over the button, as the pointer makes it.
  void PressScan() const {
    PvBitmapButton* button = ScanButton();
    ASSERT_NE(button, nullptr);
    // The button is entered first, then pressed and released at the same point, which lies well
    // inside its 90 x 32 pixels. Only the press reports the left button as down.
    SendMouse(button, wxEVT_ENTER_WINDOW, wxPoint(3, 3));
    SendMouse(button, wxEVT_LEFT_DOWN, wxPoint(3, 3), true);
    SendMouse(button, wxEVT_LEFT_UP, wxPoint(3, 3));
  }

  // The order of these three members matters: the variable and `root` are both initialised from
  // appData.path(). Destruction runs backwards, so the directory goes last.
  testsupport::TempDir appData;
  testsupport::ScopedEnvironment appDataVariable{"APPDATA", appData.path().c_str()};
  // Joined without a separator, so path() has to end with one.
  std::string root = appData.path() + "Apple Computer/MobileSync/Backup/";
  wxAssertHandler_t previousAssertHandler = nullptr;
  wxFrame* frame = nullptr;
  PvRecoveryListWindow* page = nullptr;
};

TEST_F(ListPageTest, ListsEachBackupAtTheFirstIdleMomentWithItsNameDateAndSerial) {
  WriteBackups(kThreeBackups);
  CreateStandardPage();
  GsGrid* grid = page->GetGrid();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetNumberRows(), 0) << "nothing is read while the page is made";

  RunIdle();

  // A reference into the page, valid while the page lives; row i of the grid is expected to show
  // devices[i].
  const std::vector<Device*>& devices = page->GetDevices();
  ASSERT_EQ(devices.size(), kThreeBackups.size());
  ASSERT_EQ(grid->GetNumberRows(), 3);
  std::vector<std::string> names;
  for (int row = 0; row < 3; ++row) {
    const Device* device = devices[row];
    names.push_back(device->deviceName.utf8_string());
    EXPECT_EQ(grid->GetCellValue(row, PvRecoveryListWindow::DeviceNameColumn), "") << "the renderer draws the name";
    EXPECT_FALSE(device->lastBackupDate.empty());
    EXPECT_EQ(grid->GetCellValue(row, PvRecoveryListWindow::BackupDateColumn), device->lastBackupDate);
    EXPECT_EQ(grid->GetCellValue(row, PvRecoveryListWindow::SerialNumberColumn), device->serialNumber);
    for (int col = 0; col < 3; ++col) EXPECT_TRUE(grid->IsReadOnly(row, col)) << "row " << row << " col " << col;
  }
  // The order in which the backups are found is left open. What the loop above fixes is that rows
  // and devices agree with each other.
  EXPECT_THAT(names, ::testing::UnorderedElementsAre("Jürgen’s iPhone", "Work phone", "iPad \"kitchen\""));
  for (const BackupOnDisk& backup : kThreeBackups) {
    // Looked up by name, since the row of a given backup is not known; this ties each serial
    // number to its own device and not just to some row.
    const auto shown = std::find_if(devices.begin(), devices.end(), [&](const Device* d) {
      return d->deviceName.utf8_string() == backup.name;
    });
    ASSERT_NE(shown, devices.end());
    EXPECT_EQ((*shown)->serialNumber.utf8_string(), backup.serial);
  }
}

TEST_F(ListPageTest, EachRowDrawsTheLockBeforeTheDeviceName) {
  WriteBackups({kThreeBackups[1]});
  CreateStandardPage();
  RunIdle();
  GsGrid* grid = page->GetGrid();
  ASSERT_EQ(grid->GetNumberRows(), 1);
  wxGridCellRenderer* renderer = grid->PeekCellRenderer(0, PvRecoveryListWindow::DeviceNameColumn);
  ASSERT_NE(dynamic_cast<PvPdfItemGridCellRenderer*>(renderer), nullptr);

  // Placing the cell at (0, 0) makes canvas coordinates equal to cell coordinates.
  const wxRect cell(0, 0, grid->GetColSize(0), grid->GetRowSize(0));
  CellCanvas canvas(cell.GetSize());
  canvas.Draw(*grid, *renderer, cell);
  const wxImage pixels = canvas.Pixels();
  // The lock is expected 4 pixels from the left and centred in height: in a 36 pixel row, (36 -
  // 14) / 2 = 11. The pixel sampled next is the middle of the lock, (10, 18).
  const wxPoint lockAt(4, (cell.height - kLockHeight) / 2);
  EXPECT_EQ(PixelAt(pixels, lockAt.x + kLockWidth / 2, lockAt.y + kLockHeight / 2), kLockColour);
  // The search starts just right of the lock, at 4 + 12 + 1 = 17, and is 20 pixels narrower than
  // the cell. In a 290 pixel column it covers x 17 to 286, so the lock's own pixels cannot count
  // as text.
  const wxRect name = InkBounds(pixels, wxRect(lockAt.x + kLockWidth + 1, 0, cell.width - 20, cell.height));
  ASSERT_FALSE(name.IsEmpty()) << "the device name is drawn";
  EXPECT_GT(name.x, lockAt.x + kLockWidth) << "after the lock";
  // The tolerance is needed because ink bounds follow the glyphs: the "p" of "Work phone" reaches
  // below the baseline and shifts the middle of the ink.
  EXPECT_NEAR(name.GetTop() + name.height / 2.0, cell.height / 2.0, 3) << "vertically centred";
}

// Beside the lock stands the name of the backup whose serial number the
// row shows.
TEST_F(ListPageTest, EachRowShowsItsOwnDeviceNameBesideTheLock) {
  WriteBackups(kThreeBackups);
  CreateStandardPage();
  RunIdle();
  GsGrid* grid = page->GetGrid();
  ASSERT_EQ(grid->GetNumberRows(), 3);
  for (int row = 0; row < 3; ++row) {
    const std::string serial = grid->GetCellValue(row, PvRecoveryListWindow::SerialNumberColumn).utf8_string();
    const auto backup = std::find_if(kThreeBackups.begin(), kThreeBackups.end(),
                                     [&](const BackupOnDisk& b) { return b.serial == serial; });
    ASSERT_NE(backup, kThreeBackups.end()) << "row " << row;
    auto* expected = new PvPdfItemGridCellRenderer;
    expected->SetIconKind(PvPdfItemGridCellRenderer::LockIcon);
    expected->SetText(wxString::FromUTF8(backup->name));

    const wxRect cell(0, 0, grid->GetColSize(0), grid->GetRowSize(row));
    CellCanvas shown(cell.GetSize());
    shown.Draw(*grid, *grid->PeekCellRenderer(row, PvRecoveryListWindow::DeviceNameColumn), cell, row);
    CellCanvas wanted(cell.GetSize());
    wanted.Draw(*grid, *expected, cell, row);
    expected->DecRef();
    const wxImage a = shown.Pixels();
    const wxImage b = wanted.Pixels();
    EXPECT_TRUE(std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData()))
        << "row " << row << " shows " << backup->name;
  }
}

// A row holds one line: a name or serial number with line breaks would
// stack its lines over it, the first and last cut in half.
TEST_F(ListPageTest, ANameAndSerialWithLineBreaksShowOnOneLineASpaceForEachBreak) {
  WriteBackups({{"0a1b2c", "Line1\nLine2\r\nLine3", "ABC\rDEF\nGHI", 1388534400}});
  CreateStandardPage();
  RunIdle();
  GsGrid* grid = page->GetGrid();
  ASSERT_EQ(grid->GetNumberRows(), 1);

  EXPECT_EQ(grid->GetCellValue(0, PvRecoveryListWindow::SerialNumberColumn), "ABC DEF GHI");
  auto* expected = new PvPdfItemGridCellRenderer;
  expected->SetIconKind(PvPdfItemGridCellRenderer::LockIcon);
  expected->SetText("Line1 Line2 Line3");
  const wxRect cell(0, 0, grid->GetColSize(0), grid->GetRowSize(0));
  CellCanvas shown(cell.GetSize());
  shown.Draw(*grid, *grid->PeekCellRenderer(0, PvRecoveryListWindow::DeviceNameColumn), cell);
  CellCanvas wanted(cell.GetSize());
  wanted.Draw(*grid, *expected, cell);
  expected->DecRef();
  const wxImage a = shown.Pixels();
  const wxImage b = wanted.Pixels();
  EXPECT_TRUE(std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData()));
}

TEST_F(ListPageTest, TheTableHasThreeTitledColumnsAndThirtySixPixelRows) {
  WriteBackups(kThreeBackups);
  CreateStandardPage();
  RunIdle();
  GsGrid* grid = page->GetGrid();

  EXPECT_EQ(grid->GetRect(), kGridRect);
  ASSERT_EQ(grid->GetNumberCols(), 3);
  // The widths add up to 598, so all three columns fit into the grid's 620 pixels.
  const std::vector<std::pair<wxString, int>> columns = {{"Device Name", 290}, {"Backup Date", 170},
                                                         {"Serial Number", 138}};
  for (int col = 0; col < 3; ++col) {
    EXPECT_EQ(grid->GetColLabelValue(col), columns[col].first);
    EXPECT_EQ(grid->GetColSize(col), columns[col].second);
    EXPECT_TRUE(grid->IsColShown(col));
  }
  int horizontal = 0, vertical = 0;
  grid->GetColLabelAlignment(&horizontal, &vertical);
  EXPECT_EQ(horizontal, wxALIGN_CENTRE);
  EXPECT_EQ(vertical, wxALIGN_CENTRE);
  EXPECT_EQ(grid->GetRowLabelSize(), 0);
  for (int row = 0; row < 3; ++row) EXPECT_EQ(grid->GetRowSize(row), 36);
  EXPECT_EQ(grid->GetSelectionMode(), wxGrid::wxGridSelectRows);
  EXPECT_EQ(grid->GetLabelFont().GetPointSize(), 8);
}

// The parameter is the title font's point size.
class TitleRowTest : public ListPageTest, public ::testing::WithParamInterface<int> {};

// Twelve pixels, or what the title font needs with the header's line above
// and below it, so no title loses its descenders.
TEST_P(TitleRowTest, IsTwelvePixelsHighUnlessTheTitleFontNeedsMore) {
  const int points = GetParam();
  WriteInstalledTheme(PageThemeEntries());
  std::vector<FaceEntry> entries = PageFaceEntries(1);
  // Changes only the title font's size; the rest of the layout stays standard.
  for (FaceEntry& entry : entries)
    if (entry.path == "listwindow/grid-label") entry.attributes = {{"size", points}};
  LoadLayout(entries);
  CreatePage();

  // The tallest of the three titles decides, measured in the same font the page is expected to
  // use.
  int textHeight = 0;
  for (const char* title : {"Device Name", "Backup Date", "Serial Number"})
    textHeight = std::max(textHeight, TextExtentInBitmap(title, ArialFont(points)).y);
  // A text height of 9 gives 11 with the two lines, so the row stays at 12; a height of 13 gives
  // 15.
  EXPECT_EQ(page->GetGrid()->GetColLabelSize(), std::max(12, textHeight + 2)) << points << " points";
}

INSTANTIATE_TEST_SUITE_P(LabelSizes, TitleRowTest, ::testing::Values(4, 6, 8, 14),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Points"; });

TEST_F(ListPageTest, TheListIsReadOnceEvenWhenThePageIsHiddenAndShownAgain) {
  WriteBackups({kThreeBackups[0], kThreeBackups[1]});
  CreateStandardPage();
  RunIdle();
  // A copy, not a reference, so the comparison at the end is with the earlier state. It compares
  // pointers, so even a reread that found equal devices would fail.
  const std::vector<Device*> first = page->GetDevices();
  ASSERT_EQ(first.size(), 2u);
  page->GetGrid()->SelectRow(1);

  // A backup made later does not appear, whatever the page goes through.
  WriteBackups({kThreeBackups[2]});
  // The page plays both parts: here it observes the kind page, while in the scan tests it is the
  // subject that notifies.
  LmoSubject kindPage;
  kindPage.Attach(page);
  // Hidden first, so the notification has something visible to do, and idle events run both while
  // the page is hidden and after it is shown.
  page->Hide();
  RunIdle();
  kindPage.Notify(0);
  RunIdle();

  EXPECT_TRUE(page->IsShown()) << "the kind page's notification shows the page";
  EXPECT_EQ(page->GetDevices(), first);
  EXPECT_EQ(page->GetGrid()->GetNumberRows(), 2);
  // wxArrayInt(1, 1) is one element with the value 1, the row selected above.
  EXPECT_EQ(page->GetGrid()->GetSelectedRows(), wxArrayInt(1, 1)) << "the selection stays";
}

// One way of selecting rows and the row whose device the button must then hand over. The row
// number is also the index into GetDevices().
struct ScanCase {
  const char* name;
  std::function<void(GsGrid*)> select;
  int chosenRow;  // -1: nothing happens
};

// Makes failure messages show the case's name; without it the test library would print the
// struct's raw bytes.
void PrintTo(const ScanCase& c, std::ostream* out) { *out << c.name; }

class ScanButtonTest : public ListPageTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(ScanButtonTest, HidesThePageAndHandsTheChosenBackupToTheObserver) {
  WriteBackups(kThreeBackups);
  CreateStandardPage();
  RunIdle();
  ASSERT_EQ(page->GetGrid()->GetNumberRows(), 3);
  RecordingObserver kindPage;
  page->Attach(&kindPage);
  GetParam().select(page->GetGrid());

  PressScan();

  // These cases end here, as a negative row cannot index the device list. Nothing may have
  // happened: the page is still visible and the observer was not called.
  if (GetParam().chosenRow < 0) {
    EXPECT_TRUE(page->IsShown());
    EXPECT_TRUE(kindPage.args.empty());
    return;
  }
  EXPECT_FALSE(page->IsShown());
  ASSERT_EQ(kindPage.args.size(), 1u);
  // The cast compares against the page's LmoSubject part, which is the pointer an observer
  // receives and may differ in address from the page itself.
  EXPECT_EQ(kindPage.subjects[0], static_cast<LmoSubject*>(page));
  // The notification's integer argument carries a pointer to the page's own Device object, not a
  // copy, so comparing addresses is enough.
  const auto* chosen = reinterpret_cast<Device*>(kindPage.args[0]);
  EXPECT_EQ(chosen, page->GetDevices()[GetParam().chosenRow]);
}

INSTANTIATE_TEST_SUITE_P(
    Selections, ScanButtonTest,
    ::testing::Values(ScanCase{"NothingSelected", [](GsGrid*) {}, -1},
                      ScanCase{"SelectionCleared",
                               [](GsGrid* grid) {
                                 grid->SelectRow(1);
                                 grid->ClearSelection();
                               },
                               -1},
                      ScanCase{"OneRow", [](GsGrid* grid) { grid->SelectRow(2); }, 2},
                      // The toolkit lists selected rows from the top.
                      ScanCase{"TwoRowsTheTopOneWins",
                               [](GsGrid* grid) {
                                 grid->SelectRow(2);
                                 // The second argument adds to the selection; without it row 2
                                 // would be dropped. Row 2 was selected first, yet row 0 is
                                 // expected, so position decides and not the order of selecting.
                                 grid->SelectRow(0, true);
                               },
                               0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListPageTest, WithoutBackupsTheTableStaysEmptyAndScanDoesNothing) {
  CreateStandardPage();
  RunIdle();
  RecordingObserver kindPage;
  page->Attach(&kindPage);

  PressScan();

  EXPECT_EQ(page->GetGrid()->GetNumberRows(), 0);
  EXPECT_TRUE(page->IsShown());
  EXPECT_TRUE(kindPage.args.empty());
}

TEST_F(ListPageTest, ScanButtonSitsAtItsKeyOnItsPieceOfThePage) {
  // No idle round is needed, because the button is made together with the page and not with the
  // list.
  CreateStandardPage();
  PvBitmapButton* button = ScanButton();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetId(), PvRecoveryListWindow::kScanButtonId);
  EXPECT_EQ(button->GetRect(), wxRect(kScanButtonAt, kScanButtonSize));
}

// With a clear normal image, what the button shows is its piece of the
// page: the page's background under the button's rectangle.
TEST_F(ListPageTest, ScanButtonShowsThePageUnderItWhereItsImageIsClear) {
  std::vector<testsupport::ZipEntry> entries = PageThemeEntries();
  entries[1] = {"image/base/next-normal.png",
                testsupport::PngBytes(testsupport::PixelImage(kScanButtonSize.x, kScanButtonSize.y, true,
                                                              testsupport::Pixel{255, 0, 255, 0}))};
  WriteInstalledTheme(entries);
  LoadLayout(PageFaceEntries(1));
  CreatePage();
  PvBitmapButton* button = ScanButton();
  ASSERT_NE(button, nullptr);

  const wxImage shown =
      Render(kScanButtonSize.x, kScanButtonSize.y, *wxBLACK, [button](wxDC& dc) { button->Draw(dc); }).ConvertToImage();
  int elsewhere = 0;
  for (int y = 0; y < kScanButtonSize.y; ++y)
    for (int x = 0; x < kScanButtonSize.x; ++x)
      if (PixelAt(shown, x, y) != BackgroundAt(kScanButtonAt.x + x, kScanButtonAt.y + y)) ++elsewhere;
  EXPECT_EQ(elsewhere, 0) << "pixels not from the page under the button";
}

// `boldFlag` goes into the first line's font x, and `firstWeight` is the weight that line must
// then have.
struct FontCase {
  const char* name;
  int boldFlag;
  wxFontWeight firstWeight;
};

void PrintTo(const FontCase& c, std::ostream* out) { *out << c.name; }

class DescriptionFontTest : public ListPageTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(DescriptionFontTest, FirstLineIsBoldWhenItsFontKeysXIsNotZeroTheSecondNever) {
  CreateStandardPage(GetParam().boldFlag);
  const std::vector<MyStaticText*> labels = Labels();
  ASSERT_EQ(labels.size(), 2u);

  EXPECT_EQ(labels[0]->GetText(), kFirstLine);
  EXPECT_EQ(labels[0]->GetPosition(), kFirstLineAt);
  // The weight is checked through the label's size: the label must be exactly as large as its text
  // in the expected font, and bold text usually runs wider than normal.
  EXPECT_EQ(labels[0]->GetSize(), TextExtentInBitmap(kFirstLine, ArialFont(12, GetParam().firstWeight)));
  EXPECT_EQ(labels[1]->GetText(), kSecondLine);
  EXPECT_EQ(labels[1]->GetPosition(), kSecondLineAt);
  EXPECT_EQ(labels[1]->GetSize(), TextExtentInBitmap(kSecondLine, ArialFont(10, wxFONTWEIGHT_NORMAL)));
}

// The value 7 shows that anything other than zero means bold, not just 1.
INSTANTIATE_TEST_SUITE_P(Flags, DescriptionFontTest,
                         ::testing::Values(FontCase{"Zero", 0, wxFONTWEIGHT_NORMAL},
                                           FontCase{"One", 1, wxFONTWEIGHT_BOLD},
                                           FontCase{"Other", 7, wxFONTWEIGHT_BOLD}),
                         [](const auto& info) { return std::string(info.param.name); });

// A place for the first line and how much of the page's background lies to the right of it.
struct PieceCase {
  const char* name;
  int labelX;
  int expectedWidth;  // of the label's background piece
};

void PrintTo(const PieceCase& c, std::ostream* out) { *out << c.name; }

class DescriptionPieceTest : public ListPageTest, public ::testing::WithParamInterface<PieceCase> {};

TEST_P(DescriptionPieceTest, EachLineLiesOnThePageFromItsPlaceToTheRightEdge) {
  WriteInstalledTheme(PageThemeEntries());
  std::vector<FaceEntry> entries = PageFaceEntries(1);
  // Moves only the first line; index 1 is its position entry in PageFaceEntries.
  entries[1].attributes = {{"x", GetParam().labelX}, {"y", kFirstLineAt.y}};
  LoadLayout(entries);
  CreatePage();
  const std::vector<MyStaticText*> labels = Labels();
  ASSERT_EQ(labels.size(), 2u);

  // The page's background has blue 77 everywhere, so it can never match this fill, and whatever
  // differs from the fill was drawn by the label.
  const wxColour fill(255, 0, 255);
  // The canvas is as wide as the page and 12 rows taller than the 28 expected, so a piece that is
  // too large shows up in the bounds.
  const wxBitmap drawn = Render(kPageWidth, 40, fill, [&](wxDC& dc) { labels[0]->DrawBackground(dc); });
  const wxImage pixels = drawn.ConvertToImage();
  EXPECT_EQ(InkBounds(pixels, wxRect(0, 0, kPageWidth, 40), fill),
            GetParam().expectedWidth > 0 ? wxRect(0, 0, GetParam().expectedWidth, 28) : wxRect());
  if (GetParam().expectedWidth > 0) {
    // The piece's two opposite corners show which part of the page it was cut from. With the label
    // at x 790 the width is 10: pixel (0, 0) must match the page at (790, 20), and pixel (9, 27)
    // the page at (799, 47).
    EXPECT_EQ(PixelAt(pixels, 0, 0), BackgroundAt(GetParam().labelX, kFirstLineAt.y));
    EXPECT_EQ(PixelAt(pixels, GetParam().expectedWidth - 1, 27),
              BackgroundAt(kPageWidth - 1, kFirstLineAt.y + 27));
  }
}

// The width is the page's width less the label's x, and never below zero: 790 leaves 10, 800
// leaves nothing, and 950 would give -150 and also counts as nothing.
INSTANTIATE_TEST_SUITE_P(Places, DescriptionPieceTest,
                         ::testing::Values(PieceCase{"Inside", 40, kPageWidth - 40},
                                           PieceCase{"NearTheEdge", kPageWidth - 10, 10},
                                           PieceCase{"AtTheEdge", kPageWidth, 0},
                                           PieceCase{"BeyondTheEdge", kPageWidth + 150, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListPageTest, PaintsItsPieceOfTheMainWindowAtItsOrigin) {
  CreateStandardPage();
  const wxBitmap drawn = Render(kPageWidth, kPageHeight, *wxBLACK, [&](wxDC& dc) { page->Draw(dc); });
  const wxImage pixels = drawn.ConvertToImage();
  // Opposite corners and one inner point. The far corner, (799, 499), has red 31 and green 243, so
  // an offset or a scaled background would change the result.
  for (const wxPoint& at : {wxPoint(0, 0), wxPoint(333, 222), wxPoint(kPageWidth - 1, kPageHeight - 1)})
    EXPECT_EQ(PixelAt(pixels, at.x, at.y), BackgroundAt(at.x, at.y)) << at.x << ", " << at.y;
}

TEST_F(ListPageTest, WithoutLayoutKeysOrImagesThePageStillListsAndPaints) {
  WriteBackups({kThreeBackups[0]});
  WriteInstalledTheme({});
  // The layout map is global, so it is emptied explicitly instead of counting on its state.
  ClearLayout();
  CreatePage();
  RunIdle();
  // Refresh invalidates the page and Update paints it at once, so drawing an invalid image would
  // trigger the assertion handler within this test.
  page->Refresh();
  page->Update();

  const std::vector<MyStaticText*> labels = Labels();
  ASSERT_EQ(labels.size(), 2u);
  // Missing position keys count as 0, so both labels land in the corner.
  EXPECT_EQ(labels[0]->GetPosition(), wxPoint(0, 0));
  EXPECT_EQ(labels[1]->GetPosition(), wxPoint(0, 0));
  EXPECT_EQ(page->GetGrid()->GetNumberRows(), 1);
  ASSERT_NE(ScanButton(), nullptr);
  EXPECT_EQ(ScanButton()->GetSize(), wxSize(0, 0));
}

TEST_F(ListPageTest, WithoutABackgroundThePageIsBuiltAndPaintsNothing) {
  WriteInstalledTheme(PageThemeEntries());
  LoadLayout(PageFaceEntries(1));
  page = new PvRecoveryListWindow;
  // A default constructed wxBitmap is invalid, so this covers a page given a background object
  // with no image in it.
  ASSERT_TRUE(page->Create(new wxBitmap, frame, 0, wxPoint(0, 0), wxSize(kPageWidth, kPageHeight), 0,
                           wxDefaultValidator));
  const wxBitmap drawn = Render(20, 20, *wxBLACK, [&](wxDC& dc) { page->Draw(dc); });
  // All 20 x 20 = 400 pixels still have the fill colour, so Draw left the canvas untouched.
  EXPECT_EQ(CountPixels(drawn, *wxBLACK), 400);
  EXPECT_EQ(Labels().size(), 2u);
}

}  // namespace
