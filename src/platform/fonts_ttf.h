#pragma once
// Fonts for both backends: faces found by name through fontconfig, opened with
// SDL_ttf (which needs no video), drawn onto the canvas. Rendered texts are
// cached so that text drawn every frame is rendered once.

#include <memory>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace arx {

class TtfFonts : public Fonts {
 public:
  TtfFonts();
  ~TtfFonts() override;
  TtfFonts(const TtfFonts&) = delete;
  TtfFonts& operator=(const TtfFonts&) = delete;

  FontId Load(std::string_view face, int points, bool bold) override;
  int TextWidth(FontId font, std::string_view text) override;
  int LineHeight(FontId font) override;
  void DrawText(Image& dst, FontId font, int x, int y, std::string_view text,
                Pixel colour) override;

  // The file fontconfig picked for a face ("" when none); for diagnostics and tests.
  std::string FileOf(FontId font) const;
  // Texts rendered since start (cache misses of DrawText); for tests.
  int RenderCount() const;
  // Bytes of rendered coverage held by the cache of all fonts; for tests.
  size_t CachedBytes() const;

  // Cached rendered texts per font, at most this many and this many bytes of
  // coverage; the least recently drawn is dropped first.
  static constexpr size_t CACHE_PER_FONT = 512;
  static constexpr size_t CACHE_BYTES_PER_FONT = size_t{8} << 20;
  // A text is rendered only this far (wider than any window), however long.
  static constexpr int MAX_RENDER_WIDTH = 2048;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace arx
