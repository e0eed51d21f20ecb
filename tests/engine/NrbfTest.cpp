/*
 * Encodes strings into a one-string NRBF stream and decodes such streams, comparing exact bytes
 * and failure reasons. A stream is put together from a fixed header, a string record, a length
 * prefix, the text and an end byte. The rejection cases start from one stream known to decode and
 * damage a single part, so each failure can be tied to its reason.
 */
#include "engine/Nrbf.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Takes ints because values such as 0xFF would be a narrowing error in a list of signed chars.
// Appending one at a time also keeps zero bytes, which a C string would end at.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// Seventeen bytes: the record type 0, then little-endian 32-bit values for root id 1, header id
// -1, major version 1 and minor version 0. They start at offsets 1, 5, 9 and 13, which the
// rejection cases rely on.
const std::string Header = Bytes({0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0});
// Record type 6 followed by object id 1 as a little-endian 32-bit value.
const std::string StringRecord = Bytes({0x06, 1, 0, 0, 0});
const std::string End = Bytes({0x0B});

}  // namespace

TEST(Nrbf, EncodesTheGoldenBytes) {
  struct Case {
    const char* name;
    std::string text;
    std::string prefix;
  };
  // The prefix holds seven bits per byte, lowest first, with the top bit set while more follow. So
  // 200 is 72 + 1 * 128, giving 0xC8 and 0x01, and 16384 is 1 * 128 * 128, giving two empty groups
  // and then 0x01.
  const Case cases[] = {
      {"short", "{\"a\":1}", Bytes({7})},
      {"empty", "", Bytes({0})},
      {"127 bytes, longest one-byte prefix", std::string(127, 'x'), Bytes({0x7F})},
      {"200 bytes, two-byte prefix", std::string(200, 'y'), Bytes({0xC8, 0x01})},
      {"16384 bytes, three-byte prefix", std::string(16384, 'z'), Bytes({0x80, 0x80, 0x01})},
      // "é€😀" is 2 + 3 + 4 bytes: the prefix counts bytes, not characters
      {"multi-byte UTF-8", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", Bytes({9})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string encoded = EncodeNrbfString(c.text);
    EXPECT_EQ(encoded, Header + StringRecord + c.prefix + c.text + End);
    // The marker text shows that a successful decode leaves the caller's error string untouched.
    std::string error = "unset";
    EXPECT_EQ(DecodeNrbfString(encoded, &error), c.text);
    EXPECT_EQ(error, "unset");
  }
}

TEST(Nrbf, AcceptsANonMinimalLengthPrefix) {
  // The three prefix bytes add up to 2 + 0 + 0, a length that fits in one byte; the decoder takes
  // the longer form too.
  EXPECT_EQ(DecodeNrbfString(Header + StringRecord + Bytes({0x82, 0x80, 0x00}) + "ab" + End), "ab");
}

TEST(Nrbf, RejectsEverythingElse) {
  const std::string body = Bytes({2}) + "ab";
  const std::string good = Header + StringRecord + body + End;
  // If the undamaged stream failed to decode, the rejections below would prove nothing, so the
  // test stops here in that case.
  ASSERT_EQ(DecodeNrbfString(good), "ab");
  // Copies the good stream with one byte replaced. Offset 17 is the string record's type, just
  // after the header, and offset 18 is the low byte of its object id.
  auto with = [&](size_t at, int byte) {
    std::string bytes = good;
    bytes[at] = static_cast<char>(byte);
    return bytes;
  };
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  // Both large lengths sit at the int32 limit: a last byte of 0x07 gives 2147483647, which is
  // valid but runs past the data, while 0x08 sets bit 31 and overflows. A length of 3 over "ab"
  // takes the end byte as text, so no end is left.
  const Case cases[] = {
      {"empty", "", "empty"},
      {"header cut short", Header.substr(0, 12), "cut short"},
      {"not a header", with(0, 0x01), "stream header"},
      {"root id 2", with(1, 2), "root id"},
      {"header id 0", with(5, 0), "header id"},
      {"major version 2", with(9, 2), "version"},
      {"minor version 1", with(13, 1), "version"},
      {"only a header", Header, "no record"},
      {"another record type", with(17, 0x05), "record type 5"},
      {"object id 2", with(18, 2), "object id"},
      {"object id 0", with(18, 0), "object id"},
      {"object id cut short", Header + Bytes({0x06, 1, 0}), "cut short"},
      {"length missing", Header + StringRecord, "length is cut short"},
      {"length prefix unfinished", Header + StringRecord + Bytes({0x80, 0x80}), "length is cut short"},
      {"six-byte length prefix", Header + StringRecord + Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x00}) + End, "too long"},
      {"length over int32", Header + StringRecord + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x08}) + End, "overflows"},
      {"length past the data", Header + StringRecord + Bytes({4}) + "ab" + End, "runs past"},
      {"length swallows the end", Header + StringRecord + Bytes({3}) + "ab" + End, "no end"},
      {"huge length", Header + StringRecord + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07}) + End, "runs past"},
      {"stray byte", Header + StringRecord + Bytes({1, 0xFF}) + End, "UTF-8"},
      {"overlong slash", Header + StringRecord + Bytes({2, 0xC0, 0xAF}) + End, "UTF-8"},
      {"surrogate", Header + StringRecord + Bytes({3, 0xED, 0xA0, 0x80}) + End, "UTF-8"},
      {"past U+10FFFF", Header + StringRecord + Bytes({4, 0xF4, 0x90, 0x80, 0x80}) + End, "UTF-8"},
      {"sequence cut by the length", Header + StringRecord + Bytes({1, 0xC3, 0xA9}) + End, "UTF-8"},
      {"no end record", Header + StringRecord + body, "no end"},
      {"wrong end record", with(good.size() - 1, 0x0C), "end should be"},
      {"two strings", Header + StringRecord + body + StringRecord + body + End, "end should be"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(DecodeNrbfString(c.bytes, &error), std::nullopt);
    // Only a fragment of the message is matched, so its wording may change around that fragment.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(DecodeNrbfString(c.bytes), std::nullopt);  // without a place for the reason
  }
}
