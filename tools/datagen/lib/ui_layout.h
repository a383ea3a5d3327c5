#pragma once
// Sizes of every interface picture and the controls painted on it, in the
// picture's own pixels. The client places these pictures by fixed screen
// positions and by formulas over their sizes, so every size below was chosen
// so that each clickable rectangle, text field and text row the client uses
// lands on a control drawn here. Change a size only together with its
// controls.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace arx::datagen {

enum class ControlKind {
  Button,  // raised plate with a label
  Field,   // sunken text box; its label is painted to its left
  Row,     // striped text row the client writes into
  Slot,    // 48-pixel item or sprite frame
  Check,   // option row with a tick box
  Trough,  // empty bar the client fills
  Emblem,  // decoration that only highlights
};

struct Control {
  Rect rect;
  ControlKind kind;
  std::string label;
};

struct Picture {
  std::string file;
  int width = 0;
  int height = 0;
  std::string title;
  std::vector<Control> controls;
};

// A highlight drawn over a full-screen picture while the pointer is over a
// button: cut from the lit version of that picture at (x, y).
struct HoverPicture {
  std::string file;
  std::string parent;
  Rect rect;  // screen position and size
};

// Shared picture sizes that other sizes depend on.
constexpr int STATUS_WIDTH = 100;
constexpr int STATUS_HEIGHT = 64;
constexpr int SIDEBAR_WIDTH = 32;
constexpr int BAR_WIDTH = 90;
constexpr int BAR_HEIGHT = 16;
constexpr int INFOBAR_ROW = 22;
constexpr int CURSOR_WIDTH = 15;
constexpr int CURSOR_HEIGHT = 22;

const std::vector<Picture>& InterfacePictures();
const std::vector<HoverPicture>& HoverPictures();
// nullptr when `file` is not an interface picture.
const Picture* FindPicture(const std::string& file);

}  // namespace arx::datagen
