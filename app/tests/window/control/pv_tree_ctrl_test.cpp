/*
 * Verifies the image list a tree control builds from the installed theme: ten icons, one per kind
 * code, brought to a common size. The theme archive is written before the tree is made, because
 * the constructor already builds the list. Since an item refers to its icon by index, an unusable
 * icon must leave a placeholder instead of moving the later ones up. Each kind has a colour of its
 * own, so one pixel from the middle shows which icon sits at an index.
 */
#include "window/control/pv_tree_ctrl.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/imaglist.h>

#include <string>
#include <vector>

#include "testsupport/theme_files.h"
#include "toolkit_setup.h"
#include "window/cell_canvas.h"
#include "window/installed_theme.h"

namespace {

constexpr int kKinds = 10;

// Icons of the theme's own size and of others, which the tree scales.
const int kIconSides[kKinds] = {16, 16, 32, 8, 16, 16, 24, 16, 16, 20};

// Leaves out no kind by default. For the chosen kind, empty bytes mean that the archive has no
// such entry, while other bytes are stored under its name as they are, which gives an entry that
// can't be decoded.
std::vector<testsupport::ZipEntry> KindIcons(int leftOut = -1, const std::string& leftOutBytes = "") {
  const std::vector<std::string> names = testsupport::KindIconEntryNames();
  std::vector<testsupport::ZipEntry> entries;
  for (int kind = 0; kind < kKinds; ++kind) {
    if (kind == leftOut) {
      if (!leftOutBytes.empty()) entries.push_back({names[kind], leftOutBytes});
      continue;
    }
    const int side = kIconSides[kind];
    entries.push_back(testsupport::ThemeImageEntry({names[kind], side, side, testsupport::KindIconColour(kind)}));
  }
  return entries;
}

wxColour KindColour(int kind) {
  const testsupport::Pixel p = testsupport::KindIconColour(kind);
  return wxColour(p.red, p.green, p.blue);
}

class PvTreeCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasGuiApp()) GTEST_SKIP() << "needs a display";
    frame = new wxFrame(nullptr, wxID_ANY, "tree");
  }

  void TearDown() override {
    if (frame != nullptr) frame->Destroy();
  }

  PvTreeCtrl* MakeTree() {
    return new PvTreeCtrl(frame, 2, wxPoint(0, 0), wxSize(200, 300), wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT);
  }

  // Every image must have the list's size; the middle pixel tells which
  // icon it is.
  static void ExpectKindImages(wxImageList* images, int side, int missing = -1) {
    // These assertions leave only this helper, not the calling test, but they keep the loop from
    // reading a missing or short list.
    ASSERT_NE(images, nullptr);
    ASSERT_EQ(images->GetImageCount(), kKinds);
    for (int kind = 0; kind < kKinds; ++kind) {
      const wxImage image = images->GetBitmap(kind).ConvertToImage();
      ASSERT_EQ(image.GetSize(), wxSize(side, side)) << "kind " << kind;
      if (kind == missing) {
        // Reading alpha needs an alpha channel, so its presence is required first.
        ASSERT_TRUE(image.HasAlpha()) << "kind " << kind;
        EXPECT_EQ(image.GetAlpha(side / 2, side / 2), wxALPHA_TRANSPARENT) << "kind " << kind;
      } else {
        EXPECT_EQ(PixelAt(image, side / 2, side / 2), KindColour(kind)) << "kind " << kind;
      }
    }
  }

  wxFrame* frame = nullptr;
};

TEST_F(PvTreeCtrlTest, HoldsTheTenKindIconsAtSixteenPixelsInKindCodeOrder) {
  WriteInstalledTheme(KindIcons());

  ExpectKindImages(MakeTree()->GetImageList(), 16);
}

struct MissingIconCase {
  const char* name;
  int kind;
  std::string bytes;  // the entry's contents; empty: no entry at all
};

void PrintTo(const MissingIconCase& c, std::ostream* out) { *out << c.name; }

class PvTreeMissingIconTest : public PvTreeCtrlTest, public ::testing::WithParamInterface<MissingIconCase> {};

// Covers the first index, one in between and the last. With kind 3 missing, kind 4 must still be
// found at index 4.
TEST_P(PvTreeMissingIconTest, AnUnusableIconLeavesATransparentSquareAndTheOthersTheirIndexes) {
  WriteInstalledTheme(KindIcons(GetParam().kind, GetParam().bytes));

  ExpectKindImages(MakeTree()->GetImageList(), 16, GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Icons, PvTreeMissingIconTest,
                         ::testing::Values(MissingIconCase{"FirstMissing", 0, ""},
                                           MissingIconCase{"NotesMissing", 3, ""},
                                           MissingIconCase{"PhotosNotAnImage", 9, "not a picture"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks the count alone; what the placeholders look like is covered above.
TEST_F(PvTreeCtrlTest, WithoutAnyThemeTheListStillHoldsTenImages) {
  WriteInstalledTheme({});

  wxImageList* images = MakeTree()->GetImageList();

  ASSERT_NE(images, nullptr);
  EXPECT_EQ(images->GetImageCount(), kKinds);
}

TEST_F(PvTreeCtrlTest, ImageListIsRemovedAndRebuiltAtTheLastSizeUsed) {
  WriteInstalledTheme(KindIcons());
  PvTreeCtrl* tree = MakeTree();

  tree->CreateImageList(24);
  ExpectKindImages(tree->GetImageList(), 24);
  // A negative size removes the list without forgetting the size in use. Zero then means "as
  // before" and gives 24 again, not the 16 of the constructor.
  tree->CreateImageList(-1);
  EXPECT_EQ(tree->GetImageList(), nullptr);
  // The list is fetched anew after each call, as an earlier pointer may refer to a list that has
  // been replaced.
  tree->CreateImageList(0);
  ExpectKindImages(tree->GetImageList(), 24);
}

}  // namespace
