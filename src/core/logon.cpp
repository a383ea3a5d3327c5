/*
 * Maps a screen point to a row of the class list.
 */
#include "core/logon.h"

#include "core/ClientGlobals.h"
#include "core/ClientUtil.h"

namespace arx {

bool InClassArea(int32_t x, int32_t y) {
  return x >= CLASS_AREA_LEFT && x <= CLASS_AREA_RIGHT && y >= CLASS_AREA_TOP &&
         y <= CLASS_AREA_BOTTOM;
}

int32_t ClassAt(int32_t x, int32_t y) {
  if (ui.classes.empty() || !InClassArea(x, y)) return -1;
  // Points below the last filled row pick the last class: with three classes, y = 300 gives row
  // 11, held to 2.
  return Smaller((y - CLASS_AREA_TOP) / CLASS_ROW_HEIGHT,
                 static_cast<int32_t>(ui.classes.size()) - 1);
}

}  // namespace arx
