// One reset: whatever a session leaves behind in the model, the tables, the
// button registry or the question answerers is gone after ResetClientState,
// so the next session (or test) starts as a fresh program does.
#include <gtest/gtest.h>

#include <string>

#include "core/ClientGlobals.h"
#include "core/GUIHandler.h"
#include "core/PreloadGraphics.h"
#include "core/assets.h"
#include "core/questions.h"

namespace arx {
namespace {

TEST(ResetTest, NothingASessionLeftBehindOutlivesTheReset) {
  int fired = 0;
  // Covers (0,0) to (10,10), so the click at (5,5) further down would fire it if it were still
  // registered.
  AddButton([&] { ++fired; }, 0, 0, 10, 10, GROUP_MENU, 0, 0, "");
  // Answerers and dialogs are both installed and both say yes, so the plain no after the reset
  // shows that neither is left.
  AnswerQuestionsWith([](std::string_view) { return true; },
                      [](std::string_view, std::string_view, int32_t, bool) { return "typed"; });
  InstallQuestionDialogs([](std::string_view) { return true; },
                         [](std::string_view, std::string_view, int32_t, bool) { return "boxed"; });
  sheets.itemCells.assign(3, Image(48, 48, 1));
  images.menuImage = Image(4, 4);
  // A filled slot and a moved slot counter: both have to go back, or the next session would start
  // with this session's sky picture.
  images.skyCache[0] = {"../data/dusk.png", {1, 2}, Image(2, 2)};
  images.nextSkySlot = 1;
  // Sound is on by default, so off is the value that makes a reset visible.
  prefs.soundOn = false;
  prefs.ignoreList = {"pest"};
  ui.logonLeftWasDown = true;
  session.dispatching = true;
  session.dispatchStopped = true;
  drawState.wrap.text = "old text";
  drawState.descriptionSplit.split = 7;
  drawState.pickerFacing = 2;

  // The argument is the time the new session starts from; it turns up in lastMoveTime.
  ResetClientState(500);

  ClickButtons(5, 5, GROUP_MENU);
  EXPECT_EQ(fired, 0) << "the registry is empty";
  EXPECT_TRUE(RegisteredButtons().empty());
  EXPECT_FALSE(AskQuestion("Sure?")) << "no answerer and no dialog: no";
  EXPECT_EQ(AskForText("Name?", "", 10, false), "");
  EXPECT_TRUE(sheets.Item(1).empty());
  EXPECT_TRUE(images.menuImage.empty());
  EXPECT_TRUE(images.skyCache[0].path.empty());
  EXPECT_EQ(images.nextSkySlot, 0u);
  EXPECT_TRUE(prefs.soundOn);
  EXPECT_TRUE(prefs.ignoreList.empty());
  EXPECT_FALSE(ui.logonLeftWasDown);
  EXPECT_FALSE(session.dispatching) << "a dispatch cut short must not block the next one";
  EXPECT_FALSE(session.dispatchStopped);
  EXPECT_TRUE(drawState.wrap.text.empty());
  EXPECT_EQ(drawState.descriptionSplit.split, 0u);
  EXPECT_EQ(drawState.pickerFacing, 0);
  EXPECT_EQ(session.lastMoveTime, 500);
}

}  // namespace
}  // namespace arx
