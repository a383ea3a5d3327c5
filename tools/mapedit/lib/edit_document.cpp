/*
 * Applies edits to the map and keeps the history as whole copies of it. The edits pass a change to
 * Apply, which copies the map, runs the change and compares; a real change raises the revision
 * and, outside a stroke, pushes the copy for undo. During a stroke the copy taken by BeginStroke
 * stands for the whole drag and is pushed by EndStroke. Undo and Redo close an open stroke first,
 * then move maps between the two stacks.
 */
#include "lib/edit_document.h"

#include <algorithm>
#include <utility>

namespace arx::mapedit {
namespace {

bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < MAP_SIZE && y < MAP_SIZE; }

// A kind travels in the column with row 0, so tiles and kinds compare through the same type.
TileRef ValueOf(const MapCell& cell, const Brush& brush) {
  if (brush.target == Brush::KIND) return TileRef{cell.kind, 0};
  return TileOfCell(cell, brush.pair);
}

void Put(MapCell& cell, const Brush& brush) {
  if (brush.target == Brush::KIND) {
    cell.kind = static_cast<int8_t>(brush.kind);
    return;
  }
  // A pair out of range leaves the cell as it was, so Apply sees no change and records no step.
  if (brush.pair < 0 || brush.pair >= TILE_PAIRS) return;
  cell.tiles[2 * brush.pair] = brush.tile.column;
  cell.tiles[2 * brush.pair + 1] = brush.tile.row;
}

TileRef NewValue(const Brush& brush) {
  return brush.target == Brush::KIND ? TileRef{brush.kind, 0} : brush.tile;
}

}  // namespace

TileRef TileOfCell(const MapCell& cell, int pair) {
  if (pair < 0 || pair >= TILE_PAIRS) return {};
  return TileRef{cell.tiles[2 * pair], cell.tiles[2 * pair + 1]};
}

void MapDocument::Reset(const MapFile& map) {
  map_ = map;
  saved_ = map;
  // Raised rather than reset to 0, so a view that remembers a revision of the former map notices
  // the new one.
  ++revision_;
  undo_.clear();
  redo_.clear();
  inStroke_ = false;
}

bool MapDocument::Paint(int x, int y, const Brush& brush) {
  if (!Inside(x, y)) return false;
  return Apply([&](MapFile& m) { Put(m.cells[x][y], brush); });
}

bool MapDocument::FloodFill(int x, int y, const Brush& brush) {
  if (!Inside(x, y)) return false;
  const TileRef from = ValueOf(map_.cells[x][y], brush);
  // Filling with the value already there would find no end without the seen
  // marks; with them it is simply no change.
  if (from == NewValue(brush)) return false;
  return Apply([&](MapFile& m) {
    bool seen[MAP_SIZE][MAP_SIZE] = {};
    std::vector<std::pair<int, int>> todo{{x, y}};
    seen[x][y] = true;
    while (!todo.empty()) {
      // `auto` without a reference makes a copy, which must outlive the pop_back on the next line.
      const auto [cx, cy] = todo.back();
      todo.pop_back();
      Put(m.cells[cx][cy], brush);
      constexpr int STEPS[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& step : STEPS) {
        const int nx = cx + step[0], ny = cy + step[1];
        // Cells are marked when queued, not when painted, so none is queued twice. Painted cells
        // no longer equal `from`, but they are already marked.
        if (!Inside(nx, ny) || seen[nx][ny] || !(ValueOf(m.cells[nx][ny], brush) == from)) continue;
        seen[nx][ny] = true;
        todo.emplace_back(nx, ny);
      }
    }
  });
}

bool MapDocument::FillRect(int x0, int y0, int x1, int y1, const Brush& brush) {
  // Corners 5 and -3 become 0 to 5. A rectangle wholly outside, such as -4 to -2, becomes 0 to -2
  // and is refused below.
  const int left = std::max(0, std::min(x0, x1)), right = std::min(MAP_SIZE - 1, std::max(x0, x1));
  const int top = std::max(0, std::min(y0, y1)), bottom = std::min(MAP_SIZE - 1, std::max(y0, y1));
  if (left > right || top > bottom) return false;
  return Apply([&](MapFile& m) {
    for (int x = left; x <= right; ++x)
      for (int y = top; y <= bottom; ++y) Put(m.cells[x][y], brush);
  });
}

bool MapDocument::SetValue(int x, int y, int index, int16_t value) {
  if (!Inside(x, y) || index < 0 || index >= 4) return false;
  return Apply([&](MapFile& m) { m.cells[x][y].values[index] = value; });
}

bool MapDocument::Edit(const std::function<void(MapFile&)>& change) { return Apply(change); }

Brush MapDocument::Pick(int x, int y, Brush brush) const {
  if (!Inside(x, y)) return brush;
  const MapCell& cell = map_.cells[x][y];
  if (brush.target == Brush::KIND)
    brush.kind = cell.kind;
  else
    brush.tile = TileOfCell(cell, brush.pair);
  return brush;
}

void MapDocument::BeginStroke() {
  // A second Begin keeps the first snapshot, so the step still reaches back to the start of the
  // drag.
  if (inStroke_) return;
  inStroke_ = true;
  strokeStart_ = map_;
}

void MapDocument::EndStroke() {
  if (!inStroke_) return;
  inStroke_ = false;
  // A drag that ends with the map as it began leaves no step and keeps the redo list.
  if (!(strokeStart_ == map_)) Push(std::move(strokeStart_));
}

bool MapDocument::Apply(const std::function<void(MapFile&)>& change) {
  MapFile before = map_;
  change(map_);
  if (before == map_) return false;
  ++revision_;
  // Within a stroke the revision has already gone up, so views follow the drag while the undo step
  // waits for EndStroke.
  if (!inStroke_) Push(std::move(before));
  return true;
}

void MapDocument::Push(MapFile before) {
  undo_.push_back(std::move(before));
  if (undo_.size() > UNDO_LIMIT) undo_.erase(undo_.begin());
  // The undone maps no longer follow from the present one after a new edit.
  redo_.clear();
}

bool MapDocument::Undo() {
  // An open drag becomes a step of its own here, and is then the one taken back.
  EndStroke();
  if (undo_.empty()) return false;
  redo_.push_back(std::move(map_));
  map_ = std::move(undo_.back());
  undo_.pop_back();
  ++revision_;
  return true;
}

bool MapDocument::Redo() {
  // If an open drag changed the map, this clears the redo list and there is nothing left to redo.
  EndStroke();
  if (redo_.empty()) return false;
  // Goes straight onto the stack, because Push would clear the redo list being walked.
  undo_.push_back(std::move(map_));
  map_ = std::move(redo_.back());
  redo_.pop_back();
  ++revision_;
  return true;
}

}  // namespace arx::mapedit
