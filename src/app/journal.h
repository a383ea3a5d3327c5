#pragma once
// The session journal. "arx --record FILE ..." runs as usual and writes what
// came from outside as it happens: the clock, the keys and the pointer, the
// window's events, every byte received from the server, the answers of
// boxes and prompts. "arx --replay FILE [--frame SECOND]..." runs the client
// on the headless backend from that journal alone (no server, no window) and
// so draws the same frames; both print a hash of the first frame of each
// second of play ("second N FRAME-HASH").
//
// Nothing secret goes in: the client's own messages are not recorded at all,
// the settings' remembered password is left out (a replay types as many
// "x"), and keys typed into a password field are recorded as stand-in
// letters, as are masked prompt answers.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace arx {

enum class JournalMode { OFF, RECORD, REPLAY };

struct JournalArgs {
  JournalMode mode = JournalMode::OFF;
  std::string path;
  std::vector<int> frames;       // seconds whose first frame a replay saves as PNG
  std::vector<char*> otherArgs;  // the command line without the journal's words
};

// Takes "--record FILE", "--replay FILE" and "--frame N" out of the command
// line. `error` is set for a word without its value.
JournalArgs TakeJournalArgs(int argc, char** argv, std::string& error);
bool IsReplayCall(int argc, char** argv);

// Puts the journal between the game and the platform in use (Plat()).
bool StartJournal(const JournalArgs& args);
// Loads the settings: from the files (and into the journal when recording),
// or from the journal when replaying.
void LoadSettingsForRun();
// Writes out what is still buffered; the journal stays usable to its end.
void EndJournal();

// The hash lines printed so far: second of play and frame hash.
const std::vector<std::pair<int, uint64_t>>& JournalHashes();

// FNV-1a over the pixels.
uint64_t FrameHash(const void* pixels, size_t bytes);

}  // namespace arx
