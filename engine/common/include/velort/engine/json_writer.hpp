// The engines' streaming JSON writer: answers are written straight into one buffer in the order their readers
// expect, which is much cheaper than building a document tree first (the screens recompute on every
// keystroke). Text is written as UTF-8, or as ASCII with every character outside ASCII escaped as \uXXXX,
// which the page decodes from WebAssembly memory with latin1 many times faster than UTF-8. Numbers are
// written whole when they are whole (never "-0"), otherwise in the shortest form that reads back exactly
// (the same digits in every build); NaN and infinities, which JSON cannot hold, as null.
#pragma once

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "velort/engine/grisu2.hpp"
#include "velort/engine/json_reader.hpp"
#include "velort/engine/utf8.hpp"

namespace velort::engine {

enum class TextStyle { Utf8, Ascii };

// A text known to need no escaping (keys of the program's own, ISO dates, decree keys), as a value.
struct Plain {
  std::string_view s;
};

// A plain growable byte buffer. libc++ (as Emscripten ships it) keeps std::string's members out of line, so
// appending to a std::string one character at a time costs a call chain per byte in WebAssembly.
class JsonBuffer {
 public:
  void reserve(std::size_t n) {
    if (n > cap_) grow(n - size_);
  }
  void push(char c) {
    if (size_ == cap_) grow(1);
    data_[size_++] = c;
  }
  void append(const char* p, std::size_t n) {
    if (size_ + n > cap_) grow(n);
    if (n) std::memcpy(data_.get() + size_, p, n);
    size_ += n;
  }
  void append(std::string_view s) { append(s.data(), s.size()); }
  std::string str() const { return std::string(data_.get(), size_); }

 private:
  void grow(std::size_t extra) {
    std::size_t cap = cap_ ? cap_ * 2 : 4096;
    while (cap < size_ + extra) cap *= 2;
    std::unique_ptr<char[]> bigger(new char[cap]);  // left uninitialised: only [0, size_) is ever read
    if (size_) std::memcpy(bigger.get(), data_.get(), size_);
    data_ = std::move(bigger);
    cap_ = cap;
  }

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t cap_ = 0;
};

class JsonWriter {
 public:
  explicit JsonWriter(TextStyle style = TextStyle::Ascii) : ascii_(style == TextStyle::Ascii) {}

  JsonWriter& beginObject() { return open('{'); }
  JsonWriter& endObject() { return close('}'); }
  JsonWriter& beginArray() { return open('['); }
  JsonWriter& endArray() { return close(']'); }

  JsonWriter& key(std::string_view k) {
    separate();
    text(k);
    out_.push(':');
    first_ = true;  // the value that follows takes no comma
    return *this;
  }
  // A key that is a literal of the program (ASCII, nothing to escape): copied as it stands.
  JsonWriter& plainKey(std::string_view k) {
    separate();
    out_.push('"');
    out_.append(k);
    out_.append("\":", 2);
    first_ = true;
    return *this;
  }

  JsonWriter& string(std::string_view s) {
    separate();
    text(s);
    return *this;
  }
  JsonWriter& number(double v) {
    separate();
    writeNumber(v);
    return *this;
  }
  JsonWriter& integer(long long v) {
    separate();
    appendInteger(v);
    return *this;
  }
  JsonWriter& boolean(bool b) { return raw(b ? std::string_view("true") : std::string_view("false")); }
  JsonWriter& null() { return raw("null"); }
  // Text that is JSON already (a value written by a writer of the same style).
  JsonWriter& raw(std::string_view json) {
    separate();
    out_.append(json);
    return *this;
  }
  // Members written earlier by a writer of the same style ("a":1,"b":2), placed as if written here.
  JsonWriter& rawFields(std::string_view fields) { return raw(fields); }

  // The same, chosen by the value's type, for writers that stream many fields of known types.
  JsonWriter& value(std::string_view s) { return string(s); }
  JsonWriter& value(const char* s) { return string(s); }
  JsonWriter& value(const std::string& s) { return string(s); }
  JsonWriter& value(Plain p) {
    separate();
    out_.push('"');
    out_.append(p.s);
    out_.push('"');
    return *this;
  }
  JsonWriter& value(double v) { return number(v); }
  JsonWriter& value(long long v) { return integer(v); }
  JsonWriter& value(int v) { return integer(v); }
  JsonWriter& value(bool b) { return boolean(b); }
  // A value read from an input, written back: numbers as they were written, texts escaped in this style.
  JsonWriter& value(JsonRef v) {
    if (v.isObject()) {
      beginObject();
      v.forEachMember([&](std::string_view k, JsonRef m) { key(k).value(m); });
      return endObject();
    }
    if (v.isArray()) {
      beginArray();
      v.forEachElement([&](JsonRef e) { value(e); });
      return endArray();
    }
    if (v.isString()) return string(v.text());
    if (v.isNumber()) return raw(v.text());
    if (v.isBool()) return boolean(v.boolean());
    return null();
  }

  // A member whose key is a literal of the program (see plainKey).
  template <typename T>
  JsonWriter& field(std::string_view k, const T& v) {
    plainKey(k);
    return value(v);
  }

  TextStyle style() const { return ascii_ ? TextStyle::Ascii : TextStyle::Utf8; }
  void reserve(std::size_t n) { out_.reserve(n); }
  std::string take() { return out_.str(); }

 private:
  void separate() {
    if (!first_) out_.push(',');
    first_ = false;
  }
  JsonWriter& open(char c) {
    separate();
    out_.push(c);
    first_ = true;
    return *this;
  }
  JsonWriter& close(char c) {
    out_.push(c);
    first_ = false;
    return *this;
  }

  void appendInteger(long long v) {
    char buf[24];
    char* end = buf + sizeof buf;
    char* p = end;
    const bool negative = v < 0;
    unsigned long long u = negative ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    do {
      *--p = static_cast<char>('0' + u % 10);
      u /= 10;
    } while (u);
    if (negative) *--p = '-';
    out_.append(p, static_cast<std::size_t>(end - p));
  }

  void writeNumber(double v) {
    if (!std::isfinite(v)) {
      out_.append("null", 4);
      return;
    }
    if (std::fabs(v) < 1e15 && v == std::floor(v)) {  // whole numbers, the common case (and -0 as 0)
      appendInteger(static_cast<long long>(v));
      return;
    }
    char buf[64];
    char* end = grisu::to_chars(buf, buf + sizeof buf, v);
    std::string_view digits(buf, static_cast<std::size_t>(end - buf));
    if (digits.size() > 2 && digits.substr(digits.size() - 2) == ".0") digits.remove_suffix(2);
    out_.append(digits);
  }

  // A quoted, escaped text. Runs of characters that need no escape are copied in one go.
  void text(std::string_view s) {
    out_.push('"');
    std::size_t run = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const auto c = static_cast<unsigned char>(s[i]);
      if (c >= 0x80) {
        // UTF-8 as it stands: a two-byte sequence (Cyrillic) is checked here, the rest by the decoder.
        if (!ascii_ && c >= 0xC2 && c <= 0xDF && i + 1 < s.size() &&
            (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) {
          ++i;
          continue;
        }
        std::size_t next = i;
        const char32_t cp = decodeUtf8(s, next);
        if (cp != kNotUtf8 && !ascii_) {
          i = next - 1;
          continue;
        }
        out_.append(s.data() + run, i - run);
        if (cp == kNotUtf8) next = i + 1;
        escapeCodePoint(cp == kNotUtf8 ? 0xFFFD : cp);  // a malformed byte as U+FFFD
        i = next - 1;
        run = next;
        continue;
      }
      if (c >= 0x20 && c != '"' && c != '\\') continue;
      out_.append(s.data() + run, i - run);
      run = i + 1;
      switch (c) {
        case '"': out_.append("\\\"", 2); break;
        case '\\': out_.append("\\\\", 2); break;
        case '\n': out_.append("\\n", 2); break;
        case '\r': out_.append("\\r", 2); break;
        case '\t': out_.append("\\t", 2); break;
        default: escapeUnit(c);
      }
    }
    out_.append(s.data() + run, s.size() - run);
    out_.push('"');
  }

  void escapeUnit(unsigned u) {
    static constexpr char kHex[] = "0123456789abcdef";
    const char buf[6] = {'\\', 'u', kHex[(u >> 12) & 15], kHex[(u >> 8) & 15], kHex[(u >> 4) & 15], kHex[u & 15]};
    out_.append(buf, 6);
  }
  // \uXXXX for a character outside ASCII (a surrogate pair beyond the basic plane).
  void escapeCodePoint(char32_t cp) {
    if (cp >= 0x10000) {
      cp -= 0x10000;
      escapeUnit(0xD800 + (cp >> 10));
      escapeUnit(0xDC00 + (cp & 0x3FF));
    } else {
      escapeUnit(cp);
    }
  }

  JsonBuffer out_;
  bool ascii_;
  bool first_ = true;  // no value yet in the current container, or a key was just written
};

}  // namespace velort::engine
