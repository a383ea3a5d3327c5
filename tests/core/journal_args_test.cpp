/*
 * Runs TakeJournalArgs over a table of command lines and checks how it splits them: the record and
 * replay words, with their paths and frame numbers, go into mode, path and frames, while the
 * remaining words stay in order in otherArgs, program name included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/journal.h"

namespace arx {
namespace {

TEST(JournalArgsTest, JournalWordsAreTakenOutOfTheCommandLine) {
  struct Case {
    std::vector<std::string> words;
    JournalMode mode;
    std::string path;
    std::vector<int> frames;
    std::vector<std::string> rest;
    bool error;
  } cases[] = {
      {{"arx"}, JournalMode::OFF, "", {}, {"arx"}, false},
      {{"arx", "-chat"}, JournalMode::OFF, "", {}, {"arx", "-chat"}, false},
      {{"arx", "--record", "a.j", "10.0.0.1"},
       JournalMode::RECORD,
       "a.j",
       {},
       {"arx", "10.0.0.1"},
       false},
      {{"arx", "-small", "--record", "a.j"},
       JournalMode::RECORD,
       "a.j",
       {},
       {"arx", "-small"},
       false},
      {{"arx", "--replay", "b.j", "--frame", "3", "--frame", "12"},
       JournalMode::REPLAY,
       "b.j",
       {3, 12},
       {"arx"},
       false},
      {{"arx", "--record"}, JournalMode::OFF, "", {}, {"arx"}, true},
      {{"arx", "--replay", "b.j", "--frame", "x"}, JournalMode::REPLAY, "b.j", {}, {"arx"}, true},
      {{"arx", "--replay", "b.j", "--frame", "-1"}, JournalMode::REPLAY, "b.j", {}, {"arx"}, true},
  };
  for (Case& c : cases) {
    std::vector<char*> argv;
    // Pointers into c.words, which outlives the call; the loop takes c by non-const reference
    // because argv needs writable text.
    for (std::string& word : c.words) argv.push_back(word.data());
    std::string error;
    const JournalArgs args = TakeJournalArgs(static_cast<int>(argv.size()), argv.data(), error);
    const std::string line = c.words.size() > 1 ? c.words[1] : "";
    EXPECT_EQ(!error.empty(), c.error) << line;
    // After an error the other fields are not compared, so the mode and path in the error rows
    // have no effect.
    if (c.error) continue;
    EXPECT_EQ(args.mode, c.mode) << line;
    EXPECT_EQ(args.path, c.path) << line;
    EXPECT_EQ(args.frames, c.frames) << line;
    // Copied into strings so that the comparison goes by text.
    std::vector<std::string> rest(args.otherArgs.begin(), args.otherArgs.end());
    EXPECT_EQ(rest, c.rest) << line;
  }
}

}  // namespace
}  // namespace arx
