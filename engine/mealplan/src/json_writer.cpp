/*
 * Builds JSON text by appending straight to out_, without a tree in memory. Two flags carry state
 * between calls: first_ says whether the next item opens its container, afterKey_ whether it
 * completes a key. Values and opening brackets go through separate(), which turns the flags into
 * commas. Nesting is not checked, so the caller must pair begins with ends and follow each key()
 * with one value.
 */
#include "velort/mealplan/json_writer.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace velort::mealplan {

namespace {

const char kHex[] = "0123456789abcdef";

void appendEscape(std::string& out, unsigned unit) {
  const char buf[6] = {'\\', 'u', kHex[(unit >> 12) & 0xF], kHex[(unit >> 8) & 0xF], kHex[(unit >> 4) & 0xF],
                       kHex[unit & 0xF]};
  out.append(buf, 6);
}

}  // namespace

void JsonWriter::separate() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!first_) out_ += ',';
  first_ = false;
}

JsonWriter& JsonWriter::beginObject() {
  separate();
  out_ += '{';
  first_ = true;
  return *this;
}

// No stack of containers is needed: once one closes, its parent holds at least that item, so
// first_ must be false.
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

// The flag is set after value(), because separate() would otherwise use it up on the key itself.
JsonWriter& JsonWriter::key(std::string_view k) {
  value(k);
  out_ += ':';
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::value(std::string_view s) {
  separate();
  out_ += '"';
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        default:
          if (c < 0x20) appendEscape(out_, c);
          else out_ += static_cast<char>(c);
      }
      continue;
    }
    // Decode one UTF-8 sequence; a malformed byte becomes U+FFFD.
    unsigned cp = 0xFFFD;
    // A malformed byte is consumed alone, so decoding resumes at the very next byte.
    std::size_t len = 1;
    const auto cont = [&](std::size_t k) {
      return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    };
    if ((c & 0xE0) == 0xC0 && cont(1)) {
      cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
      len = 2;
    } else if ((c & 0xF0) == 0xE0 && cont(1) && cont(2)) {
      cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
      len = 3;
    } else if ((c & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
      cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
      len = 4;
    }
    i += len;
    // Code points above 0xFFFF need a surrogate pair: U+1F600 less 0x10000 is 0xF600, giving D83D
    // and DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      appendEscape(out_, 0xD800 + (cp >> 10));
      appendEscape(out_, 0xDC00 + (cp & 0x3FF));
    } else {
      appendEscape(out_, cp);
    }
  }
  out_ += '"';
  return *this;
}

JsonWriter& JsonWriter::value(double v) {
  separate();
  if (!std::isfinite(v)) {
    out_ += "null";
    return *this;
  }
  // The bound keeps the cast well inside long long; larger values take the %g path below.
  if (v == std::floor(v) && std::abs(v) < 1e15) {
    out_ += std::to_string(static_cast<long long>(v));  // no "-0"
    return *this;
  }
  // The shortest of 15, 16 or 17 significant digits that reads back as the same double.
  char buf[40];
  // 0.1 stops at 15 digits, while 0.1 + 0.2 needs 17 and prints 0.30000000000000004.
  for (int digits = 15; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  out_ += buf;
  return *this;
}

JsonWriter& JsonWriter::value(long long v) {
  separate();
  out_ += std::to_string(v);
  return *this;
}

JsonWriter& JsonWriter::value(bool v) {
  separate();
  out_ += v ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::null() {
  separate();
  out_ += "null";
  return *this;
}

}  // namespace velort::mealplan
