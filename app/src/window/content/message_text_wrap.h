// Word wrapping of a message text for its bubble: lines break at "\n" and,
// where a line would pass the width, at the last space that fits; a word
// wider than the whole width is broken between characters. The spaces at
// a break are dropped.
#pragma once

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

#include <functional>

// For a text without line breaks, the width of each of its prefixes: entry
// i is the width of the first i + 1 characters, as wxDC::GetPartialTextExtents
// gives them. Wrapping then needs one measurement per paragraph.
using PrefixWidths = std::function<wxArrayInt(const wxString& paragraph)>;

// Whether `text` holds a character written from right to left (Hebrew,
// Arabic and their neighbours, or a mark that turns the direction).
bool HoldsRightToLeft(const wxString& text);

// Every paragraph gives at least one line, so an empty text gives one empty
// line. A width of 0 or less puts one character on each line.
wxArrayString WrapMessageText(const wxString& text, int width, const PrefixWidths& measure);
