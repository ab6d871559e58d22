/*
 * Converts between JSON text and C++ values by recursing at compile time over the type of each
 * field. Reading goes from text through JsonValue::Parse to a value tree, where ReadInto picks a
 * branch by type; for a record it passes a Reader to the record's own Fields, which leads back
 * into ReadInto for the nested values. Writing mirrors this with WriteValue and Writer, and Dump
 * turns the finished tree into text. One error string is shared by the whole read and a record
 * counts as read only if it is still empty, so it has to start empty.
 */
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/JsonValue.h"

// Maps JSON objects to plain records and back. A record lists its fields once:
//
//   struct Auto {
//     std::string marca;
//     int precio = 0;
//     template <class V> void Fields(V& v) { v("marca", marca); v("precio", precio); }
//   };
//
// Reading matches members to fields by exact name, ignores members no field
// names, leaves fields with no member (or a null one) at their zero value, and
// reports a member of the wrong JSON type as an error. Writing emits the
// fields in the order Fields lists them, compactly.
class Json {
 public:
  template <class T>
  static bool FromText(std::string_view text, T& out, std::string* error = nullptr);
  template <class T>
  static bool FromValue(const JsonValue& value, T& out, std::string* error = nullptr);
  template <class T>
  static std::string ToText(const T& value);
  template <class T>
  static JsonValue ToValue(const T& value);
};

namespace json_detail {

class Reader;
class Writer;

template <class T>
concept Record = requires(T& t, Reader& r) { t.Fields(r); };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Keeps only the first error, since later calls find err filled. Returns false so that a branch
// can return the call directly. A text in an int field gives: 'autos[2].precio': se esperaba
// entero y hay texto.
inline bool Fail(std::string& err, const std::string& where, const char* expected, const JsonValue& got) {
  if (err.empty())
    err = "'" + (where.empty() ? std::string("raíz") : where) + "': se esperaba " + expected + " y hay " + JsonValue::TypeName(got.type);
  return false;
}

// Declared ahead because Reader calls it while its record branch builds a Reader.
template <class T>
bool ReadInto(const JsonValue& v, T& out, std::string& err, const std::string& where);

class Reader {
 public:
  Reader(const JsonValue& obj, std::string& err, const std::string& where) : obj_(obj), err_(err), where_(where) {}
  template <class F>
  void operator()(const char* name, F& field) {
    const JsonValue* m = obj_.Member(name);
    if (!m || m->type == JsonValue::Type::Null) return;
    // The result is dropped because Fields cannot be stopped midway: the remaining fields are
    // still read, and the failure survives in err_. Under the path "autos[2]" the name "precio"
    // becomes "autos[2].precio"; at the root it stands alone.
    ReadInto(*m, field, err_, where_.empty() ? std::string(name) : where_ + "." + name);
  }

 private:
  const JsonValue& obj_;
  std::string& err_;
  // Refers to the caller's path, which must outlive this reader; ReadInto keeps both within one
  // call.
  const std::string& where_;
};

template <class T>
bool ReadInto(const JsonValue& v, T& out, std::string& err, const std::string& where) {
  // bool has to be tested before the integral branch, because std::is_integral_v<bool> is true and
  // a JSON 1 would pass as a flag.
  if constexpr (std::is_same_v<T, bool>) {
    if (v.type != JsonValue::Type::Bool) return Fail(err, where, "booleano", v);
    out = v.boolean;
  } else if constexpr (std::is_integral_v<T>) {
    // The range is checked before narrowing: 3000000000 for a 32-bit int is an error, not a
    // wrapped value.
    if (v.type == JsonValue::Type::Int) {
      if (v.integer < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
          v.integer > static_cast<int64_t>(std::numeric_limits<T>::max()))
        return Fail(err, where, "entero en rango", v);
      out = static_cast<T>(v.integer);
    } else if (v.type == JsonValue::Type::Float && std::isfinite(v.number) && std::floor(v.number) == v.number &&
               v.number >= static_cast<double>(std::numeric_limits<T>::min()) &&
               v.number <= static_cast<double>(std::numeric_limits<T>::max()) && std::fabs(v.number) < 9.0e15) {
      out = static_cast<T>(v.number);  // 3.0 is still the integer 3
    } else {
      return Fail(err, where, "entero", v);
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!v.isNumber()) return Fail(err, where, "número", v);
    // A number the field cannot hold (1e300 in a 32-bit float) is an error,
    // not a silent infinity.
    if (!std::isfinite(v.number) || std::fabs(v.number) > static_cast<double>(std::numeric_limits<T>::max()))
      return Fail(err, where, "número en rango", v);
    out = static_cast<T>(v.number);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (v.type != JsonValue::Type::String) return Fail(err, where, "texto", v);
    out = v.text;
  } else if constexpr (IsVector<T>::value) {
    if (v.type != JsonValue::Type::Array) return Fail(err, where, "lista", v);
    out.clear();
    out.resize(v.items.size());
    // A null item keeps its default value and its place, so [1,null,3] gives 1, 0, 3 for ints. The
    // first bad item ends the loop.
    for (size_t i = 0; i < v.items.size(); ++i)
      if (v.items[i].type != JsonValue::Type::Null &&
          !ReadInto(v.items[i], out[i], err, where + "[" + std::to_string(i) + "]"))
        return false;
  } else if constexpr (Record<T>) {
    if (v.type != JsonValue::Type::Object) return Fail(err, where, "objeto", v);
    Reader r(v, err, where);
    out.Fields(r);
    // Reader discards the field results, so the shared error string is what tells whether one
    // failed.
    return err.empty();
  } else {
    // The condition depends on T, so it fires only when an unsupported type is actually used, such
    // as an enum field.
    static_assert(sizeof(T) == 0, "type not supported by the JSON mapper");
  }
  return true;
}

template <class T>
JsonValue WriteValue(const T& value);

class Writer {
 public:
  explicit Writer(JsonValue& obj) : obj_(obj) {}
  template <class F>
  void operator()(const char* name, F& field) {
    obj_.members.emplace_back(name, WriteValue(field));
  }

 private:
  JsonValue& obj_;
};

template <class T>
JsonValue WriteValue(const T& value) {
  JsonValue v;
  if constexpr (std::is_same_v<T, bool>) {
    v.type = JsonValue::Type::Bool;
    v.boolean = value;
  } else if constexpr (std::is_integral_v<T>) {
    v.type = JsonValue::Type::Int;
    v.integer = static_cast<int64_t>(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    v.type = JsonValue::Type::Float;
    v.number = static_cast<double>(value);
    // Lets Dump write 0.1f as 0.1 rather than as the longer digits of its double value.
    v.singlePrecision = std::is_same_v<T, float>;
  } else if constexpr (std::is_same_v<T, std::string>) {
    v.type = JsonValue::Type::String;
    v.text = value;
  } else if constexpr (IsVector<T>::value) {
    v.type = JsonValue::Type::Array;
    v.items.reserve(value.size());
    for (const auto& item : value) v.items.push_back(WriteValue(item));
  } else if constexpr (Record<T>) {
    v.type = JsonValue::Type::Object;
    Writer w(v);
    // Fields only reads through the writer; the record is not modified.
    const_cast<T&>(value).Fields(w);
  } else {
    static_assert(sizeof(T) == 0, "type not supported by the JSON mapper");
  }
  return v;
}

}  // namespace json_detail

template <class T>
bool Json::FromValue(const JsonValue& value, T& out, std::string* error) {
  // Starting from a fresh T keeps old contents from showing through where the document has no
  // member.
  out = T{};
  std::string err;
  bool ok = json_detail::ReadInto(value, out, err, "");
  if (!ok && err.empty()) err = "documento JSON de forma inesperada";
  // Discards the fields filled before or after the failure, so the caller never gets a half-read
  // record.
  if (!ok) out = T{};
  // Assigned on success too, which clears a message left by an earlier call.
  if (error) *error = err;
  return ok;
}

template <class T>
bool Json::FromText(std::string_view text, T& out, std::string* error) {
  JsonValue doc;
  std::string err;
  if (!JsonValue::Parse(text, doc, err)) {
    // FromValue, which otherwise resets out, is not reached on this path.
    out = T{};
    if (error) *error = "JSON mal formado: " + err;
    return false;
  }
  return FromValue(doc, out, error);
}

template <class T>
JsonValue Json::ToValue(const T& value) {
  return json_detail::WriteValue(value);
}

template <class T>
std::string Json::ToText(const T& value) {
  return ToValue(value).Dump();
}
