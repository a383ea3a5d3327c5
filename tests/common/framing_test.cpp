/*
 * Checks the wire format from its smallest pieces up: lenient numbers, fields split at a
 * separator, client frames with a sequence number, and the stream that cuts received bytes into
 * frames. The client tests build frames with a counter that the builder advances. The stream tests
 * append bytes, take finished frames out through Drain and look at what is still pending. Several
 * literals are split because a C++ hex escape would swallow a following digit or letter from a to
 * f.
 */
#include "common/framing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Crypt.h"

namespace arx {
namespace {

using namespace std::string_literals;

// Only spaces and tabs are skipped in front, a sign must touch its digits, and reading stops at
// the first other character, so "1.5" gives 1. Values beyond 32 bits stop at the nearest limit
// instead of wrapping.
TEST(ParseNumber, IsLenient) {
  const struct {
    std::string text;
    int32_t value;
  } cases[] = {
      {"42", 42},
      {"-7", -7},
      {"+9", 9},
      {" \t 12", 12},
      {"12abc", 12},
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {"1.5", 1},
      {" - 3", 0},
      {"\n5", 0},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"99999999999999999999", INT32_MAX},
      {"-99999999999999999999", INT32_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

// Two separators in a row enclose an empty field 2, which reads the same as field 4 past the end
// and field 0 before the start.
TEST(NthField, CountsFromOneAndReadsMissingAsEmpty) {
  const std::string text =
      "a\x02\x02"
      "c"s;
  EXPECT_EQ(NthField(text, 1), "a");
  EXPECT_EQ(NthField(text, 2), "");
  EXPECT_EQ(NthField(text, 3), "c");
  EXPECT_EQ(NthField(text, 4), "");
  EXPECT_EQ(NthField(text, 0), "");
  EXPECT_EQ(NthField("", 1), "");
  EXPECT_EQ(NthField("x|y|z", 2, '|'), "y");
}

// The counter rises before use: from 0, opcode 95 carries 1, opcodes 5 to 7 leave it alone, and
// opcode 4 carries 2. Unsequenced messages report 0.
TEST(ClientFrame, SequencesAllButLoginOpcodes) {
  int32_t sequence = 0;
  struct Step {
    uint8_t opcode;
    bool sequenced;
    int32_t carried;
  };
  const Step steps[] = {{95, true, 1}, {5, false, 0},  {6, false, 0}, {7, false, 0},
                        {4, true, 2},  {255, true, 3}, {1, true, 4}};
  for (const auto& s : steps) {
    std::string frame = BuildClientFrame(s.opcode, "p\x02q"s, sequence);
    ASSERT_GE(frame.size(), 3u);
    EXPECT_EQ(frame.front(), FRAME_START);
    EXPECT_EQ(static_cast<uint8_t>(frame[1]), s.opcode);
    EXPECT_EQ(frame.back(), FRAME_END);
    ClientMessage message;
    // Start byte, opcode and end byte are cut off, hence size minus 3. The payload holds its own
    // \x02, so decoding must split only at the first one, after the sequence number.
    ASSERT_TRUE(DecodeClientBody(s.opcode, frame.substr(2, frame.size() - 3), message));
    EXPECT_EQ(message.sequenced, s.sequenced) << int(s.opcode);
    EXPECT_EQ(message.sequence, s.carried) << int(s.opcode);
    EXPECT_EQ(message.payload, "p\x02q"s);
  }
  EXPECT_EQ(sequence, 4);
}

TEST(ClientFrame, EmptyPayloadStillCarriesSequenceAndSeparator) {
  int32_t sequence = 0;
  // Opcode 50 is the character 2; the body encodes sequence 1 and the separator.
  EXPECT_EQ(BuildClientFrame(50, "", sequence),
            "\x01"
            "2"
            "TlJKPg=="
            "\x03"s);
}

TEST(ClientFrame, DecodeRejectsBodiesWithoutSequenceSeparator) {
  ClientMessage message;
  EXPECT_FALSE(DecodeClientBody(50, CryptEncode("17"), message));
  // Opcode 5 carries no sequence, so the same text is a complete payload.
  EXPECT_TRUE(DecodeClientBody(5, CryptEncode("17"), message));
  EXPECT_FALSE(DecodeClientBody(50, "not base64!", message));
}

// Collects every frame the stream yields now.
std::vector<std::pair<int, std::string>> Drain(FrameStream& stream) {
  std::vector<std::pair<int, std::string>> out;
  Frame frame;
  while (stream.Next(frame)) out.emplace_back(frame.opcode, std::string(frame.payload));
  // Compact runs after the payloads have been copied into strings, so the result does not depend
  // on the stream's buffer.
  stream.Compact();
  return out;
}

using Frames = std::vector<std::pair<int, std::string>>;

// A piece runs up to an end byte and counts only if it begins with the start byte, so "zz" in
// front costs the whole A frame.
TEST(FrameStream, CutsFramesInOrderAndDropsThoseWithoutStartByte) {
  const struct {
    const char* name;
    std::string input;
    Frames frames;
    std::string left;
  } cases[] = {
      {"two in one piece",
       "\x01"
       "Ahi\x03\x01"
       "B\x03"s,
       {{'A', "hi"}, {'B', ""}},
       ""},
      {"fields kept",
       "\x01"
       "\"a\x02"
       "b\x03"s,
       {{'"',
         "a\x02"
         "b"s}},
       ""},
      {"start byte only", "\x01\x03"s, {{0, ""}}, ""},
      {"unfinished tail waits",
       "\x01"
       "Ax\x03\x01"
       "By"s,
       {{'A', "x"}},
       "\x01"
       "By"s},
      {"garbage swallows next frame",
       "zz\x01"
       "Ax\x03\x01"
       "By\x03"s,
       {{'B', "y"}},
       ""},
      {"empty frame dropped",
       "\x03\x01"
       "C\x03"s,
       {{'C', ""}},
       ""},
      {"high opcode unsigned",
       "\x01\xfe"
       "q\x03"s,
       {{254, "q"}},
       ""},
  };
  for (const auto& c : cases) {
    FrameStream stream;
    stream.Append(c.input);
    EXPECT_EQ(Drain(stream), c.frames) << c.name;
    EXPECT_EQ(stream.Pending(), c.left) << c.name;
  }
}

// Draining after each byte checks that Compact keeps a half-received frame intact.
TEST(FrameStream, FrameSplitAcrossAppendsByteByByte) {
  const std::string wire = "\x01\"title\x02name\x03\x01#5\x03"s;
  FrameStream stream;
  Frames got;
  for (char c : wire) {
    stream.Append(std::string_view(&c, 1));
    for (auto& f : Drain(stream)) got.push_back(f);
  }
  EXPECT_EQ(got, (Frames{{'"', "title\x02name"s}, {'#', "5"}}));
  EXPECT_EQ(stream.Pending(), "");
}

TEST(FrameStream, OverlongUnterminatedFrameIsDroppedWithItsRest) {
  FrameStream stream;
  stream.Append("\x01\x0b"s);
  const std::string block(64 * 1024, 'x');
  // Here total counts the bytes sent before each append, so the last round pushes the frame past
  // MAX_FRAME.
  for (size_t total = 2; total <= FrameStream::MAX_FRAME; total += block.size()) {
    stream.Append(block);
    EXPECT_TRUE(Drain(stream).empty());
  }
  EXPECT_TRUE(stream.Pending().empty());
  // More of the same frame is not kept either, and its end does not revive it.
  stream.Append(block);
  EXPECT_TRUE(Drain(stream).empty());
  EXPECT_TRUE(stream.Pending().empty());
  // The first end byte closes the dropped frame, so the start byte before "ignored" opens nothing.
  stream.Append(
      "tail\x01"
      "ignored\x03\x01"
      "Aok\x03"s);
  EXPECT_EQ(Drain(stream), (Frames{{'A', "ok"}}));
  EXPECT_EQ(stream.DroppedFrames(), 1u);
}

TEST(FrameStream, FrameJustUnderTheCapIsKept) {
  FrameStream stream;
  // With start byte and opcode, exactly MAX_FRAME bytes precede the end byte.
  std::string payload(FrameStream::MAX_FRAME - 2, 'y');
  stream.Append("\x01\x0b" + payload + "\x03");
  Frames frames = Drain(stream);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].second.size(), payload.size());
}

}  // namespace
}  // namespace arx
