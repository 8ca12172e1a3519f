// One laid-out speech bubble of the conversation view: every coordinate its
// painting needs, so that painting measures nothing.
#pragma once

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/string.h>

#include <cstdint>

#include "wb_base.h"

class MessageShow : public WbBase {
 public:
  MessageShow() = default;
  ~MessageShow() override = default;

  // The low 32 bits of the message's type; non-zero for a sent message.
  int32_t outgoing = 0;
  // From the bubble's left edge to the date and the text lines.
  int textIndent = 0;
  // The message's date, at the top of the bubble.
  wxString header;
  int topX = 0;
  int topY = 0;
  int centerX = 0;
  int centerY = 0;
  int centerHeight = 0;
  int topPadding = 0;
  int lineHeight = 0;
  int lineGap = 0;
  wxArrayString lines;
  int bottomX = 0;
  int bottomY = 0;
  // The view's images for the bubble's side; the view owns them.
  wxBitmap* topImage = nullptr;
  wxBitmap* centerImage = nullptr;
  wxBitmap* bottomImage = nullptr;

  // Below the bottom image.
  int BottomEdge() const { return bottomY + bottomImage->GetHeight(); }
};
