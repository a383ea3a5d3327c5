#pragma once
// Steps shared by the panel input handlers: reading the pointer with its
// click, and the Escape that closes a panel.

namespace arx {

// The mouse buttons read on this pass, against those remembered from the
// previous one.
struct PanelButtons {
  bool left = false, right = false;
  // Both buttons up while either was down: each button clicks.
  bool Clicked() const;
  bool LeftReleased() const;
  bool LeftHeldOn() const;  // down now and on the previous pass
};

// Captures the pointer (unless `capture` is false), refreshes the mouse and
// stores the pointer position.
PanelButtons ReadPanelPointer(bool capture = true);

// Remembers this pass's buttons, so that the next pass can see a click.
void StorePanelButtons(const PanelButtons& buttons);

// Refreshes the keyboard; an Escape release closes the panel, any other pass
// goes on to the game keys.
void PanelEscape(bool& open);

// The panel lists take a point strictly between their bounds.
constexpr bool StrictlyInside(int x, int y, int left, int top, int right, int bottom) {
  return left < x && x < right && top < y && y < bottom;
}

}  // namespace arx
