#include "window/content/pv_kind_message_window.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <map>

#include "util/image_util.h"
#include "wb_new.h"
#include "window/content/message_text_wrap.h"

wxIMPLEMENT_DYNAMIC_CLASS(PvKindMessageWindow, wxWindow);

wxBEGIN_EVENT_TABLE(PvKindMessageWindow, wxScrolled<wxWindow>) EVT_PAINT(PvKindMessageWindow::OnPaint)
    wxEND_EVENT_TABLE()

        namespace {
  wxBitmap* NewBubbleImage(const char* part) {
    return ImageUtil::NewThemeBitmap(wxString("image/content/message/") + part + ".png", wxBITMAP_TYPE_PNG);
  }

}  // namespace

PvKindMessageWindow::PvKindMessageWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  Create(parent, id, pos, size, wxHSCROLL | wxVSCROLL, wxPanelNameStr);
  // One pixel per scroll unit, so scroll positions and the virtual size are both in pixels.
  SetScrollRate(1, 1);
  SetVirtualSize(kAreaWidth, 800);
  SetBackgroundColour(*wxWHITE);
  ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_DEFAULT);

  incoming_bottom_ = NewBubbleImage("incoming_bottom");
  incoming_center_ = NewBubbleImage("incoming_center");
  incoming_top_ = NewBubbleImage("incoming_top");
  outgoing_bottom_ = NewBubbleImage("outgoing_bottom");
  outgoing_center_ = NewBubbleImage("outgoing_center");
  outgoing_top_ = NewBubbleImage("outgoing_top");

  gap_ = 20;
  ResetLayout();
}

PvKindMessageWindow::~PvKindMessageWindow() {
  for (wxBitmap** image :
       {&incoming_bottom_, &incoming_center_, &incoming_top_, &outgoing_bottom_, &outgoing_center_, &outgoing_top_}) {
    // Null in a window made by the default constructor, which delete accepts. The bubbles still
    // point at these images, but their destructor does not touch them.
    delete *image;
    *image = nullptr;
  }
  ReleaseBubbles();
}

// An image without height counts as missing, because PaintBubble divides by the centre image's
// height.
bool PvKindMessageWindow::HasAllImages() const {
  for (const wxBitmap* image :
       {incoming_bottom_, incoming_center_, incoming_top_, outgoing_bottom_, outgoing_center_, outgoing_top_})
    if (image == nullptr || !image->IsOk() || image->GetWidth() <= 0 || image->GetHeight() <= 0) return false;
  return true;
}

void PvKindMessageWindow::ReleaseBubbles() {
  for (MessageShow*& show : shows_) wbDELETE(__FILE__, __LINE__, show);
  shows_.clear();
}

// Needs `outgoing` set beforehand, and leaves the side's x in show_x_ for the caller to read.
void PvKindMessageWindow::SetBubbleSide(MessageShow* show) {
  if (show->outgoing != 0) {
    show_x_ = kOutgoingX;
    show->textIndent = kOutgoingIndent;
    show->topImage = outgoing_top_;
    show->centerImage = outgoing_center_;
    show->bottomImage = outgoing_bottom_;
  } else {
    show_x_ = kIncomingX;
    show->textIndent = kIncomingIndent;
    show->topImage = incoming_top_;
    show->centerImage = incoming_center_;
    show->bottomImage = incoming_bottom_;
  }
}

void PvKindMessageWindow::Clear() { ReleaseBubbles(); }

void PvKindMessageWindow::ShowConversation(Sms* conversation) {
  ReleaseBubbles();
  ResetLayout();
  const size_t count = CheckedAccess(conversation)->message.size();

  if (HasAllImages()) {
    wxClientDC measuring(this);
    measuring.SetFont(GetFont());
    const int lineHeight = measuring.GetCharHeight();
    // The toolkit gives the partial extents of a paragraph that holds
    // right-to-left text in display order, which are no prefix widths: its
    // lines would pass the bubble. There the widths of the characters, each
    // measured once, are added up instead.
    std::map<wxUniChar, int> characterWidths;
    const PrefixWidths measure = [&measuring, &characterWidths](const wxString& paragraph) {
      wxArrayInt widths;
      if (!HoldsRightToLeft(paragraph)) {
        measuring.GetPartialTextExtents(paragraph, widths);
        return widths;
      }
      int sum = 0;
      for (const wxUniChar c : paragraph) {
        auto known = characterWidths.find(c);
        if (known == characterWidths.end())
          known = characterWidths.emplace(c, measuring.GetTextExtent(wxString(c)).GetWidth()).first;
        sum += known->second;
        widths.push_back(sum);
      }
      return widths;
    };
    shows_.reserve(count);
    for (size_t j = 0; j < count; ++j) {
      const Message* message = CheckedAccess(conversation)->message[j];
      MessageShow* show = new MessageShow;
      shows_.push_back(show);
      show->outgoing = static_cast<int32_t>(static_cast<uint32_t>(message->type));
      SetBubbleSide(show);
      show->header = message->date;
      show->topX = show_x_;
      show->topY = next_y_;
      show->centerX = show->topX;
      show->centerY = show->topY + show->topImage->GetHeight();
      show->lineGap = kLineGap;
      show->topPadding = kTopPadding;
      show->lineHeight = lineHeight;
      // The text runs between the two sides' indents, so that it keeps
      // clear of the bubble's tail on either side.
      const int textWidth = show->topImage->GetWidth() - kOutgoingIndent - kIncomingIndent;
      show->lines = WrapMessageText(message->text, textWidth, measure);
      show->centerHeight = show->topPadding + static_cast<int>(show->lines.size()) * (show->lineGap + lineHeight);
      show->bottomX = show->topX;
      show->bottomY = show->centerY + show->centerHeight;
      next_y_ = show->BottomEdge() + gap_;
    }
  }

  SetVirtualSize(kAreaWidth, next_y_ - gap_ + kSpaceBelow);
  // A conversation opens at its first message, wherever the one before
  // was scrolled to.
  Scroll(0, 0);
  Refresh(true);
}

void PvKindMessageWindow::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  // Moves the DC's origin to that of the scrolled area. The update box comes in window coordinates
  // and is converted to match.
  DoPrepareDC(dc);
  wxRect area = GetUpdateRegion().GetBox();
  area.SetTopLeft(CalcUnscrolledPosition(area.GetTopLeft()));
  PaintBubbles(dc, area);
}

void PvKindMessageWindow::PaintBubbles(wxDC& dc, const wxRect& area) const {
  dc.SetFont(GetFont());
  // The bubbles stand one below the other in message order.
  auto show = std::partition_point(shows_.begin(), shows_.end(),
                                   [&area](const MessageShow* s) { return s->BottomEdge() <= area.GetTop(); });
  // Bubbles start lower and lower, so the first one below the area ends the search.
  for (; show != shows_.end() && (*show)->topY <= area.GetBottom(); ++show) PaintBubble(dc, **show);
}

void PvKindMessageWindow::PaintBubble(wxDC& dc, const MessageShow& show) const {
  dc.DrawBitmap(*show.topImage, show.topX, show.topY, true);
  dc.DrawText(show.header, show.topX + show.textIndent, show.topY + kHeaderOffset);

  wxMemoryDC tile;
  tile.SelectObjectAsSource(*show.centerImage);
  const int tileWidth = show.centerImage->GetWidth();
  const int tileHeight = show.centerImage->GetHeight();
  // The centre image is repeated down the bubble and its last copy cut: a height of 73 with 20
  // pixel tiles gives three whole ones and a strip of 13.
  const int wholeTiles = show.centerHeight / tileHeight;
  for (int i = 0; i < wholeTiles; ++i)
    dc.Blit(show.centerX, show.centerY + i * tileHeight, tileWidth, tileHeight, &tile, 0, 0, wxCOPY, true);
  const int rest = show.centerHeight % tileHeight;
  if (rest != 0)
    dc.Blit(show.centerX, show.centerY + wholeTiles * tileHeight, tileWidth, rest, &tile, 0, 0, wxCOPY, true);
  // Lets go of the shared centre image, which the next bubble on this side selects into a DC of
  // its own.
  tile.SelectObject(wxNullBitmap);

  for (size_t k = 0; k < show.lines.size(); ++k)
    dc.DrawText(show.lines[k], show.centerX + show.textIndent,
                show.centerY + show.topPadding + static_cast<int>(k) * (show.lineHeight + show.lineGap));
  dc.DrawBitmap(*show.bottomImage, show.bottomX, show.bottomY, false);
}
