// The registered commands, called through the channel as the page calls them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>

#include "command_channel.h"
#include "testing_platform.h"

namespace velort {
namespace {

namespace fs = std::filesystem;
using testing::RecordingPlatform;
using testing::TempDir;

struct CommandsTest : ::testing::Test {
  CommandRegistry registry;
  RecordingPlatform platform;
  TempDir dir;

  void SetUp() override {
    register_commands(registry);
    platform.folders = {dir.path().string() + "/home", std::nullopt, dir.path().string() + "/cwd"};
  }
  CommandResult call(std::string_view command, Json args) {
    return dispatch(registry, platform, Json{{"command", command}, {"args", std::move(args)}}.dump());
  }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(CommandsTest, SaveWritesEveryByteAndAnswersThePath) {
  Json all = Json::array();
  for (int b = 0; b < 256; ++b) all.push_back(b);
  auto r = call("save_file_to_downloads", {{"filename", "Справка_Компенсация.xls"}, {"bytes", all}});
  ASSERT_TRUE(r.ok) << r.error;
  const fs::path expected = dir.path() / "home" / "Downloads" / "Справка_Компенсация.xls";
  EXPECT_EQ(r.value, expected.string());
  const std::string content = read(expected);
  ASSERT_EQ(content.size(), 256u);
  for (int b = 0; b < 256; ++b) EXPECT_EQ(static_cast<unsigned char>(content[b]), b);
}

TEST_F(CommandsTest, SaveGoesWhereTheUserKeepsDownloads) {
  platform.folders.download_dir = dir.path().string() + "/home/Загрузки";
  auto r = call("save_file_to_downloads", {{"filename", "a.txt"}, {"bytes", Json::array({65})}});
  EXPECT_EQ(r.value, dir.path().string() + "/home/Загрузки/a.txt");

  platform.folders.home.reset();  // no home folder: the working directory itself
  r = call("save_file_to_downloads", {{"filename", "a.txt"}, {"bytes", Json::array({66})}});
  EXPECT_EQ(r.value, dir.path().string() + "/cwd/a.txt");
  EXPECT_FALSE(fs::exists(dir.path() / "cwd" / "Downloads"));
}

TEST_F(CommandsTest, SaveTakesTheContentsAsBase64OrAsNumbers) {
  struct Case {
    Json args;
    std::string content;  // written, or the error's text when `error`
    bool error;
  };
  const Case cases[] = {
      {{{"filename", "a.txt"}, {"base64", "0JDQkQ=="}}, "АБ", false},
      {{{"filename", "a.txt"}, {"base64", "QUJD"}}, "ABC", false},
      {{{"filename", "a.txt"}, {"base64", "QQ"}}, "аргумент «base64» должен быть строкой base64", true},
      {{{"filename", "a.txt"}, {"base64", "QU=D"}}, "аргумент «base64» должен быть строкой base64", true},
      {{{"filename", "a.txt"}, {"base64", "Q!=="}}, "аргумент «base64» должен быть строкой base64", true},
      {{{"filename", "a.txt"}, {"base64", "QQ=="}, {"bytes", Json::array({65})}}, "в «bytes» или в «base64»", true},
      {{{"filename", "a.txt"}}, "не передан обязательный аргумент «bytes»", true},
  };
  for (const auto& c : cases) {
    auto r = call("save_file_to_downloads", c.args);
    if (c.error) {
      EXPECT_FALSE(r.ok) << c.args.dump();
      EXPECT_NE(r.error.find(c.content), std::string::npos) << r.error;
    } else {
      ASSERT_TRUE(r.ok) << r.error;
      EXPECT_EQ(read(r.value.get<std::string>()), c.content);
    }
  }
  auto empty = call("save_file_to_downloads", {{"filename", "empty.bin"}, {"base64", ""}});
  ASSERT_TRUE(empty.ok) << empty.error;
  EXPECT_EQ(read(empty.value.get<std::string>()), "");
}

TEST_F(CommandsTest, SaveGathersALargeFileFromItsParts) {
  fs::create_directories(dir.path() / "home" / "Downloads");
  std::ofstream(dir.path() / "home" / "Downloads" / "big.bin") << "old";  // the name is taken: numbering goes on
  auto first = call("save_file_to_downloads", {{"filename", "big.bin"}, {"base64", "QUJD"}, {"continues", true}});
  ASSERT_TRUE(first.ok) << first.error;
  const std::string token = first.value.at("upload").get<std::string>();
  auto middle = call("save_file_to_downloads", {{"filename", "big.bin"}, {"bytes", Json::array({68, 69})}, {"upload", token}, {"continues", true}});
  ASSERT_TRUE(middle.ok) << middle.error;
  EXPECT_EQ(middle.value, Json({{"upload", token}}));
  // Nothing under the document's names until the last part is in.
  EXPECT_FALSE(fs::exists(dir.path() / "home" / "Downloads" / "big (1).bin"));
  auto last = call("save_file_to_downloads", {{"filename", "big.bin"}, {"base64", "Rg=="}, {"upload", token}});
  ASSERT_TRUE(last.ok) << last.error;
  EXPECT_EQ(last.value, (dir.path() / "home" / "Downloads" / "big (1).bin").string());
  EXPECT_EQ(read(last.value.get<std::string>()), "ABCDEF");
  EXPECT_EQ(read(dir.path() / "home" / "Downloads" / "big.bin"), "old");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path() / "home" / "Downloads")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"big (1).bin", "big.bin"}));  // no part file left

  // A part whose upload is unknown (finished, or never begun) is refused in Russian.
  auto stray = call("save_file_to_downloads", {{"filename", "big.bin"}, {"base64", "Rg=="}, {"upload", token}});
  EXPECT_FALSE(stray.ok);
  EXPECT_EQ(stray.error, "Ошибка записи файла: сохранение прервано, начало файла не получено. Сохраните документ снова.");
}

// A part file left by a save that never finished goes with the next save once it has lain an hour
// untouched; a fresh one (another window may be filling it), one under way here and other files stay.
TEST_F(CommandsTest, SaveRemovesPartFilesLeftByUnfinishedSaves) {
  const fs::path downloads = dir.path() / "home" / "Downloads";
  fs::create_directories(downloads);
  auto under_way = call("save_file_to_downloads", {{"filename", "a.bin"}, {"base64", "QUJD"}, {"continues", true}});
  ASSERT_TRUE(under_way.ok) << under_way.error;
  std::vector<std::string> ours;
  for (const auto& e : fs::directory_iterator(downloads)) ours.push_back(e.path().filename().string());
  ASSERT_EQ(ours.size(), 1u);

  const auto now = fs::file_time_type::clock::now();
  struct Case { const char* name; std::chrono::minutes age; bool stays; };
  const Case cases[] = {{".velort-upload-7.part", std::chrono::minutes(61), false},
                        {".velort-upload-3 (1).part", std::chrono::minutes(24 * 60), false},
                        {".velort-upload-9.part", std::chrono::minutes(5), true},
                        {"velort-upload-4.part", std::chrono::minutes(600), true},
                        {".velort-upload-5.part.txt", std::chrono::minutes(600), true},
                        {ours[0].c_str(), std::chrono::minutes(600), true}};
  for (const Case& c : cases) {
    std::ofstream(downloads / c.name, std::ios::app) << "x";
    fs::last_write_time(downloads / c.name, now - c.age);
  }
  ASSERT_TRUE(call("save_file_to_downloads", {{"filename", "b.bin"}, {"base64", "QQ=="}}).ok);
  for (const Case& c : cases) EXPECT_EQ(fs::exists(downloads / c.name), c.stays) << c.name;
}

TEST_F(CommandsTest, SaveFailureCarriesTheFixedPrefix) {
  std::ofstream(dir.path() / "blocker") << "x";
  platform.folders.download_dir = (dir.path() / "blocker" / "Downloads").string();
  auto r = call("save_file_to_downloads", {{"filename", "a.txt"}, {"bytes", Json::array()}});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "Ошибка записи файла: " + std::system_category().message(ENOTDIR));
}

TEST_F(CommandsTest, ShowInFolderSelectsOrFallsBack) {
  const fs::path folder = dir.path() / "Загрузки";
  fs::create_directories(folder);
  std::ofstream(folder / "doc.xlsx") << "x";
  std::string backslashed = (folder / "doc.xlsx").string();
  for (char& c : backslashed) c = c == '/' ? '\\' : c;

  struct Case {
    std::string path;
    std::vector<std::string> shown, opened;
  };
  const Case cases[] = {
      {(folder / "doc.xlsx").string(), {(folder / "doc.xlsx").string()}, {}},
      {backslashed, {(folder / "doc.xlsx").string()}, {}},                 // the other separator
      {folder.string(), {folder.string()}, {}},                            // a folder is selected too
      {(folder / "deleted.xlsx").string(), {}, {folder.string()}},         // opens the folder it was in
      {(folder / "gone" / "deeper" / "x.pdf").string(), {}, {folder.string()}},  // nearest existing folder
      {"", {}, {}},
  };
  for (const auto& c : cases) {
    platform.shown.clear();
    platform.opened.clear();
    auto r = call("show_in_folder", {{"path", c.path}});
    ASSERT_TRUE(r.ok) << c.path << ": " << r.error;
    EXPECT_TRUE(r.value.is_null());
    EXPECT_EQ(platform.shown, c.shown) << c.path;
    EXPECT_EQ(platform.opened, c.opened) << c.path;
  }
}

TEST_F(CommandsTest, ShowInFolderRefusesARelativePathInRussian) {
  std::ofstream(dir.path() / "cwd.txt") << "x";
  for (const std::string path : {"relative/nothing.txt", "cwd.txt", "."}) {
    auto r = call("show_in_folder", {{"path", path}});
    EXPECT_FALSE(r.ok) << path;
    EXPECT_EQ(r.error, "Показать в папке нельзя: путь «" + path + "» указан не от корня диска. Откройте папку с файлом вручную.");
  }
  EXPECT_TRUE(platform.shown.empty());
  EXPECT_TRUE(platform.opened.empty());
}

TEST_F(CommandsTest, ShowInFolderTakesAnExistingBackslashNameAsWritten) {
  std::ofstream(dir.path() / "a\\b.txt") << "x";  // "\" is an ordinary character in a Linux name
  auto r = call("show_in_folder", {{"path", (dir.path() / "a\\b.txt").string()}});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(platform.shown, std::vector<std::string>{(dir.path() / "a\\b.txt").string()});
}

TEST_F(CommandsTest, ShowInFolderReportsAFileManagerThatCannotStart) {
  platform.file_manager_error = "Не найдено приложение для открытия папок";
  auto r = call("show_in_folder", {{"path", dir.path().string()}});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "Не удалось открыть файловый менеджер. Откройте папку «" + dir.path().parent_path().string() + "» вручную.");
}

TEST_F(CommandsTest, ExitAppAsksTheHostToEndWithCodeZero) {
  auto r = call("exit_app", Json::object());
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.value.is_null());
  EXPECT_EQ(platform.exits, std::vector<int>{0});
}

TEST_F(CommandsTest, EveryCommandSurvivesWrongArguments) {
  const Json wrong[] = {nullptr, 0, -1, 1e308, "", std::string(100000, 'x'), Json::array(), Json::object(),
                        Json::array({Json::object()}), true};
  for (const std::string& name : registry.names()) {
    const Command* command = registry.find(name);
    for (const ArgSpec& spec : command->args) {
      for (const Json& value : wrong) {
        Json args = Json::object();
        args[spec.name] = value;
        auto r = call(name, args);  // must answer, never crash
        if (!r.ok) EXPECT_FALSE(r.error.empty());
      }
    }
  }
  EXPECT_TRUE(platform.exits.empty() || platform.exits == std::vector<int>(platform.exits.size(), 0));
}

}  // namespace
}  // namespace velort
