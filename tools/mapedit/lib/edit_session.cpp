/*
 * Carries a map between disk and session, and works out where palette and map cells lie in the
 * window. Opening and saving report through the session's message list. The geometry functions
 * derive their results from the session on each call, so a changed zoom, scroll or tile table
 * takes effect at once.
 */
#include "lib/edit_session.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "lib/edit_map_io.h"

namespace arx::mapedit {

std::string EditorSession::Title() const {
  std::string title = "Map " + std::to_string(mapNumber) + " - " + doc.map().header.name;
  if (doc.dirty()) title += " *";
  return title + " - Arx map editor";
}

void OpenSession(EditorSession& s, const std::string& mapsFolder, const std::string& dataFolder,
                 int number) {
  s.mapNumber = number;
  s.mapPath = MapPath(mapsFolder, number);
  const std::string sheet = (std::filesystem::path(dataFolder) / "tiles.png").string();
  s.tilesLoaded = LoadTileTable(sheet, s.tiles);
  if (!s.tilesLoaded)
    s.Say("Cannot load the tile sheet " + sheet + ": cells are drawn without tiles.", true);
  OpenedMap opened = OpenMap(s.mapPath);
  // The document is replaced even when the file was unusable; it then holds the new map that
  // OpenMap supplied.
  s.doc.Reset(opened.map);
  for (const std::string& problem : opened.problems) s.Say(problem, true);
  if (opened.fromFile)
    s.Say("Opened " + s.mapPath + ".");
  else if (opened.problems.empty())
    s.Say(s.mapPath + " does not exist yet: a new map. Save to create it.");
}

bool SaveSession(EditorSession& s) {
  const std::string error = SaveMap(s.mapPath, s.doc.map());
  if (!error.empty()) {
    // Returning before MarkSaved keeps the document's unsaved state after a failed save.
    s.Say(error, true);
    return false;
  }
  s.doc.MarkSaved();
  s.Say("Saved " + s.mapPath + " (the previous version is " + s.mapPath + ".bak).");
  // The file is already saved here, so a failed reload adds a message but the result stays true.
  if (s.afterSave) {
    Message said = s.afterSave(s.mapNumber);
    if (!said.text.empty()) s.messages.push_back(std::move(said));
  }
  return true;
}

std::string_view KindDescription(int kind) {
  constexpr std::string_view WORDS[] = {
      "free",          "wall",        "warp on step",     "warp (record)",
      "warp (record)", "no monsters", "no drop",          "wall (alt)",
      "game masters",  "door",        "slow ground (ms)", "stops missiles",
  };
  if (kind < 0 || kind >= static_cast<int>(std::size(WORDS))) return "unknown kind";
  return WORDS[kind];
}

int PaletteCell(const EditorSession& s) {
  // The max avoids dividing by zero when the table has no columns. With 20 columns a cell is 324 /
  // 20 = 16 pixels; with 40 the quotient 8 is raised to 12, and 27 columns fit.
  const int columns = std::max(1, s.tiles.cells.columns());
  return std::clamp(PANEL_WIDTH / columns, PALETTE_SMALLEST_CELL, PALETTE_LARGEST_CELL);
}
int PaletteColumns(const EditorSession& s) { return PANEL_WIDTH / PaletteCell(s); }
int PaletteRows(const EditorSession& s) {
  return (PALETTE_BOTTOM - PANEL_CONTENT_Y) / PaletteCell(s);
}

int ViewCell(const EditorSession& s) { return s.zoom; }

bool CellAtPoint(const EditorSession& s, int px, int py, int& x, int& y) {
  // Must come before the division, which rounds toward zero: px 5 would give (5 - 8) / 32 = 0 and
  // pass for column 0. Here x and y stay untouched.
  if (px < MAP_VIEW_X || py < MAP_VIEW_Y || px >= MAP_VIEW_X + MAP_VIEW_SIZE ||
      py >= MAP_VIEW_Y + MAP_VIEW_SIZE)
    return false;
  const int cell = ViewCell(s);
  // At zoom 48 with scrollX 3, px 200 gives 192 / 48 + 3 = 7. Both are written even if the cell
  // proves to be off the map, so use them only on true.
  x = (px - MAP_VIEW_X) / cell + s.scrollX;
  y = (py - MAP_VIEW_Y) / cell + s.scrollY;
  return x >= 0 && y >= 0 && x < MAP_SIZE && y < MAP_SIZE;
}

}  // namespace arx::mapedit
