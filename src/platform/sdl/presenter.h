#pragma once
// Puts a finished canvas on a window. Two ways: a streaming texture on a
// renderer, for machines with a graphics processor, or the window's own
// surface (a shared-memory image, no OpenGL), for machines where a renderer
// would only be OpenGL emulated on the processor, which costs far more than
// the frame itself. A frame equal to the one last shown is not shown again,
// and a window of another size gets the canvas scaled by nearest neighbour
// (over all of it, or by a whole factor centred on black: picture_fit.h).

#include <SDL.h>

#include <vector>

#include "platform/canvas.h"
#include "platform/picture_fit.h"

namespace arx::sdl {

enum class PresentPath { TEXTURE, SURFACE };

// ARX_PRESENT=surface or =texture forces a path. Otherwise the surface where
// there is no display or no graphics device, and the texture where a renderer
// turns out to run on a graphics processor.
PresentPath ChoosePresentPath();
const char* PresentPathName(PresentPath path);

// Nearest-neighbour scaling of the rows [fromRow, toRow) of the source into
// every destination row that samples them; destination pixel (x, y) takes
// source pixel (x * sw / dw, y * sh / dh), the inverse of the pointer mapping.
// Returns the destination rows written as [first, last).
void ScaleRowsNearest(const Image& src, int fromRow, int toRow, Pixel* dst, int dstWidth,
                      int dstHeight, int dstPitchPixels, std::vector<int>& columnMap, int& firstRow,
                      int& lastRow);

class Presenter {
 public:
  Presenter() = default;
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  // Fixes the path for this window; a texture renderer that turns out to run
  // in software falls back to the surface (and so does every later choice).
  bool Attach(SDL_Window* window, int width, int height);
  // Shows the frame if it differs from the last one shown (or the window was
  // exposed, resized or never shown).
  void Present(const Image& frame);
  // How the frame fills the window (stretched, or whole-factor on black).
  void SetFit(PictureFit fit) { fit_ = fit; }
  PictureFit fit() const { return fit_; }
  // The next Present shows its frame whatever it holds.
  void Invalidate() { stale_ = true; }

  PresentPath path() const { return path_; }
  long framesShown() const { return framesShown_; }

 private:
  bool AttachTexture(int width, int height);
  void PresentSurface(const Image& frame, int top, int bottom, bool whole);
  void PresentTexture(const Image& frame, int top, int bottom);
  // Rows [top, bottom) where the frame differs from the last one shown; both
  // 0 when none does. Copies them into the shown frame.
  void TakeChangedRows(const Image& frame, int& top, int& bottom);

  SDL_Window* window_ = nullptr;
  PresentPath path_ = PresentPath::SURFACE;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  Image shown_;
  Image scaled_;  // the frame at its size in the window, where that differs
  std::vector<int> columnMap_;
  int outWidth_ = 0, outHeight_ = 0;
  PictureFit fit_ = PictureFit::STRETCH;
  PictureRect rect_;  // where the frame lies in the window
  bool stale_ = true;
  long framesShown_ = 0;
};

}  // namespace arx::sdl
