/*
 * Stands between the client and its platform so that a run can be recorded and played back.
 * StartJournal replaces the platform's clock, input, window, screen, network and system objects
 * with wrappers that share one Journal. While recording, a wrapper asks the object it replaced and
 * writes the answer under a tag; in a replay it reads that answer back, so both runs must ask the
 * same questions in the same order. Clock readings also date the presented frames, whose
 * per-second hashes let two runs be compared.
 */
#include "app/journal.h"

#include <sys/stat.h>

#include <array>
#include <bitset>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/journal_stream.h"
#include "common/png_io.h"
#include "core/ClientGlobals.h"
#include "core/logon.h"
#include "core/outside_facts.h"
#include "core/settings.h"
#include "platform/input_state.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace arx {

namespace {

// Written untagged ahead of the first record. Open compares the whole string, so a file that
// begins with anything else is refused before a record is read.
constexpr const char* MAGIC = "ARX-JOURNAL-1";

// Record tags: one per kind of answer from outside.
enum Tag : char {
  TAG_SETTINGS = 'H',
  TAG_TICKS = 't',
  TAG_KEYS = 'k',
  TAG_MOUSE_X = 'x',
  TAG_MOUSE_Y = 'y',
  TAG_MOUSE_MOVE_X = 'u',
  TAG_MOUSE_MOVE_Y = 'v',
  TAG_MOUSE_BUTTON = 'b',
  TAG_WINDOW_EVENT = 'w',
  TAG_CLOSE_PENDING = 'c',
  TAG_HAS_DISPLAY = 'd',
  TAG_WINDOW_POSITION = 'p',
  TAG_SCREEN_SIZE = 'z',
  TAG_CONNECT = 'C',
  TAG_CONNECT_START = 'A',
  TAG_CONNECT_PROGRESS = 'a',
  TAG_BYTES_WAITING = 'B',
  TAG_RECEIVE = 'R',
  TAG_SEND = 'S',
  TAG_YES_NO = 'Y',
  TAG_PROMPT = 'P',
  TAG_OPEN_ADDRESS = 'O',
  TAG_START_PROGRAM = 'G',
  TAG_VOLUME_SERIAL = 'V',
  TAG_FILE_TIME = 'F',
  TAG_RANDOM = 'r',
  TAG_WALL_TIME = 'T',
  TAG_FILE_EXISTS = 'E',
};

// Keys that type a character (digits, letters, punctuation, space, the
// keypad's digits and point): in a password field the n-th key pressed is
// recorded as the n-th of these stand-ins, whichever key it was. Both
// password fields of the creation screen, typed alike, so still match in a
// replay, and keys held together stay apart.
constexpr std::array<int, 8> STAND_INS{KEY_X, KEY_Z, KEY_Q, KEY_J, KEY_K, KEY_V, KEY_W, KEY_Y};

// The ranges rely on neighbouring keys having consecutive codes; keypad minus and plus fall inside
// the keypad range and are taken out by name. A key missed here would be journalled under its own
// code in a password field.
bool TypesCharacter(int code) {
  return (code >= KEY_1 && code <= KEY_EQUALS) || (code >= KEY_Q && code <= KEY_RIGHT_BRACKET) ||
         (code >= KEY_A && code <= KEY_BACKQUOTE) || (code >= KEY_BACKSLASH && code <= KEY_SLASH) ||
         code == KEY_SPACE ||
         (code >= KEY_PAD_7 && code <= KEY_PAD_0 && code != KEY_PAD_MINUS &&
          code != KEY_PAD_PLUS) ||
         code == KEY_PAD_PERIOD;
}

// Modifiers that change which character a key types (Ctrl, which makes it
// type nothing, shows no more than the masked field's length already does).
bool ChangesTypedCharacter(int code) { return code == KEY_LEFT_SHIFT || code == KEY_RIGHT_SHIFT; }

// The password field that has the keyboard, or "" when none has.
std::string PasswordField() {
  // Tested first, so an open prompt counts as the password field whatever screen or login field
  // lies behind it.
  if (ui.passwordPromptOpen) return "prompt";
  const bool logonScreen =
      ui.loginScreen == LOGIN_SCREEN_LOGON || ui.loginScreen == LOGIN_SCREEN_CREATE;
  // Only "username" is named as harmless to record: on these two screens every other field value
  // is masked, a newly added field included.
  if (session.inGame || !logonScreen || ui.loginField == "username") return "";
  // The screen number makes equally named fields of the two screens differ, so moving between them
  // restarts the count of masked keys.
  return std::to_string(ui.loginScreen) + ui.loginField;
}

class Journal;
// Does not own the object; theJournal does. Null when no journal is running. The wrappers use it
// unchecked, so it must be set before they are installed.
Journal* journal = nullptr;

// The one journal of the run: its file and the platform it stands in front of.
class Journal {
 public:
  // The platform is copied, not referenced: after SetPlatform installs the wrappers, inner_ still
  // points at the objects they replaced. A reference could lead a wrapper back to itself.
  Journal(const JournalArgs& args, const Platform& inner) : args_(args), inner_(inner) {}

  bool Open() {
    if (Recording()) {
      if (!writer_.Open(args_.path)) return false;
      writer_.Bytes(MAGIC);
      return true;
    }
    // The order matters: nothing is read unless the file opened, and Failed is asked only after
    // the first read has had its chance to fail.
    return reader_.Open(args_.path) && reader_.Bytes() == MAGIC && !reader_.Failed();
  }

  bool Recording() const { return args_.mode == JournalMode::RECORD; }
  const Platform& inner() const { return inner_; }

  // Record mode: `value` is what the platform answered; it is written and
  // returned. Replay mode: the journal's answer is returned.
  int64_t Answer(char tag, int64_t value) {
    if (Recording()) {
      writer_.Tag(tag);
      writer_.Int(value);
      return value;
    }
    // `value` is ignored from here on, so callers pass 0 or false in a replay instead of asking
    // the platform.
    Expect(tag);
    return reader_.Int();
  }
  std::string AnswerBytes(char tag, const std::string& bytes) {
    if (Recording()) {
      writer_.Tag(tag);
      writer_.Bytes(bytes);
      return bytes;
    }
    Expect(tag);
    return reader_.Bytes();
  }
  JournalWriter& writer() { return writer_; }
  JournalReader& reader() { return reader_; }

  // Replay: the next record must be `tag`; at the journal's end the run is over.
  void Expect(char tag) {
    char next = 0;
    // Finish does not return, so `next` holds a tag below. Running out of records undamaged is the
    // normal end of a replay and gives exit status 0.
    if (!reader_.Next(next)) Finish(reader_.Failed() ? "the journal is damaged" : nullptr);
    // A different tag means this run has asked another question than the recorded one did. Every
    // later answer would go to the wrong caller, so the replay stops here.
    if (next != tag) {
      std::fprintf(stderr,
                   "replay: out of step at record %lld: journal has '%c', client asked '%c'\n",
                   static_cast<long long>(reader_.RecordsRead()), next, tag);
      Finish("out of step");
    }
  }

  // Ends the process through _Exit, which runs no atexit handlers and no destructors; hence both
  // streams are flushed by hand. The status is 0 without a problem and 2 with one.
  [[noreturn]] void Finish(const char* problem) {
    std::fflush(stdout);
    if (problem != nullptr) std::fprintf(stderr, "replay: %s\n", problem);
    std::fprintf(stderr, "replay: %lld records played\n",
                 static_cast<long long>(reader_.RecordsRead()));
    std::fflush(stderr);
    std::_Exit(problem == nullptr ? 0 : 2);
  }

  // The clock as the game last read it, for the per-second hashes.
  void SawTicks(uint32_t ticks) {
    // The first reading becomes the start of second 0, so seconds count from there and not from
    // whatever the platform's clock started at.
    if (!sawTicks_) firstTicks_ = ticks;
    sawTicks_ = true;
    lastTicks_ = ticks;
  }

  void Presented(const Image& frame) {
    // Before any clock reading there is no second to file the frame under.
    if (!sawTicks_) return;
    // The unsigned subtraction survives a wrap of the 32-bit clock: from 4294967000 to 704 is 1000
    // ms, which is second 1.
    const int second = static_cast<int>(static_cast<uint32_t>(lastTicks_ - firstTicks_) / 1000);
    // Only the first frame presented in a second is hashed. A second in which no frame was
    // presented has no entry, so the list may have gaps.
    if (second == lastSecond_) return;
    lastSecond_ = second;
    const uint64_t hash = FrameHash(
        frame.data(), static_cast<size_t>(frame.width()) * frame.height() * sizeof(Pixel));
    hashes_.emplace_back(second, hash);
    std::printf("second %d %016llx\n", second, static_cast<unsigned long long>(hash));
    std::fflush(stdout);
    // Flushing once per hashed second limits what an abrupt end of a recording can lose to the
    // records written since.
    if (Recording()) writer_.Flush();
    for (int wanted : args_.frames) {
      if (wanted != second) continue;
      // Second 7 is saved as replay-second-0007.png in the current folder. This happens while
      // recording too, if frames were asked for.
      char name[48];
      std::snprintf(name, sizeof name, "replay-second-%04d.png", second);
      if (SavePng(name, frame)) std::printf("saved %s\n", name);
    }
  }

  const std::vector<std::pair<int, uint64_t>>& hashes() const { return hashes_; }

 private:
  JournalArgs args_;
  Platform inner_;
  JournalWriter writer_;
  JournalReader reader_;
  bool sawTicks_ = false;
  uint32_t firstTicks_ = 0, lastTicks_ = 0;
  // -1 lets second 0 count as a new second.
  int lastSecond_ = -1;
  std::vector<std::pair<int, uint64_t>> hashes_;
};

class JournalClock : public Clock {
 public:
  uint32_t Ticks() override {
    const bool rec = journal->Recording();
    const uint32_t inner = rec ? journal->inner().clock->Ticks() : 0;
    // Recorded as the step from the last reading: small numbers pack well.
    const int64_t step = journal->Answer(TAG_TICKS, static_cast<int32_t>(inner - last_));
    // Both modes rebuild the time from the step, so the game sees the same readings. Readings of
    // 5000 and 5016 are stored as 5000 and 16, as last_ starts at 0. A step that came out negative
    // is put right by the unsigned addition.
    last_ = static_cast<uint32_t>(last_ + static_cast<uint32_t>(step));
    journal->SawTicks(last_);
    return last_;
  }
  void Sleep(int ms) override {
    // A replay does not wait: its time comes from the journal, so it runs as fast as the client
    // can work.
    if (journal->Recording()) journal->inner().clock->Sleep(ms);
  }

 private:
  uint32_t last_ = 0;
};

// Turns the inner keyboard's held keys into a list of changes. The live client gets the true keys
// through Apply, while the journal gets the masked ones; a replay feeds the journal's list through
// the same Apply.
class JournalKeyboard : public Keyboard {
 public:
  void Poll() override {
    struct Change {
      int code;  // as recorded
      bool down;
    };
    std::vector<Change> changes;
    if (journal->Recording()) {
      Keyboard& inner = *journal->inner().keyboard;
      inner.Poll();
      const std::string field = PasswordField();
      // The count restarts with each change of field, so the same password typed into two fields
      // gets the same replacement keys in both.
      if (field != maskedField_) {
        maskedField_ = field;
        typedInField_ = 0;
      }
      for (int code = 0; code < KEY_CODES; ++code) {
        const bool down = inner.Held(code);
        if (down != innerDown_[code]) {
          innerDown_[code] = down;
          if (down) {
            const bool masked = !field.empty() && TypesCharacter(code);
            // The replacement is picked at the press and kept until the next one, so the release
            // is written under the same code even if the field has changed meanwhile. The third
            // key typed becomes KEY_Q; the ninth wraps round to KEY_X.
            recordedAs_[code] = masked ? STAND_INS[typedInField_++ % STAND_INS.size()] : code;
          }
          Apply(code, down);
        }
        // Shift would tell which of the password's characters were capitals
        // or symbols: in a password field it reads as up in the journal. The
        // stand-ins are letters, so the replay types as many characters.
        const bool recorded = down && !(!field.empty() && ChangesTypedCharacter(code));
        // Compared with what the journal last said, not with the true key. A Shift held while a
        // password field gains the keyboard is therefore written as a release, and as a press if
        // it is still held when the field loses it.
        if (recorded == recordedDown_[code]) continue;
        recordedDown_[code] = recorded;
        changes.push_back({recordedAs_[code], recorded});
      }
      JournalWriter& w = journal->writer();
      w.Tag(TAG_KEYS);
      // Written even when it is 0, so that each Poll leaves exactly one record for the replay to
      // expect.
      w.Int(static_cast<int64_t>(changes.size()));
      // The lowest bit holds the direction: code 30 is written as 61 when pressed and 60 when
      // released. The replay gets 30 back from 61 / 2 and the press from the odd bit.
      for (const Change& c : changes) w.Int(c.code * 2 + (c.down ? 1 : 0));
    } else {
      journal->Expect(TAG_KEYS);
      JournalReader& r = journal->reader();
      const int64_t count = r.Int();
      // The Failed test ends the loop when the journal breaks off, however large the count that
      // was read.
      for (int64_t i = 0; i < count && !r.Failed(); ++i) {
        const int64_t v = r.Int();
        Apply(static_cast<int>(v / 2), (v & 1) != 0);
      }
    }
    // Comes after the changes in both modes, so Held and Released answer from the same sequence of
    // calls in a recording and its replay.
    state_.Poll();
  }
  bool Held(int code) override { return state_.Held(code); }
  bool Released(int code) override { return state_.Released(code); }

 private:
  void Apply(int code, bool down) {
    if (down)
      state_.Press(code);
    else
      state_.Release(code);
  }
  KeyState state_;
  // By true key code, as of the last Poll while recording; a difference from the inner keyboard is
  // what makes a press or release.
  std::bitset<KEY_CODES> innerDown_;
  std::bitset<KEY_CODES> recordedDown_;  // as the journal has it
  // By true key code: the code its latest press was written under, which its release needs.
  std::array<int, KEY_CODES> recordedAs_{};
  std::string maskedField_;
  // Character keys pressed since the masked field last changed; the index into STAND_INS before
  // wrapping.
  size_t typedInField_ = 0;
};

// Each reading is a record of its own, so adding, dropping or reordering a call to X, Y, MoveX,
// MoveY or Held in the client puts older journals out of step. Commands to the pointer are not
// recorded and do nothing in a replay.
class JournalMouse : public Mouse {
 public:
  void Poll() override {
    if (journal->Recording()) journal->inner().mouse->Poll();
  }
  int X() override {
    return Ask(TAG_MOUSE_X, [](Mouse& m) { return m.X(); });
  }
  int Y() override {
    return Ask(TAG_MOUSE_Y, [](Mouse& m) { return m.Y(); });
  }
  int MoveX() override {
    return Ask(TAG_MOUSE_MOVE_X, [](Mouse& m) { return m.MoveX(); });
  }
  int MoveY() override {
    return Ask(TAG_MOUSE_MOVE_Y, [](Mouse& m) { return m.MoveY(); });
  }
  bool Held(MouseButton button) override {
    const bool rec = journal->Recording();
    return journal->Answer(TAG_MOUSE_BUTTON, rec && journal->inner().mouse->Held(button)) != 0;
  }
  void SetPosition(int x, int y) override {
    if (journal->Recording()) journal->inner().mouse->SetPosition(x, y);
  }
  void Capture() override {
    if (journal->Recording()) journal->inner().mouse->Capture();
  }
  void ReleaseCapture() override {
    if (journal->Recording()) journal->inner().mouse->ReleaseCapture();
  }

 private:
  // Takes the reading as a function so that the inner mouse is asked only while recording.
  template <typename Read>
  int Ask(char tag, Read read) {
    const int value = journal->Recording() ? read(*journal->inner().mouse) : 0;
    return static_cast<int>(journal->Answer(tag, value));
  }
};

// Commands go to the inner window in both modes, so a replay can be watched. Questions are
// answered from the journal in a replay, whatever the inner window would say.
class JournalWindow : public Window {
 public:
  bool Create(const WindowSpec& request) override { return inner().Create(request); }
  void Show() override { inner().Show(); }
  void Hide() override { inner().Hide(); }
  void Resize(int width, int height) override { inner().Resize(width, height); }
  void Move(int x, int y) override { inner().Move(x, y); }
  void Position(int& x, int& y) override {
    if (journal->Recording()) inner().Position(x, y);
    x = static_cast<int>(journal->Answer(TAG_WINDOW_POSITION, x));
    y = static_cast<int>(journal->Answer(TAG_WINDOW_POSITION, y));
  }
  void Minimise() override { inner().Minimise(); }
  void Maximise() override { inner().Maximise(); }
  void Restore() override { inner().Restore(); }
  void SetFullscreen(bool on) override { inner().SetFullscreen(on); }
  bool ScreenSize(int& width, int& height) override {
    const bool known = journal->Recording() && inner().ScreenSize(width, height);
    // An unknown size leaves one record, a known one three. The replay takes the same branch
    // because it decides on the journalled answer.
    if (journal->Answer(TAG_SCREEN_SIZE, known) == 0) return false;
    width = static_cast<int>(journal->Answer(TAG_SCREEN_SIZE, width));
    height = static_cast<int>(journal->Answer(TAG_SCREEN_SIZE, height));
    return true;
  }
  bool PollEvent(WindowEvent& event) override {
    const bool have = journal->Recording() && inner().PollEvent(event);
    // Every call leaves a record, also when no event is waiting, so the end of the client's event
    // loop is replayed too.
    if (journal->Answer(TAG_WINDOW_EVENT, have) == 0) return false;
    event.code = static_cast<int>(journal->Answer(TAG_WINDOW_EVENT, event.code));
    event.windowId = static_cast<int>(journal->Answer(TAG_WINDOW_EVENT, event.windowId));
    return true;
  }
  bool ClosePending() override {
    const bool rec = journal->Recording();
    return journal->Answer(TAG_CLOSE_PENDING, rec && inner().ClosePending()) != 0;
  }
  bool HasDisplay() override {
    const bool rec = journal->Recording();
    return journal->Answer(TAG_HAS_DISPLAY, rec && inner().HasDisplay()) != 0;
  }

 private:
  static Window& inner() { return *journal->inner().window; }
};

class JournalScreen : public Screen {
 public:
  bool Open(int width, int height) override { return inner().Open(width, height); }
  Image& BackBuffer() override { return inner().BackBuffer(); }
  void Present() override {
    // Must precede the inner Present, while the back buffer is sure to hold the finished frame.
    journal->Presented(inner().BackBuffer());
    inner().Present();
  }

 private:
  static Screen& inner() { return *journal->inner().screen; }
};

// A replay opens no connection: handles are the recorded numbers, and bytes received come from the
// journal.
class JournalTcp : public Tcp {
 public:
  int Connect(const std::string& host, int port) override {
    const int handle = journal->Recording() ? inner().Connect(host, port) : 0;
    return static_cast<int>(journal->Answer(TAG_CONNECT, handle));
  }
  int StartConnect(const std::string& host, int port) override {
    const int handle = journal->Recording() ? inner().StartConnect(host, port) : 0;
    return static_cast<int>(journal->Answer(TAG_CONNECT_START, handle));
  }
  Progress ConnectProgress(int handle) override {
    const Progress progress =
        journal->Recording() ? inner().ConnectProgress(handle) : Progress::FAILED;
    return static_cast<Progress>(
        journal->Answer(TAG_CONNECT_PROGRESS, static_cast<int64_t>(progress)));
  }
  int BytesWaiting(int handle) override {
    const int waiting = journal->Recording() ? inner().BytesWaiting(handle) : 0;
    return static_cast<int>(journal->Answer(TAG_BYTES_WAITING, waiting));
  }
  int Receive(int handle, char* buffer, int capacity) override {
    std::string bytes;
    int n = 0;
    if (journal->Recording()) {
      n = inner().Receive(handle, buffer, capacity);
      if (n > 0) bytes.assign(buffer, static_cast<size_t>(n));
    }
    n = static_cast<int>(journal->Answer(TAG_RECEIVE, n));
    // Zero and negative results end here in both modes, so a byte record follows only a positive
    // count.
    if (n <= 0) return n;
    bytes = journal->AnswerBytes(TAG_RECEIVE, bytes);
    // While recording this changes nothing, as the bytes came out of the same buffer. In a replay
    // it keeps a longer record from running past the caller's buffer.
    n = static_cast<int>(std::min<size_t>(bytes.size(), static_cast<size_t>(capacity)));
    std::memcpy(buffer, bytes.data(), static_cast<size_t>(n));
    return n;
  }
  // What the client sends is left out of the journal: a replay needs only
  // the answers, and the log-in carries the password's fingerprint.
  bool Send(int handle, std::string_view bytes) override {
    const bool sent = journal->Recording() && inner().Send(handle, bytes);
    return journal->Answer(TAG_SEND, sent) != 0;
  }
  void Close(int handle) override {
    if (journal->Recording()) inner().Close(handle);
  }

 private:
  static Tcp& inner() { return *journal->inner().tcp; }
};

// Message boxes and the screen saver setting reach the inner system in both modes, as they give no
// answer to record. Programs and addresses are opened only while recording; a replay just reports
// the recorded outcome.
class JournalSystem : public System {
 public:
  void MessageBox(const std::string& title, const std::string& text) override {
    inner().MessageBox(title, text);
  }
  bool AskYesNoBox(const std::string& title, const std::string& text) override {
    const bool yes = journal->Recording() && inner().AskYesNoBox(title, text);
    return journal->Answer(TAG_YES_NO, yes) != 0;
  }
  bool TextPrompt(const std::string& title, const std::string& message, const std::string& initial,
                  std::string& answer, bool masked) override {
    bool ok = false;
    std::string given;
    if (journal->Recording()) {
      ok = inner().TextPrompt(title, message, initial, given, masked);
      // The caller's answer is taken before the masking below overwrites `given`.
      if (ok) answer = given;
      // A masked answer is a password: only its length goes in.
      if (masked) given.assign(given.size(), 'x');
    }
    ok = journal->Answer(TAG_PROMPT, ok) != 0;
    // Read and written even after a cancelled prompt, so a prompt takes two records in either
    // case.
    given = journal->AnswerBytes(TAG_PROMPT, given);
    // While recording, `given` may by now be a row of x's and must not replace the answer set
    // above.
    if (ok && !journal->Recording()) answer = given;
    return ok;
  }
  void SetScreenSaver(bool enabled) override { inner().SetScreenSaver(enabled); }
  bool OpenAddress(const std::string& url) override {
    const bool opened = journal->Recording() && inner().OpenAddress(url);
    return journal->Answer(TAG_OPEN_ADDRESS, opened) != 0;
  }
  bool StartProgram(const std::string& path, const std::vector<std::string>& args,
                    const std::string& workingFolder) override {
    const bool started = journal->Recording() && inner().StartProgram(path, args, workingFolder);
    return journal->Answer(TAG_START_PROGRAM, started) != 0;
  }
  bool StartProgramWithEnvironment(const std::string& path, const std::vector<std::string>& args,
                                   const std::vector<std::string>& environment) override {
    const bool started =
        journal->Recording() && inner().StartProgramWithEnvironment(path, args, environment);
    return journal->Answer(TAG_START_PROGRAM, started) != 0;
  }
  uint32_t VolumeSerial() override {
    const uint32_t serial = journal->Recording() ? inner().VolumeSerial() : 0;
    return static_cast<uint32_t>(journal->Answer(TAG_VOLUME_SERIAL, serial));
  }
  // Not journalled: a replay gets the folder of the machine it runs on.
  std::string ProfileFolder() override { return inner().ProfileFolder(); }
  int64_t FileCreationTime(const std::string& path) override {
    const int64_t time = journal->Recording() ? inner().FileCreationTime(path) : 0;
    return journal->Answer(TAG_FILE_TIME, time);
  }
  int Random(int bound) override {
    const int value = journal->Recording() ? inner().Random(bound) : 0;
    return static_cast<int>(journal->Answer(TAG_RANDOM, value));
  }
  // A thread's platform calls would come at no fixed point of the journal;
  // the one the client starts (the update check) is left out of such runs.
  void StartThread(std::function<void()>) override {}

 private:
  static System& inner() { return *journal->inner().system; }
};

std::time_t JournalWallTime() {
  const std::time_t now = journal->Recording() ? std::time(nullptr) : 0;
  return static_cast<std::time_t>(journal->Answer(TAG_WALL_TIME, now));
}

// In a replay the disk is not looked at, so files that have come or gone since the recording do
// not change the run.
bool JournalFileExists(const std::string& path) {
  struct stat info {};
  const bool exists = journal->Recording() && stat(path.c_str(), &info) == 0;
  return journal->Answer(TAG_FILE_EXISTS, exists) != 0;
}

// Holds the wrappers together for one lifetime. The installed Platform has plain pointers into
// this object, so it must stay alive and in place while the client runs.
struct JournalPlatform {
  JournalClock clock;
  JournalKeyboard keyboard;
  JournalMouse mouse;
  JournalWindow window;
  JournalScreen screen;
  JournalTcp tcp;
  JournalSystem system;
};

std::unique_ptr<Journal> theJournal;
std::unique_ptr<JournalPlatform> journalPlatform;
// JournalHashes returns a reference, so the empty answer needs an object that outlives the call.
const std::vector<std::pair<int, uint64_t>> NO_HASHES;

// The word must be a number to its end, from 0 to 1000000: "12x", "" and "-1" are refused and
// leave `out` alone. The limit is tested before the cast to int, and also catches values too big
// for strtol, which come back as its largest.
bool ReadCount(const char* text, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 0 || value > 1000000) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

// FNV-1a with 64 bits: each byte is mixed in before the multiplication, so the order of the bytes
// counts. No bytes at all gives the starting value.
uint64_t FrameHash(const void* pixels, size_t bytes) {
  uint64_t hash = 0xcbf29ce484222325ull;
  const auto* p = static_cast<const unsigned char*>(pixels);
  for (size_t i = 0; i < bytes; ++i) {
    hash ^= p[i];
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// Separates the journal's options from the rest, which stay in order in otherArgs with the program
// name first. On a mistake `error` is set and the arguments gathered so far are returned, so the
// caller must look at `error` before using them.
JournalArgs TakeJournalArgs(int argc, char** argv, std::string& error) {
  JournalArgs args;
  for (int i = 0; i < argc; ++i) {
    const char* word = argv[i];
    const bool takesValue =
        i > 0 && (std::strcmp(word, "--record") == 0 || std::strcmp(word, "--replay") == 0 ||
                  std::strcmp(word, "--frame") == 0);
    if (!takesValue) {
      args.otherArgs.push_back(argv[i]);
      continue;
    }
    if (i + 1 >= argc) {
      error = std::string(word) + " needs a value";
      return args;
    }
    // The next word is taken whatever it looks like: in "--frame --record" the second word is the
    // value, and is refused as not being a number.
    const char* value = argv[++i];
    if (std::strcmp(word, "--frame") == 0) {
      int second = 0;
      if (!ReadCount(value, second)) {
        error = std::string("--frame needs a second of play, not ") + value;
        return args;
      }
      args.frames.push_back(second);
    } else {
      // The last of several wins: "--record a --replay b" replays b.
      args.mode = std::strcmp(word, "--record") == 0 ? JournalMode::RECORD : JournalMode::REPLAY;
      args.path = value;
    }
  }
  return args;
}

// Mistakes are ignored here: "--replay f --frame" still counts as a replay, since the mode was set
// before the missing value was met.
bool IsReplayCall(int argc, char** argv) {
  std::string error;
  return TakeJournalArgs(argc, argv, error).mode == JournalMode::REPLAY;
}

// Call it once the platform is set and before the client asks it anything that must be journalled.
// With the mode OFF the platform stays as it is; a journal that cannot be opened also leaves it
// untouched and returns false.
bool StartJournal(const JournalArgs& args) {
  if (args.mode == JournalMode::OFF) return true;
  theJournal = std::make_unique<Journal>(args, Plat());
  journal = theJournal.get();
  if (!journal->Open()) {
    std::fprintf(stderr, "arx: cannot open the journal %s\n", args.path.c_str());
    theJournal.reset();
    journal = nullptr;
    return false;
  }
  journalPlatform = std::make_unique<JournalPlatform>();
  // Starting from a copy keeps the members not replaced below, such as the fonts, as they were.
  Platform p = Plat();
  p.clock = &journalPlatform->clock;
  p.keyboard = &journalPlatform->keyboard;
  p.mouse = &journalPlatform->mouse;
  p.window = &journalPlatform->window;
  p.screen = &journalPlatform->screen;
  p.tcp = &journalPlatform->tcp;
  p.system = &journalPlatform->system;
  SetPlatform(p);
  SetOutsideFacts({JournalWallTime, JournalFileExists});
  // theJournal is set up before main, so a handler registered later runs ahead of its destructor
  // and EndJournal still finds the journal. A replay has no writer to close.
  if (journal->Recording()) std::atexit(EndJournal);
  return true;
}

// Must be called at the same point of the run in both modes, since its record has a fixed place
// among the others.
void LoadSettingsForRun() {
  if (journal == nullptr) {
    LoadSettings();
    return;
  }
  if (journal->Recording()) {
    LoadSettings();
    // The files' contents go in as they are, so a replay does not depend on the settings of the
    // machine it runs on. Of the password in the session only the length is added.
    const SettingsFiles files = ReadSettingsFiles();
    JournalWriter& w = journal->writer();
    w.Tag(TAG_SETTINGS);
    w.Int(files.settingsPresent);
    w.Bytes(files.settings);
    w.Bytes(files.ignoreList);
    w.Bytes(files.preferences);
    w.Int(static_cast<int64_t>(session.password.size()));
    return;
  }
  journal->Expect(TAG_SETTINGS);
  JournalReader& r = journal->reader();
  SettingsFiles files;
  files.settingsPresent = r.Int() != 0;
  files.settings = r.Bytes();
  files.ignoreList = r.Bytes();
  files.preferences = r.Bytes();
  const int64_t passwordLength = r.Int();
  // Takes the place of LoadSettings. The password is filled in afterwards, so that applying the
  // files cannot overwrite it.
  ApplySettingsFiles(files);
  // A length of 0 leaves the password as the settings made it; the upper bound keeps a damaged
  // length from asking for a huge string.
  if (passwordLength > 0 && passwordLength < 256) {
    session.rememberedPassword.assign(static_cast<size_t>(passwordLength), 'x');
    session.password = session.rememberedPassword;
  }
}

// Runs at a normal exit. An end through _Exit or a crash skips it, and the journal then reaches
// about as far as the last flush in Presented.
void EndJournal() {
  if (journal != nullptr && journal->Recording()) journal->writer().Close();
}

// This is the live list, not a copy: a later frame may add to it, so iterators into it should not
// be kept across frames.
const std::vector<std::pair<int, uint64_t>>& JournalHashes() {
  return journal != nullptr ? journal->hashes() : NO_HASHES;
}

}  // namespace arx
