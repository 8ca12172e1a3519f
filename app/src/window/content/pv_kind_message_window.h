// A message conversation as a column of speech bubbles: sent messages on
// the right, received ones on the left, each with its date at the top and
// its text wrapped inside. The layout is computed once per conversation;
// painting draws the bubbles that meet the area to paint.
#pragma once

#include <wx/scrolwin.h>

#include <vector>

#include "domain/kind_obj.h"
#include "window/content/message_show.h"

class PvKindMessageWindow : public wxScrolled<wxWindow> {
 public:
  // For the class factory only: no window, no images.
  PvKindMessageWindow() = default;
  PvKindMessageWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
  ~PvKindMessageWindow() override;

  PvKindMessageWindow(const PvKindMessageWindow&) = delete;
  PvKindMessageWindow& operator=(const PvKindMessageWindow&) = delete;

  void ResetLayout() { next_y_ = gap_; }
  // The side's x, text indent and images.
  void SetBubbleSide(MessageShow* show);
  // Releases the bubbles; neither repaints nor resizes.
  void Clear();
  // Replaces the bubbles with those of `conversation`, resizes the scrolled
  // area to them and repaints. With any of the six bubble images missing
  // from the theme nothing is laid out.
  void ShowConversation(Sms* conversation);

  // Draws the bubbles that meet `area` (in the scrolled area's coordinates)
  // on a DC whose origin is the scrolled area's.
  void PaintBubbles(wxDC& dc, const wxRect& area) const;

  void OnPaint(wxPaintEvent& event);

  // The laid-out bubbles in message order, read by the tests and the
  // benchmarks.
  const std::vector<MessageShow*>& GetBubbles() const { return shows_; }

 private:
  static constexpr int kOutgoingX = 120;
  static constexpr int kIncomingX = 2;
  static constexpr int kOutgoingIndent = 10;
  static constexpr int kIncomingIndent = 22;
  static constexpr int kTopPadding = 10;
  static constexpr int kLineGap = 6;
  static constexpr int kHeaderOffset = 2;
  static constexpr int kAreaWidth = 400;
  static constexpr int kSpaceBelow = 100;

  bool HasAllImages() const;
  void ReleaseBubbles();
  void PaintBubble(wxDC& dc, const MessageShow& show) const;

  std::vector<MessageShow*> shows_;
  int show_x_ = 0;
  int next_y_ = 0;
  int gap_ = 20;
  wxBitmap* incoming_bottom_ = nullptr;
  wxBitmap* incoming_center_ = nullptr;
  wxBitmap* incoming_top_ = nullptr;
  wxBitmap* outgoing_bottom_ = nullptr;
  wxBitmap* outgoing_center_ = nullptr;
  wxBitmap* outgoing_top_ = nullptr;

  wxDECLARE_DYNAMIC_CLASS(PvKindMessageWindow);
  wxDECLARE_EVENT_TABLE();
};
