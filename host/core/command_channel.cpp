/*
 * Turns a page message into a checked command call and its answer. The text goes through a SAX
 * builder that packs runs of small integers as binary. The command name and arguments are then
 * taken out, with separately sent file bytes added if there are any. The last step finds the
 * command, checks its arguments, restores ordinary arrays where bytes were not declared, and runs
 * it. Failures along this path, including standard exceptions from a command, come back as error
 * texts in a CommandResult.
 */
#include "command_channel.h"

#include <exception>
#include <unordered_map>

namespace velort {
namespace {

// Builds a Json value from SAX events without recursion, storing arrays of small non-negative
// integers as binary: a file of N bytes then costs N bytes instead of N Json nodes.
class Builder final : public nlohmann::json_sax<Json> {
 public:
  Json root;
  std::string error;

  bool null() override { return put(Json(nullptr)); }
  bool boolean(bool v) override { return put(Json(v)); }
  // For JSON text the parser reports only integers written with a minus sign here, so the range
  // test passes just for -0; other small integers arrive through number_unsigned.
  bool number_integer(number_integer_t v) override {
    if (v >= 0 && v <= 255 && in_byte_run()) return push_byte(static_cast<std::uint8_t>(v));
    return put(Json(v));
  }
  bool number_unsigned(number_unsigned_t v) override {
    if (v <= 255 && in_byte_run()) return push_byte(static_cast<std::uint8_t>(v));
    return put(Json(v));
  }
  bool number_float(number_float_t v, const string_t&) override { return put(Json(v)); }
  bool string(string_t& v) override { return put(Json(std::move(v))); }
  bool binary(binary_t& v) override { return put(Json::binary(std::move(v))); }
  bool start_object(std::size_t) override { return open(Json::object(), false); }
  bool key(string_t& k) override {
    key_ = std::move(k);
    return true;
  }
  // Popping is enough, because the object was filled in place inside its parent.
  bool end_object() override {
    stack_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override { return open(Json::array(), true); }
  bool end_array() override {
    Frame& f = stack_.back();
    // An empty array stays an array, since nothing yet tells whether bytes or a list was meant;
    // has_type and dispatch settle that from the declaration.
    if (f.byte_run && !f.bytes.empty()) *f.value = Json::binary(std::move(f.bytes));
    stack_.pop_back();
    return true;
  }
  // The parser's own texts are English and technical; the page shows this one to the user.
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
    if (std::string_view(ex.what()).find("surrogate") != std::string_view::npos) {
      error =
          "в тексте есть недопустимый знак (половина суррогатной пары UTF-16, такого символа нет в Юникоде). "
          "Уберите этот знак из названия или текста и повторите";
    } else {
      error = "текст не является правильным JSON (ошибка около байта " + std::to_string(position) +
              "). Повторите действие; если ошибка повторится, перезапустите программу";
    }
    return false;
  }

 private:
  struct Frame {
    // Points into the parent's storage, which may move when the parent grows. It stays valid
    // because only the top frame receives elements, so a parent cannot grow while its child is
    // open.
    Json* value;
    bool byte_run;  // an array that so far holds only integers 0..255
    std::vector<std::uint8_t> bytes;
    // An object's keys and their places. The ordered object looks keys up one by one, so inserting
    // through it would cost the square of the key count; this index keeps a message linear.
    std::unordered_map<std::string, std::size_t> keys;
  };

  bool in_byte_run() const { return !stack_.empty() && stack_.back().byte_run; }
  bool push_byte(std::uint8_t b) {
    stack_.back().bytes.push_back(b);
    return true;
  }

  // Any other element ends the byte run: the bytes collected so far become ordinary numbers.
  void end_byte_run() {
    // For [1,2,300], 1 and 2 wait in bytes until 300 arrives; they are then appended as numbers,
    // and the caller appends 300 after them. Running this later would change the order.
    Frame& f = stack_.back();
    if (!f.byte_run) return;
    f.byte_run = false;
    for (std::uint8_t b : f.bytes) f.value->push_back(b);
    f.bytes.clear();
    f.bytes.shrink_to_fit();
  }

  // Stores a finished value or a new container where the parser stands and returns its address,
  // which open() keeps for filling it. With no open container the value is the root.
  Json* place(Json v) {
    if (stack_.empty()) {
      root = std::move(v);
      return &root;
    }
    Frame& frame = stack_.back();
    Json* parent = frame.value;
    if (parent->is_object()) return place_in_object(frame, std::move(v));
    end_byte_run();
    parent->push_back(std::move(v));
    return &parent->back();
  }

  // A repeated key keeps its first place and takes the last value, as the ordered object's own
  // insertion does.
  Json* place_in_object(Frame& frame, Json v) {
    // The ordered object is a vector of pairs underneath. Appending to that base skips its own
    // search for a duplicate, so the key index must be consulted first.
    auto& members = static_cast<Json::object_t::Container&>(frame.value->get_ref<Json::object_t&>());
    if (auto it = frame.keys.find(key_); it != frame.keys.end()) {
      Json& slot = members[it->second].second;
      slot = std::move(v);
      return &slot;
    }
    // Must come before the append: the current size is the index the new member will get, and key_
    // is moved away on the next line.
    frame.keys.emplace(key_, members.size());
    members.emplace_back(std::move(key_), std::move(v));
    return &members.back().second;
  }

  bool put(Json v) {
    place(std::move(v));
    return true;
  }

  bool open(Json container, bool array) {
    // The stack holds one frame per open container, so with a limit of 128 the 129th opening is
    // refused. Returning false stops the parser.
    if (stack_.size() >= kMaxNestingDepth) {
      error = "вложенность глубже " + std::to_string(kMaxNestingDepth) + " уровней";
      return false;
    }
    Json* slot = place(std::move(container));
    stack_.push_back({slot, array, {}, {}});
    return true;
  }

  std::vector<Frame> stack_;
  std::string key_;
};

// The phrases are in the instrumental case because check_arguments puts them after «должен быть».
const char* type_phrase(ArgType t) {
  switch (t) {
    case ArgType::String: return "строкой";
    case ArgType::Bytes: return "массивом целых чисел от 0 до 255";
    case ArgType::Number: return "числом";
    case ArgType::Integer: return "целым числом";
    case ArgType::Boolean: return "логическим значением (true или false)";
    case ArgType::Object: return "объектом";
    case ArgType::Array: return "массивом";
    case ArgType::Any: return "значением";
  }
  return "значением";
}

bool has_type(const Json& v, ArgType t) {
  switch (t) {
    case ArgType::String: return v.is_string();
    // A non-empty array that is still an array here held something other than integers 0..255, so
    // only the empty one can pass as bytes.
    case ArgType::Bytes: return v.is_binary() || (v.is_array() && v.empty());
    case ArgType::Number: return v.is_number();
    // Signed and unsigned integers both pass, while 3.0 is parsed as a float and refused.
    case ArgType::Integer: return v.is_number_integer();
    case ArgType::Boolean: return v.is_boolean();
    case ArgType::Object: return v.is_object();
    // A list such as [1,2,3] arrives from the parser as binary, so that form must be accepted too.
    case ArgType::Array: return v.is_array() || v.is_binary();
    case ArgType::Any: return true;
  }
  return false;
}

std::string guillemets(std::string_view s) { return "«" + std::string(s) + "»"; }

}  // namespace

void CommandRegistry::add(Command command) {
  // The name is copied first because the command itself is moved in the next call. Adding a name
  // again replaces the earlier command.
  std::string name = command.name;
  commands_.insert_or_assign(std::move(name), std::move(command));
}

// The returned pointer refers into the registry's map; adding other commands leaves it valid, but
// it must not outlive the registry.
const Command* CommandRegistry::find(std::string_view name) const {
  auto it = commands_.find(name);
  return it == commands_.end() ? nullptr : &it->second;
}

std::vector<std::string> CommandRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, _] : commands_) out.push_back(name);
  return out;
}

std::optional<Json> parse_message_json(std::string_view text, std::string* error, std::size_t max_bytes) {
  if (text.size() > max_bytes) {
    if (error) *error = "сообщение длиннее " + std::to_string(max_bytes / (1024 * 1024)) + " МБ";
    return std::nullopt;
  }
  Builder b;
  bool ok = false;
  try {
    // The last argument makes parsing strict: anything but whitespace after the first value is an
    // error.
    ok = Json::sax_parse(text.begin(), text.end(), &b, nlohmann::detail::input_format_t::json, true);
  } catch (const std::exception& e) {
    b.error = e.what();
  }
  if (!ok) {
    if (error) *error = b.error.empty() ? "неверный JSON" : b.error;
    return std::nullopt;
  }
  return std::move(b.root);
}

// Recurses once per nesting level; for values from parse_message_json the depth is bounded by
// kMaxNestingDepth.
void restore_arrays(Json& value) {
  if (value.is_binary()) {
    Json arr = Json::array();
    for (std::uint8_t b : value.get_binary()) arr.push_back(b);
    value = std::move(arr);
  } else if (value.is_structured()) {
    for (auto& child : value) restore_arrays(child);
  }
}

std::optional<std::string> check_arguments(const Command& command, const Json& args) {
  const std::string cmd = "Команда " + guillemets(command.name) + ": ";
  if (!args.is_object()) return cmd + "аргументы должны передаваться одним объектом с именованными полями";
  for (const ArgSpec& spec : command.args) {
    auto it = args.find(spec.name);
    // Null counts as absent only for an optional argument. A required null goes on to the type
    // check, which only Any lets through. Undeclared arguments are not examined.
    if (it == args.end() || (it->is_null() && !spec.required)) {
      if (spec.required) return cmd + "не передан обязательный аргумент " + guillemets(spec.name);
      continue;
    }
    if (!has_type(*it, spec.type)) {
      return cmd + "аргумент " + guillemets(spec.name) + " должен быть " + type_phrase(spec.type);
    }
  }
  return std::nullopt;
}

CommandResult dispatch(const CommandRegistry& registry, HostPlatform& platform, std::string_view command_name,
                       Json args) {
  const Command* command = registry.find(command_name);
  if (!command) return CommandResult::failure("Неизвестная команда " + guillemets(command_name));
  if (args.is_null()) args = Json::object();
  // The check has to precede the conversion below, because it recognises bytes by their packed
  // form.
  if (auto rejection = check_arguments(*command, args)) return CommandResult::failure(*rejection);
  // Only declared byte arguments stay binary; everything else reaches the command as plain JSON.
  for (auto& [name, value] : args.items()) {
    bool bytes = false;
    for (const ArgSpec& spec : command->args) bytes |= spec.name == name && spec.type == ArgType::Bytes;
    // After the check, a declared byte argument that is still an array can only be empty, so
    // replacing it with empty binary loses nothing.
    if (bytes && value.is_array()) {
      value = Json::binary({});
    } else if (!bytes) {
      restore_arrays(value);
    }
  }
  try {
    return command->run(args, platform);
  } catch (const std::exception& e) {
    return CommandResult::failure("Команда " + guillemets(command_name) + " завершилась с ошибкой: " + e.what());
  }
}

namespace {

// A null attached_bytes means nothing was sent beside the message; a pointer to an empty vector
// means an empty file and still sets the argument.
CommandResult dispatch_parsed(const CommandRegistry& registry, HostPlatform& platform, std::string_view message,
                              std::vector<std::uint8_t>* attached_bytes) {
  std::string error;
  auto parsed = parse_message_json(message, &error);
  if (!parsed) return CommandResult::failure("Обращение к хосту не разобрано: " + error);
  if (!parsed->is_object() || !parsed->contains("command") || !(*parsed)["command"].is_string()) {
    return CommandResult::failure("Обращение к хосту не разобрано: не указано имя команды");
  }
  const std::string name = (*parsed)["command"].get<std::string>();
  Json args = parsed->contains("args") ? std::move((*parsed)["args"]) : Json::object();
  if (attached_bytes) {
    // Null arguments become an object so that there is a place to put the bytes.
    if (args.is_null()) args = Json::object();
    if (!args.is_object())
      return CommandResult::failure("Команда " + guillemets(name) +
                                    ": аргументы должны передаваться одним объектом с именованными полями");
    // Tested before the assignment below, which would silently overwrite the value from the JSON.
    if (args.contains("bytes")) {
      return CommandResult::failure("Команда " + guillemets(name) + ": содержимое файла передано дважды");
    }
    args["bytes"] = Json::binary(std::move(*attached_bytes));
  }
  return dispatch(registry, platform, name, std::move(args));
}

}  // namespace

CommandResult dispatch(const CommandRegistry& registry, HostPlatform& platform, std::string_view message) {
  return dispatch_parsed(registry, platform, message, nullptr);
}

CommandResult dispatch(const CommandRegistry& registry, HostPlatform& platform, std::string_view message,
                       std::vector<std::uint8_t> attached_bytes) {
  return dispatch_parsed(registry, platform, message, &attached_bytes);
}

}  // namespace velort
