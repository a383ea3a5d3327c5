/*
 * Provides the random source, noise, colour arithmetic and shape drawing that the painters build
 * on. Shapes work out a colour per pixel and end in Plot, which clips to the image and passes the
 * colour through Solid, so callers may draw partly outside. Glow and OutlineShapes write pixels
 * directly and do their own clipping. Pixel value 0 means see-through throughout, which is why
 * colour results go through Solid.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace arx::datagen {

uint32_t Rng::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

// Needs hi >= lo, as the divisor is hi - lo + 1. Range(1, 6) takes a remainder of 0 to 5 and
// returns 1 to 6.
int Rng::Range(int lo, int hi) { return lo + static_cast<int>(Next() % (hi - lo + 1)); }

// Keeps 24 bits and divides by 2^24, so the largest result stays just below 1.
double Rng::Unit() { return (Next() & 0xFFFFFF) / 16777216.0; }

// Holds no state: a cell gets the same value whatever order cells are visited in. Separate
// multipliers for x and y keep (1, 2) and (2, 1) from being treated alike.
uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x27D4EB2Du ^ static_cast<uint32_t>(x) * 0x85EBCA6Bu ^
               static_cast<uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

namespace {
double Lattice(int x, int y, uint32_t seed, int period) {
  if (period > 0) {
    // The second remainder handles negative coordinates: with period 4, x = -1 gives -1, then 3,
    // then 3. A period of 0 or less turns wrapping off.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
  }
  return (Hash(x, y, seed) & 0xFFFF) / 65535.0;
}
double Smooth(double t) { return t * t * (3 - 2 * t); }
}  // namespace

// Blends the four lattice corners around the point, first along x, then along y. Smooth flattens
// the weights near the corners, so lattice lines do not show as creases.
double Noise(double x, double y, uint32_t seed, int period) {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  double fx = Smooth(x - x0), fy = Smooth(y - y0);
  double a = Lattice(x0, y0, seed, period), b = Lattice(x0 + 1, y0, seed, period);
  double c = Lattice(x0, y0 + 1, seed, period), d = Lattice(x0 + 1, y0 + 1, seed, period);
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// Needs at least one octave, or total stays 0. Each octave has half the weight of the one before;
// three add up to 1.75, which the final division removes.
double Fractal(double x, double y, uint32_t seed, int period, int octaves) {
  double sum = 0, weight = 1, total = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += Noise(x, y, seed + o * 101, period) * weight;
    total += weight;
    weight *= 0.5;
    x *= 2;
    y *= 2;
    // The period doubles along with the coordinates so that all octaves repeat over the same
    // distance: 0 to 4 with period 4 becomes 0 to 8 with period 8.
    period *= 2;
  }
  return sum / total;
}

Pixel Solid(Pixel c) { return c == 0 ? Rgb(1, 1, 1) : c; }

Pixel Scale(Pixel c, double f) {
  auto ch = [f](int v) { return std::clamp(static_cast<int>(std::lround(v * f)), 0, 255); };
  return Solid(Rgb(ch(RedOf(c)), ch(GreenOf(c)), ch(BlueOf(c))));
}

Pixel Mix(Pixel a, Pixel b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto ch = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return Solid(Rgb(ch(RedOf(a), RedOf(b)), ch(GreenOf(a), GreenOf(b)), ch(BlueOf(a), BlueOf(b))));
}

Pixel Add(Pixel c, int dr, int dg, int db) {
  return Solid(Rgb(std::clamp(RedOf(c) + dr, 0, 255), std::clamp(GreenOf(c) + dg, 0, 255),
                   std::clamp(BlueOf(c) + db, 0, 255)));
}

void Plot(Image& img, int x, int y, Pixel c) {
  if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return;
  img.at(x, y) = Solid(c);
}

void Blend(Image& img, int x, int y, Pixel c, double alpha) {
  if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return;
  // A see-through pixel enters the mix as black and comes out painted, even at alpha 0.
  Pixel& p = img.at(x, y);
  p = Mix(p, c, alpha);
}

void FillEllipse(Image& img, double cx, double cy, double rx, double ry, Pixel c) {
  if (rx <= 0 || ry <= 0) return;
  for (int y = static_cast<int>(cy - ry - 1); y <= cy + ry + 1; ++y) {
    for (int x = static_cast<int>(cx - rx - 1); x <= cx + rx + 1; ++x) {
      // Tests pixel centres, hence the 0.5. With cx = 24 and rx = ry = 2, the middle rows cover x
      // = 22 to 25, four pixels.
      double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) Plot(img, x, y, c);
    }
  }
}

void ShadedEllipse(Image& img, double cx, double cy, double rx, double ry, Pixel c) {
  if (rx <= 0 || ry <= 0) return;
  for (int y = static_cast<int>(cy - ry - 1); y <= cy + ry + 1; ++y) {
    for (int x = static_cast<int>(cx - rx - 1); x <= cx + rx + 1; ++x) {
      double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      double d = dx * dx + dy * dy;
      if (d > 1.0) continue;
      // The factor is about 0.98 at the centre, 1.02 at the upper left rim and 0.53 at the lower
      // right.
      double light = 1.15 - 0.35 * (dx + dy + 1.0) / 2.0 - 0.2 * d;
      Plot(img, x, y, Scale(c, light));
    }
  }
}

void FillRectangle(Image& img, int x, int y, int w, int h, Pixel c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Plot(img, i, j, c);
}

void ShadedRectangle(Image& img, int x, int y, int w, int h, Pixel c) {
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) {
      double t = w > 1 ? static_cast<double>(i - x) / (w - 1) : 0.5;
      Pixel p = Scale(c, 1.15 - 0.35 * t);
      if (i == x || j == y) p = Scale(c, 1.3);
      // Tested after the light edge, so the dark edge wins where they meet at the top right and
      // bottom left.
      if (i == x + w - 1 || j == y + h - 1) p = Scale(c, 0.7);
      Plot(img, i, j, p);
    }
  }
}

void ThickLine(Image& img, double x1, double y1, double x2, double y2, double width, Pixel c) {
  double len = std::hypot(x2 - x1, y2 - y1);
  // Two discs per pixel of length leave no gaps; at least one step keeps the division valid when
  // both ends coincide.
  int steps = std::max(1, static_cast<int>(len * 2));
  for (int s = 0; s <= steps; ++s) {
    double t = static_cast<double>(s) / steps;
    FillEllipse(img, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, width / 2, width / 2, c);
  }
}

void OutlineShapes(Image& img, Rect area, Pixel outline) {
  int x0 = std::max(0, area.x), y0 = std::max(0, area.y);
  int x1 = std::min(img.width(), area.x + area.w), y1 = std::min(img.height(), area.y + area.h);
  auto painted = [&](int x, int y) {
    // Neighbours outside the area do not count, so an adjoining sheet cell cannot cause an outline
    // here. Pixels already in the outline colour do not count either, so a repeated call does not
    // thicken the line.
    return x >= x0 && y >= y0 && x < x1 && y < y1 && img.at(x, y) != 0 && img.at(x, y) != outline;
  };
  std::vector<std::pair<int, int>> marks;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (img.at(x, y) != 0) continue;
      if (painted(x - 1, y) || painted(x + 1, y) || painted(x, y - 1) || painted(x, y + 1))
        marks.emplace_back(x, y);
    }
  }
  for (auto [x, y] : marks) img.at(x, y) = Solid(outline);
}

void Glow(Image& img, double cx, double cy, double radius, Pixel c, double strength) {
  for (int y = static_cast<int>(cy - radius); y <= cy + radius; ++y) {
    for (int x = static_cast<int>(cx - radius); x <= cx + radius; ++x) {
      if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) continue;
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
      if (d >= 1) continue;
      // Falls off with the square: at half the radius a quarter of the strength is left. A channel
      // of 200 at strength 1 then gives 50, which passes the test below; at 0.6 of the radius it
      // gives 32 and is dropped on see-through pixels.
      double a = (1 - d) * (1 - d) * strength;
      Pixel p = img.at(x, y);
      // On see-through cells a faint glow would paint a dark fringe; keep
      // only the bright part there.
      if (p == 0 && std::max({RedOf(c), GreenOf(c), BlueOf(c)}) * a < 48) continue;
      img.at(x, y) = Solid(Rgb(std::min(255, RedOf(p) + static_cast<int>(RedOf(c) * a)),
                               std::min(255, GreenOf(p) + static_cast<int>(GreenOf(c) * a)),
                               std::min(255, BlueOf(p) + static_cast<int>(BlueOf(c) * a))));
    }
  }
}

// Swapping the two colours turns a raised frame into a sunken one. The side columns come last, so
// the bottom left corner is light and the top right one dark.
void Bevel(Image& img, Rect r, Pixel light, Pixel dark) {
  for (int i = r.x; i < r.x + r.w; ++i) {
    Plot(img, i, r.y, light);
    Plot(img, i, r.y + r.h - 1, dark);
  }
  for (int j = r.y; j < r.y + r.h; ++j) {
    Plot(img, r.x, j, light);
    Plot(img, r.x + r.w - 1, j, dark);
  }
}

}  // namespace arx::datagen
