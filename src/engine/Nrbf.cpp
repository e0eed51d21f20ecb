/*
 * Wraps one UTF-8 string in an NRBF stream, the .NET binary serialization format, and unwraps it
 * again. The layout is a 17-byte header, a string record with an id and a length prefix, the text,
 * and an end byte. The decoder walks the same order through a bounds-checked cursor and accepts
 * only the header and ids that the encoder writes. The first mismatch stops it with a reason.
 */
#include "engine/Nrbf.h"

#include <cstdint>

namespace engine {

namespace {

constexpr uint8_t SerializedStreamHeader = 0x00;
constexpr uint8_t BinaryObjectString = 0x06;
constexpr uint8_t MessageEnd = 0x0B;
constexpr int32_t RootId = 1;
constexpr int32_t HeaderId = -1;
constexpr int32_t MajorVersion = 1;
constexpr int32_t MinorVersion = 0;
constexpr int32_t StringObjectId = 1;

// Low byte first whatever the machine's byte order: 1 becomes 01 00 00 00 and -1 becomes FF FF FF
// FF.
void PutInt32(std::string& out, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((bits >> shift) & 0xFF);
}

bool IsContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<uint8_t>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    size_t length;
    uint32_t min;
    uint32_t code;
    // The lead byte fixes the sequence length, its own payload bits and the smallest code that
    // needs that length.
    if ((lead & 0xE0) == 0xC0) {
      length = 2, min = 0x80, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, min = 0x800, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, min = 0x10000, code = lead & 0x07;
    } else {
      return false;
    }
    // Checked before the loop below, which indexes the following bytes without a test.
    if (text.size() - i < length) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto byte = static_cast<uint8_t>(text[i + k]);
      if (!IsContinuation(byte)) return false;
      code = (code << 6) | (byte & 0x3F);
    }
    // C0 80 decodes to 0, below the two-byte minimum of 0x80, and is refused as overlong; ED A0 80
    // decodes to the surrogate 0xD800.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// A forward cursor over bytes it does not own. The position must never pass the end, or Left()
// would wrap to a huge number.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  size_t Left() const { return bytes_.size() - pos_; }

  std::optional<uint8_t> Byte() {
    if (Left() < 1) return std::nullopt;
    return static_cast<uint8_t>(bytes_[pos_++]);
  }

  std::optional<int32_t> Int32() {
    if (Left() < 4) return std::nullopt;
    uint32_t bits = 0;
    // The cast to uint8_t comes first, since a signed char of 0xFF would otherwise widen to all
    // ones and spoil the higher bytes.
    for (int k = 0; k < 4; ++k) bits |= uint32_t{static_cast<uint8_t>(bytes_[pos_ + k])} << (8 * k);
    pos_ += 4;
    return static_cast<int32_t>(bits);
  }

  // Does not check the count: the caller must compare it with Left() first.
  std::string_view Take(size_t count) {
    std::string_view part = bytes_.substr(pos_, count);
    pos_ += count;
    return part;
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

// The caller may pass null when it does not want the reason.
std::optional<std::string> Reject(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return std::nullopt;
}

}  // namespace

std::string EncodeNrbfString(std::string_view utf8) {
  std::string out;
  // Framing takes 22 bytes before the length, at most 5 for the length and 1 at the end, so 28 fit
  // in the 32.
  out.reserve(utf8.size() + 32);
  out += static_cast<char>(SerializedStreamHeader);
  PutInt32(out, RootId);
  PutInt32(out, HeaderId);
  PutInt32(out, MajorVersion);
  PutInt32(out, MinorVersion);
  out += static_cast<char>(BinaryObjectString);
  PutInt32(out, StringObjectId);
  // The length is a 7-bit variable-length int: low groups first, high bit = more follow.
  auto length = static_cast<uint32_t>(utf8.size());
  // For 300 bytes: the low group 44 goes out as AC, then 300 >> 7 = 2 goes out as 02.
  while (length >= 0x80) {
    out += static_cast<char>((length & 0x7F) | 0x80);
    length >>= 7;
  }
  out += static_cast<char>(length);
  out += utf8;
  out += static_cast<char>(MessageEnd);
  return out;
}

std::optional<std::string> DecodeNrbfString(std::string_view bytes, std::string* error) {
  Reader in(bytes);

  const auto header = in.Byte();
  if (!header) return Reject(error, "empty stream");
  if (*header != SerializedStreamHeader) {
    return Reject(error, "first record is type " + std::to_string(*header) + ", not the stream header");
  }
  const auto rootId = in.Int32();
  const auto headerId = in.Int32();
  const auto major = in.Int32();
  const auto minor = in.Int32();
  // A short read consumes nothing, so once one field is missing every later one is too.
  if (!minor) return Reject(error, "stream header is cut short");
  if (*rootId != RootId) return Reject(error, "root id is " + std::to_string(*rootId) + ", not 1");
  if (*headerId != HeaderId) return Reject(error, "header id is " + std::to_string(*headerId) + ", not -1");
  if (*major != MajorVersion || *minor != MinorVersion) {
    return Reject(error, "format version " + std::to_string(*major) + "." + std::to_string(*minor) + ", not 1.0");
  }

  const auto record = in.Byte();
  if (!record) return Reject(error, "no record after the stream header");
  if (*record != BinaryObjectString) {
    return Reject(error, "record type " + std::to_string(*record) + " where the string should be");
  }
  const auto objectId = in.Int32();
  if (!objectId) return Reject(error, "string record is cut short");
  if (*objectId != StringObjectId) {
    return Reject(error, "string object id is " + std::to_string(*objectId) + ", not 1");
  }

  // At most 5 groups of 7 bits; the fifth may only carry the top bits of a non-negative int32.
  uint32_t length = 0;
  for (int group = 0;; ++group) {
    const auto byte = in.Byte();
    if (!byte) return Reject(error, "string length is cut short");
    // The fifth group lands at bit 28, so 0x07 fills bits 28 to 30 and the length peaks at
    // 0x7FFFFFFF. The limit also rules out a continuation bit, which ends the loop here at the
    // latest.
    if (group == 4 && *byte > 0x07) return Reject(error, "string length prefix is too long or overflows");
    // AC 02 gives 44, then 2 << 7 = 256, together 300.
    length |= uint32_t{*byte & 0x7Fu} << (7 * group);
    if ((*byte & 0x80) == 0) break;
  }
  // Must come before Take, and before the copy, so that a false length cannot cause a huge
  // allocation.
  if (length > in.Left()) {
    return Reject(error, "string length " + std::to_string(length) + " runs past the end of the stream");
  }
  std::string text(in.Take(length));
  if (!IsValidUtf8(text)) return Reject(error, "string is not valid UTF-8");

  const auto end = in.Byte();
  if (!end) return Reject(error, "no end record");
  if (*end != MessageEnd) return Reject(error, "record type " + std::to_string(*end) + " where the end should be");
  // Like the platform's own reader, nothing after the end record is read.
  return text;
}

}  // namespace engine
