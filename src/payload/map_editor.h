#pragma once
// The map-editor program the client carries as an opaque block of bytes and
// writes out for game masters (/godmapedit).

#include <span>
#include <string>

namespace arx {

constexpr const char* MAP_EDITOR_FILE = "./mapeditor.exe";

// The carried program. The editor is built and shipped on its own; a client
// built without it carries an empty block.
std::span<const unsigned char> MapEditorProgram();

// Replaces the carried block, for a build that ships the editor beside the
// client and for tests. The bytes must outlive their use.
void UseMapEditorProgram(std::span<const unsigned char> program);

// Creates (or replaces) `path`, executable by its owner only, and writes the
// carried program into it. False when the file cannot be created or written.
bool WriteMapEditor(const std::string& path);

}  // namespace arx
