#pragma once
// The world view: one composed frame per drawing pass.

namespace arx {

// Draws and presents the frame.
void DrawScreen();

}  // namespace arx
