#include "ui_layout.h"

#include "common/geometry.h"

namespace arx::datagen {

namespace {

using K = ControlKind;

Picture Screen(std::string file, std::string title, std::vector<Control> controls) {
  return {std::move(file), SCREEN_WIDTH, SCREEN_HEIGHT, std::move(title), std::move(controls)};
}

Control Button(int x, int y, int w, int h, std::string label) {
  return {{x, y, w, h}, K::Button, std::move(label)};
}
Control Field(int x, int y, int w, int h, std::string label) {
  return {{x, y, w, h}, K::Field, std::move(label)};
}
Control Row(int x, int y, int w, int h) { return {{x, y, w, h}, K::Row, ""}; }
Control Slot(int x, int y, std::string label = "") {
  return {{x, y, TILE_SIZE, TILE_SIZE}, K::Slot, std::move(label)};
}

std::vector<Control> Intro() {
  return {Button(54, 338, 93, 44, "Log In"),
          Button(169, 338, 119, 44, "New Hero"),
          Button(513, 338, 121, 44, "Credits"),
          Button(648, 338, 72, 44, "Quit"),
          {{634, 84, 36, 39}, K::Emblem, ""}};
}

std::vector<Control> Logon() {
  return {Field(340, 162, 220, 22, "Name"), Field(340, 201, 220, 22, "Password"),
          Button(433, 273, 60, 32, "Login"), Button(522, 273, 81, 32, "Cancel")};
}

std::vector<Control> Create() {
  std::vector<Control> c = {Field(413, 120, 220, 22, "Name"), Field(413, 161, 220, 22, "Password"),
                            Field(413, 234, 220, 22, "Again"), Button(464, 271, 80, 37, "Create"),
                            Button(563, 271, 80, 37, "Cancel")};
  // Class names are written at (143, 75 + 20 i); clicks count up to y 300.
  for (int i = 0; i < 11; ++i) c.push_back(Row(139, 73 + 20 * i, 132, 20));
  return c;
}

std::vector<Control> InventoryLeft() {
  std::vector<Control> c = {Row(18, 16, 204, 38)};
  for (int r = 0; r < 8; ++r)
    for (int col = 0; col < 4; ++col) c.push_back(Slot(23 + 48 * col, 68 + 48 * r));
  for (int k = 0; k < 4; ++k) c.push_back(Button(89 + 33 * k, 462, 28, 11, std::to_string(k + 1)));
  return c;
}

std::vector<Control> InventoryRight() {
  return {Slot(83, 66, "Head"),
          Slot(18, 131, "Hand"),
          Slot(83, 131, "Body"),
          Slot(149, 131, "Shield"),
          Slot(83, 198, "Feet"),
          Button(55, 280, 106, 18, "Use"),
          Button(55, 303, 106, 18, "Drop"),
          Button(55, 326, 106, 18, "Destroy"),
          Button(55, 438, 106, 18, "Close")};
}

std::vector<Control> Status() {
  int left = 707 - (SCREEN_WIDTH - STATUS_WIDTH);
  return {{{left, 4, BAR_WIDTH, BAR_HEIGHT}, K::Trough, ""},
          {{left, 24, BAR_WIDTH, BAR_HEIGHT}, K::Trough, ""},
          {{left, 44, BAR_WIDTH, BAR_HEIGHT}, K::Trough, ""}};
}

std::vector<Control> Sidebar() {
  std::vector<Control> c = {Button(0, 0, SIDEBAR_WIDTH, 32, "Items"),
                            Button(0, 32, SIDEBAR_WIDTH, 32, "Guild"),
                            Button(0, 64, SIDEBAR_WIDTH, 32, "Rest")};
  // The quick slots reach 16 pixels into the world view; the bar shows the
  // part that lies on it.
  for (int k = 0; k < 4; ++k)
    c.push_back({{0, 96 + 48 * k, SIDEBAR_WIDTH, TILE_SIZE}, K::Slot, std::to_string(k + 1)});
  return c;
}

std::vector<Control> BottomBar() {
  return {Button(0, 0, 50, 20, "Menu"), Button(51, 0, 49, 20, "Skills"),
          Button(101, 0, 69, 20, "Use"), Button(173, 0, 16, 20, "+"), Button(192, 0, 16, 20, "_")};
}

std::vector<Control> Menu(int width) {
  const int tops[] = {14, 42, 73, 104, 134, 164, 191, 219, 247, 279};
  const char* labels[] = {"Inventory", "Chat Box",    "Stats",     "Options",    "Rest",
                          "Purse",     "Give Silver", "New Guild", "Guild List", "Quit"};
  std::vector<Control> c;
  for (int i = 0; i < 10; ++i) c.push_back(Button(0, tops[i], width, 23, labels[i]));
  return c;
}

std::vector<Control> Quests() {
  std::vector<Control> c = {Row(20, 56, 528, 192)};
  for (int i = 0; i < 9; ++i) c.push_back(Row(22, 260 + 18 * i, 526, 18));
  c.push_back(Button(227, 453, 107, 28, "Close"));
  c.push_back(Button(468, 440, 72, 14, "Down"));
  c.push_back(Button(18, 440, 72, 14, "Up"));
  return c;
}

std::vector<Control> Trade(int width) {
  std::vector<Control> c;
  for (int r = 0; r < 8; ++r) {
    c.push_back(Slot(7, 9 + 57 * r));
    c.push_back(Row(54, 7 + 57 * r, width - 164, 48));
    c.push_back(Button(width - 107, 7 + 57 * r, 50, 48, "Buy"));
    c.push_back(Button(width - 57, 7 + 57 * r, 50, 48, "Sell"));
  }
  c.push_back(Button(315, 479, 108, 19, "Close"));
  return c;
}

std::vector<Control> GuildInfo() {
  std::vector<Control> c = {Row(20, 17, 190, 22)};
  for (int i = 0; i < 20; ++i) c.push_back(Row(23, 62 + 20 * i, 188, 20));
  // Both relation lists share one striped column.
  for (int i = 0; i < 15; ++i) c.push_back(Row(226, 66 + 20 * i, 152, 20));
  c.push_back(Slot(231, 375));
  c.push_back(Row(228, 424, 152, 18));
  c.push_back(Row(228, 442, 152, 18));
  const int tops[] = {79, 106, 134, 162, 189, 249, 360, 277, 305, 333, 388, 419, 457};
  const char* labels[] = {"Promote",    "Demote",    "Kick",     "Disband",   "Leave",
                          "Deposit",    "Buy Hall",  "Add Ally", "Add Rival", "End Pact",
                          "Buy Sprite", "Sell Hall", "Close"};
  for (int i = 0; i < 13; ++i) c.push_back(Button(386, tops[i], 107, 18, labels[i]));
  return c;
}

std::vector<Control> Options() {
  const int tops[] = {56, 82, 104, 127, 150};
  const char* labels[] = {"Sound effects", "Music", "Drifting sky", "Night", "Save password"};
  std::vector<Control> c;
  for (int i = 0; i < 5; ++i) c.push_back({{29, tops[i], 200, 18}, K::Check, labels[i]});
  c.push_back(Button(273, 191, 77, 19, "Close"));
  return c;
}

std::vector<Control> PlayerInfo() {
  std::vector<Control> c = {Row(24, 16, 216, 22), Slot(37, 60), Row(27, 139, 210, 20),
                            Row(27, 169, 210, 40)};
  for (int i = 0; i < 4; ++i) c.push_back(Slot(23 + 48 * i, 265));
  c.push_back(Button(21, 318, 107, 25, "Invite"));
  c.push_back(Button(137, 318, 107, 25, "Close"));
  return c;
}

std::vector<Control> Dialog(const char* yes, const char* no, bool field) {
  std::vector<Control> c = {Row(10, 14, 380, 40)};
  if (field) c.push_back(Field(50, 37, 300, 20, ""));
  c.push_back(Button(96, 90, 96, 17, yes));
  c.push_back(Button(207, 90, 95, 17, no));
  return c;
}

std::vector<Picture> Build() {
  constexpr int MENU_WIDTH = 132;
  constexpr int TRADE_WIDTH = 480;
  return {
      Screen("intro.png", "", Intro()),
      Screen("logon.png", "Enter the realm", Logon()),
      Screen("create.png", "Create a hero", Create()),
      Screen("credits.png", "Credits", {}),
      Screen("loading.png", "", {}),
      {"inventory-left.png", 240, 480, "", InventoryLeft()},
      {"inventory-right.png", 216, 480, "Equipment", InventoryRight()},
      {"status.png", STATUS_WIDTH, STATUS_HEIGHT, "", Status()},
      {"sidebar.png", SIDEBAR_WIDTH, VIEW_HEIGHT - STATUS_HEIGHT, "", Sidebar()},
      {"bottombar.png", SCREEN_WIDTH, SCREEN_HEIGHT - VIEW_HEIGHT, "", BottomBar()},
      {"menu.png", MENU_WIDTH, 310, "", Menu(MENU_WIDTH)},
      {"skillmenu.png", 150, 18, "", {Row(0, 0, 150, 18)}},
      {"skilldraw.png", 300, 300, "", {}},
      {"quests.png", 564, 492, "Quest Log", Quests()},
      {"trade.png", TRADE_WIDTH, 506, "", Trade(TRADE_WIDTH)},
      {"guildinfo.png", 512, 490, "", GuildInfo()},
      {"options.png", 368, 224, "Options", Options()},
      {"optionyes.png", 14, 13, "", {}},
      {"playerinfo.png", 264, 356, "", PlayerInfo()},
      {"joinreject.png",
       220,
       124,
       "",
       {Button(47, 66, 105, 20, "Join"), Button(47, 91, 105, 20, "Reject")}},
      {"infobar-top.png", 440, INFOBAR_ROW, "", {}},
      {"infobar-mid.png", 440, INFOBAR_ROW, "", {Row(0, 0, 440, INFOBAR_ROW)}},
      {"infobar-bottom.png", 440, 26, "", {}},
      {"confirm.png", 400, 124, "", Dialog("Yes", "No", false)},
      {"input.png", 400, 124, "", Dialog("OK", "Cancel", true)},
      {"hp.png", BAR_WIDTH, BAR_HEIGHT, "", {}},
      {"mp.png", BAR_WIDTH, BAR_HEIGHT, "", {}},
      {"exp.png", BAR_WIDTH, BAR_HEIGHT, "", {}},
      {"eqitem.png", TILE_SIZE, TILE_SIZE, "", {}},
      {"cursor.png", CURSOR_WIDTH, CURSOR_HEIGHT, "", {}},
      {"night.png", VIEW_WIDTH, VIEW_HEIGHT, "", {}},
  };
}

}  // namespace

const std::vector<Picture>& InterfacePictures() {
  static const std::vector<Picture> pictures = Build();
  return pictures;
}

const std::vector<HoverPicture>& HoverPictures() {
  // Each sits inside its button's hit rectangle at the position the client
  // draws it.
  static const std::vector<HoverPicture> hovers = {
      {"intro_login_ro.png", "intro.png", {63, 344, 75, 32}},
      {"intro_create_ro.png", "intro.png", {175, 346, 107, 28}},
      {"intro_credits_ro.png", "intro.png", {527, 345, 93, 30}},
      {"intro_quit_ro.png", "intro.png", {655, 345, 58, 30}},
      {"erg.png", "intro.png", {516, 67, 172, 72}},
      {"logon_login_ro.png", "logon.png", {444, 275, 38, 28}},
      {"logon_cancel_ro.png", "logon.png", {527, 276, 71, 24}},
      {"create_create_ro.png", "create.png", {477, 276, 54, 27}},
      {"create_cancel_ro.png", "create.png", {569, 276, 68, 27}},
  };
  return hovers;
}

const Picture* FindPicture(const std::string& file) {
  for (const Picture& p : InterfacePictures())
    if (p.file == file) return &p;
  return nullptr;
}

}  // namespace arx::datagen
