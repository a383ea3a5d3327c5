// Everything the editor window shows and the user changes: the document, the
// tool and brush, the side panel, the view, and the messages. Drawing reads
// it; input (edit_input) changes it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/cell_table.h"
#include "lib/edit_document.h"
#include "platform/canvas.h"
#include "platform/platform.h"

namespace arx::mapedit {

// The editor's back buffer and where its parts sit in it.
constexpr int EDITOR_WIDTH = 1024;
constexpr int EDITOR_HEIGHT = 738;
constexpr int MAP_VIEW_X = 8, MAP_VIEW_Y = 8, MAP_VIEW_SIZE = 672;
constexpr int PANEL_X = 692, PANEL_WIDTH = 324;
constexpr int PANEL_CONTENT_Y = 82;
constexpr int STATUS_Y = 684;
constexpr int PALETTE_LARGEST_CELL = 24, PALETTE_SMALLEST_CELL = 12;
constexpr int PALETTE_BOTTOM = STATUS_Y - 20;
constexpr int HEADER_ROW_HEIGHT = 17;
constexpr int KIND_ROW_HEIGHT = 22;
// Cell sizes of the map view: the whole map, or 1:1 with scrolling.
constexpr int ZOOM_WHOLE = MAP_VIEW_SIZE / MAP_SIZE;  // 32
constexpr int ZOOM_FULL = 48;
constexpr int ANIMATION_PHASE_MS = 500;

enum class Tool { PAINT, ERASE, FILL, RECT, PICK, WARP, VALUES };
constexpr int TOOL_COUNT = 7;
enum class Panel { TILES, HEADER };

struct Message {
  std::string text;
  bool error = false;
};

struct EditorSession {
  MapDocument doc;
  int mapNumber = 0;
  std::string mapPath;
  TileTable tiles;
  bool tilesLoaded = false;

  Tool tool = Tool::PAINT;
  Brush brush;
  Panel panel = Panel::TILES;
  bool grid = true;
  bool kindOverlay = false;
  bool animate = true;
  bool help = false;
  bool tilePhase = false;
  uint32_t nextPhaseMs = 0;
  int zoom = ZOOM_WHOLE;
  int scrollX = 0, scrollY = 0;           // first cell shown at full zoom
  int paletteRow = 0, paletteColumn = 0;  // first palette cell shown

  // Pointer state between frames.
  int hoverX = -1, hoverY = -1;  // map cell under the pointer, or -1
  bool leftWasHeld = false, rightWasHeld = false;
  bool stroking = false;
  bool rectDragging = false;
  int rectX = 0, rectY = 0;
  bool keysHeld[256] = {};

  std::vector<Message> messages;
  bool quit = false;

  // Called after each save with the map number; returns a line for the user
  // ("" for none). Set when the editor is logged in.
  std::function<Message(int mapNumber)> afterSave;

  void Say(std::string text, bool error = false) { messages.push_back({std::move(text), error}); }
  // "Map 12 - Old Mill *": the star while there are unsaved changes.
  std::string Title() const;
};

// Fonts the drawing uses; 0 where a face did not load (text is then left out).
struct EditorFonts {
  FontId text = 0;
  FontId small = 0;
};

// Opens map `number` of `mapsFolder` into the session, saying what was wrong
// with the file; loads the tile table from `dataFolder`.
void OpenSession(EditorSession& s, const std::string& mapsFolder, const std::string& dataFolder,
                 int number);

// Saves, tells the user how it went, and on success calls afterSave.
bool SaveSession(EditorSession& s);

// A few words on what a cell kind does, for the palette and the status line.
std::string_view KindDescription(int kind);

// The palette shows every column of the tile table when the cells fit at
// PALETTE_SMALLEST_CELL or more; otherwise it scrolls sideways too.
int PaletteCell(const EditorSession& s);
int PaletteColumns(const EditorSession& s);
int PaletteRows(const EditorSession& s);

// Cell sizes and positions of the map view.
int ViewCell(const EditorSession& s);
bool CellAtPoint(const EditorSession& s, int px, int py, int& x, int& y);

}  // namespace arx::mapedit
