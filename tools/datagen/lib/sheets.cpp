/*
 * Gathers the generated pictures, each with its file name, into one list in memory. The sheets
 * come first, then the interface pictures, the hover pictures cut from lit screens, and the sky.
 * The same seed goes to each painter.
 */
#include "sheets.h"

#include <map>

#include "item_art.h"
#include "sample_world.h"
#include "sprites.h"
#include "tiles.h"
#include "ui_pictures.h"

namespace arx::datagen {

std::vector<NamedImage> PaintAllPictures(uint32_t seed) {
  std::vector<NamedImage> out;
  out.push_back({"tiles.png", PaintMainTileSheet(seed)});
  out.push_back({"tiles1.png", PaintExtraTileSheet(seed)});
  out.push_back({"sprites.png", PaintSpriteSheet(seed)});
  out.push_back({"objects.png", PaintObjectSheet(seed)});
  out.push_back({"effects.png", PaintEffectSheet(seed)});
  for (const Picture& p : InterfacePictures())
    out.push_back({p.file, PaintInterfacePicture(p, seed)});
  // Hover pictures are cut from the lit screen they belong to; paint each
  // lit screen once.
  std::map<std::string, Image> lit;
  for (const HoverPicture& h : HoverPictures()) {
    // Each parent must be a name FindPicture knows, because its result is dereferenced at once.
    auto it = lit.find(h.parent);
    if (it == lit.end())
      it = lit.emplace(h.parent, PaintInterfacePicture(*FindPicture(h.parent), seed, true)).first;
    out.push_back({h.file, CutImage(it->second, h.rect)});
  }
  out.push_back({std::string(SKY_PICTURE) + ".png", PaintSkyPicture(seed)});
  return out;
}

}  // namespace arx::datagen
