#include "platform/JsonValue.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {
// Builds the document straight from the parser's events, without the
// library's own tree: members are appended in order (no search per insert,
// so a wide object costs linear time) and nesting deeper than kMaxDepth stops
// the parse before anything deeper is built. The parser itself keeps its
// nesting on the heap, so no input depth reaches the call stack; the depth
// cap keeps the recursive writer and destructor of JsonValue shallow too.
class Builder {
 public:
  using json = nlohmann::json;
  explicit Builder(JsonValue& root) : root_(root) { stack_.reserve(32); }

  bool null() {
    Put();
    return true;
  }
  bool boolean(bool b) {
    JsonValue& v = Put();
    v.type = JsonValue::Type::Bool;
    v.boolean = b;
    return true;
  }
  bool number_integer(json::number_integer_t n) {
    JsonValue& v = Put();
    v.type = JsonValue::Type::Int;
    v.integer = n;
    v.number = static_cast<double>(n);
    return true;
  }
  bool number_unsigned(json::number_unsigned_t u) {
    JsonValue& v = Put();
    if (u > static_cast<uint64_t>(INT64_MAX)) {
      v.type = JsonValue::Type::Float;
    } else {
      v.type = JsonValue::Type::Int;
      v.integer = static_cast<int64_t>(u);
    }
    v.number = static_cast<double>(u);
    return true;
  }
  bool number_float(json::number_float_t d, const json::string_t&) {
    JsonValue& v = Put();
    v.type = JsonValue::Type::Float;
    v.number = d;
    return true;
  }
  bool string(json::string_t& s) {
    JsonValue& v = Put();
    v.type = JsonValue::Type::String;
    v.text = std::move(s);
    return true;
  }
  bool binary(json::binary_t&) {
    Put();
    return true;
  }
  bool start_object(std::size_t) { return Open(JsonValue::Type::Object); }
  bool key(json::string_t& k) {
    stack_.back()->members.emplace_back(std::move(k), JsonValue{});
    return true;
  }
  bool end_object() {
    stack_.pop_back();
    return true;
  }
  bool start_array(std::size_t) { return Open(JsonValue::Type::Array); }
  bool end_array() {
    stack_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    error_ = e.what();
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  // The slot the next value goes in: the root, the last member named by
  // key(), or a new item of the open array.
  JsonValue& Put() {
    if (stack_.empty()) return root_;
    JsonValue* c = stack_.back();
    if (c->type == JsonValue::Type::Array) return c->items.emplace_back();
    return c->members.back().second;
  }
  bool Open(JsonValue::Type type) {
    if (stack_.size() >= JsonValue::kMaxDepth) {
      error_ = "anidamiento de más de " + std::to_string(JsonValue::kMaxDepth) + " niveles";
      return false;
    }
    // Ancestors' pointers stay valid: only the innermost open container grows.
    JsonValue& v = Put();
    v.type = type;
    stack_.push_back(&v);
    return true;
  }

  JsonValue& root_;
  std::vector<JsonValue*> stack_;  // open containers, outermost first
  std::string error_;
};

void DumpString(const std::string& s, std::string& out) {
  out.push_back('"');
  // Unsigned matters here: as a signed char, a UTF-8 byte such as 0xC3 would be negative and pass
  // the test for control characters below.
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out.push_back(static_cast<char>(c));  // UTF-8 passes through untouched
        }
    }
  }
  out.push_back('"');
}
}  // namespace

JsonValue::JsonValue() = default;
JsonValue::~JsonValue() = default;
JsonValue::JsonValue(const JsonValue&) = default;
JsonValue::JsonValue(JsonValue&&) noexcept = default;
JsonValue& JsonValue::operator=(const JsonValue&) = default;
JsonValue& JsonValue::operator=(JsonValue&&) noexcept = default;

bool JsonValue::Parse(std::string_view source, JsonValue& out, std::string& error) {
  out = JsonValue{};
  // A byte-order mark at the start is not part of the document.
  if (source.size() >= 3 && static_cast<unsigned char>(source[0]) == 0xEF &&
      static_cast<unsigned char>(source[1]) == 0xBB && static_cast<unsigned char>(source[2]) == 0xBF)
    source.remove_prefix(3);
  Builder builder(out);
  bool ok = false;
  try {
    ok = nlohmann::json::sax_parse(source.begin(), source.end(), &builder);
  } catch (const std::exception& e) {
    if (builder.error().empty()) error = e.what();
  }
  if (!ok) {
    if (!builder.error().empty()) error = builder.error();
    if (error.empty()) error = "texto JSON inválido";
    out = JsonValue{};
    return false;
  }
  return true;
}

const JsonValue* JsonValue::Member(std::string_view name) const {
  if (type != Type::Object) return nullptr;
  // A linear search. The returned pointer leads into members and is valid only until that vector
  // changes or is destroyed.
  for (const auto& [k, v] : members)
    if (k == name) return &v;
  return nullptr;
}

const char* JsonValue::TypeName(Type t) {
  switch (t) {
    case Type::Null: return "null";
    case Type::Bool: return "booleano";
    case Type::Int: return "entero";
    case Type::Float: return "número";
    case Type::String: return "texto";
    case Type::Array: return "lista";
    case Type::Object: return "objeto";
  }
  // Reached only by a value outside the enum, such as one made by a cast.
  return "?";
}

std::string JsonValue::Dump() const {
  std::string out;
  DumpTo(out);
  return out;
}

void JsonValue::DumpTo(std::string& out) const {
  switch (type) {
    case Type::Null: out += "null"; break;
    case Type::Bool: out += boolean ? "true" : "false"; break;
    // Written from integer alone; a changed number has no effect on an Int.
    case Type::Int: out += std::to_string(integer); break;
    case Type::Float: {
      if (!std::isfinite(number)) {
        out += "0";  // JSON has no infinities; a non-finite value is written as 0
        break;
      }
      char buf[64];
      // Without a precision, to_chars gives the shortest text that reads back exactly. 0.1f
      // widened to double would print as 0.10000000149011612; the float overload prints 0.1. A
      // Float of 2.0 prints as 2, so parsing it again yields an Int.
      auto res = singlePrecision ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(number))
                                 : std::to_chars(buf, buf + sizeof buf, number);
      out.append(buf, res.ptr);
      break;
    }
    case Type::String: DumpString(text, out); break;
    case Type::Array:
      out.push_back('[');
      for (size_t i = 0; i < items.size(); ++i) {
        // The comma precedes each element but the first, so an empty array gives [].
        if (i) out.push_back(',');
        items[i].DumpTo(out);
      }
      out.push_back(']');
      break;
    case Type::Object:
      out.push_back('{');
      for (size_t i = 0; i < members.size(); ++i) {
        if (i) out.push_back(',');
        DumpString(members[i].first, out);
        out.push_back(':');
        members[i].second.DumpTo(out);
      }
      out.push_back('}');
      break;
  }
}
