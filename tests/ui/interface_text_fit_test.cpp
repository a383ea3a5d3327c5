// Every fixed text of the interface, measured with the faces the game loads on
// this machine, fits the box the layout gives it: the command list in the text
// viewer, the questions and prompts the buttons and commands ask, and the
// status labels with their widest plausible values.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/GUIHandler.h"
#include "lib/ui_layout.h"
#include "panel_fixture.h"
#include "platform/fonts_ttf.h"
#include "ui/chat_line.h"

namespace arx::test {
namespace {

constexpr int GM_KIND = 6;
// Ends each line of the viewer's text.
constexpr char LINE_END = '\x02';
// The bevel painted inside the edge of every picture.
constexpr int EDGE = 6;
// The viewer writes each line this far right of the picture's left edge.
constexpr int VIEWER_INDENT = 10;
// A question wider than its picture less this is split in two lines.
constexpr int QUESTION_MARGIN = 20;

int PictureWidth(const std::string& file) {
  const datagen::Picture* picture = datagen::FindPicture(file);
  return picture ? picture->width : 0;
}

class InterfaceTextFit : public PanelTest {
 public:
  void SetUp() override {
    PanelTest::SetUp();
    // As the game loads its main face at start-up.
    main = real.Load("Sylfaen", 10, true);
    ASSERT_NE(main, 0);
  }

  int Width(std::string_view text) { return real.TextWidth(main, text); }

  void ExpectFits(std::string_view text, int room, std::string_view where) {
    EXPECT_LE(Width(text), room) << where << ": \"" << text << "\" in " << real.FileOf(main);
  }

  void Submit(std::string_view line) {
    ui.chatLine = line;
    SubmitChatLine();
  }
  void Menu(int top) {
    ui.menuOpen = true;
    ClickButtons(20, MENU_TOP + top + 5, GROUP_MENU);
  }

  // What was asked since the last call, without the fixture's notes.
  std::vector<std::string> TakeAsked() {
    std::vector<std::string> out;
    for (const std::string& a : asked) out.push_back(a.substr(0, a.find(" [")));
    asked.clear();
    return out;
  }

  TtfFonts real;
  FontId main = 0;
};

TEST_F(InterfaceTextFit, EveryCommandListLineFitsTheTextViewer) {
  Own(5, 5).kind = GM_KIND;  // the game-master lines too
  Submit("/help");
  ASSERT_TRUE(ui.textViewerOpen);
  const int room = PictureWidth("infobar-mid.png") - VIEWER_INDENT - EDGE;
  ASSERT_GT(room, 0);
  int lines = 0;
  std::string_view text = ui.viewerText;
  for (size_t end; (end = text.find(LINE_END)) != std::string_view::npos;
       text.remove_prefix(end + 1), ++lines)
    ExpectFits(text.substr(0, end), room, "/help");
  EXPECT_GT(lines, 30);
}

TEST_F(InterfaceTextFit, EveryPromptAndQuestionFitsItsPicture) {
  textAnswers = {"Bob", ""};
  Menu(191);  // Give Silver
  Menu(219);  // New Guild
  world.guildMembers[0] = "me-Leader";
  ClickButtons(GUILD_X + 400, GUILD_Y + 249 + 5, GROUP_GUILD);  // Deposit
  Submit("/ignore");
  textAnswers = {"1", ""};
  Submit("/macro");
  const std::vector<std::string> prompts = TakeAsked();
  ASSERT_EQ(prompts.size(), 7u);
  EXPECT_EQ(prompts[0], "Enter the name of the player you wish to give silver to:");
  // A prompt is written in one line.
  const int inputRoom = PictureWidth("input.png") - 2 * EDGE;
  for (const std::string& p : prompts) ExpectFits(p, inputRoom, "prompt");

  world.inventory[4].present = true;
  ui.selectedSlot = 4;
  ClickButtons(INVENTORY_RIGHT + 60, INVENTORY_TOP + 330, GROUP_INVENTORY);  // Destroy
  yesAnswers = {true, false};
  Submit("/delete");
  const std::vector<std::string> questions = TakeAsked();
  ASSERT_EQ(questions.size(), 3u);
  // A question is written in one line, or split at the first space from its
  // middle on: each line must fit.
  const int confirm = PictureWidth("confirm.png");
  for (const std::string& q : questions) {
    if (Width(q) <= confirm - QUESTION_MARGIN) continue;
    const size_t cut = q.find(' ', q.size() / 2);
    ASSERT_NE(cut, std::string::npos) << q;
    ExpectFits(q.substr(0, cut), confirm - 2 * EDGE, "question");
    ExpectFits(q.substr(cut + 1), confirm - 2 * EDGE, "question");
  }
}

TEST_F(InterfaceTextFit, StatusLabelsWithTheirWidestValuesFitTheirBars) {
  // Centred on the bars of the status box.
  const std::vector<std::string> labels = {"HP: 999/999", "Blood: 999/999", "Strength",
                                           "Endurance",   "Wisdom",         "Agility"};
  for (const std::string& label : labels) ExpectFits(label, datagen::BAR_WIDTH, "status");
}

}  // namespace
}  // namespace arx::test
