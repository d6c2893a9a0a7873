// Writes the engine's answers as ASCII JSON (every character outside ASCII as \uXXXX), which the page decodes
// with latin1 far faster than UTF-8. Numbers: whole values as integers, others in the shortest form that reads
// back to the same double.
#pragma once

#include <string>
#include <string_view>

namespace velort::roster {

class JsonWriter {
 public:
  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();
  JsonWriter& key(std::string_view k);
  JsonWriter& string(std::string_view s);
  JsonWriter& number(double v);
  JsonWriter& integer(long long v);
  JsonWriter& boolean(bool b);
  JsonWriter& null();

  std::string take() { return std::move(out_); }
  void reserve(std::size_t n) { out_.reserve(n); }

 private:
  void separate();
  std::string out_;
  bool first_ = true;   // no comma before the next value
};

// The shortest decimal text of a double that reads back to it ("6.5", "7.333333333333333"); whole values
// without a fraction.
std::string shortestNumber(double v);

}  // namespace velort::roster
