/*
 * Runs the JSON reader over a table of inputs, in one loop that holds both outcomes. An accepted
 * document is written back through JsonWriter and compared as text, so reader and writer are
 * checked together. A refused one must throw JsonError, whose path and message are compared
 * instead. Whether a row's canonical text is empty decides which of the two is expected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "velort/engine/json_reader.hpp"
#include "velort/engine/json_writer.hpp"

using velort::engine::JsonDoc;
using velort::engine::JsonError;
using velort::engine::JsonWriter;
using velort::engine::TextStyle;

namespace {

// An empty `canonical` can stand for a refusal because no document is written back as nothing:
// even an empty string gives two quotes.
struct Case {
  const char* name;
  std::string input;
  // Accepted: the document as the writer gives it back in UTF-8 (numbers as written, texts decoded), and the
  // root's number where it is one. Refused: `canonical` empty, the path and a part of the message.
  std::string canonical;
  // NAN means the number is not compared, which is unambiguous since JSON has no way to write NaN.
  // Refused rows spell it out only to reach the two fields after it.
  double number = NAN;
  // Empty when the refusal lies at the root, outside any member or element.
  std::string path = {};
  std::string problem = {};
};

// The depth counts brackets: nest(2) is [[]], with the innermost array empty.
std::string nest(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

}  // namespace

TEST(JsonReader, ReadsRfc8259StrictlyAndNamesWhereItRefuses) {
  const std::vector<Case> cases = {
      // Numbers.
      {"zero", "0", "0", 0},
      {"negative zero", "-0", "-0", 0},
      {"integer", "-12", "-12", -12},
      {"fraction", "0.5", "0.5", 0.5},
      {"exponent", "1E+3", "1E+3", 1000},
      {"fraction and exponent", "-1.5e-3", "-1.5e-3", -0.0015},
      {"beyond 15 digits", "123456789012345678", "123456789012345678", 123456789012345678.0},
      {"leading zero", R"({"year":02025})", "", NAN, "year", "ведущим нулём"},
      {"leading zero, negative", "-01", "", NAN, "", "ведущим нулём"},
      {"plus sign", "+1", "", NAN, "", "неожиданный символ"},
      {"bare point", ".5", "", NAN, "", "неожиданный символ"},
      {"point without digits", "[1.]", "", NAN, "[0]", "неверное число"},
      {"point before exponent", "1.e3", "", NAN, "", "неверное число"},
      {"exponent without digits", "1e+", "", NAN, "", "неверное число"},
      {"minus alone", "-", "", NAN, "", "неверное число"},
      {"hexadecimal", "0x10", "", NAN, "", "лишние символы"},
      {"infinity", "Infinity", "", NAN, "", "неожиданный символ"},
      // Strings and escapes.
      {"short escapes", R"("\"\\\/\b\f\n\r\t")", "\"\\\"\\\\/\\u0008\\u000c\\n\\r\\t\""},
      {"unicode escape", R"("\u0416\u00e9")", "\"Жé\""},
      {"surrogate pair", R"("\ud83d\ude00")", "\"😀\""},
      {"escaped NUL", R"("a\u0000b")", "\"a\\u0000b\""},
      {"lone high surrogate", R"({"name":"\ud83d"})", "", NAN, "name", "суррогатной пары"},
      {"high surrogate before a letter", R"(["\ud83d\u0041"])", "", NAN, "[0]", "суррогатной пары"},
      {"lone low surrogate", R"("\ude00")", "", NAN, "", "суррогатной пары"},
      {"short \\u", R"("\u12")", "", NAN, "", "\\u"},
      {"bad hex digit", R"("\u12G4")", "", NAN, "", "неверная последовательность \\u"},
      {"unknown escape", R"("\x")", "", NAN, "", "escape-последовательность"},
      {"raw control character", "\"a\x01\"", "", NAN, "", "управляющий символ"},
      {"unclosed", R"({"a":"abc)", "", NAN, "a", "строка не закрыта"},
      // UTF-8: well-formed up to U+10FFFF, nothing else.
      {"Cyrillic, emoji, U+FFFD, U+10FFFF", "\"Ёжиков 😀 \xEF\xBF\xBD \xF4\x8F\xBF\xBF\"",
       "\"Ёжиков 😀 \xEF\xBF\xBD \xF4\x8F\xBF\xBF\""},
      {"overlong NUL", "{\"people\":[{},{},{},{\"name\":\"a\xC0\x80\"}]}", "", NAN, "people[3].name", "UTF-8"},
      {"overlong three bytes", "[\"\xE0\x80\xAF\"]", "", NAN, "[0]", "UTF-8"},
      {"encoded surrogate", "[\"\xED\xA0\x80\"]", "", NAN, "[0]", "UTF-8"},
      {"above U+10FFFF", "[\"\xF4\x90\x80\x80\"]", "", NAN, "[0]", "UTF-8"},
      {"cut-off sequence", "[\"\xE2\x82\"]", "", NAN, "[0]", "UTF-8"},
      {"sequence cut by the end", "\"\xE2\x82", "", NAN, "", "UTF-8"},
      {"lone continuation byte", "[\"\x80\"]", "", NAN, "[0]", "UTF-8"},
      {"byte FF after an escape", "{\"a\":{\"b\":\"\\n\xFF\"}}", "", NAN, "a.b", "UTF-8"},
      {"in a member name", "{\"w\":{\"na\xFFme\":1}}", "", NAN, "w", "в имени поля"},
      // Nesting and structure.
      {"members in order, repeated names kept", R"( {"b":{"c":[true,false,null]},"a":[],"a":{}} )",
       R"({"b":{"c":[true,false,null]},"a":[],"a":{}})"},
      {"blanks between tokens", " \t\n\r[ 1 , \"x\" ]\n", R"([1,"x"])"},
      {"deepest allowed", nest(64), nest(64)},
      {"too deep", nest(65), "", NAN,
       [] {
         // The 65th bracket is the one refused. It is element 0 of the 64th array, so the path
         // repeats [0] 64 times, not 65.
         std::string p;
         for (int i = 0; i < 64; ++i) p += "[0]";
         return p;
       }(),
       "слишком глубокая вложенность"},
      {"path through objects and arrays", R"({"a":{"b":[1,02]}})", "", NAN, "a.b[1]", "ведущим нулём"},
      {"empty input", "", "", NAN, "", "неожиданный конец"},
      {"trailing comma in a list", "[1,]", "", NAN, "[1]", "неожиданный символ"},
      {"trailing comma in an object", R"({"a":1,})", "", NAN, "a", "имя поля в кавычках"},
      {"missing colon", R"({"a" 1})", "", NAN, "a", "«:»"},
      {"missing comma", "[1 2]", "", NAN, "[0]", "«,» или «]»"},
      {"unclosed object", R"({"a":1)", "", NAN, "a", "неожиданный конец"},
      {"text after the document", "{} x", "", NAN, "", "лишние символы"},
      {"misspelt word", "[tru]", "", NAN, "[0]", "неизвестное слово"},
  };
  for (const Case& c : cases) {
    // Adds the row's name to each failure below, since all rows share the same assertions.
    SCOPED_TRACE(c.name);
    try {
      const JsonDoc doc(c.input);
      // ASSERT returns from the whole test, so a wrongly accepted row also stops the rows after
      // it; the EXPECT checks let the loop go on.
      ASSERT_FALSE(c.canonical.empty()) << "accepted, expected a refusal";
      JsonWriter w(TextStyle::Utf8);
      w.value(doc.root());
      EXPECT_EQ(w.take(), c.canonical);
      // NaN is unequal even to itself, so without the guard every row that gives no number would
      // fail. For -0 the comparison holds with either sign of zero.
      if (!std::isnan(c.number)) EXPECT_EQ(doc.root().number(), c.number);
    } catch (const JsonError& e) {
      ASSERT_TRUE(c.canonical.empty()) << "refused: " << e.what();
      EXPECT_EQ(e.path(), c.path);
      const std::string message = e.what();
      // Only a fragment is looked for, so the wording around it may change without breaking the
      // row.
      EXPECT_NE(message.find(c.problem), std::string::npos) << message;
      EXPECT_NE(message.find("позиция"), std::string::npos) << message;
      // A refusal inside the document must also name its path in guillemets, such as
      // «people[3].name».
      if (!c.path.empty()) EXPECT_NE(message.find("«" + c.path + "»"), std::string::npos) << message;
    }
  }
}
