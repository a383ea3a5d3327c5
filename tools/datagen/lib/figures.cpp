/*
 * Draws human and creature frames on a 48 by 48 canvas from simple shapes. Painters work from back
 * to front, so the order of calls decides what covers what. Direction 0 faces away, 1 faces the
 * viewer, 2 faces left and 3 faces right; frames 0 and 1 are the two walking poses and 2 is the
 * action pose. PaintHuman and PaintCreature pick a painter, mirror where needed, outline the
 * shapes and scale the result last. DyingFrame then works on such a finished frame.
 */
#include "figures.h"

#include <cmath>

#include "paint.h"

namespace arx::datagen {

namespace {

constexpr int S = 48;
constexpr Pixel OUTLINE = Rgb(22, 16, 22);

// Column 0 goes to column 47 on a 48 wide canvas, so a figure centred on x = 24 stays centred.
Image Mirror(const Image& src) {
  Image out(src.width(), src.height());
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) out.at(src.width() - 1 - x, y) = src.at(x, y);
  return out;
}

// Scales a finished figure about its feet (24, 45).
Image ScaleFigure(const Image& src, double s) {
  // A size of 1 skips the resampling. The size must not be 0, since it divides below.
  if (s == 1.0) return src;
  Image out(S, S);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      // Works backwards from the target pixel to its source, so enlarging leaves no holes: at s =
      // 2, x = 30 reads from 24 + 6.5 / 2, column 27. Floor matters, because a cast alone would
      // turn -0.3 into 0 and smear the edge column.
      int sx = static_cast<int>(std::floor(24 + (x + 0.5 - 24) / s));
      int sy = static_cast<int>(std::floor(45 + (y + 0.5 - 45) / s));
      if (sx >= 0 && sy >= 0 && sx < S && sy < S) out.at(x, y) = src.at(sx, sy);
    }
  return out;
}

// The tip gives both direction and length for most items. Bow and Lute ignore it and keep a fixed
// upright shape at the hand.
void PaintHeld(Image& c, Held held, double hx, double hy, double tx, double ty) {
  // From the hand (hx, hy) towards the tip (tx, ty).
  switch (held) {
    case Held::None:
      return;
    case Held::Sword:
      ThickLine(c, hx, hy, tx, ty, 2.2, Rgb(214, 220, 232));
      // The guard crosses the blade at a right angle: swapping the blade's dx and dy and negating
      // one turns it by 90 degrees, and 0.15 of its length lies on either side of the hand.
      ThickLine(c, hx - (ty - hy) * 0.15, hy + (tx - hx) * 0.15, hx + (ty - hy) * 0.15,
                hy - (tx - hx) * 0.15, 2, Rgb(200, 160, 60));
      return;
    case Held::Dagger:
      // Reaches only half way to the tip, so a dagger is half as long as a sword in the same pose.
      ThickLine(c, hx, hy, hx + (tx - hx) * 0.5, hy + (ty - hy) * 0.5, 2, Rgb(214, 220, 232));
      return;
    case Held::Staff:
      // Begins 30 percent behind the hand, so the shaft passes through the grip instead of
      // starting there.
      ThickLine(c, hx - (tx - hx) * 0.3, hy - (ty - hy) * 0.3, tx, ty, 2, Rgb(130, 90, 50));
      FillEllipse(c, tx, ty, 3, 3, Rgb(120, 220, 255));
      return;
    case Held::Spear:
      ThickLine(c, hx - (tx - hx) * 0.3, hy - (ty - hy) * 0.3, tx, ty, 1.6, Rgb(130, 90, 50));
      FillEllipse(c, tx, ty, 2, 2, Rgb(220, 224, 232));
      return;
    case Held::Axe:
      ThickLine(c, hx, hy, tx, ty, 2, Rgb(130, 90, 50));
      FillEllipse(c, tx, ty, 4, 3.5, Rgb(190, 196, 206));
      return;
    case Held::Mace:
      ThickLine(c, hx, hy, tx, ty, 2, Rgb(130, 90, 50));
      ShadedEllipse(c, tx, ty, 3.5, 3.5, Rgb(170, 170, 180));
      return;
    case Held::Bow:
      for (double a = -1.2; a <= 1.2; a += 0.05)
        Plot(c, static_cast<int>(hx + 4 * std::cos(a) - 2), static_cast<int>(hy + 9 * std::sin(a)),
             Rgb(150, 100, 50));
      DrawLine(c, static_cast<int>(hx - 1), static_cast<int>(hy - 9), static_cast<int>(hx - 1),
               static_cast<int>(hy + 9), Rgb(230, 230, 220));
      return;
    case Held::Lute:
      ShadedEllipse(c, hx, hy + 2, 4, 5, Rgb(190, 130, 60));
      ThickLine(c, hx, hy - 2, hx + 2, hy - 10, 1.5, Rgb(110, 70, 40));
      return;
  }
}

// Takes the head's centre column hx, and side as 0 for front and back or -1 for a figure facing
// left. It runs after the head and hair so that the hat covers them.
void PaintHat(Image& c, const HumanLook& l, double hx, double side) {
  Pixel hat = l.hatColour;
  switch (l.hat) {
    case Hat::None:
      return;
    case Hat::Helmet:
    case Hat::Horned:
      // The ellipse is centred on y = 13 and the rows stop at 13, so only its upper part is drawn,
      // as a dome. The brightness falls from 1.2 at the left rim to 0.8 at the right.
      for (int y = 6; y < 14; ++y)
        for (int x = static_cast<int>(hx - 8); x <= hx + 8; ++x) {
          double dx = (x + 0.5 - hx) / 7.8, dy = (y + 0.5 - 13) / 7.5;
          if (dx * dx + dy * dy <= 1) Plot(c, x, y, Scale(hat, 1.2 - 0.4 * (dx + 1) / 2));
        }
      FillRectangle(c, static_cast<int>(hx - 8), 12, 16, 2, Scale(hat, 0.8));
      if (l.hat == Hat::Horned) {
        ThickLine(c, hx - 7, 10, hx - 11, 3, 2, Rgb(236, 226, 200));
        ThickLine(c, hx + 7, 10, hx + 11, 3, 2, Rgb(236, 226, 200));
      }
      return;
    case Hat::Wizard:
      for (int y = 0; y < 12; ++y) {
        double w = 1 + y * 0.65;
        // The lean is greatest at the tip and shrinks towards the brim: with side -1, row 0 moves
        // 3 pixels to the left.
        double tipShift = side * (12 - y) * 0.25;
        for (int x = static_cast<int>(hx - w + tipShift); x <= hx + w + tipShift; ++x)
          Plot(c, x, y, Scale(hat, 1.15 - 0.3 * (x - (hx - w + tipShift)) / (2 * w)));
      }
      FillRectangle(c, static_cast<int>(hx - 10), 11, 20, 2, Scale(hat, 0.8));
      Plot(c, static_cast<int>(hx), 5, Rgb(250, 230, 120));
      return;
    case Hat::Hood:
      return;  // drawn with the head
    case Hat::Crown:
      FillRectangle(c, static_cast<int>(hx - 6), 6, 13, 3, Rgb(236, 196, 60));
      for (int k = 0; k < 3; ++k)
        FillRectangle(c, static_cast<int>(hx - 6 + k * 5), 3, 3, 3, Rgb(236, 196, 60));
      Plot(c, static_cast<int>(hx), 7, Rgb(220, 40, 60));
      return;
    case Hat::Cap:
      FillEllipse(c, hx, 9.5, 7, 4, hat);
      FillRectangle(c, static_cast<int>(hx - 8 + side * 4), 10, 16, 2, Scale(hat, 0.8));
      return;
  }
}

// Facing the viewer (down) or away (up).
void PaintHumanFrontBack(Image& c, const HumanLook& l, bool back, int frame) {
  // Positive lifts the leg on the left of the picture, negative the other one. In frame 0 the left
  // leg is 7 rows high instead of 8 and its boot sits one row higher.
  int lift = frame == 2 ? 0 : (frame == 0 ? 1 : -1);
  bool hood = l.hat == Hat::Hood;
  // Seen from the front the cape lies behind the body, so it is painted first and darker; only its
  // edges stay visible.
  if (l.cape && !back) FillRectangle(c, 15, 22, 18, 19, Scale(l.cape, 0.7));
  // Seen from behind the body hides part of the item, so it must be drawn before the torso.
  if (back) PaintHeld(c, l.held, 33, 31, 36, 18);
  // Legs or robe.
  if (l.robe) {
    for (int y = 30; y < 45; ++y) {
      // The robe widens by 0.3 per row on each side, from 7 at the waist to 11.2 at the hem, and
      // hides the legs, so it has no walking pose.
      double w = 7 + (y - 30) * 0.3;
      for (int x = static_cast<int>(24 - w); x < 24 + w; ++x)
        Plot(c, x, y, Scale(l.bottom, 1.1 - 0.3 * (x - 24 + w) / (2 * w)));
    }
  } else {
    ShadedRectangle(c, 19, 34, 5, 8 - std::max(0, lift), l.bottom);
    ShadedRectangle(c, 25, 34, 5, 8 - std::max(0, -lift), l.bottom);
    FillRectangle(c, 19, 42 - std::max(0, lift), 5, 3, l.boots);
    FillRectangle(c, 25, 42 - std::max(0, -lift), 5, 3, l.boots);
  }
  // Torso and belt.
  ShadedRectangle(c, 17, 22, 14, 13, l.top);
  FillRectangle(c, 17, 32, 14, 2, Scale(l.top, 0.5));
  if (!back) FillRectangle(c, 23, 32, 2, 2, Rgb(220, 190, 80));
  // Arms swing opposite to the legs; the action frame raises the right arm.
  int swing = frame == 2 ? 0 : lift;
  ShadedRectangle(c, 13, 23 + swing, 4, 10, l.top);
  FillRectangle(c, 13, 33 + swing, 4, 3, l.skin);
  // The raised arm is drawn only from the front; from behind, the action frame keeps both arms
  // level.
  if (frame == 2 && !back) {
    ShadedRectangle(c, 31, 17, 4, 9, l.top);
    FillRectangle(c, 31, 14, 4, 3, l.skin);
  } else {
    ShadedRectangle(c, 31, 23 - swing, 4, 10, l.top);
    FillRectangle(c, 31, 33 - swing, 4, 3, l.skin);
  }
  if (back && l.cape) {
    // From behind the cape covers torso and arms, so it comes after them. Every seventh row is a
    // little darker to suggest folds.
    for (int y = 20; y < 42; ++y)
      for (int x = 15; x < 33; ++x)
        Plot(c, x, y, Scale(l.cape, 1.05 - 0.3 * (x - 15) / 18.0 - (y % 7 == 0) * 0.1));
  }
  // Head.
  if (hood) FillEllipse(c, 24, 14, 9, 9.5, l.hatColour);
  ShadedEllipse(c, 24, 15, 6.5, 7, back ? l.hair : l.skin);
  if (!back) {
    FillRectangle(c, 21, 15, 1, 2, Rgb(30, 24, 30));
    FillRectangle(c, 27, 15, 1, 2, Rgb(30, 24, 30));
    Plot(c, 24, 19, Scale(l.skin, 0.75));
    // Hoods and helmets replace the hair, including the long strands, which would otherwise stick
    // out beneath them.
    if (!hood && l.hat != Hat::Helmet && l.hat != Hat::Horned) {
      FillEllipse(c, 24, 10.5, 7, 4, l.hair);
      if (l.longHair) {
        FillRectangle(c, 16, 11, 3, 14, l.hair);
        FillRectangle(c, 30, 11, 3, 14, l.hair);
      }
    }
    if (l.beard) FillEllipse(c, 24, 20.5, 5, 3.5, l.hair);
  } else if (l.longHair) {
    FillRectangle(c, 17, 15, 14, 10, l.hair);
  }
  if (hood && back) FillEllipse(c, 24, 14, 8.5, 9, Scale(l.hatColour, 0.9));
  PaintHat(c, l, 24, 0);
  if (!back) {
    if (frame == 2)
      PaintHeld(c, l.held, 33, 15, 40, 2);
    else
      PaintHeld(c, l.held, 33, 34 - swing, 36, 22 - swing);
  }
  // Small pieces over the torso show where the cape is fastened, as the rest of it was painted
  // behind.
  if (l.cape && !back) {
    FillRectangle(c, 17, 22, 2, 3, l.cape);
    FillRectangle(c, 29, 22, 2, 3, l.cape);
  }
}

// Facing left; right is the mirror image.
void PaintHumanSide(Image& c, const HumanLook& l, int frame) {
  int stride = frame == 2 ? 0 : (frame == 0 ? 4 : -4);
  if (l.cape) {
    for (int y = 21; y < 41; ++y)
      for (int x = 26; x < 31 + (y - 21) / 5; ++x) Plot(c, x, y, Scale(l.cape, 0.85));
  }
  if (l.robe) {
    for (int y = 30; y < 45; ++y) {
      double w = 5 + (y - 30) * 0.3;
      for (int x = static_cast<int>(24 - w); x < 24 + w; ++x)
        Plot(c, x, y, Scale(l.bottom, 1.05 - 0.3 * (x - 24 + w) / (2 * w)));
    }
  } else {
    // The far leg is drawn first and darker so that the near one passes in front. At a stride of 4
    // the feet land 3.2 to either side of x = 24.
    ThickLine(c, 24, 35, 24 + stride * 0.8, 42, 4, Scale(l.bottom, 0.8));
    ThickLine(c, 24, 35, 24 - stride * 0.8, 42, 4, l.bottom);
    FillRectangle(c, static_cast<int>(22 + stride * 0.8) - 1, 42, 6, 3, Scale(l.boots, 0.85));
    FillRectangle(c, static_cast<int>(22 - stride * 0.8) - 1, 42, 6, 3, l.boots);
  }
  ShadedRectangle(c, 19, 22, 10, 13, l.top);
  FillRectangle(c, 19, 32, 10, 2, Scale(l.top, 0.5));
  // Head: face to the left, hair behind.
  if (l.hat == Hat::Hood) FillEllipse(c, 24, 14, 8.5, 9.5, l.hatColour);
  ShadedEllipse(c, 23, 15, 6, 7, l.skin);
  FillRectangle(c, 19, 14, 1, 2, Rgb(30, 24, 30));
  Plot(c, 16, 16, Scale(l.skin, 0.8));
  if (l.hat != Hat::Hood && l.hat != Hat::Helmet && l.hat != Hat::Horned) {
    FillEllipse(c, 25, 11, 6.5, 4, l.hair);
    // One block of hair behind the face serves both styles; long hair only makes it 15 rows high
    // instead of 7.
    FillRectangle(c, 25, 11, 5, l.longHair ? 15 : 7, l.hair);
  }
  if (l.beard) FillEllipse(c, 19, 20, 3.5, 3, l.hair);
  PaintHat(c, l, 23, -1);
  // Arm and held item in front.
  if (frame == 2) {
    ThickLine(c, 24, 25, 13, 27, 3.5, l.top);
    FillEllipse(c, 12, 27, 2, 2, l.skin);
    PaintHeld(c, l.held, 12, 27, 1, 25);
  } else {
    double ax = 24 - stride * 0.6;
    ThickLine(c, 24, 24, ax, 32, 3.5, l.top);
    FillEllipse(c, ax, 33, 2, 2, l.skin);
    PaintHeld(c, l.held, ax, 33, ax - 6, 22);
  }
}

void PaintSlime(Image& c, const CreatureLook& l, int dir, int frame) {
  double squash = frame == 0 ? 1.0 : frame == 1 ? 0.85 : 1.25;
  // Gets narrower as it gets taller: at 1.25 the radii are about 11.6 and 12.5, at 0.85 about 14.1
  // and 8.5. Centring on 44 - ry keeps the bottom on the ground line.
  double rx = 13 / std::sqrt(squash), ry = 10 * squash;
  ShadedEllipse(c, 24, 44 - ry, rx, ry, l.main);
  Glow(c, 19, 44 - ry * 1.5, 4, Rgb(255, 255, 255), 0.8);
  if (dir == 0) return;
  // Sideways, the eyes move 4 pixels towards the direction faced, and the pupils one pixel more.
  double ex = dir == 2 ? -4 : dir == 3 ? 4 : 0;
  for (double side : {-4.0, 4.0}) {
    FillEllipse(c, 24 + ex + side, 42 - ry, 2, 2.5, Rgb(250, 250, 250));
    FillEllipse(c, 24 + ex + side + ex / 4, 42.5 - ry, 1, 1.5, Rgb(20, 20, 30));
  }
}

// The side view is drawn facing left only. PaintCreature passes 2 in place of 3 and mirrors the
// result, so this must not turn the figure itself.
void PaintQuadruped(Image& c, const CreatureLook& l, int dir, int frame) {
  int step = frame == 2 ? 0 : (frame == 0 ? 2 : -2);
  if (dir >= 2) {
    // Side view facing left.
    for (int k = 0; k < 4; ++k) {
      // Neighbouring legs swing in opposite directions while the hips stay put; the odd ones are
      // darker and read as the far side.
      double x = 14 + k * 6.5 + ((k % 2) ? step : -step);
      ThickLine(c, 14 + k * 6.5, 34, x, 43, 3, Scale(l.main, k % 2 ? 0.75 : 0.9));
    }
    ShadedEllipse(c, 25, 31, 13, 7, l.main);
    ThickLine(c, 37, 29, 43, 24 + step, 2.5, l.main);
    // In the action frame the head moves 3 pixels forward and 2 down, as in a bite.
    double hx = frame == 2 ? 8 : 11, hy = frame == 2 ? 29 : 27;
    ShadedEllipse(c, hx, hy, 6, 5, l.main);
    FillEllipse(c, hx - 5, hy + 1.5, 3.5, 2.5, l.accent);
    FillRectangle(c, static_cast<int>(hx + 1), static_cast<int>(hy - 8), 3, 4, l.main);
    Plot(c, static_cast<int>(hx - 2), static_cast<int>(hy - 1), Rgb(20, 16, 16));
    return;
  }
  bool back = dir == 0;
  // Shortens one leg by 2 pixels, which from the front looks like a lifted foot.
  ThickLine(c, 18, 34, 18, 43 - (step > 0 ? 2 : 0), 3.5, Scale(l.main, 0.8));
  ThickLine(c, 30, 34, 30, 43 - (step < 0 ? 2 : 0), 3.5, Scale(l.main, 0.8));
  ShadedEllipse(c, 24, 32, 10, 9, l.main);
  if (back) {
    ThickLine(c, 24, 28, 24 + step, 18, 2.5, l.main);
    FillRectangle(c, 18, 18, 3, 4, l.main);
    FillRectangle(c, 27, 18, 3, 4, l.main);
    return;
  }
  double hy = frame == 2 ? 30 : 27;
  ShadedEllipse(c, 24, hy, 7, 6, l.main);
  FillRectangle(c, 17, static_cast<int>(hy - 9), 3, 5, l.main);
  FillRectangle(c, 28, static_cast<int>(hy - 9), 3, 5, l.main);
  FillEllipse(c, 24, hy + 3, 3.5, 2.5, l.accent);
  FillRectangle(c, 20, static_cast<int>(hy - 2), 2, 2, Rgb(20, 16, 16));
  FillRectangle(c, 26, static_cast<int>(hy - 2), 2, 2, Rgb(20, 16, 16));
}

void PaintBat(Image& c, const CreatureLook& l, int dir, int frame) {
  // Height of the wing tips relative to the shoulder; negative is up, since y grows downwards.
  double up = frame == 0 ? -6 : frame == 1 ? 4 : -2;
  for (int side : {-1, 1}) {
    for (int k = 0; k < 14; ++k) {
      // The wing is a fan of lines whose height grows with the distance from the body. The strips
      // hanging from it shrink from 6 pixels to about 2 at the tip.
      double x = 24 + side * (4 + k), y = 22 + up * k / 14.0;
      ThickLine(c, 24 + side * 3, 22, x, y, 1.2, l.main);
      ThickLine(c, x, y, x - side * 1, y + 6 - k * 0.3, 1.2, Scale(l.main, 0.8));
    }
  }
  ShadedEllipse(c, 24, 23, 5, 6, l.main);
  FillRectangle(c, 20, 15, 2, 4, l.main);
  FillRectangle(c, 26, 15, 2, 4, l.main);
  if (dir != 0) {
    Plot(c, 22, 21, l.accent);
    Plot(c, 26, 21, l.accent);
  }
}

void PaintSpider(Image& c, const CreatureLook& l, int dir, int frame) {
  int wiggle = frame == 2 ? 0 : (frame == 0 ? 2 : -2);
  for (int k = 0; k < 4; ++k) {
    // Only the knees move. The feet stay planted, neighbouring legs go opposite ways, and the
    // right side is reversed against the left.
    double y = 28 + k * 3, w = (k % 2 ? wiggle : -wiggle);
    ThickLine(c, 24, 32, 10, y - 6 + w, 1.4, Scale(l.main, 0.8));
    ThickLine(c, 10, y - 6 + w, 6, y + 6, 1.4, Scale(l.main, 0.8));
    ThickLine(c, 24, 32, 38, y - 6 - w, 1.4, Scale(l.main, 0.8));
    ThickLine(c, 38, y - 6 - w, 42, y + 6, 1.4, Scale(l.main, 0.8));
  }
  ShadedEllipse(c, 24, dir == 0 ? 28 : 35, 8, 7, l.main);
  ShadedEllipse(c, 24, dir == 0 ? 37 : 28, 5, 4.5, Scale(l.main, 1.1));
  if (dir != 0) {
    for (int x : {21, 23, 25, 27}) Plot(c, x, 27, l.accent);
  }
}

void PaintSnake(Image& c, const CreatureLook& l, int dir, int frame) {
  double phase = frame * 1.6;
  bool side = dir >= 2;
  // Counts down so that the segments next to the head are painted last and overlap those behind
  // them.
  for (int k = 20; k >= 0; --k) {
    double t = k / 20.0;
    double along = 8 + t * 30, across = std::sin(t * 7 + phase) * 5;
    // The body runs along x in side view and along y otherwise, with the wave across it. Frames
    // shift only the phase, which makes the snake seem to slither.
    double x = side ? along : 24 + across, y = side ? 36 + across * 0.5 : 12 + along * 0.9;
    // The snake turns itself to the right, so PaintCreature must not mirror it as well.
    if (side && dir == 3) x = 48 - x;
    if (!side && dir == 0) y = 50 - y;
    ShadedEllipse(c, x, y, 3.6 - t * 1.4, 3.6 - t * 1.4, (k % 4 < 2) ? l.main : l.accent);
  }
  double hx = side ? (dir == 2 ? 7 : 41) : 24,
         hy = side ? 34 : (dir == 0 ? 40 : 10) + (frame == 2 ? 4 : 0);
  ShadedEllipse(c, hx, hy, 5, 4, l.main);
  if (dir != 0) {
    Plot(c, static_cast<int>(hx - 2), static_cast<int>(hy - 1), Rgb(240, 220, 60));
    Plot(c, static_cast<int>(hx + 2), static_cast<int>(hy - 1), Rgb(240, 220, 60));
  }
}

void PaintGhost(Image& c, const CreatureLook& l, int dir, int frame) {
  double bob = frame == 0 ? 0 : frame == 1 ? -2 : -4;
  for (int y = 8; y < 42; ++y) {
    double w =
        y < 20 ? std::sqrt(std::max(0.0, 100 - (20 - y) * (20 - y) * 0.8)) : 10 + (y - 20) * 0.15;
    for (int x = static_cast<int>(24 - w); x < 24 + w; ++x) {
      // Skips pixels below a sine curve to give a ragged hem; adding the frame number makes the
      // hem ripple.
      if (y > 36 && std::sin(x * 0.9 + frame) * 3 + 38 < y) continue;
      Plot(c, x, static_cast<int>(y + bob), Scale(l.main, 1.1 - 0.3 * (x - 24 + w) / (2 * w)));
    }
  }
  if (dir != 0) {
    double ex = dir == 2 ? -3 : dir == 3 ? 3 : 0;
    FillEllipse(c, 20 + ex, 18 + bob, 2, 3, l.accent);
    FillEllipse(c, 28 + ex, 18 + bob, 2, 3, l.accent);
  }
}

void PaintBeetle(Image& c, const CreatureLook& l, int dir, int frame) {
  bool side = dir >= 2;
  int wiggle = frame == 2 ? 0 : (frame == 0 ? 2 : -2);
  // Three pairs of legs: spread along the body in side view, sticking out left and right
  // otherwise, where the two sides move in opposite directions.
  for (int k = -1; k <= 1; ++k) {
    if (side) {
      ThickLine(c, 24 + k * 7, 36, 24 + k * 7 + wiggle, 44, 1.5, Scale(l.main, 0.6));
    } else {
      ThickLine(c, 24, 32 + k * 6, 12, 32 + k * 6 + wiggle, 1.5, Scale(l.main, 0.6));
      ThickLine(c, 24, 32 + k * 6, 36, 32 + k * 6 - wiggle, 1.5, Scale(l.main, 0.6));
    }
  }
  ShadedEllipse(c, 24, 33, side ? 14 : 10, side ? 8 : 12, l.main);
  if (side)
    DrawLine(c, 12, 30, 36, 30, l.accent);
  else
    DrawLine(c, 24, 22, 24, 44, l.accent);
  double hx = side ? (dir == 2 ? 9 : 39) : 24, hy = side ? 33 : (dir == 0 ? 46 : 21);
  ShadedEllipse(c, hx, hy, 4, 4, Scale(l.main, 0.7));
}

// Only direction 0 looks different, by leaving out the eyes; the side views share the front
// picture.
void PaintFrog(Image& c, const CreatureLook& l, int dir, int frame) {
  double hop = frame == 1 ? -5 : frame == 2 ? -2 : 0;
  ShadedEllipse(c, 24, 36 + hop, 12, 8, l.main);
  FillEllipse(c, 24, 39 + hop, 8, 4, l.accent);
  if (dir == 0) return;
  for (double s : {-5.0, 5.0}) {
    ShadedEllipse(c, 24 + s, 28 + hop, 3.5, 3.5, l.main);
    FillEllipse(c, 24 + s, 28 + hop, 1.5, 1.5, Rgb(20, 20, 20));
  }
}

void PaintCrab(Image& c, const CreatureLook& l, int dir, int frame) {
  // Number of rows the claws rise, so the action frame stands out with 4 against 0 and 1 while
  // walking.
  int snap = frame == 2 ? 4 : (frame == 0 ? 0 : 1);
  for (int k = 0; k < 3; ++k) {
    ThickLine(c, 16, 36, 8 - k, 40 + k * 2, 1.5, Scale(l.main, 0.8));
    ThickLine(c, 32, 36, 40 + k, 40 + k * 2, 1.5, Scale(l.main, 0.8));
  }
  ShadedEllipse(c, 24, 34, 12, 7, l.main);
  ShadedEllipse(c, 9, 26 - snap, 4, 3.5, l.main);
  ShadedEllipse(c, 39, 26 - snap, 4, 3.5, l.main);
  if (dir != 0) {
    FillEllipse(c, 21, 28, 1.5, 1.5, Rgb(20, 20, 20));
    FillEllipse(c, 27, 28, 1.5, 1.5, Rgb(20, 20, 20));
  }
}

}  // namespace

void PaintHuman(Image& cell, const HumanLook& look, int dir, int frame) {
  Image c(S, S);
  if (dir >= 2) {
    PaintHumanSide(c, look, frame);
    if (dir == 3) c = Mirror(c);
  } else {
    PaintHumanFrontBack(c, look, dir == 0, frame);
  }
  // The outline is made after mirroring and before scaling, so it follows the final shape and
  // grows or shrinks with the figure.
  OutlineShapes(c, {0, 0, S, S}, OUTLINE);
  // Replaces the caller's image completely. It is always 48 by 48, so parts that a large size
  // pushes past the border are cut off.
  cell = ScaleFigure(c, look.size);
}

void PaintCreature(Image& cell, const CreatureLook& look, int dir, int frame) {
  Image c(S, S);
  // Only the quadruped is mirrored for direction 3. The other bodies receive 3 and handle it
  // themselves, and mirroring them too would turn them back.
  int paintDir = dir == 3 && look.body == Body::Quadruped ? 2 : dir;
  switch (look.body) {
    case Body::Slime:
      PaintSlime(c, look, paintDir, frame);
      break;
    case Body::Quadruped:
      PaintQuadruped(c, look, paintDir, frame);
      break;
    case Body::Bat:
      PaintBat(c, look, paintDir, frame);
      break;
    case Body::Spider:
      PaintSpider(c, look, paintDir, frame);
      break;
    case Body::Snake:
      PaintSnake(c, look, paintDir, frame);
      break;
    case Body::Ghost:
      PaintGhost(c, look, paintDir, frame);
      break;
    case Body::Beetle:
      PaintBeetle(c, look, paintDir, frame);
      break;
    case Body::Frog:
      PaintFrog(c, look, paintDir, frame);
      break;
    case Body::Crab:
      PaintCrab(c, look, paintDir, frame);
      break;
  }
  if (dir == 3 && look.body == Body::Quadruped) c = Mirror(c);
  OutlineShapes(c, {0, 0, S, S}, OUTLINE);
  cell = ScaleFigure(c, look.size);
}

// Makes step k of the fall from a finished standing frame: 0 sags to 80 percent height, 1 tilts,
// and 2 and 3 lie flat, each darker than the one before.
Image DyingFrame(const Image& standing, int k) {
  Image out(S, S);
  double angle = k == 0 ? 0.0 : k == 1 ? 0.6 : 1.5708;
  double squash = k == 0 ? 0.8 : 1.0;
  double dim = k == 3 ? 0.55 : k == 2 ? 0.8 : 1.0;
  double ca = std::cos(angle), sa = std::sin(angle);
  for (int y = 0; y < S; ++y) {
    for (int x = 0; x < S; ++x) {
      // Rotate about the feet so the body topples to the left onto the ground.
      double shift = k == 1 ? 7 : k >= 2 ? 18 : 0;
      // Dividing by the squash reads further up the source, which lowers the head while the feet
      // stay at 45. The 4 lifts the lying body's middle line to y = 41, so its lower half still
      // fits.
      double dx = x + 0.5 - 24 - shift, dy = (y + 0.5 - 45) / squash + (k >= 2 ? 4 : 0);
      // Turns the target position back into the standing frame. For k = 2, pixel (20, 40) has dx =
      // -21.5 and dy = -0.5, which leads to about (24.5, 23.5), in the chest.
      double sx = 24 + dx * ca - dy * sa, sy = 45 + dx * sa + dy * ca;
      int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
      if (ix < 0 || iy < 0 || ix >= S || iy >= S) continue;
      Pixel p = standing.at(ix, iy);
      // Empty pixels are left empty, so only the body itself is darkened.
      if (p != 0) out.at(x, y) = Scale(p, dim);
    }
  }
  return out;
}

}  // namespace arx::datagen
