// A radio button drawn by the program: one of two images (normal,
// selected) with a text beside it. Clicking a button that is not selected
// selects it (through its group, when it has one) and sends
// PvRadioButtonEvent to its parent like any command event.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/control.h>
#include <wx/event.h>

class PvRadioButtonGroup;

wxDECLARE_EVENT(PvRadioButtonEvent, wxCommandEvent);

// Helpers that nothing in the system calls.
class PvRadioButton : public wxControl {
 public:
  PvRadioButton() = default;
  PvRadioButton(wxWindow* parent, wxWindowID id, const wxBitmap& normal, const wxBitmap& selected,
                const wxString& label, const wxPoint& pos, const wxSize& size, long style,
                const wxValidator& validator);
  ~PvRadioButton() override;

  // The button always takes the size of its image and text; `size` is only
  // what the toolkit starts with.
  bool Create(wxWindow* parent, wxWindowID id, const wxBitmap& normal, const wxBitmap& selected,
              const wxString& label, const wxPoint& pos, const wxSize& size, long style,
              const wxValidator& validator);

  // True selects the button within its group; false clears it, and a group
  // whose selection it was is left without one.
  void SetValue(bool value);
  bool GetValue() const { return value_; }

  // A copy is kept and drawn under the button from then on.
  void SetBackgroundBitmap(const wxBitmap& bitmap);
  void SetSpacing(int spacing) { spacing_ = spacing; }
  int GetSpacing() const { return spacing_; }
  void SetTextColour(const wxColour& colour) { text_colour_ = colour; }
  wxString GetText() const { return label_; }
  void SetFontAndFit(const wxFont& font);

  // The group's bookkeeping: no repaint, no group involved.
  void SetGroup(PvRadioButtonGroup* group) { group_ = group; }
  void SetIndex(int index) { group_index_ = index; }
  int GetIndex() const { return group_index_; }
  void StoreValue(bool value) { value_ = value; }

  // The image drawn now; null when the button draws no image.
  virtual const wxBitmap* GetCurrentBitmap() const;
  virtual void OnEraseBackground(wxEraseEvent& event);
  virtual void OnPaint(wxPaintEvent& event);
  virtual void FitSize();

  // What the erase and the paint events draw.
  void DrawBackground(wxDC& dc);
  virtual void Draw(wxDC& dc);

  wxSize GetLabelExtent() const;

 protected:
  // The label beside what is drawn at the left, `x` being where it starts.
  void DrawLabel(wxDC& dc, int x);

  int group_index_ = -1;
  wxBitmap normal_bitmap_;
  wxBitmap selected_bitmap_;
  wxBitmap background_bitmap_;
  wxString label_;
  bool value_ = false;
  int spacing_ = 6;
  wxColour text_colour_;
  PvRadioButtonGroup* group_ = nullptr;

 private:
  void OnLeftDown(wxMouseEvent& event);

  wxDECLARE_DYNAMIC_CLASS(PvRadioButton);
  wxDECLARE_EVENT_TABLE();
};
