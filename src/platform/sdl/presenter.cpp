/*
 * Puts canvas frames on an SDL window, either through a streaming texture or by writing to the
 * window's surface. Attach picks the path and falls back to the surface when the texture can't be
 * had. Present fits the picture to the window, finds the band of rows that differ from the frame
 * kept in shown_, and hands that band to PresentTexture or PresentSurface, which scale it with
 * ScaleRowsNearest where sizes differ. A change of size marks the state stale, so the whole frame
 * is drawn again.
 */
#include "platform/sdl/presenter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace arx::sdl {

namespace {

// Set once a renderer was found to run in software, so that later windows
// (the dialogs) go straight to the surface.
bool softwareRendererSeen = false;

bool HasGraphicsDevice() {
  // The error_code overload reports a failed check as false rather than throwing.
  std::error_code error;
  for (const char* node : {"/dev/dri", "/dev/nvidia0"})
    if (std::filesystem::exists(node, error)) return true;
  return false;
}

bool NoRealDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return !driver || SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "offscreen") == 0;
}

// The OpenGL implementation behind a renderer that emulates the graphics
// processor (Mesa's llvmpipe, softpipe, swrast) names itself so.
bool RunsInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // A renderer that can't be described counts as software, which sends the caller to the surface.
  if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  // A prefix test, so that SDL's opengles2 passes too; other renderers have no GL string to ask
  // for and count as hardware.
  if (!info.name || std::string_view(info.name).rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned GL_RENDERER_NAME = 0x1F01;
  const auto* name = reinterpret_cast<const char*>(getString(GL_RENDERER_NAME));
  if (!name) return false;
  const std::string_view n(name);
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software", "SWR"})
    if (n.find(soft) != std::string_view::npos) return true;
  return false;
}

// XRGB8888 in memory, which is our pixel exactly.
bool SameAsCanvas(Uint32 format) {
  // The two differ only in the top byte, unused or alpha; the colour bytes lie alike.
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

PresentPath ChoosePresentPath() {
  // Any other value falls through to the detection below.
  if (const char* forced = std::getenv("ARX_PRESENT")) {
    if (std::string_view(forced) == "surface") return PresentPath::SURFACE;
    if (std::string_view(forced) == "texture") return PresentPath::TEXTURE;
  }
  if (softwareRendererSeen || NoRealDisplay() || !HasGraphicsDevice()) return PresentPath::SURFACE;
  return PresentPath::TEXTURE;
}

const char* PresentPathName(PresentPath path) {
  return path == PresentPath::TEXTURE ? "texture" : "window surface";
}

// Writes the destination rows that show source rows fromRow up to but not including toRow, and
// returns them as firstRow up to but not including lastRow. When shrinking, a source row may have
// no destination row, and the range can then come back empty. columnMap is rebuilt only when its
// size differs from dstWidth, so a caller whose source width changes has to clear it, as Present
// does.
void ScaleRowsNearest(const Image& src, int fromRow, int toRow, Pixel* dst, int dstWidth,
                      int dstHeight, int dstPitchPixels, std::vector<int>& columnMap, int& firstRow,
                      int& lastRow) {
  firstRow = lastRow = 0;
  if (src.empty() || dstWidth <= 0 || dstHeight <= 0) return;
  if (static_cast<int>(columnMap.size()) != dstWidth) {
    columnMap.resize(static_cast<size_t>(dstWidth));
    for (int x = 0; x < dstWidth; ++x)
      columnMap[static_cast<size_t>(x)] = static_cast<int>(int64_t(x) * src.width() / dstWidth);
  }
  // The first destination row whose source row is fromRow or later.
  int y = static_cast<int>((int64_t(fromRow) * dstHeight + src.height() - 1) / src.height());
  // y was rounded up: for 100 rows shown as 250, fromRow 10 starts at 25, since 24 still maps to
  // 9; with toRow 11 the loop ends before 28.
  firstRow = lastRow = y;
  for (; y < dstHeight; ++y) {
    const int sy = static_cast<int>(int64_t(y) * src.height() / dstHeight);
    if (sy >= toRow) break;
    const Pixel* s = src.row(sy);
    Pixel* d = dst + static_cast<size_t>(y) * static_cast<size_t>(dstPitchPixels);
    for (int x = 0; x < dstWidth; ++x) d[x] = s[columnMap[static_cast<size_t>(x)]];
    lastRow = y + 1;
  }
}

Presenter::~Presenter() {
  // The texture belongs to the renderer, so it goes first.
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

bool Presenter::Attach(SDL_Window* window, int width, int height) {
  if (!window || width <= 0 || height <= 0) return false;
  window_ = window;
  shown_ = Image();
  // Forces the next Present to draw everything, as the new window shows none of it yet.
  stale_ = true;
  path_ = ChoosePresentPath();
  if (path_ == PresentPath::TEXTURE && AttachTexture(width, height)) return true;
  // AttachTexture may have failed after making the renderer; SDL doesn't allow a window surface
  // alongside one.
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  texture_ = nullptr;
  renderer_ = nullptr;
  path_ = PresentPath::SURFACE;
  // SDL may otherwise back the window surface with a renderer of its own.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!SDL_GetWindowSurface(window_)) {
    std::fprintf(stderr, "screen: %s\n", SDL_GetError());
    return false;
  }
  return true;
}

// Also called by PresentTexture when the shown size changes; the renderer is then kept and only
// the texture is replaced.
bool Presenter::AttachTexture(int width, int height) {
  if (!renderer_) {
    // Asked for by name, any renderer will do (tests run it on SDL's own).
    const bool forced = std::getenv("ARX_PRESENT") != nullptr;
    renderer_ = SDL_CreateRenderer(window_, -1, forced ? 0 : SDL_RENDERER_ACCELERATED);
    if (!renderer_) return false;
    if (!forced && RunsInSoftware(renderer_)) {
      softwareRendererSeen = true;
      return false;
    }
  }
  if (texture_) SDL_DestroyTexture(texture_);
  // 0x00RRGGBB in memory is SDL's RGB888 (XRGB8888).
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                               width, height);
  textureWidth_ = width;
  textureHeight_ = height;
  if (!texture_) std::fprintf(stderr, "screen: %s\n", SDL_GetError());
  return texture_ != nullptr;
}

// Narrows to one band from the first to the last differing row, bottom exclusive: changes in rows
// 5 and 9 give 5 to 10, equal frames give 0 to 0. Both images must have the same size, which
// Present checks beforehand.
void Presenter::TakeChangedRows(const Image& frame, int& top, int& bottom) {
  const size_t bytes = static_cast<size_t>(frame.width()) * sizeof(Pixel);
  const int h = frame.height();
  top = 0;
  while (top < h && std::memcmp(frame.row(top), shown_.row(top), bytes) == 0) ++top;
  bottom = h;
  while (bottom > top && std::memcmp(frame.row(bottom - 1), shown_.row(bottom - 1), bytes) == 0)
    --bottom;
  if (top == bottom) top = bottom = 0;
  // Rows outside the band are equal already, so shown_ now matches the frame.
  for (int y = top; y < bottom; ++y) std::memcpy(shown_.row(y), frame.row(y), bytes);
}

void Presenter::Present(const Image& frame) {
  if (!window_ || frame.empty()) return;
  int w = 0, h = 0;
  if (path_ == PresentPath::TEXTURE)
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  else
    SDL_GetWindowSize(window_, &w, &h);
  if (w <= 0 || h <= 0) return;
  const PictureRect rect = FitPicture(w, h, frame.width(), frame.height(), fit_);
  if (w != outWidth_ || h != outHeight_ || !(rect == rect_) || shown_.width() != frame.width() ||
      shown_.height() != frame.height()) {
    outWidth_ = w;
    outHeight_ = h;
    rect_ = rect;
    columnMap_.clear();
    stale_ = true;
  }
  int top = 0, bottom = frame.height();
  // Kept because stale_ is cleared before PresentSurface needs to know.
  const bool whole = stale_;
  if (stale_) {
    shown_ = frame;
    stale_ = false;
  } else {
    TakeChangedRows(frame, top, bottom);
    if (top == bottom) return;
  }
  if (path_ == PresentPath::TEXTURE)
    PresentTexture(frame, top, bottom);
  else
    PresentSurface(frame, top, bottom, whole);
  ++framesShown_;
}

void Presenter::PresentSurface(const Image& frame, int top, int bottom, bool whole) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  const PictureRect r = rect_;
  const bool bordered = r.x > 0 || r.y > 0 || r.width < surface->w || r.height < surface->h;
  // The border is painted once, when the whole frame is shown.
  if (whole && bordered) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  const bool direct = SameAsCanvas(surface->format->format);
  const int bytesPerPixel = surface->format->BytesPerPixel;
  // In pixels, for the paths that write Pixel values straight into the surface.
  const int pitch = surface->pitch / static_cast<int>(sizeof(Pixel));
  // The top-left pixel of the picture's place in the surface.
  Uint8* const origin = static_cast<Uint8*>(surface->pixels) +
                        static_cast<size_t>(r.y) * static_cast<size_t>(surface->pitch) +
                        static_cast<size_t>(r.x) * static_cast<size_t>(bytesPerPixel);
  // Destination rows from here on; at one to one they equal the source rows.
  int first = top, last = bottom;
  if (r.width == frame.width() && r.height == frame.height()) {
    if (direct) {
      for (int y = top; y < bottom; ++y)
        std::memcpy(reinterpret_cast<Pixel*>(origin) + static_cast<size_t>(y) * pitch, frame.row(y),
                    static_cast<size_t>(frame.width()) * sizeof(Pixel));
    } else {
      SDL_ConvertPixels(frame.width(), bottom - top, SDL_PIXELFORMAT_RGB888, frame.row(top),
                        frame.width() * static_cast<int>(sizeof(Pixel)), surface->format->format,
                        origin + static_cast<size_t>(top) * static_cast<size_t>(surface->pitch),
                        surface->pitch);
    }
  } else {
    if (scaled_.width() != r.width || scaled_.height() != r.height)
      scaled_ = Image(r.width, r.height);
    // A surface in canvas format is scaled into directly; others get the rows through scaled_ and
    // a conversion of just that band.
    Pixel* out = direct ? reinterpret_cast<Pixel*>(origin) : scaled_.data();
    ScaleRowsNearest(frame, top, bottom, out, r.width, r.height, direct ? pitch : scaled_.width(),
                     columnMap_, first, last);
    if (!direct && last > first)
      SDL_ConvertPixels(r.width, last - first, SDL_PIXELFORMAT_RGB888, scaled_.row(first),
                        scaled_.width() * static_cast<int>(sizeof(Pixel)), surface->format->format,
                        origin + static_cast<size_t>(first) * static_cast<size_t>(surface->pitch),
                        surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_Rect changed{r.x, r.y + first, r.width, last - first};
  // The freshly painted border has to reach the window too.
  if (whole && bordered) changed = SDL_Rect{0, 0, surface->w, surface->h};
  if (changed.h > 0) SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
}

void Presenter::PresentTexture(const Image& frame, int top, int bottom) {
  const PictureRect r = rect_;
  const bool same = r.width == frame.width() && r.height == frame.height();
  const int tw = r.width, th = r.height;
  if (tw <= 0 || th <= 0) return;
  // The texture has the shown size, so the copy below is one to one. A new one has no contents
  // yet, hence all rows.
  if (tw != textureWidth_ || th != textureHeight_) {
    if (!AttachTexture(tw, th)) return;
    top = 0;
    bottom = frame.height();
  }
  const Image* source = &frame;
  int first = top, last = bottom;
  if (!same) {
    if (scaled_.width() != tw || scaled_.height() != th) scaled_ = Image(tw, th);
    ScaleRowsNearest(frame, top, bottom, scaled_.data(), tw, th, tw, columnMap_, first, last);
    source = &scaled_;
  }
  if (last > first) {
    const SDL_Rect rows{0, first, tw, last - first};
    SDL_UpdateTexture(texture_, &rows, source->row(first),
                      source->width() * static_cast<int>(sizeof(Pixel)));
  }
  // SDL doesn't promise to keep the back buffer after a present, so border and picture are drawn
  // in full even when few rows were uploaded.
  const SDL_Rect place{r.x, r.y, r.width, r.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &place);
  SDL_RenderPresent(renderer_);
}

}  // namespace arx::sdl
