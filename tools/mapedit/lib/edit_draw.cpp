/*
 * Draws the whole editor window from the session: map, side panel, status lines and, on request,
 * the help box, later parts over earlier ones. The session is only read; what lasts between frames
 * is the MapPicture, which holds the map painted at full size and is repainted when the document's
 * revision or the animation phase changes. Marks, grid and panel are drawn afresh each time. The
 * button rectangles come from functions at the end of the code, which the panel drawing calls too,
 * so a button's place is set in one spot.
 */
#include "lib/edit_draw.h"

#include <algorithm>
#include <string>

#include "common/cell_kinds.h"
#include "common/geometry.h"
#include "common/map_cell_draw.h"
#include "lib/edit_header.h"
#include "lib/edit_input.h"

namespace arx::mapedit {
namespace {

constexpr Pixel BACKGROUND = Rgb(40, 42, 48);
constexpr Pixel PANEL = Rgb(58, 60, 68);
constexpr Pixel BUTTON = Rgb(80, 84, 96);
constexpr Pixel BUTTON_ON = Rgb(200, 160, 60);
constexpr Pixel TEXT = Rgb(230, 230, 230);
constexpr Pixel DIM_TEXT = Rgb(160, 160, 170);
constexpr Pixel ERROR_TEXT = Rgb(255, 110, 100);
constexpr Pixel GRID = Rgb(16, 16, 16);
constexpr Pixel HIGHLIGHT = Rgb(255, 255, 0);
constexpr Pixel WARP_MARK = Rgb(80, 160, 255);
constexpr Pixel SPAWN_MARK = Rgb(255, 80, 200);
constexpr Pixel EXIT_MARK = Rgb(120, 255, 120);
constexpr int TINT_INTENSITY = 110;
constexpr int BUTTON_HEIGHT = 20;

// Indexed by the number of the Tool value, so the order must follow that enumeration.
constexpr const char* TOOL_NAMES[TOOL_COUNT] = {"Paint", "Erase", "Fill", "Rect",
                                                "Pick",  "Warp",  "Value"};
// The first five are indexed by the brush's tile pair; the sixth stands for the cell kind and has
// no pair.
constexpr const char* TARGET_NAMES[6] = {"Ground", "Deco", "Anim", "Over 1", "Over 2", "Kind"};
// In the order of the header's exits; the label positions in DrawMarks follow the same order.
constexpr const char* EXIT_SIDES[4] = {"N", "S", "W", "E"};

void Text(Image& dst, Fonts& fonts, FontId font, int x, int y, const std::string& text,
          Pixel colour) {
  // Font 0 means none was loaded; the text is left out and the rest of the window still draws.
  if (font != 0 && !text.empty()) fonts.DrawText(dst, font, x, y, text, colour);
}

// The far edges lie on the last pixel inside the rectangle: x 10 with width 5 draws its right side
// at 14.
void Frame(Image& dst, Rect r, Pixel colour) {
  DrawLine(dst, r.x, r.y, r.x + r.w - 1, r.y, colour);
  DrawLine(dst, r.x, r.y + r.h - 1, r.x + r.w - 1, r.y + r.h - 1, colour);
  DrawLine(dst, r.x, r.y, r.x, r.y + r.h - 1, colour);
  DrawLine(dst, r.x + r.w - 1, r.y, r.x + r.w - 1, r.y + r.h - 1, colour);
}

void Button(Image& dst, Fonts& fonts, FontId font, Rect r, const char* label, bool on) {
  FillBox(dst, r, on ? BUTTON_ON : BUTTON);
  // Without a font the label counts as 0 by 0 and Text skips it, leaving a plain plate whose
  // colour still shows the state.
  const int w = font ? fonts.TextWidth(font, label) : 0;
  const int h = font ? fonts.LineHeight(font) : 0;
  Text(dst, fonts, font, r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, label, on ? Rgb(0, 0, 0) : TEXT);
}

// Brings the cached pictures up to date before the map is shown. The images are made on the first
// call; after that, a frame with the same revision, phase and cell size repaints nothing.
void UpdatePicture(const EditorSession& s, MapPicture& p) {
  const int size = MAP_SIZE * TILE_SIZE;
  if (p.composite.empty()) {
    p.ground = Image(size, size);
    p.overlay = Image(size, size);
    p.composite = Image(size, size);
  }
  // The picture covers the whole map, so scrolling and zooming don't need a repaint.
  if (p.revision != s.doc.revision() || p.tilePhase != s.tilePhase) {
    const MapFile& m = s.doc.map();
    for (int x = 0; x < MAP_SIZE; ++x) {
      for (int y = 0; y < MAP_SIZE; ++y) {
        PaintGroundCell(p.ground, s.tiles.cells, m.cells[x][y], x * TILE_SIZE, y * TILE_SIZE,
                        s.tilePhase);
        PaintOverlayCell(p.overlay, s.tiles.cells, m.cells[x][y], x * TILE_SIZE, y * TILE_SIZE);
      }
    }
    // The ground covers the composite completely, wiping the former picture before the overlay
    // goes on top.
    DrawOpaque(p.composite, p.ground, 0, 0);
    DrawKeyed(p.composite, p.overlay, 0, 0);
    p.revision = s.doc.revision();
    p.tilePhase = s.tilePhase;
  }
  const int cell = ViewCell(s);
  // The tints are plain squares of one cell, one for each kind, so they depend on the cell size
  // alone and are rebuilt when the zoom changes it.
  if (p.tintSize != cell) {
    for (int kind = 0; kind < CELL_KINDS; ++kind)
      p.tints[kind] = Image(cell, cell, RuleOfKind(kind).labelBackground);
    p.tintSize = cell;
  }
}

// Screen position of a map cell's top-left corner.
int ScreenX(const EditorSession& s, int x) { return MAP_VIEW_X + (x - s.scrollX) * ViewCell(s); }
int ScreenY(const EditorSession& s, int y) { return MAP_VIEW_Y + (y - s.scrollY) * ViewCell(s); }
// Counts whole cells only: with room for 10 cells and a scroll of 3, columns 3 to 12 are shown.
bool Shown(const EditorSession& s, int x, int y) {
  const int cells = MAP_VIEW_SIZE / ViewCell(s);
  return x >= s.scrollX && y >= s.scrollY && x < s.scrollX + cells && y < s.scrollY + cells;
}

void DrawMarks(Image& dst, const EditorSession& s, Fonts& fonts, const EditorFonts& f,
               const MapPicture& p) {
  const MapFile& m = s.doc.map();
  const int cell = ViewCell(s);
  for (int x = 0; x < MAP_SIZE; ++x) {
    for (int y = 0; y < MAP_SIZE; ++y) {
      if (!Shown(s, x, y)) continue;
      const int sx = ScreenX(s, x), sy = ScreenY(s, y);
      const MapCell& c = m.cells[x][y];
      if (s.kindOverlay && c.kind != CELL_KIND_FREE) {
        // The tints and labels exist just for kinds within the table. Another value, such as -1,
        // is written out as "?-1" so that it can be found and changed.
        if (c.kind > 0 && c.kind < CELL_KINDS) {
          DrawTranslucent(dst, p.tints[c.kind], sx, sy, TINT_INTENSITY);
          Text(dst, fonts, f.small, sx + 2, sy + 1, std::string(RuleOfKind(c.kind).label),
               RuleOfKind(c.kind).labelText);
        } else {
          Text(dst, fonts, f.small, sx + 2, sy + 1, "?" + std::to_string(c.kind), ERROR_TEXT);
        }
      }
      // A record is marked only while its cell is of a kind that holds warps; the header panel
      // counts by the same rule.
      if (const WarpRecord* w = WarpRecordAt(m, x, y); w && HoldsWarpRecord(c.kind)) {
        Frame(dst, {sx + 1, sy + 1, cell - 2, cell - 2}, WARP_MARK);
        Text(dst, fonts, f.small, sx + 3, sy + cell - 14, ">" + std::to_string(w->target),
             WARP_MARK);
      }
    }
  }
  for (int i = 0; i < MAP_SPAWNS_IN_FILE; ++i) {
    const SpawnSlot& spawn = m.header.spawns[i];
    if (spawn.a == 0 || !Shown(s, spawn.b, spawn.c)) continue;
    const int cx = ScreenX(s, spawn.b) + cell / 2, cy = ScreenY(s, spawn.c) + cell / 2;
    DrawCircle(dst, cx, cy, cell / 3, SPAWN_MARK, false);
    // Spawn slots are numbered from 1 on screen, so index 0 shows as "1".
    Text(dst, fonts, f.small, cx - 3, cy - 7, std::to_string(i + 1), SPAWN_MARK);
  }
  if (s.grid) {
    // Where the view has room for more cells than the map has, the grid stops at the map's edge.
    const int cells = std::min(MAP_SIZE, MAP_VIEW_SIZE / cell);
    // One line more than there are cells, to close the last one.
    for (int i = 0; i <= cells; ++i) {
      DrawLine(dst, MAP_VIEW_X + i * cell, MAP_VIEW_Y, MAP_VIEW_X + i * cell,
               MAP_VIEW_Y + cells * cell, GRID);
      DrawLine(dst, MAP_VIEW_X, MAP_VIEW_Y + i * cell, MAP_VIEW_X + cells * cell,
               MAP_VIEW_Y + i * cell, GRID);
    }
  }
  // Exits along the edges they lead over.
  const int mid = MAP_VIEW_X + MAP_VIEW_SIZE / 2;
  const int positions[4][2] = {{mid - 20, MAP_VIEW_Y + 2},
                               {mid - 20, MAP_VIEW_Y + MAP_VIEW_SIZE - 16},
                               {MAP_VIEW_X + 2, MAP_VIEW_Y + MAP_VIEW_SIZE / 2},
                               {MAP_VIEW_X + MAP_VIEW_SIZE - 48, MAP_VIEW_Y + MAP_VIEW_SIZE / 2}};
  for (int i = 0; i < 4; ++i) {
    // An exit of 0 leads nowhere and gets no label.
    if (m.header.exits[i] == 0) continue;
    const std::string label = std::string(EXIT_SIDES[i]) + ">" + std::to_string(m.header.exits[i]);
    // With no font the width is a fixed 40, so the green box still shows that an exit is there.
    const int w = f.text ? fonts.TextWidth(f.text, label) : 40;
    FillBox(dst, {positions[i][0] - 2, positions[i][1], w + 4, 15}, Rgb(0, 60, 0));
    Text(dst, fonts, f.text, positions[i][0], positions[i][1], label, EXIT_MARK);
  }
  // A negative hoverX means the pointer is over no cell.
  if (s.hoverX >= 0 && Shown(s, s.hoverX, s.hoverY))
    Frame(dst, {ScreenX(s, s.hoverX), ScreenY(s, s.hoverY), cell, cell}, HIGHLIGHT);
  // The drag may run in any direction, so the corners are sorted first. Both corner cells belong
  // to the rectangle, hence the + 1: columns 4 to 6 are 3 cells wide.
  if (s.rectDragging && s.hoverX >= 0) {
    const int x0 = std::min(s.rectX, s.hoverX), x1 = std::max(s.rectX, s.hoverX);
    const int y0 = std::min(s.rectY, s.hoverY), y1 = std::max(s.rectY, s.hoverY);
    Frame(dst, {ScreenX(s, x0), ScreenY(s, y0), (x1 - x0 + 1) * cell, (y1 - y0 + 1) * cell},
          HIGHLIGHT);
  }
}

void DrawMap(Image& dst, const EditorSession& s, Fonts& fonts, const EditorFonts& f,
             MapPicture& p) {
  UpdatePicture(s, p);
  // Full zoom copies a window of the picture starting at the scrolled cell. The other branch
  // squeezes the whole map into the view and ignores the scroll, while the marks still subtract
  // it, so the scroll must be 0 there for the two to line up.
  if (s.zoom == ZOOM_FULL) {
    DrawOpaque(dst, p.composite,
               Rect{s.scrollX * TILE_SIZE, s.scrollY * TILE_SIZE, MAP_VIEW_SIZE, MAP_VIEW_SIZE},
               MAP_VIEW_X, MAP_VIEW_Y);
  } else {
    DrawScaled(dst, p.composite, Rect{MAP_VIEW_X, MAP_VIEW_Y, MAP_VIEW_SIZE, MAP_VIEW_SIZE}, false);
  }
  DrawMarks(dst, s, fonts, f, p);
}

std::string BrushText(const EditorSession& s) {
  const Brush& b = s.brush;
  if (b.target == Brush::KIND) {
    const std::string label(RuleOfKind(b.kind).label);
    return "Brush: kind " + std::to_string(b.kind) + (label.empty() ? "" : " (" + label + ")");
  }
  // The pair indexes the names unchecked, so a tile brush must carry a pair from 0 to 4.
  return std::string("Brush: ") + TARGET_NAMES[b.pair] + " tile " + std::to_string(b.tile.column) +
         "," + std::to_string(b.tile.row);
}

void DrawPalette(Image& dst, const EditorSession& s, Fonts& fonts, const EditorFonts& f) {
  if (s.brush.target == Brush::KIND) {
    for (int kind = 0; kind < CELL_KINDS; ++kind) {
      const int y = PANEL_CONTENT_Y + kind * KIND_ROW_HEIGHT;
      const CellKindRule& rule = RuleOfKind(kind);
      const bool chosen = s.brush.kind == kind;
      // Drawn before the swatch and text so they stay on top, and 2 pixels short of the row height
      // to keep a gap between rows.
      if (chosen) FillBox(dst, {PANEL_X, y, PANEL_WIDTH, KIND_ROW_HEIGHT - 2}, BUTTON);
      // Kind 0 gets a fixed dark swatch in place of the background colour from its rule.
      FillBox(dst, {PANEL_X + 4, y + 2, 28, KIND_ROW_HEIGHT - 6},
              kind == 0 ? Rgb(30, 30, 30) : rule.labelBackground);
      Text(dst, fonts, f.small, PANEL_X + 8, y + 3, std::string(rule.label), rule.labelText);
      Text(dst, fonts, f.text, PANEL_X + 40, y + 2,
           std::to_string(kind) + "  " + std::string(KindDescription(kind)),
           chosen ? HIGHLIGHT : TEXT);
    }
    return;
  }
  const CellTable& t = s.tiles.cells;
  const int size = PaletteCell(s);
  for (int r = 0; r < PaletteRows(s); ++r) {
    for (int c = 0; c < PaletteColumns(s); ++c) {
      // The palette is a window onto the tile table; its top left cell is the session's palette
      // column and row.
      const int column = s.paletteColumn + c, row = s.paletteRow + r;
      const Image& tile = t.At(column, row);
      const Rect to{PANEL_X + c * size, PANEL_CONTENT_Y + r * size, size, size};
      // An empty tile leaves a gap, and gets no highlight even when the brush holds it.
      if (tile.empty()) continue;
      DrawScaled(dst, tile, to, false);
      if (s.brush.tile == TileRef{column, row}) Frame(dst, to, HIGHLIGHT);
    }
  }
  const std::string where = "tiles " + std::to_string(t.columns()) + " x " +
                            std::to_string(t.rows()) + ", from " + std::to_string(s.paletteColumn) +
                            "," + std::to_string(s.paletteRow);
  Text(dst, fonts, f.small, PANEL_X, PALETTE_BOTTOM + 2, where, DIM_TEXT);
}

void DrawHeaderPanel(Image& dst, const EditorSession& s, Fonts& fonts, const EditorFonts& f) {
  const MapFile& m = s.doc.map();
  const auto& fields = HeaderFields();
  for (size_t i = 0; i < fields.size(); ++i) {
    // The lines follow the table from HeaderFields, so a field added there gets its line here and
    // pushes the warp count further down.
    const int y = PANEL_CONTENT_Y + static_cast<int>(i) * HEADER_ROW_HEIGHT;
    Text(dst, fonts, f.text, PANEL_X + 2, y, fields[i].label, DIM_TEXT);
    Text(dst, fonts, f.text, PANEL_X + 96, y, fields[i].show(m), TEXT);
  }
  int used = 0;
  for (const WarpRecord& w : m.header.warps) {
    // As an unsigned byte, -1 becomes 255, so the single upper test also refuses negative
    // coordinates.
    const int x = static_cast<uint8_t>(w.x), y = static_cast<uint8_t>(w.y);
    // Adds 1 for each record that passes. The bounds come before the cell lookup, which would
    // otherwise read outside the map.
    used += w.target != 0 && x < MAP_SIZE && y < MAP_SIZE && HoldsWarpRecord(m.cells[x][y].kind);
  }
  const int y = PANEL_CONTENT_Y + static_cast<int>(fields.size()) * HEADER_ROW_HEIGHT + 6;
  Text(dst, fonts, f.text, PANEL_X + 2, y,
       "Warps: " + std::to_string(used) + " of 50 (Warp tool: click a cell)", DIM_TEXT);
  Text(dst, fonts, f.small, PANEL_X + 2, y + HEADER_ROW_HEIGHT, "Click a line to change it.",
       DIM_TEXT);
}

void DrawPanel(Image& dst, const EditorSession& s, Fonts& fonts, const EditorFonts& f) {
  // Starts 6 pixels left of the content and reaches the window's right edge; the 2 pixels above
  // the status lines keep the background colour.
  FillBox(dst, {PANEL_X - 6, 0, EDITOR_WIDTH - PANEL_X + 6, STATUS_Y - 2}, PANEL);
  for (int i = 0; i < TOOL_COUNT; ++i)
    Button(dst, fonts, f.small, ToolButton(i), TOOL_NAMES[i], static_cast<int>(s.tool) == i);
  for (int i = 0; i < 6; ++i) {
    // The brush keeps its pair while it works on kinds, so the target is tested as well; otherwise
    // a tile button would light up beside "Kind".
    const bool on =
        i == 5 ? s.brush.target == Brush::KIND : s.brush.target == Brush::TILE && s.brush.pair == i;
    Button(dst, fonts, f.small, TargetButton(i), TARGET_NAMES[i], on);
  }
  Button(dst, fonts, f.small, TabButton(0), "Tiles", s.panel == Panel::TILES);
  Button(dst, fonts, f.small, TabButton(1), "Header", s.panel == Panel::HEADER);
  // Placed from the last tab's rectangle, so it moves along if the tabs do.
  Text(dst, fonts, f.small, TabButton(1).x + TabButton(1).w + 8, TabButton(1).y + 3, BrushText(s),
       TEXT);
  if (s.panel == Panel::TILES)
    DrawPalette(dst, s, fonts, f);
  else
    DrawHeaderPanel(dst, s, fonts, f);
}

std::string CellText(const EditorSession& s) {
  // Must come first, because the hover position indexes the cells below.
  if (s.hoverX < 0) return "F1: keys and tools";
  const MapCell& c = s.doc.map().cells[s.hoverX][s.hoverY];
  std::string text = "(" + std::to_string(s.hoverX) + "," + std::to_string(s.hoverY) + ") kind " +
                     std::to_string(c.kind) + " " + std::string(KindDescription(c.kind)) +
                     "  values";
  for (int16_t v : c.values) text += " " + std::to_string(v);
  text += "  tiles";
  for (int pair = 0; pair < TILE_PAIRS; ++pair)
    text += " " + std::to_string(c.tiles[2 * pair]) + "," + std::to_string(c.tiles[2 * pair + 1]);
  return text;
}

void DrawStatus(Image& dst, const EditorSession& s, Fonts& fonts, const EditorFonts& f) {
  FillBox(dst, {0, STATUS_Y, EDITOR_WIDTH, EDITOR_HEIGHT - STATUS_Y}, Rgb(24, 24, 28));
  Text(dst, fonts, f.text, 8, STATUS_Y + 2, CellText(s), DIM_TEXT);
  // The last two messages, the newest below.
  const size_t count = std::min<size_t>(2, s.messages.size());
  for (size_t i = 0; i < count; ++i) {
    // With five messages, `count` is 2 and this reads entries 3 and 4. A single message takes the
    // upper line.
    const Message& m = s.messages[s.messages.size() - count + i];
    Text(dst, fonts, f.text, 8, STATUS_Y + 18 + static_cast<int>(i) * 17, m.text,
         m.error ? ERROR_TEXT : TEXT);
  }
}

void DrawHelp(Image& dst, const EditorSession& s, Fonts& fonts, const EditorFonts& f) {
  const auto& keys = KeyBindings();
  const int line = 16;
  // The keys stand in two columns, an odd one going to the left: 15 keys make 8 lines and a height
  // of 60 + 128 + 70 = 258.
  const Rect box{120, 40, 784, 60 + static_cast<int>(keys.size() + 1) / 2 * line + 70};
  FillBox(dst, box, Rgb(20, 20, 30));
  Frame(dst, box, HIGHLIGHT);
  Text(dst, fonts, f.text, box.x + 12, box.y + 10, "Arx map editor - keys (F1 or Esc closes this)",
       HIGHLIGHT);
  const size_t half = (keys.size() + 1) / 2;
  for (size_t i = 0; i < keys.size(); ++i) {
    // With 15 keys, entries 0 to 7 go left and 8 to 14 go right; the remainder below starts the
    // right column at the top again.
    const int x = box.x + 12 + (i < half ? 0 : 388);
    const int y = box.y + 36 + static_cast<int>(i % half) * line;
    Text(dst, fonts, f.text, x, y, keys[i].keys, HIGHLIGHT);
    Text(dst, fonts, f.text, x + 110, y, keys[i].does, TEXT);
  }
  const int y = box.y + 44 + static_cast<int>(half) * line;
  Text(dst, fonts, f.text, box.x + 12, y,
       "Mouse: left button uses the tool on the map; right button picks the cell's tile or kind.",
       DIM_TEXT);
  Text(dst, fonts, f.text, box.x + 12, y + line,
       "Click a palette tile or kind to choose it; click a header line to change it.", DIM_TEXT);
}

}  // namespace

// A step of 46 with a width of 44 leaves 2 pixels between buttons. The three button rows start at
// 8, 32 and 56, so a height of 20 leaves 4 between them.
Rect ToolButton(int index) { return {PANEL_X + index * 46, 8, 44, BUTTON_HEIGHT}; }
Rect TargetButton(int index) { return {PANEL_X + index * 54, 32, 52, BUTTON_HEIGHT}; }
Rect TabButton(int index) { return {PANEL_X + index * 54, 56, 52, BUTTON_HEIGHT}; }
const char* ToolName(Tool tool) { return TOOL_NAMES[static_cast<int>(tool)]; }
// The index isn't checked and must be 0 to 5.
const char* TargetName(int index) { return TARGET_NAMES[index]; }

void DrawEditor(Image& dst, const EditorSession& s, Fonts& fonts, const EditorFonts& f,
                MapPicture& picture) {
  // Clears the last frame, since the parts drawn next don't cover the whole window.
  FillBox(dst, {0, 0, dst.width(), dst.height()}, BACKGROUND);
  DrawMap(dst, s, fonts, f, picture);
  DrawPanel(dst, s, fonts, f);
  DrawStatus(dst, s, fonts, f);
  // Last, so that the box lies over the map and panel.
  if (s.help) DrawHelp(dst, s, fonts, f);
}

}  // namespace arx::mapedit
