// The registered commands, called through the channel as the page calls them.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <set>

#include "command_channel.h"
#include "os/files.h"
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
    platform.folders = {at("home"), std::nullopt, at("cwd")};
  }
  CommandResult call(std::string_view command, Json args) {
    return dispatch(registry, platform, Json{{"command", command}, {"args", std::move(args)}}.dump());
  }
  // `relative` under the test's folder, as the commands answer paths (UTF-8, the system's separators).
  std::string at(std::string_view relative) const { return os::path_to_utf8(dir.path() / utf8_path(relative)); }
  static std::string read(const std::string& utf8) {
    const fs::path p = utf8_path(utf8);
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(CommandsTest, SaveWritesEveryByteAndAnswersThePath) {
  Json all = Json::array();
  for (int b = 0; b < 256; ++b) all.push_back(b);
  auto r = call("save_file_to_downloads", {{"filename", "Справка_Компенсация.xls"}, {"bytes", all}});
  ASSERT_TRUE(r.ok) << r.error;
  const std::string expected = at("home/Downloads/Справка_Компенсация.xls");
  EXPECT_EQ(r.value, expected);
  const std::string content = read(expected);
  ASSERT_EQ(content.size(), 256u);
  for (int b = 0; b < 256; ++b) EXPECT_EQ(static_cast<unsigned char>(content[b]), b);
}

// The same certificate saved twice: both files are in the folder under their Cyrillic names, as the
// system lists them (a name written in the wrong encoding would show up here garbled).
TEST_F(CommandsTest, SavingTheSameNameTwiceKeepsBothFiles) {
  for (int b : {1, 2}) {
    auto r = call("save_file_to_downloads", {{"filename", "Справка_Компенсация.xls"}, {"bytes", Json::array({b})}});
    ASSERT_TRUE(r.ok) << r.error;
  }
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path() / "home" / "Downloads")) {
    names.insert(path_utf8(entry.path().filename()));
  }
  EXPECT_EQ(names, (std::set<std::string>{"Справка_Компенсация.xls", "Справка_Компенсация (1).xls"}));
  EXPECT_EQ(read(at("home/Downloads/Справка_Компенсация.xls")), "\x01");
  EXPECT_EQ(read(at("home/Downloads/Справка_Компенсация (1).xls")), "\x02");
}

TEST_F(CommandsTest, SaveGoesWhereTheUserKeepsDownloads) {
  platform.folders.download_dir = at("home/Загрузки");
  auto r = call("save_file_to_downloads", {{"filename", "a.txt"}, {"bytes", Json::array({65})}});
  EXPECT_EQ(r.value, at("home/Загрузки/a.txt"));

  platform.folders.home.reset();  // no home folder: the working directory itself
  r = call("save_file_to_downloads", {{"filename", "a.txt"}, {"bytes", Json::array({66})}});
  EXPECT_EQ(r.value, at("cwd/a.txt"));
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
  fs::create_directories(utf8_path(at("home/Downloads")));
  std::ofstream(utf8_path(at("home/Downloads/big.bin"))) << "old";  // the name is taken: numbering goes on
  auto first = call("save_file_to_downloads", {{"filename", "big.bin"}, {"base64", "QUJD"}, {"continues", true}});
  ASSERT_TRUE(first.ok) << first.error;
  const std::string token = first.value.at("upload").get<std::string>();
  auto middle =
      call("save_file_to_downloads",
           {{"filename", "big.bin"}, {"bytes", Json::array({68, 69})}, {"upload", token}, {"continues", true}});
  ASSERT_TRUE(middle.ok) << middle.error;
  EXPECT_EQ(middle.value, Json({{"upload", token}}));
  // Nothing under the document's names until the last part is in.
  EXPECT_FALSE(fs::exists(utf8_path(at("home/Downloads/big (1).bin"))));
  auto last = call("save_file_to_downloads", {{"filename", "big.bin"}, {"base64", "Rg=="}, {"upload", token}});
  ASSERT_TRUE(last.ok) << last.error;
  EXPECT_EQ(last.value, at("home/Downloads/big (1).bin"));
  EXPECT_EQ(read(last.value.get<std::string>()), "ABCDEF");
  EXPECT_EQ(read(at("home/Downloads/big.bin")), "old");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(utf8_path(at("home/Downloads"))))
    names.push_back(os::path_to_utf8(e.path().filename()));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"big (1).bin", "big.bin"}));  // no part file left

  // A part whose upload is unknown (finished, or never begun) is refused in Russian.
  auto stray = call("save_file_to_downloads", {{"filename", "big.bin"}, {"base64", "Rg=="}, {"upload", token}});
  EXPECT_FALSE(stray.ok);
  EXPECT_EQ(stray.error,
            "Ошибка записи файла: сохранение прервано, начало файла не получено. Сохраните документ снова.");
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
  struct Case {
    const char* name;
    std::chrono::minutes age;
    bool stays;
  };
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

// A Downloads folder that cannot be made because a file has its name: the write is refused.
TEST_F(CommandsTest, SaveFailureCarriesTheFixedPrefixAndTheSystemsReason) {
  std::ofstream(dir.path() / "blocker") << "x";
  platform.folders.download_dir = at("blocker/Downloads");
  auto r = call("save_file_to_downloads", {{"filename", "a.txt"}, {"bytes", Json::array()}});
  EXPECT_FALSE(r.ok);
#ifdef _WIN32
  EXPECT_EQ(r.error, "Ошибка записи файла: " + os::error_text(ERROR_PATH_NOT_FOUND));
#else
  EXPECT_EQ(r.error, "Ошибка записи файла: " + os::error_text(ENOTDIR));
#endif
  // The reason is UTF-8 text, not bytes of a code page read as Latin letters ("Ð¡Ð¸..."), and in
  // Russian wherever the system has its messages in Russian.
  const std::u32string reason = fs::path(utf8_path(r.error)).u32string();
  EXPECT_TRUE(std::none_of(reason.begin(), reason.end(), [](char32_t c) { return c >= 0x80 && c <= 0xFF; })) << r.error;
#ifdef _WIN32
  wchar_t* russian = nullptr;
  if (::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_PATH_NOT_FOUND,
                       MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&russian), 0, nullptr)) {
    ::LocalFree(russian);
    const std::size_t prefix = std::u32string_view(U"Ошибка записи файла: ").size();
    EXPECT_TRUE(std::any_of(reason.begin() + prefix, reason.end(), [](char32_t c) { return c >= U'А' && c <= U'я'; }))
        << r.error;
  }
#endif
}

TEST_F(CommandsTest, ShowInFolderSelectsOrFallsBack) {
  const std::string folder = at("Загрузки"), doc = at("Загрузки/Отчёт.xlsx");
  fs::create_directories(utf8_path(folder));
  std::ofstream(utf8_path(doc)) << "x";
  // The same path written with the other separator ("/" on Windows, "\\" on Linux).
  std::string other = doc;
  for (char& c : other) c = c == '/' ? '\\' : c == '\\' ? '/' : c;

  struct Case {
    std::string path;
    std::vector<std::string> shown, opened;
  };
  const Case cases[] = {
      {doc, {doc}, {}},
      {other, {doc}, {}},                                // the other separator
      {folder, {folder}, {}},                            // a folder is selected too
      {at("Загрузки/deleted.xlsx"), {}, {folder}},       // opens the folder it was in
      {at("Загрузки/gone/deeper/x.pdf"), {}, {folder}},  // nearest existing folder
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
    EXPECT_EQ(r.error, "Показать в папке нельзя: путь «" + path +
                           "» указан не от корня диска. Откройте папку с файлом вручную.");
  }
  EXPECT_TRUE(platform.shown.empty());
  EXPECT_TRUE(platform.opened.empty());
}

#ifndef _WIN32  // "\" is an ordinary character in a Linux name, a separator on Windows
TEST_F(CommandsTest, ShowInFolderTakesAnExistingBackslashNameAsWritten) {
  std::ofstream(dir.path() / "a\\b.txt") << "x";
  auto r = call("show_in_folder", {{"path", (dir.path() / "a\\b.txt").string()}});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(platform.shown, std::vector<std::string>{(dir.path() / "a\\b.txt").string()});
}
#endif

TEST_F(CommandsTest, ShowInFolderReportsAFileManagerThatCannotStart) {
  platform.file_manager_error = "Не найдено приложение для открытия папок";
  fs::create_directories(utf8_path(at("Загрузки")));
  auto r = call("show_in_folder", {{"path", at("Загрузки")}});
  EXPECT_FALSE(r.ok);
  // The folder that holds the selected item, named as the user would look for it.
  EXPECT_EQ(r.error,
            "Не удалось открыть файловый менеджер. Откройте папку «" + os::path_to_utf8(dir.path()) + "» вручную.");
}

TEST_F(CommandsTest, ExitAppAsksTheHostToEndWithCodeZero) {
  auto r = call("exit_app", Json::object());
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.value.is_null());
  // The request is only recorded, so the test process goes on. Comparing with a one-element list
  // also rules out a second request.
  EXPECT_EQ(platform.exits, std::vector<int>{0});
}

TEST_F(CommandsTest, EveryCommandSurvivesWrongArguments) {
  const Json wrong[] = {
      nullptr, 0, -1, 1e308, "", std::string(100000, 'x'), Json::array(), Json::object(), Json::array({Json::object()}),
      true};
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
