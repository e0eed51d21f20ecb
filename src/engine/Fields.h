// Declared fields: one list per class of its serialised members, shared by
// JSON records, scene loading, template copies and the debug dump.
//
//   struct LevelState {
//     int chapter = 0;
//     int id = 0;
//     TV_FIELDS(LevelState, chapter, id)
//   };
//   struct Derived : Base { int extra = 0; TV_FIELDS_BASE(Derived, Base, extra) };
//
// JSON forms: keys in declaration order (base fields first), missing keys keep
// the member's default, unknown keys are ignored, a value of the wrong kind or
// out of its member's range throws JsonError. A number member given null keeps
// its default (the writer of another day may have written a non-finite number
// so); a non-finite number is written as 0, since JSON has no form for it.
#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Color.h"
#include "engine/JsonFwd.h"
#include "engine/Log.h"
#include "engine/Macros.h"
#include "engine/Math.h"

// This header is included nearly everywhere, so it names the JSON type without
// defining it: the traits below build every value from the few operations in
// `fieldjson`, which live in Fields.cpp with the library. A trait of a new
// kind does the same (or declares its functions and defines them in a .cpp).

namespace engine {

class Object;
class Behaviour;

// How object references are written, read and remapped. Plain records never
// hold references, so their contexts are the empty defaults.
struct WriteContext {
  virtual ~WriteContext() = default;
  virtual std::string PathOf(const Object*) const { return {}; }
};
struct ReadContext {
  virtual ~ReadContext() = default;
  // The object at a path inside the file being read; null with an error
  // recorded when it does not exist.
  virtual Object* ResolvePath(const std::string&) { return nullptr; }
};
struct CopyContext {
  virtual ~CopyContext() = default;
  // The copy of an object inside the copied subtree, or the object itself.
  virtual Object* MapObject(Object* o) { return o; }
  virtual Behaviour* MapComponent(Behaviour* b) { return b; }
};

template <class T, class Enable = void>
struct FieldTraits;

// One declared field: its name and how it is written, read and copied. The
// functions take the record as the class that declares the field; a field a
// class inherits reaches that class through `up` first (Write, Read and Copy
// do this), so that a base may sit anywhere in its derived class.
struct FieldInfo {
  using WriteFn = void (*)(const void* record, Json& j, const WriteContext& c);
  using ReadFn = void (*)(void* record, const Json& j, ReadContext& c);
  using CopyFn = void (*)(const void* from, void* to, CopyContext& c);
  using UpFn = void* (*)(void*);

  std::string name;
  WriteFn write = nullptr;
  ReadFn read = nullptr;
  CopyFn copy = nullptr;
  std::vector<UpFn> up;  // from the table's class to the declaring one, nearest base first

  void Write(const void* record, Json& j, const WriteContext& c) const { write(Up(record), j, c); }
  void Read(void* record, const Json& j, ReadContext& c) const { read(Up(record), j, c); }
  void Copy(const void* from, void* to, CopyContext& c) const { copy(Up(from), Up(to), c); }
  void* Up(void* record) const {
    for (UpFn step : up) record = step(record);
    return record;
  }
  const void* Up(const void* record) const { return Up(const_cast<void*>(record)); }
};

using FieldTable = std::vector<FieldInfo>;

// The functions of a field given as a member pointer: plain functions, one set
// per member, so that a long field list stays cheap to compile.
template <auto Member>
struct FieldAccess;
template <class C, class M, M C::*Member>
struct FieldAccess<Member> {
  static void Write(const void* o, Json& j, const WriteContext& c) {
    FieldTraits<M>::Write(static_cast<const C*>(o)->*Member, j, c);
  }
  static void Read(void* o, const Json& j, ReadContext& c) { FieldTraits<M>::Read(j, static_cast<C*>(o)->*Member, c); }
  static void Copy(const void* from, void* to, CopyContext& c) {
    FieldTraits<M>::Copy(static_cast<const C*>(from)->*Member, static_cast<C*>(to)->*Member, c);
  }
};

template <auto Member>
FieldInfo MakeField(const char* name) {
  return FieldInfo{name, &FieldAccess<Member>::Write, &FieldAccess<Member>::Read, &FieldAccess<Member>::Copy, {}};
}

template <class Derived, class Base>
void* UpCast(void* record) {
  return static_cast<Base*>(static_cast<Derived*>(record));
}

// The fields of Derived: those of Base (reached through a proper cast), then its own.
template <class Derived, class Base>
FieldTable InheritFields(FieldTable own) {
  FieldTable all;
  for (const FieldInfo& f : Base::Fields()) {
    FieldInfo inherited = f;
    inherited.up.insert(inherited.up.begin(), &UpCast<Derived, Base>);
    all.push_back(std::move(inherited));
  }
  for (FieldInfo& f : own) all.push_back(std::move(f));
  return all;
}

template <class T, class = void>
struct HasFields : std::false_type {};
template <class T>
struct HasFields<T, std::void_t<decltype(T::Fields())>> : std::true_type {};

// The operations on JSON values that the traits are built from.
namespace fieldjson {

bool IsNull(const Json& j);
bool IsObject(const Json& j);
void SetNull(Json& j);
// Makes j an empty array; Append adds a null item and returns it.
void SetArray(Json& j);
Json& Append(Json& j);
// The item count of an array; throws JsonError("expected an array") for anything else.
size_t ArraySize(const Json& j);
const Json& At(const Json& j, size_t i);
// Makes j an empty object; Member returns the value under a key, made null if new.
void SetObject(Json& j);
Json& Member(Json& j, const std::string& key);
// Calls fn for each key and value of an object, in order.
void ForEachMember(const Json& j, const std::function<void(const std::string&, const Json&)>& fn);

void WriteSigned(int64_t v, Json& j);
void WriteUnsigned(uint64_t v, Json& j);
// An integer within [min, max] as the bits of a 64-bit integer; false for null (the
// member keeps its default). A fractional number gives its whole part; `digits` is the
// target's count of value bits, for the range test of such a number.
bool ReadIntegral(const Json& j, int64_t min, uint64_t max, int digits, uint64_t& bits);

// Enums that scene files write by name; a number is read too.
void WriteEnumName(int64_t v, Json& j, const char* const* names, size_t count);
int64_t ReadEnumName(const Json& j, const char* const* names, size_t count);

// An object reference as a path: null for none. Read gives null for a JSON null and
// throws JsonError for a value that is no path or a path to nothing; `path` gets the text.
void WritePath(const std::string& path, Json& j);
Object* ReadPath(const Json& j, ReadContext& c, std::string& path);

// A record's declared fields, in order: written into an object (made one if need be),
// read from an object (the missing ones keep their values; an error names its field).
void WriteTable(const FieldTable& table, const void* record, Json& out, const WriteContext& ctx);
void ReadTable(const FieldTable& table, void* record, const Json& in, ReadContext& ctx);

// The compact (or indented) text of a value written by `write`, and the value read
// by `read` from a text (JsonError when it does not parse).
std::string WriteText(const void* value, void (*write)(const void*, Json&), int indent);
void ReadText(std::string_view text, void* value, void (*read)(const Json&, void*));

}  // namespace fieldjson

// Writes every declared field of a record into a JSON object, in order.
template <class T>
void WriteFields(const T& record, Json& out, const WriteContext& ctx) {
  fieldjson::WriteTable(T::Fields(), &record, out, ctx);
}

// Reads the declared fields present in a JSON object; the others keep their values.
template <class T>
void ReadFields(const Json& in, T& record, ReadContext& ctx) {
  fieldjson::ReadTable(T::Fields(), &record, in, ctx);
}

// Compact JSON text of a record, as the save files and requests carry it.
template <class T>
std::string ToJsonText(const T& value, int indent = -1) {
  return fieldjson::WriteText(
      &value, [](const void* v, Json& j) { FieldTraits<T>::Write(*static_cast<const T*>(v), j, WriteContext{}); },
      indent);
}

// Parses a JSON text into a record. Throws JsonError on a malformed text or a
// value of the wrong kind.
template <class T>
void FromJsonText(std::string_view text, T& value) {
  fieldjson::ReadText(text, &value, [](const Json& j, void* v) {
    ReadContext ctx;
    FieldTraits<T>::Read(j, *static_cast<T*>(v), ctx);
  });
}

// Non-throwing form: false (with the reason) leaves the record half read, so
// callers that must not lose data read into a fresh copy.
template <class T>
bool TryFromJsonText(std::string_view text, T& value, std::string* error = nullptr) {
  try {
    FromJsonText(text, value);
    return true;
  } catch (const JsonError& e) {
    if (error) *error = e.what();
    return false;
  }
}

// ---- traits for the value kinds a field may hold ----
// A number member given null keeps its default; a non-finite number is written as 0.

template <>
struct FieldTraits<bool> {
  static void Write(bool v, Json& j, const WriteContext&);
  static void Read(const Json& j, bool& v, ReadContext&);
  static void Copy(bool s, bool& d, CopyContext&) { d = s; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  using Limits = std::numeric_limits<T>;
  static void Write(T v, Json& j, const WriteContext&) {
    if constexpr (std::is_signed_v<T>) fieldjson::WriteSigned(v, j);
    else fieldjson::WriteUnsigned(v, j);
  }
  static void Read(const Json& j, T& v, ReadContext&) {
    uint64_t bits = 0;
    if (fieldjson::ReadIntegral(j, static_cast<int64_t>(Limits::min()), static_cast<uint64_t>(Limits::max()),
                                Limits::digits, bits))
      v = static_cast<T>(bits);
  }
  static void Copy(T s, T& d, CopyContext&) { d = s; }
};

template <>
struct FieldTraits<double> {
  static void Write(double v, Json& j, const WriteContext&);
  static void Read(const Json& j, double& v, ReadContext&);
  static void Copy(double s, double& d, CopyContext&) { d = s; }
};

// A 32-bit float is written in its shortest form ("0.1", not
// "0.10000000149011612") and reads back to the same float.
template <>
struct FieldTraits<float> {
  static void Write(float v, Json& j, const WriteContext&);
  static void Read(const Json& j, float& v, ReadContext&);
  static void Copy(float s, float& d, CopyContext&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
  static void Write(const std::string& v, Json& j, const WriteContext&);
  static void Read(const Json& j, std::string& v, ReadContext&);
  static void Copy(const std::string& s, std::string& d, CopyContext&) { d = s; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Write(T v, Json& j, const WriteContext&) { fieldjson::WriteSigned(static_cast<int64_t>(v), j); }
  static void Read(const Json& j, T& v, ReadContext& c) {
    int64_t raw = 0;
    FieldTraits<int64_t>::Read(j, raw, c);
    v = static_cast<T>(raw);
  }
  static void Copy(T s, T& d, CopyContext&) { d = s; }
};

template <>
struct FieldTraits<Vec2> {
  static void Write(Vec2 v, Json& j, const WriteContext& c);
  static void Read(const Json& j, Vec2& v, ReadContext& c);
  static void Copy(Vec2 s, Vec2& d, CopyContext&) { d = s; }
};

template <>
struct FieldTraits<Vec3> {
  static void Write(Vec3 v, Json& j, const WriteContext& c);
  static void Read(const Json& j, Vec3& v, ReadContext& c);
  static void Copy(Vec3 s, Vec3& d, CopyContext&) { d = s; }
};

// Colours read from "#RRGGBB[AA]" or [r, g, b, a] and are written as an object.
template <>
struct FieldTraits<Color> {
  static void Write(Color v, Json& j, const WriteContext& c);
  static void Read(const Json& j, Color& v, ReadContext& c);
  static void Copy(Color s, Color& d, CopyContext&) { d = s; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void Write(const std::vector<T>& v, Json& j, const WriteContext& c) {
    fieldjson::SetArray(j);
    for (const T& e : v) FieldTraits<T>::Write(e, fieldjson::Append(j), c);
  }
  static void Read(const Json& j, std::vector<T>& v, ReadContext& c) {
    if (fieldjson::IsNull(j)) {
      v.clear();
      return;
    }
    const size_t n = fieldjson::ArraySize(j);
    std::vector<T> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
      T e{};
      try {
        FieldTraits<T>::Read(fieldjson::At(j, i), e, c);
      } catch (const JsonError& err) {
        throw JsonError("[" + std::to_string(i) + "] " + err.what());
      }
      out.push_back(std::move(e));
    }
    v = std::move(out);
  }
  static void Copy(const std::vector<T>& s, std::vector<T>& d, CopyContext& c) {
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldTraits<T>::Copy(s[i], d[i], c);
  }
};

template <class T>
struct FieldTraits<std::map<std::string, T>> {
  static void Write(const std::map<std::string, T>& v, Json& j, const WriteContext& c) {
    fieldjson::SetObject(j);
    for (const auto& [k, e] : v) FieldTraits<T>::Write(e, fieldjson::Member(j, k), c);
  }
  static void Read(const Json& j, std::map<std::string, T>& v, ReadContext& c) {
    if (!fieldjson::IsObject(j)) throw JsonError("expected an object");
    v.clear();
    fieldjson::ForEachMember(
        j, [&](const std::string& key, const Json& value) { FieldTraits<T>::Read(value, v[key], c); });
  }
  static void Copy(const std::map<std::string, T>& s, std::map<std::string, T>& d, CopyContext& c) {
    d.clear();
    for (const auto& [k, e] : s) FieldTraits<T>::Copy(e, d[k], c);
  }
};

// Nested records: any type that declares its fields.
template <class T>
struct FieldTraits<T, std::enable_if_t<HasFields<T>::value && !std::is_base_of_v<Behaviour, T>>> {
  static void Write(const T& v, Json& j, const WriteContext& c) { WriteFields(v, j, c); }
  static void Read(const Json& j, T& v, ReadContext& c) {
    if (fieldjson::IsNull(j)) return;
    ReadFields(j, v, c);
  }
  static void Copy(const T& s, T& d, CopyContext& c) {
    for (const FieldInfo& f : T::Fields()) f.Copy(&s, &d, c);
  }
};

}  // namespace engine

#define TV_FIELD_ENTRY(m) ::engine::MakeField<&TvSelf::m>(#m),

// Declares the serialised fields of a record or behaviour, in order.
#define TV_FIELDS(Type, ...)                                                           \
  using TvSelf = Type;                                                                 \
  static const ::engine::FieldTable& Fields() {                                        \
    static const ::engine::FieldTable table{TV_FOR_EACH(TV_FIELD_ENTRY, __VA_ARGS__)}; \
    return table;                                                                      \
  }

// The same for a class whose base declares fields of its own: the base's come first.
#define TV_FIELDS_BASE(Type, Base, ...)                                                  \
  using TvSelf = Type;                                                                   \
  static const ::engine::FieldTable& Fields() {                                          \
    static const ::engine::FieldTable table =                                            \
        ::engine::InheritFields<Type, Base>({TV_FOR_EACH(TV_FIELD_ENTRY, __VA_ARGS__)}); \
    return table;                                                                        \
  }
