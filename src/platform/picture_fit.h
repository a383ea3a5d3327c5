#pragma once
// Where the game's fixed-size picture lies in a window, and which picture
// pixel a point of the window is on. The presenter scales by the same rule
// (destination pixel x takes source pixel x * pictureWidth / width), so the
// pointer lands exactly on the pixel the player sees under it.

namespace arx {

enum class PictureFit {
  STRETCH,       // over the whole window, whatever its size (-small, maximised)
  WHOLE_FACTOR,  // the largest whole factor that fits, centred on black (fullscreen)
};

struct PictureRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PictureRect&) const = default;
};

// A screen smaller than the picture gets it shrunk to fit, proportions kept.
PictureRect FitPicture(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight,
                       PictureFit fit);

// The largest whole factor (at least 1) by which the picture fits the area.
int WholeFactorThatFits(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight);

// The picture pixel under window point (wx, wy). A point off the picture (on
// the black border or outside the window) gives the nearest edge pixel and
// false, so that a click there can be dropped while the pointer still moves.
bool WindowToPicture(const PictureRect& rect, int pictureWidth, int pictureHeight, int wx, int wy,
                     int& px, int& py);

// The window point in the middle of the pixels that show picture pixel (px, py).
void PictureToWindow(const PictureRect& rect, int pictureWidth, int pictureHeight, int px, int py,
                     int& wx, int& wy);

}  // namespace arx
