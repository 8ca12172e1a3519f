/*
 * Keeps a set of radio buttons exclusive by routing selection through indexes. Add gives each
 * button its position in buttons_ as its index, which the button hands back to Select or Deselect.
 * Values are written with StoreValue, because SetValue would call the group again.
 */
#include "window/control/pv_radio_button_group.h"

#include "window/control/pv_radio_button.h"

PvRadioButtonGroup* PvRadioButtonGroup::Add(PvRadioButton* button) {
  buttons_.push_back(button);
  button->SetIndex(count_);
  ++count_;
  button->SetGroup(this);
  return this;
}

void PvRadioButtonGroup::Select(int index) {
  PvRadioButton* chosen = GetButton(index);
  if (chosen == nullptr) return;
  // The previous button is cleared before the chosen one is set, so selecting the same index twice
  // still ends with it selected.
  if (PvRadioButton* previous = GetButton(previous_)) {
    previous->StoreValue(false);
    previous->Refresh();
  }
  chosen->StoreValue(true);
  selection_ = index;
  previous_ = index;
  chosen->Refresh();
}

void PvRadioButtonGroup::Deselect(int index) {
  PvRadioButton* button = GetButton(index);
  if (button == nullptr) return;
  button->StoreValue(false);
  button->Refresh();
  if (selection_ == index) selection_ = previous_ = -1;
}

// Needed when a button was selected before it joined: until its index is recorded, Select does not
// know to clear it.
void PvRadioButtonGroup::InitSelection() {
  for (int index = 0; index < count_; ++index) {
    if (buttons_[index]->GetValue()) {
      selection_ = previous_ = index;
      return;
    }
  }
}

PvRadioButton* PvRadioButtonGroup::GetSelectedButton() const { return GetButton(selection_); }

PvRadioButton* PvRadioButtonGroup::GetFirst() const { return buttons_.empty() ? nullptr : buttons_.front(); }

PvRadioButton* PvRadioButtonGroup::GetLast() const { return buttons_.empty() ? nullptr : buttons_.back(); }

PvRadioButton* PvRadioButtonGroup::GetButton(int index) const {
  if (index < 0 || index >= count_) return nullptr;
  return buttons_[index];
}

void PvRadioButtonGroup::ShowAll(bool show) {
  for (PvRadioButton* button : buttons_) button->Show(show);
}
