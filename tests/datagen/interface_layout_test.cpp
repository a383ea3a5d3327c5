// The client places the interface pictures by fixed screen positions and by
// formulas over their sizes. Its buttons come from the shared layout table:
// these cases register them as the client does, over the generated pictures,
// and check that each lands on a control painted with a readable label. The
// text rows and frames the client draws into are stated here.
#include "common/interface_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "app/logon_loop.h"
#include "core/GUIHandler.h"
#include "core/assets.h"
#include "lib/font.h"
#include "lib/sheets.h"
#include "lib/ui_layout.h"
#include "lib/ui_style.h"
#include "ui/ClientGUI.h"

namespace arx::datagen {
namespace {

using K = ControlKind;

class InterfacePictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    pictures_ = new std::map<std::string, Image>;
    for (NamedImage& n : PaintAllPictures(1)) (*pictures_)[n.file] = std::move(n.image);
  }
  static void TearDownTestSuite() { delete pictures_; }
  static const Image& Get(const std::string& file) { return pictures_->at(file); }
  static int W(const std::string& file) { return Get(file).width(); }
  static int H(const std::string& file) { return Get(file).height(); }
  static std::map<std::string, Image>* pictures_;
};
std::map<std::string, Image>* InterfacePictures::pictures_ = nullptr;

TEST_F(InterfacePictures, EveryPictureTheClientLoadsIsPaintedWithASize) {
  const char* files[] = {"quests.png",
                         "inventory-left.png",
                         "inventory-right.png",
                         "guildinfo.png",
                         "logon.png",
                         "credits.png",
                         "create.png",
                         "intro.png",
                         "playerinfo.png",
                         "joinreject.png",
                         "trade.png",
                         "menu.png",
                         "skillmenu.png",
                         "bottombar.png",
                         "cursor.png",
                         "infobar-top.png",
                         "infobar-mid.png",
                         "infobar-bottom.png",
                         "hp.png",
                         "mp.png",
                         "exp.png",
                         "status.png",
                         "eqitem.png",
                         "sidebar.png",
                         "confirm.png",
                         "input.png",
                         "options.png",
                         "optionyes.png",
                         "skilldraw.png",
                         "night.png",
                         "loading.png",
                         "intro_login_ro.png",
                         "intro_create_ro.png",
                         "intro_credits_ro.png",
                         "intro_quit_ro.png",
                         "erg.png",
                         "logon_login_ro.png",
                         "logon_cancel_ro.png",
                         "create_create_ro.png",
                         "create_cancel_ro.png",
                         "tiles.png",
                         "sprites.png",
                         "objects.png",
                         "effects.png"};
  for (const char* f : files) {
    ASSERT_TRUE(pictures_->count(f)) << f;
    EXPECT_FALSE(Get(f).empty()) << f;
  }
}

TEST_F(InterfacePictures, SizesFitTheScreenGeometry) {
  struct Case {
    const char* file;
    int w, h;
  } cases[] = {
      {"intro.png", 800, 596},    {"logon.png", 800, 596},   {"create.png", 800, 596},
      {"credits.png", 800, 596},  {"loading.png", 800, 596}, {"night.png", 768, 576},
      {"bottombar.png", 800, 20}, {"eqitem.png", 48, 48},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(W(c.file), c.w) << c.file;
    EXPECT_EQ(H(c.file), c.h) << c.file;
  }
  // The bars are clipped to at most 90 pixels; narrower pictures never fill.
  for (const char* bar : {"hp.png", "mp.png", "exp.png"}) EXPECT_GE(W(bar), 90) << bar;
  // The status box holds the three bars at x 707..796 and the side bar fills
  // the strip from below it to the bottom of the view.
  EXPECT_LE(800 - W("status.png"), 707);
  EXPECT_EQ(W("sidebar.png"), 32);
  EXPECT_GE(H("status.png") + H("sidebar.png"), 576);
  // The viewer's top piece sits at its own height, so it must equal a row
  // for the rows to join; 22 rows must fit above the bottom bar.
  EXPECT_EQ(H("infobar-top.png"), H("infobar-mid.png"));
  EXPECT_LE(H("infobar-top.png") + 21 * H("infobar-mid.png") + H("infobar-bottom.png"), 576);
  // The menu reaches from its last button down to the bottom bar.
  EXPECT_GE(H("menu.png"), 279 + 23);
  EXPECT_LE(H("menu.png"), 576);
}

// A text row, frame or field the client draws into, in its picture's own
// pixels (the client's offsets from where it places the picture).
struct Spot {
  const char* what;
  const char* file;
  K kind;
  std::function<Rect(int w, int h)> local;  // from the picture's size
};

std::vector<Spot> Spots() {
  std::vector<Spot> s;
  auto fixed = [](int x, int y, int w, int h) {
    return [=](int, int) { return Rect{x, y, w, h}; };
  };
  auto add = [&s](const char* what, const char* file, K kind, std::function<Rect(int, int)> at) {
    s.push_back({what, file, kind, std::move(at)});
  };
  for (int i = 0; i < 11; ++i)
    add("class row", "create.png", K::Row, fixed(143, 75 + 20 * i, 124, 16));
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 4; ++c)
      add("inventory slot", "inventory-left.png", K::Slot, fixed(23 + 48 * c, 68 + 48 * r, 48, 48));
  add("item name", "inventory-left.png", K::Row, fixed(26, 20, 180, 30));
  for (auto [dx, dy] : {std::pair{18, 131}, {83, 131}, {83, 66}, {83, 198}, {149, 131}})
    add("equipment slot", "inventory-right.png", K::Slot, fixed(dx, dy, 48, 48));
  // The status box lies at the right edge; its bars at screen x 707.
  for (int y : {4, 24, 44})
    add("status bar", "status.png", K::Trough, [=](int w, int) {
      return Rect{707 - (800 - w), y, 90, 16};
    });
  for (int i = 0; i < 9; ++i)
    add("quest line", "quests.png", K::Row, fixed(24, 261 + 18 * i, 520, 16));
  add("quest text", "quests.png", K::Row, fixed(24, 60, 520, 180));
  for (int r = 0; r < 8; ++r) {
    add("trade item", "trade.png", K::Slot, fixed(7, 57 * r + 9, 48, 48));
    add("trade text", "trade.png", K::Row, fixed(56, 57 * r + 15, 200, 32));
  }
  for (int i = 0; i < 20; ++i)
    add("guild member", "guildinfo.png", K::Row, fixed(25, 63 + 20 * i, 180, 16));
  for (int i = 0; i < 10; ++i)
    add("guild list A", "guildinfo.png", K::Row, fixed(230, 67 + 20 * i, 140, 16));
  // The second list starts inside the first; its last rows would fall on
  // the guild look, so only the rows above it are drawn as rows.
  for (int i = 0; i < 7; ++i)
    add("guild list B", "guildinfo.png", K::Row, fixed(230, 228 + 20 * i, 140, 16));
  add("guild sprite", "guildinfo.png", K::Slot, fixed(231, 375, 48, 48));
  for (int dy : {426, 444})
    add("guild silver and hall", "guildinfo.png", K::Row, fixed(232, dy, 140, 16));
  for (int k = 0; k < 4; ++k)
    add("player info item", "playerinfo.png", K::Slot, fixed(23 + 48 * k, 265, 48, 48));
  add("player info sprite", "playerinfo.png", K::Slot, fixed(37, 60, 48, 48));
  for (auto [dx, dy, ww, hh] :
       {std::tuple{28, 20, 200, 16}, {31, 143, 194, 16}, {31, 173, 194, 32}})
    add("player info text", "playerinfo.png", K::Row, fixed(dx, dy, ww, hh));
  add("typed text", "input.png", K::Field, fixed(100, 40, 200, 16));
  // Paged viewer rows: every line n at top + (n - viewerTop + 1) * mid.
  add("viewer row", "infobar-mid.png", K::Row, [](int, int h) { return Rect{10, 2, 400, h - 4}; });
  return s;
}

TEST_F(InterfacePictures, EveryPositionLandsOnAPaintedControl) {
  for (const Spot& spot : Spots()) {
    SCOPED_TRACE(std::string(spot.what) + " in " + spot.file);
    int w = W(spot.file), h = H(spot.file);
    Rect local = spot.local(w, h);
    ASSERT_GE(local.x, 0);
    ASSERT_GE(local.y, 0);
    ASSERT_LE(local.x + local.w, w);
    ASSERT_LE(local.y + local.h, h);
    const Picture* p = FindPicture(spot.file);
    ASSERT_NE(p, nullptr);
    const Control* hit = nullptr;
    for (const Control& c : p->controls) {
      int ox = std::max(
          0, std::min(c.rect.x + c.rect.w, local.x + local.w) - std::max(c.rect.x, local.x));
      int oy = std::max(
          0, std::min(c.rect.y + c.rect.h, local.y + local.h) - std::max(c.rect.y, local.y));
      if (c.kind == spot.kind && ox * oy * 10 >= local.w * local.h * 8) hit = &c;
    }
    ASSERT_NE(hit, nullptr) << "no control under " << local.x << "," << local.y << " " << local.w
                            << "x" << local.h;
  }
}

Rect Clipped(Rect r, int w, int h) {
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  return {x0, y0, std::max(0, std::min(r.x + r.w, w) - x0),
          std::max(0, std::min(r.y + r.h, h) - y0)};
}

int LabelInk(const Image& img, Rect r) {
  int ink = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x)
      if (img.at(x, y) == LABEL_INK) ++ink;
  return ink;
}

// The client's buttons registered over the generated pictures, as the client
// registers them at start-up, each checked against the picture under it.
TEST_F(InterfacePictures, EveryClientButtonLandsOnItsPaintedControl) {
  // The client places pictures by their size as loaded.
  for (const PanelPicture& p : PANEL_PICTURES)
    const_cast<Image&>(PanelImage(p.panel)) = Get(std::string(p.file));
  images.statusImage = Get("status.png");
  buttonRegistry = ButtonRegistry{};
  RegisterLogonButtons();
  RegisterInterfaceButtons();
  const std::vector<Button>& registered = RegisteredButtons();
  size_t next = 0;
  for (const LayoutButton& b : LAYOUT_BUTTONS) {
    const std::string file(PanelFile(b.panel));
    SCOPED_TRACE(file + " \"" + std::string(b.label) + "\" index " + std::to_string(b.index));
    const Rect screen = LayoutButtonOnScreen(b);
    // Every button of a group is registered, in the table's order; the
    // bottom bar's strips and the dialogs' buttons are read by pointer
    // position instead.
    if (GroupOfPanel(b.panel) >= 0) {
      ASSERT_LT(next, registered.size());
      const Button& r = registered[next++];
      EXPECT_EQ(r.group, GroupOfPanel(b.panel));
      EXPECT_EQ(r.x, screen.x);
      EXPECT_EQ(r.y, screen.y);
      EXPECT_EQ(r.width, screen.w);
      EXPECT_EQ(r.height, screen.h);
      EXPECT_EQ(static_cast<bool>(r.callback), b.look != ButtonLook::EMBLEM);
    }
    const int w = W(file), h = H(file);
    const ScreenPoint origin = PanelOrigin(b.panel, w, h, H("status.png"));
    const Rect local{screen.x - origin.x, screen.y - origin.y, screen.w, screen.h};
    const Rect on = Clipped(local, w, h);
    if (b.look == ButtonLook::SLOT) {
      // The side bar's quick slots reach into the view; most of each is on the bar.
      EXPECT_GE(on.w * on.h * 3, local.w * local.h * 2);
    } else {
      EXPECT_EQ(on.w * on.h, local.w * local.h) << "partly off the picture";
    }
    if (b.look != ButtonLook::PLATE && b.look != ButtonLook::CHECK) continue;
    // A readable label: present, fits, and actually painted on the button.
    EXPECT_FALSE(b.label.empty());
    EXPECT_LE(TextWidth(std::string(b.label), 1), on.w);
    EXPECT_GE(LabelInk(Get(file), on), 8);
  }
  EXPECT_EQ(next, registered.size());
  buttonRegistry = ButtonRegistry{};
  images = {};
}

// The size of the letters painted in `r`: the shortest run of label ink
// across or down is one stroke of a letter. 0 when there is no ink.
int LetterSize(const Image& img, Rect r) {
  int shortest = 0;
  // Along every row, then down every column.
  for (const bool across : {true, false}) {
    const int lines = across ? r.h : r.w, cells = across ? r.w : r.h;
    for (int line = 0; line < lines; ++line) {
      int length = 0;
      for (int cell = 0; cell <= cells; ++cell) {
        const bool ink = cell < cells && (across ? img.at(r.x + cell, r.y + line)
                                                 : img.at(r.x + line, r.y + cell)) == LABEL_INK;
        if (ink) {
          ++length;
          continue;
        }
        if (length > 0 && (shortest == 0 || length < shortest)) shortest = length;
        length = 0;
      }
    }
  }
  return shortest;
}

// A label and its shadow stay off the plate's outer edge, and the words on
// the plates of one picture are written in letters of one size.
TEST_F(InterfacePictures, PlateLabelsStayOnTheirPlatesInOneSizePerPicture) {
  for (const Picture& p : ::arx::datagen::InterfacePictures()) {
    const Image& img = Get(p.file);
    std::map<int, std::string> sizes;  // letter size -> a label painted at it
    for (const Control& c : p.controls) {
      if (c.kind != K::Button || c.label.empty()) continue;
      SCOPED_TRACE(p.file + " \"" + c.label + "\"");
      const Rect r = Clipped(c.rect, img.width(), img.height());
      int onEdge = 0;
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
          const bool edge = x == c.rect.x || y == c.rect.y || x == c.rect.x + c.rect.w - 1 ||
                            y == c.rect.y + c.rect.h - 1;
          const Pixel px = img.at(x, y);
          if (edge && (px == LABEL_INK || px == LABEL_SHADOW)) ++onEdge;
        }
      EXPECT_EQ(onEdge, 0) << "letter pixels on the plate's edge";
      // Where the plate meets the picture's edge, the text must not reach it.
      EXPECT_EQ(r.w, c.rect.w) << "plate cut by the picture's edge";
      const int size = LetterSize(img, r);
      ASSERT_GT(size, 0);
      if (c.label.size() > 1) sizes.emplace(size, c.label);  // a lone sign is a symbol
    }
    if (sizes.size() > 1)
      ADD_FAILURE() << p.file << " mixes letter sizes: \"" << sizes.begin()->second << "\" at "
                    << sizes.begin()->first << ", \"" << sizes.rbegin()->second << "\" at "
                    << sizes.rbegin()->first;
  }
}

TEST_F(InterfacePictures, HoverPicturesLightTheirButtonsInPlace) {
  for (const LayoutButton& b : LAYOUT_BUTTONS) {
    // The emblem's light is a larger picture around it.
    if (b.hover.file.empty() || b.look == ButtonLook::EMBLEM) continue;
    const std::string file(b.hover.file);
    SCOPED_TRACE(file);
    // The hover pictures belong to the full-screen log-on pictures.
    const Rect button = ButtonInPicture(b, SCREEN_WIDTH);
    const HoverPicture* hover = nullptr;
    for (const HoverPicture& h : HoverPictures())
      if (h.file == file) hover = &h;
    ASSERT_NE(hover, nullptr);
    const Image& img = Get(file);
    ASSERT_EQ(img.width(), hover->rect.w);
    ASSERT_EQ(img.height(), hover->rect.h);
    // Drawn at its position it stays inside the button it lights.
    EXPECT_GE(hover->rect.x, button.x);
    EXPECT_GE(hover->rect.y, button.y);
    EXPECT_LE(hover->rect.x + hover->rect.w, button.x + button.w);
    EXPECT_LE(hover->rect.y + hover->rect.h, button.y + button.h);
    // It shows the label at the same place as the unlit button, on a
    // brighter face, and hides nothing with see-through holes.
    const Image& parent = Get(hover->parent);
    int same = 0, brighter = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        Pixel lit = img.at(x, y), plain = parent.at(hover->rect.x + x, hover->rect.y + y);
        ASSERT_NE(lit, 0u);
        if ((lit == LABEL_INK) == (plain == LABEL_INK)) ++same;
        if (RedOf(lit) + GreenOf(lit) > RedOf(plain) + GreenOf(plain)) ++brighter;
      }
    EXPECT_EQ(same, img.width() * img.height());
    EXPECT_GT(brighter, img.width() * img.height() / 2);
  }
}

TEST_F(InterfacePictures, TranslucentAndKeyedPicturesKeepTheirPixels) {
  // The night overlay is drawn translucent, which skips pure black pixels.
  const Image& night = Get("night.png");
  for (int y = 0; y < night.height(); y += 7)
    for (int x = 0; x < night.width(); x += 7) ASSERT_NE(night.at(x, y), 0u);
  // The pointer's hot spot is its top-left pixel, so the tip is painted there.
  EXPECT_NE(Get("cursor.png").at(0, 0), 0u);
  EXPECT_EQ(Get("cursor.png").at(CURSOR_WIDTH - 1, 0), 0u);
}

}  // namespace
}  // namespace arx::datagen
