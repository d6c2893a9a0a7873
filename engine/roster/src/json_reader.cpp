/*
 * A JSON parser that turns text into one flat array of nodes, and the JsonRef methods that
 * navigate it. The constructor parses the whole text at once: parseValue calls itself for nested
 * values and appends nodes so that a container is followed directly by its children. The next
 * field of a node holds the index just past its subtree, which lets lookups hop from sibling to
 * sibling. Node texts are views into the input, or into decoded_ for strings with escapes, so the
 * input must outlive the document and the document its refs.
 */
#include "velort/roster/json_reader.hpp"

#include <cstdlib>

#include "velort/roster/text.hpp"

namespace velort::roster {

namespace {
// parseValue recurses once per nesting level, so this limit bounds the use of the call stack.
constexpr std::size_t kMaxDepth = 64;
}

JsonDoc::JsonDoc(std::string_view text) : in_(text) {
  nodes_.reserve(text.size() / 6 + 16);
  skipSpace();
  parseValue(0);
  skipSpace();
  // A complete value followed by anything but blanks is an error, so two documents in one text are
  // refused.
  if (pos_ != in_.size()) fail("лишние символы после конца документа");
}

// Always throws, so code after a call to it does not run. The position counts bytes from 1, which
// means a Cyrillic letter in UTF-8 advances it by two.
void JsonDoc::fail(const char* what) const {
  throw JsonSyntaxError(std::string("Вход не является JSON: ") + what + " (позиция " + std::to_string(pos_ + 1) + ")");
}

void JsonDoc::skipSpace() {
  while (pos_ < in_.size() && (in_[pos_] == ' ' || in_[pos_] == '\n' || in_[pos_] == '\r' || in_[pos_] == '\t')) ++pos_;
}

void JsonDoc::parseString(std::string_view& out) {
  // At the opening quote.
  ++pos_;
  const std::size_t start = pos_;
  // Fast path: a string without escapes becomes a view of the input and is not copied.
  while (pos_ < in_.size()) {
    const char c = in_[pos_];
    if (c == '"') {
      out = in_.substr(start, pos_ - start);
      ++pos_;
      return;
    }
    // pos_ stays on the backslash, so the loop below resumes there after the text before it has
    // been copied.
    if (c == '\\') break;
    if (static_cast<unsigned char>(c) < 0x20) fail("управляющий символ внутри строки");
    ++pos_;
  }
  if (pos_ >= in_.size()) fail("строка не закрыта");
  // Escapes: decode into owned storage.
  std::string s(in_.substr(start, pos_ - start));
  while (pos_ < in_.size()) {
    const char c = in_[pos_++];
    if (c == '"') {
      decoded_.push_back(std::move(s));
      // The view points at the string inside decoded_, whose elements must therefore keep their
      // addresses as more are added.
      out = decoded_.back();
      return;
    }
    if (static_cast<unsigned char>(c) < 0x20) fail("управляющий символ внутри строки");
    if (c != '\\') {
      s += c;
      continue;
    }
    // This break leaves the while loop and ends in the error for an unclosed string; the ones in
    // the switch leave only the switch.
    if (pos_ >= in_.size()) break;
    const char e = in_[pos_++];
    switch (e) {
      case '"': s += '"'; break;
      case '\\': s += '\\'; break;
      case '/': s += '/'; break;
      case 'b': s += '\b'; break;
      case 'f': s += '\f'; break;
      case 'n': s += '\n'; break;
      case 'r': s += '\r'; break;
      case 't': s += '\t'; break;
      case 'u': {
        auto hex4 = [&]() -> unsigned {
          if (pos_ + 4 > in_.size()) fail("неполная последовательность \\u");
          unsigned v = 0;
          for (int i = 0; i < 4; ++i) {
            const char h = in_[pos_++];
            v <<= 4;
            if (h >= '0' && h <= '9') v |= unsigned(h - '0');
            else if (h >= 'a' && h <= 'f') v |= unsigned(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') v |= unsigned(h - 'A' + 10);
            else fail("неверная последовательность \\u");
          }
          return v;
        };
        char32_t cp = hex4();
        if (cp >= 0xD800 && cp <= 0xDBFF && pos_ + 6 <= in_.size() && in_[pos_] == '\\' && in_[pos_ + 1] == 'u') {
          pos_ += 2;
          const unsigned low = hex4();
          cp = (low >= 0xDC00 && low <= 0xDFFF) ? 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00) : 0xFFFD;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
          // A surrogate on its own has no UTF-8 encoding, so the replacement character is used.
          cp = 0xFFFD;
        }
        appendUtf8(s, cp);
        break;
      }
      default: fail("неверная escape-последовательность");
    }
  }
  fail("строка не закрыта");
}

std::uint32_t JsonDoc::parseValue(std::size_t depth) {
  if (depth > kMaxDepth) fail("слишком глубокая вложенность");
  if (pos_ >= in_.size()) fail("неожиданный конец");
  // The node is appended before its children and addressed by index from here on, because a
  // push_back in a nested call can move the array.
  const auto index = static_cast<std::uint32_t>(nodes_.size());
  nodes_.push_back(Node{Kind::Null});
  const char c = in_[pos_];
  auto literal = [&](std::string_view word, Kind kind) {
    // substr stops at the end of the input, so a cut-off word such as "tru" compares unequal and
    // is refused.
    if (in_.substr(pos_, word.size()) != word) fail("неизвестное слово");
    pos_ += word.size();
    nodes_[index].kind = kind;
  };
  if (c == '{' || c == '[') {
    const bool object = c == '{';
    nodes_[index].kind = object ? Kind::Object : Kind::Array;
    ++pos_;
    skipSpace();
    std::uint32_t count = 0;
    if (pos_ < in_.size() && in_[pos_] == (object ? '}' : ']')) {
      ++pos_;
    } else {
      while (true) {
        if (object) {
          if (pos_ >= in_.size() || in_[pos_] != '"') fail("ожидалось имя поля в кавычках");
          const auto keyIndex = static_cast<std::uint32_t>(nodes_.size());
          nodes_.push_back(Node{Kind::String});
          std::string_view key;
          parseString(key);
          nodes_[keyIndex].text = key;
          // A key has a node of its own with the value directly behind it, which is why the
          // lookups reach the value as key + 1.
          nodes_[keyIndex].next = keyIndex + 1;
          skipSpace();
          if (pos_ >= in_.size() || in_[pos_] != ':') fail("ожидалось «:»");
          ++pos_;
          skipSpace();
        }
        parseValue(depth + 1);
        ++count;
        skipSpace();
        if (pos_ >= in_.size()) fail("неожиданный конец");
        if (in_[pos_] == ',') {
          ++pos_;
          skipSpace();
          // The next round demands a key or a value, so a comma before the closing bracket is an
          // error.
          continue;
        }
        if (in_[pos_] == (object ? '}' : ']')) {
          ++pos_;
          break;
        }
        fail(object ? "ожидалось «,» или «}»" : "ожидалось «,» или «]»");
      }
    }
    // Counts members or elements, not nodes: a key and its value add one.
    nodes_[index].count = count;
  } else if (c == '"') {
    nodes_[index].kind = Kind::String;
    std::string_view s;
    parseString(s);
    nodes_[index].text = s;
  } else if (c == '-' || (c >= '0' && c <= '9')) {
    const std::size_t start = pos_;
    if (in_[pos_] == '-') ++pos_;
    auto digits = [&] {
      const std::size_t from = pos_;
      while (pos_ < in_.size() && in_[pos_] >= '0' && in_[pos_] <= '9') ++pos_;
      return pos_ - from;
    };
    // An empty digit run is refused in each part of a number, so "-", "1." and "1e" fail.
    if (digits() == 0) fail("неверное число");
    if (pos_ < in_.size() && in_[pos_] == '.') {
      ++pos_;
      if (digits() == 0) fail("неверное число");
    }
    if (pos_ < in_.size() && (in_[pos_] == 'e' || in_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < in_.size() && (in_[pos_] == '+' || in_[pos_] == '-')) ++pos_;
      if (digits() == 0) fail("неверное число");
    }
    const std::string_view raw = in_.substr(start, pos_ - start);
    nodes_[index].kind = Kind::Number;
    nodes_[index].text = raw;
    // Most numbers are small whole ones (keys, years, days): read those without strtod.
    bool whole = raw.size() <= 15;
    // Up to 15 characters fit a long long and convert to double exactly. "-42" starts at k = 1,
    // builds 42 and is negated; "1.5" clears whole at the point and goes to strtod.
    long long v = 0;
    for (std::size_t k = raw[0] == '-' ? 1 : 0; whole && k < raw.size(); ++k) {
      if (raw[k] < '0' || raw[k] > '9') whole = false;
      else v = v * 10 + (raw[k] - '0');
    }
    // strtod needs a terminating zero, which a view into the input lacks. Short numbers are copied
    // to this buffer, longer ones to a std::string.
    char buf[64];
    if (whole) {
      nodes_[index].value = static_cast<double>(raw[0] == '-' ? -v : v);
    } else if (raw.size() < sizeof buf) {
      raw.copy(buf, raw.size());
      buf[raw.size()] = '\0';
      nodes_[index].value = std::strtod(buf, nullptr);
    } else {
      nodes_[index].value = std::strtod(std::string(raw).c_str(), nullptr);
    }
  } else if (c == 't') {
    literal("true", Kind::True);
  } else if (c == 'f') {
    literal("false", Kind::False);
  } else if (c == 'n') {
    literal("null", Kind::Null);
  } else {
    fail("неожиданный символ");
  }
  // Set only after the children are in place. In {"a":[1,2]} the object is node 0, the key 1, the
  // array 2 and the numbers 3 and 4, so next is 5 for both array and object.
  nodes_[index].next = static_cast<std::uint32_t>(nodes_.size());
  return index;
}

// --- JsonRef ---

#define VELORT_NODE (doc_->nodes_[index_])

// A ref without a document stands for a missing value: it answers false, 0 or empty text, and is
// not null either. Lookups can therefore be chained without a check at each step.
bool JsonRef::isNull() const { return doc_ && VELORT_NODE.kind == JsonDoc::Kind::Null; }
bool JsonRef::isBool() const { return doc_ && (VELORT_NODE.kind == JsonDoc::Kind::True || VELORT_NODE.kind == JsonDoc::Kind::False); }
bool JsonRef::isNumber() const { return doc_ && VELORT_NODE.kind == JsonDoc::Kind::Number; }
bool JsonRef::isString() const { return doc_ && VELORT_NODE.kind == JsonDoc::Kind::String; }
bool JsonRef::isArray() const { return doc_ && VELORT_NODE.kind == JsonDoc::Kind::Array; }
bool JsonRef::isObject() const { return doc_ && VELORT_NODE.kind == JsonDoc::Kind::Object; }
bool JsonRef::boolean() const { return doc_ && VELORT_NODE.kind == JsonDoc::Kind::True; }
double JsonRef::number() const { return doc_ ? VELORT_NODE.value : 0; }
std::string_view JsonRef::text() const { return doc_ ? VELORT_NODE.text : std::string_view(); }
std::size_t JsonRef::size() const { return doc_ ? VELORT_NODE.count : 0; }

JsonRef JsonRef::at(std::size_t i) const {
  if (!isArray() || i >= size()) return {};
  // The first child follows its container directly. Reaching element i takes i hops, so the cost
  // grows with the index.
  std::uint32_t child = index_ + 1;
  for (std::size_t k = 0; k < i; ++k) child = doc_->nodes_[child].next;
  return JsonRef(doc_, child);
}

std::string_view JsonRef::keyAt(std::size_t i) const {
  if (!isObject() || i >= size()) return {};
  std::uint32_t key = index_ + 1;
  // The value sits at key + 1, and its next is the following key, however deeply the value is
  // nested.
  for (std::size_t k = 0; k < i; ++k) key = doc_->nodes_[key + 1].next;
  return doc_->nodes_[key].text;
}

JsonRef JsonRef::valueAt(std::size_t i) const {
  if (!isObject() || i >= size()) return {};
  std::uint32_t key = index_ + 1;
  for (std::size_t k = 0; k < i; ++k) key = doc_->nodes_[key + 1].next;
  return JsonRef(doc_, key + 1);
}

JsonRef JsonRef::operator[](std::string_view name) const {
  if (!isObject()) return {};
  std::uint32_t key = index_ + 1;
  // Stays a ref without a document if no name matches.
  JsonRef found;
  for (std::size_t k = 0; k < size(); ++k) {
    // A repeated name: the last one wins, as in JavaScript.
    if (doc_->nodes_[key].text == name) found = JsonRef(doc_, key + 1);
    key = doc_->nodes_[key + 1].next;
  }
  return found;
}

#undef VELORT_NODE

// Strings are put in quotes and numbers keep their spelling from the input, while lists and
// objects are only named by type.
std::string JsonRef::describe() const {
  if (!doc_) return "нет значения";
  if (isString()) return "«" + std::string(text()) + "»";
  if (isNumber()) return std::string(text());
  if (isBool()) return boolean() ? "true" : "false";
  if (isNull()) return "null";
  return isArray() ? "список" : "объект";
}

}  // namespace velort::roster
