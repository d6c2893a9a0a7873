/*
 * Tests the command channel from message text to command result. The fixture registers a probe
 * that records its runs and last arguments, and a command that throws; send() passes messages
 * through the real dispatch, so a test can tell a refusal from a run. The parsing tests call the
 * parser directly to check key order, size and depth limits and the packing of byte arrays. The
 * attached-bytes test uses its own registry and the overload that takes file contents separately.
 */
#include "command_channel.h"

#include <gtest/gtest.h>

#include "testing_platform.h"

namespace velort {
namespace {

using testing::RecordingPlatform;

// A probe command with one argument of every kind, counting its runs.
struct ChannelTest : ::testing::Test {
  CommandRegistry registry;
  RecordingPlatform platform;
  // GoogleTest creates a new fixture for each TEST_F, so the count starts at zero and belongs to
  // that test alone.
  int runs = 0;
  Json last_args;

  void SetUp() override {
    // Arguments are required unless the third field is false, so a valid probe call needs at least
    // text and data.
    registry.add({"probe",
                  {{"text", ArgType::String},
                   {"data", ArgType::Bytes},
                   {"count", ArgType::Integer, false},
                   {"ratio", ArgType::Number, false},
                   {"flag", ArgType::Boolean, false},
                   {"list", ArgType::Array, false},
                   {"options", ArgType::Object, false}},
                  [this](const Json& args, HostPlatform&) {
                    ++runs;
                    last_args = args;
                    return CommandResult::success("ran");
                  }});
    // The return type is written out because a lambda that only throws would be deduced as void,
    // which does not convert to the CommandResult the registry expects.
    registry.add(
        {"thrower", {}, [](const Json&, HostPlatform&) -> CommandResult { throw std::runtime_error("boom"); }});
  }
  CommandResult send(std::string_view message) { return dispatch(registry, platform, message); }
};

TEST_F(ChannelTest, RunsAWellFormedCall) {
  // The undeclared "extra" must not cause a refusal.
  auto r = send(R"({"command":"probe","args":{"text":"a","data":[0,1,255],"count":3,"ratio":0.5,
                    "flag":true,"list":[1,2,3],"options":{"nested":[4,5]},"extra":"ignored"}})");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value, "ran");
  EXPECT_EQ(last_args["data"].get_binary(), (std::vector<std::uint8_t>{0, 1, 255}));
  // Arrays that are not declared as bytes reach the command as ordinary JSON arrays.
  EXPECT_EQ(last_args["list"], Json::parse("[1,2,3]"));
  // The parser packs the nested [4,5] as binary as well, so this checks that restoring reaches
  // below the top level of an argument.
  EXPECT_EQ(last_args["options"]["nested"], Json::parse("[4,5]"));
}

// Objects are built with an index of their keys (a lookup per key through the ordered object would
// make a wide object cost the square of its keys): order, repeated keys and nesting must still come
// out as the ordered object itself keeps them.
TEST(MessageParsing, WideObjectsKeepOrderAndTheLastOfARepeatedKey) {
  std::string text = "{";
  constexpr int kKeys = 120'000;
  // Names run downwards from k120000 to k1, so a parser that sorted keys or lost their order would
  // be noticed.
  for (int i = 0; i < kKeys; ++i) text += "\"k" + std::to_string(kKeys - i) + "\":" + std::to_string(i) + ",";
  // Here k7 and k1 repeat keys from the loop and only "inner" is new, which is why the expected
  // size is kKeys + 1.
  text += R"("k7":"last","inner":{"b":1,"a":{"y":2,"x":3},"b":[300]},"k1":null})";
  auto parsed = parse_message_json(text);
  ASSERT_TRUE(parsed);
  ASSERT_EQ(parsed->size(), static_cast<std::size_t>(kKeys + 1));
  auto it = parsed->begin();
  EXPECT_EQ(it.key(), "k120000");
  EXPECT_EQ((++it).key(), "k119999");
  EXPECT_EQ((*parsed)["k7"], "last");  // the later value, at the first key's place
  // The loop writes the key kKeys - i at index i, so k7 belongs at index 119993.
  EXPECT_EQ(std::next(parsed->begin(), kKeys - 7).key(), "k7");
  EXPECT_TRUE((*parsed)["k1"].is_null());
  // The repeated "b" keeps its first place with its last value. 300 does not fit a byte, so the
  // array stays ordinary and dumps as plain numbers.
  EXPECT_EQ((*parsed)["inner"].dump(), R"({"b":[300],"a":{"y":2,"x":3}})");
}

// The parser leaves [] as an array; dispatch turns it into empty binary because data is declared
// as bytes.
TEST_F(ChannelTest, EmptyByteArrayIsBytes) {
  auto r = send(R"({"command":"probe","args":{"text":"","data":[]}})");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(last_args["data"].is_binary());
  EXPECT_TRUE(last_args["data"].get_binary().empty());
}

TEST_F(ChannelTest, RejectsBadCallsBeforeTheCommandRuns) {
  struct Case {
    std::string_view message;
    std::vector<std::string_view> mentions;  // the rejection must name these
  };
  // The cases cover an unknown command, missing arguments, wrong types, a badly formed envelope
  // and text that does not parse. For data, one element such as 256, -1 or 1.5 ends the byte run,
  // so the value stays an array and fails the type check.
  const Case cases[] = {
      {R"({"command":"nope","args":{}})", {"«nope»"}},
      {R"({"command":"probe","args":{"data":[1]}})", {"«probe»", "«text»"}},
      {R"({"command":"probe","args":{"text":"a"}})", {"«probe»", "«data»"}},
      {R"({"command":"probe","args":{"text":null,"data":[1]}})", {"«probe»", "«text»", "строкой"}},
      {R"({"command":"probe","args":{"text":5,"data":[1]}})", {"«probe»", "«text»", "строкой"}},
      {R"({"command":"probe","args":{"text":"a","data":[1,256]}})", {"«data»", "от 0 до 255"}},
      {R"({"command":"probe","args":{"text":"a","data":[1,-1]}})", {"«data»"}},
      {R"({"command":"probe","args":{"text":"a","data":[1,1.5]}})", {"«data»"}},
      {R"({"command":"probe","args":{"text":"a","data":[1,"2"]}})", {"«data»"}},
      {R"({"command":"probe","args":{"text":"a","data":[[1]]}})", {"«data»"}},
      {R"({"command":"probe","args":{"text":"a","data":"AAEC"}})", {"«data»"}},
      {R"({"command":"probe","args":{"text":"a","data":{"0":1,"1":2}}})", {"«data»"}},
      {R"({"command":"probe","args":{"text":"a","data":[1],"count":1.5}})", {"«count»", "целым"}},
      {R"({"command":"probe","args":{"text":"a","data":[1],"ratio":"1"}})", {"«ratio»", "числом"}},
      {R"({"command":"probe","args":{"text":"a","data":[1],"flag":1}})", {"«flag»"}},
      {R"({"command":"probe","args":{"text":"a","data":[1],"list":{}}})", {"«list»"}},
      {R"({"command":"probe","args":{"text":"a","data":[1],"options":[]}})", {"«options»"}},
      {R"({"command":"probe","args":[1,2]})", {"«probe»", "объектом"}},
      {R"({"command":"probe","args":"text"})", {"«probe»", "объектом"}},
      {R"({"command":42,"args":{}})", {"имя команды"}},
      {R"({"args":{}})", {"имя команды"}},
      {R"([1,2,3])", {"имя команды"}},
      {R"({"command":"probe","args":{"text":"a","data":[1,2)", {"не разобрано"}},
      {R"(not json)", {"не разобрано"}},
      {"", {"не разобрано"}},
      {"{\"command\":\"probe\",\"args\":{\"text\":\"\xff\",\"data\":[1]}}", {"не разобрано"}},  // invalid UTF-8
      // A lone UTF-16 surrogate, as JSON.stringify writes one from a file name
      {R"({"command":"probe","args":{"text":"a\ud800.xls","data":[1]}})",
       {"не разобрано", "суррогатной пары", "Уберите"}},
  };
  for (const auto& c : cases) {
    auto r = send(c.message);
    EXPECT_FALSE(r.ok) << c.message;
    for (auto m : c.mentions) EXPECT_NE(r.error.find(m), std::string::npos) << c.message << " -> " << r.error;
    EXPECT_EQ(r.error.find("json.exception"), std::string::npos) << r.error;  // the parser's own English text
  }
  // A single check after the loop covers all the cases, since any call that got through would have
  // raised the count.
  EXPECT_EQ(runs, 0);
}

// The null count is skipped by the check instead of being tested as an integer, and the probe
// runs.
TEST_F(ChannelTest, OptionalArgumentsMayBeNullOrAbsent) {
  EXPECT_TRUE(send(R"({"command":"probe","args":{"text":"a","data":[1],"count":null}})").ok);
  EXPECT_EQ(runs, 1);
}

TEST_F(ChannelTest, MissingArgsObjectMeansNoArguments) {
  // Absent args become an empty object, so the complaint must be about the missing text, not about
  // the message's form.
  auto r = send(R"({"command":"probe"})");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("«text»"), std::string::npos);
}

TEST_F(ChannelTest, AThrowingCommandAnswersAnError) {
  // The exception's what() text has to survive into the answer.
  auto r = send(R"({"command":"thrower","args":{}})");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("boom"), std::string::npos);
}

TEST(MessageParsing, RefusesOversizedAndDeepMessages) {
  std::string error;
  // Without the limit this would be valid JSON, a number after spaces, so the refusal can only
  // come from the size.
  EXPECT_FALSE(parse_message_json(std::string(2 * 1024 * 1024, ' ') + "1", &error, 1024 * 1024));
  EXPECT_NE(error.find("МБ"), std::string::npos);
  // One level beyond the limit, 129 with a limit of 128; the text below has exactly 128 and must
  // pass.
  const std::string deep = std::string(kMaxNestingDepth + 1, '[') + std::string(kMaxNestingDepth + 1, ']');
  EXPECT_FALSE(parse_message_json(deep, &error));
  const std::string ok = std::string(kMaxNestingDepth, '[') + std::string(kMaxNestingDepth, ']');
  EXPECT_TRUE(parse_message_json(ok, &error)) << error;
  // Far deeper input fails the same way, without exhausting the stack.
  EXPECT_FALSE(parse_message_json(std::string(1'000'000, '['), &error));
}

TEST(MessageParsing, KeepsMixedArraysAsArrays) {
  // Each row ends the byte run differently: by a large number, a nested array, null, a fraction, a
  // string or an object. Integers already collected must come back in their places.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"[1,2,300]", "[1,2,300]"}, {"[1,2,[3]]", "[1,2,[3]]"},
      {"[1,null]", "[1,null]"},   {"[0.5,1]", "[0.5,1]"},
      {"[\"a\",1]", "[\"a\",1]"}, {"{\"a\":[{\"b\":[7,8]},9]}", "{\"a\":[{\"b\":[7,8]},9]}"},
  };
  for (auto [in, out] : cases) {
    auto v = parse_message_json(in);
    ASSERT_TRUE(v) << in;
    // Needed before comparing: Json::parse gives ordinary arrays, and a binary value such as the
    // inner [7,8] does not equal one.
    restore_arrays(*v);
    EXPECT_EQ(*v, Json::parse(out)) << in;
  }
  auto bytes = parse_message_json("[1,2,255]");
  EXPECT_TRUE(bytes->is_binary());
}

// File contents that come beside the JSON as raw bytes are the call's `bytes` argument; given twice, or
// with arguments that are not an object, the call is refused and the command does not run.
TEST(AttachedBytes, BecomeTheBytesArgumentOrTheCallIsRefused) {
  CommandRegistry registry;
  RecordingPlatform platform;
  Json seen;
  registry.add({"sink", {{"name", ArgType::String}, {"bytes", ArgType::Bytes}}, [&](const Json& args, HostPlatform&) {
                  seen = args;
                  return CommandResult::success(true);
                }});
  // Zero, a newline and a quote would need escaping in a JSON string, and 255 cannot occur in
  // UTF-8, so equality shows that the bytes bypassed the text.
  const std::vector<std::uint8_t> data{0, 10, 255, 34};
  auto ok = dispatch(registry, platform, R"({"command":"sink","args":{"name":"a"}})", data);
  ASSERT_TRUE(ok.ok) << ok.error;
  EXPECT_EQ(seen["bytes"].get_binary(), data);
  // The empty vector still counts as an attached file, so the refusal comes from the missing name.
  EXPECT_EQ(dispatch(registry, platform, R"({"command":"sink"})", std::vector<std::uint8_t>{}).ok,
            false);  // "name" is still required

  struct Case {
    const char* message;
    const char* error;
  };
  // In order: bytes given in both places, arguments that are not an object, and a message lacking
  // its closing brace.
  for (const Case& c : {Case{R"({"command":"sink","args":{"name":"a","bytes":[1]}})", "передано дважды"},
                        Case{R"({"command":"sink","args":[1]})", "одним объектом"},
                        Case{R"({"command":"sink","args":{"name":"a"})", "не разобрано"}}) {
    // Cleared before each call, because the successful call above filled it; it stays null only if
    // the command does not run.
    seen = nullptr;
    auto r = dispatch(registry, platform, c.message, data);
    EXPECT_FALSE(r.ok) << c.message;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    EXPECT_TRUE(seen.is_null()) << c.message;
  }
}

}  // namespace
}  // namespace velort
