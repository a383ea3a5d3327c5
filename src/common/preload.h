#pragma once
// Pictures and sounds decoded on worker threads ahead of their use: start-up
// names every file it will load, opens its window and shows its loading
// screen while the workers decode, and takes each result where it would
// otherwise have decoded the file itself.

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/platform.h"  // Pcm

namespace arx {

// Starts decoding the files (Ogg Vorbis for names ending in ".ogg", PNG
// otherwise) on as many threads as the machine has cores, in the order given.
void PreloadFiles(const std::vector<std::string>& paths);

// The preloaded result for `path`, waited for if a worker is still on it, or
// decoded on this thread when nobody has started it (or it was never
// preloaded). Each preloaded result is handed out once.
bool LoadPngPreloaded(const std::string& path, Image& out);
bool LoadOggPreloaded(const std::string& path, Pcm& out);

// Waits for the workers and drops every result not taken.
void ForgetPreloaded();

}  // namespace arx
