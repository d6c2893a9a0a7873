/*
 * Appends JSON text to out_ through chainable calls. The single flag first_ decides on commas:
 * opening a container or writing a key sets it, while a finished value or a closing bracket clears
 * it. Nesting and key-before-value order are left to the caller.
 */
#include "velort/roster/json_writer.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "velort/roster/text.hpp"

namespace velort::roster {

// Tries growing precision until the text parses back to the same double; 17 significant digits are
// enough for a finite one. So 0.1 stops at "0.1", 8.0 takes the integer path as "8", and NaN or
// infinity, which JSON lacks, becomes null.
std::string shortestNumber(double v) {
  if (!std::isfinite(v)) return "null";
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  char buf[40];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  return buf;
}

void JsonWriter::separate() {
  if (!first_) out_ += ',';
  first_ = false;
}

JsonWriter& JsonWriter::beginObject() {
  separate();
  out_ += '{';
  first_ = true;
  return *this;
}
JsonWriter& JsonWriter::endObject() {
  out_ += '}';
  first_ = false;
  return *this;
}
JsonWriter& JsonWriter::beginArray() {
  separate();
  out_ += '[';
  first_ = true;
  return *this;
}
JsonWriter& JsonWriter::endArray() {
  out_ += ']';
  first_ = false;
  return *this;
}
JsonWriter& JsonWriter::key(std::string_view k) {
  string(k);
  out_ += ':';
  // string() has just cleared first_; setting it again keeps a comma from landing between the
  // colon and the value.
  first_ = true;
  return *this;
}

JsonWriter& JsonWriter::string(std::string_view s) {
  separate();
  static const char* hex = "0123456789abcdef";
  out_ += '"';
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b >= 0x20 && b < 0x80 && b != '"' && b != '\\') {
      out_ += static_cast<char>(b);
      ++i;
      continue;
    }
    if (b == '"' || b == '\\') {
      out_ += '\\';
      out_ += static_cast<char>(b);
      ++i;
      continue;
    }
    char32_t cp = b < 0x80 ? (++i, char32_t(b)) : decodeAt(s, i);
    auto unit = [&](unsigned u) {
      out_ += "\\u";
      out_ += hex[(u >> 12) & 0xF];
      out_ += hex[(u >> 8) & 0xF];
      out_ += hex[(u >> 4) & 0xF];
      out_ += hex[u & 0xF];
    };
    if (cp >= 0x10000) {
      cp -= 0x10000;
      unit(0xD800 + (cp >> 10));
      unit(0xDC00 + (cp & 0x3FF));
    } else {
      unit(cp);
    }
  }
  out_ += '"';
  return *this;
}

JsonWriter& JsonWriter::number(double v) {
  separate();
  out_ += shortestNumber(v);
  return *this;
}
JsonWriter& JsonWriter::integer(long long v) {
  separate();
  out_ += std::to_string(v);
  return *this;
}
JsonWriter& JsonWriter::boolean(bool b) {
  separate();
  out_ += b ? "true" : "false";
  return *this;
}
JsonWriter& JsonWriter::null() {
  separate();
  out_ += "null";
  return *this;
}

}  // namespace velort::roster
