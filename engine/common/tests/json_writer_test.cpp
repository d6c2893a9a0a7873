/*
 * Streams one document through the writer in its default ASCII style and reads it back with
 * nlohmann::json to compare values. Searches in the raw text cover the number forms that parsing
 * would hide.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "velort/engine/json_writer.hpp"

using velort::engine::JsonWriter;

TEST(JsonWriter, WritesAsciiThatReadsBackExactly) {
  // 1e20 is whole but past the writer's 1e15 limit for integers, so it takes the shortest-digits
  // path like the fractions.
  const std::vector<double> numbers = {0, -0.0, 1, -3, 0.28, 1.0 / 3, 149.4, 1e-7, 123456789012.5, 1e20, 0.1 + 0.2};
  const std::string text = "Каша \"Дружба\" «1» \\ \n\t\x01 😀 \xFF";
  JsonWriter w;
  w.beginObject().key("text").value(text).key("n").beginArray();
  for (double v : numbers) w.value(v);
  w.endArray().key("k").value(42LL).key("b").value(false).key("z").null().key("e").beginObject().endObject();
  w.key("a").beginArray().endArray().endObject();
  const std::string out = w.take();
  // Read as unsigned: where char is signed, a byte from 0x80 up would be negative and pass.
  for (unsigned char c : out) EXPECT_LT(c, 0x80);
  const auto j = nlohmann::json::parse(out);
  EXPECT_EQ(j["text"], "Каша \"Дружба\" «1» \\ \n\t\x01 😀 \xEF\xBF\xBD");  // a malformed byte reads as U+FFFD
  for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(j["n"][i].get<double>(), numbers[i]) << i;
  EXPECT_NE(out.find("[0,0,1,-3,"), std::string::npos);  // integral values without a fraction, and no "-0"
  EXPECT_NE(out.find("0.28,"), std::string::npos);       // the shortest form, not 0.28000000000000003
  EXPECT_EQ(j["k"], 42);
  EXPECT_EQ(j["b"], false);
  EXPECT_TRUE(j["z"].is_null());
  EXPECT_TRUE(j["e"].empty());
  EXPECT_TRUE(j["a"].empty());
}
