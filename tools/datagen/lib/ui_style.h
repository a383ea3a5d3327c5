#pragma once
// The look shared by every interface picture: panel frames and the painted
// controls of the layout table.

#include <cstddef>
#include <cstdint>

#include "platform/canvas.h"
#include "ui_layout.h"

namespace arx::datagen {

// Label ink of buttons and option rows; nothing else is painted in exactly
// this colour, so labels can be found again in a picture.
constexpr Pixel LABEL_INK = Rgb(250, 236, 198);
constexpr Pixel LABEL_SHADOW = Rgb(28, 18, 10);
constexpr Pixel CAPTION_INK = Rgb(214, 186, 120);

// Stone-blue panel with a gold double border.
void PaintPanel(Image& img, Rect area, uint32_t seed);
// `lit` paints buttons as they look under the pointer; their labels are
// painted at `plateScale`.
void PaintControl(Image& img, const Control& c, bool lit, int plateScale);
// Largest scale (2 or 1) at which `label` fits inside `box`.
int LabelScale(const char* label, Rect box);
// The one scale of the words on a picture's buttons: the largest at which
// all of them fit, so a picture never mixes letter sizes on its buttons.
int PlateScale(const Picture& p);

}  // namespace arx::datagen
