#pragma once
// The loading screen shown while the sheets are cut, and the loading of every
// sheet and interface picture.

#include <string>
#include <vector>

#include "core/assets.h"
#include "platform/canvas.h"

namespace arx {

// Shows the loading screen and loads every sheet and picture. When a sheet
// does not load it shows the "Error" box and returns false at once; the caller
// then ends the program.
bool LoadGraphics();

// The files LoadGraphics reads, in its order: the loading picture, the four
// sheets, the extra tile sheets that exist, the interface pictures.
std::vector<std::string> GraphicsFiles();
// The four sheets among them, which are cut into cells as they load.
std::vector<std::string> SheetFiles();

// The loading screen frame before step `step` (1..5), presented.
void DrawLoadingFrame(const Image& loadingImage, int step);

}  // namespace arx
