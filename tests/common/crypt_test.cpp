#include "common/Crypt.h"

#include <gtest/gtest.h>

#include <string>

namespace arx {
namespace {

using namespace std::string_literals;

// Bodies worked out by hand from the three steps (Base64, +1 per byte, Base64).
TEST(Crypt, EncodesKnownVectors) {
  const struct {
    std::string plain, body;
  } cases[] = {
      {"", ""},
      {"a", "WlI+Pg=="},       // "YQ==" -> "ZR>>"
      {"ab", "WlhKPg=="},      // "YWI=" -> "ZXJ>"
      {"abc", "WlhLaw=="},     // "YWJj" -> "ZXKk"
      {"\xff", "MHg+Pg=="},    // "/w==" -> "0x>>"
      {"1\x02"s, "TlJKPg=="},  // a first sequence number with an empty payload
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CryptEncode(c.plain), c.body) << c.plain;
    std::string back;
    ASSERT_TRUE(CryptDecode(c.body, back)) << c.body;
    EXPECT_EQ(back, c.plain);
  }
}

TEST(Crypt, RoundTripsEveryByteValueAndLength) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  // Lengths 0..8 cover every padding case of both Base64 steps.
  for (size_t len = 0; len <= all.size(); len += (len < 8 ? 1 : 37)) {
    std::string plain = all.substr(all.size() - len);
    std::string body = CryptEncode(plain);
    EXPECT_EQ(body.size() % 4, 0u);
    EXPECT_EQ(
        body.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
        std::string::npos);
    std::string back;
    ASSERT_TRUE(CryptDecode(body, back));
    EXPECT_EQ(back, plain) << "length " << len;
  }
}

TEST(Crypt, RejectsBodiesThatNoEncoderMakes) {
  const char* bad[] = {
      "WlhLaw=",   // length not a multiple of 4
      "WlhL aw=",  // character outside the alphabet
      "Wl=Law==",  // padding in the middle
      "W===",      // more padding than Base64 allows
      "YWJj",      // plain Base64: the inner text "abc" is not Base64 itself
  };
  for (const char* body : bad) {
    std::string out;
    EXPECT_FALSE(CryptDecode(body, out)) << body;
  }
}

TEST(Base64, MatchesRfcVectors) {
  const struct {
    const char *plain, *encoded;
  } cases[] = {{"", ""},
               {"f", "Zg=="},
               {"fo", "Zm8="},
               {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="},
               {"fooba", "Zm9vYmE="},
               {"foobar", "Zm9vYmFy"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Base64Encode(c.plain), c.encoded);
    std::string back;
    ASSERT_TRUE(Base64Decode(c.encoded, back));
    EXPECT_EQ(back, c.plain);
  }
}

}  // namespace
}  // namespace arx
