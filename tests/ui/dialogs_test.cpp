// The blocking yes/no and text dialogs, driven pass by pass on the headless
// backend.
#include "app/dialogs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/ClientGlobals.h"
#include "core/TaskList.h"
#include "platform/keys.h"
#include "support/dialog_harness.h"

namespace arx::test {
namespace {

using H = DialogHarness;

// A scripted answer comes a few passes after its input; a later fallback
// shows whether an earlier input answered at all.
constexpr int INPUT_PASS = 2;
constexpr int FALLBACK_PASS = 12;

struct ClickCase {
  int dx, dy;
  std::optional<bool> first;  // the first button (yes, OK), the second, or no answer
};

// The button rows of both pictures, edges included.
const ClickCase BUTTON_CLICKS[] = {
    {96, 90, true},          {191, 106, true},         {150, 98, true},
    {192, 98, std::nullopt}, {95, 98, std::nullopt},   {206, 98, std::nullopt},
    {207, 90, false},        {301, 106, false},        {302, 98, std::nullopt},
    {150, 89, std::nullopt}, {150, 107, std::nullopt}, {250, 107, std::nullopt},
};

TEST(AskYesNoTest, YAndNKeysAnswer) {
  const struct {
    int key;
    bool answer;
  } cases[] = {{KEY_Y, true}, {KEY_N, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    H h;
    h.TapAt(INPUT_PASS, c.key);
    h.TapAt(FALLBACK_PASS, c.answer ? KEY_N : KEY_Y);
    EXPECT_EQ(AskYesNo("Leave the guild?"), c.answer);
    EXPECT_LT(h.Passes(), FALLBACK_PASS);
  }
}

TEST(AskYesNoTest, ClicksOnTheButtonsAnswerAndOthersDoNot) {
  for (const ClickCase& c : BUTTON_CLICKS) {
    SCOPED_TRACE(testing::Message() << "click at " << c.dx << "," << c.dy);
    H h;
    h.ClickAt(INPUT_PASS, c.dx, c.dy);
    h.TapAt(FALLBACK_PASS, KEY_Y);
    const bool answer = AskYesNo("Leave the guild?");
    if (c.first) {
      EXPECT_EQ(answer, *c.first);
      EXPECT_LT(h.Passes(), FALLBACK_PASS);
    } else {
      EXPECT_TRUE(answer);
      EXPECT_GE(h.Passes(), FALLBACK_PASS) << "the click answered";
      EXPECT_FALSE(ui.leftWasDown) << "a click anywhere is used up";
    }
  }
}

TEST(AskYesNoTest, EscapeTogglesThePointerCaptureWithoutAnswering) {
  H h;
  Plat().mouse->Capture();
  h.TapAt(INPUT_PASS, KEY_ESCAPE);
  h.TapAt(FALLBACK_PASS, KEY_Y);
  EXPECT_TRUE(AskYesNo("Leave the guild?"));
  EXPECT_GE(h.Passes(), FALLBACK_PASS);
  EXPECT_FALSE(ui.mouseCaptureToggle);
  EXPECT_FALSE(h.backend->MouseCaptured());
}

TEST(AskYesNoTest, AStalePressOrDragFromTheGameDoesNotAnswerOrFreezeThePointer) {
  H h;
  // The game saw the button down over where "yes" will be, and a window drag
  // was under way; the button is up by the time the question shows.
  h.backend->MoveMouse(H::LEFT + 100, H::TOP + 95);
  ui.leftWasDown = true;
  ui.windowDragging = true;
  h.ClickAt(FALLBACK_PASS, 250, 95);
  EXPECT_FALSE(AskYesNo("Leave the guild?")) << "answered by the press made before it opened";
  EXPECT_GE(h.Passes(), FALLBACK_PASS);
}

TEST(AskYesNoTest, DrawsThePictureTheQuestionAndThePointerOverTheWorld) {
  const struct {
    const char* question;
    std::vector<DrawnText> lines;
  } cases[] = {
      {"Leave the guild?", {{336, 256, "Leave the guild?", Rgb(255, 255, 255)}}},
      {"Do you REALLY wish to delete this character? This cannot be undone!",
       {{268, 256, "Do you REALLY wish to delete this", Rgb(255, 255, 255)},
        {268, 272, "character? This cannot be undone!", Rgb(255, 255, 255)}}},
      // 47 letters (376 pixels) fit into the picture less 20 pixels.
      {"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstu",
       {{212, 256, "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstu", Rgb(255, 255, 255)}}},
      // No space after the middle: split at the last one before it.
      {"Ask xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx?",
       {{388, 256, "Ask", Rgb(255, 255, 255)},
        {196, 272, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx?", Rgb(255, 255, 255)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.question);
    H h;
    std::vector<DrawnText> drawn;
    Pixel picture = 0, pointer = 0, outside = 0;
    // The first pass draws a frame.
    h.backend->MoveMouse(H::LEFT + 30, H::TOP + 60);
    h.At(1, [&] {
      for (const DrawnText& t : h.fonts.drawn)
        if (t.y >= H::TOP && t.y < H::TOP + H::PICTURE_HEIGHT) drawn.push_back(t);
      const Image& frame = Plat().screen->BackBuffer();
      picture = frame.at(H::LEFT + 5, H::TOP + 5);
      pointer = frame.at(H::LEFT + 31, H::TOP + 61);
      outside = frame.at(H::LEFT - 1, H::TOP + 5);
    });
    h.TapAt(2, KEY_N);
    EXPECT_FALSE(AskYesNo(c.question));
    ASSERT_EQ(drawn.size(), c.lines.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_EQ(drawn[i].text, c.lines[i].text);
      EXPECT_EQ(drawn[i].x, c.lines[i].x);
      EXPECT_EQ(drawn[i].y, c.lines[i].y);
      EXPECT_EQ(drawn[i].colour, c.lines[i].colour);
    }
    EXPECT_EQ(picture, H::CONFIRM_COLOUR);
    EXPECT_EQ(pointer, H::CURSOR_COLOUR) << "the pointer is drawn over the picture";
    EXPECT_NE(outside, H::CONFIRM_COLOUR);
  }
}

int taskRuns = 0;
void CountTaskRun() { ++taskRuns; }

TEST(AskYesNoTest, TasksAndTheWorldRunOnWhileMessagesAndWindowEventsWait) {
  H h;
  taskRuns = 0;
  AddTask(CountTaskRun, 5, false);
  Character walker;
  walker.id = 7;
  walker.tileX = 6;
  walker.tileY = 5;
  walker.pixelX = 240;  // sliding right from tile 5
  walker.pixelY = 5 * TILE_SIZE - 16;
  walker.msPerTile = 400;
  world.characters.push_back(walker);
  session.lastUpdateTime = static_cast<int32_t>(h.backend->Now());
  h.tcp.Arrive("\x01\x0bhello\x03");  // a server line is waiting
  h.backend->PushWindowEvent(WindowEvent{5, MAIN_WINDOW});
  h.TapAt(80, KEY_Y);
  const int presentsBefore = h.backend->FramesPresented();

  EXPECT_TRUE(AskYesNo("Leave the guild?"));

  EXPECT_EQ(h.Passes(), 81);
  EXPECT_GE(taskRuns, 10);
  // A frame per 16 ms, as in the game: a frame per pass would move nobody,
  // each frame's move being rounded to whole pixels.
  EXPECT_EQ(h.backend->FramesPresented() - presentsBefore, 6);
  EXPECT_GT(world.characters[0].pixelX, 240.0f) << "the world stood still";
  EXPECT_EQ(h.tcp.reads, 0) << "the connection was read";
  EXPECT_TRUE(ui.chatLog.empty());
  WindowEvent event;
  ASSERT_TRUE(Plat().window->PollEvent(event)) << "a window event was taken";
  EXPECT_EQ(event.code, 5);
}

// With no display nobody can answer, and a close request must close: both
// decline at once, and the close is left for the main loop.
TEST(DialogsTest, DeclineWhenNobodyCanAnswer) {
  enum Situation { NO_DISPLAY, CLOSED_BEFORE, CLOSED_DURING };
  for (Situation situation : {NO_DISPLAY, CLOSED_BEFORE, CLOSED_DURING}) {
    SCOPED_TRACE(situation);
    for (bool yesNo : {true, false}) {
      H h;
      h.backend->Tap(ScanCodeOf('a'));
      if (situation == NO_DISPLAY) h.backend->SetDisplay(false);
      if (situation == CLOSED_BEFORE) h.backend->PushClose();
      if (situation == CLOSED_DURING) h.At(3, [&] { h.backend->PushClose(); });
      if (yesNo)
        EXPECT_FALSE(AskYesNo("Leave the guild?"));
      else
        EXPECT_EQ(AskText("Your name:", "Bob", 0, false), "");
      EXPECT_EQ(h.Passes(), situation == CLOSED_DURING ? 3 : 0);
      WindowEvent event;
      const bool pending = Plat().window->PollEvent(event);
      EXPECT_EQ(pending, situation != NO_DISPLAY);
      if (pending) EXPECT_EQ(event.code, WINDOW_EVENT_CLOSE);
    }
  }
}

TEST(DialogsTest, ACloseForAnotherWindowDoesNotEndTheQuestion) {
  H h;
  h.backend->PushClose(MAIN_WINDOW + 1);
  h.TapAt(INPUT_PASS, KEY_Y);
  EXPECT_TRUE(AskYesNo("Leave the guild?"));
}

TEST(AskTextTest, TypingEditsTheText) {
  struct Case {
    const char* name;
    const char* initial;
    int32_t maxLength;
    bool digitsOnly;
    std::vector<std::vector<char>> passes;  // keys tapped together, pass by pass
    const char* expected;
  };
  const Case cases[] = {
      {"letters, digits and spaces", "", 0, false, {{'a'}, {'b'}, {' '}, {'7'}}, "ab 7"},
      {"the default can be edited", "Bob", 0, false, {{'\b'}, {'x'}}, "Box"},
      {"backspace on an empty text", "", 0, false, {{'\b'}, {'q'}}, "q"},
      {"a maximum of 2 keeps the first two", "", 2, false, {{'a'}, {'b'}, {'c'}}, "ab"},
      {"a maximum cuts a longer default", "12345", 2, false, {}, "12"},
      {"no maximum at 0 or less", "", -1, false, {{'a'}, {'b'}, {'c'}}, "abc"},
      {"digits only drops letters and two digits of one pass",
       "",
       0,
       true,
       {{'4'}, {'a'}, {'5', '6'}, {'7'}},
       "47"},
      {"two letters of one pass both count", "", 0, false, {{'a', 'b'}}, "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    H h;
    int pass = INPUT_PASS;
    for (const auto& keys : c.passes) {
      for (char k : keys) h.TapAt(pass, k == '\b' ? KEY_BACKSPACE : ScanCodeOf(k));
      pass += 2;
    }
    h.TapAt(pass, KEY_ENTER);
    EXPECT_EQ(AskText("Your name:", c.initial, c.maxLength, c.digitsOnly), c.expected);
  }
}

TEST(AskTextTest, EnterKeysAnswerWithTheTextAndEscapeWithNothing) {
  const struct {
    int key;
    const char* expected;
  } cases[] = {{KEY_ENTER, "hi"}, {KEY_PAD_ENTER, "hi"}, {KEY_ESCAPE, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    H h;
    const int last = h.TypeFrom(INPUT_PASS, "hi");
    h.TapAt(last + 2, c.key);
    EXPECT_EQ(AskText("Say:", "", 0, false), c.expected);
  }
}

TEST(AskTextTest, ClicksOnOkAndCancelAnswerAndOthersDoNot) {
  for (const ClickCase& c : BUTTON_CLICKS) {
    SCOPED_TRACE(testing::Message() << "click at " << c.dx << "," << c.dy);
    H h;
    h.ClickAt(INPUT_PASS, c.dx, c.dy);
    h.TapAt(FALLBACK_PASS, KEY_ESCAPE);
    const std::string answer = AskText("Say:", "typed", 0, false);
    if (c.first) {
      EXPECT_EQ(answer, *c.first ? "typed" : "");
      EXPECT_LT(h.Passes(), FALLBACK_PASS);
    } else {
      EXPECT_EQ(answer, "");
      EXPECT_GE(h.Passes(), FALLBACK_PASS) << "the click answered";
    }
  }
}

TEST(AskTextTest, DrawsTheMessageAndTheTextCentredByTheTextAlone) {
  H h;
  std::vector<DrawnText> drawn;
  Pixel picture = 0;
  // Typed by pass 9; the next frame is drawn on pass 17, 16 ms after the first.
  h.TypeFrom(INPUT_PASS, "abcd");
  h.At(16, [&] { h.fonts.drawn.clear(); });
  h.At(17, [&] {
    for (const DrawnText& t : h.fonts.drawn)
      if (t.y >= H::TOP && t.y < H::TOP + H::PICTURE_HEIGHT) drawn.push_back(t);
    picture = Plat().screen->BackBuffer().at(H::LEFT + 5, H::TOP + 5);
  });
  h.TapAt(18, KEY_ESCAPE);
  EXPECT_EQ(AskText("Enter the amount:", "", 0, false), "");
  ASSERT_EQ(drawn.size(), 2u);
  // "Enter the amount:" is 17 letters, 136 pixels; "abcd" is 32.
  EXPECT_EQ(drawn[0].text, "Enter the amount:");
  EXPECT_EQ(drawn[0].x, 400 - 68);
  EXPECT_EQ(drawn[0].y, H::TOP + 20);
  EXPECT_EQ(drawn[0].colour, Rgb(200, 200, 200));
  EXPECT_EQ(drawn[1].text, "abcd_");
  EXPECT_EQ(drawn[1].x, 400 - 16);
  EXPECT_EQ(drawn[1].y, H::TOP + 40);
  EXPECT_EQ(drawn[1].colour, Rgb(255, 255, 255));
  EXPECT_EQ(picture, H::INPUT_COLOUR);
}

}  // namespace
}  // namespace arx::test
