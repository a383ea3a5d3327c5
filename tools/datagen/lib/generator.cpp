/*
 * Turns a seed into files on disk, or into one image that shows the painted pictures and maps
 * together. WriteWorld creates its two folders, then runs the picture, sound and map steps that
 * the options ask for; the first failure ends the run, fills `error` and leaves files already
 * written in place. WritePreview paints from the same sources but saves a single PNG, and works
 * out the position of each picture before it draws.
 */
#include "generator.h"

#include <algorithm>
#include <filesystem>

#include "audio.h"
#include "common/file_bytes.h"
#include "common/map_file.h"
#include "common/png_io.h"
#include "font.h"
#include "map_render.h"
#include "paint.h"
#include "sample_world.h"
#include "sheets.h"

namespace arx::datagen {

namespace fs = std::filesystem;

namespace {

bool MakeFolder(const fs::path& dir, std::string& error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // Tests `ec` and not the return value, because create_directories also returns false when the
  // folder already exists.
  if (ec) {
    error = "cannot create " + dir.string() + ": " + ec.message();
    return false;
  }
  return true;
}

bool WritePictures(const fs::path& data, uint32_t seed, std::string& error) {
  for (const NamedImage& n : PaintAllPictures(seed)) {
    if (!SavePng((data / n.file).string(), n.image)) {
      error = "cannot write " + (data / n.file).string();
      return false;
    }
  }
  return true;
}

bool WriteSound(const fs::path& path, const std::vector<float>& samples, std::string& error) {
  // Encoded in memory first, so a failed encoding stops before the write touches `path`.
  std::string bytes;
  if (!EncodeOggVorbis(samples, 0.3f, bytes) || !WriteFileAtomically(path.string(), bytes)) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

bool WriteSounds(const fs::path& data, uint32_t seed, std::string& error) {
  for (const Sound& s : SynthesiseEffects(seed))
    if (!WriteSound(data / s.file, s.samples, error)) return false;
  for (int n = 1; n <= MusicCount(); ++n) {
    // Tracks count from 1 and are made and written one at a time, so just one track's samples are
    // held at once.
    Sound music = SynthesiseMusic(n, seed);
    if (!WriteSound(data / music.file, music.samples, error)) return false;
  }
  return true;
}

bool WriteMaps(const fs::path& maps, uint32_t seed, std::string& error) {
  for (const WorldMap& m : BuildWorld(seed)) {
    fs::path path = maps / (std::to_string(m.number) + ".map");
    if (!WriteMapFile(path.string(), m.file)) {
      error = "cannot write " + path.string();
      return false;
    }
  }
  return true;
}

}  // namespace

bool WriteWorld(const std::string& gameDir, const GeneratorOptions& options, std::string& error) {
  fs::path data = fs::path(gameDir) / "data";
  fs::path maps = fs::path(gameDir) / "Server" / "maps";
  if (!MakeFolder(data, error) || !MakeFolder(maps, error)) return false;
  if (options.images && !WritePictures(data, options.seed, error)) return false;
  if (options.sounds && !WriteSounds(data, options.seed, error)) return false;
  if (options.maps && !WriteMaps(maps, options.seed, error)) return false;
  return true;
}

bool WritePreview(const std::string& path, uint32_t seed, std::string& error) {
  constexpr int WIDTH = 1640, GAP = 12, LABEL = 14;
  std::vector<NamedImage> pictures = PaintAllPictures(seed);
  // Then every map, drawn from the tile sheets just painted, at a third.
  Image tiles(pictures[0].image.width(), pictures[0].image.height() + pictures[1].image.height());
  // RenderMap takes one tile image, so the second sheet goes directly below the first. This relies
  // on the tile sheets being entries 0 and 1.
  DrawOpaque(tiles, pictures[0].image, 0, 0);
  DrawOpaque(tiles, pictures[1].image, 0, pictures[0].image.height());
  for (const WorldMap& m : BuildWorld(seed)) {
    Image full = RenderMap(m.file, tiles);
    Image small(full.width() / 3, full.height() / 3);
    DrawScaled(small, full, {0, 0, small.width(), small.height()}, false);
    pictures.push_back({std::to_string(m.number) + ".map " + m.file.header.name, std::move(small)});
  }
  struct Placed {
    const NamedImage* picture;
    Rect at;
  };
  // Holds pointers into `pictures`, which must not grow or be reordered from here on.
  std::vector<Placed> placed;
  int x = GAP, y = GAP, rowHeight = 0;
  for (const NamedImage& n : pictures) {
    // Full-screen pictures are shown at half size; sheets at full size.
    bool half = n.image.width() >= 700 && n.file.find("tiles") == std::string::npos &&
                n.file != "sprites.png";
    int w = half ? n.image.width() / 2 : n.image.width();
    int h = half ? n.image.height() / 2 : n.image.height();
    // A label wider than its picture widens the slot, so neighbouring labels do not run together.
    w = std::max(w, TextWidth(n.file, 1));
    if (x + w > WIDTH - GAP) {
      x = GAP;
      y += rowHeight + GAP + LABEL;
      rowHeight = 0;
    }
    placed.push_back({&n, {x, y, half ? n.image.width() / 2 : n.image.width(), h}});
    x += w + GAP;
    rowHeight = std::max(rowHeight, h);
  }
  // The height is known only after the layout pass, so drawing waits for a second loop. LABEL
  // leaves room for the last row's captions, which start 3 pixels below their pictures.
  Image sheet(WIDTH, y + rowHeight + GAP + LABEL, Rgb(52, 56, 66));
  for (const Placed& p : placed) {
    const Image& img = p.picture->image;
    if (p.at.w == img.width())
      DrawOpaque(sheet, img, p.at.x, p.at.y);
    else
      DrawScaled(sheet, img, p.at, false);
    DrawText(sheet, p.at.x, p.at.y + p.at.h + 3, p.picture->file, 1, Rgb(230, 230, 230), 0);
  }
  if (!SavePng(path, sheet)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace arx::datagen
