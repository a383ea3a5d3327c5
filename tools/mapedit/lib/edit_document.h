// The map being edited: its cells and header, every edit as one step that
// undo and redo walk back and forth, and whether it differs from the file.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "common/map_cell_draw.h"  // TILE_PAIR_*
#include "common/map_file.h"

namespace arx::mapedit {

// A tile of the tile table by (column, row); (0, 0) is "nothing".
struct TileRef {
  int32_t column = 0, row = 0;
  bool operator==(const TileRef&) const = default;
};

// What a paint, fill or pick reads and writes on a cell: one tile pair, or
// the cell kind.
struct Brush {
  enum Target { TILE, KIND } target = TILE;
  int pair = TILE_PAIR_GROUND;
  TileRef tile;
  int kind = 0;
};

// A cell's current value under the brush's target, comparable across cells.
TileRef TileOfCell(const MapCell& cell, int pair);

class MapDocument {
 public:
  // Undo keeps this many steps; the oldest go first.
  static constexpr size_t UNDO_LIMIT = 500;

  const MapFile& map() const { return map_; }
  // Starts over on `map`, with an empty history, as saved.
  void Reset(const MapFile& map);
  // True while the map differs from what was last saved or opened.
  bool dirty() const { return !(map_ == saved_); }
  void MarkSaved() { saved_ = map_; }

  // Each edit returns whether it changed anything; an edit that changes
  // nothing leaves no undo step. Coordinates outside the map change nothing.
  bool Paint(int x, int y, const Brush& brush);
  // Every cell 4-connected to (x, y) whose brush target equals (x, y)'s.
  bool FloodFill(int x, int y, const Brush& brush);
  // The rectangle between two corners, given in any order, clipped to the map.
  bool FillRect(int x0, int y0, int x1, int y1, const Brush& brush);
  bool SetValue(int x, int y, int index, int16_t value);
  // Any change of cells or header at once (the side panel's fields).
  bool Edit(const std::function<void(MapFile&)>& change);

  // The brush with its tile or kind taken from the cell (the eyedropper).
  Brush Pick(int x, int y, Brush brush) const;

  // A drag of paint strokes is one undo step: edits between Begin and End
  // join the step Begin opened.
  void BeginStroke();
  void EndStroke();

  bool Undo();
  bool Redo();
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // Grows with every change of the map, undo and redo included, so a view
  // knows when to redraw.
  uint64_t revision() const { return revision_; }

 private:
  bool Apply(const std::function<void(MapFile&)>& change);
  void Push(MapFile before);

  MapFile map_;
  MapFile saved_;
  std::vector<MapFile> undo_, redo_;
  uint64_t revision_ = 0;
  bool inStroke_ = false;
  MapFile strokeStart_;
};

}  // namespace arx::mapedit
