#pragma once
// What each kind of map cell does: the one table that the client's walking,
// drops, missiles and god view, the server's movement and the generator all
// read.

#include <array>
#include <string_view>

#include "common/map_file.h"
#include "platform/canvas.h"  // Pixel

namespace arx {

constexpr int CELL_KIND_FREE = 0;
constexpr int CELL_KIND_BLOCKED = 1;
constexpr int CELL_KIND_WARP = 2;    // stepping on it warps; beings there do not block it
constexpr int CELL_KIND_WARP_A = 3;  // the two kinds that carry a warp record
constexpr int CELL_KIND_WARP_B = 4;
constexpr int CELL_KIND_NO_DROP = 6;
constexpr int CELL_KIND_BLOCKED_ALT = 7;
constexpr int CELL_KIND_GAME_MASTER_ONLY = 8;
constexpr int CELL_KIND_DOOR = 9;   // blocks while closed: values[0] != 0 and values[1] == 0
constexpr int CELL_KIND_PACE = 10;  // a walker entering it takes values[0] ms per tile
constexpr int CELL_KIND_MISSILE_WALL = 11;

// The character kind of game masters, the walkers that cross kind 8.
constexpr int CHARACTER_KIND_GAME_MASTER = 6;

struct CellKindRule {
  bool blocks = false;         // stops every walker
  bool blocksPlayers = false;  // stops every walker but game masters
  bool door = false;           // stops walkers while closed
  bool warpsOnStep = false;
  bool warpRecord = false;  // the map file keeps a warp record for the cell
  bool refusesDrop = false;
  bool stopsMissiles = false;
  bool paces = false;      // values[0] is the walker's ms per tile
  std::string_view label;  // god view; empty: no label
  Pixel labelText = 0, labelBackground = 0;
};

constexpr int CELL_KINDS = 12;

// Indexed by kind; kinds outside the table do nothing.
// clang-format off
constexpr std::array<CellKindRule, CELL_KINDS> CELL_KIND_RULES{{
    //     blocks players door   step   record drop   missile paces  label god-view colours
    /* 0*/ {false, false, false, false, false, false, false, false, "",   0, 0},
    /* 1*/ {true,  false, false, false, false, true,  true,  false, "Wl", Rgb(255, 255, 255), Rgb(255, 0, 0)},
    /* 2*/ {false, false, false, true,  false, true,  true,  false, "Wp", Rgb(255, 255, 255), Rgb(0, 0, 255)},
    /* 3*/ {false, false, false, false, true,  false, false, false, "Ob", Rgb(255, 255, 255), Rgb(128, 128, 128)},
    /* 4*/ {false, false, false, false, true,  false, false, false, "Ke", Rgb(255, 255, 255), Rgb(255, 0, 255)},
    /* 5*/ {false, false, false, false, false, false, false, false, "Nm", Rgb(255, 255, 255), Rgb(0, 255, 255)},
    /* 6*/ {false, false, false, false, false, true,  false, false, "Sc", Rgb(255, 255, 255), Rgb(0, 128, 128)},
    /* 7*/ {true,  false, false, false, false, true,  true,  false, "Np", Rgb(255, 255, 255), Rgb(0, 255, 0)},
    /* 8*/ {false, true,  false, false, false, true,  true,  false, "Go", Rgb(255, 255, 255), Rgb(160, 160, 0)},
    /* 9*/ {false, false, true,  false, false, true,  true,  false, "Do", Rgb(255, 255, 255), Rgb(150, 100, 50)},
    /*10*/ {false, false, false, false, false, false, false, true,  "Sp", Rgb(1, 1, 1), Rgb(255, 255, 0)},
    /*11*/ {false, false, false, false, false, false, true,  false, "Gh", Rgb(255, 255, 255), Rgb(0, 150, 0)},
}};
// clang-format on

inline constexpr CellKindRule NO_CELL_RULE{};

constexpr const CellKindRule& RuleOfKind(int kind) {
  return kind >= 0 && kind < CELL_KINDS ? CELL_KIND_RULES[kind] : NO_CELL_RULE;
}

constexpr bool IsClosedDoor(const MapCell& cell) {
  return RuleOfKind(cell.kind).door && cell.values[0] != 0 && cell.values[1] == 0;
}
constexpr bool IsOpenDoor(const MapCell& cell) {
  return RuleOfKind(cell.kind).door && cell.values[1] != 0;
}

// True when the cell itself stops a walker; gameMaster walkers also cross
// the game-master cells.
constexpr bool CellBlocks(const MapCell& cell, bool gameMaster) {
  const CellKindRule& rule = RuleOfKind(cell.kind);
  return rule.blocks || (rule.blocksPlayers && !gameMaster) || IsClosedDoor(cell);
}

constexpr bool WarpsOnStep(int kind) { return RuleOfKind(kind).warpsOnStep; }
constexpr bool HoldsWarpRecord(int kind) { return RuleOfKind(kind).warpRecord; }
// Any warp kind: arriving on one would warp again.
constexpr bool IsWarpKind(int kind) { return WarpsOnStep(kind) || HoldsWarpRecord(kind); }
constexpr bool RefusesDrop(int kind) { return RuleOfKind(kind).refusesDrop; }
constexpr bool StopsMissiles(int kind) { return RuleOfKind(kind).stopsMissiles; }
constexpr bool PacesWalker(int kind) { return RuleOfKind(kind).paces; }

}  // namespace arx
