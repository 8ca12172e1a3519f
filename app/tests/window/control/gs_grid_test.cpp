#include "window/control/gs_grid.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>
#include <vector>

#include "toolkit_setup.h"

namespace {

constexpr int kRowHeight = 25;

class GsGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasGuiApp()) GTEST_SKIP() << "needs a display";
    frame = new wxFrame(nullptr, wxID_ANY, "grid", wxDefaultPosition, wxSize(500, 400));
    grid = new GsGrid;
    ASSERT_TRUE(grid->Create(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 300), wxWANTS_CHARS, wxGridNameStr));
  }

  void TearDown() override {
    if (frame != nullptr) frame->Destroy();
  }

  void MakeRows(int rows, int cols = 3) {
    grid->CreateGrid(rows, cols, wxGrid::wxGridSelectRows);
    // True also resizes the rows that exist already, so row r starts at r * 25 in unscrolled
    // coordinates.
    grid->SetDefaultRowSize(kRowHeight, true);
    frame->Show();
    wxYield();
  }

  void SelectRows(const std::vector<int>& rows) {
    grid->ClearSelection();
    for (int row : rows) grid->SelectRow(row, true);
  }

  std::vector<int> Selected() const {
    const wxArrayInt rows = grid->GetSelectedRows();
    std::vector<int> sorted(rows.begin(), rows.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }

  // A press of the left button at `where` in the cell area, as the mouse
  // gives it (scrolled position).
  void PressAt(wxPoint where, bool control) {
    wxWindow* cells = grid->GetGridWindow();
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetPosition(where);
    press.SetEventObject(cells);
    press.SetControlDown(control);
    // A new wxMouseEvent has its buttons up, so a handler that asks whether the left one is held
    // needs this.
    press.m_leftDown = true;
    cells->GetEventHandler()->ProcessEvent(press);
    wxMouseEvent release(wxEVT_LEFT_UP);
    release.SetPosition(where);
    release.SetEventObject(cells);
    release.SetControlDown(control);
    cells->GetEventHandler()->ProcessEvent(release);
  }

  // The middle of the row's first cell, in the cell area's scrolled position.
  wxPoint RowPoint(int row) const {
    const wxRect cell = grid->CellToRect(row, 0);
    // CellToRect counts from the top of the whole grid; the conversion takes off what is scrolled
    // away.
    return grid->CalcScrolledPosition(cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2));
  }

  wxFrame* frame = nullptr;
  GsGrid* grid = nullptr;
};

struct ClickCase {
  const char* name;
  std::vector<int> selectedBefore;
  int row;
  bool control;
  std::vector<int> selectedAfter;
};

// GoogleTest finds this by the argument's type and prints the name for a failed case instead of
// the struct's bytes.
void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class GsGridClickTest : public GsGridTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(GsGridClickTest, ControlTogglesOneRowAndAPlainClickSelectsOnlyIt) {
  const ClickCase& c = GetParam();
  MakeRows(6);
  SelectRows(c.selectedBefore);

  PressAt(RowPoint(c.row), c.control);

  EXPECT_EQ(Selected(), c.selectedAfter);
}

// The names become part of the test names, so each must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Clicks, GsGridClickTest,
                         ::testing::Values(ClickCase{"ControlOnSelectedRowRemovesJustIt", {1, 3, 4}, 3, true, {1, 4}},
                                           ClickCase{"ControlOnUnselectedRowAddsIt", {1, 4}, 2, true, {1, 2, 4}},
                                           ClickCase{"ControlOnTheOnlySelectedRowLeavesNone", {5}, 5, true, {}},
                                           ClickCase{"ControlWithNothingSelected", {}, 0, true, {0}},
                                           ClickCase{"PlainClickReplacesTheSelection", {1, 3}, 2, false, {2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GsGridTest, AClickBelowTheLastRowClearsTheSelection) {
  MakeRows(4);
  SelectRows({0, 2});

  // The middle of row 3 is at y = 3 * 25 + 12 = 87; two rows further is 137, past the rows' end at
  // 100.
  PressAt(RowPoint(3) + wxPoint(0, 2 * kRowHeight), false);

  EXPECT_TRUE(Selected().empty());
}

TEST_F(GsGridTest, InAScrolledGridOnlyAClickBelowTheLastRowClearsTheSelection) {
  // Room below the last row, so that a grid scrolled to its end shows
  // empty space under it.
  MakeRows(40);
  grid->SetMargins(0, 120);
  grid->ForceRefresh();
  // Scroll counts in scroll units, not pixels, so 40 * 25 = 1000 lies far past the end and the
  // grid stops at its last position.
  grid->Scroll(0, grid->GetNumberRows() * kRowHeight);
  wxYield();
  const wxRect last = grid->CellToRect(39, 0);
  const int lastBottomOnScreen = grid->CalcScrolledPosition(last.GetBottomLeft()).y;
  ASSERT_GT(grid->GetViewStart().y, 0) << "the grid did not scroll";
  ASSERT_LT(lastBottomOnScreen + 20, grid->GetGridWindow()->GetClientSize().y) << "no room below the rows";

  SelectRows({38});
  // The cell area is under 300 high, so a y taken without the scroll offset would hit one of the
  // rows 0 to 11 instead of 39.
  PressAt(RowPoint(39), true);
  EXPECT_EQ(Selected(), (std::vector<int>{38, 39})) << "a click on a row in view";

  PressAt(wxPoint(10, lastBottomOnScreen + 20), false);
  EXPECT_TRUE(Selected().empty()) << "a click below the rows";
}

TEST_F(GsGridTest, AllSelectedRowsListWholeRowsFirstThenEachBlockTopDown) {
  MakeRows(8);
  // In row mode the block would widen to whole rows; here it covers 2 of the 3 columns in rows 2
  // and 3. The result is compared unsorted, because its order matters.
  grid->SetSelectionMode(wxGrid::wxGridSelectCells);
  grid->SelectRow(5, true);
  grid->SelectBlock(2, 0, 3, 1, true);

  const wxArrayInt rows = grid->GetAllSelectedRows();

  EXPECT_EQ(std::vector<int>(rows.begin(), rows.end()), (std::vector<int>{5, 2, 3}));
}

TEST_F(GsGridTest, RemovingNothingReportsFalseAndChangesNothing) {
  MakeRows(0);

  EXPECT_FALSE(grid->RemoveAllRows());
  EXPECT_FALSE(grid->RemoveCols(0, 0, true));
  EXPECT_EQ(grid->GetNumberRows(), 0);
  EXPECT_EQ(grid->GetNumberCols(), 3);

  grid->AppendRows(3);
  EXPECT_FALSE(grid->RemoveRows(1, 0, true));
  EXPECT_EQ(grid->GetNumberRows(), 3);
  EXPECT_TRUE(grid->RemoveAllRows());
  EXPECT_EQ(grid->GetNumberRows(), 0);
}

TEST_F(GsGridTest, HiddenColumnsComeBackWithTheirNewTitleAndWidth) {
  MakeRows(1, 10);

  grid->HideColsFrom(3);
  for (int col = 0; col < 10; ++col) EXPECT_EQ(grid->IsColShown(col), col < 3) << "column " << col;

  grid->SetColumn(4, "Phone Number", 150);
  EXPECT_TRUE(grid->IsColShown(4));
  EXPECT_EQ(grid->GetColSize(4), 150);
  EXPECT_EQ(grid->GetColLabelValue(4), "Phone Number");
  EXPECT_FALSE(grid->IsColShown(5));

  // The last column is 9, so starting at 10 hides nothing and column 4 stays as SetColumn left it.
  grid->HideColsFrom(10);
  EXPECT_TRUE(grid->IsColShown(4));
}

TEST_F(GsGridTest, PeekingARendererLeavesItsReferencesAsTheyWere) {
  MakeRows(2);
  wxGridCellRenderer* renderer = new wxGridCellStringRenderer;
  // The grid takes over the reference made by new, so the test does not release it.
  // GetCellRenderer would add one; the peek must not.
  grid->SetCellRenderer(1, 1, renderer);
  const int references = renderer->GetRefCount();

  EXPECT_EQ(grid->PeekCellRenderer(1, 1), renderer);
  EXPECT_EQ(renderer->GetRefCount(), references);
  grid->PeekCellEditor(1, 1);
  grid->PeekCellEditor(1, 1);
  EXPECT_EQ(grid->PeekCellRenderer(1, 1), renderer);
  EXPECT_EQ(renderer->GetRefCount(), references);
}

TEST_F(GsGridTest, PeekingAnEditorLeavesItsReferencesAsTheyWere) {
  MakeRows(2);
  wxGridCellEditor* editor = new wxGridCellTextEditor;
  grid->SetCellEditor(1, 1, editor);
  const int references = editor->GetRefCount();

  for (int peek = 0; peek < 3; ++peek) {
    EXPECT_EQ(grid->PeekCellEditor(1, 1), editor);
    EXPECT_EQ(editor->GetRefCount(), references) << "peek " << peek;
  }
}

}  // namespace
