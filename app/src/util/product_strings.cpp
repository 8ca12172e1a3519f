/*
 * Supplies constant texts; every call returns a fresh wxString that the caller may change freely.
 */
#include "util/product_strings.h"

wxString GetBrandName() { return "Velmora"; }

wxString BuildProductTitle() {
  wxString title = "Velmora+Quillbox";
  title.Replace("+", " ");
  return title;
}

wxString GetProductTitle() { return BuildProductTitle(); }

wxString GetProductCode() { return "DR_QUILLBOX"; }

wxString GetVersion() { return "2.1.1"; }
