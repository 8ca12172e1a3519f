// Radio buttons that belong together: at most one of them is selected once
// selections go through the group. The buttons belong to their parent
// windows; the group only points at them and must not outlive them while
// it is used.
#pragma once

#include <vector>

class PvRadioButton;

// Helpers that nothing in the system calls.
class PvRadioButtonGroup {
 public:
  PvRadioButtonGroup() = default;

  // The button gets the next index and this group.
  PvRadioButtonGroup* Add(PvRadioButton* button);
  // Clears the previous selection and selects the button at `index`; an
  // index outside the group changes nothing.
  void Select(int index);
  // The button at `index` is no longer selected: when it was the group's
  // selection, the group has none.
  void Deselect(int index);
  // Takes the first button that is already selected as the selection.
  void InitSelection();

  // Null when there is none.
  PvRadioButton* GetSelectedButton() const;
  PvRadioButton* GetFirst() const;
  PvRadioButton* GetLast() const;
  PvRadioButton* GetButton(int index) const;

  void ShowAll(bool show);

 private:
  int selection_ = -1;
  int previous_ = -1;
  std::vector<PvRadioButton*> buttons_;
  int count_ = 0;
};
