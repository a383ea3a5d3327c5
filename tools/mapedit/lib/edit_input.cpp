/*
 * Turns the keyboard and mouse state of one frame into changes of the EditorSession. Input is
 * polled, so a press is found by comparing with the held state that the session kept from the call
 * before. Keys run through the KEYS table; the left button goes to UseTool over a map cell and to
 * ClickPanel elsewhere. A paint or erase drag is a stroke begun on press and ended on release,
 * while a rectangle keeps its first corner on press and is filled on release. Map edits go through
 * s.doc; tool, brush, scroll and panel are plain session state.
 */
#include "lib/edit_input.h"

#include <algorithm>

#include "common/cell_kinds.h"
#include "lib/edit_draw.h"
#include "lib/edit_header.h"
#include "platform/keys.h"

namespace arx::mapedit {
namespace {

// The right and bottom edges are outside, so rectangles that touch never both claim a point: x =
// 10 with w = 20 covers 10 to 29.
bool Inside(Rect r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

void ChooseTool(EditorSession& s, Tool tool) {
  s.tool = tool;
  s.Say(std::string("Tool: ") + ToolName(tool) + ".");
}

// Index 5 leaves the tile pair as it was; 0 to 4 are stored as the pair. The tiles panel comes to
// the front because ClickPanel offers the palette and the kind list there.
void ChooseTarget(EditorSession& s, int index) {
  if (index == 5) {
    s.brush.target = Brush::KIND;
  } else {
    s.brush.target = Brush::TILE;
    s.brush.pair = index;
  }
  s.panel = Panel::TILES;
}

// These wrappers give the document's calls the signature that the KEYS table needs, and report
// when there was nothing to do.
void Undo(EditorSession& s, System&) { s.Say(s.doc.Undo() ? "Undone." : "Nothing to undo."); }
void Redo(EditorSession& s, System&) { s.Say(s.doc.Redo() ? "Redone." : "Nothing to redo."); }
void Save(EditorSession& s, System&) { SaveSession(s); }

// The last column or row can still be scrolled to, but not passed: with 10 columns, going 4 right
// from column 8 stops at 9. The inner max keeps the upper bound at 0 for an empty table, since
// std::clamp needs low <= high.
void ScrollPalette(EditorSession& s, int columns, int rows) {
  const CellTable& t = s.tiles.cells;
  s.paletteColumn = std::clamp(s.paletteColumn + columns, 0, std::max(0, t.columns() - 1));
  s.paletteRow = std::clamp(s.paletteRow + rows, 0, std::max(0, t.rows() - 1));
}

void ScrollView(EditorSession& s, int dx, int dy) {
  if (s.zoom != ZOOM_FULL) return;
  // MAP_VIEW_SIZE / ZOOM_FULL is how many cells fit in the view, so at this scroll the last map
  // cell sits at the view's edge.
  const int most = MAP_SIZE - MAP_VIEW_SIZE / ZOOM_FULL;
  s.scrollX = std::clamp(s.scrollX + dx, 0, most);
  s.scrollY = std::clamp(s.scrollY + dy, 0, most);
}

// ScrollView does nothing unless the zoom is already ZOOM_FULL, and it adds to the current scroll.
// Hence the zoom is set and the scroll zeroed first, which makes the hover offset an absolute
// position. Hovering cell (10, 9) asks for scroll (3, 2), putting that cell seven cells into the
// view; hovering column 3 asks for -4, which is clamped to 0. With the pointer off the map the
// view starts at the top left.
void ToggleZoom(EditorSession& s, System&) {
  s.zoom = s.zoom == ZOOM_FULL ? ZOOM_WHOLE : ZOOM_FULL;
  s.scrollX = s.scrollY = 0;
  if (s.zoom == ZOOM_FULL && s.hoverX >= 0) ScrollView(s, s.hoverX - 7, s.hoverY - 7);
}

// Escape closes the help first and leaves the editor alone; with no help showing it asks MayClose
// and sets the quit flag.
void CloseOrQuit(EditorSession& s, System& system) {
  if (s.help) {
    s.help = false;
    return;
  }
  if (MayClose(s, system)) s.quit = true;
}

// clang-format off
const std::vector<KeyBinding> KEYS = {
    {KEY_B, false, "B / P", "paint with the brush", [](EditorSession& s, System&) { ChooseTool(s, Tool::PAINT); }},
    {KEY_P, false, "", "", [](EditorSession& s, System&) { ChooseTool(s, Tool::PAINT); }},
    {KEY_E, false, "E", "erase (tile 0,0 or free ground)", [](EditorSession& s, System&) { ChooseTool(s, Tool::ERASE); }},
    {KEY_F, false, "F", "flood fill", [](EditorSession& s, System&) { ChooseTool(s, Tool::FILL); }},
    {KEY_R, false, "R", "rectangle fill (drag)", [](EditorSession& s, System&) { ChooseTool(s, Tool::RECT); }},
    {KEY_I, false, "I", "pick (eyedropper)", [](EditorSession& s, System&) { ChooseTool(s, Tool::PICK); }},
    {KEY_W, false, "W", "warp: click a cell, type map x y", [](EditorSession& s, System&) { ChooseTool(s, Tool::WARP); }},
    {KEY_V, false, "V", "cell values: click a cell", [](EditorSession& s, System&) { ChooseTool(s, Tool::VALUES); }},
    {KEY_1, false, "1..5", "ground, decoration, animation, overlays", [](EditorSession& s, System&) { ChooseTarget(s, 0); }},
    {KEY_2, false, "", "", [](EditorSession& s, System&) { ChooseTarget(s, 1); }},
    {KEY_3, false, "", "", [](EditorSession& s, System&) { ChooseTarget(s, 2); }},
    {KEY_4, false, "", "", [](EditorSession& s, System&) { ChooseTarget(s, 3); }},
    {KEY_5, false, "", "", [](EditorSession& s, System&) { ChooseTarget(s, 4); }},
    {KEY_K, false, "K / 6", "paint cell kinds", [](EditorSession& s, System&) { ChooseTarget(s, 5); }},
    {KEY_6, false, "", "", [](EditorSession& s, System&) { ChooseTarget(s, 5); }},
    {KEY_G, false, "G", "grid on / off", [](EditorSession& s, System&) { s.grid = !s.grid; }},
    {KEY_T, false, "T", "cell kinds tinted on / off", [](EditorSession& s, System&) { s.kindOverlay = !s.kindOverlay; }},
    {KEY_A, false, "A", "animation on / off", [](EditorSession& s, System&) { s.animate = !s.animate; }},
    {KEY_Z, false, "Z", "zoom: whole map / 1:1", ToggleZoom},
    {KEY_LEFT, false, "arrows", "scroll the map at 1:1", [](EditorSession& s, System&) { ScrollView(s, -1, 0); }},
    {KEY_RIGHT, false, "", "", [](EditorSession& s, System&) { ScrollView(s, 1, 0); }},
    {KEY_UP, false, "", "", [](EditorSession& s, System&) { ScrollView(s, 0, -1); }},
    {KEY_DOWN, false, "", "", [](EditorSession& s, System&) { ScrollView(s, 0, 1); }},
    {KEY_PAGE_UP, false, "PgUp / PgDn", "scroll the palette", [](EditorSession& s, System&) { ScrollPalette(s, 0, -PaletteRows(s) / 2); }},
    {KEY_PAGE_DOWN, false, "", "", [](EditorSession& s, System&) { ScrollPalette(s, 0, PaletteRows(s) / 2); }},
    {KEY_LEFT_BRACKET, false, "[ / ]", "palette columns left / right", [](EditorSession& s, System&) { ScrollPalette(s, -4, 0); }},
    {KEY_RIGHT_BRACKET, false, "", "", [](EditorSession& s, System&) { ScrollPalette(s, 4, 0); }},
    {KEY_TAB, false, "Tab", "side panel: tiles / header", [](EditorSession& s, System&) { s.panel = s.panel == Panel::TILES ? Panel::HEADER : Panel::TILES; }},
    {KEY_Z, true, "Ctrl+Z", "undo", Undo},
    {KEY_Y, true, "Ctrl+Y", "redo", Redo},
    {KEY_S, true, "Ctrl+S", "save (and reload on the server)", Save},
    {KEY_F1, false, "F1", "this help", [](EditorSession& s, System&) { s.help = !s.help; }},
    {KEY_ESCAPE, false, "Esc", "close help / quit", CloseOrQuit},
};
// clang-format on

void AskHeaderField(EditorSession& s, System& system, const HeaderField& field) {
  // A cancelled prompt returns before Edit, so the document is not touched. The setter's message
  // leaves the lambda through the captured error.
  std::string answer;
  if (!system.TextPrompt(field.label,
                         field.label + " (" + field.hint + "):", field.show(s.doc.map()), answer))
    return;
  std::string error;
  s.doc.Edit([&](MapFile& m) { error = field.set(m, answer); });
  if (!error.empty()) s.Say(error, true);
}

// UseTool calls this for the WARP and VALUES tools, so the else branch means VALUES. x and y must
// be a cell of the map, as they index cells directly.
void AskCell(EditorSession& s, System& system, int x, int y) {
  const MapFile& m = s.doc.map();
  const std::string where = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
  std::string initial, answer, error;
  if (s.tool == Tool::WARP) {
    const MapCell& c = m.cells[x][y];
    // The target comes from the header's record but the landing from the cell's values 1 and 2,
    // the places where SetWarp puts them. A cell without a record starts with an empty prompt.
    if (const WarpRecord* w = WarpRecordAt(m, x, y))
      initial = std::to_string(w->target) + " " + std::to_string(c.values[1]) + " " +
                std::to_string(c.values[2]);
    if (!system.TextPrompt("Warp " + where, "Target map, landing x and y (empty removes the warp):",
                           initial, answer))
      return;
    s.doc.Edit([&](MapFile& file) { error = SetWarp(file, x, y, answer); });
  } else {
    // The blank left at the end does no harm, because ParseNumbers skips separators.
    for (int16_t v : m.cells[x][y].values) initial += std::to_string(v) + " ";
    if (!system.TextPrompt("Cell values " + where,
                           "Four numbers (door: 1 0; slow ground: ms):", initial, answer))
      return;
    s.doc.Edit([&](MapFile& file) { error = SetCellValues(file, x, y, answer); });
  }
  if (!error.empty()) s.Say(error, true);
}

// Works on a copy, so the user's chosen tile and kind survive erasing. The target is kept, and
// erasing thus applies to the same layer or to the kinds, as painting would.
Brush EraseBrush(Brush brush) {
  brush.tile = {};
  brush.kind = CELL_KIND_FREE;
  return brush;
}

// The left button on map cell (x, y): pressed this frame or held since.
void UseTool(EditorSession& s, System& system, int x, int y, bool pressed) {
  switch (s.tool) {
    case Tool::PAINT:
    case Tool::ERASE:
      if (pressed) {
        s.doc.BeginStroke();
        s.stroking = true;
      }
      // Runs on each frame the button is held, which is what makes a drag paint; the tools below
      // act on the press alone.
      s.doc.Paint(x, y, s.tool == Tool::PAINT ? s.brush : EraseBrush(s.brush));
      break;
    case Tool::FILL:
      if (pressed) s.doc.FloodFill(x, y, s.brush);
      break;
    case Tool::RECT:
      if (pressed) {
        s.rectDragging = true;
        // Just the first corner is stored here. HandleMouse does the fill on release and passes
        // both corners as they come, unsorted.
        s.rectX = x;
        s.rectY = y;
      }
      break;
    case Tool::PICK:
      if (pressed) {
        s.brush = s.doc.Pick(x, y, s.brush);
        // Picking returns to painting, so the next press uses the picked brush.
        ChooseTool(s, Tool::PAINT);
      }
      break;
    case Tool::WARP:
    case Tool::VALUES:
      if (pressed) AskCell(s, system, x, y);
      break;
  }
}

// Buttons are tested before the content area, and a button's index is its Tool value or target
// index. In the content area the click position is divided by the row or cell size; the guard on
// PANEL_CONTENT_Y and PANEL_X keeps those differences from being negative.
void ClickPanel(EditorSession& s, System& system, int mx, int my) {
  for (int i = 0; i < TOOL_COUNT; ++i)
    if (Inside(ToolButton(i), mx, my)) return ChooseTool(s, static_cast<Tool>(i));
  for (int i = 0; i < 6; ++i)
    if (Inside(TargetButton(i), mx, my)) return ChooseTarget(s, i);
  if (Inside(TabButton(0), mx, my)) s.panel = Panel::TILES;
  if (Inside(TabButton(1), mx, my)) s.panel = Panel::HEADER;
  if (my < PANEL_CONTENT_Y || mx < PANEL_X || mx >= PANEL_X + PANEL_WIDTH) return;
  if (s.panel == Panel::HEADER) {
    const size_t row = static_cast<size_t>((my - PANEL_CONTENT_Y) / HEADER_ROW_HEIGHT);
    if (row < HeaderFields().size()) AskHeaderField(s, system, HeaderFields()[row]);
  } else if (s.brush.target == Brush::KIND) {
    const int kind = (my - PANEL_CONTENT_Y) / KIND_ROW_HEIGHT;
    if (kind < CELL_KINDS) s.brush.kind = kind;
  } else {
    const int size = PaletteCell(s);
    const int c = (mx - PANEL_X) / size, r = (my - PANEL_CONTENT_Y) / size;
    if (c >= PaletteColumns(s) || r >= PaletteRows(s)) return;
    // The scroll offset is added to the clicked cell: with paletteColumn 4, a click in the third
    // visible column (c = 2) means tile column 6.
    const TileRef tile{s.paletteColumn + c, s.paletteRow + r};
    if (s.tiles.cells.At(tile.column, tile.row).empty()) return;
    s.brush.tile = tile;
    // Fill and rectangle use the chosen tile too, so they stay selected; with another tool,
    // choosing a tile means painting.
    if (s.tool != Tool::FILL && s.tool != Tool::RECT) s.tool = Tool::PAINT;
  }
}

void HandleKeys(EditorSession& s, Keyboard& keyboard, System& system) {
  const bool ctrl = keyboard.Held(KEY_LEFT_CTRL) || keyboard.Held(KEY_RIGHT_CTRL);
  // The whole keyboard is compared and stored before a binding runs, so one press triggers once
  // however long the key is held. Key codes in KEYS must be below 256 to index this array.
  bool pressed[256] = {};
  for (int code = 0; code < 256; ++code) {
    const bool held = keyboard.Held(code);
    pressed[code] = held && !s.keysHeld[code];
    s.keysHeld[code] = held;
  }
  for (const KeyBinding& k : KEYS) {
    // Ctrl must match exactly: Ctrl+Z is undo and does not also toggle the zoom that plain Z does.
    if (!pressed[k.key] || k.ctrl != ctrl) continue;
    // While help is up only its own keys act.
    if (s.help && k.key != KEY_F1 && k.key != KEY_ESCAPE) continue;
    k.run(s, system);
  }
}

void HandleMouse(EditorSession& s, Mouse& mouse, System& system) {
  const int mx = mouse.X(), my = mouse.Y();
  const bool left = mouse.Held(MouseButton::Left), right = mouse.Held(MouseButton::Right);
  const bool leftPressed = left && !s.leftWasHeld, rightPressed = right && !s.rightWasHeld;
  const bool leftReleased = !left && s.leftWasHeld;
  // Stored ahead of the early return for help, so the click that closes it is not taken for a new
  // press on the next frame.
  s.leftWasHeld = left;
  s.rightWasHeld = right;
  int x = -1, y = -1;
  // Both become -1 off the map, and x >= 0 is the test for "over a cell" from here on, as in
  // ToggleZoom.
  if (!CellAtPoint(s, mx, my, x, y)) x = y = -1;
  s.hoverX = x;
  s.hoverY = y;
  if (s.help) {
    if (leftPressed) s.help = false;
    return;
  }
  if (leftReleased) {
    // A stroke ends wherever the button is released, but a rectangle released off the map is
    // dropped without filling.
    if (s.stroking) s.doc.EndStroke();
    s.stroking = false;
    if (s.rectDragging && x >= 0) s.doc.FillRect(s.rectX, s.rectY, x, y, s.brush);
    s.rectDragging = false;
  }
  if (x >= 0) {
    if (left) UseTool(s, system, x, y, leftPressed);
    // The right button picks without changing the tool, unlike the PICK tool.
    if (rightPressed) s.brush = s.doc.Pick(x, y, s.brush);
  } else if (leftPressed) {
    ClickPanel(s, system, mx, my);
  }
}

}  // namespace

// Lists the bindings for display: entries with an empty key text, such as P or the second arrow
// key, work in HandleKeys but are left out here, as a neighbour's text covers them.
const std::vector<KeyBinding>& KeyBindings() {
  static const std::vector<KeyBinding> listed = [] {
    std::vector<KeyBinding> out;
    for (const KeyBinding& k : KEYS)
      if (k.keys[0] != '\0') out.push_back(k);
    return out;
  }();
  return listed;
}

// Asks just when there are unsaved changes. A yes lets the caller close; nothing is saved here.
bool MayClose(EditorSession& s, System& system) {
  if (!s.doc.dirty()) return true;
  return system.AskYesNoBox("Unsaved changes", "Map " + std::to_string(s.mapNumber) +
                                                   " has unsaved changes. Close and lose them?");
}

// Keys go first, so a tool or zoom changed in this frame already applies to the mouse, and
// ToggleZoom sees the hover cell of the frame before.
void HandleInput(EditorSession& s, Keyboard& keyboard, Mouse& mouse, System& system) {
  HandleKeys(s, keyboard, system);
  HandleMouse(s, mouse, system);
}

}  // namespace arx::mapedit
