/*
 * Defines the looks of all figures in one list and paints them into the sprite sheet. A figure's
 * place in that list decides its row, counted from 1, and the catalogue, the name lookup and the
 * painter all derive their rows from it. PaintFrame sends each look to the human or the creature
 * painter. A row holds twelve walking frames followed by four dying frames.
 */
#include "sprites.h"

#include <variant>

#include "figures.h"
#include "paint.h"

namespace arx::datagen {

namespace {

using Look = std::variant<HumanLook, CreatureLook>;

// Stores no row number, since the place in the list supplies it. The name is what SpriteRowOf
// searches for, so it should be unique.
struct SpriteDef {
  std::string name;
  Look look;
};

constexpr Pixel FAIR = Rgb(240, 200, 164), TAN = Rgb(206, 156, 112), DARK = Rgb(140, 96, 64);
constexpr Pixel BOOTS = Rgb(80, 52, 34);

// Covers the common parts by position; the boots are the same for all. Hair length, beard, robe
// and size stay at the HumanLook defaults unless With sets them.
HumanLook Human(Pixel skin, Pixel hair, Pixel top, Pixel bottom, Hat hat = Hat::None,
                Pixel hatColour = 0, Held held = Held::None, Pixel cape = 0) {
  HumanLook l{skin, hair, top, bottom, BOOTS};
  l.hat = hat;
  l.hatColour = hatColour;
  l.held = held;
  l.cape = cape;
  return l;
}

// Works on a copy and returns it, so it can wrap a Human call inside the table. The flags read
// long hair, beard, robe: the mage's false, true, true means a beard and a robe. It sets all four
// members, so a flag passed as false also overwrites.
HumanLook With(HumanLook l, bool longHair, bool beard, bool robe, double size = 1.0) {
  l.longHair = longHair;
  l.beard = beard;
  l.robe = robe;
  l.size = size;
  return l;
}

const std::vector<SpriteDef>& Definitions() {
  const Pixel steel = Rgb(176, 180, 192), gold = Rgb(220, 180, 60);
  // The order is part of the data: inserting or removing an entry shifts the rows of those after
  // it, and map spawns store such rows. New figures therefore belong at the end. The 47 entries
  // take rows 1 to 47.
  static const std::vector<SpriteDef> defs = {
      // Player classes and heroes; rows 9, 11, 12, 20, 27, 36 and 43 are the
      // looks a guild may buy, so they are heroes as well.
      {"warrior", Human(TAN, Rgb(90, 60, 30), Rgb(150, 40, 40), Rgb(90, 70, 50), Hat::Helmet, steel,
                        Held::Sword)},
      {"mage", With(Human(FAIR, Rgb(200, 200, 210), Rgb(60, 70, 170), Rgb(50, 60, 150), Hat::Wizard,
                          Rgb(60, 70, 170), Held::Staff),
                    false, true, true)},
      {"rogue", Human(FAIR, Rgb(40, 30, 30), Rgb(60, 64, 60), Rgb(50, 50, 56), Hat::Hood,
                      Rgb(50, 80, 50), Held::Dagger, Rgb(40, 70, 44))},
      {"cleric", With(Human(TAN, Rgb(230, 190, 90), Rgb(236, 232, 220), Rgb(220, 214, 200),
                            Hat::None, 0, Held::Mace),
                      true, false, true)},
      {"ranger", Human(TAN, Rgb(150, 80, 40), Rgb(70, 110, 50), Rgb(100, 80, 50), Hat::Cap,
                       Rgb(60, 100, 40), Held::Bow, Rgb(70, 100, 50))},
      {"shopkeeper", With(Human(FAIR, Rgb(120, 80, 40), Rgb(200, 170, 90), Rgb(110, 80, 60)), false,
                          true, false)},
      {"town guard", Human(TAN, Rgb(60, 40, 30), Rgb(60, 80, 150), Rgb(70, 70, 90), Hat::Helmet,
                           steel, Held::Spear)},
      {"farmer", Human(TAN, Rgb(170, 120, 60), Rgb(170, 150, 100), Rgb(70, 90, 140), Hat::Cap,
                       Rgb(210, 190, 110))},
      {"crimson knight", Human(FAIR, Rgb(100, 40, 30), Rgb(190, 40, 50), Rgb(120, 120, 130),
                               Hat::Helmet, Rgb(200, 60, 60), Held::Sword, Rgb(150, 20, 30))},
      {"elder", With(Human(FAIR, Rgb(230, 230, 230), Rgb(120, 90, 140), Rgb(110, 80, 130),
                           Hat::None, 0, Held::Staff),
                     true, true, true)},
      {"azure mage", With(Human(FAIR, Rgb(30, 30, 40), Rgb(40, 120, 220), Rgb(30, 90, 190),
                                Hat::Wizard, Rgb(30, 110, 210), Held::Staff),
                          true, false, true)},
      {"emerald ranger", Human(DARK, Rgb(30, 20, 20), Rgb(30, 150, 90), Rgb(60, 80, 50), Hat::Hood,
                               Rgb(30, 130, 80), Held::Bow, Rgb(20, 110, 70))},
      {"blacksmith", With(Human(DARK, Rgb(40, 30, 30), Rgb(110, 80, 60), Rgb(70, 60, 50), Hat::None,
                                0, Held::Axe),
                          false, true, false, 1.05)},
      {"innkeeper", With(Human(FAIR, Rgb(180, 100, 60), Rgb(230, 220, 200), Rgb(120, 60, 50)), true,
                         false, true)},
      {"lady",
       With(Human(FAIR, Rgb(240, 200, 110), Rgb(200, 80, 150), Rgb(190, 70, 140), Hat::Crown, 0),
            true, false, true)},
      {"priest", With(Human(TAN, Rgb(60, 50, 40), Rgb(240, 230, 200), Rgb(220, 200, 120), Hat::None,
                            0, Held::Staff),
                      false, false, true)},
      {"bard", Human(FAIR, Rgb(200, 120, 40), Rgb(220, 120, 40), Rgb(90, 60, 120), Hat::Cap,
                     Rgb(150, 50, 120), Held::Lute)},
      {"child", With(Human(FAIR, Rgb(150, 90, 40), Rgb(100, 170, 220), Rgb(100, 80, 60)), false,
                     false, false, 0.78)},
      {"fisher", Human(TAN, Rgb(90, 70, 50), Rgb(60, 110, 130), Rgb(120, 100, 70), Hat::Cap,
                       Rgb(220, 200, 70), Held::Spear)},
      {"golden paladin", Human(TAN, Rgb(220, 180, 80), gold, Rgb(200, 190, 170), Hat::Helmet, gold,
                               Held::Mace, Rgb(240, 240, 230))},
      {"green slime", CreatureLook{Body::Slime, Rgb(90, 200, 90), 0}},
      {"blue slime", CreatureLook{Body::Slime, Rgb(80, 140, 230), 0}},
      {"rat", CreatureLook{Body::Quadruped, Rgb(130, 110, 100), Rgb(230, 160, 160), 0.7}},
      {"bat", CreatureLook{Body::Bat, Rgb(80, 60, 90), Rgb(250, 60, 60)}},
      {"wolf", CreatureLook{Body::Quadruped, Rgb(130, 130, 140), Rgb(60, 60, 66)}},
      {"spider", CreatureLook{Body::Spider, Rgb(70, 50, 60), Rgb(240, 60, 60)}},
      {"shadow assassin",
       Human(Rgb(180, 170, 190), Rgb(20, 20, 30), Rgb(50, 44, 70), Rgb(40, 36, 56), Hat::Hood,
             Rgb(40, 34, 60), Held::Dagger, Rgb(30, 26, 46))},
      {"snake", CreatureLook{Body::Snake, Rgb(90, 160, 60), Rgb(200, 190, 70)}},
      {"skeleton", Human(Rgb(236, 230, 210), Rgb(236, 230, 210), Rgb(220, 214, 196),
                         Rgb(200, 194, 176), Hat::None, 0, Held::Sword)},
      {"ghost", CreatureLook{Body::Ghost, Rgb(200, 220, 240), Rgb(40, 50, 90)}},
      {"goblin", With(Human(Rgb(120, 170, 70), Rgb(60, 40, 30), Rgb(120, 90, 50), Rgb(90, 70, 40),
                            Hat::None, 0, Held::Dagger),
                      false, false, false, 0.82)},
      {"orc", With(Human(Rgb(100, 140, 70), Rgb(30, 30, 20), Rgb(110, 80, 60), Rgb(80, 60, 50),
                         Hat::Horned, Rgb(120, 110, 100), Held::Axe),
                   false, false, false, 1.08)},
      {"boar", CreatureLook{Body::Quadruped, Rgb(120, 80, 60), Rgb(230, 220, 200)}},
      {"beetle", CreatureLook{Body::Beetle, Rgb(60, 90, 130), Rgb(150, 200, 240)}},
      {"bear", CreatureLook{Body::Quadruped, Rgb(110, 74, 44), Rgb(60, 40, 30), 1.2}},
      {"violet warlock", With(Human(FAIR, Rgb(240, 240, 240), Rgb(120, 50, 160), Rgb(90, 40, 130),
                                    Hat::Hood, Rgb(110, 40, 150), Held::Staff),
                              false, false, true)},
      {"fox", CreatureLook{Body::Quadruped, Rgb(220, 120, 50), Rgb(250, 240, 230), 0.8}},
      {"red slime", CreatureLook{Body::Slime, Rgb(220, 70, 60), 0, 1.1}},
      {"dark knight", Human(Rgb(120, 110, 130), Rgb(20, 20, 20), Rgb(50, 50, 60), Rgb(40, 40, 50),
                            Hat::Horned, Rgb(60, 60, 70), Held::Sword, Rgb(90, 20, 30))},
      {"cave troll", With(Human(Rgb(130, 140, 130), Rgb(60, 60, 60), Rgb(100, 90, 80),
                                Rgb(80, 70, 60), Hat::None, 0, Held::Mace),
                          false, true, false, 1.2)},
      {"zombie", Human(Rgb(140, 170, 120), Rgb(60, 50, 40), Rgb(90, 80, 100), Rgb(70, 60, 60))},
      {"imp", CreatureLook{Body::Bat, Rgb(190, 60, 50), Rgb(250, 230, 60), 1.1}},
      {"silver templar", Human(FAIR, Rgb(200, 200, 210), Rgb(210, 214, 226), Rgb(170, 176, 190),
                               Hat::Helmet, Rgb(230, 234, 244), Held::Sword, Rgb(60, 90, 180))},
      {"wraith", CreatureLook{Body::Ghost, Rgb(120, 110, 150), Rgb(250, 80, 80)}},
      {"frog", CreatureLook{Body::Frog, Rgb(80, 170, 70), Rgb(220, 230, 150)}},
      {"crab", CreatureLook{Body::Crab, Rgb(220, 90, 60), 0}},
      {"scarab", CreatureLook{Body::Beetle, Rgb(170, 130, 40), Rgb(250, 220, 100), 0.9}},
  };
  return defs;
}

// Look has two alternatives, so whatever is not human is taken as a creature. A third alternative
// would need its own branch, or std::get would throw.
void PaintFrame(Image& cell, const Look& look, int dir, int frame) {
  if (const HumanLook* h = std::get_if<HumanLook>(&look))
    PaintHuman(cell, *h, dir, frame);
  else
    PaintCreature(cell, std::get<CreatureLook>(look), dir, frame);
}

}  // namespace

const std::vector<SpriteRow>& SpriteCatalogue() {
  // Filled on first use and kept for the rest of the run, so the returned reference stays valid.
  static const std::vector<SpriteRow> rows = [] {
    std::vector<SpriteRow> out;
    // Has to agree with the starting row in PaintSpriteSheet and the extra row in SpriteRowCount;
    // otherwise names would lead to the wrong pictures.
    int row = 1;
    // The flag tells how the row is drawn, not whether it is hostile: skeleton, goblin and orc use
    // HumanLook and get false.
    for (const SpriteDef& d : Definitions())
      out.push_back({row++, d.name, std::holds_alternative<CreatureLook>(d.look)});
    return out;
  }();
  return rows;
}

// The extra row is row 0, which no figure uses. With 47 figures the sheet has 48 rows and is 2304
// pixels high.
int SpriteRowCount() { return static_cast<int>(Definitions().size()) + 1; }

// Compares names exactly, including case, and returns the first match. Callers have to check for
// -1; the map builder does so and throws.
int SpriteRowOf(const std::string& name) {
  for (const SpriteRow& r : SpriteCatalogue())
    if (r.name == name) return r.row;
  return -1;
}

// The looks alone decide the result; the seed is not read, so different seeds give the same sheet.
Image PaintSpriteSheet(uint32_t seed) {
  Image sheet(SPRITE_COLUMNS * 48, SpriteRowCount() * 48);
  int row = 1;
  for (const SpriteDef& d : Definitions()) {
    // Sheet column groups: up, down, left, right.
    for (int dir = 0; dir < 4; ++dir) {
      for (int frame = 0; frame < 3; ++frame) {
        // A new cell for each frame keeps the previous pose from showing through.
        Image cell;
        PaintFrame(cell, d.look, dir, frame);
        // Each direction takes three columns. Left is dir 2, so its last frame lands in column 2 *
        // 3 + 2 = 8, at x = 384.
        DrawOpaque(sheet, cell, (dir * 3 + frame) * 48, row * 48);
      }
    }
    Image standing;
    // Direction 1 is down and frame 0 its first pose. The dying frames are made from this one
    // picture, so a figure falls the same way whichever direction it faced.
    PaintFrame(standing, d.look, 1, 0);
    // Columns 12 to 15 follow directly on the 4 * 3 walking frames, so a change in directions or
    // frames must move this offset too.
    for (int k = 0; k < 4; ++k) DrawOpaque(sheet, DyingFrame(standing, k), (12 + k) * 48, row * 48);
    ++row;
  }
  (void)seed;
  return sheet;
}

}  // namespace arx::datagen
