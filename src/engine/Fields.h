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
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Color.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Macros.h"
#include "engine/Math.h"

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

struct FieldInfo {
  std::string name;
  std::function<void(const void*, Json&, const WriteContext&)> write;
  std::function<void(void*, const Json&, ReadContext&)> read;
  std::function<void(const void*, void*, CopyContext&)> copy;
};

using FieldTable = std::vector<FieldInfo>;

template <class C, class M>
FieldInfo MakeField(const char* name, M C::*member) {
  return FieldInfo{name,
                   [member](const void* obj, Json& j, const WriteContext& ctx) {
                     FieldTraits<M>::Write(static_cast<const C*>(obj)->*member, j, ctx);
                   },
                   [member](void* obj, const Json& j, ReadContext& ctx) {
                     FieldTraits<M>::Read(j, static_cast<C*>(obj)->*member, ctx);
                   },
                   [member](const void* src, void* dst, CopyContext& ctx) {
                     FieldTraits<M>::Copy(static_cast<const C*>(src)->*member, static_cast<C*>(dst)->*member, ctx);
                   }};
}

// The fields of Derived: those of Base (addressed through a proper cast),
// then its own.
template <class Derived, class Base>
FieldTable InheritFields(FieldTable own) {
  FieldTable all;
  for (const FieldInfo& f : Base::Fields()) {
    all.push_back(FieldInfo{
        f.name,
        [w = f.write](const void* o, Json& j, const WriteContext& c) {
          w(static_cast<const Base*>(static_cast<const Derived*>(o)), j, c);
        },
        [r = f.read](void* o, const Json& j, ReadContext& c) { r(static_cast<Base*>(static_cast<Derived*>(o)), j, c); },
        [cp = f.copy](const void* s, void* d, CopyContext& c) {
          cp(static_cast<const Base*>(static_cast<const Derived*>(s)), static_cast<Base*>(static_cast<Derived*>(d)), c);
        }});
  }
  for (FieldInfo& f : own) all.push_back(std::move(f));
  return all;
}

template <class T, class = void>
struct HasFields : std::false_type {};
template <class T>
struct HasFields<T, std::void_t<decltype(T::Fields())>> : std::true_type {};

// Writes every declared field of a record into a JSON object, in order.
template <class T>
void WriteFields(const T& record, Json& out, const WriteContext& ctx) {
  if (!out.is_object()) out = Json::object();
  for (const FieldInfo& f : T::Fields()) {
    Json& slot = out[f.name];
    f.write(&record, slot, ctx);
  }
}

// Reads the declared fields present in a JSON object; the others keep their values.
template <class T>
void ReadFields(const Json& in, T& record, ReadContext& ctx) {
  if (!in.is_object()) throw JsonError("expected an object");
  for (const FieldInfo& f : T::Fields()) {
    auto it = in.find(f.name);
    if (it == in.end()) continue;
    try {
      f.read(&record, *it, ctx);
    } catch (const JsonError& e) {
      throw JsonError(f.name + ": " + e.what());
    }
  }
}

template <class T>
Json ToJson(const T& value) {
  Json j;
  FieldTraits<T>::Write(value, j, WriteContext{});
  return j;
}

template <class T>
void FromJson(const Json& j, T& value) {
  ReadContext ctx;
  FieldTraits<T>::Read(j, value, ctx);
}

// Compact JSON text of a record, as the save files and requests carry it.
template <class T>
std::string ToJsonText(const T& value, int indent = -1) {
  return JsonText(ToJson(value), indent);
}

// Parses a JSON text into a record. Throws JsonError on a malformed text or a
// value of the wrong kind.
Json ParseJson(std::string_view text);

template <class T>
void FromJsonText(std::string_view text, T& value) {
  FromJson(ParseJson(text), value);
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

template <>
struct FieldTraits<bool> {
  static void Write(bool v, Json& j, const WriteContext&) { j = v; }
  static void Read(const Json& j, bool& v, ReadContext&) {
    if (j.is_boolean()) v = j.get<bool>();
    else if (j.is_number_integer()) v = j.get<int64_t>() != 0;
    else throw JsonError("expected a boolean");
  }
  static void Copy(bool s, bool& d, CopyContext&) { d = s; }
};

namespace detail {

// A null where a number belongs reads as "no value": the member keeps its default.
inline bool NullNumber(const Json& j) {
  if (!j.is_null()) return false;
  Log::Warning("A number field holds null; it keeps its default");
  return true;
}

// JSON has no form for NaN or infinity (the writer would print null).
inline double FiniteOrZero(double v) {
  if (std::isfinite(v)) return v;
  Log::Warning("A number field holds " +
               std::string(std::isnan(v) ? "NaN"
                           : v > 0       ? "+infinity"
                                         : "-infinity") +
               "; written as 0");
  return 0;
}

}  // namespace detail

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Write(T v, Json& j, const WriteContext&) { j = v; }
  static void Read(const Json& j, T& v, ReadContext&) {
    using Limits = std::numeric_limits<T>;
    if (detail::NullNumber(j)) return;
    if (j.is_number_unsigned()) {
      const uint64_t u = j.get<uint64_t>();
      if (u > static_cast<uint64_t>(Limits::max())) throw JsonError(OutOfRange(j));
      v = static_cast<T>(u);
    } else if (j.is_number_integer()) {
      const int64_t i = j.get<int64_t>();
      if (i < static_cast<int64_t>(Limits::min()) ||
          (i > 0 && static_cast<uint64_t>(i) > static_cast<uint64_t>(Limits::max())))
        throw JsonError(OutOfRange(j));
      v = static_cast<T>(i);
    } else if (j.is_number_float()) {
      // Whole part only, as before; the range test is on it so that the cast is defined.
      // The bounds are powers of two, so both are exact doubles; NaN fails them.
      const double d = std::trunc(j.get<double>());
      if (!(d >= static_cast<double>(Limits::min()) && d < std::ldexp(1.0, Limits::digits)))
        throw JsonError(OutOfRange(j));
      v = static_cast<T>(d);
    } else {
      throw JsonError("expected an integer");
    }
  }
  static void Copy(T s, T& d, CopyContext&) { d = s; }

 private:
  static std::string OutOfRange(const Json& j) {
    return JsonText(j) + " is out of range (" + std::to_string(std::numeric_limits<T>::min()) + " to " +
           std::to_string(std::numeric_limits<T>::max()) + ")";
  }
};

template <>
struct FieldTraits<double> {
  static void Write(double v, Json& j, const WriteContext&) { j = detail::FiniteOrZero(v); }
  static void Read(const Json& j, double& v, ReadContext&) {
    if (detail::NullNumber(j)) return;
    if (!j.is_number()) throw JsonError("expected a number");
    v = j.get<double>();
  }
  static void Copy(double s, double& d, CopyContext&) { d = s; }
};

// A 32-bit float is written in its shortest form ("0.1", not
// "0.10000000149011612") and reads back to the same float.
template <>
struct FieldTraits<float> {
  static void Write(float v, Json& j, const WriteContext&) {
    if (!std::isfinite(v)) {
      j = detail::FiniteOrZero(v);
      return;
    }
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    double d = 0;
    std::from_chars(buf, res.ptr, d);
    j = d;
  }
  static void Read(const Json& j, float& v, ReadContext&) {
    if (detail::NullNumber(j)) return;
    if (!j.is_number()) throw JsonError("expected a number");
    const double d = j.get<double>();
    if (std::abs(d) > static_cast<double>(std::numeric_limits<float>::max()))
      throw JsonError(JsonText(j) + " is out of range for a 32-bit float");
    v = static_cast<float>(d);
  }
  static void Copy(float s, float& d, CopyContext&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
  static void Write(const std::string& v, Json& j, const WriteContext&) { j = v; }
  static void Read(const Json& j, std::string& v, ReadContext&) {
    if (j.is_string()) v = j.get<std::string>();
    else if (j.is_null()) v.clear();
    else throw JsonError("expected a string");
  }
  static void Copy(const std::string& s, std::string& d, CopyContext&) { d = s; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  using U = std::underlying_type_t<T>;
  static void Write(T v, Json& j, const WriteContext&) { j = static_cast<int64_t>(v); }
  static void Read(const Json& j, T& v, ReadContext& c) {
    int64_t raw = 0;
    FieldTraits<int64_t>::Read(j, raw, c);
    v = static_cast<T>(raw);
  }
  static void Copy(T s, T& d, CopyContext&) { d = s; }
};

template <>
struct FieldTraits<Vec2> {
  static void Write(Vec2 v, Json& j, const WriteContext& c) {
    j = Json::object();
    FieldTraits<float>::Write(v.x, j["x"], c);
    FieldTraits<float>::Write(v.y, j["y"], c);
  }
  static void Read(const Json& j, Vec2& v, ReadContext& c) {
    if (j.is_array() && j.size() >= 2) {
      FieldTraits<float>::Read(j[0], v.x, c);
      FieldTraits<float>::Read(j[1], v.y, c);
    } else if (j.is_object()) {
      if (j.contains("x")) FieldTraits<float>::Read(j["x"], v.x, c);
      if (j.contains("y")) FieldTraits<float>::Read(j["y"], v.y, c);
    } else {
      throw JsonError("expected a vector");
    }
  }
  static void Copy(Vec2 s, Vec2& d, CopyContext&) { d = s; }
};

template <>
struct FieldTraits<Vec3> {
  static void Write(Vec3 v, Json& j, const WriteContext& c) {
    j = Json::object();
    FieldTraits<float>::Write(v.x, j["x"], c);
    FieldTraits<float>::Write(v.y, j["y"], c);
    FieldTraits<float>::Write(v.z, j["z"], c);
  }
  static void Read(const Json& j, Vec3& v, ReadContext& c) {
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
  static void Copy(Vec3 s, Vec3& d, CopyContext&) { d = s; }
};

// Colours read from "#RRGGBB[AA]" or [r, g, b, a] and are written as an object.
template <>
struct FieldTraits<Color> {
  static void Write(Color v, Json& j, const WriteContext& c) {
    j = Json::object();
    FieldTraits<float>::Write(v.r, j["r"], c);
    FieldTraits<float>::Write(v.g, j["g"], c);
    FieldTraits<float>::Write(v.b, j["b"], c);
    FieldTraits<float>::Write(v.a, j["a"], c);
  }
  static void Read(const Json& j, Color& v, ReadContext& c) {
    if (j.is_string()) {
      v = Color::FromHex(j.get<std::string>());
    } else if (j.is_array() && j.size() >= 3) {
      FieldTraits<float>::Read(j[0], v.r, c);
      FieldTraits<float>::Read(j[1], v.g, c);
      FieldTraits<float>::Read(j[2], v.b, c);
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
  static void Copy(Color s, Color& d, CopyContext&) { d = s; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void Write(const std::vector<T>& v, Json& j, const WriteContext& c) {
    j = Json::array();
    for (const T& e : v) {
      Json item;
      FieldTraits<T>::Write(e, item, c);
      j.push_back(std::move(item));
    }
  }
  static void Read(const Json& j, std::vector<T>& v, ReadContext& c) {
    if (j.is_null()) {
      v.clear();
      return;
    }
    if (!j.is_array()) throw JsonError("expected an array");
    std::vector<T> out;
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      T e{};
      try {
        FieldTraits<T>::Read(j[i], e, c);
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
    j = Json::object();
    for (const auto& [k, e] : v) FieldTraits<T>::Write(e, j[k], c);
  }
  static void Read(const Json& j, std::map<std::string, T>& v, ReadContext& c) {
    if (!j.is_object()) throw JsonError("expected an object");
    v.clear();
    for (auto it = j.begin(); it != j.end(); ++it) FieldTraits<T>::Read(it.value(), v[it.key()], c);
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
    if (j.is_null()) return;
    ReadFields(j, v, c);
  }
  static void Copy(const T& s, T& d, CopyContext& c) {
    for (const FieldInfo& f : T::Fields()) f.copy(&s, &d, c);
  }
};

}  // namespace engine

#define TV_FIELD_ENTRY(m) ::engine::MakeField(#m, &TvSelf::m),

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
