// Draws the content widgets and the kit's dialog and radio buttons as the
// program shows them, with the theme of the install folder, into PNG files
// for a person to look at:
//   xvfb-run -a build/bin/window_screenshots OUTPUT_FOLDER
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/init.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "toolkit_setup.h"
#include "util/image_util.h"
#include "window/content/pv_kind_message_window.h"
#include "window/content/pv_photo_check_cell_render.h"
#include "window/control/gs_grid.h"
#include "window/control/pv_native_radio_button.h"
#include "window/control/pv_radio_button.h"
#include "window/control/pv_radio_button_group.h"
#include "window/control/pv_pdf_item_grid_cell_renderer.h"
#include "window/control/pv_tree_ctrl.h"
#include "window/pv_info_dialog.h"
#include "window/theme_font.h"

namespace {

// The texts vary in length, line breaks and script to exercise the bubble layout. Characters
// outside ASCII are UTF-8 bytes in hex escapes. One literal is split before an "e" because a hex
// escape takes in every hex digit that follows, so the letter would otherwise become part of the
// escape.
const char* const kTexts[] = {
    "Hi! Are we still on for tonight?",
    "Yes \xF0\x9F\x98\x80 see you at eight",
    "Great. Shall I book a table at the caf\xC3\xA9 by the river, or would you rather go to the new place "
    "near the station?",
    "The caf\xC3\xA9, please",
    "OK\nBooked for two\nTable by the window",
    "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",
    "Here is the address: https://example.org/maps/place/riverside-cafe-and-bakery-old-town",
    "Gr\xC3\xBC\xC3\x9F"
    "e an Anna! \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x82\x82\xE5\xA4\xA7\xE4\xB8\x88\xE5\xA4\xAB",
    "I'll tell her",
    "Running ten minutes late, sorry",
    "No problem",
    "",
    "Parking is a nightmare here",
    "Try the garage behind the church",
    "Found a spot \xF0\x9F\x8E\x89",
    "I'm at the table on the left",
    "Coming",
    "That was lovely, thank you for a wonderful evening. Let's do it again soon!",
    "Absolutely. Next time it's my treat",
    "Deal \xF0\x9F\x98\x8A",
};

// Types alternate, starting with 1, so both kinds of bubble appear in turn.
std::unique_ptr<Sms> TwentyMessages() {
  auto conversation = std::make_unique<Sms>();
  for (size_t i = 0; i < std::size(kTexts); ++i) {
    auto* message = new Message;
    message->type = i % 2 == 0 ? 1 : 0;
    message->text = wxString::FromUTF8(kTexts[i]);
    // Minutes run 2, 5, 8 and so on. The last text, at index 19, gets 19:59:13, as 2 + 57 = 59 and
    // 133 % 60 = 13. One more text would give minute 62, so a longer list needs another formula.
    message->date =
        wxString::Format("2014-06-12 19:%02d:%02d", 2 + 3 * static_cast<int>(i), static_cast<int>(i) * 7 % 60);
    conversation->message.push_back(message);
  }
  return conversation;
}

// Reports the outcome for each picture and hands it back instead of stopping, so the caller can go
// on with the next one.
bool Save(const wxBitmap& bitmap, const wxString& folder, const char* name) {
  const wxString path = folder + "/" + name;
  const bool saved = bitmap.SaveFile(path, wxBITMAP_TYPE_PNG);
  // The cast is needed because utf8_str returns a buffer object, which cannot go through printf's
  // variable arguments. The buffer lives until the call ends.
  printf("%s %s\n", saved ? "wrote" : "could not write", static_cast<const char*>(path.utf8_str()));
  return saved;
}

wxBitmap PlainPiece(const wxSize& size, const wxColour& colour) {
  wxBitmap bitmap(size, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(colour));
  dc.Clear();
  // The bitmap is released from the DC before it is handed out, since a bitmap still selected into
  // a DC must not be used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

// Leaves the bitmap selected into the caller's dc, ready to draw on. The caller must select
// wxNullBitmap before it saves or returns the bitmap.
wxBitmap WhiteBitmap(const wxSize& size, wxMemoryDC& dc) {
  wxBitmap bitmap(size, 24);
  dc.SelectObject(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  return bitmap;
}

bool SaveConversation(wxFrame* frame, const wxString& folder) {
  auto* view = new PvKindMessageWindow(frame, -1, wxPoint(0, 0), wxSize(620, 500));
  const std::unique_ptr<Sms> conversation = TwentyMessages();
  view->ShowConversation(conversation.get());
  wxMemoryDC dc;
  wxBitmap bitmap = WhiteBitmap(view->GetVirtualSize(), dc);
  // Paints the whole virtual size, not just the 620 by 500 window, so messages that would need
  // scrolling are in the picture too.
  view->PaintBubbles(dc, wxRect(view->GetVirtualSize()));
  dc.SelectObject(wxNullBitmap);
  return Save(bitmap, folder, "conversation.png");
}

// A photo, as the thumbnail task makes them: at most 100 pixels a side.
wxBitmap Thumbnail(int width, int height, unsigned char red, unsigned char green, unsigned char blue) {
  // Each channel fades from a darker shade at the left or top, and the 40 keeps it from starting
  // at black. With width 100 and red 250, x 0 gives 250 * 40 / 140 = 71 and x 99 gives 248.
  wxImage image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.SetRGB(x, y, red * (x + 40) / (width + 40), green * (y + 40) / (height + 40), blue);
  return wxBitmap(image);
}

// Draws the grid straight into memory, so the result does not depend on whether it has been
// painted on the display.
wxBitmap RenderGrid(GsGrid* grid) {
  wxMemoryDC dc;
  wxBitmap bitmap = WhiteBitmap(grid->GetSize(), dc);
  grid->Render(dc, wxPoint(0, 0), grid->GetSize());
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

bool SavePhotoGrid(wxFrame* frame, const wxString& folder, wxBitmap (&thumbnails)[3]) {
  auto* grid = new GsGrid;
  // Room for the 32 pixel row labels, three columns of 112 and 2 spare pixels, 370 in all; the
  // height is two rows of 140 plus 2.
  grid->Create(frame, -1, wxPoint(0, 0), wxSize(32 + 3 * 112 + 2, 2 * 140 + 2), wxWANTS_CHARS, wxGridNameStr);
  grid->CreateGrid(2, 3, wxGrid::wxGridSelectCells);
  grid->SetRowLabelSize(32);
  grid->SetColLabelSize(0);
  grid->SetDefaultRowSize(140, true);
  grid->SetDefaultColSize(112, true);
  // Width 0 hides the outline around the current cell, which would otherwise mark one photo.
  grid->SetCellHighlightPenWidth(0);
  const char* const names[] = {"IMG_0001.JPG", "IMG_0002.PNG", "IMG_0003_LONG_NAME.JPG"};
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col) {
      // Each cell needs its own renderer because caption and check differ. SetCellRenderer takes
      // over the reference, so nothing is deleted here.
      auto* renderer = new PvPhotoCheckCellRender;
      // Passes an address into the caller's array, which therefore has to outlive the grid's
      // drawing; both rows share the same three bitmaps.
      renderer->SetImage(&thumbnails[col]);
      renderer->SetCaption(names[col]);
      renderer->SetCheck(row == 1);
      grid->SetCellRenderer(row, col, renderer);
    }
  return Save(RenderGrid(grid), folder, "photo_cells.png");
}

bool SaveRecordGrid(wxFrame* frame, const wxString& folder) {
  auto* grid = new GsGrid;
  grid->Create(frame, -1, wxPoint(0, 0), wxSize(520, 12 + 3 * 36 + 2), wxWANTS_CHARS, wxGridNameStr);
  grid->CreateGrid(3, 3, wxGrid::wxGridSelectRows);
  grid->SetRowLabelSize(0);
  grid->SetColLabelSize(12);
  grid->SetDefaultRowSize(36, true);
  grid->SetColumn(0, "Name", 180);
  grid->SetColumn(1, "Phone Number", 150);
  grid->SetColumn(2, "Date Time", 180);
  const char* const rows[][3] = {{"Anna Berg", "+46 70 123 45 67", "2014-06-12 19:02:00"},
                                 {"J\xC3\xBCrgen M\xC3\xBCller", "+49 89 765 4321", "2014-06-11 08:15:00"},
                                 {"A very long contact name that passes the cell", "555-0100", "2014-06-10 12:00:00"}};
  for (int row = 0; row < 3; ++row) {
    auto* renderer = new PvPhotoCheckCellRender;
    // Only the first column uses this renderer, without an image; the other two show plain cell
    // values. The third name is longer than its 180 pixel column, to show how the text is cut.
    renderer->SetTextOnly();
    renderer->SetCaption(wxString::FromUTF8(rows[row][0]));
    // The one unchecked row is the one selected below, so the picture tells the two states apart.
    renderer->SetCheck(row != 1);
    grid->SetCellRenderer(row, 0, renderer);
    for (int col = 1; col < 3; ++col) {
      grid->SetCellAlignment(row, col, wxALIGN_LEFT, wxALIGN_CENTRE);
      grid->SetCellValue(row, col, wxString::FromUTF8(rows[row][col]));
    }
  }
  grid->SelectRow(1);
  return Save(RenderGrid(grid), folder, "record_rows.png");
}

bool SaveBackupRows(wxFrame* frame, const wxString& folder) {
  auto* grid = new GsGrid;
  grid->Create(frame, -1, wxPoint(0, 0), wxSize(290 + 170 + 2, 24 + 3 * 30 + 2), wxWANTS_CHARS, wxGridNameStr);
  grid->CreateGrid(3, 2, wxGrid::wxGridSelectRows);
  grid->SetRowLabelSize(0);
  grid->SetDefaultRowSize(30, true);
  grid->SetColumn(0, "Device Name", 290);
  grid->SetColumn(1, "Backup Date", 170);
  const char* const names[] = {"Anna's iPhone", "Work phone", "iPad"};
  for (int row = 0; row < 3; ++row) {
    auto* renderer = new PvPdfItemGridCellRenderer;
    // The middle row has the lock and the last row is selected, so icon and selection are seen
    // separately.
    renderer->SetIconKind(row == 1 ? PvPdfItemGridCellRenderer::LockIcon : PvPdfItemGridCellRenderer::NoIcon);
    renderer->SetText(names[row]);
    grid->SetCellRenderer(row, 0, renderer);
    grid->SetCellValue(row, 1, "2014-06-12 19:02:00");
  }
  grid->SelectRow(2);
  return Save(RenderGrid(grid), folder, "backup_rows.png");
}

// The tree's ten icons in a row, as they are and four times as large.
bool SaveKindIcons(wxFrame* frame, const wxString& folder) {
  auto* tree = new PvTreeCtrl(frame, 2, wxPoint(0, 0), wxSize(200, 300), wxTR_HIDE_ROOT);
  wxImageList* images = tree->GetImageList();
  wxMemoryDC dc;
  // Ten fields of 72 pixels: an enlarged icon is 64 wide with 4 on either side, and 24 + 64 + 4
  // gives the height of 92. An eleventh icon would fall outside the bitmap.
  wxBitmap bitmap = WhiteBitmap(wxSize(10 * 72, 92), dc);
  for (int i = 0; i < images->GetImageCount(); ++i) {
    const wxBitmap icon = images->GetBitmap(i);
    dc.DrawBitmap(icon, i * 72 + 24, 4, true);
    // Nearest-neighbour scaling keeps the pixel edges hard, so single pixels can be judged.
    dc.DrawBitmap(wxBitmap(icon.ConvertToImage().Scale(64, 64, wxIMAGE_QUALITY_NEAREST)), i * 72 + 4, 24, true);
  }
  dc.SelectObject(wxNullBitmap);
  return Save(bitmap, folder, "kind_icons.png");
}

// What `window` shows on the display, once it has been painted there.
wxBitmap ShownOnScreen(wxWindow* window) {
  // At least 200 ms of event handling gives the display time to show the window and ask for its
  // painting. Update then carries out any painting still pending before the pixels are copied.
  for (int round = 0; round < 20; ++round) {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
  window->Update();
  wxClientDC screen(window);
  wxMemoryDC dc;
  wxBitmap bitmap(window->GetClientSize(), 24);
  dc.SelectObject(bitmap);
  dc.Blit(0, 0, bitmap.GetWidth(), bitmap.GetHeight(), &screen, 0, 0);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

// The dialog on the About box's title strip over a plain body, long
// enough for the eight rows.
bool SaveInfoDialog(wxFrame* frame, const wxString& folder) {
  const wxBitmap about = ImageUtil::LoadThemeBitmap("image/dialog/dialog_bg.png", wxBITMAP_TYPE_PNG);
  if (!about.IsOk()) return Save(wxNullBitmap, folder, "info_dialog.png");
  wxImage image = about.ConvertToImage();
  const int height = 440;
  const int strip = 40;
  const int bottom = 60;
  // Builds a taller background from the original: rows 0 to 39 are the title strip, 40 to 379 one
  // repeated row, and 380 to 439 the original bottom.
  wxImage tall(image.GetWidth(), height);
  tall.Paste(image.GetSubImage(wxRect(0, 0, image.GetWidth(), strip)), 0, 0);
  // The repeated row is the first one of the bottom part, so the body runs into it without a
  // visible seam.
  const wxImage row = image.GetSubImage(wxRect(0, image.GetHeight() - bottom, image.GetWidth(), 1));
  for (int y = strip; y < height - bottom; ++y) tall.Paste(row, 0, y);
  tall.Paste(image.GetSubImage(wxRect(0, image.GetHeight() - bottom, image.GetWidth(), bottom)), 0,
             height - bottom);
  wxBitmap background(tall);

  // Declared after the background whose address it is given, so it is destroyed first.
  PvInfoDialog dialog;
  dialog.Create(&background, frame, wxID_ANY, "Properties", wxPoint(40, 40));
  dialog.SetInfoName("IMG_0001.JPG");
  dialog.SetInfoType("JPEG image");
  dialog.SetInfoLocation("Camera Roll");
  dialog.SetInfoSize("1.2 MB");
  // Shown modeless, because a modal dialog would not return until someone closed it and the
  // picture could not be taken.
  dialog.Show();
  const bool saved = Save(ShownOnScreen(&dialog), folder, "info_dialog.png");
  dialog.Hide();
  return saved;
}

// A ring, filled in the middle when selected, on transparent pixels.
wxBitmap RadioMark(bool selected) {
  wxImage mark(14, 14);
  // The alpha channel must exist before SetAlpha is called below.
  mark.InitAlpha();
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 14; ++x) {
      // The centre is 6.5 because pixels run from 0 to 13. A corner is about 9.2 away and stays
      // transparent; distances over 5 up to 6.5 form the ring. Inside it the pixels are opaque
      // white, apart from the dot up to 3 when selected.
      const double distance = std::hypot(x - 6.5, y - 6.5);
      const bool ring = distance > 5 && distance <= 6.5;
      const bool dot = selected && distance <= 3;
      const bool inside = distance <= 5;
      if (ring || dot) mark.SetRGB(x, y, 60, 90, 140);
      else mark.SetRGB(x, y, 255, 255, 255);
      mark.SetAlpha(x, y, ring || dot || inside ? 255 : 0);
    }
  }
  return wxBitmap(mark);
}

// Image buttons over a background piece and native ones, each a group with
// its third button selected, then its first.
bool SaveRadioGroup(wxFrame* frame, const wxString& folder) {
  auto* panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(360, 110));
  panel->SetBackgroundColour(wxColour(236, 240, 245));
  // As wide as the panel, so it reaches behind all three image buttons, which start at x 10, 125
  // and 240.
  const wxBitmap piece = PlainPiece(wxSize(360, 30), wxColour(214, 226, 240));
  const char* const names[] = {"Call History", "Contacts", "Messages"};
  PvRadioButtonGroup images;
  PvRadioButtonGroup natives;
  for (int i = 0; i < 3; ++i) {
    auto* button = new PvRadioButton(panel, wxID_ANY, RadioMark(false), RadioMark(true), names[i],
                                     wxPoint(10 + 115 * i, 14), wxDefaultSize, wxBORDER_NONE, wxDefaultValidator);
    button->SetFontAndFit(ThemeFont(9));
    button->SetBackgroundBitmap(piece);
    images.Add(button);
    auto* native = new PvNativeRadioButton;
    native->Create(panel, wxID_ANY, wxNullBitmap, wxNullBitmap, names[i], wxPoint(10 + 115 * i, 64), wxDefaultSize,
                   wxBORDER_NONE, wxDefaultValidator);
    native->SetFontAndFit(ThemeFont(9));
    natives.Add(native);
  }
  // Selecting twice shows whether the group clears its earlier choice: just the first button of
  // each row should be marked in the picture.
  images.Select(2);
  images.Select(0);
  natives.Select(2);
  natives.Select(0);
  return Save(ShownOnScreen(panel), folder, "radio_group.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  // Set before wxEntryStart so that wxWidgets uses this object, which it also deletes during
  // cleanup.
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(argc, argv)) {
    fprintf(stderr, "needs a display\n");
    return 1;
  }
  // Comes after wxWidgets has started and before the first image is loaded or saved.
  RegisterStartupHandlers();
  const wxString folder = wxString::FromUTF8(argv[1]);
  auto* frame = new wxFrame(nullptr, wxID_ANY, "screenshots", wxDefaultPosition, wxSize(800, 700));
  frame->Show();
  // Landscape, portrait and square, each 100 pixels on its longer side, to show how a cell places
  // different shapes.
  wxBitmap thumbnails[3] = {Thumbnail(100, 75, 250, 160, 90), Thumbnail(75, 100, 90, 200, 250),
                            Thumbnail(100, 100, 160, 250, 120)};
  bool saved = SaveConversation(frame, folder);
  // The call stands before "&& saved" so that it runs even after an earlier failure. The other way
  // round, one failed picture would skip the rest.
  saved = SavePhotoGrid(frame, folder, thumbnails) && saved;
  saved = SaveRecordGrid(frame, folder) && saved;
  saved = SaveBackupRows(frame, folder) && saved;
  saved = SaveKindIcons(frame, folder) && saved;
  saved = SaveRadioGroup(frame, folder) && saved;
  saved = SaveInfoDialog(frame, folder) && saved;
  // A frame's deletion is deferred, and the cleanup that follows completes it, so the frame must
  // not be used after this.
  frame->Destroy();
  wxEntryCleanup();
  return saved ? 0 : 1;
}
