#include "platform/fonts_ttf.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace arx {

namespace {

constexpr int DPI = 96;

// Lets the cache be searched by string_view without building a string.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// One rendered text: its coverage (0..255 per pixel), drawn in any colour.
struct Rendered {
  int width = 0, height = 0;
  std::vector<uint8_t> coverage;
  uint64_t lastUse = 0;
};

struct Face {
  TTF_Font* font = nullptr;
  std::string file;
  int height = 0;
  std::unordered_map<std::string, Rendered, TextHash, std::equal_to<>> cache;
};

struct Match {
  std::string file;
  int index = 0;
  bool needsSyntheticBold = false;
};

// Asks fontconfig for a face. `family` tells whether the file found belongs to
// the family asked for rather than to a substitute.
bool MatchFace(std::string_view face, bool bold, Match& out, bool& family) {
  if (!FcInit()) return false;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  const std::string name(face);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!found) return false;
  FcChar8* file = nullptr;
  int index = 0, weight = FC_WEIGHT_REGULAR;
  const bool ok = FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file;
  if (ok) {
    out.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(found, FC_INDEX, 0, &index);
    FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
    out.index = index;
    out.needsSyntheticBold = bold && weight < FC_WEIGHT_DEMIBOLD;
    family = false;
    FcChar8* value = nullptr;
    for (int i = 0; !family && FcPatternGetString(found, FC_FAMILY, i, &value) == FcResultMatch;
         ++i)
      family = FcStrCmpIgnoreCase(value, reinterpret_cast<const FcChar8*>(name.c_str())) == 0;
  }
  FcPatternDestroy(found);
  return ok;
}

// The interface was laid out for faces that Linux desktops rarely have, and
// fontconfig's usual substitute for them (DejaVu Sans) is much wider, so
// labels would overflow their boxes. Where such a face is missing, the first
// installed face of these, of about its width, stands in.
struct StandIns {
  const char* face;
  std::vector<const char*> faces;
};
const StandIns STAND_INS[] = {
    {"Sylfaen", {"Liberation Serif", "DejaVu Serif Condensed"}},
    {"Trebuchet MS", {"Liberation Sans", "DejaVu Sans Condensed"}},
};

// The face as the desktop would pick it, unless it is missing and one of its
// stand-ins is installed.
bool FindFace(std::string_view face, bool bold, Match& out) {
  bool family = false;
  if (!MatchFace(face, bold, out, family)) return false;
  if (family) return true;
  const std::string name(face);
  for (const StandIns& s : STAND_INS) {
    if (FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(s.face),
                           reinterpret_cast<const FcChar8*>(name.c_str())) != 0)
      continue;
    for (const char* standIn : s.faces) {
      Match m;
      if (MatchFace(standIn, bold, m, family) && family) {
        out = m;
        return true;
      }
    }
  }
  return true;
}

using Pixels4 = uint32_t __attribute__((vector_size(16)));
using Lanes8 = uint16_t __attribute__((vector_size(16)));

// x / 255 for x up to 255 * 255 + 127, without a division.
Lanes8 Div255(const Lanes8& x) { return (x + 1 + (x >> 8)) >> 8; }

// Each pixel becomes (colour * a + pixel * (255 - a) + 127) / 255 per channel,
// a being its coverage; untouched where a is 0 (where a is 255 the formula
// gives the colour itself). Four pixels at a time, as 16-bit lanes of two
// channels each: the low channels in place, the high ones shifted down.
__attribute__((target_clones("avx2", "default"))) void BlendCoverageRow(
    Pixel* __restrict d, const uint8_t* __restrict cov, int n, Pixel colour) {
  const Pixels4 c = Pixels4{} + (colour & 0xFFFFFF);
  const Lanes8 cLow = __builtin_bit_cast(Lanes8, c) & 0xFF,
               cHigh = __builtin_bit_cast(Lanes8, c) >> 8;
  int k = 0;
  for (; k + 4 <= n; k += 4) {
    uint32_t four;
    std::memcpy(&four, cov + k, sizeof four);
    if (four == 0) continue;  // most of a text's box is empty
    Pixels4 p;
    std::memcpy(&p, d + k, sizeof p);
    Pixels4 a = {cov[k], cov[k + 1], cov[k + 2], cov[k + 3]};
    const Lanes8 a16 = __builtin_bit_cast(Lanes8, a | (a << 16));
    const Lanes8 na16 = 255 - a16;
    const Lanes8 p16 = __builtin_bit_cast(Lanes8, p);
    const Lanes8 low = Div255(cLow * a16 + (p16 & 0xFF) * na16 + 127);
    const Lanes8 high = Div255(cHigh * a16 + (p16 >> 8) * na16 + 127);
    const Pixels4 mixed = __builtin_bit_cast(Pixels4, Lanes8(low | (high << 8))) & 0xFFFFFF;
    const Pixels4 out = a != 0 ? mixed : p;
    std::memcpy(d + k, &out, sizeof out);
  }
  const uint32_t cr = RedOf(colour), cg = GreenOf(colour), cb = BlueOf(colour);
  for (; k < n; ++k) {
    const uint32_t a = cov[k];
    if (a == 0) continue;
    const Pixel p = d[k];
    const uint32_t na = 255 - a;
    d[k] = Rgb((cr * a + RedOf(p) * na + 127) / 255, (cg * a + GreenOf(p) * na + 127) / 255,
               (cb * a + BlueOf(p) * na + 127) / 255);
  }
}

}  // namespace

struct TtfFonts::Impl {
  bool ttfReady = false;
  std::vector<Face> faces;  // FontId n is faces[n - 1]
  std::string scratch;      // NUL-terminated copy of a text for SDL_ttf
  uint64_t useClock = 0;
  int renders = 0;

  Face* Get(FontId id) {
    if (id < 1 || id > static_cast<int>(faces.size()) || !faces[id - 1].font) return nullptr;
    return &faces[id - 1];
  }

  const char* Terminated(std::string_view text) {
    scratch.assign(text.data(), text.size());
    return scratch.c_str();
  }

  const Rendered* Render(Face& face, std::string_view text) {
    if (auto it = face.cache.find(text); it != face.cache.end()) {
      it->second.lastUse = ++useClock;
      return &it->second;
    }
    if (face.cache.size() >= CACHE_PER_FONT) {
      auto oldest = std::min_element(face.cache.begin(), face.cache.end(), [](auto& a, auto& b) {
        return a.second.lastUse < b.second.lastUse;
      });
      face.cache.erase(oldest);
    }
    Rendered out;
    out.lastUse = ++useClock;
    ++renders;
    // Colour does not matter: only the coverage is kept. Latin-1 text.
    SDL_Surface* surface =
        TTF_RenderText_Blended(face.font, Terminated(text), SDL_Color{255, 255, 255, 255});
    if (surface) {
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(surface);
      if (argb) {
        out.width = argb->w;
        out.height = argb->h;
        out.coverage.resize(static_cast<size_t>(out.width) * out.height);
        SDL_LockSurface(argb);
        for (int y = 0; y < out.height; ++y) {
          auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        static_cast<size_t>(y) * argb->pitch);
          for (int x = 0; x < out.width; ++x)
            out.coverage[static_cast<size_t>(y) * out.width + x] = row[x] >> 24;
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
      }
    }
    return &face.cache.emplace(std::string(text), std::move(out)).first->second;
  }
};

TtfFonts::TtfFonts() : impl_(std::make_unique<Impl>()) {
  impl_->ttfReady = TTF_Init() == 0;
  if (!impl_->ttfReady) std::fprintf(stderr, "fonts: TTF_Init failed: %s\n", TTF_GetError());
}

TtfFonts::~TtfFonts() {
  for (Face& f : impl_->faces)
    if (f.font) TTF_CloseFont(f.font);
  if (impl_->ttfReady) TTF_Quit();
}

FontId TtfFonts::Load(std::string_view face, int points, bool bold) {
  if (!impl_->ttfReady || points <= 0) return 0;
  Match match;
  if (!FindFace(face, bold, match)) return 0;
  TTF_Font* font = TTF_OpenFontIndexDPI(match.file.c_str(), points, match.index, DPI, DPI);
  if (!font) return 0;
  if (match.needsSyntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  Face f;
  f.font = font;
  f.file = match.file;
  f.height = TTF_FontHeight(font);
  impl_->faces.push_back(std::move(f));
  return static_cast<FontId>(impl_->faces.size());
}

int TtfFonts::TextWidth(FontId font, std::string_view text) {
  Face* face = impl_->Get(font);
  if (!face || text.empty()) return 0;
  if (auto it = face->cache.find(text); it != face->cache.end()) return it->second.width;
  int w = 0, h = 0;
  if (TTF_SizeText(face->font, impl_->Terminated(text), &w, &h) != 0) return 0;
  return w;
}

int TtfFonts::LineHeight(FontId font) {
  Face* face = impl_->Get(font);
  return face ? face->height : 0;
}

void TtfFonts::DrawText(Image& dst, FontId font, int x, int y, std::string_view text,
                        Pixel colour) {
  Face* face = impl_->Get(font);
  if (!face || text.empty()) return;
  const Rendered& r = *impl_->Render(*face, text);
  const int x0 = std::max(0, -x), x1 = std::min(r.width, dst.width() - x);
  const int y0 = std::max(0, -y), y1 = std::min(r.height, dst.height() - y);
  if (x0 >= x1 || y0 >= y1) return;
  for (int ty = y0; ty < y1; ++ty)
    BlendCoverageRow(dst.row(y + ty) + x + x0,
                     r.coverage.data() + static_cast<size_t>(ty) * r.width + x0, x1 - x0, colour);
}

std::string TtfFonts::FileOf(FontId font) const {
  if (font < 1 || font > static_cast<int>(impl_->faces.size())) return "";
  return impl_->faces[font - 1].file;
}

int TtfFonts::RenderCount() const { return impl_->renders; }

}  // namespace arx
