/*
 * Draws the item icons and the animated effects in code and packs them into two sheets of square
 * cells. Two static tables pair a name with a painter, and a table's order fixes both the
 * catalogue order and the row in the sheet, so an entry added in the middle moves all later
 * pictures. The sheet functions give each painter a new cell and copy the result to its row;
 * effects have one column per frame. Painters keep nothing between calls: an effect frame depends
 * on its frame number and on constants, including fixed random seeds.
 */
#include "item_art.h"

#include <cmath>
#include <functional>
#include <utility>

#include "paint.h"

namespace arx::datagen {

namespace {

// The painters use literal coordinates made for a 48 pixel cell with its centre near (24, 24), so
// changing S alone would not rescale the art.
constexpr int S = 48;
// Shared by many painters: a change to GOLD, for example, recolours sword hilts, a key, the ring
// and the crown.
constexpr Pixel STEEL = Rgb(200, 206, 218), WOOD = Rgb(140, 92, 50), GOLD = Rgb(236, 192, 64);
constexpr Pixel LEATHER = Rgb(150, 100, 60), IRON = Rgb(140, 144, 156);

// Lays the blade on the rising diagonal from (12, 36). The factor 0.7 is roughly the cosine of 45
// degrees, so `len` is the length along the blade: 30 puts the tip at (33, 15), 40 at (40, 8).
void Blade(Image& c, double len, double width, Pixel hilt) {
  ThickLine(c, 12, 36, 12 + len * 0.7, 36 - len * 0.7, width, STEEL);
  ThickLine(c, 13, 35, 12 + len * 0.7, 36 - len * 0.7, 1, Rgb(250, 252, 255));
  // The guard runs across the blade's direction and is drawn after it, so it covers the blade's
  // lower end.
  ThickLine(c, 6, 32, 16, 42, 2.5, hilt);
  ThickLine(c, 11, 37, 7, 41, 2.5, LEATHER);
  FillEllipse(c, 6, 42, 2, 2, hilt);
}

void Potion(Image& c, Pixel liquid) {
  ShadedEllipse(c, 24, 30, 11, 11, Rgb(210, 220, 230));
  // Slightly smaller and one pixel lower than the glass, so a glass rim stays visible, 2.5 pixels
  // at the top and 0.5 at the bottom.
  FillEllipse(c, 24, 31, 9.5, 9.5, liquid);
  Glow(c, 20, 27, 4, Rgb(255, 255, 255), 0.7);
  FillRectangle(c, 20, 12, 8, 9, Rgb(200, 214, 226));
  ShadedRectangle(c, 19, 9, 10, 5, Rgb(150, 100, 60));
}

void Gem(Image& c, Pixel colour) {
  for (int y = 14; y < 38; ++y) {
    // Half the width of the row: it grows from 4 at y = 14 to 13.8 at y = 21, then shrinks from
    // 12.8 to 0.8 at the bottom point. The brightness below splits the stone into four facets,
    // with factors 1.4 and 1.2 above, 1.0 and 0.8 beneath, the left side lighter.
    double w = y < 22 ? (y - 14) * 1.4 + 4 : (38 - y) * 0.8;
    for (int x = static_cast<int>(24 - w); x <= 24 + w; ++x)
      Plot(c, x, y, Scale(colour, (y < 22 ? 1.3 : 0.9) + (x < 24 ? 0.1 : -0.1)));
  }
  Glow(c, 20, 19, 4, Rgb(255, 255, 255), 0.8);
}

void Coin(Image& c, double x, double y) {
  ShadedEllipse(c, x, y, 7, 6, Rgb(210, 214, 224));
  FillEllipse(c, x, y, 4, 3.5, Rgb(180, 184, 196));
}

void Key(Image& c, Pixel metal) {
  // The bow of the key is a ring of overlapping dots. 6.3 is just over a full turn (about 6.283),
  // and a step of 0.05 at radius 6 moves 0.3 pixels, far less than a dot's radius, so no gaps
  // show.
  for (double a = 0; a < 6.3; a += 0.05)
    FillEllipse(c, 14 + 6 * std::cos(a), 24 + 6 * std::sin(a), 1.4, 1.4, metal);
  ThickLine(c, 20, 24, 40, 24, 3, metal);
  FillRectangle(c, 32, 25, 3, 6, metal);
  FillRectangle(c, 37, 25, 3, 8, metal);
}

void Armour(Image& c, Pixel colour, bool rings) {
  for (int y = 12; y < 40; ++y)
    for (int x = 12; x < 36; ++x) {
      // Columns 12-14 and 33-35 are sleeves and exist only above row 22; below that just the body,
      // columns 15-32, is left.
      bool sleeve = y < 22 && (x < 15 || x > 32);
      // Cuts the neck opening out of the top three rows.
      if (x > 17 && x < 30 && y < 15) continue;
      if ((x < 15 || x > 32) && !sleeve) continue;
      Pixel p = Scale(colour, 1.15 - 0.35 * (x - 12) / 24.0);
      // x + y is constant along a diagonal, so darkening every third value gives slanting stripes
      // that read as mail.
      if (rings && (x + y) % 3 == 0) p = Scale(p, 0.75);
      Plot(c, x, y, p);
    }
}

void Shield(Image& c, Pixel face, Pixel rim) {
  for (int y = 10; y < 42; ++y) {
    // Straight sides with half width 14 down to row 27, then a quarter ellipse: 12.1 at y = 35 and
    // 5.2 at y = 41. The max keeps the square root from seeing a negative number if the row range
    // is ever extended.
    double w = y < 28 ? 14 : 14 * std::sqrt(std::max(0.0, 1 - (y - 28) / 14.0 * (y - 28) / 14.0));
    for (int x = static_cast<int>(24 - w); x <= 24 + w; ++x)
      Plot(c, x, y,
           (std::abs(x - 24) > w - 2.5 || y < 12) ? rim : Scale(face, 1.1 - 0.3 * (x - 10) / 28.0));
  }
  ShadedEllipse(c, 24, 24, 4, 4, rim);
}

using Painter = std::function<void(Image&)>;
// `paint` draws into a single cell and need not add an outline, since PaintObjectSheet does that
// afterwards.
struct ItemDef {
  const char* name;
  Painter paint;
};

// Built on the first call and kept for the whole run, so the returned reference stays valid. The
// index of an entry is its picture number.
const std::vector<ItemDef>& Items() {
  static const std::vector<ItemDef> items = {
      {"bag",
       [](Image& c) {
         ShadedEllipse(c, 24, 30, 13, 12, Rgb(170, 130, 80));
         ThickLine(c, 18, 18, 30, 18, 3, Rgb(120, 80, 40));
         FillEllipse(c, 24, 15, 5, 3, Rgb(170, 130, 80));
       }},
      {"short sword", [](Image& c) { Blade(c, 30, 3, GOLD); }},
      {"oak staff",
       [](Image& c) {
         ThickLine(c, 10, 42, 36, 10, 3, WOOD);
         ShadedEllipse(c, 37, 9, 5, 5, Rgb(120, 220, 140));
       }},
      {"dagger", [](Image& c) { Blade(c, 18, 3, IRON); }},
      {"mace",
       [](Image& c) {
         ThickLine(c, 10, 40, 30, 18, 3, WOOD);
         ShadedEllipse(c, 32, 16, 7, 7, IRON);
         // `k` is used directly as an angle in radians. Six studs one radian apart nearly fill the
         // circle, and their radius of 8 lets them stick out of the head of radius 7.
         for (int k = 0; k < 6; ++k)
           FillEllipse(c, 32 + 8 * std::cos(k), 16 + 8 * std::sin(k), 1.5, 1.5, IRON);
       }},
      {"leather vest", [](Image& c) { Armour(c, LEATHER, false); }},
      {"wooden shield", [](Image& c) { Shield(c, Rgb(150, 100, 56), Rgb(120, 120, 130)); }},
      {"health potion", [](Image& c) { Potion(c, Rgb(220, 40, 50)); }},
      {"blood potion", [](Image& c) { Potion(c, Rgb(60, 90, 230)); }},
      {"silver coin", [](Image& c) { Coin(c, 24, 26); }},
      {"coin pile",
       [](Image& c) {
         Coin(c, 18, 32);
         Coin(c, 30, 32);
         Coin(c, 24, 26);
         Coin(c, 22, 18);
       }},
      {"gold key", [](Image& c) { Key(c, GOLD); }},
      {"iron key", [](Image& c) { Key(c, IRON); }},
      {"long sword", [](Image& c) { Blade(c, 40, 3.5, GOLD); }},
      {"battle axe",
       [](Image& c) {
         ThickLine(c, 10, 42, 34, 8, 3, WOOD);
         for (int y = 6; y < 26; ++y) {
           // The blade is tallest at its middle: half width 8 at y = 16, down to 4 at y = 6. The
           // left side gets 0.6 of that, which makes the axe lopsided around the shaft.
           double w = 8 - std::abs(y - 16) * 0.4;
           ThickLine(c, 30, y, 30 + w, y, 1, STEEL);
           ThickLine(c, 30, y, 30 - w * 0.6, y, 1, STEEL);
         }
       }},
      {"spear",
       [](Image& c) {
         ThickLine(c, 6, 44, 36, 12, 2, WOOD);
         // Eight strokes fan out from the end of the shaft and together fill the spearhead.
         for (int k = 0; k < 8; ++k) ThickLine(c, 36, 12, 42 - k * 0.5, 6 + k * 0.2, 1.5, STEEL);
       }},
      {"bow",
       [](Image& c) {
         // The arc ends at about (21.7, 6.7) and (21.7, 41.3), which is where the string drawn
         // below is attached; change the angles or radii and the string's end points must follow.
         for (double a = -1.3; a <= 1.3; a += 0.03)
           FillEllipse(c, 18 + 14 * std::cos(a), 24 + 18 * std::sin(a), 1.5, 1.5, WOOD);
         DrawLine(c, 22, 7, 22, 41, Rgb(240, 240, 230));
       }},
      {"arrows",
       [](Image& c) {
         for (int k = 0; k < 3; ++k) {
           ThickLine(c, 10 + k * 4, 40, 34 + k * 4, 12, 1.5, WOOD);
           FillEllipse(c, 35 + k * 4, 11, 2, 2, STEEL);
           ThickLine(c, 10 + k * 4, 40, 13 + k * 4, 36, 2.5, Rgb(240, 240, 240));
         }
       }},
      {"wand",
       [](Image& c) {
         ThickLine(c, 12, 38, 34, 14, 2.5, Rgb(60, 40, 30));
         Glow(c, 35, 13, 8, Rgb(200, 160, 255), 1.0);
       }},
      {"iron helmet",
       [](Image& c) {
         for (int y = 12; y < 34; ++y)
           for (int x = 10; x < 38; ++x) {
             // An ellipse centred at (24, 32) with radii 14 and 20. The rows stop at 33, so just
             // the upper half appears, as a dome.
             double dx = (x - 24) / 14.0, dy = (y - 32) / 20.0;
             if (dx * dx + dy * dy <= 1) Plot(c, x, y, Scale(IRON, 1.25 - 0.4 * (x - 10) / 28.0));
           }
         FillRectangle(c, 22, 26, 4, 12, IRON);
         // Drawn after the nose guard, so the darker brim crosses over it.
         FillRectangle(c, 10, 32, 28, 3, Scale(IRON, 0.8));
       }},
      {"chain mail", [](Image& c) { Armour(c, IRON, true); }},
      {"plate armour",
       [](Image& c) {
         Armour(c, STEEL, false);
         FillRectangle(c, 23, 16, 2, 22, Scale(STEEL, 0.7));
       }},
      {"leather boots",
       [](Image& c) {
         ShadedRectangle(c, 12, 14, 9, 22, LEATHER);
         ShadedRectangle(c, 12, 32, 15, 7, LEATHER);
         ShadedRectangle(c, 26, 12, 9, 22, Scale(LEATHER, 0.9));
         ShadedRectangle(c, 26, 30, 15, 7, Scale(LEATHER, 0.9));
       }},
      {"gloves",
       [](Image& c) {
         ShadedEllipse(c, 18, 26, 7, 10, LEATHER);
         ShadedEllipse(c, 31, 26, 7, 10, Scale(LEATHER, 0.9));
       }},
      {"iron shield", [](Image& c) { Shield(c, Rgb(60, 90, 170), STEEL); }},
      {"ring",
       [](Image& c) {
         for (double a = 0; a < 6.3; a += 0.04)
           FillEllipse(c, 24 + 9 * std::cos(a), 28 + 7 * std::sin(a), 2, 2, GOLD);
         ShadedEllipse(c, 24, 20, 4, 4, Rgb(220, 40, 70));
       }},
      {"amulet",
       [](Image& c) {
         for (double a = 0.2; a < 3.0; a += 0.04)
           Plot(c, static_cast<int>(24 + 14 * std::cos(a)),
                static_cast<int>(16 - 10 * std::sin(a) + 10), GOLD);
         ShadedEllipse(c, 24, 32, 6, 7, Rgb(60, 200, 180));
       }},
      {"antidote", [](Image& c) { Potion(c, Rgb(70, 200, 80)); }},
      {"elixir", [](Image& c) { Potion(c, Rgb(240, 200, 50)); }},
      {"scroll",
       [](Image& c) {
         ShadedRectangle(c, 12, 14, 24, 22, Rgb(236, 222, 180));
         ShadedEllipse(c, 12, 25, 3, 12, Rgb(210, 190, 150));
         ShadedEllipse(c, 36, 25, 3, 12, Rgb(210, 190, 150));
         for (int k = 0; k < 4; ++k)
           FillRectangle(c, 16, 18 + k * 4, 16 - k * 2, 1, Rgb(120, 90, 60));
       }},
      {"book",
       [](Image& c) {
         ShadedRectangle(c, 12, 10, 24, 30, Rgb(130, 40, 40));
         FillRectangle(c, 14, 38, 22, 3, Rgb(236, 230, 210));
         FillRectangle(c, 20, 18, 10, 6, GOLD);
       }},
      {"bread",
       [](Image& c) {
         ShadedEllipse(c, 24, 28, 15, 9, Rgb(200, 140, 70));
         for (int k = 0; k < 3; ++k)
           ThickLine(c, 16 + k * 7, 24, 19 + k * 7, 30, 1.2, Rgb(240, 200, 140));
       }},
      {"apple",
       [](Image& c) {
         ShadedEllipse(c, 24, 28, 10, 10, Rgb(210, 40, 40));
         ThickLine(c, 24, 18, 26, 13, 1.5, WOOD);
         FillEllipse(c, 29, 15, 4, 2, Rgb(70, 150, 50));
       }},
      {"meat",
       [](Image& c) {
         ShadedEllipse(c, 28, 24, 12, 10, Rgb(180, 70, 60));
         FillEllipse(c, 30, 22, 6, 4, Rgb(220, 120, 110));
         ThickLine(c, 18, 30, 8, 40, 3, Rgb(240, 236, 220));
       }},
      {"fish",
       [](Image& c) {
         ShadedEllipse(c, 22, 26, 14, 7, Rgb(120, 160, 200));
         // Thirteen strokes from one point fill the triangle of the tail.
         for (int y = -6; y <= 6; ++y) ThickLine(c, 35, 26, 42, 26 + y, 1, Rgb(100, 140, 180));
         FillEllipse(c, 13, 24, 1.5, 1.5, Rgb(20, 20, 20));
       }},
      {"ruby", [](Image& c) { Gem(c, Rgb(220, 30, 60)); }},
      {"sapphire", [](Image& c) { Gem(c, Rgb(50, 90, 230)); }},
      {"emerald", [](Image& c) { Gem(c, Rgb(40, 190, 90)); }},
      {"bone",
       [](Image& c) {
         ThickLine(c, 14, 34, 34, 14, 4, Rgb(236, 230, 210));
         // Two knobs at each end of the shaft. The first element has to name std::pair, because
         // the type of the list is deduced from it and the bare braces give none.
         for (auto [x, y] : {std::pair{12, 34}, {14, 37}, {34, 11}, {37, 14}})
           FillEllipse(c, x, y, 3, 3, Rgb(236, 230, 210));
       }},
      {"torch",
       [](Image& c) {
         ThickLine(c, 16, 42, 28, 20, 3.5, WOOD);
         Glow(c, 30, 14, 12, Rgb(160, 80, 10), 0.8);
         FillEllipse(c, 30, 15, 5, 7, Rgb(240, 120, 30));
         // The bright core comes last, or the orange flame would hide it.
         FillEllipse(c, 30, 17, 2.5, 4, Rgb(255, 230, 120));
       }},
      {"map",
       [](Image& c) {
         ShadedRectangle(c, 8, 12, 32, 26, Rgb(230, 214, 170));
         ThickLine(c, 12, 30, 22, 20, 1, Rgb(170, 60, 50));
         ThickLine(c, 22, 20, 34, 26, 1, Rgb(170, 60, 50));
         ThickLine(c, 31, 17, 37, 23, 1.5, Rgb(170, 60, 50));
         ThickLine(c, 37, 17, 31, 23, 1.5, Rgb(170, 60, 50));
       }},
      {"pickaxe",
       [](Image& c) {
         ThickLine(c, 12, 42, 30, 14, 3, WOOD);
         // The head follows a parabola: the middle is at (30, 12), on the shaft, and both tips
         // drop to y = 17, at x = 16 and x = 44.
         for (double t = -1; t <= 1; t += 0.05)
           FillEllipse(c, 30 + 14 * t, 12 + 5 * t * t, 1.6, 1.6, IRON);
       }},
      {"fishing rod",
       [](Image& c) {
         ThickLine(c, 8, 42, 38, 8, 2, WOOD);
         DrawLine(c, 38, 8, 40, 34, Rgb(230, 230, 230));
         FillEllipse(c, 40, 35, 2, 2, Rgb(220, 50, 50));
       }},
      {"cloak",
       [](Image& c) {
         for (int y = 10; y < 42; ++y) {
           // Half the width grows from 6 at the collar to almost 20 at the hem. Across a row the
           // shade falls from 1.1 to 0.8, and each sixth column is darkened further; those columns
           // are the same in every row, so the folds hang vertically.
           double w = 6 + (y - 10) * 0.45;
           for (int x = static_cast<int>(24 - w); x <= 24 + w; ++x)
             Plot(c, x, y,
                  Scale(Rgb(60, 90, 160),
                        1.1 - 0.3 * (x - 24 + w) / (2 * w) - ((x + 40) % 6 == 0) * 0.15));
         }
         FillEllipse(c, 24, 11, 3, 2, GOLD);
       }},
      {"crown",
       [](Image& c) {
         ShadedRectangle(c, 10, 24, 28, 10, GOLD);
         for (int k = 0; k < 4; ++k)
           for (int y = 14; y < 24; ++y) {
             // A spike starts as a point at y = 14 and is about 3 pixels to each side where it
             // meets the band.
             double w = (y - 14) * 0.35;
             ThickLine(c, 12 + k * 8 - w, y, 12 + k * 8 + w, y, 1, GOLD);
           }
         FillEllipse(c, 24, 29, 2.5, 2.5, Rgb(220, 30, 60));
       }},
      {"feather",
       [](Image& c) {
         ThickLine(c, 12, 40, 36, 10, 1.2, Rgb(240, 240, 240));
         for (double t = 0.1; t < 0.95; t += 0.05) {
           // This is the point at fraction t of the shaft drawn above, so the barbs on both sides
           // start on it.
           double x = 12 + 24 * t, y = 40 - 30 * t;
           ThickLine(c, x, y, x - 6, y - 3, 1, Rgb(200, 220, 240));
           ThickLine(c, x, y, x + 3, y + 6, 1, Rgb(200, 220, 240));
         }
       }},
      {"mushroom",
       [](Image& c) {
         FillRectangle(c, 20, 24, 8, 14, Rgb(236, 226, 206));
         // The cap is painted over the upper part of the stalk, which starts at the cap's centre
         // line.
         ShadedEllipse(c, 24, 24, 13, 8, Rgb(200, 60, 50));
         FillEllipse(c, 19, 21, 2, 2, Rgb(250, 250, 250));
         FillEllipse(c, 28, 20, 2, 2, Rgb(250, 250, 250));
       }},
      {"herb",
       [](Image& c) {
         // Five stems leave the same root and end 5 pixels apart, each under its own leaf.
         for (int k = -2; k <= 2; ++k) {
           ThickLine(c, 24, 40, 24 + k * 5, 16, 1.5, Rgb(60, 150, 60));
           ShadedEllipse(c, 24 + k * 5, 16, 3, 5, Rgb(80, 180, 70));
         }
       }},
  };
  return items;
}

// Effects: each painter gets the frame 0-7.
using EffectPainter = std::function<void(Image&, int)>;
// `paint` is called once per frame on a new cell, so a painter must draw the complete frame and
// cannot rely on what an earlier frame left.
struct EffectDef {
  const char* name;
  EffectPainter paint;
};

// The pulse repeats every 8 frames, so its size joins up when the animation loops: 1.15 at frame
// 2, 0.85 at frame 6. Three weaker glows form a tail on the right, with radii 6, 5 and 4; they are
// drawn first so that the orb lies over them.
void Orb(Image& c, int f, Pixel core, Pixel glow) {
  double pulse = 1 + 0.15 * std::sin(f * M_PI / 4);
  for (int k = 1; k <= 3; ++k) Glow(c, 24 + k * 4.5, 24 + std::sin(f + k) * 1.5, 7 - k, glow, 0.5);
  Glow(c, 24, 24, 14 * pulse, glow, 0.9);
  FillEllipse(c, 24, 24, 5 * pulse, 5 * pulse, core);
}

void Sparkles(Image& c, int f, Pixel colour, uint32_t seed) {
  // The same seed in every frame gives each sparkle the same numbers, so it moves and does not
  // jump. Each takes three in a fixed order (column, start height, phase); an extra draw in the
  // loop would change all sparkles after it.
  Rng rng(seed);
  for (int k = 0; k < 10; ++k) {
    // Each sparkle rises and wraps, and twinkles on its own phase.
    double x = rng.Range(8, 40);
    // Adding 64 keeps the fmod argument positive, since up to 17.5 is subtracted and a negative
    // argument gives a negative result. A start of 5 gives y = 13 in frame 0; in frame 4 it is 5 -
    // 10 + 64 = 59, which wraps to 27, so y = 35.
    double y = 8 + std::fmod(rng.Range(0, 31) - f * 2.5 + 64, 32);
    // The half step keeps `life` off both extremes, between about 0.04 and 0.96, so a sparkle
    // never quite goes out.
    double life = 0.5 + 0.5 * std::sin((f + rng.Range(0, 7) + 0.5) * M_PI / 4);
    double r = 2 + 3 * life;
    ThickLine(c, x - r, y, x + r, y, 1, colour);
    ThickLine(c, x, y - r, x, y + r, 1, colour);
    Glow(c, x, y, r + 2, colour, 0.4 + 0.4 * life);
  }
}

void Burst(Image& c, int f, Pixel outer, Pixel inner) {
  // t runs from 1/8 to 1 over the eight frames. The radius grows from 6.25 to 22 while `fade`
  // drops from 0.9 to 0.2, so the fragments shrink as they fly out and still fit in the cell at
  // the end.
  double t = (f + 1) / 8.0, r = 4 + 18 * t, fade = 1 - t * 0.8;
  Glow(c, 24, 24, r + 4, Scale(outer, fade), 1.0);
  // (1 - t) closes the core while r opens it, so it swells first and then shrinks: radius 3.3 in
  // frame 0, 3.9 in frame 3, 2.6 in frame 5. The last two frames go without it.
  if (f < 6) FillEllipse(c, 24, 24, r * 0.6 * (1 - t), r * 0.6 * (1 - t), inner);
  for (int k = 0; k < 10; ++k) {
    double a = k * M_PI / 5 + 0.3;
    FillEllipse(c, 24 + std::cos(a) * r, 24 + std::sin(a) * r, 2 * fade + 0.5, 2 * fade + 0.5,
                Scale(inner, fade + 0.2));
  }
}

const std::vector<EffectDef>& Effects() {
  static const std::vector<EffectDef> effects = {
      {"fireball", [](Image& c, int f) { Orb(c, f, Rgb(255, 240, 160), Rgb(255, 110, 20)); }},
      {"ice bolt", [](Image& c, int f) { Orb(c, f, Rgb(240, 250, 255), Rgb(80, 170, 255)); }},
      {"arrow",
       [](Image& c, int f) {
         ThickLine(c, 10, 24, 38, 24, 1.5, Rgb(150, 100, 50));
         for (int y = -4; y <= 4; ++y) DrawLine(c, 38, 24 + y, 44, 24, Rgb(210, 214, 224));
         // The feathers move one pixel on odd frames, which makes the shaft seem to quiver.
         ThickLine(c, 8, 21 + (f % 2), 12, 24, 1, Rgb(240, 240, 240));
         ThickLine(c, 8, 27 - (f % 2), 12, 24, 1, Rgb(240, 240, 240));
       }},
      {"lightning",
       [](Image& c, int f) {
         // Here the frame is part of the seed, so every frame shows a different bolt, yet each run
         // draws the same eight.
         Rng rng(40 + f);
         double x = 24, y = 2;
         Glow(c, 24, 24, 20, Rgb(60, 60, 140), 0.6);
         // Each step goes down by at least 4 pixels, which guarantees that the loop ends.
         while (y < 46) {
           double nx = x + rng.Range(-6, 6), ny = y + rng.Range(4, 8);
           ThickLine(c, x, y, nx, ny, 2, Rgb(230, 240, 255));
           x = nx;
           y = ny;
         }
       }},
      {"heal", [](Image& c, int f) { Sparkles(c, f, Rgb(120, 255, 140), 11); }},
      {"explosion", [](Image& c, int f) { Burst(c, f, Rgb(255, 120, 30), Rgb(255, 230, 150)); }},
      {"poison cloud",
       [](Image& c, int f) {
         // A fixed seed gives each puff the same angle in all frames, so the cloud spreads
         // straight outwards while it grows and thins from 0.7 to 0.28.
         Rng rng(5);
         for (int k = 0; k < 7; ++k) {
           double a = rng.Unit() * 6.28, r = 4 + f * 1.6;
           Glow(c, 24 + std::cos(a) * r, 24 + std::sin(a) * r, 8 + f * 0.8, Rgb(90, 200, 60),
                0.7 - f * 0.06);
         }
       }},
      {"magic sparkle", [](Image& c, int f) { Sparkles(c, f, Rgb(180, 140, 255), 23); }},
      {"level up",
       [](Image& c, int f) {
         for (int k = 0; k < 12; ++k) {
           // Twelve rays 30 degrees apart turn a little each frame. The outer end moves faster
           // than the inner one, so they lengthen from 8 to 18.5 pixels.
           double a = k * M_PI / 6 + f * 0.15, r1 = 6 + f, r2 = 14 + f * 2.5;
           ThickLine(c, 24 + std::cos(a) * r1, 24 + std::sin(a) * r1, 24 + std::cos(a) * r2,
                     24 + std::sin(a) * r2, 1.5, Rgb(255, 220, 90));
         }
         Glow(c, 24, 24, 10, Rgb(255, 230, 120), 0.8);
       }},
      {"smoke",
       [](Image& c, int f) {
         for (int k = 0; k < 4; ++k)
           Glow(c, 20 + k * 3, 32 - f * 2 - k * 3, 8 + f, Rgb(190, 190, 200), 1.0 - f * 0.06);
       }},
      {"holy light",
       [](Image& c, int f) {
         for (int x = 14; x < 34; ++x)
           for (int y = 0; y < 48; ++y)
             Blend(c, x, y, Rgb(255, 250, 200),
                   (1 - std::abs(x - 24) / 10.0) * std::sin((f + 1) * M_PI / 9));
         Sparkles(c, f, Rgb(255, 255, 220), 31);
       }},
      {"dark orb", [](Image& c, int f) { Orb(c, f, Rgb(220, 160, 255), Rgb(110, 30, 160)); }},
      {"hit", [](Image& c, int f) { Burst(c, f, Rgb(200, 30, 30), Rgb(255, 120, 120)); }},
      {"splash", [](Image& c, int f) { Burst(c, f, Rgb(60, 140, 230), Rgb(200, 230, 255)); }},
      {"teleport",
       [](Image& c, int f) {
         for (int k = 0; k < 3; ++k) {
           // Each ring grows by 2.5 pixels a frame from 3 to 20.5 and then starts again. The
           // offset of 3 frames keeps the rings at different sizes: ring 1 is at 20.5 in frame 4
           // and back at 3 in frame 5.
           double r = ((f + k * 3) % 8) * 2.5 + 3;
           for (double a = 0; a < 6.3; a += 0.05)
             Plot(c, static_cast<int>(24 + r * std::cos(a)),
                  static_cast<int>(30 + r * 0.5 * std::sin(a) - k * 6), Rgb(150, 220, 255));
         }
         Sparkles(c, f, Rgb(200, 240, 255), 47);
       }},
      {"rock shard",
       [](Image& c, int f) {
         for (int k = 0; k < 3; ++k) {
           double x = 14 + k * 9, y = 24 + std::sin(f + k * 2) * 3;
           ShadedEllipse(c, x, y, 4, 3, Rgb(150, 130, 110));
         }
       }},
  };
  return effects;
}

}  // namespace

// Copies the names once, in table order, so a position in this list is also the item's row in the
// object sheet.
const std::vector<std::string>& ItemCatalogue() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const ItemDef& d : Items()) out.push_back(d.name);
    return out;
  }();
  return names;
}

// Follows the order of the effect table in the same way, so an index here is a row of the effect
// sheet.
const std::vector<std::string>& EffectCatalogue() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const EffectDef& d : Effects()) out.push_back(d.name);
    return out;
  }();
  return names;
}

// A linear search for the exact name, case included: "bag" gives 0, "dagger" gives 3, and an
// unknown name gives -1, which callers must check before using it as a row.
int ItemPictureOf(const std::string& name) {
  const auto& names = ItemCatalogue();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

Image PaintObjectSheet(uint32_t seed) {
  const auto& items = Items();
  Image sheet(S, static_cast<int>(items.size()) * S);
  for (size_t i = 0; i < items.size(); ++i) {
    Image cell(S, S);
    items[i].paint(cell);
    // Must follow the painter, since it works from the finished shapes. Doing it in the separate
    // cell means an outline cannot be affected by the icon above or below.
    OutlineShapes(cell, {0, 0, S, S}, Rgb(26, 20, 24));
    DrawOpaque(sheet, cell, 0, static_cast<int>(i) * S);
  }
  (void)seed;
  return sheet;
}

// Rows are effects and columns are frames. The cells get no outline, which would put a dark edge
// around soft glows. The painters' timing is worked out for eight frames, so a different
// EFFECT_FRAMES would need their formulas changed as well.
Image PaintEffectSheet(uint32_t seed) {
  const auto& effects = Effects();
  Image sheet(EFFECT_FRAMES * S, static_cast<int>(effects.size()) * S);
  for (size_t i = 0; i < effects.size(); ++i) {
    for (int f = 0; f < EFFECT_FRAMES; ++f) {
      Image cell(S, S);
      effects[i].paint(cell, f);
      DrawOpaque(sheet, cell, f * S, static_cast<int>(i) * S);
    }
  }
  (void)seed;
  return sheet;
}

}  // namespace arx::datagen
