#pragma once
// Per-pixel helpers for drawing the sample world procedurally: a seeded
// random source, tileable noise, colour arithmetic and a few filled shapes.
// Everything here avoids pure black, which the game treats as see-through,
// unless a caller asks for it on purpose.

#include <cstddef>
#include <cstdint>

#include "platform/canvas.h"

namespace arx::datagen {

// Small deterministic generator (splitmix64); the same seed gives the same world.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint32_t Next();
  int Range(int lo, int hi);  // inclusive
  double Unit();              // [0, 1)
 private:
  uint64_t state_;
};

uint32_t Hash(int x, int y, uint32_t seed);
// Smooth value noise in [0, 1]. The lattice repeats every `period` units so a
// texture that spans whole periods tiles without seams.
double Noise(double x, double y, uint32_t seed, int period);
// Sum of octaves, normalised to [0, 1].
double Fractal(double x, double y, uint32_t seed, int period, int octaves);

// Never pure black: the darkest colour we paint is (1, 1, 1)-ish.
Pixel Solid(Pixel c);
Pixel Scale(Pixel c, double f);
Pixel Mix(Pixel a, Pixel b, double t);
Pixel Add(Pixel c, int dr, int dg, int db);

// Clipped single pixel; keeps non-black.
void Plot(Image& img, int x, int y, Pixel c);
void Blend(Image& img, int x, int y, Pixel c, double alpha);
void FillEllipse(Image& img, double cx, double cy, double rx, double ry, Pixel c);
// Filled ellipse with a light from the upper left.
void ShadedEllipse(Image& img, double cx, double cy, double rx, double ry, Pixel c);
void FillRectangle(Image& img, int x, int y, int w, int h, Pixel c);
void ShadedRectangle(Image& img, int x, int y, int w, int h, Pixel c);
void ThickLine(Image& img, double x1, double y1, double x2, double y2, double width, Pixel c);
// Paints every see-through pixel of `area` that touches a painted one.
void OutlineShapes(Image& img, Rect area, Pixel outline);
// Soft glow: adds `c` with a falloff of `radius` around the centre.
void Glow(Image& img, double cx, double cy, double radius, Pixel c, double strength);
// Raised (light top-left) or sunken frame one pixel wide.
void Bevel(Image& img, Rect r, Pixel light, Pixel dark);

}  // namespace arx::datagen
