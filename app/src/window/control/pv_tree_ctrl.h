// The kind page's tree: the toolkit's tree holding an image list of the
// ten kind icons, the icon of each kind at the index of its KindCode.
#pragma once

#include <wx/treectrl.h>

class PvTreeCtrl : public wxTreeCtrl {
 public:
  PvTreeCtrl() = default;
  // Creates the tree and its image list of 16-pixel icons.
  PvTreeCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
  ~PvTreeCtrl() override = default;

  // -1 removes the image list; 0 rebuilds it at the last size used; any
  // other size builds it at that size.
  void CreateImageList(int size);

  // Helpers that nothing in the system calls.
  wxTreeItemId GetLastItem() const { return lastItem; }
  void SetLastItem(const wxTreeItemId& item) { lastItem = item; }

 private:
  int imageSize = 16;
  wxTreeItemId lastItem;

  wxDECLARE_DYNAMIC_CLASS(PvTreeCtrl);
  wxDECLARE_EVENT_TABLE();
};
