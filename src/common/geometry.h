#pragma once
// The screen's geometry, shared by the client, the sample world's interface
// pictures and the map editor.

#include "common/map_file.h"  // MAP_SIZE

namespace arx {

constexpr int TILE_SIZE = 48;
constexpr int MAP_PIXEL_LIMIT = 960;
constexpr int SCREEN_WIDTH = 800;
constexpr int SCREEN_HEIGHT = 596;
constexpr int VIEW_WIDTH = 768;
constexpr int VIEW_HEIGHT = 576;
constexpr int CAMERA_CENTRE_X = 360;
constexpr int CAMERA_CENTRE_Y = 264;

}  // namespace arx
