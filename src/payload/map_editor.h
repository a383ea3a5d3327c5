#pragma once
// The map-editor program the client carries as an opaque block of bytes and
// writes out for game masters (/godmapedit).

#include <span>
#include <string>

namespace arx {

constexpr const char* MAP_EDITOR_FILE = "./mapeditor.exe";

// The carried program: the build links the arx-mapedit executable into arx
// as bytes, and the program entry hands them over here. Empty until then
// (tests, and programs built from the client library without it).
std::span<const unsigned char> MapEditorProgram();

// Sets the carried block. The bytes must outlive their use.
void UseMapEditorProgram(std::span<const unsigned char> program);

// Writes the carried program to `path`, executable by its owner only (0700),
// replacing an older copy atomically. False when it cannot be written; an
// older copy is then left as it was.
bool WriteMapEditor(const std::string& path);

}  // namespace arx
