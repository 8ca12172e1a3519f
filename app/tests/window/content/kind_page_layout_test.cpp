// Where the kind page's windows stand and how its grids and tree are set
// up, against the program's own layout description as the file says it,
// read here rather than through the program's layout table.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/xml/xml.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "util/image_util.h"
#include "window/content/pv_kind_message_window.h"
#include "window/control/gs_grid.h"
#include "window/control/pv_bitmap_button.h"
#include "window/control/pv_tree_ctrl.h"
#include "kind_page_program.h"

namespace {

SampleDevice PhonePhotos() {
  SampleDevice phone{"Test Phone", {}};
  phone.size.cameraRollPhotos = 7;
  return phone;
}

// The four numbers of an element of face.xml: x, y, width, and every other
// attribute as the fourth; zeros for an element that is not there.
wxRect FaceEntry(const wxXmlDocument& face, const std::string& path) {
  const wxXmlNode* node = face.GetRoot();
  std::istringstream names(path);
  std::string name;
  while (node != nullptr && std::getline(names, name, '/')) {
    const wxXmlNode* child = node->GetChildren();
    while (child != nullptr && (child->GetType() != wxXML_ELEMENT_NODE || child->GetName() != name))
      child = child->GetNext();
    node = child;
  }
  wxRect numbers;
  if (node == nullptr) return numbers;
  for (const wxXmlAttribute* attribute = node->GetAttributes(); attribute != nullptr;
       attribute = attribute->GetNext()) {
    const int value = wxAtoi(attribute->GetValue());
    if (attribute->GetName() == "x")
      numbers.x = value;
    else if (attribute->GetName() == "y")
      numbers.y = value;
    else if (attribute->GetName() == "width")
      numbers.width = value;
    else
      numbers.height = value;
  }
  return numbers;
}

class KindPageLayoutTest : public KindPageProgram {
 protected:
  // An element of the program's own face.xml, as the file says it.
  wxRect Face(const std::string& path) {
    if (!face.IsOk()) {
      EXPECT_TRUE(face.Load(wxString::FromUTF8(install.dir() + "Themes/face.xml")));
    }
    return FaceEntry(face, path);
  }

 private:
  wxXmlDocument face;
};

wxSize ThemeImageSize(const char* entry) {
  const std::unique_ptr<wxBitmap> image(ImageUtil::NewThemeBitmap(entry, wxBITMAP_TYPE_PNG));
  return image != nullptr ? image->GetSize() : wxSize();
}

// The page itself carries the Recover button's id: a button is the
// page's child of its id.
wxWindow* ChildWithId(wxWindow* parent, int id) {
  for (wxWindow* child : parent->GetChildren())
    if (child->GetId() == id) return child;
  return nullptr;
}

TEST_F(KindPageLayoutTest, EveryWindowStandsWhereTheLayoutDescriptionPutsIt) {
  RunInOwnProcess({PhonePhotos()}, [this] {
    const wxRect pageRect = Face("kindwindow");
    const wxRect grid = Face("kindwindow/grid");
    const wxRect tree = Face("kindwindow/treectrl");
    const wxRect gauge = Face("kindwindow/gauge");
    const wxRect back = Face("kindwindow/back-button");
    const wxRect recover = Face("kindwindow/recover-button");
    ASSERT_GT(grid.width, PvRecoveryKindWindow::kMessagesGridWidth);
    VisitAndWait(devices[0]);

    const wxSize backSize = ThemeImageSize("image/content/back-normal.png");
    const wxSize recoverSize = ThemeImageSize("image/content/recover-normal.png");
    ASSERT_NE(backSize, wxSize());
    ASSERT_NE(recoverSize, wxSize());
    const struct {
      const char* name;
      wxWindow* window;
      wxRect rect;
    } windows[] = {
        {"page", page, pageRect},
        {"main grid", page->GetMainGrid(), grid},
        {"Camera Roll grid", page->GetCameraRollGrid(), grid},
        {"Photos grid", page->GetPhotosGrid(), grid},
        {"conversation view", page->GetMessageView(),
         wxRect(grid.x + 280, grid.y, grid.width - 280, grid.height)},
        {"tree", page->GetKindTree(), tree},
        {"gauge", page->GetGauge(), gauge},
        {"Back", ChildWithId(page, PvRecoveryKindWindow::kBackButtonId), wxRect(back.GetPosition(), backSize)},
        {"Recover", ChildWithId(page, PvRecoveryKindWindow::kRecoverButtonId),
         wxRect(recover.GetPosition(), recoverSize)},
    };
    for (const auto& w : windows) {
      ASSERT_NE(w.window, nullptr) << w.name;
      EXPECT_EQ(w.window->GetRect(), w.rect) << w.name;
    }
    // Its place and words: its look is the box's own.
    EXPECT_EQ(page->GetCheckAllBox()->GetPosition(), wxPoint(grid.x + 4, grid.GetBottom() + 1 + 2));
    EXPECT_EQ(page->GetCheckAllBox()->GetLabel(), "Check All");
  });
}

TEST_F(KindPageLayoutTest, TheTreeShowsEachKindWithItsIconOnTheLayoutsColour) {
  RunInOwnProcess({PhonePhotos()}, [this] {
    const wxRect colour = Face("kindwindow/treectrl/colour");
    PvTreeCtrl* tree = page->GetKindTree();
    EXPECT_EQ(tree->GetBackgroundColour(), wxColour(colour.x, colour.y, colour.width, 255));
    EXPECT_EQ(tree->GetIndent(), 4u);
    for (int kind = 0; kind < PvRecoveryKindWindow::kKindCount; ++kind) {
      EXPECT_EQ(tree->GetItemImage(page->GetKindItem(kind), wxTreeItemIcon_Normal), kind) << "kind " << kind;
      EXPECT_EQ(tree->GetItemImage(page->GetKindItem(kind), wxTreeItemIcon_Selected), kind) << "kind " << kind;
    }
  });
}

TEST_F(KindPageLayoutTest, TheGridsRowsColumnsAndLabelsHaveTheirSizes) {
  const SampleDevice phone = PhonePhotos();
  RunInOwnProcess({phone}, [this, &phone] {
    VisitAndWait(devices[0]);
    SelectKind(KindCameraRoll);
    ASSERT_TRUE(WaitUntilIdle());

    GsGrid* main = page->GetMainGrid();
    ASSERT_EQ(main->GetNumberRows(), static_cast<int>(phone.size.calls));
    EXPECT_EQ(main->GetColLabelSize(), 12);
    EXPECT_EQ(main->GetRowLabelSize(), 0);
    EXPECT_EQ(main->GetDefaultRowSize(), 36);
    for (int row = 0; row < main->GetNumberRows(); ++row) EXPECT_EQ(main->GetRowSize(row), 36) << "row " << row;
    int horizontal = 0;
    int vertical = 0;
    main->GetColLabelAlignment(&horizontal, &vertical);
    EXPECT_EQ(horizontal, wxALIGN_CENTRE);
    EXPECT_EQ(vertical, wxALIGN_CENTRE);
    // The values beside the first column: left-aligned, centred vertically.
    for (int col = 1; col < 5; ++col) {
      main->GetCellAlignment(0, col, &horizontal, &vertical);
      EXPECT_EQ(horizontal, wxALIGN_LEFT) << "column " << col;
      EXPECT_EQ(vertical, wxALIGN_CENTRE) << "column " << col;
    }
    EXPECT_EQ(main->GetLabelFont().GetPointSize(), Face("kindwindow/grid-label").height);

    for (GsGrid* photos : {page->GetCameraRollGrid(), page->GetPhotosGrid()}) {
      SCOPED_TRACE(photos == page->GetCameraRollGrid() ? "Camera Roll" : "Photos");
      EXPECT_EQ(photos->GetColLabelSize(), 0) << "no column labels";
      EXPECT_EQ(photos->GetRowLabelSize(), 32);
      EXPECT_EQ(photos->GetDefaultRowSize(), 140);
      EXPECT_EQ(photos->GetLabelFont().GetPointSize(), 9);
      ASSERT_EQ(photos->GetNumberCols(), PvRecoveryKindWindow::kPhotoColumns);
      for (int col = 0; col < photos->GetNumberCols(); ++col) {
        EXPECT_TRUE(photos->IsColShown(col)) << "column " << col;
        EXPECT_EQ(photos->GetColSize(col), 112) << "column " << col;
      }
    }
    GsGrid* cameraRoll = page->GetCameraRollGrid();
    ASSERT_EQ(cameraRoll->GetNumberRows(), 2);
    for (int row = 0; row < cameraRoll->GetNumberRows(); ++row)
      EXPECT_EQ(cameraRoll->GetRowSize(row), 140) << "row " << row;
  });
}

// The pixels of the inside of `rect` (its edges, where the grid lines run,
// left out) that differ from its first one.
int MarkedPixels(const wxImage& image, const wxRect& rect) {
  const wxRect inside = wxRect(rect).Deflate(3).Intersect(wxRect(image.GetSize()));
  int marked = 0;
  for (int y = inside.y; y < inside.GetBottom(); ++y)
    for (int x = inside.x; x < inside.GetRight(); ++x)
      marked += image.GetRed(x, y) != image.GetRed(inside.x, inside.y) ||
                image.GetGreen(x, y) != image.GetGreen(inside.x, inside.y) ||
                image.GetBlue(x, y) != image.GetBlue(inside.x, inside.y);
  return marked;
}

TEST_F(KindPageLayoutTest, ALongTextStaysInItsCellAndEmptyCellsBesideItShowNothing) {
  RunInOwnProcess({PhonePhotos()}, [this] {
    VisitAndWait(devices[0]);
    // A contact with a long note and nothing in the columns around it.
    Contact* contact = (*devices[0]->contactsList)[0];
    contact->organization.clear();
    contact->department.clear();
    contact->birthday.clear();
    contact->jobTitle.clear();
    contact->nickName.clear();
    contact->note = "Call before noon about the key for the flat; ask for the parking card and the post as well";
    SelectKind(KindContacts);

    GsGrid* grid = page->GetMainGrid();
    const auto cellRect = [grid](int col) {
      const wxRect rect = grid->CellToRect(0, col);
      return wxRect(grid->CalcScrolledPosition(rect.GetPosition()), rect.GetSize());
    };
    int noteColumn = -1;
    std::vector<int> emptyColumns;
    for (int col = 0; col < grid->GetNumberCols(); ++col) {
      if (!grid->IsColShown(col)) continue;
      const wxString title = grid->GetColLabelValue(col);
      if (title == "Note") noteColumn = col;
      if (title == "Organization" || title == "Department" || title == "Birthday" || title == "Job Title" ||
          title == "Nick Name")
        emptyColumns.push_back(col);
    }
    ASSERT_NE(noteColumn, -1);
    ASSERT_EQ(emptyColumns.size(), 5u);
    // Once the note is on the display, the rest of the row is too.
    wxImage shown;
    ASSERT_TRUE(PumpUntil([&] {
      shown = ShownCells(grid);
      return MarkedPixels(shown, cellRect(noteColumn)) > 0;
    }));
    for (int col : emptyColumns) EXPECT_EQ(MarkedPixels(shown, cellRect(col)), 0) << grid->GetColLabelValue(col);
  });
}

TEST_F(KindPageLayoutTest, ThePagePaintsItsPieceOfTheSecondBackground) {
  RunInOwnProcess({PhonePhotos()}, [this] {
    const wxRect pageRect = Face("kindwindow");
    const std::unique_ptr<wxBitmap> pageImage(ImageUtil::NewThemeBitmap("image/base/bg2.png", wxBITMAP_TYPE_PNG));
    ASSERT_NE(pageImage, nullptr);
    const wxBitmap piece = pageImage->GetSubBitmap(pageRect);
    const wxImage expected = DrawnImage(pageRect.GetSize(), [&](wxDC& dc) { dc.DrawBitmap(piece, 0, 0, false); });
    EXPECT_EQ(DifferentPixels(DrawnImage(pageRect.GetSize(), [this](wxDC& dc) { page->Draw(dc); }), expected), 0);
  });
}

// What a button of the page shows: `image` over the piece of the page's
// background under the button at `at`.
wxImage ButtonLook(const wxBitmap& pageImage, const wxPoint& pageAt, const wxPoint& at, const wxBitmap& image) {
  const wxBitmap piece = pageImage.GetSubBitmap(wxRect(pageAt + at, image.GetSize()));
  return DrawnImage(image.GetSize(), [&](wxDC& dc) {
    dc.DrawBitmap(piece, 0, 0, true);
    dc.DrawBitmap(image, 0, 0, true);
  });
}

wxImage ShownBy(PvBitmapButton* button) {
  return DrawnImage(button->GetSize(), [button](wxDC& dc) { button->Draw(dc); });
}

TEST_F(KindPageLayoutTest, TheButtonsShowTheirImagesOnTheirPiecesAndBackGreyedWhileBusy) {
  RunInOwnProcess({PhonePhotos()}, [this] {
    const wxPoint pageAt = Face("kindwindow").GetPosition();
    const wxPoint backAt = Face("kindwindow/back-button").GetPosition();
    const wxPoint recoverAt = Face("kindwindow/recover-button").GetPosition();
    const std::unique_ptr<wxBitmap> back(ImageUtil::NewThemeBitmap("image/content/back-normal.png", wxBITMAP_TYPE_PNG));
    const std::unique_ptr<wxBitmap> recover(
        ImageUtil::NewThemeBitmap("image/content/recover-normal.png", wxBITMAP_TYPE_PNG));
    const std::unique_ptr<wxBitmap> pageImage(ImageUtil::NewThemeBitmap("image/base/bg2.png", wxBITMAP_TYPE_PNG));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(recover, nullptr);
    ASSERT_NE(pageImage, nullptr);
    const wxImage backLook = ButtonLook(*pageImage, pageAt, backAt, *back);
    const wxImage greyedLook =
        ButtonLook(*pageImage, pageAt, backAt, wxBitmap(back->ConvertToImage().ConvertToDisabled(100)));
    ASSERT_GT(DifferentPixels(greyedLook, backLook), 0) << "greying shows";
    auto* recoverButton = dynamic_cast<PvBitmapButton*>(ChildWithId(page, PvRecoveryKindWindow::kRecoverButtonId));
    ASSERT_NE(recoverButton, nullptr);

    Visit(devices[0]);
    ASSERT_FALSE(page->GetBackButton()->IsEnabled());
    EXPECT_EQ(DifferentPixels(ShownBy(page->GetBackButton()), greyedLook), 0);
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(DifferentPixels(ShownBy(page->GetBackButton()), backLook), 0);
    EXPECT_EQ(DifferentPixels(ShownBy(recoverButton), ButtonLook(*pageImage, pageAt, recoverAt, *recover)), 0);
  });
}

}  // namespace
