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

  // Cached rendered texts per font; the least recently drawn is dropped first.
  static constexpr size_t CACHE_PER_FONT = 512;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace arx
