// A small streaming JSON writer for the engines' answers. Text is written as ASCII with every character
// outside ASCII escaped as \uXXXX, which the page decodes with latin1 far faster than UTF-8; numbers are
// written whole when they are whole (never "-0"), otherwise in the shortest form that reads back exactly.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "velort/engine/utf8.hpp"

namespace velort::engine {

// The shortest decimal text of a finite double that reads back to it ("6.5", "7.333333333333333");
// whole values without a fraction; "null" for NaN and infinities, which JSON cannot hold.
inline std::string shortestNumber(double v) {
  if (!std::isfinite(v)) return "null";
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  // A double needs at most 17 significant digits; 15 is enough for most, and %g drops trailing zeros.
  char buf[40];
  for (int digits = 15; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  return buf;
}

class JsonWriter {
 public:
  JsonWriter& beginObject() { return open('{'); }
  JsonWriter& endObject() { return close('}'); }
  JsonWriter& beginArray() { return open('['); }
  JsonWriter& endArray() { return close(']'); }

  JsonWriter& key(std::string_view k) {
    string(k);
    out_ += ':';
    first_ = true;  // the value that follows takes no comma
    return *this;
  }

  JsonWriter& string(std::string_view s) {
    separate();
    out_ += '"';
    for (std::size_t i = 0; i < s.size();) {
      const auto b = static_cast<unsigned char>(s[i]);
      if (b >= 0x20 && b < 0x80) {
        if (b == '"' || b == '\\') out_ += '\\';
        out_ += static_cast<char>(b);
        ++i;
        continue;
      }
      switch (b) {
        case '\n': out_ += "\\n"; ++i; continue;
        case '\r': out_ += "\\r"; ++i; continue;
        case '\t': out_ += "\\t"; ++i; continue;
        default: break;
      }
      char32_t cp = decodeAt(s, i);
      if (cp >= 0x10000) {
        cp -= 0x10000;
        escape(0xD800 + (cp >> 10));
        escape(0xDC00 + (cp & 0x3FF));
      } else {
        escape(cp);
      }
    }
    out_ += '"';
    return *this;
  }

  JsonWriter& number(double v) { return raw(shortestNumber(v)); }
  JsonWriter& integer(long long v) { return raw(std::to_string(v)); }
  JsonWriter& boolean(bool b) { return raw(b ? "true" : "false"); }
  JsonWriter& null() { return raw("null"); }

  // The same, chosen by the value's type, for writers that stream many fields of known types.
  JsonWriter& value(std::string_view s) { return string(s); }
  JsonWriter& value(const char* s) { return string(s); }
  JsonWriter& value(const std::string& s) { return string(s); }
  JsonWriter& value(double v) { return number(v); }
  JsonWriter& value(long long v) { return integer(v); }
  JsonWriter& value(int v) { return integer(v); }
  JsonWriter& value(bool b) { return boolean(b); }

  void reserve(std::size_t n) { out_.reserve(n); }
  std::string take() { return std::move(out_); }

 private:
  void separate() {
    if (!first_) out_ += ',';
    first_ = false;
  }
  JsonWriter& open(char c) {
    separate();
    out_ += c;
    first_ = true;
    return *this;
  }
  JsonWriter& close(char c) {
    out_ += c;
    first_ = false;
    return *this;
  }
  JsonWriter& raw(std::string_view text) {
    separate();
    out_ += text;
    return *this;
  }
  void escape(unsigned unit) {
    static constexpr char kHex[] = "0123456789abcdef";
    const char buf[6] = {'\\', 'u', kHex[(unit >> 12) & 0xF], kHex[(unit >> 8) & 0xF], kHex[(unit >> 4) & 0xF],
                         kHex[unit & 0xF]};
    out_.append(buf, 6);
  }

  std::string out_;
  bool first_ = true;  // no value yet in the current container, or a key was just written
};

}  // namespace velort::engine
