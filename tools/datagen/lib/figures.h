#pragma once
// Painters of one character frame into a 48 by 48 cell.

#include <cstddef>
#include <cstdint>

#include "platform/canvas.h"

namespace arx::datagen {

enum class Hat { None, Helmet, Wizard, Hood, Crown, Cap, Horned };
enum class Held { None, Sword, Staff, Bow, Axe, Dagger, Mace, Lute, Spear };

struct HumanLook {
  Pixel skin, hair, top, bottom, boots;
  Hat hat = Hat::None;
  Pixel hatColour = 0;
  Pixel cape = 0;  // 0: no cape
  Held held = Held::None;
  bool longHair = false;
  bool beard = false;
  bool robe = false;  // a long garment instead of legs
  double size = 1.0;
};

enum class Body { Slime, Quadruped, Bat, Spider, Snake, Ghost, Beetle, Frog, Crab };

struct CreatureLook {
  Body body;
  Pixel main, accent;
  double size = 1.0;
};

// dir: 0 up, 1 down, 2 left, 3 right (the column groups of the sheet);
// frame: 0 and 1 walking, 2 action.
void PaintHuman(Image& cell, const HumanLook& look, int dir, int frame);
void PaintCreature(Image& cell, const CreatureLook& look, int dir, int frame);
// Dying frame k (0-3) made from the standing frame facing down.
Image DyingFrame(const Image& standing, int k);

}  // namespace arx::datagen
