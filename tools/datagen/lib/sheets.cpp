#include "sheets.h"

#include "items.h"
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
  for (const HoverPicture& h : HoverPictures()) out.push_back({h.file, PaintHoverPicture(h, seed)});
  out.push_back({std::string(SKY_PICTURE) + ".png", PaintSkyPicture(seed)});
  return out;
}

}  // namespace arx::datagen
