// The platform's own message boxes without any window: layout, drawing and
// the answer each key or click gives, with the real fonts.

#include "platform/dialog_box.h"

#include <gtest/gtest.h>

#include "platform/fonts_ttf.h"
#include "platform/keys.h"

namespace arx {
namespace {

// A new fixture is built for each test, so no box or font state carries over. The order of the
// members matters: font is initialised by calling fonts.Load, so fonts has to be declared, and
// thus constructed, first.
class DialogBox : public ::testing::Test {
 protected:
  // Load gives 0 when no font could be opened. A fatal failure here makes gtest skip the test
  // body, where measurements taken with font 0 would mean nothing.
  void SetUp() override { ASSERT_NE(font, 0); }
  TtfFonts fonts;
  FontId font = fonts.Load(DIALOG_FACE, DIALOG_POINTS, false);
};

// The key's place and the letter it types travel separately, so a test can make them disagree. A
// letter of 0 stands for a key that types nothing.
DialogInput Key(int code, char letter = 0) { return {DialogInput::KEY, code, letter, 0, 0}; }
DialogInput Click(int x, int y) { return {DialogInput::CLICK, 0, 0, x, y}; }
DialogInput Close() { return {DialogInput::CLOSE, 0, 0, 0, 0}; }

TEST_F(DialogBox, EveryKeyAndClickAnswersAYesNoBox) {
  using A = BoxAnswer;
  struct Case {
    const char* name;
    std::vector<DialogInput> inputs;
    A answer;  // of the last input; every earlier one leaves the box open
  };
  // Supplies the button positions for the table below. They hold for the boxes built in the loop
  // because kind, font and text are the same; change one text and the other has to follow.
  const MessageBoxView probe(fonts, font, MessageBoxView::YES_NO, "Delete this hero?");
  auto centre = [&](int i) {
    const Rect r = probe.ButtonRect(i);
    return Click(r.x + r.w / 2, r.y + r.h / 2);
  };
  // A rectangle covers x up to but not including x + w. Its last pixel is therefore x + w - 1, and
  // x + w + 1 is already outside the button.
  const Rect yes = probe.ButtonRect(0), no = probe.ButtonRect(1);
  const Case cases[] = {
      {"Enter takes the default", {Key(KEY_ENTER)}, A::YES},
      {"keypad Enter", {Key(KEY_PAD_ENTER)}, A::YES},
      {"Escape", {Key(KEY_ESCAPE)}, A::NO},
      {"Tab then Enter", {Key(KEY_TAB), Key(KEY_ENTER)}, A::NO},
      {"Tab twice comes back", {Key(KEY_TAB), Key(KEY_TAB), Key(KEY_ENTER)}, A::YES},
      {"Left wraps to No", {Key(KEY_LEFT), Key(KEY_SPACE)}, A::NO},
      {"Y", {Key(KEY_Y, 'y')}, A::YES},
      {"N", {Key(KEY_N, 'n')}, A::NO},
      // The letter typed counts, not the key's place (Y and Z swap on some layouts).
      {"Y typed by the Z key", {Key(KEY_Z, 'y')}, A::YES},
      {"another letter", {Key(KEY_Q, 'q'), Key(KEY_ESCAPE)}, A::NO},
      {"click Yes", {centre(0)}, A::YES},
      {"click No", {centre(1)}, A::NO},
      {"click on Yes's first pixel", {Click(yes.x, yes.y)}, A::YES},
      {"click on No's last pixel", {Click(no.x + no.w - 1, no.y + no.h - 1)}, A::NO},
      {"click between the buttons", {Click(yes.x + yes.w + 1, yes.y + 5), centre(0)}, A::YES},
      {"click on the text", {Click(20, 20), Click(-5, -5), Key(KEY_ENTER)}, A::YES},
      {"click past the box", {Click(probe.Width() + 10, no.y + 2), centre(1)}, A::NO},
      {"closing the window", {Close()}, A::NO},
  };
  for (const Case& c : cases) {
    // Each case needs its own box, since Tab and the arrows move the focus and that would change
    // what Enter answers in the next case.
    MessageBoxView box(fonts, font, MessageBoxView::YES_NO, "Delete this hero?");
    for (size_t i = 0; i < c.inputs.size(); ++i) {
      const A got = box.Handle(c.inputs[i]);
      // An early answer before the last input stops the test, because the inputs after it would
      // reach a box that should be gone. A wrong final answer is reported and the other cases
      // still run.
      if (i + 1 < c.inputs.size())
        ASSERT_EQ(got, A::NONE) << c.name << ": input " << i << " closed the box";
      else
        EXPECT_EQ(got, c.answer) << c.name;
    }
  }
}

TEST_F(DialogBox, APlainBoxClosesOnEnterEscapeClickOrClose) {
  // One box takes all the inputs below, even after it has answered: Handle reports an answer but
  // goes on accepting input.
  MessageBoxView box(fonts, font, MessageBoxView::PLAIN, "Couldn't load tiles.");
  ASSERT_EQ(box.ButtonCount(), 1);
  EXPECT_EQ(box.ButtonLabel(0), "OK");
  const Rect ok = box.ButtonRect(0);
  EXPECT_EQ(box.Handle(Key(KEY_Y, 'y')), BoxAnswer::NONE);
  // With a single button Tab has nowhere else to go, so Enter further down still lands on OK.
  EXPECT_EQ(box.Handle(Key(KEY_TAB)), BoxAnswer::NONE);
  EXPECT_EQ(box.Handle(Click(2, 2)), BoxAnswer::NONE);
  EXPECT_EQ(box.Handle(Key(KEY_ENTER)), BoxAnswer::YES);
  // Escape and closing the window must end the box, but which answer they give is left open here.
  // Enter and a click on OK are held to YES.
  EXPECT_NE(box.Handle(Key(KEY_ESCAPE)), BoxAnswer::NONE);
  EXPECT_NE(box.Handle(Close()), BoxAnswer::NONE);
  EXPECT_EQ(box.Handle(Click(ok.x + 3, ok.y + 3)), BoxAnswer::YES);
}

TEST_F(DialogBox, TheBoxSizesToItsTextWithinLimits) {
  // Without a space to break at, 300 letters have to be cut inside the word.
  const std::string longWord(300, 'W');
  std::string manyLines;
  for (int i = 0; i < 60; ++i) manyLines += "line " + std::to_string(i) + "\n";
  struct Case {
    const char* name;
    std::string text;
    // Both bounds are inclusive. Equal bounds demand an exact count, as for "one\r\ntwo\n\nfour":
    // the \r\n is one break and the blank line counts, giving 4. Wrapped text gets a range because
    // its breaks depend on the width of the font found.
    size_t minLines, maxLines;
  } cases[] = {
      {"short", "Error", 1, 1},
      {"empty", "", 1, 1},
      {"own line ends", "one\r\ntwo\n\nfour", 4, 4},
      {"a long sentence wraps",
       "Your account has been banned from this server for breaking its rules; ask a game "
       "master on the forum why, and when the ban ends, before you try to log in again.",
       2, 6},
      {"a word wider than the box is cut", longWord, 2, 20},
      {"too many lines are cut", manyLines, MessageBoxView::MAX_LINES, MessageBoxView::MAX_LINES},
  };
  for (const Case& c : cases) {
    const MessageBoxView box(fonts, font, MessageBoxView::YES_NO, c.text);
    EXPECT_GE(box.Width(), MessageBoxView::MIN_WIDTH) << c.name;
    EXPECT_LE(box.Width(), MessageBoxView::MAX_WIDTH) << c.name;
    EXPECT_GE(box.Lines().size(), c.minLines) << c.name;
    EXPECT_LE(box.Lines().size(), c.maxLines) << c.name;
    // Every line fits inside the margins, and the buttons sit below the text
    // inside the box.
    for (const std::string& line : box.Lines())
      EXPECT_LE(fonts.TextWidth(font, line), box.Width() - 2 * MessageBoxView::MARGIN)
          << c.name << ": " << line;
    // The y just below the last line of text. Buttons must start strictly lower, so at least one
    // pixel row separates them from it.
    const int textBottom =
        MessageBoxView::MARGIN + static_cast<int>(box.Lines().size()) * fonts.LineHeight(font);
    for (int i = 0; i < box.ButtonCount(); ++i) {
      const Rect r = box.ButtonRect(i);
      EXPECT_GE(r.x, 0) << c.name;
      EXPECT_LE(r.x + r.w, box.Width()) << c.name;
      EXPECT_GT(r.y, textBottom) << c.name;
      EXPECT_LE(r.y + r.h, box.Height()) << c.name;
    }
  }
  // Nothing of the text is lost when it fits, and the cut is marked.
  const MessageBoxView wrapped(fonts, font, MessageBoxView::PLAIN, "alpha beta gamma " + longWord);
  // Joining the lines without a separator shows what wrapping drops: just the space before the
  // long word, where the line breaks. The pieces of the cut word must add up to all 300 letters,
  // with no hyphen or other mark added.
  std::string joined;
  for (const std::string& line : wrapped.Lines()) joined += line;
  EXPECT_EQ(joined, "alpha beta gamma" + longWord);
  const MessageBoxView cut(fonts, font, MessageBoxView::PLAIN, manyLines);
  // The last line needs at least three characters; with fewer the unsigned subtraction wraps
  // around and substr throws.
  EXPECT_EQ(cut.Lines().back().substr(cut.Lines().back().size() - 3), "...");
  // A short text gives a narrower box than a long one.
  EXPECT_LT(MessageBoxView(fonts, font, MessageBoxView::PLAIN, "Error").Width(), wrapped.Width());
}

TEST_F(DialogBox, DrawsTextButtonsAndTheFocus) {
  MessageBoxView box(fonts, font, MessageBoxView::YES_NO, "Really quit?");
  // The canvas starts in a colour the box doesn't use, so a pixel that Draw misses keeps it and is
  // found below.
  Image canvas(box.Width(), box.Height(), Rgb(1, 2, 3));
  box.Draw(canvas);
  // Counts pixels of exactly the ink colour. Glyph edges blended with the background don't match,
  // which is why the checks ask for a modest minimum and not an exact number.
  auto inkIn = [&](Rect r) {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x)
        if (canvas.at(x, y) == DIALOG_INK) ++n;
    return n;
  };
  // The whole box is painted.
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) ASSERT_NE(canvas.at(x, y), Rgb(1, 2, 3));
  const int textWidth = fonts.TextWidth(font, "Really quit?");
  EXPECT_GT(inkIn(Rect{MessageBoxView::MARGIN, MessageBoxView::MARGIN, textWidth,
                       fonts.LineHeight(font)}),
            10);
  const Rect yes = box.ButtonRect(0), no = box.ButtonRect(1);
  EXPECT_GT(inkIn(yes), 5);
  EXPECT_GT(inkIn(no), 5);
  // The focus ring follows Tab.
  EXPECT_EQ(canvas.at(yes.x + 1, yes.y + 1), DIALOG_FOCUS);
  // One pixel in from the button's corner lies on the ring when the button has the focus and is
  // away from the label.
  EXPECT_NE(canvas.at(no.x + 1, no.y + 1), DIALOG_FOCUS);
  box.Handle(Key(KEY_TAB));
  // Drawn over the first picture without clearing it, so the second Draw must also paint over the
  // old ring on Yes.
  box.Draw(canvas);
  EXPECT_NE(canvas.at(yes.x + 1, yes.y + 1), DIALOG_FOCUS);
  EXPECT_EQ(canvas.at(no.x + 1, no.y + 1), DIALOG_FOCUS);
}

}  // namespace
}  // namespace arx
