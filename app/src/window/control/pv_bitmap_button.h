// The program's push button: one of four images over a piece of its
// owner's background, changing as the pointer enters, leaves, presses and
// releases, and sending the button command when a press ends over it.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

#include <memory>

class PvBitmapButton : public wxControl {
 public:
  PvBitmapButton();
  PvBitmapButton(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                 const wxValidator& validator);
  ~PvBitmapButton() override;

  bool Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
              const wxValidator& validator);

  // Each setter takes ownership of the image (a previous one is deleted)
  // and returns the button, so that callers chain them; no repaint.
  PvBitmapButton* SetNormalBitmap(wxBitmap* bitmap);
  PvBitmapButton* SetPressedBitmap(wxBitmap* bitmap);
  PvBitmapButton* SetCurrentBitmap(wxBitmap* bitmap);
  PvBitmapButton* SetDisabledBitmap(wxBitmap* bitmap);
  // Keeps a shared copy; the caller keeps its own. No repaint.
  PvBitmapButton* SetBackgroundBitmap(const wxBitmap& bitmap);

  // Paints a solid rectangle of the colour from now on, instead of the
  // background bitmap.
  bool SetBackgroundColour(const wxColour& colour) override;
  // Returns the button to its normal or disabled look even when the
  // enabled flag does not change.
  bool Enable(bool enable = true) override;
  virtual bool Disable();

  // What a paint draws: the background, then the image of the painted state.
  void Draw(wxDC& dc);

  // Helpers that nothing in the system calls.
  void SetState(int state);
  void SetForcedState(bool forced, int state);

 protected:
  wxSize DoGetBestSize() const override;

  virtual void OnEnterWindow(wxMouseEvent& event);
  virtual void OnLeaveWindow(wxMouseEvent& event);
  virtual void OnLeftDown(wxMouseEvent& event);
  virtual void OnLeftDClick(wxMouseEvent& event);
  virtual void OnLeftUp(wxMouseEvent& event);

  void DrawBackground(wxDC& dc);
  void DrawState(wxDC& dc, int state);
  void DrawBitmapOr(wxDC& dc, wxBitmap* first, wxBitmap* second);

 private:
  void OnPaint(wxPaintEvent& event);
  // Sets the state and shows it before returning.
  void ChangeState(int newState, bool erase);
  void DrawOutline(wxDC& dc);

  wxBitmap backgroundBitmap;
  bool hasBackgroundBitmap = false;
  std::unique_ptr<wxBitmap> normalBitmap;
  std::unique_ptr<wxBitmap> pressedBitmap;
  std::unique_ptr<wxBitmap> currentBitmap;
  std::unique_ptr<wxBitmap> disabledBitmap;
  int state = 0;
  bool stateForced = false;
  int forcedState = 0;

  wxDECLARE_DYNAMIC_CLASS(PvBitmapButton);
  wxDECLARE_EVENT_TABLE();
};
