/*
 * Draws the log-on screens from plain one-colour pictures and reads pixels back from the back
 * buffer, so an expectation can name the exact colour that must be at a spot. The fixture puts the
 * pictures in place, a test sets the state in ui, session and sheets, and PointAt moves the mouse
 * and runs the pass that redraws. State set after the last pass is not yet visible in Drawn().
 */
#include <string>

#include "core/ClientGlobals.h"
#include "core/PreloadGraphics.h"
#include "net/ClientLogon.h"
#include "render/assets.h"
#include "support/logon_fixture.h"

namespace arx::test {
namespace {

constexpr Pixel BACKGROUND = Rgb(20, 40, 160);
constexpr Pixel POINTER = Rgb(0, 250, 0);
constexpr Pixel WHITE = Rgb(255, 255, 255);
constexpr Pixel GOLD = Rgb(146, 121, 39);
// These must differ from one another and from the colours above, because pixels are compared for
// exact equality and a frame is recognised by its colour alone.
const Pixel FRAME_COLOURS[4] = {Rgb(201, 1, 1), Rgb(202, 2, 2), Rgb(203, 3, 3), Rgb(204, 4, 4)};

class LogonPicturesTest : public LogonTest {
 protected:
  void SetUp() override {
    LogonTest::SetUp();
    for (Image* screen :
         {&images.introImage, &images.logonImage, &images.createImage, &images.creditsImage})
      *screen = Image(SCREEN_WIDTH, SCREEN_HEIGHT, BACKGROUND);
    images.cursorImage = Image(6, 6, POINTER);
    // The zero pixel is the corner the pointer is placed by: with the mouse at (300, 300) the
    // background shows there, and the pointer colour starts at (301, 301).
    images.cursorImage.at(0, 0) = 0;  // see-through
  }

  const Image& Drawn() { return Plat().screen->BackBuffer(); }

  // Whether any pixel of the rectangle has exactly this colour.
  bool Contains(Rect area, Pixel colour) {
    const Image& image = Drawn();
    // The right and bottom edges are excluded: Rect{0, 0, 200, 16} covers x 0 to 199 and y 0 to
    // 15. One exact match is enough, which suits text whose glyph shapes are not known here.
    for (int y = area.y; y < area.y + area.h; ++y)
      for (int x = area.x; x < area.x + area.w; ++x)
        if (image.at(x, y) == colour) return true;
    return false;
  }

  void PointAt(int x, int y) {
    backend->MoveMouse(x, y);
    Passes(1);
  }
};

TEST_F(LogonPicturesTest, IntroShowsPicturePointerAndStatusAndPresentsThePreviousPass) {
  ui.logonStatus = "Create Failed - User already exists.";
  PointAt(300, 300);
  EXPECT_EQ(Drawn().at(500, 500), BACKGROUND);
  EXPECT_EQ(Drawn().at(301, 301), POINTER);
  EXPECT_EQ(Drawn().at(300, 300), BACKGROUND) << "the pointer is drawn keyed";
  EXPECT_TRUE(Contains(Rect{0, 0, 200, 16}, Rgb(255, 0, 0))) << "status in red";
  EXPECT_EQ(Drawn().at(1, 1), 0u) << "on a black box";

  // A pass presents what the one before it drew, then draws anew. So after the move to (100, 100)
  // the frame on show still has the pointer at (300, 300), one pass behind Drawn().
  const int presented = backend->FramesPresented();
  PointAt(100, 100);
  EXPECT_EQ(backend->FramesPresented(), presented + 1);
  EXPECT_EQ(backend->Frame().at(301, 301), POINTER) << "the earlier picture is shown";
  EXPECT_EQ(backend->Frame().at(101, 101), BACKGROUND);
}

TEST_F(LogonPicturesTest, ACreatedAccountReadsAsASuccessNotAnError) {
  const struct {
    const char* code;
    bool success;
  } cases[] = {{"1", true}, {"0", false}, {"3", false}};
  // Must be queued before StartCreate, which connects and waits for the class list.
  server->SendOnConnect(FromServer::CLASS_LIST, {"Warrior|3|120|10|14|12|6|8|Strong"});
  StartCreate();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    server->Send(FromServer::CREATE_RESULT, {c.code});
    // Two passes leave room for the answer to be read and the status to be drawn, whichever a pass
    // does first.
    Passes(2);
    EXPECT_EQ(Contains(Rect{0, 0, 300, 16}, Rgb(255, 0, 0)), !c.success) << ui.logonStatus;
    EXPECT_EQ(Contains(Rect{0, 0, 300, 16}, Rgb(0, 220, 0)), c.success) << ui.logonStatus;
  }
}

TEST_F(LogonPicturesTest, LogonShowsTheNameAndOneStarPerPasswordCharacter) {
  ui.loginScreen = LOGIN_SCREEN_LOGON;
  session.userName = "alice";
  PointAt(700, 500);
  EXPECT_TRUE(Contains(Rect{342, 163, 150, 18}, WHITE));
  EXPECT_FALSE(Contains(Rect{342, 202, 150, 18}, WHITE)) << "empty and not focused";

  const int starWidth = Plat().fonts->TextWidth(ui.fontMain, "*");
  ui.loginField = "password";
  session.password = "secret";
  // With a plain picture underneath, white found below can only be text.
  images.logonImage = Image(SCREEN_WIDTH, SCREEN_HEIGHT, BACKGROUND);
  PointAt(700, 500);
  // Six stars for "secret" plus the underscore that marks the focused field. The second check
  // starts 2 pixels past that width, so a seventh star would be caught.
  const int underscore = Plat().fonts->TextWidth(ui.fontMain, "******_");
  EXPECT_TRUE(Contains(Rect{342, 202, underscore, 18}, WHITE));
  EXPECT_FALSE(Contains(Rect{342 + underscore + 2, 202, 100, 18}, WHITE));
  EXPECT_GT(underscore, 6 * starWidth);
}

TEST_F(LogonPicturesTest, CreationListsClassesAndShowsTheOneUnderThePointer) {
  ui.loginScreen = LOGIN_SCREEN_CREATE;
  ui.classes = {ClassEntry{"Warrior", 3, 120, 10, 14, 12, 6, 8, "Strong"},
                ClassEntry{"Mage", 4, 80, 30, 6, 7, 15, 9, "Wise"}};
  ui.selectedClass = 0;
  sheets.spriteCells.Resize(16, 6);
  // The pictures lie three columns apart, in columns 0, 3, 6 and 9 of row 4, the row matching the
  // 4 in the Mage entry.
  for (int frame = 0; frame < 4; ++frame)
    sheets.spriteCells.Cell(frame * 3, 4) = Image(48, 48, FRAME_COLOURS[frame]);

  PointAt(600, 500);  // away from the list
  EXPECT_TRUE(Contains(Rect{143, 75, 120, 18}, WHITE)) << "selected class";
  EXPECT_FALSE(Contains(Rect{143, 75, 120, 18}, GOLD));
  EXPECT_TRUE(Contains(Rect{143, 95, 120, 18}, GOLD)) << "other classes";

  // Over the second row; the box starts right of the pointer picture.
  const int left = 150 + images.cursorImage.width(), top = 100;
  for (int step = 0; step < 5; ++step) {
    // A frame lasts 750 ms. The start is 400 whole frames in, a multiple of four, so step 0 shows
    // frame 0; step 4 is at 303000 ms, frame 404, and wraps to frame 0 again.
    backend->SetTime(750u * 400 + 750u * step);
    PointAt(150, 100);
    EXPECT_EQ(Drawn().at(left + 224, top + 74), FRAME_COLOURS[step % 4]) << "frame " << step;
  }
  EXPECT_EQ(ui.selectedClass, 0) << "hovering does not choose";
  // The border is three nested one-pixel lines, darker towards the inside. The far corner at (455,
  // 254) fixes the box at 300 by 155 pixels.
  EXPECT_EQ(Drawn().at(left, top + 5), Rgb(170, 170, 170));
  EXPECT_EQ(Drawn().at(left + 1, top + 6), Rgb(120, 120, 120));
  EXPECT_EQ(Drawn().at(left + 2, top + 7), Rgb(85, 85, 85));
  EXPECT_EQ(Drawn().at(left + 299, top + 154), Rgb(170, 170, 170));
  EXPECT_EQ(Drawn().at(left + 150, top + 150), 0u) << "black box";
  EXPECT_TRUE(Contains(Rect{left + 7, top + 10, 150, 18}, Rgb(0, 0, 230)));
  EXPECT_TRUE(Contains(Rect{left + 7, top + 130, 150, 18}, Rgb(0, 230, 230)));
}

TEST_F(LogonPicturesTest, AClassSpriteOutsideTheSheetDrawsNothing) {
  ui.loginScreen = LOGIN_SCREEN_CREATE;
  ui.classes = {ClassEntry{"Ghost", 0, 1, 1, 1, 1, 1, 1, ""},
                ClassEntry{"Lost", 99999, 1, 1, 1, 1, 1, 1, ""}};
  sheets.spriteCells.Resize(16, 6);
  // The first cell holds a picture so that a bad sprite number falling back to it would show. The
  // time chosen below selects frame 0, the one frame that has a picture in this row.
  sheets.spriteCells.Cell(0, 0) = Image(48, 48, FRAME_COLOURS[0]);
  for (int y : {80, 100}) {
    backend->SetTime(750u * 400);
    PointAt(150, y);
    // Zero is the black of the box, not BACKGROUND: the box still appears for both classes and
    // only the sprite is left out.
    EXPECT_EQ(Drawn().at(150 + images.cursorImage.width() + 224, y + 74), 0u) << y;
  }
}

}  // namespace
}  // namespace arx::test
