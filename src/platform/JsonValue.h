#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A parsed JSON document, members kept in document order. The parser and the
// compact writer live behind this type so that game code never sees a JSON
// library.
class JsonValue {
 public:
  enum class Type { Null, Bool, Int, Float, String, Array, Object };

  // Defined where JsonValue is complete: the member list holds pairs of this
  // very type, which some standard libraries refuse to destroy or copy from
  // inside the class body.
  JsonValue();
  ~JsonValue();
  JsonValue(const JsonValue&);
  JsonValue(JsonValue&&) noexcept;
  JsonValue& operator=(const JsonValue&);
  JsonValue& operator=(JsonValue&&) noexcept;

  Type type = Type::Null;
  bool boolean = false;
  int64_t integer = 0;
  double number = 0.0;
  bool singlePrecision = false;  // written with the shortest text that reads back as the same 32-bit float
  std::string text;
  std::vector<JsonValue> items;                              // Array
  std::vector<std::pair<std::string, JsonValue>> members;    // Object, in order

  // Deepest nesting of arrays and objects a document may have. Real content
  // nests a handful of levels; deeper text is refused before it is built.
  static constexpr size_t kMaxDepth = 256;

  // False with a readable message (and out left Null) on malformed text or
  // nesting deeper than kMaxDepth.
  static bool Parse(std::string_view source, JsonValue& out, std::string& error);
  // Compact text: no spaces, members in order.
  std::string Dump() const;
  void DumpTo(std::string& out) const;

  // First member with the exact name; null when absent or not an object.
  const JsonValue* Member(std::string_view name) const;
  bool isNumber() const { return type == Type::Int || type == Type::Float; }
  static const char* TypeName(Type t);
};
