// A small streaming JSON writer for large answers (a generated week is a few hundred kilobytes): text is
// written as ASCII with non-ASCII characters escaped as \uXXXX, as the page decodes answers, and numbers in
// their shortest form that reads back exactly.
#pragma once

#include <string>
#include <string_view>

namespace velort::mealplan {

class JsonWriter {
 public:
  JsonWriter() { out_.reserve(1 << 19); }

  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();
  JsonWriter& key(std::string_view k);
  JsonWriter& value(std::string_view s);
  JsonWriter& value(const char* s) { return value(std::string_view(s)); }
  JsonWriter& value(const std::string& s) { return value(std::string_view(s)); }
  JsonWriter& value(double v);
  JsonWriter& value(long long v);
  JsonWriter& value(int v) { return value(static_cast<long long>(v)); }
  JsonWriter& value(bool v);
  JsonWriter& null();

  std::string take() { return std::move(out_); }

 private:
  void separate();

  std::string out_;
  bool first_ = true;  // no value yet in the current container
  bool afterKey_ = false;
};

}  // namespace velort::mealplan
