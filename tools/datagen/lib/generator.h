#pragma once
// Writes the whole sample world below a game folder, and the review sheet.

#include <cstdint>
#include <string>
#include <vector>

namespace arx::datagen {

struct GeneratorOptions {
  uint32_t seed = 1;
  bool images = true;
  bool sounds = true;
  bool maps = true;
};

// GAME_DIR/data/ (pictures, sounds, music) and GAME_DIR/Server/maps/. Returns
// false and names the file in `error` when something cannot be written.
bool WriteWorld(const std::string& gameDir, const GeneratorOptions& options, std::string& error);

// Every sheet and interface picture on one labelled image.
bool WritePreview(const std::string& path, uint32_t seed, std::string& error);

}  // namespace arx::datagen
