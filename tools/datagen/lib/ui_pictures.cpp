/*
 * Paints the interface pictures in code from the sizes and controls in the layout list.
 * PaintInterfacePicture makes the image, picks a painter by file name and adds the fixed captions
 * last. Painters draw from back to front: background, panel or ledge, then controls, so a later
 * step covers an earlier one. A hover picture is cut from its parent painted in the lit state, and
 * needs the parent's seed so that the background around the button matches.
 */
#include "ui_pictures.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "common/geometry.h"
#include "font.h"
#include "paint.h"
#include "ui_style.h"

namespace arx::datagen {

namespace {

// Dusk over layered hills with a keep on the far ridge; `dim` darkens it for
// screens that put a panel on top.
void PaintLandscape(Image& img, uint32_t seed, double dim) {
  int w = img.width(), h = img.height();
  for (int y = 0; y < h; ++y) {
    double t = static_cast<double>(y) / h;
    // Blue turns to mauve down to 45% of the height, then to orange at 70%. Further down the
    // factor passes 1, but the hills start around half height and cover that part.
    Pixel sky = t < 0.45 ? Mix(Rgb(18, 20, 58), Rgb(120, 70, 110), t / 0.45)
                         : Mix(Rgb(120, 70, 110), Rgb(230, 140, 80), (t - 0.45) / 0.25);
    for (int x = 0; x < w; ++x) img.at(x, y) = Solid(sky);
  }
  // Stars go in before the moon and the hills, which then hide those behind them.
  Rng rng(seed);
  for (int i = 0; i < 160; ++i) {
    int x = rng.Range(0, w - 1), y = rng.Range(0, h / 2);
    Plot(img, x, y, Mix(Rgb(255, 250, 220), img.at(x, y), rng.Unit() * 0.6));
  }
  Glow(img, 640, 150, 60, Rgb(255, 240, 200), 0.5);
  FillEllipse(img, 640, 150, 22, 22, Rgb(250, 240, 210));
  // The bite takes the colour of the sky 40 pixels right of the moon's centre: outside the disc of
  // radius 22 but still inside the glow of 60, so it blends in. The picture must be wider than 680
  // pixels for this read.
  FillEllipse(img, 649, 144, 19, 19, img.at(680, 150));  // crescent bite
  const Pixel hills[] = {Rgb(72, 52, 92), Rgb(48, 40, 72), Rgb(30, 34, 52), Rgb(20, 28, 34)};
  for (int layer = 0; layer < 4; ++layer) {
    // Nearer layers start lower and are darker. At a height of 600 their bases are 300, 366, 432
    // and 498, and the noise lifts each ridge from there by up to about 70. Painting in this order
    // lets each layer cover the foot of the one behind.
    double base = h * (0.50 + 0.11 * layer);
    for (int x = 0; x < w; ++x) {
      double ridge = base - 70 * Fractal(x / 160.0, layer * 7.3, seed + layer, 0, 4) +
                     layer * 8 * std::sin(x / 90.0 + layer);
      // A ridge above the top edge is clamped to row 0, since at must not be given a negative row.
      for (int y = std::max(0, static_cast<int>(ridge)); y < h; ++y)
        img.at(x, y) = Solid(Scale(hills[layer], 0.9 + 0.2 * Noise(x / 6.0, y / 6.0, seed, 0)));
    }
  }
  // A keep on the second ridge.
  Pixel keep = Rgb(34, 28, 52);
  FillRectangle(img, 240, 250, 90, 80, keep);
  for (int i = 0; i < 5; ++i) FillRectangle(img, 240 + i * 20, 242, 10, 8, keep);
  FillRectangle(img, 222, 214, 26, 116, keep);
  FillRectangle(img, 322, 222, 26, 108, keep);
  for (int i = 0; i < 3; ++i) {
    FillRectangle(img, 220 + i * 10, 206, 6, 8, keep);
    FillRectangle(img, 320 + i * 10, 214, 6, 8, keep);
  }
  for (auto [x, y] : {std::pair{233, 240}, {333, 250}, {272, 280}, {292, 280}})
    FillRectangle(img, x, y, 4, 7, Rgb(255, 200, 90));
  // Dimming comes last so that the moon and the lit windows darken with everything else.
  if (dim < 1.0)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.at(x, y) = Scale(img.at(x, y), dim);
}

void PaintTitle(Image& img, const std::string& title, int y) {
  if (title.empty()) return;
  DrawTextCentred(img, {0, y, img.width(), 14}, title, 2, CAPTION_INK, LABEL_SHADOW);
}

void PaintControls(Image& img, const Picture& p, bool lit) {
  // Worked out once for the whole picture, so that all its controls are painted with the same
  // scale.
  const int plateScale = PlateScale(p);
  for (const Control& c : p.controls) PaintControl(img, c, lit, plateScale);
}

// The ledge and lettering use fixed positions for an 800-pixel screen, while the buttons come from
// the layout table. If the buttons move there, the ledge has to be moved here by hand.
void Intro(Image& img, const Picture& p, uint32_t seed, bool lit) {
  PaintLandscape(img, seed, 1.0);
  // Title lettering with a warm glow behind it.
  Glow(img, 400, 150, 190, Rgb(90, 50, 20), 0.6);
  DrawTextCentred(img, {0, 100, 800, 70}, "ARX", 10, Rgb(236, 196, 110), Rgb(60, 30, 14));
  DrawTextCentred(img, {0, 190, 800, 20}, "Tales of the tiled realm", 2, Rgb(240, 226, 200),
                  Rgb(40, 24, 30));
  // A stone ledge carrying the buttons.
  for (int y = 326; y < 394; ++y)
    for (int x = 36; x < 740; ++x)
      img.at(x, y) =
          Solid(Scale(Rgb(58, 54, 70), 0.8 + 0.35 * Fractal(x / 12.0, y / 12.0, seed, 0, 3)));
  Bevel(img, {36, 326, 704, 68}, Rgb(130, 120, 140), Rgb(20, 18, 28));
  PaintControls(img, p, lit);
}

// The panel is only a backdrop: the controls keep their own screen positions and are not placed
// relative to it, so the caller must choose a rectangle that encloses them.
void PanelScreen(Image& img, const Picture& p, uint32_t seed, bool lit, Rect panel) {
  PaintLandscape(img, seed, 0.55);
  PaintPanel(img, panel, seed + 7);
  DrawTextCentred(img, {panel.x, panel.y + 12, panel.w, 14}, p.title, 2, CAPTION_INK, LABEL_SHADOW);
  PaintControls(img, p, lit);
}

void Create(Image& img, const Picture& p, uint32_t seed, bool lit) {
  PanelScreen(img, p, seed, lit, {110, 30, 570, 300});
  // Heads the class column: same x as the class names, and above the first row at y 73.
  DrawText(img, 143, 56, "Class", 2, CAPTION_INK, LABEL_SHADOW);
}

void Credits(Image& img, const Picture& p, uint32_t seed) {
  PaintLandscape(img, seed, 0.5);
  PaintPanel(img, {150, 40, 500, 240}, seed + 3);
  DrawTextCentred(img, {150, 48, 500, 14}, p.title, 2, CAPTION_INK, LABEL_SHADOW);
  DrawTextCentred(img, {0, 560, 800, 10}, "Click anywhere to return", 1, Rgb(200, 190, 210), 0);
}

void Loading(Image& img, uint32_t seed) {
  PaintLandscape(img, seed, 0.8);
  DrawTextCentred(img, {0, 120, 800, 70}, "ARX", 10, Rgb(236, 196, 110), Rgb(60, 30, 14));
  FillRectangle(img, 16, 411, 768, 25, Rgb(10, 12, 24));
  // The darker colour comes first here, the reverse of the ledge in Intro, which makes the trough
  // look sunken instead of raised.
  Bevel(img, {16, 411, 768, 25}, Rgb(20, 18, 30), Rgb(170, 140, 90));
}

void InventoryLeft(Image& img, const Picture& p, uint32_t seed, bool lit) {
  PaintPanel(img, {0, 0, p.width, p.height}, seed);
  PaintControls(img, p, lit);
  DrawText(img, 26, 464, "Quick", 1, CAPTION_INK, LABEL_SHADOW);
}

void Sidebar(Image& img, const Picture& p, uint32_t seed, bool lit) {
  PaintPanel(img, {0, 0, p.width, p.height}, seed);
  PaintControls(img, p, lit);
  // Beads fill the free lower part, centred in the 32-pixel bar. Stopping 10 pixels early keeps
  // the radius of 7 clear of the bottom edge.
  for (int y = 300; y < p.height - 10; y += 24) ShadedEllipse(img, 16, y, 5, 7, Rgb(70, 120, 170));
}

void BottomBar(Image& img, const Picture& p, uint32_t seed, bool lit) {
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      img.at(x, y) =
          Solid(Scale(Rgb(42, 38, 56), 0.8 + 0.3 * Fractal(x / 10.0, y / 10.0, seed, 0, 2)));
  for (int x = 0; x < p.width; ++x) img.at(x, 0) = Rgb(170, 140, 80);
  // Grip dots where the bar drags the window.
  for (int x = 216; x < 420; x += 6) {
    Plot(img, x, 8, Rgb(110, 100, 130));
    Plot(img, x + 3, 12, Rgb(110, 100, 130));
  }
  PaintControls(img, p, lit);
}

void Status(Image& img, const Picture& p, uint32_t seed, bool lit) {
  PaintPanel(img, {0, 0, p.width, p.height}, seed);
  PaintControls(img, p, lit);
}

void Bar(Image& img, Pixel colour) {
  for (int y = 0; y < img.height(); ++y) {
    // Runs from 0 in the top row to 1 in the bottom one, so the bar must be at least 2 pixels
    // high. The shade falls from 1.25 to 0.70, with rows 2 and 3 raised by 0.25 as a shine. The
    // fixed noise seed gives all bars the same grain.
    double t = static_cast<double>(y) / (img.height() - 1);
    double shade = 1.25 - 0.55 * t + (y == 2 || y == 3 ? 0.25 : 0);
    for (int x = 0; x < img.width(); ++x) {
      double n = 0.95 + 0.1 * Noise(x / 3.0, y / 3.0, 5, 0);
      img.at(x, y) = Scale(colour, shade * n);
    }
  }
}

void SkillDraw(Image& img, const Picture& p, uint32_t seed) {
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      img.at(x, y) =
          Solid(Scale(Rgb(226, 208, 168), 0.85 + 0.2 * Fractal(x / 30.0, y / 30.0, seed, 0, 4)));
  // One loop draws both directions by swapping i and j, which fits only because the picture is
  // square. At 300 pixels it gives lines at 30 to 270, each stopping 4 pixels short of the frame.
  for (int i = 30; i < p.width; i += 30)
    for (int j = 4; j < p.height - 4; ++j) {
      Blend(img, i, j, Rgb(160, 140, 110), 0.5);
      Blend(img, j, i, Rgb(160, 140, 110), 0.5);
    }
  Bevel(img, {0, 0, p.width, p.height}, Rgb(140, 100, 50), Rgb(90, 60, 30));
  // The inner bevel has its light and dark sides swapped against the outer one, so the two
  // together look like a raised frame.
  Bevel(img, {2, 2, p.width - 4, p.height - 4}, Rgb(120, 86, 44), Rgb(190, 150, 90));
  DrawTextCentred(img, {0, p.height - 20, p.width, 10}, "Draw with the right button", 1,
                  Rgb(110, 80, 50), 0);
}

void Cursor(Image& img) {
  // Arrow: the tip at (0, 0) so the hot spot is the picture's corner.
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x <= y * 10 / 16 && x < 11; ++x)
      Plot(img, x, y, Mix(Rgb(255, 246, 214), Rgb(214, 170, 90), y / 17.0));
  ThickLine(img, 4, 12, 8, 20, 3, Rgb(214, 170, 90));
  OutlineShapes(img, {0, 0, img.width(), img.height()}, Rgb(40, 24, 12));
}

void OptionYes(Image& img) {
  // The short and the long stroke meet at (5, 10) to form the tick.
  ThickLine(img, 2, 7, 5, 10, 2.5, Rgb(90, 230, 110));
  ThickLine(img, 5, 10, 12, 2, 2.5, Rgb(90, 230, 110));
}

void Night(Image& img, uint32_t seed) {
  int w = img.width(), h = img.height();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      double dx = (x - w / 2.0) / w, dy = (y - h / 2.0) / h;
      // Distances are relative to the picture's size. The centre gives 0, the middle of a side
      // 0.25 * 2.2 = 0.55, and a corner 0.5 * 2.2 = 1.1, which is capped at 1.
      double edge = std::min(1.0, (dx * dx + dy * dy) * 2.2);
      img.at(x, y) = Solid(Mix(Rgb(14, 18, 56), Rgb(4, 5, 20), edge));
    }
  }
}

void InfoBarTop(Image& img, const Picture& p, uint32_t seed) {
  PaintPanel(img, {0, 0, p.width, p.height}, seed);
  DrawTextCentred(img, {0, 0, p.width, p.height}, "~ Scroll ~", 1, CAPTION_INK, LABEL_SHADOW);
}

void InfoBarMid(Image& img, const Picture& p, uint32_t seed, bool lit) {
  // The panel is made 4 pixels taller at both ends, so its top and bottom borders fall outside the
  // picture and only the sides show.
  PaintPanel(img, {0, -4, p.width, p.height + 8}, seed);
  PaintControls(img, p, lit);
  // The row control spans the full width and covers the panel's sides, so the border lines are
  // drawn again on top of it.
  for (int y = 0; y < p.height; ++y) {
    for (int x : {0, 1, 2, p.width - 3, p.width - 2, p.width - 1})
      Plot(img, x, y, x == 0 || x == p.width - 1 ? Rgb(200, 164, 86) : Rgb(92, 64, 30));
  }
}

void InfoBarBottom(Image& img, const Picture& p, uint32_t seed) {
  PaintPanel(img, {0, 0, p.width, p.height}, seed);
  DrawTextCentred(img, {0, 0, p.width, p.height}, "Click or press Esc for the next page", 1,
                  CAPTION_INK, LABEL_SHADOW);
}

void EqItem(Image& img) {
  FillRectangle(img, 0, 0, img.width(), img.height(), Rgb(30, 28, 42));
  // These sizes are fixed at 48, so they fit the picture only while TILE_SIZE has that value.
  Bevel(img, {0, 0, 48, 48}, Rgb(200, 164, 86), Rgb(92, 64, 30));
  Bevel(img, {1, 1, 46, 46}, Rgb(92, 64, 30), Rgb(200, 164, 86));
}

// The general painter for pictures without a routine of their own, such as menus and dialogs. An
// empty title draws nothing.
void Panel(Image& img, const Picture& p, uint32_t seed, bool lit) {
  PaintPanel(img, {0, 0, p.width, p.height}, seed);
  PaintTitle(img, p.title, 14);
  PaintControls(img, p, lit);
}

// Captions are tied to the hand-placed layout: "Shop" at y 482 lies below the last trade row, and
// "Members" at 46 above the first member row at 62. When those rows move, these numbers have to
// follow.
void Extras(Image& img, const Picture& p) {
  if (p.file == "trade.png") DrawText(img, 24, 482, "Shop", 2, CAPTION_INK, LABEL_SHADOW);
  if (p.file == "guildinfo.png") {
    DrawText(img, 25, 46, "Members", 1, CAPTION_INK, LABEL_SHADOW);
    DrawText(img, 228, 50, "Allies and rivals", 1, CAPTION_INK, LABEL_SHADOW);
    DrawText(img, 288, 392, "Guild look", 1, CAPTION_INK, LABEL_SHADOW);
  }
  if (p.file == "playerinfo.png") {
    DrawText(img, 100, 70, "Adventurer", 1, CAPTION_INK, LABEL_SHADOW);
    DrawText(img, 23, 252, "Equipment", 1, CAPTION_INK, LABEL_SHADOW);
  }
  if (p.file == "quests.png") {
    DrawText(img, 22, 250, "Quests", 1, CAPTION_INK, LABEL_SHADOW);
  }
}

}  // namespace

// Only painters that draw controls take lit into account; the bars, the credits and the loading
// screen, for example, look the same either way.
Image PaintInterfacePicture(const Picture& p, uint32_t seed, bool lit) {
  Image img(p.width, p.height, Rgb(1, 1, 1));
  const std::string& f = p.file;
  if (f == "intro.png")
    Intro(img, p, seed, lit);
  else if (f == "logon.png")
    PanelScreen(img, p, seed, lit, {230, 120, 420, 210});
  else if (f == "create.png")
    Create(img, p, seed, lit);
  else if (f == "credits.png")
    Credits(img, p, seed);
  else if (f == "loading.png")
    Loading(img, seed);
  else if (f == "inventory-left.png")
    InventoryLeft(img, p, seed, lit);
  else if (f == "sidebar.png")
    Sidebar(img, p, seed, lit);
  else if (f == "bottombar.png")
    BottomBar(img, p, seed, lit);
  else if (f == "status.png")
    Status(img, p, seed, lit);
  else if (f == "hp.png")
    Bar(img, Rgb(200, 40, 44));
  else if (f == "mp.png")
    Bar(img, Rgb(70, 90, 220));
  else if (f == "exp.png")
    Bar(img, Rgb(210, 170, 50));
  else if (f == "skilldraw.png")
    SkillDraw(img, p, seed);
  else if (f == "cursor.png") {
    // The arrow and the tick leave most of the picture untouched, so they start from an image
    // without the near-black fill, which would otherwise remain around them.
    img = Image(p.width, p.height);
    Cursor(img);
  } else if (f == "optionyes.png") {
    img = Image(p.width, p.height);
    OptionYes(img);
  } else if (f == "night.png")
    Night(img, seed);
  else if (f == "infobar-top.png")
    InfoBarTop(img, p, seed);
  else if (f == "infobar-mid.png")
    InfoBarMid(img, p, seed, lit);
  else if (f == "infobar-bottom.png")
    InfoBarBottom(img, p, seed);
  else if (f == "eqitem.png")
    EqItem(img);
  else
    Panel(img, p, seed, lit);
  Extras(img, p);
  return img;
}

Image PaintHoverPicture(const HoverPicture& hover, uint32_t seed) {
  const Picture* parent = FindPicture(hover.parent);
  // An unknown parent still gives a picture of the right size, just a plain dark one.
  if (!parent) return Image(hover.rect.w, hover.rect.h, Rgb(1, 1, 1));
  // The whole parent is painted again for each highlight, and the cut uses the rectangle in the
  // parent's own pixels.
  Image lit = PaintInterfacePicture(*parent, seed, true);
  return CutImage(lit, hover.rect);
}

Image PaintSkyPicture(uint32_t seed) {
  Image img(VIEW_WIDTH, VIEW_HEIGHT);
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      // Periodic noise so the drifting picture wraps without a seam.
      double n = Fractal(x / 96.0, y / 72.0, seed, 8, 5);
      // Noise of 0.5 or less leaves a gap in the clouds, where the pixel is not touched at all.
      // Above that the colour brightens, 0.6 giving 0.32, and reaches its full value from about
      // 0.81.
      double cover = (n - 0.5) * 3.2;
      if (cover <= 0) continue;
      double v = std::min(1.0, cover);
      img.at(x, y) = Solid(Mix(Rgb(150, 160, 190), Rgb(250, 250, 255), v));
    }
  }
  return img;
}

}  // namespace arx::datagen
