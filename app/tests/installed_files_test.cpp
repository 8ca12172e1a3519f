// The files the build lays out beside bin/ for the program: the theme
// archive and its layout, read with the program's own readers, and the
// option file, in the build tree and in a folder that cmake --install fills.
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "domain/domain_option.h"
#include "testsupport/temp_dir.h"
#include "toolkit_setup.h"
#include "util/app_util.h"
#include "util/face_layout.h"
#include "util/file_util.h"
#include "util/theme_archive.h"

namespace {

// Every picture the windows and the thumbnail task ask the theme for.
const char* const kThemeEntries[] = {
    "image/base/bg.png",
    "image/base/bg2.png",
    "image/base/next-normal.png",
    "image/base/next-current.png",
    "image/base/next-pressed.png",
    "image/base/ok-normal.png",
    "image/base/ok-current.png",
    "image/base/ok-pressed.png",
    "image/base/lock.png",
    "image/base/delete.png",
    "image/titlebar/close_normal.png",
    "image/titlebar/close_hover.png",
    "image/titlebar/close_pressed.png",
    "image/titlebar/minimize_normal.png",
    "image/titlebar/minimize_hover.png",
    "image/titlebar/minimize_pressed.png",
    "image/titlebar/setting-normal.png",
    "image/titlebar/setting-current.png",
    "image/titlebar/setting-pressed.png",
    "image/toolbar/application.png",
    "image/toolbar/help-normal.png",
    "image/toolbar/help-current.png",
    "image/toolbar/help-pressed.png",
    "image/toolbar/home-normal.png",
    "image/toolbar/home-current.png",
    "image/toolbar/home-pressed.png",
    "image/content/call-history.png",
    "image/content/contacts.png",
    "image/content/messages.png",
    "image/content/notes.png",
    "image/content/safari.png",
    "image/content/calendar.png",
    "image/content/reminders.png",
    "image/content/voice-memos.png",
    "image/content/camera-roll.png",
    "image/content/photos.png",
    "image/content/recover-normal.png",
    "image/content/recover-current.png",
    "image/content/recover-pressed.png",
    "image/content/back-normal.png",
    "image/content/back-current.png",
    "image/content/back-pressed.png",
    "image/content/unload_picture.png",
    "image/content/message/incoming_top.png",
    "image/content/message/incoming_center.png",
    "image/content/message/incoming_bottom.png",
    "image/content/message/outgoing_top.png",
    "image/content/message/outgoing_center.png",
    "image/content/message/outgoing_bottom.png",
    "image/dialog/dialog_bg.png",
};

// Every layout key the windows read.
const char* const kLayoutKeys[] = {
    "/face/titlewindow",
    "/face/toolwindow",
    "/face/toolwindow/textcolour",
    "/face/toolwindow/titlefont",
    "/face/listwindow",
    "/face/listwindow/description1",
    "/face/listwindow/description1/font",
    "/face/listwindow/description2",
    "/face/listwindow/description2/font",
    "/face/listwindow/grid",
    "/face/listwindow/grid-label",
    "/face/listwindow/scan-button",
    "/face/kindwindow",
    "/face/kindwindow/grid",
    "/face/kindwindow/grid-label",
    "/face/kindwindow/recover-button",
    "/face/kindwindow/back-button",
    "/face/kindwindow/gauge",
    "/face/kindwindow/treectrl",
    "/face/kindwindow/treectrl/colour",
};

const char* const kKindIcons[] = {"call-history", "contacts", "messages", "notes", "safari",
                                  "calendar", "reminders", "voice-memos", "camera-roll", "photos"};

// A button's three pictures: stem + each suffix + ".png".
struct ButtonPictures {
  const char* stem;
  const char* normal;
  const char* current;
  const char* pressed;
};

const ButtonPictures kButtons[] = {
    {"image/base/next-", "normal", "current", "pressed"},
    {"image/base/ok-", "normal", "current", "pressed"},
    {"image/titlebar/close_", "normal", "hover", "pressed"},
    {"image/titlebar/minimize_", "normal", "hover", "pressed"},
    {"image/titlebar/setting-", "normal", "current", "pressed"},
    {"image/toolbar/help-", "normal", "current", "pressed"},
    {"image/toolbar/home-", "normal", "current", "pressed"},
    {"image/content/recover-", "normal", "current", "pressed"},
    {"image/content/back-", "normal", "current", "pressed"},
};

// The smallest screen the window must fit, less a desktop panel.
constexpr int kScreenWidth = 1366;
constexpr int kScreenHeight = 768 - 40;

// Fixed by the windows that draw these pictures.
constexpr int kListRowHeight = 36;
constexpr int kThumbnailBox = 100;
constexpr int kWrapWidth = 180;           // the conversation view wraps texts this wide
constexpr int kOutgoingBubbleX = 120;     // and indents them by 10 (outgoing) or 22 (incoming)
constexpr int kMessageListWidth = 280;    // the Messages grid beside the view
constexpr int kCheckAllRowHeight = 24;    // the "Check All" box under the kind grid
constexpr int kAboutLinkBottom = 180 + 20;
constexpr int kToolbarTextsRight = 400;   // brand and product texts from x 100

wxString InstallDir() { return AppUtil::GetInstallDir(); }

wxBitmap ThemePicture(const wxString& entry) {
  return ThemeArchive(InstallDir()).LoadBitmap(entry, wxBITMAP_TYPE_PNG);
}

wxSize SizeOf(const wxString& entry) { return ThemePicture(entry).GetSize(); }

class InstalledThemeTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterStartupHandlers(); }
};

TEST_F(InstalledThemeTest, EveryEntryIsAPngPicture) {
  for (const char* entry : kThemeEntries) {
    const wxBitmap picture = ThemePicture(entry);
    EXPECT_TRUE(picture.IsOk()) << entry;
    EXPECT_GT(picture.GetWidth(), 0) << entry;
  }
}

bool SamePixels(const wxImage& a, const wxImage& b) {
  if (a.GetSize() != b.GetSize() || a.HasAlpha() != b.HasAlpha()) return false;
  const size_t count = static_cast<size_t>(a.GetWidth()) * a.GetHeight();
  if (!std::equal(a.GetData(), a.GetData() + 3 * count, b.GetData())) return false;
  return !a.HasAlpha() || std::equal(a.GetAlpha(), a.GetAlpha() + count, b.GetAlpha());
}

TEST_F(InstalledThemeTest, EachButtonHasThreeDistinctPicturesOfOneSize) {
  for (const ButtonPictures& button : kButtons) {
    const wxString stem = button.stem;
    const wxImage normal = ThemePicture(stem + button.normal + ".png").ConvertToImage();
    const wxImage current = ThemePicture(stem + button.current + ".png").ConvertToImage();
    const wxImage pressed = ThemePicture(stem + button.pressed + ".png").ConvertToImage();
    EXPECT_EQ(current.GetSize(), normal.GetSize()) << button.stem;
    EXPECT_EQ(pressed.GetSize(), normal.GetSize()) << button.stem;
    EXPECT_FALSE(SamePixels(normal, current)) << button.stem;
    EXPECT_FALSE(SamePixels(normal, pressed)) << button.stem;
    EXPECT_FALSE(SamePixels(current, pressed)) << button.stem;
  }
}

TEST_F(InstalledThemeTest, PicturesFitWhereTheyAreDrawn) {
  const wxSize frame = SizeOf("image/base/bg.png");
  EXPECT_LE(frame.x, kScreenWidth);
  EXPECT_LE(frame.y, kScreenHeight);
  // The kind page's piece is cut from it at the same place as the list page's.
  EXPECT_EQ(SizeOf("image/base/bg2.png"), frame);

  // The tree shows them at 16 pixels; other sizes would be scaled and blurred.
  for (const char* kind : kKindIcons)
    EXPECT_EQ(SizeOf(wxString("image/content/") + kind + ".png"), wxSize(16, 16)) << kind;

  // Both list icons are placed by the lock's size, inside a row.
  const wxSize lock = SizeOf("image/base/lock.png");
  EXPECT_EQ(SizeOf("image/base/delete.png"), lock);
  EXPECT_LE(lock.y, kListRowHeight);

  const wxSize placeholder = SizeOf("image/content/unload_picture.png");
  EXPECT_LE(placeholder.x, kThumbnailBox);
  EXPECT_LE(placeholder.y, kThumbnailBox);

  struct BubbleSide {
    const char* side;
    int textIndent;
  };
  for (const BubbleSide& bubble : {BubbleSide{"incoming", 22}, BubbleSide{"outgoing", 10}}) {
    const wxString stem = wxString("image/content/message/") + bubble.side;
    const int width = SizeOf(stem + "_top.png").x;
    EXPECT_EQ(SizeOf(stem + "_center.png").x, width) << bubble.side;
    EXPECT_EQ(SizeOf(stem + "_bottom.png").x, width) << bubble.side;
    EXPECT_GE(width, bubble.textIndent + kWrapWidth) << bubble.side;
  }

  // The About box: title and its two buttons in the top strip, the OK button
  // below the link row.
  const wxSize dialog = SizeOf("image/dialog/dialog_bg.png");
  const wxSize ok = SizeOf("image/base/ok-normal.png");
  EXPECT_GE(dialog.y - ok.y - 30, kAboutLinkBottom);
  EXPECT_GE(dialog.x - SizeOf("image/titlebar/close_normal.png").x - SizeOf("image/titlebar/minimize_normal.png").x - 1,
            20 + 80);
}

// The layout as the program reads it, taken out of the global table.
class InstalledLayoutTest : public InstalledThemeTest {
 protected:
  void SetUp() override {
    InstalledThemeTest::SetUp();
    ClearTable();
    ASSERT_EQ(LoadFaceXml(InstallDir() + "/Themes/face.xml"), 0);
    for (const auto& [path, rect] : *FaceLayoutMap) layout[path.utf8_string()] = *rect;
    ClearTable();
  }

  static void ClearTable() {
    for (auto& entry : *FaceLayoutMap) delete entry.second;
    FaceLayoutMap->clear();
  }

  wxRect Rect(const std::string& key) {
    const FaceRect& r = layout[key];
    return wxRect(r.x, r.y, r.width, r.height);
  }

  // A button's rectangle: placed at the key's position, as large as its
  // normal picture.
  wxRect ButtonAt(const std::string& key, const wxString& picture) {
    return wxRect(Rect(key).GetPosition(), SizeOf(picture));
  }

  std::map<std::string, FaceRect> layout;
};

TEST_F(InstalledLayoutTest, DefinesEveryKey) {
  for (const char* key : kLayoutKeys) EXPECT_EQ(layout.count(key), 1u) << key;
}

TEST_F(InstalledLayoutTest, TitleBarToolbarAndPagesFillTheFrame) {
  const wxSize frame = SizeOf("image/base/bg.png");
  const wxRect title = Rect("/face/titlewindow");
  const wxRect tool = Rect("/face/toolwindow");
  EXPECT_EQ(title, wxRect(0, 0, frame.x, title.height));
  EXPECT_EQ(tool, wxRect(0, title.GetBottom() + 1, frame.x, tool.height));
  const wxRect page(0, tool.GetBottom() + 1, frame.x, frame.y - tool.GetBottom() - 1);
  EXPECT_EQ(Rect("/face/listwindow"), page);
  EXPECT_EQ(Rect("/face/kindwindow"), page);

  for (const char* button : {"close_normal", "minimize_normal", "setting-normal"})
    EXPECT_LE(SizeOf(wxString("image/titlebar/") + button + ".png").y, title.height) << button;
  // Help at the bottom right, 4 and 2 pixels in; Home left of it, both clear
  // of the texts.
  const wxSize help = SizeOf("image/toolbar/help-normal.png");
  const wxSize home = SizeOf("image/toolbar/home-normal.png");
  EXPECT_LE(help.y + 2, tool.height);
  EXPECT_GE(tool.width - 4 - help.x - home.x, kToolbarTextsRight);
  EXPECT_LE(SizeOf("image/toolbar/application.png").y, tool.height);
}

// Each part inside its page and none over another.
void ExpectInsideAndApart(const wxSize& page, const std::vector<std::pair<const char*, wxRect>>& parts) {
  for (size_t i = 0; i < parts.size(); ++i) {
    const auto& [name, rect] = parts[i];
    EXPECT_FALSE(rect.IsEmpty()) << name;
    EXPECT_TRUE(wxRect(page).Contains(rect)) << name;
    for (size_t j = i + 1; j < parts.size(); ++j)
      EXPECT_FALSE(rect.Intersects(parts[j].second)) << name << " and " << parts[j].first;
  }
}

TEST_F(InstalledLayoutTest, ListPagePartsLieInsideTheirPageApart) {
  const wxRect grid = Rect("/face/listwindow/grid");
  EXPECT_GE(grid.width, 290 + 170 + 138);
  // Each description paints the 28 rows under it to the page's right edge.
  const wxSize page = Rect("/face/listwindow").GetSize();
  const wxRect first = Rect("/face/listwindow/description1");
  const wxRect second = Rect("/face/listwindow/description2");
  ExpectInsideAndApart(page, {{"description1", wxRect(first.x, first.y, page.x - first.x, 28)},
                              {"description2", wxRect(second.x, second.y, page.x - second.x, 28)},
                              {"grid", grid},
                              {"scan button", ButtonAt("/face/listwindow/scan-button", "image/base/next-normal.png")}});
}

TEST_F(InstalledLayoutTest, KindPagePartsLieInsideTheirPageApart) {
  const wxRect grid = Rect("/face/kindwindow/grid");
  EXPECT_EQ(grid.width, 900);
  // The photo grids share the rectangle: a row label and five columns.
  EXPECT_GE(grid.width, 32 + 5 * 112);
  // The conversation view beside the Messages grid holds a sent bubble.
  EXPECT_GE(grid.width - kMessageListWidth,
            kOutgoingBubbleX + SizeOf("image/content/message/outgoing_top.png").x);
  ExpectInsideAndApart(
      Rect("/face/kindwindow").GetSize(),
      {{"grid and Check All", wxRect(grid.x, grid.y, grid.width, grid.height + 2 + kCheckAllRowHeight)},
       {"tree", Rect("/face/kindwindow/treectrl")},
       {"gauge", Rect("/face/kindwindow/gauge")},
       {"back button", ButtonAt("/face/kindwindow/back-button", "image/content/back-normal.png")},
       {"recover button", ButtonAt("/face/kindwindow/recover-button", "image/content/recover-normal.png")}});
}

// The contrast ratio of two colours as the web's accessibility guidelines
// define it: 1 for the same colour up to 21 for black on white.
double Luminance(const wxColour& colour) {
  auto channel = [](unsigned char value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.Red()) + 0.7152 * channel(colour.Green()) + 0.0722 * channel(colour.Blue());
}

double Contrast(const wxColour& a, const wxColour& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The lowest contrast of `text` against the background's pixels in `area`.
double LowestContrast(const wxImage& background, const wxRect& area, const wxColour& text) {
  double lowest = 21;
  for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
    for (int x = area.GetLeft(); x <= area.GetRight(); ++x) {
      const wxColour pixel(background.GetRed(x, y), background.GetGreen(x, y), background.GetBlue(x, y));
      lowest = std::min(lowest, Contrast(pixel, text));
    }
  return lowest;
}

TEST_F(InstalledLayoutTest, TextsAreReadableOnWhatLiesUnderThem) {
  constexpr double kReadable = 4.5;
  const wxImage frame = ThemePicture("image/base/bg.png").ConvertToImage();

  // The toolbar's brand and product names, in its text colour.
  const FaceRect& textColour = layout["/face/toolwindow/textcolour"];
  const wxRect tool = Rect("/face/toolwindow");
  EXPECT_GE(LowestContrast(frame, wxRect(tool.x + 100, tool.y + 4, 300, tool.height - 8),
                           wxColour(textColour.x, textColour.y, textColour.width)),
            kReadable);

  // The descriptions and the tree's labels are black.
  const wxPoint list = Rect("/face/listwindow").GetPosition();
  for (const char* key : {"/face/listwindow/description1", "/face/listwindow/description2"})
    EXPECT_GE(LowestContrast(frame, wxRect(list + Rect(key).GetPosition(), wxSize(560, 20)), *wxBLACK), kReadable)
        << key;
  const FaceRect& treeColour = layout["/face/kindwindow/treectrl/colour"];
  EXPECT_GE(Contrast(wxColour(treeColour.x, treeColour.y, treeColour.width), *wxBLACK), kReadable);

  for (const char* font : {"/face/toolwindow/titlefont", "/face/listwindow/description1/font",
                           "/face/listwindow/description2/font", "/face/listwindow/grid-label",
                           "/face/kindwindow/grid-label"})
    EXPECT_GT(layout[font].height, 0) << font;
}

// Loads the option file of the install folder `folder` as the program does
// and checks its seven values: the help page beside the program by its file
// address, the project's pages on the web, the spare values empty.
void ExpectOptionsOfFolder(const wxString& folder) {
  DomainOption option(folder + "/option.cfg");
  ASSERT_TRUE(option.LoadOptions());

  const wxFileName help = wxFileSystem::URLToFileName(option.GetHelpUrl());
  EXPECT_TRUE(option.GetHelpUrl().StartsWith("file:///")) << option.GetHelpUrl();
  EXPECT_EQ(help.GetFullPath(), folder + "/help.html");
  EXPECT_TRUE(FileUtil::FileExists(help.GetFullPath()));
  EXPECT_EQ(option.value2, "");
  EXPECT_TRUE(option.GetSupportUrl().StartsWith("https://")) << option.GetSupportUrl();
  EXPECT_EQ(option.value4, "");
  // The update check fetches with the toolkit's URL object: plain http only.
  EXPECT_TRUE(option.updateUrl.StartsWith("http://")) << option.updateUrl;
  EXPECT_TRUE(option.updateUrl.EndsWith("/quillbox-update.xml")) << option.updateUrl;
  EXPECT_TRUE(option.GetProductUrl().StartsWith("https://")) << option.GetProductUrl();
  EXPECT_EQ(option.value7, "");
}

TEST(InstalledOptionsTest, BuildTreeOptionFileNamesItsOwnHelpPage) { ExpectOptionsOfFolder(InstallDir()); }

// What the program reads from its install folder, besides itself.
const char* const kInstalledFiles[] = {"option.cfg", "template.html", "help.html", "Themes/default.zip",
                                       "Themes/face.xml", "bin/quillbox", "bin/libWB_IB.so", "bin/libWB_Tool.so"};

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

TEST(InstalledOptionsTest, InstallLaysOutTheFolderWithItsOwnHelpAddress) {
  testsupport::TempDir dir;
  // A folder name that a file address must escape.
  const std::string prefix = dir.path() + "Quillbox #2 \xC3\xA9t\xC3\xA9";
  const std::string command = ShellQuoted(QUILLBOX_CMAKE_COMMAND) + " --install " +
                              ShellQuoted(InstallDir().utf8_string()) + " --prefix " + ShellQuoted(prefix) +
                              " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  const wxString installed = wxString::FromUTF8(prefix.c_str());
  for (const char* file : kInstalledFiles) EXPECT_TRUE(FileUtil::FileExists(installed + "/" + file)) << file;
  for (const char* file : {"help.html", "Themes/default.zip", "Themes/face.xml"})
    EXPECT_EQ(testsupport::ReadFile(prefix + "/" + file), testsupport::ReadFile(InstallDir().utf8_string() + "/" + file))
        << file;
  ExpectOptionsOfFolder(installed);
}

}  // namespace
