/*
 * Turns declared fields into JSON and back, with the JSON library confined to this side of the
 * header. WriteTable and ReadTable walk a field table in order and call each field's functions,
 * which land in the traits defined at the end or in the header's templates built on the fieldjson
 * helpers. Vectors and colours pass their components to the float trait, so null and range
 * handling is the same for them. Failures travel as JsonError, gaining the field name at each
 * table level. No state is kept between calls; results go into the caller's value or JSON slot.
 */
#include "engine/Fields.h"

#include <charconv>
#include <cmath>

#include "engine/Json.h"
#include "engine/Log.h"

namespace engine {

// The nesting depth is tested on the raw text before the parser sees it. Library exceptions are
// rethrown as JsonError because that is the type callers such as TryFromJsonText catch.
Json ParseJson(std::string_view text) {
  if (JsonNestsDeeperThan(text)) throw JsonError("malformed JSON: " + JsonTooDeepReason());
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    throw JsonError(std::string("malformed JSON: ") + e.what());
  }
}

namespace {

// A null where a number belongs reads as "no value": the member keeps its default.
bool NullNumber(const Json& j) {
  if (!j.is_null()) return false;
  Log::Warning("A number field holds null; it keeps its default");
  return true;
}

// JSON has no form for NaN or infinity (the writer would print null).
double FiniteOrZero(double v) {
  if (std::isfinite(v)) return v;
  Log::Warning("A number field holds " +
               std::string(std::isnan(v) ? "NaN"
                           : v > 0       ? "+infinity"
                                         : "-infinity") +
               "; written as 0");
  return 0;
}

}  // namespace

namespace fieldjson {

bool IsNull(const Json& j) { return j.is_null(); }
bool IsObject(const Json& j) { return j.is_object(); }
void SetNull(Json& j) { j = nullptr; }
void SetArray(Json& j) { j = Json::array(); }

Json& Append(Json& j) {
  // The returned reference is good until the next Append to the same array, which may move the
  // items, so fill each item before adding another.
  j.push_back(Json());
  return j.back();
}

size_t ArraySize(const Json& j) {
  // The kind test matters because size() also answers for other kinds: 0 for null, 1 for a plain
  // number.
  if (!j.is_array()) throw JsonError("expected an array");
  return j.size();
}

// No bounds check: i must be below the count given by ArraySize.
const Json& At(const Json& j, size_t i) { return j[i]; }
void SetObject(Json& j) { j = Json::object(); }
Json& Member(Json& j, const std::string& key) { return j[key]; }

void ForEachMember(const Json& j, const std::function<void(const std::string&, const Json&)>& fn) {
  if (!j.is_object()) throw JsonError("expected an object");
  for (auto it = j.begin(); it != j.end(); ++it) fn(it.key(), it.value());
}

void WriteSigned(int64_t v, Json& j) { j = v; }
void WriteUnsigned(uint64_t v, Json& j) { j = v; }

bool ReadIntegral(const Json& j, int64_t min, uint64_t max, int digits, uint64_t& bits) {
  const auto outOfRange = [&] {
    return JsonError(JsonText(j) + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
  };
  if (NullNumber(j)) return false;
  // Must come before the signed branch: is_number_integer() is also true for unsigned values, and
  // one above the int64_t maximum would not survive get<int64_t>().
  if (j.is_number_unsigned()) {
    const uint64_t u = j.get<uint64_t>();
    if (u > max) throw outOfRange();
    bits = u;
  } else if (j.is_number_integer()) {
    const int64_t i = j.get<int64_t>();
    // The i > 0 guard keeps a valid negative out of the unsigned comparison, where -5 would become
    // a huge number and fail against a max of 127.
    if (i < min || (i > 0 && static_cast<uint64_t>(i) > max)) throw outOfRange();
    bits = static_cast<uint64_t>(i);
  } else if (j.is_number_float()) {
    // Whole part only; the range test is on it so that the cast is defined. The bounds
    // are powers of two, so both are exact doubles; NaN fails them.
    const double d = std::trunc(j.get<double>());
    // The upper bound comes from digits, not max, since 2^64 - 1 has no exact double. For an 8-bit
    // unsigned target digits is 8, so 255.9 is cut to 255 and passes, while 256.0 fails.
    if (!(d >= static_cast<double>(min) && d < std::ldexp(1.0, digits))) throw outOfRange();
    // A negative double goes through int64_t first, as converting it straight to an unsigned type
    // is undefined. The caller's cast to its own type then restores the sign.
    bits = d < 0 ? static_cast<uint64_t>(static_cast<int64_t>(d)) : static_cast<uint64_t>(d);
  } else {
    throw JsonError("expected an integer");
  }
  return true;
}

void WriteEnumName(int64_t v, Json& j, const char* const* names, size_t count) {
  if (v >= 0 && static_cast<uint64_t>(v) < count) j = names[v];
  else j = v;
}

// With three names, 0 to 2 are accepted as numbers and 3 throws. Names must match exactly, case
// included; null and fractional numbers throw too.
int64_t ReadEnumName(const Json& j, const char* const* names, size_t count) {
  if (j.is_number_integer()) {
    const int64_t i = j.get<int64_t>();
    if (i < 0 || i >= static_cast<int64_t>(count)) throw JsonError("no such value: " + std::to_string(i));
    return i;
  }
  if (!j.is_string()) throw JsonError("expected a name");
  const std::string s = j.get<std::string>();
  for (size_t i = 0; i < count; ++i)
    if (s == names[i]) return static_cast<int64_t>(i);
  std::string known;
  for (size_t i = 0; i < count; ++i) known += std::string(known.empty() ? "" : ", ") + names[i];
  throw JsonError("unknown value \"" + s + "\" (one of " + known + ")");
}

void WritePath(const std::string& path, Json& j) { j = path; }

Object* ReadPath(const Json& j, ReadContext& c, std::string& path) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) throw JsonError("expected an object path");
  // Set before the lookup, so the caller has the text even when resolving throws; a null leaves
  // path untouched.
  path = j.get<std::string>();
  Object* o = c.ResolvePath(path);
  if (!o) throw JsonError("no object at \"" + path + "\"");
  return o;
}

void WriteTable(const FieldTable& table, const void* record, Json& out, const WriteContext& ctx) {
  // An existing object is kept, so keys already in it that the table does not name survive.
  if (!out.is_object()) out = Json::object();
  for (const FieldInfo& f : table) {
    Json& slot = out[f.name];
    f.Write(record, slot, ctx);
  }
}

// Driven by the table, not by the JSON keys. If a field throws, the ones read before it keep their
// new values.
void ReadTable(const FieldTable& table, void* record, const Json& in, ReadContext& ctx) {
  if (!in.is_object()) throw JsonError("expected an object");
  for (const FieldInfo& f : table) {
    auto it = in.find(f.name);
    if (it == in.end()) continue;
    try {
      f.Read(record, *it, ctx);
    } catch (const JsonError& e) {
      // Each level adds its own prefix, so a bad number deep down reports its place, such as
      // "items: [2] chapter: expected an integer", the index coming from the vector trait.
      throw JsonError(f.name + ": " + e.what());
    }
  }
}

// Takes a plain function pointer so that the header's template can call it without the full JSON
// type.
std::string WriteText(const void* value, void (*write)(const void*, Json&), int indent) {
  Json j;
  write(value, j);
  return JsonText(j, indent);
}

void ReadText(std::string_view text, void* value, void (*read)(const Json&, void*)) { read(ParseJson(text), value); }

}  // namespace fieldjson

void FieldTraits<bool>::Write(bool v, Json& j, const WriteContext&) { j = v; }

void FieldTraits<bool>::Read(const Json& j, bool& v, ReadContext&) {
  // An integer is accepted as well, non-zero meaning true; null throws here, unlike in the number
  // traits.
  if (j.is_boolean()) v = j.get<bool>();
  else if (j.is_number_integer()) v = j.get<int64_t>() != 0;
  else throw JsonError("expected a boolean");
}

void FieldTraits<double>::Write(double v, Json& j, const WriteContext&) { j = FiniteOrZero(v); }

void FieldTraits<double>::Read(const Json& j, double& v, ReadContext&) {
  if (NullNumber(j)) return;
  if (!j.is_number()) throw JsonError("expected a number");
  v = j.get<double>();
}

void FieldTraits<float>::Write(float v, Json& j, const WriteContext&) {
  if (!std::isfinite(v)) {
    j = FiniteOrZero(v);
    return;
  }
  char buf[32];
  // Going through the shortest decimal text picks the double nearest to that text: 0.1f becomes
  // "0.1" and then the double 0.1, where a direct widening would carry the float's rounding error
  // into the file. The shortest form of a float fits easily in the buffer.
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  double d = 0;
  std::from_chars(buf, res.ptr, d);
  j = d;
}

void FieldTraits<float>::Read(const Json& j, float& v, ReadContext&) {
  if (NullNumber(j)) return;
  if (!j.is_number()) throw JsonError("expected a number");
  const double d = j.get<double>();
  // Tested before the cast because converting a double beyond the float range is undefined; 3.5e38
  // throws, for instance.
  if (std::abs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    throw JsonError(JsonText(j) + " is out of range for a 32-bit float");
  v = static_cast<float>(d);
}

void FieldTraits<std::string>::Write(const std::string& v, Json& j, const WriteContext&) { j = v; }

void FieldTraits<std::string>::Read(const Json& j, std::string& v, ReadContext&) {
  if (j.is_string()) v = j.get<std::string>();
  else if (j.is_null()) v.clear();
  else throw JsonError("expected a string");
}

void FieldTraits<Vec2>::Write(Vec2 v, Json& j, const WriteContext& c) {
  j = Json::object();
  FieldTraits<float>::Write(v.x, j["x"], c);
  FieldTraits<float>::Write(v.y, j["y"], c);
}

void FieldTraits<Vec2>::Read(const Json& j, Vec2& v, ReadContext& c) {
  // Items past the second are ignored; an array with fewer than two falls through to the throw.
  if (j.is_array() && j.size() >= 2) {
    FieldTraits<float>::Read(j[0], v.x, c);
    FieldTraits<float>::Read(j[1], v.y, c);
  } else if (j.is_object()) {
    // The contains() test is required: operator[] on a const object must not be given a missing
    // key. An absent component keeps its value.
    if (j.contains("x")) FieldTraits<float>::Read(j["x"], v.x, c);
    if (j.contains("y")) FieldTraits<float>::Read(j["y"], v.y, c);
  } else {
    throw JsonError("expected a vector");
  }
}

void FieldTraits<Vec3>::Write(Vec3 v, Json& j, const WriteContext& c) {
  j = Json::object();
  FieldTraits<float>::Write(v.x, j["x"], c);
  FieldTraits<float>::Write(v.y, j["y"], c);
  FieldTraits<float>::Write(v.z, j["z"], c);
}

void FieldTraits<Vec3>::Read(const Json& j, Vec3& v, ReadContext& c) {
  // Two items are enough, in which case z keeps its current value.
  if (j.is_array() && j.size() >= 2) {
    FieldTraits<float>::Read(j[0], v.x, c);
    FieldTraits<float>::Read(j[1], v.y, c);
    if (j.size() >= 3) FieldTraits<float>::Read(j[2], v.z, c);
  } else if (j.is_object()) {
    if (j.contains("x")) FieldTraits<float>::Read(j["x"], v.x, c);
    if (j.contains("y")) FieldTraits<float>::Read(j["y"], v.y, c);
    if (j.contains("z")) FieldTraits<float>::Read(j["z"], v.z, c);
  } else {
    throw JsonError("expected a vector");
  }
}

void FieldTraits<Color>::Write(Color v, Json& j, const WriteContext& c) {
  j = Json::object();
  FieldTraits<float>::Write(v.r, j["r"], c);
  FieldTraits<float>::Write(v.g, j["g"], c);
  FieldTraits<float>::Write(v.b, j["b"], c);
  FieldTraits<float>::Write(v.a, j["a"], c);
}

void FieldTraits<Color>::Read(const Json& j, Color& v, ReadContext& c) {
  if (j.is_string()) {
    v = Color::FromHex(j.get<std::string>());
  } else if (j.is_array() && j.size() >= 3) {
    FieldTraits<float>::Read(j[0], v.r, c);
    FieldTraits<float>::Read(j[1], v.g, c);
    FieldTraits<float>::Read(j[2], v.b, c);
    // Set before the optional fourth item, so [1, 0, 0] gives an alpha of 1 whatever v held, and a
    // null fourth item does too. The object form instead leaves a missing "a" as it was.
    v.a = 1;
    if (j.size() >= 4) FieldTraits<float>::Read(j[3], v.a, c);
  } else if (j.is_object()) {
    if (j.contains("r")) FieldTraits<float>::Read(j["r"], v.r, c);
    if (j.contains("g")) FieldTraits<float>::Read(j["g"], v.g, c);
    if (j.contains("b")) FieldTraits<float>::Read(j["b"], v.b, c);
    if (j.contains("a")) FieldTraits<float>::Read(j["a"], v.a, c);
  } else {
    throw JsonError("expected a colour");
  }
}

}  // namespace engine
