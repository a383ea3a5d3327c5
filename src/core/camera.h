#pragma once
// The camera: the view follows the own character, held at (CAMERA_CENTRE_X,
// CAMERA_CENTRE_Y) while the map allows it, and stops at the map's edges.

namespace arx {

int WorldToScreenX(int x);
int WorldToScreenY(int y);
int ScreenToWorldX(int x);
int ScreenToWorldY(int y);

}  // namespace arx
