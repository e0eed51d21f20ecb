// Field kinds beyond the plain values: enums that scene files write by name
// ("Filled", "Radial360") rather than by number (a number is still read), and
// fractions that stay within 0..1 however they are set.
//
//   enum class FillMethod { Horizontal, Vertical, Radial360 };
//   TV_ENUM_NAMES(engine::FillMethod, "Horizontal", "Vertical", "Radial360");  // at global scope
//   Fraction fillAmount = 1;  // fillAmount = 1.5f reads back as 1
#pragma once
#include <array>
#include <string>

#include "engine/Fields.h"

namespace engine {

template <class E, size_t N>
struct NamedEnumTraits {
  static void Write(E v, Json& j, const std::array<const char*, N>& names) {
    fieldjson::WriteEnumName(static_cast<int64_t>(v), j, names.data(), N);
  }
  static void Read(const Json& j, E& v, const std::array<const char*, N>& names) {
    v = static_cast<E>(fieldjson::ReadEnumName(j, names.data(), N));
  }
};

// A float clamped to 0..1 on every assignment.
class Fraction {
 public:
  Fraction(float v = 0) : v_(mathf::Clamp01(v)) {}
  Fraction& operator=(float v) {
    v_ = mathf::Clamp01(v);
    return *this;
  }
  operator float() const { return v_; }

 private:
  float v_;
};

template <>
struct FieldTraits<Fraction> {
  static void Write(Fraction v, Json& j, const WriteContext& c) { FieldTraits<float>::Write(v, j, c); }
  static void Read(const Json& j, Fraction& v, ReadContext& c) {
    float f = 0;
    FieldTraits<float>::Read(j, f, c);
    v = f;
  }
  static void Copy(Fraction s, Fraction& d, CopyContext&) { d = s; }
};

}  // namespace engine

#define TV_ENUM_NAMES(Enum, ...)                                                                               \
  template <>                                                                                                  \
  struct engine::FieldTraits<Enum> {                                                                           \
    static constexpr auto kNames = std::array{__VA_ARGS__};                                                    \
    using Impl = ::engine::NamedEnumTraits<Enum, kNames.size()>;                                               \
    static void Write(Enum v, ::engine::Json& j, const ::engine::WriteContext&) { Impl::Write(v, j, kNames); } \
    static void Read(const ::engine::Json& j, Enum& v, ::engine::ReadContext&) { Impl::Read(j, v, kNames); }   \
    static void Copy(Enum s, Enum& d, ::engine::CopyContext&) { d = s; }                                       \
  }

// For a behaviour that writes its own Fields() (to give a member another name
// in scene files, or to read and copy a field in a way of its own): the rest
// of what TV_BEHAVIOUR declares.
#define TV_BEHAVIOUR_IDENTITY(Type)                                        \
  static const ::engine::FieldTable& Fields();                             \
  const ::engine::FieldTable& fields() const override { return Fields(); } \
  static constexpr const char* TvTypeName = #Type;                         \
  const char* typeName() const override { return #Type; }                  \
  std::shared_ptr<::engine::Behaviour> CreateBlank() const override { return ::engine::MakeBlank<Type>(); }
