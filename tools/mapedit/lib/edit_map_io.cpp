/*
 * Turns map files into MapFile values and back, with faults handed to the caller as text. Opening
 * starts from a fresh map and replaces it only once the bytes have passed two length checks.
 * Saving first asks whether the map may be saved, then copies the old file to its backup, then
 * writes the new bytes. Both writes take the same route of temporary file, sync and rename. An
 * empty string means success, and nothing is kept between calls.
 */
#include "lib/edit_map_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "common/cell_kinds.h"
#include "common/file_bytes.h"

namespace arx::mapedit {
namespace {

std::string Format(const char* format, auto... values) {
  // Text past 255 characters is cut, so OpenMap appends its closing words outside this call, where
  // a long path cannot push them out.
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// A warp cell does not count as standing ground, even where it does not block.
bool Standable(const MapCell& cell) {
  return !CellBlocks(cell, false) && !IsWarpKind(cell.kind) && cell.kind >= 0 &&
         cell.kind < CELL_KINDS;
}

// What the cells hold that the game does not know; at most a few lines.
void ListOddFields(const MapFile& map, std::vector<std::string>& problems) {
  int oddKinds = 0, oddTiles = 0;
  for (int x = 0; x < MAP_SIZE; ++x) {
    for (int y = 0; y < MAP_SIZE; ++y) {
      const MapCell& cell = map.cells[x][y];
      if (cell.kind < 0 || cell.kind >= CELL_KINDS) ++oddKinds;
      for (int32_t t : cell.tiles)
        if (t < 0) {
          ++oddTiles;
          // One negative tile is enough: a cell with two of them still adds 1 to oddTiles.
          break;
        }
    }
  }
  if (oddKinds)
    problems.push_back(Format("%d cells have a kind outside 0 to %d", oddKinds, CELL_KINDS - 1));
  if (oddTiles) problems.push_back(Format("%d cells name negative tile numbers", oddTiles));
}

// Writes all of `bytes` to `path` through a synced temporary file.
std::string WriteDurably(const std::string& path, const std::string& bytes) {
  // The temporary file sits beside the target because a rename replaces a file in one step only
  // within one file system.
  const std::string temp = path + ".tmp";
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot create " + temp + ": " + std::strerror(errno);
  size_t done = 0;
  int error = 0;
  // write may take fewer bytes than offered, so `done` carries the position on: 4096 taken of
  // 10000 leaves 5904 for the next turn. An interrupted call is retried, and a result of 0 counts
  // as an I/O error so that the loop cannot spin.
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      break;
    }
    done += static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the real name on an
  // incomplete file. Each step below keeps the first error, and close runs even after a failure to
  // release the descriptor.
  if (!error && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && !error) error = errno;
  if (!error && std::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error) {
    std::remove(temp.c_str());
    return "cannot write " + path + ": " + std::strerror(error);
  }
  // The rename itself lasts only once the folder is synced.
  const std::string folder = std::filesystem::path(path).parent_path().string();
  // A bare file name such as "5.map" has no parent folder, so the current one is synced.
  const int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return "";
}

}  // namespace

std::optional<int> ParseMapNumber(const std::string& text) {
  long value = 0;
  const char* end = text.data() + text.size();
  // from_chars takes a leading minus but no spaces or plus sign, and `stop` shows where it ended:
  // "12a" stops before the "a" and is refused. The range is tested on the long, before narrowing:
  // "40000" parses but lies above 32767.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  if (value < LOWEST_MAP_NUMBER || value > HIGHEST_MAP_NUMBER) return std::nullopt;
  return static_cast<int>(value);
}

std::string MapPath(const std::string& folder, int number) {
  return (std::filesystem::path(folder) / (std::to_string(number) + ".map")).string();
}

MapFile NewMap() {
  MapFile map;
  for (auto& column : map.cells)
    for (MapCell& cell : column) cell = MapCell{.kind = CELL_KIND_FREE};
  map.header.name = "New map";
  map.header.zone = 1;
  return map;
}

OpenedMap OpenMap(const std::string& path) {
  OpenedMap opened;
  // Set first, so that each early return below hands back a usable map.
  opened.map = NewMap();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return opened;
  std::string bytes;
  if (!ReadFileBytes(path, MAP_MAX_FILE_BYTES, bytes)) {
    opened.problems.push_back(path + " cannot be read (or is far too big for a map); " +
                              "a new map was opened instead");
    return opened;
  }
  if (bytes.size() < static_cast<size_t>(MAP_CELL_BYTES)) {
    opened.problems.push_back(Format("%s is damaged: %zu bytes, a map holds at least %d; ",
                                     path.c_str(), bytes.size(), MAP_CELL_BYTES) +
                              "a new map was opened instead");
    return opened;
  }
  MapFile map;
  DecodeMapFile(bytes, map, MapRead::AllFields);
  // Encoding the decoded fields again gives the length the file should have. Only lengths are
  // compared, so odd values inside the fields pass here and are listed afterwards.
  const size_t expected = EncodeMapFile(map).size();
  if (bytes.size() != expected) {
    opened.problems.push_back(Format("%s is damaged: %zu bytes where its fields take %zu; ",
                                     path.c_str(), bytes.size(), expected) +
                              "a new map was opened instead");
    return opened;
  }
  opened.map = std::move(map);
  opened.fromFile = true;
  // These problems do not stop the map from opening. A kind out of range must still be mended
  // before SaveRefusal lets the map through, while negative tiles do not hinder a save.
  ListOddFields(opened.map, opened.problems);
  return opened;
}

std::string SaveRefusal(const MapFile& map) {
  bool standable = false;
  for (const auto& column : map.cells) {
    for (const MapCell& cell : column) {
      if (cell.kind < 0 || cell.kind >= CELL_KINDS)
        return Format("Not saved: a cell has kind %d; kinds run from 0 to %d.", cell.kind,
                      CELL_KINDS - 1);
      // One standable cell is enough, but the scan goes on because a later cell may still have a
      // bad kind.
      standable = standable || Standable(cell);
    }
  }
  if (!standable)
    return "Not saved: no cell of this map can be walked on, so anyone sent here would be "
           "stranded. Free at least one cell (kind 0).";
  return "";
}

std::string SaveMap(const std::string& path, const MapFile& map) {
  // Runs before the disk is touched, so a refused map leaves both the file and its backup as they
  // were.
  if (std::string refusal = SaveRefusal(map); !refusal.empty()) return refusal;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    std::string old;
    if (!ReadFileBytes(path, MAP_MAX_FILE_BYTES, old))
      return "cannot read " + path + " to keep it as " + path + ".bak";
    // The backup is a copy, not a rename, so `path` keeps its old content until the last step. If
    // the copy fails, the save ends here with the old map in place.
    if (std::string error = WriteDurably(path + ".bak", old); !error.empty()) return error;
  }
  return WriteDurably(path, EncodeMapFile(map));
}

}  // namespace arx::mapedit
