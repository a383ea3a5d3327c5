#pragma once
// A throw-away installation for asset and map tests: <root>/client is the
// working folder, beside <root>/data and <root>/Server/maps, on a headless
// platform with the screen open and every asset and client record reset.

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "common/map_file.h"
#include "common/ogg_io.h"
#include "common/png_io.h"
#include "core/ClientGlobals.h"
#include "core/PreloadGraphics.h"
#include "platform/headless/headless.h"
#include "render/assets.h"
#include "support/harness.h"

namespace arx::test {

// Each 48 by 48 cell of a test sheet is filled with CellColour(column, row,
// sheet), so a cut cell shows where it came from.
inline Pixel CellColour(int column, int row, int sheet = 0) {
  return Rgb(column * 10 + 1, row * 10 + 1, sheet * 10 + 7);
}

inline Image Sheet(int width, int height, int sheet = 0) {
  Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.at(x, y) = CellColour(x / 48, y / 48, sheet);
  return image;
}

class GameFolder {
 public:
  GameFolder() {
    static int counter = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("arx-assets-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "client");
    std::filesystem::create_directories(root_ / "data");
    std::filesystem::create_directories(root_ / "Server" / "maps");
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(root_ / "client");
  }
  ~GameFolder() {
    std::filesystem::current_path(saved_);
    std::filesystem::remove_all(root_);
  }

  std::filesystem::path Root() const { return root_; }
  std::string Data(const std::string& name) const { return (root_ / "data" / name).string(); }

  void WritePicture(const std::string& name, const Image& image) const {
    SavePng(Data(name), image);
  }
  void WriteSound(const std::string& name, int ms = 50) const {
    Pcm pcm;
    pcm.channels = 1;
    pcm.rate = 22050;
    for (int i = 0; i < pcm.rate * ms / 1000; ++i)
      pcm.samples.push_back(static_cast<int16_t>(8000 * std::sin(i * 0.1)));
    std::string ogg;
    EncodeOgg(pcm, ogg);
    std::FILE* f = std::fopen(Data(name).c_str(), "wb");
    std::fwrite(ogg.data(), 1, ogg.size(), f);
    std::fclose(f);
  }
  void WriteMap(int number, const MapFile& map) const {
    WriteMapFile((root_ / "Server" / "maps" / (std::to_string(number) + ".map")).string(), map);
  }

 private:
  std::filesystem::path root_, saved_;
};

// A headless client with its screen open at the game's size.
struct HeadlessGame {
  HeadlessGame() { Plat().screen->Open(SCREEN_WIDTH, SCREEN_HEIGHT); }
  HeadlessClient client;
  HeadlessBackend* backend = client.backend.get();
};

}  // namespace arx::test
