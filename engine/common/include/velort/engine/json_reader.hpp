// The engines' JSON reader (RFC 8259, strictly: numbers without leading zeros, '+' or bare points, strings of
// well-formed UTF-8 whose \u escapes pair their surrogates, nothing after the document). A month of 200
// people is some 200 KB of records, and a DOM of map nodes and owned strings costs more to build than the
// month costs to compute, so the text is parsed once into one flat array of nodes whose texts point into
// the input (a copy is made only for texts with escapes). Objects keep their members in input order;
// look-ups scan them (records have a few dozen). Malformed text throws JsonError naming the place.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "velort/engine/json_error.hpp"
#include "velort/engine/utf8.hpp"

namespace velort::engine {

class JsonDoc;

// A view of one value of a JsonDoc; valid while the document lives. A default JsonRef is "absent".
class JsonRef {
 public:
  JsonRef() = default;

  bool exists() const { return doc_ != nullptr; }
  bool isNull() const;
  bool isBool() const;
  bool isNumber() const;
  bool isInteger() const;  // a number written without fraction or exponent
  bool isString() const;
  bool isArray() const;
  bool isObject() const;

  bool boolean() const;
  double number() const;
  // The text of a string value (escapes decoded); the text of a number as written.
  std::string_view text() const;

  // Arrays and objects: the number of elements or members.
  std::size_t size() const;
  JsonRef at(std::size_t i) const;                 // array element, absent past the end
  JsonRef operator[](std::string_view key) const;  // object member (the last of a repeated name), absent when missing

  // Visits each array element / object member (name, value) in order.
  template <typename Visit>
  void forEachElement(Visit&& visit) const;
  template <typename Visit>
  void forEachMember(Visit&& visit) const;

  // A short description of the value for messages ("«сорок»", "true", "список").
  std::string describe() const;

 private:
  friend class JsonDoc;
  JsonRef(const JsonDoc* doc, std::uint32_t index) : doc_(doc), index_(index) {}
  const JsonDoc* doc_ = nullptr;
  std::uint32_t index_ = 0;
};

class JsonDoc {
 public:
  static constexpr std::size_t kMaxDepth = 64;

  // Parses the whole text; throws JsonError for text that is not JSON.
  explicit JsonDoc(std::string_view text);
  JsonDoc(const JsonDoc&) = delete;
  JsonDoc& operator=(const JsonDoc&) = delete;

  JsonRef root() const { return JsonRef(this, 0); }

 private:
  friend class JsonRef;
  enum class Kind : std::uint8_t { Null, False, True, Number, String, Array, Object };
  struct Node {
    Kind kind;
    std::uint32_t count = 0;  // elements or members
    std::uint32_t next = 0;   // index of the node after this value's whole subtree
    std::string_view text;    // string (decoded) or number (as written); for an object member: its name
    double value = 0;
  };
  // Where the parser is, for messages: per open container the element's index or the member's name.
  struct Frame {
    bool object;
    std::uint32_t index;
    std::string_view key;
  };
  // Object members are stored as a name node (kind String) followed by the value's subtree.
  void parseValue(std::size_t depth);
  void parseNumber(Node& node);
  void parseString(std::string_view& out);
  void parseEscaped(std::size_t start, std::string_view& out);
  void skipSpace();
  std::string path() const;
  [[noreturn]] void fail(const char* what) const;

  std::string_view in_;
  std::size_t pos_ = 0;
  std::vector<Node> nodes_;
  std::deque<std::string> decoded_;  // texts that had escapes; a deque keeps their addresses stable
  std::array<Frame, kMaxDepth + 1> frames_;
  std::size_t open_ = 0;  // frames in use
  bool inKey_ = false;    // reading a member's name (its object's path names the place)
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

// --- JsonDoc ---

inline JsonDoc::JsonDoc(std::string_view text) : in_(text) {
  nodes_.reserve(text.size() / 6 + 16);
  skipSpace();
  parseValue(0);
  skipSpace();
  if (pos_ != in_.size()) fail("лишние символы после конца документа");
}

inline std::string JsonDoc::path() const {
  std::string p;
  for (std::size_t d = 0; d < open_; ++d) {
    const Frame& f = frames_[d];
    if (!f.object) {
      p += '[' + std::to_string(f.index) + ']';
    } else if (d + 1 < open_ || !inKey_) {
      if (!p.empty()) p += '.';
      p += f.key;
    }
  }
  return p;
}

inline void JsonDoc::fail(const char* what) const {
  const std::string where = path();
  std::string message = std::string("Вход не является корректным JSON: ") + what;
  if (inKey_)
    message += where.empty() ? " в имени поля" : " в имени поля внутри «" + where + "»";
  else if (!where.empty())
    message += " в «" + where + "»";
  throw JsonError(where, message + " (позиция " + std::to_string(pos_ + 1) + ")");
}

inline void JsonDoc::skipSpace() {
  while (pos_ < in_.size() && (in_[pos_] == ' ' || in_[pos_] == '\n' || in_[pos_] == '\r' || in_[pos_] == '\t')) ++pos_;
}

inline void JsonDoc::parseString(std::string_view& out) {
  // At the opening quote. Most texts have no escapes: they stay views of the input.
  const std::size_t start = ++pos_;
  while (pos_ < in_.size()) {
    const auto c = static_cast<unsigned char>(in_[pos_]);
    if (c == '"') {
      out = in_.substr(start, pos_ - start);
      ++pos_;
      return;
    }
    if (c == '\\') return parseEscaped(start, out);
    if (c < 0x20) fail("управляющий символ внутри строки");
    if (c < 0x80) {
      ++pos_;
    } else if (decodeUtf8(in_, pos_) == kNotUtf8) {
      fail("неверная последовательность UTF-8");
    }
  }
  fail("строка не закрыта");
}

inline void JsonDoc::parseEscaped(std::size_t start, std::string_view& out) {
  std::string s(in_.substr(start, pos_ - start));
  auto hex4 = [&]() -> char32_t {
    if (in_.size() - pos_ < 4) fail("неполная последовательность \\u");
    char32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const char h = in_[pos_++];
      v <<= 4;
      if (h >= '0' && h <= '9')
        v |= char32_t(h - '0');
      else if (h >= 'a' && h <= 'f')
        v |= char32_t(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F')
        v |= char32_t(h - 'A' + 10);
      else
        fail("неверная последовательность \\u");
    }
    return v;
  };
  std::size_t run = pos_;  // start of the bytes not yet copied
  while (pos_ < in_.size()) {
    const auto c = static_cast<unsigned char>(in_[pos_]);
    if (c == '"') {
      s.append(in_.substr(run, pos_ - run));
      ++pos_;
      decoded_.push_back(std::move(s));
      out = decoded_.back();
      return;
    }
    if (c < 0x20) fail("управляющий символ внутри строки");
    if (c >= 0x80) {
      if (decodeUtf8(in_, pos_) == kNotUtf8) fail("неверная последовательность UTF-8");
      continue;
    }
    if (c != '\\') {
      ++pos_;
      continue;
    }
    s.append(in_.substr(run, pos_ - run));
    if (++pos_ >= in_.size()) break;
    switch (in_[pos_++]) {
      case '"': s += '"'; break;
      case '\\': s += '\\'; break;
      case '/': s += '/'; break;
      case 'b': s += '\b'; break;
      case 'f': s += '\f'; break;
      case 'n': s += '\n'; break;
      case 'r': s += '\r'; break;
      case 't': s += '\t'; break;
      case 'u': {
        char32_t cp = hex4();
        if (cp >= 0xDC00 && cp <= 0xDFFF) fail("одиночная вторая половина суррогатной пары \\u");
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          if (in_.size() - pos_ < 2 || in_[pos_] != '\\' || in_[pos_ + 1] != 'u')
            fail("одиночная первая половина суррогатной пары \\u");
          pos_ += 2;
          const char32_t low = hex4();
          if (low < 0xDC00 || low > 0xDFFF) fail("одиночная первая половина суррогатной пары \\u");
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(s, cp);
        break;
      }
      default: --pos_; fail("неверная escape-последовательность");
    }
    run = pos_;
  }
  fail("строка не закрыта");
}

inline void JsonDoc::parseNumber(Node& node) {
  const std::size_t start = pos_;
  auto digit = [&] { return pos_ < in_.size() && in_[pos_] >= '0' && in_[pos_] <= '9'; };
  auto digits = [&] {
    if (!digit()) fail("неверное число");
    while (digit()) ++pos_;
  };
  if (in_[pos_] == '-') ++pos_;
  if (pos_ < in_.size() && in_[pos_] == '0') {
    ++pos_;
    if (digit()) fail("число с ведущим нулём");
  } else {
    digits();
  }
  bool whole = true;
  if (pos_ < in_.size() && in_[pos_] == '.') {
    ++pos_;
    digits();
    whole = false;
  }
  if (pos_ < in_.size() && (in_[pos_] == 'e' || in_[pos_] == 'E')) {
    ++pos_;
    if (pos_ < in_.size() && (in_[pos_] == '+' || in_[pos_] == '-')) ++pos_;
    digits();
    whole = false;
  }
  const std::string_view raw = in_.substr(start, pos_ - start);
  node.kind = Kind::Number;
  node.text = raw;
  // Most numbers are small whole ones (keys, years, days): those are read without strtod.
  if (whole && raw.size() <= 15) {
    long long v = 0;
    for (std::size_t k = raw[0] == '-' ? 1 : 0; k < raw.size(); ++k) v = v * 10 + (raw[k] - '0');
    node.value = static_cast<double>(raw[0] == '-' ? -v : v);
    return;
  }
  // strtod under the "C" locale (no tool or module changes it); the text is a plain decimal number.
  char buf[64];
  if (raw.size() < sizeof buf) {
    raw.copy(buf, raw.size());
    buf[raw.size()] = '\0';
    node.value = std::strtod(buf, nullptr);
  } else {
    node.value = std::strtod(std::string(raw).c_str(), nullptr);
  }
}

inline void JsonDoc::parseValue(std::size_t depth) {
  if (pos_ >= in_.size()) fail("неожиданный конец");
  const auto index = static_cast<std::uint32_t>(nodes_.size());
  nodes_.push_back(Node{Kind::Null});
  const char c = in_[pos_];
  auto literal = [&](std::string_view word, Kind kind) {
    if (in_.substr(pos_, word.size()) != word) fail("неизвестное слово");
    pos_ += word.size();
    nodes_[index].kind = kind;
  };
  if (c == '{' || c == '[') {
    if (depth >= kMaxDepth) fail("слишком глубокая вложенность");
    const bool object = c == '{';
    const char close = object ? '}' : ']';
    nodes_[index].kind = object ? Kind::Object : Kind::Array;
    Frame& frame = frames_[open_++];
    frame = Frame{object, 0, {}};
    ++pos_;
    skipSpace();
    std::uint32_t count = 0;
    if (pos_ < in_.size() && in_[pos_] == close) {
      ++pos_;
    } else {
      while (true) {
        frame.index = count;
        if (object) {
          if (pos_ >= in_.size() || in_[pos_] != '"') fail("ожидалось имя поля в кавычках");
          const auto keyIndex = static_cast<std::uint32_t>(nodes_.size());
          nodes_.push_back(Node{Kind::String});
          std::string_view key;
          inKey_ = true;
          parseString(key);
          inKey_ = false;
          frame.key = key;
          nodes_[keyIndex].text = key;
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
          continue;
        }
        if (in_[pos_] == close) {
          ++pos_;
          break;
        }
        fail(object ? "ожидалось «,» или «}»" : "ожидалось «,» или «]»");
      }
    }
    --open_;
    nodes_[index].count = count;
  } else if (c == '"') {
    nodes_[index].kind = Kind::String;
    std::string_view s;
    parseString(s);
    nodes_[index].text = s;
  } else if (c == '-' || (c >= '0' && c <= '9')) {
    parseNumber(nodes_[index]);
  } else if (c == 't') {
    literal("true", Kind::True);
  } else if (c == 'f') {
    literal("false", Kind::False);
  } else if (c == 'n') {
    literal("null", Kind::Null);
  } else {
    fail("неожиданный символ");
  }
  nodes_[index].next = static_cast<std::uint32_t>(nodes_.size());
}

// --- JsonRef ---

inline bool JsonRef::isNull() const { return doc_ && doc_->nodes_[index_].kind == JsonDoc::Kind::Null; }
inline bool JsonRef::isBool() const {
  return doc_ &&
         (doc_->nodes_[index_].kind == JsonDoc::Kind::True || doc_->nodes_[index_].kind == JsonDoc::Kind::False);
}
inline bool JsonRef::isNumber() const { return doc_ && doc_->nodes_[index_].kind == JsonDoc::Kind::Number; }
inline bool JsonRef::isInteger() const { return isNumber() && text().find_first_of(".eE") == std::string_view::npos; }
inline bool JsonRef::isString() const { return doc_ && doc_->nodes_[index_].kind == JsonDoc::Kind::String; }
inline bool JsonRef::isArray() const { return doc_ && doc_->nodes_[index_].kind == JsonDoc::Kind::Array; }
inline bool JsonRef::isObject() const { return doc_ && doc_->nodes_[index_].kind == JsonDoc::Kind::Object; }
inline bool JsonRef::boolean() const { return doc_ && doc_->nodes_[index_].kind == JsonDoc::Kind::True; }
inline double JsonRef::number() const { return doc_ ? doc_->nodes_[index_].value : 0; }
inline std::string_view JsonRef::text() const { return doc_ ? doc_->nodes_[index_].text : std::string_view(); }
inline std::size_t JsonRef::size() const { return doc_ ? doc_->nodes_[index_].count : 0; }

inline JsonRef JsonRef::at(std::size_t i) const {
  if (!isArray() || i >= size()) return {};
  std::uint32_t child = index_ + 1;
  for (std::size_t k = 0; k < i; ++k) child = doc_->nodes_[child].next;
  return JsonRef(doc_, child);
}

inline JsonRef JsonRef::operator[](std::string_view name) const {
  if (!isObject()) return {};
  std::uint32_t key = index_ + 1;
  JsonRef found;
  for (std::size_t k = 0, n = size(); k < n; ++k) {
    // A repeated name: the last one wins, as in JavaScript.
    if (doc_->nodes_[key].text == name) found = JsonRef(doc_, key + 1);
    key = doc_->nodes_[key + 1].next;
  }
  return found;
}

inline std::string JsonRef::describe() const {
  if (!doc_) return "нет значения";
  if (isString()) return "«" + std::string(text()) + "»";
  if (isNumber()) return std::string(text());
  if (isBool()) return boolean() ? "true" : "false";
  if (isNull()) return "null";
  return isArray() ? "список" : "объект";
}

}  // namespace velort::engine
