#pragma once
// Pictures and sounds decoded on worker threads ahead of their use: start-up
// names every file it will load, opens its window and shows its loading
// screen while the workers decode, and takes each result where it would
// otherwise have decoded the file itself.

#include <string>
#include <vector>

#include "common/cell_table.h"
#include "platform/canvas.h"
#include "platform/platform.h"  // Pcm

namespace arx {

// Starts decoding the files (Ogg Vorbis for names ending in ".ogg", PNG
// otherwise) on as many threads as the machine has cores, in the order given.
// The pictures named in `sheets` are also cut into 48 by 48 cells there.
void PreloadFiles(const std::vector<std::string>& paths,
                  const std::vector<std::string>& sheets = {});

// The preloaded result for `path`, waited for if a worker is still on it, or
// decoded on this thread when nobody has started it (or it was never
// preloaded). Each preloaded result is handed out once.
bool LoadPngPreloaded(const std::string& path, Image& out);
bool LoadOggPreloaded(const std::string& path, Pcm& out);
// The picture at `path` cut into cells (CutInto), with its pixel size; cut
// here when no worker did. False, leaving the arguments as they were, when
// the picture does not load.
bool LoadCellsPreloaded(const std::string& path, CellTable& cells, int& width, int& height);

// Waits for the workers and drops every result not taken.
void ForgetPreloaded();

}  // namespace arx
