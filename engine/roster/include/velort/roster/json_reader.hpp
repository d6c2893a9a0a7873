// A small strict JSON reader for the engine's inputs. A month of 200 people is some 200 KB of records; a DOM of
// std::map nodes and std::string values costs more to build than the month costs to compute, so the document
// is parsed once into one flat array of nodes whose texts point into the input (a copy is made only for texts
// with escapes). Objects keep their members in input order; look-ups scan them (records have a few dozen).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velort::roster {

class JsonSyntaxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonDoc;

// A view of one value of a JsonDoc; valid while the document lives. A default JsonRef is "absent".
class JsonRef {
 public:
  JsonRef() = default;

  bool exists() const { return doc_ != nullptr; }
  bool isNull() const;
  bool isBool() const;
  bool isNumber() const;
  bool isString() const;
  bool isArray() const;
  bool isObject() const;

  bool boolean() const;
  double number() const;
  // The text of a string value (escapes decoded); the raw text of a number as written.
  std::string_view text() const;

  // Arrays and objects: the number of elements or members.
  std::size_t size() const;
  JsonRef at(std::size_t i) const;           // array element
  std::string_view keyAt(std::size_t i) const;  // object member name
  JsonRef valueAt(std::size_t i) const;      // object member value
  JsonRef operator[](std::string_view key) const;  // object member, absent when missing

  // Visits each array element / object member in order (linear, unlike at/keyAt/valueAt).
  template <typename Visit>
  void forEachElement(Visit&& visit) const;
  template <typename Visit>
  void forEachMember(Visit&& visit) const;

  // A short description of the value for messages ("«сорок»", "true", "[...]").
  std::string describe() const;

 private:
  friend class JsonDoc;
  JsonRef(const JsonDoc* doc, std::uint32_t index) : doc_(doc), index_(index) {}
  const JsonDoc* doc_ = nullptr;
  std::uint32_t index_ = 0;
};

class JsonDoc {
 public:
  // Parses the whole text; throws JsonSyntaxError (Russian, with the position) for malformed JSON.
  explicit JsonDoc(std::string_view text);
  JsonDoc(const JsonDoc&) = delete;
  JsonDoc& operator=(const JsonDoc&) = delete;

  JsonRef root() const { return JsonRef(this, 0); }

 private:
  friend class JsonRef;
  enum class Kind : std::uint8_t { Null, False, True, Number, String, Array, Object };
  struct Node {
    Kind kind;
    std::uint32_t count = 0;   // elements or members
    std::uint32_t next = 0;    // index of the node after this value's whole subtree
    std::string_view text;     // string (decoded) or number (raw); for an object member: its key
    double value = 0;
  };
  // Object members are stored as a key node (kind String) followed by the value's subtree.
  std::uint32_t parseValue(std::size_t depth);
  void parseString(std::string_view& out);
  void skipSpace();
  [[noreturn]] void fail(const char* what) const;

  std::string_view in_;
  std::size_t pos_ = 0;
  std::vector<Node> nodes_;
  std::deque<std::string> decoded_;  // texts that had escapes; a deque keeps their addresses stable
};

template <typename Visit>
void JsonRef::forEachElement(Visit&& visit) const {
  if (!isArray()) return;
  std::uint32_t child = index_ + 1;
  for (std::size_t k = 0, n = size(); k < n; ++k) {
    visit(JsonRef(doc_, child));
    child = doc_->nodes_[child].next;
  }
}

template <typename Visit>
void JsonRef::forEachMember(Visit&& visit) const {
  if (!isObject()) return;
  std::uint32_t key = index_ + 1;
  for (std::size_t k = 0, n = size(); k < n; ++k) {
    visit(doc_->nodes_[key].text, JsonRef(doc_, key + 1));
    key = doc_->nodes_[key + 1].next;
  }
}

}  // namespace velort::roster
