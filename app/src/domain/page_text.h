// The text of an export page: the template with the rows and the title
// filled in.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// The whole file; false when it cannot be opened or read to its end.
bool ReadPageTemplate(const char* path, std::string* text);

// Writes the template with its first "var data = [];" made
// "var data = <json>;" and its first "<title></title>" holding `title`; a
// missing marker is left out. The JSON is embedded inside the page's
// script, so "</" becomes "<\/", "<!--" "\u003c!--" and U+2028/U+2029
// "\u2028"/"\u2029": the same JSON value, which cannot end or derail the
// script. False when a write fell short.
bool WritePage(FILE* page, const std::string& pageTemplate, std::string_view json, const char* title);
