#pragma once
// The pictures of the four log-on screens.

namespace arx {

// The picture of `ui.loginScreen`, into the back buffer, without clearing it.
void DrawLogonScreens();

// Drawing, one call per screen.
void DrawIntroScreen();
void DrawLogonScreen();
void DrawCreateScreen();
void DrawCreditsScreen();
// The screens' pictures are not needed once the game starts.
void ReleaseLogonPictures();
// Back to the title screen from the game: the pictures are needed again.
void ReloadLogonPictures();

}  // namespace arx
