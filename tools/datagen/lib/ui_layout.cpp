/*
 * Builds the list of interface pictures with their sizes and the rectangles of their controls, and
 * the list of hover highlights. Build calls one layout function per picture that has controls of
 * its own; these take clickable buttons from the client's shared table through Table and place
 * rows and slots by hand. Both lists are made on first use and then kept unchanged, so references
 * and pointers to them stay valid. The picture painter reads sizes and controls from here, so a
 * change in this list changes the painted result.
 */
#include "ui_layout.h"

#include <algorithm>

#include "common/geometry.h"
#include "common/interface_layout.h"

namespace arx::datagen {

namespace {

using K = ControlKind;
using A = ButtonAction;

// A button of the client's layout table, in a picture `width` by `height`
// pixels, cut to the part that lies on the picture.
Control Table(A action, int width, int height, int index = 0) {
  // The result is dereferenced at once, so every action and index passed in must have an entry in
  // the layout table.
  const LayoutButton* b = FindLayoutButton(action, index);
  Rect r = ButtonInPicture(*b, width);
  // Clips the rectangle to the picture. For a width of 32, x -10 with w 42 becomes x 0 and w 32.
  // The far edges are computed from the old r, because the braced value is complete before it is
  // assigned. A button wholly outside would end up with a zero or negative size.
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  r = {x0, y0, std::min(r.x + r.w, width) - x0, std::min(r.y + r.h, height) - y0};
  // Looks without a case of their own stay plain buttons.
  K kind = K::Button;
  switch (b->look) {
    case ButtonLook::FIELD:
      kind = K::Field;
      break;
    case ButtonLook::CHECK:
      kind = K::Check;
      break;
    case ButtonLook::SLOT:
      kind = K::Slot;
      break;
    case ButtonLook::EMBLEM:
      kind = K::Emblem;
      break;
    default:
      break;
  }
  return {r, kind, std::string(b->label)};
}

// For full-screen pictures. The single number here is the index, not a width; the width and height
// form needs both sizes.
Control Table(A action, int index = 0) { return Table(action, SCREEN_WIDTH, SCREEN_HEIGHT, index); }

Picture Screen(std::string file, std::string title, std::vector<Control> controls) {
  return {std::move(file), SCREEN_WIDTH, SCREEN_HEIGHT, std::move(title), std::move(controls)};
}

Control Field(int x, int y, int w, int h, std::string label) {
  return {{x, y, w, h}, K::Field, std::move(label)};
}
Control Row(int x, int y, int w, int h) { return {{x, y, w, h}, K::Row, ""}; }
Control Slot(int x, int y, std::string label = "") {
  return {{x, y, TILE_SIZE, TILE_SIZE}, K::Slot, std::move(label)};
}

std::vector<Control> Intro() {
  return {Table(A::INTRO_LOGON), Table(A::INTRO_CREATE), Table(A::INTRO_CREDITS),
          Table(A::INTRO_QUIT), Table(A::INTRO_EMBLEM)};
}

std::vector<Control> Logon() {
  return {Table(A::LOGON_NAME), Table(A::LOGON_PASSWORD), Table(A::LOGON_LOGIN),
          Table(A::LOGON_CANCEL)};
}

// Each row starts 4 pixels left of its class name and 2 above it, so the text sits inside the
// stripe. The last of the 11 rows begins at y 273 and ends before 293.
std::vector<Control> Create() {
  std::vector<Control> c = {Table(A::CREATE_NAME), Table(A::CREATE_PASSWORD),
                            Table(A::CREATE_PASSWORD_AGAIN), Table(A::CREATE_CREATE),
                            Table(A::CREATE_CANCEL)};
  // Class names are written at (143, 75 + 20 i); clicks count up to y 300.
  for (int i = 0; i < 11; ++i) c.push_back(Row(139, 73 + 20 * i, 132, 20));
  return c;
}

// The grid of 4 by 8 slots touches edge to edge at 48 pixels and ends at x 215 and y 452. That
// leaves the strip below it for the quick-bind buttons, which are told apart by index k.
std::vector<Control> InventoryLeft(int w, int h) {
  std::vector<Control> c = {Row(18, 16, 204, 38)};
  for (int r = 0; r < 8; ++r)
    for (int col = 0; col < 4; ++col) c.push_back(Slot(23 + 48 * col, 68 + 48 * r));
  for (int k = 0; k < 4; ++k) c.push_back(Table(A::QUICK_BIND, w, h, k));
  return c;
}

std::vector<Control> InventoryRight(int w, int h) {
  return {Slot(83, 66, "Head"),           Slot(18, 131, "Hand"),
          Slot(83, 131, "Body"),          Slot(149, 131, "Shield"),
          Slot(83, 198, "Feet"),          Table(A::INVENTORY_USE, w, h),
          Table(A::INVENTORY_DROP, w, h), Table(A::INVENTORY_DESTROY, w, h),
          Table(A::INVENTORY_CLOSE, w, h)};
}

std::vector<Control> Status() {
  // Turns a screen position into one inside the status picture, which sits at the right edge of
  // the screen. On a screen 800 wide this is 707 - 700 = 7, and the 90-pixel bar ends at 97 of
  // 100.
  int left = 707 - (SCREEN_WIDTH - STATUS_WIDTH);
  return {{{left, 4, BAR_WIDTH, BAR_HEIGHT}, K::Trough, ""},
          {{left, 24, BAR_WIDTH, BAR_HEIGHT}, K::Trough, ""},
          {{left, 44, BAR_WIDTH, BAR_HEIGHT}, K::Trough, ""}};
}

std::vector<Control> Sidebar(int w, int h) {
  std::vector<Control> c = {Table(A::SIDEBAR_INVENTORY, w, h), Table(A::SIDEBAR_GUILD, w, h),
                            Table(A::SIDEBAR_REST, w, h)};
  // The quick slots reach into the world view; the bar shows the part that
  // lies on it.
  for (int k = 0; k < 4; ++k) c.push_back(Table(A::QUICK_SLOT, w, h, k));
  return c;
}

std::vector<Control> BottomBar(int w, int h) {
  return {Table(A::BOTTOM_MENU, w, h), Table(A::BOTTOM_SKILLS, w, h),
          Table(A::BOTTOM_USE_SKILL, w, h), Table(A::BOTTOM_MAXIMISE, w, h),
          Table(A::BOTTOM_MINIMISE, w, h)};
}

std::vector<Control> Menu(int w, int h) {
  std::vector<Control> c;
  for (A a :
       {A::MENU_INVENTORY, A::MENU_CHAT_BOX, A::MENU_STATS, A::MENU_OPTIONS, A::MENU_REST,
        A::MENU_PURSE, A::MENU_GIVE_SILVER, A::MENU_NEW_GUILD, A::MENU_GUILD_LIST, A::MENU_QUIT})
    c.push_back(Table(a, w, h));
  return c;
}

std::vector<Control> Quests(int w, int h) {
  std::vector<Control> c = {Row(20, 56, 528, 192)};
  // Nine rows of 18 pixels run from y 260 to 422, below the text box that ends at 248.
  for (int i = 0; i < 9; ++i) c.push_back(Row(22, 260 + 18 * i, 526, 18));
  for (A a : {A::QUESTS_CLOSE, A::QUESTS_DOWN, A::QUESTS_UP}) c.push_back(Table(a, w, h));
  return c;
}

std::vector<Control> Trade(int w, int h) {
  std::vector<Control> c;
  // Eight offers, 57 pixels apart. The row's width follows the picture: at 480 it is 316 and ends
  // at x 370, which leaves 110 pixels for the buy and sell buttons. Their index r must match the
  // offer's row.
  for (int r = 0; r < 8; ++r) {
    c.push_back(Slot(7, 9 + 57 * r));
    c.push_back(Row(54, 7 + 57 * r, w - 164, 48));
    c.push_back(Table(A::TRADE_BUY, w, h, r));
    c.push_back(Table(A::TRADE_SELL, w, h, r));
  }
  c.push_back(Table(A::TRADE_CLOSE, w, h));
  return c;
}

std::vector<Control> GuildInfo(int w, int h) {
  std::vector<Control> c = {Row(20, 17, 190, 22)};
  // Twenty member rows fill y 62 to 462 in the left column. The right column has 15 rows down to
  // 366, then the slot at 375 and two rows from 424 to 460, so adding a row on either side soon
  // runs into something.
  for (int i = 0; i < 20; ++i) c.push_back(Row(23, 62 + 20 * i, 188, 20));
  // Both relation lists share one striped column.
  for (int i = 0; i < 15; ++i) c.push_back(Row(226, 66 + 20 * i, 152, 20));
  c.push_back(Slot(231, 375));
  c.push_back(Row(228, 424, 152, 18));
  c.push_back(Row(228, 442, 152, 18));
  for (A a : {A::GUILD_PROMOTE, A::GUILD_DEMOTE, A::GUILD_KICK, A::GUILD_DISBAND, A::GUILD_LEAVE,
              A::GUILD_DEPOSIT, A::GUILD_BUY_HALL, A::GUILD_ADD_ALLY, A::GUILD_ADD_RIVAL,
              A::GUILD_END_PACT, A::GUILD_BUY_SPRITE, A::GUILD_SELL_HALL, A::GUILD_CLOSE})
    c.push_back(Table(a, w, h));
  return c;
}

std::vector<Control> Options(int w, int h) {
  std::vector<Control> c;
  for (A a : {A::OPTION_SOUND, A::OPTION_MUSIC, A::OPTION_SKY, A::OPTION_NIGHT,
              A::OPTION_SAVE_PASSWORD, A::OPTIONS_CLOSE})
    c.push_back(Table(a, w, h));
  return c;
}

std::vector<Control> PlayerInfo(int w, int h) {
  std::vector<Control> c = {Row(24, 16, 216, 22), Slot(37, 60), Row(27, 139, 210, 20),
                            Row(27, 169, 210, 74)};
  for (int i = 0; i < 4; ++i) c.push_back(Slot(23 + 48 * i, 265));
  c.push_back(Table(A::PLAYER_INFO_INVITE, w, h));
  c.push_back(Table(A::PLAYER_INFO_CLOSE, w, h));
  return c;
}

std::vector<Control> Confirm(int w, int h) {
  return {Row(10, 14, 380, 40), Table(A::CONFIRM_YES, w, h), Table(A::CONFIRM_NO, w, h)};
}

std::vector<Control> Input(int w, int h) {
  // Controls are painted in list order, so the text field has to follow the row it partly covers.
  return {Row(10, 14, 380, 40), Field(50, 37, 300, 20, ""), Table(A::INPUT_OK, w, h),
          Table(A::INPUT_CANCEL, w, h)};
}

// A picture whose controls depend on its size.
Picture Sized(std::string file, int w, int h, std::string title,
              std::vector<Control> (*controls)(int, int)) {
  // The same size goes into the picture and its layout function, which keeps the clipping in Table
  // in step with the real picture.
  return {std::move(file), w, h, std::move(title), controls(w, h)};
}

std::vector<Control> JoinReject(int w, int h) {
  return {Table(A::INVITE_JOIN, w, h), Table(A::INVITE_REJECT, w, h)};
}

// The file names also serve as keys: the painter picks its routine by them, and a name it does not
// know gets the plain panel. Renaming a picture here therefore means changing the name there too.
std::vector<Picture> Build() {
  return {
      Screen("intro.png", "", Intro()),
      Screen("logon.png", "Enter the realm", Logon()),
      Screen("create.png", "Create a hero", Create()),
      Screen("credits.png", "Credits", {}),
      Screen("loading.png", "", {}),
      Sized("inventory-left.png", 240, 480, "", InventoryLeft),
      Sized("inventory-right.png", 216, 480, "Equipment", InventoryRight),
      {"status.png", STATUS_WIDTH, STATUS_HEIGHT, "", Status()},
      Sized("sidebar.png", SIDEBAR_WIDTH, VIEW_HEIGHT - STATUS_HEIGHT, "", Sidebar),
      Sized("bottombar.png", SCREEN_WIDTH, SCREEN_HEIGHT - VIEW_HEIGHT, "", BottomBar),
      Sized("menu.png", 136, 310, "", Menu),
      {"skillmenu.png", 150, 18, "", {Row(0, 0, 150, 18)}},
      {"skilldraw.png", 300, 300, "", {}},
      Sized("quests.png", 564, 492, "Quest Log", Quests),
      Sized("trade.png", 480, 506, "", Trade),
      Sized("guildinfo.png", 512, 490, "", GuildInfo),
      Sized("options.png", 368, 224, "Options", Options),
      {"optionyes.png", 14, 13, "", {}},
      Sized("playerinfo.png", 264, 356, "", PlayerInfo),
      Sized("joinreject.png", 220, 124, "", JoinReject),
      {"infobar-top.png", 440, INFOBAR_ROW, "", {}},
      {"infobar-mid.png", 440, INFOBAR_ROW, "", {Row(0, 0, 440, INFOBAR_ROW)}},
      {"infobar-bottom.png", 440, 26, "", {}},
      Sized("confirm.png", 400, 124, "", Confirm),
      Sized("input.png", 400, 124, "", Input),
      {"hp.png", BAR_WIDTH, BAR_HEIGHT, "", {}},
      {"mp.png", BAR_WIDTH, BAR_HEIGHT, "", {}},
      {"exp.png", BAR_WIDTH, BAR_HEIGHT, "", {}},
      {"eqitem.png", TILE_SIZE, TILE_SIZE, "", {}},
      {"cursor.png", CURSOR_WIDTH, CURSOR_HEIGHT, "", {}},
      {"night.png", VIEW_WIDTH, VIEW_HEIGHT, "", {}},
  };
}

}  // namespace

// The static is filled once, on the first call. FindPicture hands out pointers into this vector,
// so it must never be changed or rebuilt.
const std::vector<Picture>& InterfacePictures() {
  static const std::vector<Picture> pictures = Build();
  return pictures;
}

const std::vector<HoverPicture>& HoverPictures() {
  // Each sits inside its button's hit rectangle at the position the client
  // draws it.
  static const std::vector<HoverPicture> hovers = [] {
    std::vector<HoverPicture> list;
    for (const LayoutButton& b : LAYOUT_BUTTONS) {
      const Hover& h = b.hover;
      // Buttons with an empty hover file have no highlight and add nothing to the list.
      if (!h.file.empty())
        list.push_back(
            {std::string(h.file), std::string(PanelFile(b.panel)), {h.x, h.y, h.w, h.h}});
    }
    return list;
  }();
  return hovers;
}

// A linear search that returns the first match, so file names should be unique. The pointer
// belongs to the static list and must not be freed.
const Picture* FindPicture(const std::string& file) {
  for (const Picture& p : InterfacePictures())
    if (p.file == file) return &p;
  return nullptr;
}

}  // namespace arx::datagen
