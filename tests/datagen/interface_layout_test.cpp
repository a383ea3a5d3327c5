// The client places the interface pictures by fixed screen positions and by
// formulas over their sizes. These cases restate those positions as the
// client uses them and check that each lands on a control painted with the
// right kind and a readable label.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "lib/font.h"
#include "lib/sheets.h"
#include "lib/ui_layout.h"
#include "lib/ui_style.h"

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

// One clickable rectangle, text row or field as the client uses it.
struct Spot {
  const char* what;
  const char* file;
  K kind;
  std::function<Rect(int w, int h)> screen;  // from the picture's size
  std::function<Rect(int w, int h)> origin;  // picture's screen position (w, h unused there)
};

Rect At(int x, int y) { return {x, y, 0, 0}; }

std::vector<Spot> Spots() {
  std::vector<Spot> s;
  auto full = [](int, int) { return At(0, 0); };
  auto centred619 = [](int w, int h) { return At((800 - w) / 2, (619 - h) / 2); };
  auto fixed = [](int x, int y, int w, int h) {
    return [=](int, int) { return Rect{x, y, w, h}; };
  };
  // Title, log-on and creation screens.
  for (auto [x, w] : {std::pair{54, 93}, {169, 119}, {513, 121}, {648, 72}})
    s.push_back({"intro button", "intro.png", K::Button, fixed(x, 338, w, 44), full});
  s.push_back({"intro decoration", "intro.png", K::Emblem, fixed(634, 84, 36, 39), full});
  s.push_back({"logon name", "logon.png", K::Field, fixed(340, 162, 220, 22), full});
  s.push_back({"logon password", "logon.png", K::Field, fixed(340, 201, 220, 22), full});
  s.push_back({"logon login", "logon.png", K::Button, fixed(433, 273, 60, 32), full});
  s.push_back({"logon cancel", "logon.png", K::Button, fixed(522, 273, 81, 32), full});
  for (int y : {120, 161, 234})
    s.push_back({"create field", "create.png", K::Field, fixed(413, y, 220, 22), full});
  s.push_back({"create create", "create.png", K::Button, fixed(464, 271, 80, 37), full});
  s.push_back({"create cancel", "create.png", K::Button, fixed(563, 271, 80, 37), full});
  for (int i = 0; i < 11; ++i)
    s.push_back({"class row", "create.png", K::Row, fixed(143, 75 + 20 * i, 124, 16), full});
  // Inventory: left half at (0, 48), right half at (800 - w, 48).
  auto left = [](int, int) { return At(0, 48); };
  auto right = [](int w, int) { return At(800 - w, 48); };
  for (int x : {89, 122, 155, 188})
    s.push_back({"quick bind", "inventory-left.png", K::Button, fixed(x, 48 + 462, 28, 11), left});
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 4; ++c)
      s.push_back({"inventory slot", "inventory-left.png", K::Slot,
                   fixed(23 + 48 * c, 48 + 68 + 48 * r, 48, 48), left});
  s.push_back({"item name", "inventory-left.png", K::Row, fixed(26, 48 + 20, 180, 30), left});
  for (int top : {438, 326, 280, 303})
    s.push_back({"inventory button", "inventory-right.png", K::Button,
                 [=](int w, int) {
                   return Rect{800 - w + 55, 48 + top, 106, 18};
                 },
                 right});
  for (auto [dx, dy] : {std::pair{18, 131}, {83, 131}, {83, 66}, {83, 198}, {149, 131}})
    s.push_back({"equipment slot", "inventory-right.png", K::Slot,
                 [=](int w, int) {
                   return Rect{800 - w + dx, 48 + dy, 48, 48};
                 },
                 right});
  // Side bar below the status box; its quick slots reach into the view.
  s.push_back({"status bars", "status.png", K::Trough, fixed(707, 4, 90, 16),
               [](int w, int) { return At(800 - w, 0); }});
  s.push_back({"status bars", "status.png", K::Trough, fixed(707, 24, 90, 16),
               [](int w, int) { return At(800 - w, 0); }});
  s.push_back({"status bars", "status.png", K::Trough, fixed(707, 44, 90, 16),
               [](int w, int) { return At(800 - w, 0); }});
  auto sideOrigin = [](int, int) { return At(768, STATUS_HEIGHT); };
  for (int k = 0; k < 3; ++k)
    s.push_back({"side bar button", "sidebar.png", K::Button,
                 [=](int w, int) {
                   return Rect{768, STATUS_HEIGHT + 32 * k, w, 32};
                 },
                 sideOrigin});
  for (int k = 0; k < 4; ++k)
    s.push_back({"quick slot", "sidebar.png", K::Slot,
                 fixed(768, STATUS_HEIGHT + 96 + 48 * k, 32, 48), sideOrigin});
  // Bottom bar strips by pointer x.
  for (auto [x, w] : {std::pair{0, 50}, {51, 49}, {101, 69}, {173, 16}, {192, 16}})
    s.push_back({"bottom bar button", "bottombar.png", K::Button, fixed(x, 576, w, 20),
                 [](int, int) { return At(0, 576); }});
  // Menu.
  for (int top : {14, 42, 73, 104, 134, 164, 191, 219, 247, 279})
    s.push_back({"menu button", "menu.png", K::Button,
                 [=](int w, int h) {
                   return Rect{0, 576 - h + top, w, 23};
                 },
                 [](int, int h) { return At(0, 576 - h); }});
  // Quest log.
  auto quests = [](int w, int h) { return At((800 - w) / 2, (573 - h) / 2); };
  for (auto [dx, dy, w, h] : {std::tuple{227, 453, 107, 28}, {468, 440, 72, 14}, {18, 440, 72, 14}})
    s.push_back({"quest button", "quests.png", K::Button,
                 [=](int pw, int ph) {
                   Rect o = quests(pw, ph);
                   return Rect{o.x + dx, o.y + dy, w, h};
                 },
                 quests});
  for (int i = 0; i < 9; ++i)
    s.push_back({"quest line", "quests.png", K::Row,
                 [=](int pw, int ph) {
                   Rect o = quests(pw, ph);
                   return Rect{o.x + 24, o.y + 261 + 18 * i, 520, 16};
                 },
                 quests});
  s.push_back({"quest text", "quests.png", K::Row,
               [=](int pw, int ph) {
                 Rect o = quests(pw, ph);
                 return Rect{o.x + 24, o.y + 60, 520, 180};
               },
               quests});
  // Trade rows and their buy and sell buttons.
  for (int r = 0; r < 8; ++r) {
    s.push_back({"trade buy", "trade.png", K::Button,
                 [=](int w, int h) {
                   Rect o = centred619(w, h);
                   return Rect{o.x + w - 107, o.y + 7 + 57 * r, 50, 48};
                 },
                 centred619});
    s.push_back({"trade sell", "trade.png", K::Button,
                 [=](int w, int h) {
                   Rect o = centred619(w, h);
                   return Rect{o.x + w - 57, o.y + 7 + 57 * r, 50, 48};
                 },
                 centred619});
    s.push_back({"trade item", "trade.png", K::Slot,
                 [=](int w, int h) {
                   Rect o = centred619(w, h);
                   return Rect{o.x + 7, o.y + 57 * r + 9, 48, 48};
                 },
                 centred619});
    s.push_back({"trade text", "trade.png", K::Row,
                 [=](int w, int h) {
                   Rect o = centred619(w, h);
                   return Rect{o.x + 56, o.y + 57 * r + 15, 200, 32};
                 },
                 centred619});
  }
  s.push_back({"trade close", "trade.png", K::Button,
               [=](int w, int h) {
                 Rect o = centred619(w, h);
                 return Rect{o.x + 315, o.y + 479, 108, 19};
               },
               centred619});
  // Guild information.
  for (int top : {79, 106, 134, 162, 189, 249, 360, 277, 305, 333, 388, 419, 457})
    s.push_back({"guild button", "guildinfo.png", K::Button,
                 [=](int w, int h) {
                   Rect o = centred619(w, h);
                   return Rect{o.x + 386, o.y + top, 107, 18};
                 },
                 centred619});
  for (int i = 0; i < 20; ++i)
    s.push_back({"guild member", "guildinfo.png", K::Row,
                 [=](int w, int h) {
                   Rect o = centred619(w, h);
                   return Rect{o.x + 25, o.y + 63 + 20 * i, 180, 16};
                 },
                 centred619});
  for (int i = 0; i < 10; ++i)
    s.push_back({"guild list A", "guildinfo.png", K::Row,
                 [=](int w, int h) {
                   Rect o = centred619(w, h);
                   return Rect{o.x + 230, o.y + 67 + 20 * i, 140, 16};
                 },
                 centred619});
  // The second list starts inside the first; its last rows would fall on
  // the guild look, so only the rows above it are drawn as rows.
  for (int i = 0; i < 7; ++i)
    s.push_back({"guild list B", "guildinfo.png", K::Row,
                 [=](int w, int h) {
                   Rect o = centred619(w, h);
                   return Rect{o.x + 230, o.y + 228 + 20 * i, 140, 16};
                 },
                 centred619});
  s.push_back({"guild sprite", "guildinfo.png", K::Slot,
               [=](int w, int h) {
                 Rect o = centred619(w, h);
                 return Rect{o.x + 231, o.y + 375, 48, 48};
               },
               centred619});
  for (int dy : {426, 444})
    s.push_back({"guild silver and hall", "guildinfo.png", K::Row,
                 [=](int w, int h) {
                   Rect o = centred619(w, h);
                   return Rect{o.x + 232, o.y + dy, 140, 16};
                 },
                 centred619});
  // Options.
  for (int dy : {56, 82, 104, 127, 150})
    s.push_back({"option", "options.png", K::Check,
                 [=](int w, int h) {
                   Rect o = centred619(w, h);
                   return Rect{o.x + 29, o.y + dy, 200, 18};
                 },
                 centred619});
  s.push_back({"options close", "options.png", K::Button,
               [=](int w, int h) {
                 Rect o = centred619(w, h);
                 return Rect{o.x + 273, o.y + 191, 77, 19};
               },
               centred619});
  // Player information.
  auto info = [](int w, int h) { return At(800 - w, 571 - h); };
  for (int dx : {21, 137})
    s.push_back({"player info button", "playerinfo.png", K::Button,
                 [=](int w, int h) {
                   Rect o = info(w, h);
                   return Rect{o.x + dx, o.y + 318, 107, 25};
                 },
                 info});
  for (int k = 0; k < 4; ++k)
    s.push_back({"player info item", "playerinfo.png", K::Slot,
                 [=](int w, int h) {
                   Rect o = info(w, h);
                   return Rect{o.x + 23 + 48 * k, o.y + 265, 48, 48};
                 },
                 info});
  s.push_back({"player info sprite", "playerinfo.png", K::Slot,
               [=](int w, int h) {
                 Rect o = info(w, h);
                 return Rect{o.x + 37, o.y + 60, 48, 48};
               },
               info});
  for (auto [dx, dy, ww, hh] :
       {std::tuple{28, 20, 200, 16}, {31, 143, 194, 16}, {31, 173, 194, 32}})
    s.push_back({"player info text", "playerinfo.png", K::Row,
                 [=](int w, int h) {
                   Rect o = info(w, h);
                   return Rect{o.x + dx, o.y + dy, ww, hh};
                 },
                 info});
  // Invitation prompt.
  auto invite = [](int w, int) { return At((800 - w) / 2, 30); };
  for (int y : {96, 121})
    s.push_back({"invite button", "joinreject.png", K::Button,
                 [=](int w, int) {
                   return Rect{(800 - w) / 2 + 47, y, 105, 20};
                 },
                 invite});
  // Blocking dialogs: yes / OK and no / Cancel.
  for (const char* f : {"confirm.png", "input.png"}) {
    auto dlg = [](int w, int h) { return At(400 - w / 2, 298 - h / 2); };
    s.push_back({"dialog yes", f, K::Button,
                 [=](int w, int h) {
                   Rect o = dlg(w, h);
                   return Rect{o.x + 96, o.y + 90, 96, 17};
                 },
                 dlg});
    s.push_back({"dialog no", f, K::Button,
                 [=](int w, int h) {
                   Rect o = dlg(w, h);
                   return Rect{o.x + 207, o.y + 90, 95, 17};
                 },
                 dlg});
  }
  s.push_back({"typed text", "input.png", K::Field,
               [](int w, int h) {
                 return Rect{400 - w / 2 + 100, 298 - h / 2 + 40, 200, 16};
               },
               [](int w, int h) { return At(400 - w / 2, 298 - h / 2); }});
  // Paged viewer rows: every line n at top + (n - viewerTop + 1) * mid.
  s.push_back({"viewer row", "infobar-mid.png", K::Row,
               [](int w, int h) {
                 return Rect{10, 2, 400, h - 4};
               },
               [](int, int) { return At(0, 0); }});
  return s;
}

TEST_F(InterfacePictures, EveryPositionLandsOnAPaintedControl) {
  for (const Spot& spot : Spots()) {
    SCOPED_TRACE(std::string(spot.what) + " in " + spot.file);
    int w = W(spot.file), h = H(spot.file);
    Rect screen = spot.screen(w, h), origin = spot.origin(w, h);
    Rect local{screen.x - origin.x, screen.y - origin.y, screen.w, screen.h};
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
    if (spot.kind != K::Button && spot.kind != K::Check) continue;
    // A readable label: present, fits, and actually painted inside the control.
    EXPECT_FALSE(hit->label.empty());
    EXPECT_LE(TextWidth(hit->label, 1), hit->rect.w);
    int ink = 0;
    const Image& img = Get(spot.file);
    for (int y = hit->rect.y; y < hit->rect.y + hit->rect.h; ++y)
      for (int x = hit->rect.x; x < hit->rect.x + hit->rect.w; ++x)
        if (img.at(x, y) == LABEL_INK) ++ink;
    EXPECT_GE(ink, 8) << hit->label;
  }
}

TEST_F(InterfacePictures, HoverPicturesLightTheirButtonsInPlace) {
  struct Case {
    const char* file;
    Rect button;
  } cases[] = {
      {"intro_login_ro.png", {54, 338, 93, 44}},     {"intro_create_ro.png", {169, 338, 119, 44}},
      {"intro_credits_ro.png", {513, 338, 121, 44}}, {"intro_quit_ro.png", {648, 338, 72, 44}},
      {"logon_login_ro.png", {433, 273, 60, 32}},    {"logon_cancel_ro.png", {522, 273, 81, 32}},
      {"create_create_ro.png", {464, 271, 80, 37}},  {"create_cancel_ro.png", {563, 271, 80, 37}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const HoverPicture* hover = nullptr;
    for (const HoverPicture& h : HoverPictures())
      if (h.file == c.file) hover = &h;
    ASSERT_NE(hover, nullptr);
    const Image& img = Get(c.file);
    ASSERT_EQ(img.width(), hover->rect.w);
    ASSERT_EQ(img.height(), hover->rect.h);
    // Drawn at its position it stays inside the button it lights.
    EXPECT_GE(hover->rect.x, c.button.x);
    EXPECT_GE(hover->rect.y, c.button.y);
    EXPECT_LE(hover->rect.x + hover->rect.w, c.button.x + c.button.w);
    EXPECT_LE(hover->rect.y + hover->rect.h, c.button.y + c.button.h);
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
