// The program's fixed names and version.
#pragma once

#include <wx/string.h>

// "Velmora"
wxString GetBrandName();
// The product string with every "+" turned into a blank: "Velmora Quillbox".
wxString BuildProductTitle();
wxString GetProductTitle();
// "DR_QUILLBOX"
wxString GetProductCode();
// "2.1.1"
wxString GetVersion();
