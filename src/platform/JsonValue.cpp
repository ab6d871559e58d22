/*
 * Turns JSON text into a JsonValue tree through nlohmann's parser and writes such a tree back as
 * compact text. Parse lets the library build its own document, then Convert copies that
 * recursively into plain fields; exceptions stop in Parse and become false plus a message. In the
 * other direction, Dump starts an empty string and DumpTo appends to it, calling itself for
 * children, so the whole tree shares one buffer. String values and object keys both go through
 * DumpString for quoting and escapes.
 */
#include "platform/JsonValue.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {
using Document = nlohmann::ordered_json;  // keeps the document's member order

// Sets only the fields that belong to the value's type, so out must arrive freshly constructed.
// Parse and both recursive calls below see to that.
void Convert(const Document& j, JsonValue& out) {
  using T = Document::value_t;
  switch (j.type()) {
    case T::null:
    case T::discarded:
      out.type = JsonValue::Type::Null;
      break;
    case T::boolean:
      out.type = JsonValue::Type::Bool;
      out.boolean = j.get<bool>();
      break;
    case T::number_integer:
      out.type = JsonValue::Type::Int;
      out.integer = j.get<int64_t>();
      // Kept alongside integer so that readers of number can treat Int and Float alike; beyond
      // 2^53 the double may be rounded.
      out.number = static_cast<double>(out.integer);
      break;
    case T::number_unsigned: {
      uint64_t u = j.get<uint64_t>();
      // The parser reports non-negative integers as unsigned. 42 fits and becomes Int, but
      // 9223372036854775808 is one above INT64_MAX, so it becomes Float and integer stays 0.
      if (u > static_cast<uint64_t>(INT64_MAX)) {
        out.type = JsonValue::Type::Float;
        out.number = static_cast<double>(u);
      } else {
        out.type = JsonValue::Type::Int;
        out.integer = static_cast<int64_t>(u);
        out.number = static_cast<double>(u);
      }
      break;
    }
    case T::number_float:
      out.type = JsonValue::Type::Float;
      out.number = j.get<double>();
      break;
    case T::string:
      out.type = JsonValue::Type::String;
      out.text = j.get<std::string>();
      break;
    case T::array:
      out.type = JsonValue::Type::Array;
      out.items.resize(j.size());
      for (size_t i = 0; i < j.size(); ++i) Convert(j[i], out.items[i]);
      break;
    case T::object:
      out.type = JsonValue::Type::Object;
      out.members.reserve(j.size());
      for (auto it = j.begin(); it != j.end(); ++it) {
        // The member is appended empty and then filled in place, which avoids copying a finished
        // subtree.
        out.members.emplace_back(it.key(), JsonValue{});
        Convert(it.value(), out.members.back().second);
      }
      break;
    case T::binary:
      out.type = JsonValue::Type::Null;
      break;
  }
}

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

bool JsonValue::Parse(std::string_view source, JsonValue& out, std::string& error) {
  out = JsonValue{};
  // A byte-order mark at the start is not part of the document.
  if (source.size() >= 3 && static_cast<unsigned char>(source[0]) == 0xEF &&
      static_cast<unsigned char>(source[1]) == 0xBB && static_cast<unsigned char>(source[2]) == 0xBF)
    source.remove_prefix(3);
  try {
    Convert(Document::parse(source.begin(), source.end()), out);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    // Drops whatever Convert had filled before the exception, so a failure doesn't leave half a
    // tree.
    out = JsonValue{};
    return false;
  }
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
