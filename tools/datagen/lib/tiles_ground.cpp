// Ground, wall and water pictures: full 48-pixel squares that tile without seams.
#include <cmath>

#include "paint.h"
#include "tile_painters.h"

namespace arx::datagen {

namespace {

constexpr int S = 48;

// Noise with a period of one tile, so neighbouring squares join.
double TileNoise(int x, int y, uint32_t seed, double cell) {
  // The cell size must divide 48 for the edges to meet. 12 gives a period of 4 cells, which is 48
  // pixels again; 10 would be cut from 4.8 to 4 cells and repeat after 40 pixels.
  int period = static_cast<int>(S / cell);
  return Fractal(x / cell, y / cell, seed, period, 3);
}

void Speckle(Image& c, uint32_t seed, int count, Pixel colour, double alpha) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) Blend(c, rng.Range(0, S - 1), rng.Range(0, S - 1), colour, alpha);
}

}  // namespace

// The spread is centred on the base colour: with 0.35, noise 0 scales it by 0.825 and noise 1 by
// 1.175. Every pixel is overwritten, so details have to be drawn afterwards.
void PaintNoiseGround(Image& c, Pixel base, double spread, double cell, uint32_t seed) {
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x)
      c.at(x, y) = Scale(base, 1.0 - spread / 2 + spread * TileNoise(x, y, seed, cell));
}

void PaintGrass(Image& c, uint32_t seed, Pixel base) {
  PaintNoiseGround(c, base, 0.35, 12, seed);
  Rng rng(seed + 1);
  for (int i = 0; i < 70; ++i) {
    // Rows start at 2 because the blade's tip is read and drawn one row higher, which must still
    // lie on the picture.
    int x = rng.Range(0, S - 1), y = rng.Range(2, S - 1);
    Pixel blade = rng.Unit() < 0.5 ? Scale(base, 1.35) : Scale(base, 0.7);
    Plot(c, x, y, blade);
    Plot(c, x, y - 1, Mix(blade, c.at(x, y - 1), 0.5));
  }
}

void PaintPath(Image& c, uint32_t seed) {
  PaintNoiseGround(c, Rgb(150, 118, 78), 0.3, 8, seed);
  Rng rng(seed);
  for (int i = 0; i < 9; ++i)
    ShadedEllipse(c, rng.Range(2, 45), rng.Range(2, 45), rng.Range(1, 3), rng.Range(1, 2),
                  Rgb(160, 150, 138));
}

void PaintSand(Image& c, uint32_t seed) {
  PaintNoiseGround(c, Rgb(222, 198, 140), 0.18, 6, seed);
  // Before the noise bends them, ripples return about every 25 pixels (2 pi * 4). The sine is
  // above 0.92 for an eighth of that, which makes dark lines some 3 pixels wide.
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x)
      if (std::sin((x + y * 0.3) / 4.0 + TileNoise(x, y, seed + 5, 16) * 6) > 0.92)
        c.at(x, y) = Scale(c.at(x, y), 0.9);
  Speckle(c, seed + 2, 40, Rgb(250, 240, 210), 0.6);
}

void PaintMud(Image& c, uint32_t seed) {
  PaintNoiseGround(c, Rgb(96, 70, 46), 0.45, 12, seed);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x)
      if (TileNoise(x, y, seed + 9, 12) > 0.62) c.at(x, y) = Mix(c.at(x, y), Rgb(70, 60, 50), 0.5);
  Speckle(c, seed + 3, 25, Rgb(140, 110, 80), 0.7);
}

void PaintFlagstones(Image& c, uint32_t seed, Pixel base, int size) {
  for (int y = 0; y < S; ++y) {
    for (int x = 0; x < S; ++x) {
      int row = y / size;
      // Odd rows move by half a stone. With size 16, row 1 has its joints at x 8, 24 and 40, while
      // row 0 has them at 0, 16 and 32.
      int shift = (row % 2) * size / 2;
      int bx = (x + shift) % size, by = y % size;
      double n = TileNoise(x, y, seed, 8);
      uint32_t stone = Hash((x + shift) / size, row, seed);
      Pixel p = Scale(base, 0.85 + 0.15 * ((stone & 255) / 255.0) + 0.15 * n);
      // Only the left and top edges of a stone carry the joint, so neighbours share one dark line.
      // The pixel beside it is lightened as a lit edge.
      if (bx == 0 || by == 0)
        p = Scale(base, 0.55);
      else if (bx == 1 || by == 1)
        p = Scale(p, 1.12);
      c.at(x, y) = p;
    }
  }
}

void PaintPlanks(Image& c, uint32_t seed, Pixel base) {
  for (int y = 0; y < S; ++y) {
    for (int x = 0; x < S; ++x) {
      int plank = y / 8;
      double grain = std::sin(x / 3.0 + plank * 2 + TileNoise(x, y, seed, 12) * 4) * 0.06;
      Pixel p = Scale(base, 0.9 + 0.12 * ((Hash(plank, 0, seed) & 255) / 255.0) + grain);
      if (y % 8 == 0) p = Scale(base, 0.55);
      // Each plank has one end joint, staggered by 17 pixels: plank 0 at x 0, plank 1 at 31, plank
      // 2 at 14. The gap row is excluded so it keeps its darker 0.55.
      if ((x + plank * 17) % 48 == 0 && y % 8 != 0) p = Scale(base, 0.65);
      c.at(x, y) = p;
    }
  }
}

void PaintWater(Image& c, uint32_t seed, Pixel base) {
  for (int y = 0; y < S; ++y) {
    for (int x = 0; x < S; ++x) {
      double n = TileNoise(x, y, seed, 16);
      // A wave of 24 pixels fits twice into 48, so the crests meet at the tile edges.
      double wave =
          std::sin((x + n * 20) * 2 * M_PI / 24.0) * std::sin((y + n * 14) * 2 * M_PI / 24.0);
      c.at(x, y) = Scale(base, 0.9 + 0.12 * wave + 0.1 * n);
    }
  }
}

void PaintRipple(Image& c, uint32_t seed) {
  // Only the bright crests; the water below shows through.
  Rng rng(seed);
  for (int i = 0; i < 6; ++i) {
    double cx = rng.Range(6, 42), cy = rng.Range(6, 42), r = rng.Range(4, 8);
    // Since y grows downwards, these negative angles trace the upper arc of an ellipse half as
    // high as it is wide.
    for (double a = -2.4; a < -0.7; a += 0.05)
      Plot(c, static_cast<int>(cx + r * std::cos(a)), static_cast<int>(cy + r * std::sin(a) * 0.5),
           Rgb(200, 230, 250));
  }
}

void PaintBrickWall(Image& c, uint32_t seed, Pixel base) {
  for (int y = 0; y < S; ++y) {
    for (int x = 0; x < S; ++x) {
      int row = y / 8, shift = (row % 2) * 8;
      int bx = (x + shift) % 16, by = y % 8;
      uint32_t brick = Hash((x + shift) / 16, row, seed);
      Pixel p = Scale(base, 0.82 + 0.3 * ((brick & 255) / 255.0) + 0.1 * TileNoise(x, y, seed, 6));
      // Mortar has a fixed colour and ignores the base, so walls of different brick share the same
      // joints.
      if (by == 7 || bx == 15)
        p = Rgb(88, 82, 76);
      else if (by == 0)
        p = Scale(p, 1.15);
      c.at(x, y) = p;
    }
  }
}

void PaintWoodWall(Image& c, uint32_t seed) {
  for (int y = 0; y < S; ++y) {
    for (int x = 0; x < S; ++x) {
      int log = x / 12;
      double round = std::sin((x % 12) / 12.0 * M_PI);
      Pixel p = Scale(Rgb(128, 86, 50), 0.65 + 0.45 * round + 0.1 * TileNoise(x, y, seed, 8));
      // The dark notch repeats every 24 rows, which divides 48, and is offset per log: log 0 at y
      // 0 and 24, log 1 at 11 and 35.
      if ((y + log * 13) % 24 == 0) p = Scale(p, 0.7);
      c.at(x, y) = p;
    }
  }
}

void PaintCliff(Image& c, uint32_t seed) {
  for (int y = 0; y < S; ++y) {
    for (int x = 0; x < S; ++x) {
      double n = TileNoise(x, y, seed, 12);
      double strata = std::sin(y / 3.0 + n * 5) * 0.08;
      c.at(x, y) = Scale(Rgb(112, 100, 92), 0.7 + 0.45 * n + strata);
    }
  }
}

void PaintHedge(Image& c, uint32_t seed) {
  PaintNoiseGround(c, Rgb(40, 96, 42), 0.3, 12, seed);
  Rng rng(seed);
  for (int i = 0; i < 40; ++i)
    ShadedEllipse(c, rng.Range(0, 47), rng.Range(0, 47), 3, 2.5, Rgb(56, 128, 54));
}

void PaintWindowWall(Image& c, uint32_t seed) {
  PaintBrickWall(c, seed, Rgb(176, 132, 100));
  FillRectangle(c, 13, 10, 22, 24, Rgb(90, 60, 34));
  FillRectangle(c, 15, 12, 18, 20, Rgb(255, 214, 120));
  // The glow is centred on the pane (15 + 18 / 2, 12 + 20 / 2). The two bars come after it, so
  // they stay dark against the light.
  Glow(c, 24, 22, 14, Rgb(90, 60, 10), 0.6);
  FillRectangle(c, 23, 12, 2, 20, Rgb(90, 60, 34));
  FillRectangle(c, 15, 21, 18, 2, Rgb(90, 60, 34));
  FillRectangle(c, 11, 34, 26, 3, Rgb(150, 150, 150));
}

void PaintShopWall(Image& c, uint32_t seed) {
  PaintWoodWall(c, seed);
  FillRectangle(c, 6, 8, 36, 18, Rgb(70, 46, 26));
  FillRectangle(c, 8, 10, 32, 14, Rgb(220, 190, 120));
  FillEllipse(c, 18, 17, 4, 4, Rgb(230, 180, 40));
  FillEllipse(c, 28, 17, 4, 4, Rgb(230, 180, 40));
  FillEllipse(c, 23, 14, 4, 4, Rgb(250, 210, 70));
}

void PaintDungeonWall(Image& c, uint32_t seed) {
  PaintBrickWall(c, seed, Rgb(58, 54, 70));
  // The bright top edge goes on before the moss, so moss can grow over it too.
  for (int x = 0; x < S; ++x) c.at(x, 0) = Rgb(110, 104, 120);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x)
      if (TileNoise(x, y, seed + 4, 12) > 0.66) c.at(x, y) = Mix(c.at(x, y), Rgb(50, 80, 50), 0.4);
}

}  // namespace arx::datagen
