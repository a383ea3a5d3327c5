/*
 * Drives a MapDocument through its edits and compares MapFile values to check what an edit wrote,
 * what Undo and Redo restore and when dirty() changes. EDIT_CASES pairs edits with checks, and one
 * test takes each entry through the same edit, undo and redo. GrassMap supplies a uniform start
 * map; RingDocument paints a closed ring on it so that flood fills meet a border. Each document is
 * Reset before its first edit, which sets both the saved state and the bottom of the undo steps.
 */
#include "lib/edit_document.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/cell_kinds.h"
#include "lib/edit_map_io.h"

namespace arx::mapedit {
namespace {

// Painting with this brush writes the two numbers of one pair: TILE_PAIR_OVERLAY_1 with column 7
// and row 2 puts 7 in tiles[6] and 2 in tiles[7].
Brush Tile(int pair, int column, int row) {
  return Brush{.target = Brush::TILE, .pair = pair, .tile = {column, row}};
}
Brush Kind(int kind) { return Brush{.target = Brush::KIND, .kind = kind}; }

struct EditCase {
  std::string name;
  // Has to make a real change and return true: the test asserts on the result, then expects a
  // dirty document with one step to undo.
  std::function<bool(MapDocument&)> edit;
  std::function<void(const MapFile&)> check;  // what the edit left
};

const EditCase EDIT_CASES[] = {
    {"paint a tile on one pair",
     [](MapDocument& d) { return d.Paint(3, 4, Tile(TILE_PAIR_OVERLAY_1, 7, 2)); },
     [](const MapFile& m) {
       EXPECT_EQ(m.cells[3][4].tiles[6], 7);
       EXPECT_EQ(m.cells[3][4].tiles[7], 2);
       EXPECT_EQ(m.cells[3][4].tiles[0], 1) << "the ground pair is left alone";
     }},
    {"paint a kind", [](MapDocument& d) { return d.Paint(0, 20, Kind(CELL_KIND_BLOCKED)); },
     [](const MapFile& m) { EXPECT_EQ(m.cells[0][20].kind, CELL_KIND_BLOCKED); }},
    {"erase is painting nothing",
     [](MapDocument& d) { return d.Paint(5, 5, Tile(TILE_PAIR_GROUND, 0, 0)); },
     [](const MapFile& m) { EXPECT_EQ(m.cells[5][5].tiles[0], 0); }},
    {"flood fill", [](MapDocument& d) { return d.FloodFill(10, 10, Tile(TILE_PAIR_GROUND, 2, 3)); },
     [](const MapFile& m) {
       EXPECT_EQ(m.cells[0][0].tiles[1], 3);
       EXPECT_EQ(m.cells[20][20].tiles[1], 3);
     }},
    {"rectangle with corners in any order",
     [](MapDocument& d) { return d.FillRect(6, 2, 4, 1, Kind(CELL_KIND_NO_DROP)); },
     [](const MapFile& m) {
       // The corners (6,2) and (4,1) span columns 4 to 6 and rows 1 to 2, ends included; (7,2) and
       // (5,3) lie one cell beyond.
       EXPECT_EQ(m.cells[4][1].kind, CELL_KIND_NO_DROP);
       EXPECT_EQ(m.cells[6][2].kind, CELL_KIND_NO_DROP);
       EXPECT_EQ(m.cells[7][2].kind, CELL_KIND_FREE);
       EXPECT_EQ(m.cells[5][3].kind, CELL_KIND_FREE);
     }},
    {"cell value", [](MapDocument& d) { return d.SetValue(1, 1, 3, -42); },
     [](const MapFile& m) { EXPECT_EQ(m.cells[1][1].values[3], -42); }},
    {"header field",
     [](MapDocument& d) { return d.Edit([](MapFile& m) { m.header.name = "Harbour"; }); },
     [](const MapFile& m) { EXPECT_EQ(m.header.name, "Harbour"); }},
    {"a drag of strokes",
     [](MapDocument& d) {
       // The five paints up to EndStroke must merge into one step; separate steps would leave
       // CanUndo() true after the test's single Undo.
       d.BeginStroke();
       for (int x = 0; x < 5; ++x) d.Paint(x, 0, Kind(CELL_KIND_BLOCKED));
       d.EndStroke();
       return true;
     },
     [](const MapFile& m) {
       for (int x = 0; x < 5; ++x) EXPECT_EQ(m.cells[x][0].kind, CELL_KIND_BLOCKED);
     }},
};

MapFile GrassMap() {
  MapFile map = NewMap();
  // The same ground in each cell makes one connected area, so the fill from (10,10) can reach both
  // far corners.
  for (auto& column : map.cells)
    for (MapCell& cell : column) cell.tiles[0] = 1;
  return map;
}

TEST(MapDocumentTest, EveryEditIsOneStepThatUndoAndRedoWalk) {
  for (const EditCase& c : EDIT_CASES) {
    SCOPED_TRACE(c.name);
    MapDocument doc;
    doc.Reset(GrassMap());
    // A copy, not a reference: the document's map changes under the later calls, and undo is
    // judged against this snapshot.
    const MapFile before = doc.map();
    ASSERT_TRUE(c.edit(doc));
    c.check(doc.map());
    const MapFile after = doc.map();
    EXPECT_TRUE(doc.dirty());

    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.map(), before);
    EXPECT_FALSE(doc.dirty()) << "back where it was saved";
    EXPECT_FALSE(doc.CanUndo()) << "one edit is one step";

    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(doc.map(), after);
    EXPECT_TRUE(doc.dirty());
    EXPECT_FALSE(doc.Redo());
  }
}

TEST(MapDocumentTest, AnEditThatChangesNothingLeavesNoStepAndANewEditDropsRedo) {
  MapDocument doc;
  doc.Reset(GrassMap());
  // The grass already holds tile (1,0), so there is nothing to change and no step may be recorded.
  EXPECT_FALSE(doc.Paint(2, 2, Tile(TILE_PAIR_GROUND, 1, 0)));
  EXPECT_FALSE(doc.Paint(21, 0, Kind(CELL_KIND_BLOCKED))) << "outside the map";
  EXPECT_FALSE(doc.FillRect(-5, -5, -1, -1, Kind(CELL_KIND_BLOCKED)));
  EXPECT_FALSE(doc.CanUndo());

  doc.Paint(2, 2, Kind(CELL_KIND_BLOCKED));
  doc.Paint(3, 2, Kind(CELL_KIND_BLOCKED));
  // Takes back the paint at (3,2), which stays available to Redo until the paint at (9,9) discards
  // it.
  doc.Undo();
  ASSERT_TRUE(doc.CanRedo());
  doc.Paint(9, 9, Kind(CELL_KIND_DOOR));
  EXPECT_FALSE(doc.CanRedo());
  EXPECT_EQ(doc.map().cells[3][2].kind, CELL_KIND_FREE);
  doc.MarkSaved();
  EXPECT_FALSE(doc.dirty());
  doc.Undo();
  EXPECT_TRUE(doc.dirty()) << "undo past a save differs from the file";
}

// A ring of walls from (5,5) to (9,9): the fill stays on its side of it.
MapDocument RingDocument() {
  MapDocument doc;
  doc.Reset(GrassMap());
  for (int i = 5; i <= 9; ++i) {
    // For i = 5 the pairs are (5,5), (5,9), (5,5) and (9,5); painting a corner twice changes
    // nothing more. Both kind and ground tile are set, so a fill that compares either one stops
    // here.
    for (auto [x, y] : {std::pair{i, 5}, {i, 9}, {5, i}, {9, i}}) {
      doc.Paint(x, y, Kind(CELL_KIND_BLOCKED));
      doc.Paint(x, y, Tile(TILE_PAIR_GROUND, 4, 4));
    }
  }
  return doc;
}

TEST(MapDocumentTest, FloodFillStopsAtCellsOfAnotherValue) {
  {
    MapDocument doc = RingDocument();
    ASSERT_TRUE(doc.FloodFill(7, 7, Tile(TILE_PAIR_GROUND, 2, 0)));
    for (int x = 0; x < MAP_SIZE; ++x) {
      for (int y = 0; y < MAP_SIZE; ++y) {
        const bool inside = x > 5 && x < 9 && y > 5 && y < 9;
        // The ring must keep its 4 and the grass outside its 1, so a leak or an overwritten border
        // shows up with its coordinates.
        const int expected = inside ? 2 : (doc.map().cells[x][y].kind == CELL_KIND_BLOCKED ? 4 : 1);
        EXPECT_EQ(doc.map().cells[x][y].tiles[0], expected) << x << "," << y;
      }
    }
  }
  {
    // From outside, the fill reaches every edge and corner, but not inside.
    MapDocument doc = RingDocument();
    ASSERT_TRUE(doc.FloodFill(0, 0, Kind(CELL_KIND_NO_DROP)));
    EXPECT_EQ(doc.map().cells[20][20].kind, CELL_KIND_NO_DROP);
    EXPECT_EQ(doc.map().cells[0][20].kind, CELL_KIND_NO_DROP);
    EXPECT_EQ(doc.map().cells[7][7].kind, CELL_KIND_FREE);
    EXPECT_EQ(doc.map().cells[5][5].kind, CELL_KIND_BLOCKED);
  }
  {
    // Only the pair the brush names is compared: the ground of the ring
    // differs, its decoration does not, so a decoration fill crosses it.
    MapDocument doc = RingDocument();
    ASSERT_TRUE(doc.FloodFill(7, 7, Tile(TILE_PAIR_DECORATION, 3, 1)));
    EXPECT_EQ(doc.map().cells[0][0].tiles[2], 3);
    EXPECT_FALSE(doc.FloodFill(0, 0, Tile(TILE_PAIR_DECORATION, 3, 1))) << "already that tile";
  }
}

TEST(MapDocumentTest, PickTakesTheValueOfTheBrushTarget) {
  MapDocument doc = RingDocument();
  EXPECT_EQ(doc.Pick(5, 5, Tile(TILE_PAIR_GROUND, 0, 0)).tile, (TileRef{4, 4}));
  EXPECT_EQ(doc.Pick(5, 5, Kind(0)).kind, CELL_KIND_BLOCKED);
  const Brush kept = doc.Pick(30, 30, Tile(TILE_PAIR_OVERLAY_2, 8, 8));
  EXPECT_EQ(kept.tile, (TileRef{8, 8})) << "outside the map nothing is picked";
}

}  // namespace
}  // namespace arx::mapedit
