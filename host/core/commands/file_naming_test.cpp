#include "commands/file_naming.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <fstream>
#include <iterator>

#include "os/files.h"
#include "testing_platform.h"

namespace velort {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// The errors of a folder that cannot be made: a file stands in the way, or a name is over the limit.
#ifdef _WIN32
constexpr os::ErrorCode kNotAFolder = ERROR_PATH_NOT_FOUND, kNameTooLong = ERROR_PATH_NOT_FOUND;
#else
constexpr os::ErrorCode kNotAFolder = ENOTDIR, kNameTooLong = ENAMETOOLONG;
#endif

std::string at(const fs::path& dir, std::string_view name) { return os::path_to_utf8(dir / utf8_path(name)); }

// Binary mode keeps the bytes as stored. A file that cannot be opened reads as an empty string, so
// comparing with non-empty text also proves that the file exists.
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string read(const std::string& utf8) { return read(utf8_path(utf8)); }

std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(FileNaming, SanitizesReservedCharactersOnly) {
  // The NUL case passes its length, 8, because a view made from the bare literal would end at the
  // NUL. ".." comes through unchanged: sanitizing leaves dots alone, and the split and save steps
  // deal with such names.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Отчёт: 1/2?.xlsx", "Отчёт_ 1_2_.xlsx"},
      {"a\"b*c/d:e<f>g?h\\i|j", "a_b_c_d_e_f_g_h_i_j"},
      {"tab\there\x01.txt", "tab\there\x01.txt"},  // control characters stay
      {"  spaced  .docx", "  spaced  .docx"},
      {std::string_view("nul\0.xls", 8), "nul_.xls"},
      {"..", ".."},
  };
  for (auto [in, out] : cases) EXPECT_EQ(sanitize_file_name(in), out) << in;
}

TEST(FileNaming, MakesNamesThatWindowsRefusesSafe) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"CON", "CON_"},
      {"con.txt", "con_.txt"},
      {"Nul.tar.gz", "Nul_.tar.gz"},
      {"aux .xlsx", "aux_ .xlsx"},  // blanks before the dot do not hide the device
      {"COM1.xls", "COM1_.xls"},
      {"lpt9", "lpt9_"},
      {"PRN.", "PRN_"},
      {"COM0.xls", "COM0.xls"},
      {"COM10.xls", "COM10.xls"},
      {"CONSOLE.txt", "CONSOLE.txt"},
      {"Итог.", "Итог_"},
      {"Итог. ", "Итог__"},
      {"a.b..", "a.b__"},
      {"  spaced  .docx", "  spaced  .docx"},
      {"Справка_Компенсация.xls", "Справка_Компенсация.xls"},
      {"", ""},
      {".", "."},
      {"..", ".."},  // the folder itself: numbered
  };
  for (auto [in, out] : cases) EXPECT_EQ(windows_safe_name(in), out) << in;
}

TEST(FileNaming, SplitsStemAndExtension) {
  const std::tuple<std::string_view, std::string_view, std::string_view> cases[] = {
      {"report.xlsx", "report", "xlsx"},
      {"archive.tar.gz", "archive.tar", "gz"},
      {"notes", "notes", "bin"},
      {".profile", ".profile", "bin"},
      {".env.local", ".env", "local"},
      {"a.", "a", ""},
      {"", "file", "bin"},
      {".", "file", "bin"},
      {"..", "file", "bin"},
      {"06-2026 .xlsx", "06-2026 ", "xlsx"},
  };
  for (auto [in, stem, ext] : cases) {
    NameParts p = split_for_numbering(in);
    EXPECT_EQ(p.stem, stem) << in;
    EXPECT_EQ(p.extension, ext) << in;
  }
  EXPECT_EQ(numbered_name({"Справка", "xls"}, 12), "Справка (12).xls");
}

TEST(FileNaming, ShortensNamesToTheLimitOnWholeCharacters) {
  // "Ж" takes two bytes, "€" three, "😀" four.
  const std::tuple<std::string_view, std::size_t, std::string_view> cases[] = {
      {"Справка.xlsx", 64, "Справка.xlsx"},          // fits: unchanged
      {"Справка_Иванов.xlsx", 21, "Справка_.xlsx"},  // 16 bytes of stem would cut "И" in half: 15
      {"ЖЖЖЖЖ.xls", 10, "ЖЖЖ.xls"},
      {"a€€€.txt", 10, "a€.txt"},
      {"😀😀😀😀", 10, "😀😀"},                               // no extension: the end gives way
      {".profile-with-a-long-name", 10, ".profile-w"},  // a leading dot is not an extension
      {"archive.tar.gz", 8, "archi.gz"},                // only the last extension is kept whole
      {"x.ЖЖЖЖЖЖЖЖЖЖ", 12, "x.ЖЖ"},                     // an extension over half the limit is cut to it
  };
  for (auto [in, limit, out] : cases) {
    EXPECT_EQ(fit_name(in, limit), out) << in;
    EXPECT_LE(fit_name(in, limit).size(), limit) << in;
  }
  EXPECT_EQ(fit_numbered_name({"ЖЖЖЖЖ", "xls"}, 12, 16), "ЖЖЖ (12).xls");
  EXPECT_EQ(fit_numbered_name({"Справка", "xls"}, 3, 255), "Справка (3).xls");
  EXPECT_EQ(utf8_prefix("Ж", 1), "");
  EXPECT_EQ(utf8_prefix("aЖ", 2), "a");
}

TEST(FileNaming, ShortensNamesToAWindowsLimitInUtf16Units) {
  // Windows counts UTF-16 units: "Ж" and "€" are one, "😀" (beyond U+FFFF) two.
  const std::tuple<std::string_view, std::size_t, std::string_view> cases[] = {
      {"ЖЖЖЖЖ.xls", 8, "ЖЖЖЖ.xls"},  // 9 units: one letter gives way
      {"ЖЖЖЖЖ.xls", 9, "ЖЖЖЖЖ.xls"},
      {"a€€€€€.txt", 8, "a€€€.txt"},
      {"😀😀😀", 5, "😀😀"},  // a surrogate pair is never split
      {"😀😀😀", 3, "😀"},
  };
  for (auto [in, limit, out] : cases) EXPECT_EQ(fit_name(in, limit, NameUnit::Utf16Units), out) << in << " " << limit;
  std::string fio;
  for (int i = 0; i < 300; ++i) fio += "Ж";
  const std::string cut = fit_name("Справка_" + fio + ".xls", 255, NameUnit::Utf16Units);
  EXPECT_EQ(cut, "Справка_" + std::string(utf8_prefix(fio, (255 - 8 - 4) * 2)) + ".xls");  // 243 letters of two bytes
  EXPECT_EQ(fit_numbered_name({fio, "xls"}, 7, 255, NameUnit::Utf16Units),
            std::string(utf8_prefix(fio, (255 - 8) * 2)) + " (7).xls");
}

TEST(FileNaming, ChoosesTheDownloadFolder) {
#ifdef _WIN32
  const std::string home = "C:\\Users\\Пётр", configured = "D:\\Загрузки", downloads = home + "\\Downloads";
#else
  const std::string home = "/home/u", configured = "/home/u/Загрузки", downloads = "/home/u/Downloads";
#endif
  EXPECT_EQ(download_folder({home, configured, "/cwd"}), configured);
  EXPECT_EQ(download_folder({home, std::nullopt, "/cwd"}), downloads);
  EXPECT_EQ(download_folder({home, "", "/cwd"}), downloads);
  // Without a home folder the working directory itself, not a Downloads folder below it.
  EXPECT_EQ(download_folder({std::nullopt, configured, "/cwd"}), "/cwd");
}

TEST(SaveNewFile, NumbersRepeatedNamesAndKeepsEarlierFiles) {
  TempDir dir;
  const std::string folder = os::path_to_utf8(dir.path());
  auto first = save_new_file(folder, "Справка.xlsx", bytes("first"));
  auto second = save_new_file(folder, "Справка.xlsx", bytes("second"));
  auto third = save_new_file(folder, "Справка.xlsx", bytes("third"));
  ASSERT_TRUE(first.ok && second.ok && third.ok);
  EXPECT_EQ(first.path, at(dir.path(), "Справка.xlsx"));
  EXPECT_EQ(second.path, at(dir.path(), "Справка (1).xlsx"));
  EXPECT_EQ(third.path, at(dir.path(), "Справка (2).xlsx"));
  EXPECT_EQ(read(first.path), "first");
  EXPECT_EQ(read(third.path), "third");

  auto plain = save_new_file(folder, "README", bytes("x"));
  auto plain2 = save_new_file(folder, "README", bytes("y"));
  EXPECT_EQ(plain2.path, at(dir.path(), "README (1).bin"));
  EXPECT_EQ(read(plain.path), "x");
}

TEST(SaveNewFile, SanitizedNameKeepsSpaces) {
  TempDir dir;
  auto r = save_new_file(os::path_to_utf8(dir.path()), "Итог: 5/6?.xls", bytes("x"));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.path, at(dir.path(), "Итог_ 5_6_.xls"));
}

#ifdef _WIN32
// Windows would open the console for "CON.txt" and write "Итог." as "Итог": the names get their "_"
// before the write, and what is answered is what is on disk.
TEST(SaveNewFile, NamesWindowsRefusesAreWrittenAsAnswered) {
  TempDir dir;
  const std::string folder = os::path_to_utf8(dir.path());
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"CON.txt", "CON_.txt"}, {"nul", "nul_"}, {"Итог.", "Итог_"}, {"Итог.", "Итог_ (1).bin"}};
  for (auto [in, out] : cases) {
    auto r = save_new_file(folder, in, bytes("x"));
    ASSERT_TRUE(r.ok) << in << ": " << r.error;
    EXPECT_EQ(r.path, at(dir.path(), out)) << in;
    EXPECT_TRUE(fs::is_regular_file(utf8_path(r.path))) << in;
  }
}
#endif

TEST(SaveNewFile, EmptyNameAndEmptyBytes) {
  TempDir dir;
  auto r = save_new_file(os::path_to_utf8(dir.path()), "", {});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.path, at(dir.path(), "file (1).bin"));
  EXPECT_TRUE(fs::is_regular_file(utf8_path(r.path)));
  EXPECT_EQ(fs::file_size(utf8_path(r.path)), 0u);
  for (std::string_view name : {".", ".."}) {
    auto d = save_new_file(os::path_to_utf8(dir.path()), name, bytes("d"));
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_TRUE(fs::equivalent(utf8_path(d.path).parent_path(), dir.path())) << name;  // never escapes the folder
  }
  EXPECT_TRUE(fs::exists(dir.path() / "file (3).bin"));
}

TEST(SaveNewFile, NeverOverwritesEvenWhenAThousandNamesAreTaken) {
  TempDir dir;
  const std::string folder = os::path_to_utf8(dir.path());
  std::ofstream(dir.path() / "t.csv") << "original";
  for (int n = 1; n <= 999; ++n) std::ofstream(dir.path() / ("t (" + std::to_string(n) + ").csv")) << n;
  auto r = save_new_file(folder, "t.csv", bytes("new"));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.path, at(dir.path(), "t (1000).csv"));
  EXPECT_EQ(read(dir.path() / "t.csv"), "original");
  EXPECT_EQ(read(dir.path() / "t (1).csv"), "1");
  EXPECT_EQ(read(r.path), "new");
}

TEST(SaveNewFile, TakenMeansAnythingAtTheName) {
  TempDir dir;
  const std::string folder = os::path_to_utf8(dir.path());
  fs::create_directory(dir.path() / "folder.pdf");
  auto a = save_new_file(folder, "folder.pdf", bytes("a"));
  EXPECT_EQ(a.path, at(dir.path(), "folder (1).pdf"));
#ifndef _WIN32  // making a link on Windows needs a privilege that a user's session does not have
  fs::create_symlink(dir.path() / "missing-target", dir.path() / "link.pdf");
  auto b = save_new_file(folder, "link.pdf", bytes("b"));
  EXPECT_EQ(b.path, at(dir.path(), "link (1).pdf"));
  EXPECT_FALSE(fs::exists(dir.path() / "missing-target"));  // the write did not follow the link
#endif
}

TEST(SaveNewFile, CreatesMissingFolders) {
  TempDir dir;
  const fs::path nested = dir.path() / "a" / "b" / "Downloads";
  auto r = save_new_file(os::path_to_utf8(nested), "x.txt", bytes("x"));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(read(nested / "x.txt"), "x");
}

TEST(SaveNewFile, ReportsTheSystemsReasonOnFailure) {
  TempDir dir;
  std::ofstream(dir.path() / "plainfile") << "not a folder";
  auto under_file = save_new_file(os::path_to_utf8(dir.path() / "plainfile" / "Downloads"), "x.txt", bytes("x"));
  EXPECT_FALSE(under_file.ok);
  EXPECT_EQ(under_file.error, os::error_text(kNotAFolder));

  auto too_deep = save_new_file(os::path_to_utf8(dir.path() / std::string(300, 'd')), "x.txt", bytes("x"));
  EXPECT_FALSE(too_deep.ok);
  EXPECT_EQ(too_deep.error, os::error_text(kNameTooLong));
}

// A certificate for an officer with a long name: "Spravka_" and the name take more than a name may have
// (255 bytes on Linux; on Windows 255 UTF-16 units, and no more than the limit on a whole path leaves
// in the folder). The name is shortened, keeps its extension, and a repeat is numbered even when the
// first name used the whole limit.
TEST(SaveNewFile, LongNamesAreShortenedAndStillNumbered) {
  TempDir dir;
  const os::NameRoom room = os::name_room(dir.path());
  const NameUnit unit = room.utf16 ? NameUnit::Utf16Units : NameUnit::Utf8Bytes;
#ifdef _WIN32
  // ASCII: under Wine a Windows name lands on the Linux file system below, whose limit is in bytes.
  const std::string fio(300, 'n');
#else
  std::string fio;
  for (int i = 0; i < 129; ++i) fio += "Ж";
#endif
  const std::string requested = "Spravka_" + fio + ".xlsx";
  const std::string folder = os::path_to_utf8(dir.path());
  auto first = save_new_file(folder, requested, bytes("1"));
  auto second = save_new_file(folder, requested, bytes("2"));
  ASSERT_TRUE(first.ok) << first.error;
  ASSERT_TRUE(second.ok) << second.error;
  const std::string a = path_utf8(utf8_path(first.path).filename()), b = path_utf8(utf8_path(second.path).filename());
  EXPECT_EQ(a, "Spravka_" + std::string(utf8_prefix(fio, room.max - 8 - 5, unit)) + ".xlsx");
  EXPECT_EQ(a.size(), room.max);  // the whole limit used
  EXPECT_TRUE(b.starts_with("Spravka_" + fio.substr(0, 4)) && b.ends_with(" (1).xlsx")) << b;
  EXPECT_EQ(fit_name(b, room.max, unit), b);
  EXPECT_EQ(read(first.path), "1");
  EXPECT_EQ(read(second.path), "2");

  // A name that takes exactly the whole limit, taken: the numbered names shorten the stem to fit.
  const std::string exact = std::string(room.max - 5, 'n') + ".xlsx";
  std::ofstream(dir.path() / exact) << "earlier";
  auto numbered = save_new_file(folder, exact, bytes("3"));
  ASSERT_TRUE(numbered.ok) << numbered.error;
  EXPECT_EQ(path_utf8(utf8_path(numbered.path).filename()), std::string(room.max - 9, 'n') + " (1).xlsx");
  EXPECT_EQ(read(dir.path() / exact), "earlier");
}

#ifdef _WIN32
// Without long paths (the manifest and the system's switch), a path has at most MAX_PATH - 1 units: in
// a deep folder the name gives way so that the whole path still opens in every program.
TEST(SaveNewFile, ADeepFolderLeavesTheNameWhatThePathLimitAllows) {
  TempDir dir;
  const fs::path deep = dir.path() / std::string(100, 'a') / std::string(100, 'b');
  fs::create_directories(deep);
  auto r = save_new_file(os::path_to_utf8(deep), std::string(200, 'x') + ".xlsx", bytes("d"));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.path.ends_with("x.xlsx")) << r.path;
  if (os::name_room(deep).max < 255) EXPECT_EQ(utf8_path(r.path).native().size(), std::size_t{MAX_PATH - 1});
  EXPECT_EQ(read(r.path), "d");
}
#endif

TEST(SaveNewFile, RelativeFolderAnswersAnAbsolutePath) {
  TempDir dir;
  const fs::path old = fs::current_path();
  fs::current_path(dir.path());
  auto r = save_new_file("", "here.txt", bytes("h"));
  fs::current_path(old);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.path, at(dir.path(), "here.txt"));
}

}  // namespace
}  // namespace velort
