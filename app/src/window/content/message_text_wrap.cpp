#include "window/content/message_text_wrap.h"

namespace {

bool IsBreakingSpace(wxUniChar c) { return c == ' '; }

// Characters drawn as one with the character before them: combining marks,
// variation selectors, emoji modifiers and tags, and the joiner with what it
// joins. A long word is never broken in front of them.
bool JoinsPrevious(wxUniChar c, wxUniChar previous) {
  const wxUint32 code = c.GetValue();
  return previous.GetValue() == 0x200D || code == 0x200D || (code >= 0x0300 && code <= 0x036F) ||
         (code >= 0x1AB0 && code <= 0x1AFF) || (code >= 0x1DC0 && code <= 0x1DFF) ||
         (code >= 0x20D0 && code <= 0x20FF) || (code >= 0xFE00 && code <= 0xFE0F) ||
         (code >= 0xFE20 && code <= 0xFE2F) || (code >= 0x1F3FB && code <= 0x1F3FF) ||
         (code >= 0xE0020 && code <= 0xE007F) || (code >= 0xE0100 && code <= 0xE01EF);
}

class ParagraphWrapper {
 public:
  ParagraphWrapper(const wxString& paragraph, int lineWidth, const wxArrayInt& prefixWidths, wxArrayString& out)
      : text(paragraph), width(lineWidth), prefix(prefixWidths), lines(out) {}

  void Wrap() {
    const size_t length = text.length();
    size_t start = 0;
    while (start < length) {
      const size_t end = LineEnd(start);
      size_t lineEnd = end;
      while (lineEnd > start && IsBreakingSpace(text[lineEnd - 1])) --lineEnd;
      lines.Add(text.substr(start, lineEnd - start));
      start = end;
      while (start < length && IsBreakingSpace(text[start])) ++start;
    }
  }

 private:
  // Width of the characters [from, to).
  int WidthOf(size_t from, size_t to) const {
    const int before = from == 0 ? 0 : prefix[from - 1];
    return (to == 0 ? 0 : prefix[to - 1]) - before;
  }

  // Where the line that begins at `start` ends: the whole rest when it
  // fits, else the last space that fits, else between two characters.
  size_t LineEnd(size_t start) const {
    const size_t length = text.length();
    size_t lastSpace = start;
    bool wordSeen = false;
    size_t i = start;
    for (; i < length; ++i) {
      if (i > start && WidthOf(start, i + 1) > width) break;
      if (IsBreakingSpace(text[i])) {
        if (wordSeen) lastSpace = i;
      } else {
        wordSeen = true;
      }
    }
    if (i == length || IsBreakingSpace(text[i])) return i;
    if (lastSpace > start) return lastSpace;
    size_t cut = i;
    while (cut > start + 1 && JoinsPrevious(text[cut], text[cut - 1])) --cut;
    if (!JoinsPrevious(text[cut], text[cut - 1])) return cut;
    // The line's first character alone is too wide: it stays whole.
    for (cut = i; cut < length && JoinsPrevious(text[cut], text[cut - 1]);) ++cut;
    return cut;
  }

  const wxString& text;
  const int width;
  const wxArrayInt& prefix;
  wxArrayString& lines;
};

}  // namespace

bool HoldsRightToLeft(const wxString& text) {
  for (const wxUniChar c : text) {
    const wxUint32 code = c.GetValue();
    if ((code >= 0x0590 && code <= 0x08FF) || (code >= 0xFB1D && code <= 0xFDFF) ||
        (code >= 0xFE70 && code <= 0xFEFF) || (code >= 0x10800 && code <= 0x10FFF) ||
        (code >= 0x1E800 && code <= 0x1EFFF) || code == 0x200F || code == 0x202B || code == 0x202E || code == 0x2067)
      return true;
  }
  return false;
}

wxArrayString WrapMessageText(const wxString& text, int width, const PrefixWidths& measure) {
  wxArrayString lines;
  size_t start = 0;
  for (;;) {
    const size_t breakAt = text.find('\n', start);
    wxString paragraph = text.substr(start, breakAt == wxString::npos ? wxString::npos : breakAt - start);
    if (paragraph.EndsWith("\r")) paragraph.RemoveLast();
    if (paragraph.empty()) {
      lines.Add(wxString());
    } else {
      const wxArrayInt prefixWidths = measure(paragraph);
      // A measurement that does not cover every character cannot place breaks.
      if (prefixWidths.size() == paragraph.length())
        ParagraphWrapper(paragraph, width, prefixWidths, lines).Wrap();
      else
        lines.Add(paragraph);
    }
    if (breakAt == wxString::npos) break;
    start = breakAt + 1;
  }
  return lines;
}
