// Decoration, overlay and warp-mark pictures: shapes on see-through black,
// outlined so they read clearly on any ground.
#include <cmath>

#include "paint.h"
#include "tile_painters.h"

namespace arx::datagen {

namespace {
// Side of a tile. Many shapes below use plain coordinates meant for 48, so changing this alone
// would not rescale them.
constexpr int S = 48;
constexpr Pixel OUTLINE = Rgb(24, 18, 20);
// The painters that use this call it last, when the whole silhouette is in place; a shape added
// after it would get no outline.
void Outline(Image& c) { OutlineShapes(c, {0, 0, S, S}, OUTLINE); }
// Goes in before the object, which then covers the part of the shadow beneath it.
void Shadow(Image& c, double cx, double cy, double rx, double ry) {
  FillEllipse(c, cx, cy, rx, ry, Rgb(30, 40, 26));
}
}  // namespace

// The wooden door and the iron gate share this shape; the flag changes only the base colour.
void PaintDoor(Image& c, bool iron) {
  Pixel wood = iron ? Rgb(90, 94, 104) : Rgb(124, 78, 40);
  FillRectangle(c, 6, 2, 36, 46, Scale(wood, 0.6));
  // Four planks of 8 pixels cover x 8 to 39, leaving 2 pixels of the darker frame at the top and
  // on both sides.
  for (int i = 0; i < 4; ++i) ShadedRectangle(c, 8 + i * 8, 4, 8, 44, wood);
  FillRectangle(c, 8, 14, 32, 3, Rgb(70, 70, 76));
  FillRectangle(c, 8, 36, 32, 3, Rgb(70, 70, 76));
  FillEllipse(c, 34, 27, 2.2, 2.2, Rgb(230, 190, 80));
  Outline(c);
}

// Draws no outline. The ranges keep whole flowers inside the tile: with y at most 41, the stem
// ends at 46.
void PaintFlowers(Image& c, uint32_t seed) {
  Rng rng(seed);
  const Pixel petals[] = {Rgb(240, 90, 110), Rgb(250, 220, 90), Rgb(180, 120, 240),
                          Rgb(250, 250, 250)};
  for (int i = 0; i < 9; ++i) {
    int x = rng.Range(6, 41), y = rng.Range(8, 41);
    ThickLine(c, x, y, x, y + 5, 1, Rgb(40, 110, 40));
    Pixel p = petals[rng.Range(0, 3)];
    // k 0 and 1 move the petal 2 pixels left and right, k 2 and 3 up and down; the comparison
    // turns the other axis's offset into 0.
    for (int k = 0; k < 4; ++k)
      FillEllipse(c, x + (k % 2 ? 2 : -2) * (k < 2), y + (k % 2 ? 2 : -2) * (k >= 2), 1.8, 1.8, p);
    Plot(c, x, y, Rgb(250, 200, 60));
  }
}

void PaintRock(Image& c, uint32_t seed, double size) {
  Shadow(c, 25, 38, 16 * size, 6 * size);
  ShadedEllipse(c, 24, 30, 15 * size, 11 * size, Rgb(130, 128, 124));
  ShadedEllipse(c, 18, 27, 6 * size, 5 * size, Rgb(150, 148, 142));
  Outline(c);
}

void PaintBush(Image& c, uint32_t seed) {
  Shadow(c, 24, 40, 18, 6);
  Rng rng(seed);
  // Overlapping blobs make an uneven outline. Centres from 12 to 36 with radii up to 9 stay within
  // x 3 to 45.
  for (int i = 0; i < 14; ++i)
    ShadedEllipse(c, rng.Range(12, 36), rng.Range(18, 36), rng.Range(6, 9), rng.Range(5, 8),
                  Rgb(46, 120, 50));
  for (int i = 0; i < 5; ++i)
    FillEllipse(c, rng.Range(14, 34), rng.Range(18, 34), 1.5, 1.5, Rgb(220, 60, 70));
  Outline(c);
}

void PaintBarrel(Image& c) {
  Shadow(c, 24, 42, 14, 4);
  for (int y = 10; y < 42; ++y) {
    // Half the width at this height: 11 at the top, 14 in the middle at y 26, and back to about 11
    // at the bottom.
    double bulge = 11 + 3 * std::sin((y - 10) / 32.0 * M_PI);
    for (int x = static_cast<int>(24 - bulge); x < 24 + bulge; ++x) {
      // Runs from 0 at the left edge towards 1 at the right, so the brightness falls from 1.2 to
      // about 0.7 and the side looks round.
      double t = (x - (24 - bulge)) / (2 * bulge);
      Plot(c, x, y, Scale(Rgb(146, 94, 50), 1.2 - 0.5 * t));
    }
  }
  for (int y : {14, 24, 36}) FillRectangle(c, 11, y, 26, 2, Rgb(80, 80, 88));
  FillEllipse(c, 24, 10, 11, 3, Rgb(120, 80, 44));
  Outline(c);
}

void PaintCrate(Image& c) {
  ShadedRectangle(c, 8, 12, 32, 32, Rgb(170, 120, 64));
  ThickLine(c, 10, 14, 38, 42, 3, Rgb(130, 88, 46));
  ThickLine(c, 38, 14, 10, 42, 3, Rgb(130, 88, 46));
  Bevel(c, {8, 12, 32, 32}, Rgb(200, 150, 90), Rgb(100, 66, 34));
  Outline(c);
}

void PaintSign(Image& c) {
  FillRectangle(c, 22, 22, 4, 24, Rgb(110, 72, 40));
  ShadedRectangle(c, 8, 8, 32, 18, Rgb(170, 120, 70));
  // Three lines of mock writing, 20, 15 and 10 pixels long.
  for (int i = 0; i < 3; ++i) FillRectangle(c, 12, 12 + i * 4, 20 - i * 5, 1, Rgb(80, 50, 30));
  Outline(c);
}

void PaintWell(Image& c) {
  FillEllipse(c, 24, 32, 18, 12, Rgb(140, 136, 130));
  // Smaller than the stone ellipse and 2 pixels higher, so the rim shows 6 pixels in front but 2
  // at the back.
  FillEllipse(c, 24, 30, 13, 8, Rgb(30, 60, 110));
  FillRectangle(c, 7, 6, 4, 26, Rgb(110, 72, 40));
  FillRectangle(c, 37, 6, 4, 26, Rgb(110, 72, 40));
  ShadedRectangle(c, 4, 3, 40, 6, Rgb(150, 60, 50));
  Outline(c);
}

void PaintTable(Image& c) {
  FillRectangle(c, 10, 30, 4, 14, Rgb(100, 64, 36));
  FillRectangle(c, 34, 30, 4, 14, Rgb(100, 64, 36));
  // Painted after the legs to hide their top two rows.
  ShadedRectangle(c, 4, 16, 40, 16, Rgb(160, 110, 62));
  FillEllipse(c, 16, 20, 4, 2.5, Rgb(230, 230, 220));
  FillEllipse(c, 31, 21, 3, 3, Rgb(200, 60, 50));
  Outline(c);
}

void PaintChest(Image& c) {
  ShadedRectangle(c, 8, 20, 32, 22, Rgb(150, 96, 46));
  FillEllipse(c, 24, 20, 16, 7, Rgb(170, 110, 54));
  FillRectangle(c, 8, 26, 32, 3, Rgb(210, 170, 70));
  FillRectangle(c, 22, 26, 4, 8, Rgb(240, 200, 90));
  Outline(c);
}

// Both frames keep the flame's foot at y 23, and only the height differs: the outer tip is at y
// 12, or y 10 with flicker. The glow is laid down before the flame so that the flame stays on top.
void PaintTorch(Image& c, bool flicker) {
  FillRectangle(c, 22, 22, 4, 16, Rgb(110, 72, 40));
  FillRectangle(c, 19, 36, 10, 3, Rgb(90, 90, 96));
  double h = flicker ? 11 : 9;
  Glow(c, 24, 16, 14, Rgb(120, 60, 10), 0.7);
  FillEllipse(c, 24, 22 - h / 2, 5, h / 2 + 1, Rgb(240, 120, 30));
  FillEllipse(c, 24, 23 - h / 3, 2.5, h / 3, Rgb(255, 230, 120));
}

void PaintLamp(Image& c) {
  FillRectangle(c, 22, 14, 4, 32, Rgb(60, 60, 70));
  FillRectangle(c, 17, 44, 14, 3, Rgb(60, 60, 70));
  Glow(c, 24, 10, 14, Rgb(120, 100, 30), 0.8);
  ShadedRectangle(c, 18, 4, 12, 12, Rgb(250, 220, 120));
  Outline(c);
}

void PaintGrave(Image& c) {
  Shadow(c, 24, 42, 14, 4);
  ShadedRectangle(c, 13, 14, 22, 28, Rgb(150, 150, 160));
  FillEllipse(c, 24, 15, 11, 7, Rgb(160, 160, 170));
  FillRectangle(c, 22, 20, 4, 14, Rgb(100, 100, 110));
  FillRectangle(c, 18, 24, 12, 3, Rgb(100, 100, 110));
  Outline(c);
}

void PaintMushrooms(Image& c, uint32_t seed) {
  Rng rng(seed);
  for (int i = 0; i < 4; ++i) {
    int x = rng.Range(10, 38), y = rng.Range(20, 40);
    // The stalk comes first so that the cap covers its upper end.
    FillRectangle(c, x - 1, y, 3, 6, Rgb(230, 220, 200));
    ShadedEllipse(c, x, y, 5, 3.5, Rgb(200, 50, 40));
    Plot(c, x - 2, y - 1, Rgb(250, 250, 250));
    Plot(c, x + 2, y, Rgb(250, 250, 250));
  }
  Outline(c);
}

void PaintBones(Image& c) {
  ThickLine(c, 10, 34, 34, 26, 3, Rgb(230, 224, 200));
  ThickLine(c, 14, 24, 30, 38, 3, Rgb(230, 224, 200));
  ShadedEllipse(c, 32, 34, 6, 5, Rgb(236, 230, 210));
  FillEllipse(c, 30, 34, 1.5, 1.5, Rgb(40, 30, 30));
  FillEllipse(c, 34, 34, 1.5, 1.5, Rgb(40, 30, 30));
  Outline(c);
}

void PaintFence(Image& c) {
  for (int x : {4, 22, 40}) ShadedRectangle(c, x, 14, 5, 30, Rgb(160, 120, 70));
  // The rails cross the full 48 pixels so that fence tiles side by side join up.
  FillRectangle(c, 0, 20, 48, 4, Rgb(140, 100, 60));
  FillRectangle(c, 0, 32, 48, 4, Rgb(140, 100, 60));
}

// Fills the whole tile with shingles 12 wide and 8 high. Four fit across and six courses fit down,
// an even number, so the joints carry on into the next roof tile in both directions.
void PaintRoof(Image& c, Pixel base, int part) {
  for (int y = 0; y < S; ++y) {
    for (int x = 0; x < S; ++x) {
      // Odd courses move by half a shingle. For x 8, y 10: row 1, shift 6, bx 14 % 12 = 2 and by
      // 2, which is inside a shingle.
      int row = y / 8, shift = (row % 2) * 6;
      int bx = (x + shift) % 12, by = y % 8;
      // Each shingle brightens downwards by up to about 0.22. The hash depends on the shingle and
      // course, not on the pixel, so it adds one tint of 0 to 0.08 to the whole shingle.
      double shade =
          0.8 + 0.25 * (by / 8.0) + 0.08 * ((Hash((x + shift) / 12, row, 77) & 255) / 255.0);
      if (part == 0) shade *= 1.05 + 0.05 * y / S;
      if (part == 2) shade *= 0.98 - 0.15 * y / S;
      Pixel p = Scale(base, shade);
      if (by == 0 || bx == 0) p = Scale(base, 0.55);
      c.at(x, y) = p;
    }
  }
  // The ridge overwrites the shingles already painted in rows 0 to 5: two dark rows, then four
  // light ones.
  if (part == 0)
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < S; ++x) c.at(x, y) = Scale(base, y < 2 ? 0.6 : 1.25);
  // The eaves do the same to the last six rows, ending in a darker line at y 47.
  if (part == 2)
    for (int y = 42; y < S; ++y)
      for (int x = 0; x < S; ++x) c.at(x, y) = Scale(base, y == 47 ? 0.4 : 0.7);
}

void PaintTrunk(Image& c, bool pine) {
  Shadow(c, 24, 44, 16, 4);
  Pixel bark = pine ? Rgb(100, 66, 44) : Rgb(112, 78, 48);
  for (int y = 20; y < 44; ++y) {
    // Straight down to y 38, then flaring into roots: the broadleaf half width of 6 grows to 10.5
    // at y 43.
    double half = (pine ? 4 : 6) + (y > 38 ? (y - 38) * 0.9 : 0);
    for (int x = static_cast<int>(24 - half); x < 24 + half; ++x)
      Plot(c, x, y, Scale(bark, 1.2 - 0.6 * (x - (24 - half)) / (2 * half)));
  }
  Outline(c);
}

void PaintCrown(Image& c, bool upper, bool pine, uint32_t seed) {
  // Painted as one 48 by 96 canopy, then the upper or lower half is kept.
  Image big(S, S * 2);
  Rng rng(seed);
  if (pine) {
    // Tiers start 14 rows apart but are 26 high, so each lower tier covers the foot of the one
    // above. The last one ends at row 74, well inside the lower tile.
    for (int tier = 0; tier < 4; ++tier) {
      double top = 6 + tier * 14, bottom = top + 26, half = 8 + tier * 5;
      for (int y = static_cast<int>(top); y < bottom && y < 80; ++y) {
        // Grows from 0 at the tip. In tier 1 (top 20, bottom 46, half 13), row 33 gives 6.5, which
        // is x 17 to 30. At the tip 2 * w is 0, so the shading below divides by 2 * w + 1.
        double w = half * (y - top) / (bottom - top);
        for (int x = static_cast<int>(24 - w); x <= 24 + w; ++x)
          Plot(big, x, y, Scale(Rgb(38, 100, 62), 1.15 - 0.5 * (x - (24 - w)) / (2 * w + 1)));
      }
    }
  } else {
    // Blob centres lie up to 14 from x 24 sideways and up to 18.2 from y 40 vertically, so the
    // canopy straddles the cut at row 48.
    for (int i = 0; i < 26; ++i) {
      double a = rng.Unit() * 2 * M_PI, r = rng.Unit() * 14;
      ShadedEllipse(big, 24 + std::cos(a) * r, 40 + std::sin(a) * r * 1.3, rng.Range(8, 11),
                    rng.Range(7, 10), Rgb(58, 132, 54));
    }
    for (int i = 0; i < 30; ++i) Plot(big, rng.Range(8, 40), rng.Range(14, 64), Rgb(120, 190, 90));
  }
  // Done before the halves are cut, so the line follows the whole canopy and the cut at row 48 is
  // not treated as an edge of it.
  OutlineShapes(big, {0, 0, S, S * 2}, Rgb(16, 40, 20));
  DrawOpaque(c, big, {0, upper ? 0 : S, S, S}, 0, 0);
}

// A beam of 16 rows on two posts. The space between the posts below it stays see-through, so what
// lies under this overlay shows in the opening.
void PaintArch(Image& c) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < S; ++x)
      Plot(c, x, y, Scale(Rgb(140, 134, 128), y == 15 ? 0.6 : 0.9 + 0.1 * ((x / 8) % 2)));
  FillRectangle(c, 0, 0, 6, S, Rgb(130, 124, 118));
  FillRectangle(c, 42, 0, 6, S, Rgb(130, 124, 118));
}

void PaintStairs(Image& c, bool down) {
  for (int i = 0; i < 6; ++i) {
    // Going down, the steps darken from 1.0 to 0.35 and narrow from 40 to 20 pixels; going up,
    // they keep their width and brighten from 0.4 to 1.0.
    double shade = down ? 1.0 - i * 0.13 : 0.4 + i * 0.12;
    ShadedRectangle(c, 4 + (down ? i * 2 : 0), 4 + i * 7, 40 - (down ? i * 4 : 0), 7,
                    Scale(Rgb(150, 146, 140), shade));
  }
  Outline(c);
}

void PaintPortal(Image& c, bool glow) {
  Pixel ring = glow ? Rgb(190, 140, 255) : Rgb(120, 90, 200);
  // A step of 0.02 moves at most 0.36 pixels along the ring, so no gaps appear. The second,
  // smaller ellipse thickens it.
  for (double a = 0; a < 2 * M_PI; a += 0.02) {
    Plot(c, static_cast<int>(24 + 18 * std::cos(a)), static_cast<int>(24 + 12 * std::sin(a)), ring);
    Plot(c, static_cast<int>(24 + 17 * std::cos(a)), static_cast<int>(24 + 11 * std::sin(a)), ring);
  }
  for (int k = 0; k < 6; ++k) {
    // Six sparks 60 degrees apart. The glowing frame turns them by 0.5 radians, about half that
    // gap, so they seem to travel when the frames alternate.
    double a = k * M_PI / 3 + (glow ? 0.5 : 0);
    FillEllipse(c, 24 + 18 * std::cos(a), 24 + 12 * std::sin(a), 2, 2, Rgb(250, 230, 255));
  }
  Glow(c, 24, 24, glow ? 14 : 10, Rgb(120, 80, 200), glow ? 0.9 : 0.5);
}

void PaintDoormat(Image& c) {
  ShadedRectangle(c, 8, 14, 32, 20, Rgb(150, 60, 50));
  Bevel(c, {10, 16, 28, 16}, Rgb(220, 180, 90), Rgb(220, 180, 90));
}

void PaintRuneBarrier(Image& c, bool glow) {
  Pixel rune = glow ? Rgb(120, 250, 230) : Rgb(60, 170, 160);
  // Four rows of four crosses, each 6 pixels wide with 4 pixels between them.
  for (int y = 4; y < 44; y += 10)
    for (int x = 4; x < 44; x += 10) {
      ThickLine(c, x, y, x + 6, y + 6, 1.5, rune);
      ThickLine(c, x + 6, y, x, y + 6, 1.5, rune);
    }
  Glow(c, 24, 24, 22, glow ? Rgb(40, 120, 110) : Rgb(20, 60, 60), 0.8);
}

void PaintLily(Image& c) {
  ShadedEllipse(c, 20, 26, 9, 6, Rgb(60, 150, 70));
  // A strip in a water-like colour from the middle to the right edge of the leaf, which reads as
  // its notch.
  FillRectangle(c, 20, 26, 9, 2, Rgb(40, 80, 100));
  FillEllipse(c, 22, 24, 3, 3, Rgb(250, 200, 220));
  ShadedEllipse(c, 34, 36, 6, 4, Rgb(60, 150, 70));
}

void PaintReeds(Image& c, uint32_t seed) {
  Rng rng(seed);
  for (int i = 0; i < 10; ++i) {
    int x = rng.Range(8, 40), top = rng.Range(6, 20);
    ThickLine(c, x, 44, x + rng.Range(-3, 3), top, 1.5, Rgb(90, 140, 60));
    // Reeds 0, 3, 6 and 9 get a brown head.
    if (i % 3 == 0) FillEllipse(c, x, top + 3, 1.5, 4, Rgb(120, 80, 40));
  }
}

void PaintCounter(Image& c) {
  ShadedRectangle(c, 0, 12, 48, 30, Rgb(140, 96, 56));
  FillRectangle(c, 0, 12, 48, 5, Rgb(180, 130, 80));
  FillEllipse(c, 14, 12, 5, 2.5, Rgb(230, 200, 60));
}

void PaintShelf(Image& c) {
  ShadedRectangle(c, 4, 2, 40, 42, Rgb(120, 80, 44));
  for (int y : {14, 28}) FillRectangle(c, 6, y, 36, 3, Rgb(90, 58, 30));
  const Pixel books[] = {Rgb(160, 40, 40), Rgb(40, 80, 160), Rgb(50, 130, 60), Rgb(200, 170, 60)};
  // Books end at y 13 and the pots below at about y 27, so each set stands on its board at 14 or
  // 28.
  for (int i = 0; i < 8; ++i) FillRectangle(c, 7 + i * 4, 5, 3, 9, books[i % 4]);
  for (int i = 0; i < 4; ++i) ShadedEllipse(c, 10 + i * 9, 23, 3, 4, books[(i + 1) % 4]);
  Outline(c);
}

void PaintBed(Image& c) {
  ShadedRectangle(c, 8, 2, 32, 44, Rgb(120, 80, 44));
  FillRectangle(c, 10, 4, 28, 10, Rgb(240, 236, 226));
  ShadedRectangle(c, 10, 14, 28, 30, Rgb(60, 90, 170));
  Outline(c);
}

void PaintRug(Image& c) {
  FillRectangle(c, 4, 4, 40, 40, Rgb(150, 40, 50));
  Bevel(c, {6, 6, 36, 36}, Rgb(230, 190, 90), Rgb(230, 190, 90));
  FillEllipse(c, 24, 24, 8, 8, Rgb(230, 190, 90));
  FillEllipse(c, 24, 24, 5, 5, Rgb(60, 60, 130));
}

void PaintAnvil(Image& c) {
  FillRectangle(c, 18, 30, 12, 10, Rgb(80, 80, 90));
  ShadedRectangle(c, 12, 38, 24, 6, Rgb(90, 90, 100));
  ShadedRectangle(c, 8, 20, 30, 10, Rgb(110, 110, 122));
  FillEllipse(c, 38, 24, 6, 3, Rgb(110, 110, 122));
  Outline(c);
}

// As with the torch, the flame's foot stays put at y 36 while its tip moves from y 22 to 18 with
// flicker; the bright core also sways from x 23 to 25.
void PaintCampfire(Image& c, bool flicker) {
  ThickLine(c, 10, 40, 38, 32, 4, Rgb(110, 70, 40));
  ThickLine(c, 10, 32, 38, 40, 4, Rgb(96, 62, 36));
  Glow(c, 24, 30, 20, Rgb(120, 60, 10), 0.7);
  double h = flicker ? 18 : 14;
  FillEllipse(c, 24, 36 - h / 2, 8, h / 2, Rgb(240, 110, 30));
  FillEllipse(c, 24 + (flicker ? 1 : -1), 37 - h / 3, 4, h / 3, Rgb(255, 220, 110));
}

void PaintPuddle(Image& c) {
  FillEllipse(c, 24, 28, 16, 8, Rgb(70, 64, 58));
  FillEllipse(c, 22, 27, 11, 5, Rgb(110, 120, 130));
  FillEllipse(c, 18, 26, 3, 1.5, Rgb(200, 210, 220));
}

void PaintStump(Image& c) {
  ShadedRectangle(c, 14, 22, 20, 18, Rgb(112, 78, 48));
  FillEllipse(c, 24, 22, 10, 4, Rgb(200, 160, 100));
  FillEllipse(c, 24, 22, 5, 2, Rgb(170, 130, 80));
  Outline(c);
}

void PaintLog(Image& c) {
  ShadedRectangle(c, 6, 24, 36, 12, Rgb(120, 84, 50));
  FillEllipse(c, 42, 30, 4, 6, Rgb(200, 160, 100));
  Outline(c);
}

void PaintHay(Image& c, uint32_t seed) {
  ShadedEllipse(c, 24, 30, 17, 12, Rgb(220, 190, 90));
  Rng rng(seed);
  // Straws may poke out past the mound, so the outline waits until they are drawn.
  for (int i = 0; i < 30; ++i) {
    int x = rng.Range(10, 38), y = rng.Range(20, 40);
    ThickLine(c, x, y, x + rng.Range(-3, 3), y - 3, 1, Rgb(250, 220, 120));
  }
  Outline(c);
}

void PaintPottedPlant(Image& c) {
  ShadedRectangle(c, 16, 30, 16, 14, Rgb(180, 90, 60));
  for (int i = 0; i < 5; ++i)
    ShadedEllipse(c, 16 + i * 4, 20 + (i % 2) * 4, 6, 8, Rgb(60, 140, 60));
  Outline(c);
}

void PaintCandles(Image& c) {
  for (int i = 0; i < 3; ++i) {
    int x = 14 + i * 10, top = 20 + (i % 2) * 6;
    // The height is taken from the top, so the candles, 20, 14 and 20 high, share one foot at y
    // 40.
    FillRectangle(c, x, top, 5, 40 - top, Rgb(240, 236, 210));
    Glow(c, x + 2.5, top - 3, 7, Rgb(120, 80, 20), 0.7);
    FillEllipse(c, x + 2.5, top - 3, 1.8, 3, Rgb(255, 210, 90));
  }
}

void PaintPillar(Image& c) {
  Shadow(c, 26, 44, 14, 4);
  for (int y = 4; y < 44; ++y)
    for (int x = 14; x < 34; ++x)
      Plot(c, x, y, Scale(Rgb(180, 176, 168), 1.2 - 0.6 * (x - 14) / 20.0));
  ShadedRectangle(c, 10, 2, 28, 5, Rgb(190, 186, 178));
  ShadedRectangle(c, 10, 40, 28, 5, Rgb(170, 166, 158));
  Outline(c);
}

void PaintCobweb(Image& c) {
  for (int k = 0; k < 6; ++k) {
    // Six threads 18 degrees apart fan from the top left corner, from level to straight down; the
    // arcs below cross them every 8 pixels.
    double a = k * M_PI / 10;
    DrawLine(c, 0, 0, static_cast<int>(44 * std::cos(a)), static_cast<int>(44 * std::sin(a)),
             Rgb(200, 200, 210));
  }
  for (int r = 8; r < 44; r += 8)
    for (double a = 0; a < M_PI / 2; a += 0.02)
      Plot(c, static_cast<int>(r * std::cos(a)), static_cast<int>(r * std::sin(a)),
           Rgb(170, 170, 180));
}

void PaintCrystal(Image& c, bool glow) {
  if (glow) Glow(c, 24, 26, 22, Rgb(60, 120, 160), 0.9);
  const double xs[] = {16, 24, 32};
  const double hs[] = {20, 30, 18};
  for (int i = 0; i < 3; ++i) {
    for (int y = 0; y < hs[i]; ++y) {
      // Widest, at 5, a little over a third of the way down, tapering to both ends. For the
      // 20-high shard that is row 7, and its last row has 2.
      double w = 5 * (1 - std::abs(y - hs[i] * 0.35) / hs[i]);
      for (int x = static_cast<int>(xs[i] - w); x <= xs[i] + w; ++x)
        Plot(c, x, 42 - static_cast<int>(hs[i]) + y,
             Scale(glow ? Rgb(150, 230, 255) : Rgb(110, 190, 230), x < xs[i] ? 1.2 : 0.8));
    }
  }
  OutlineShapes(c, {0, 0, S, S}, Rgb(20, 40, 70));
}

void PaintStalagmite(Image& c) {
  for (int y = 6; y < 44; ++y) {
    // Starting at 1 rather than 0 keeps the division by 2 * w below valid at the tip.
    double w = (y - 6) * 0.3 + 1;
    for (int x = static_cast<int>(24 - w); x <= 24 + w; ++x)
      Plot(c, x, y, Scale(Rgb(120, 110, 100), 1.2 - 0.5 * (x - 24 + w) / (2 * w)));
  }
  Outline(c);
}

void PaintStatue(Image& c) {
  ShadedRectangle(c, 10, 36, 28, 10, Rgb(150, 150, 156));
  ShadedEllipse(c, 24, 12, 6, 6, Rgb(190, 190, 196));
  ShadedRectangle(c, 17, 18, 14, 18, Rgb(180, 180, 186));
  ThickLine(c, 31, 20, 38, 8, 3, Rgb(180, 180, 186));
  Outline(c);
}

void PaintFountain(Image& c, bool spray) {
  FillEllipse(c, 24, 32, 20, 12, Rgb(160, 156, 150));
  FillEllipse(c, 24, 31, 16, 9, Rgb(70, 130, 200));
  FillRectangle(c, 22, 16, 4, 14, Rgb(170, 166, 160));
  double h = spray ? 14 : 10;
  // Five jets leave the spout at y 16 and come down near y 28 in the basin, up to 12 pixels to
  // either side. Halfway they are at y 12, or y 8 with spray, so the two frames differ in height
  // but not in where the water lands.
  for (int k = -2; k <= 2; ++k)
    for (double t = 0; t < 1; t += 0.05)
      Plot(c, static_cast<int>(24 + k * 6 * t),
           static_cast<int>(16 - h * std::sin(t * M_PI) + t * 12), Rgb(200, 230, 255));
  Outline(c);
}

void PaintFlowerBed(Image& c, uint32_t seed) {
  PaintNoiseGround(c, Rgb(90, 62, 40), 0.3, 6, seed);
  // The flowers get their own see-through layer, which meets the empty start their painter
  // expects; the keyed draw then lays them over the soil.
  Image top(S, S);
  PaintFlowers(top, seed + 1);
  DrawKeyed(c, top, 0, 0);
}

void PaintCloudStone(Image& c, uint32_t seed) {
  PaintNoiseGround(c, Rgb(190, 196, 210), 0.2, 12, seed);
  // Must follow the noise ground, which would otherwise be painted over the stones.
  PaintFlagstones(c, seed, Rgb(200, 204, 220), 24);
}

}  // namespace arx::datagen
