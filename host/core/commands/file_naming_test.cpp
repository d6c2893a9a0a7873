/*
 * Checks how names for saved documents are cleaned, split, shortened and numbered, and how
 * save_new_file applies those rules to a real file system. The FileNaming tests run the pure
 * string functions, mostly through tables of input and expected output. The SaveNewFile tests each
 * work in a TempDir of their own, call save_new_file and compare the outcome with what they
 * prepared there. Much of the text is Cyrillic, where a letter takes two bytes, so a byte limit
 * can fall inside a character.
 */
#include "commands/file_naming.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "testing_platform.h"

namespace velort {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Binary mode keeps the bytes as stored. A file that cannot be opened reads as an empty string, so
// comparing with non-empty text also proves that the file exists.
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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

TEST(FileNaming, SplitsStemAndExtension) {
  // The last dot splits the name unless it is the first character, so ".env.local" has an
  // extension and ".profile" has none. A space before the dot stays in the stem.
  const std::tuple<std::string_view, std::string_view, std::string_view> cases[] = {
      {"report.xlsx", "report", "xlsx"}, {"archive.tar.gz", "archive.tar", "gz"},
      {"notes", "notes", "bin"},        {".profile", ".profile", "bin"},
      {".env.local", ".env", "local"},  {"a.", "a", ""},
      {"", "file", "bin"},              {".", "file", "bin"},
      {"..", "file", "bin"},            {"06-2026 .xlsx", "06-2026 ", "xlsx"},
  };
  for (auto [in, stem, ext] : cases) {
    NameParts p = split_for_numbering(in);
    EXPECT_EQ(p.stem, stem) << in;
    EXPECT_EQ(p.extension, ext) << in;
  }
  EXPECT_EQ(numbered_name({"Справка", "xls"}, 12), "Справка (12).xls");
}

// The dot counts towards the extension's half of the limit: with limit 12 the half is 6 bytes, and
// ".ЖЖ" takes 5 while ".ЖЖЖ" would take 7. In the "a€€€.txt" case 6 bytes remain for the stem,
// enough for "a€" (4) but not "a€€" (7).
TEST(FileNaming, ShortensNamesToTheLimitOnWholeCharacters) {
  // "Ж" takes two bytes, "€" three, "😀" four.
  const std::tuple<std::string_view, std::size_t, std::string_view> cases[] = {
      {"Справка.xlsx", 64, "Справка.xlsx"},              // fits: unchanged
      {"Справка_Иванов.xlsx", 21, "Справка_.xlsx"},      // 16 bytes of stem would cut "И" in half: 15
      {"ЖЖЖЖЖ.xls", 10, "ЖЖЖ.xls"},
      {"a€€€.txt", 10, "a€.txt"},
      {"😀😀😀😀", 10, "😀😀"},                           // no extension: the end gives way
      {".profile-with-a-long-name", 10, ".profile-w"},  // a leading dot is not an extension
      {"archive.tar.gz", 8, "archi.gz"},                 // only the last extension is kept whole
      {"x.ЖЖЖЖЖЖЖЖЖЖ", 12, "x.ЖЖ"},                     // an extension over half the limit is cut to it
  };
  for (auto [in, limit, out] : cases) {
    EXPECT_EQ(fit_name(in, limit), out) << in;
    // Checks the byte limit separately from the expected text, since size() counts bytes and not
    // letters.
    EXPECT_LE(fit_name(in, limit).size(), limit) << in;
  }
  // The suffix " (12).xls" takes 9 of the 16 bytes. Of the 7 left, three two-byte letters use 6,
  // and a fourth would need 8.
  EXPECT_EQ(fit_numbered_name({"ЖЖЖЖЖ", "xls"}, 12, 16), "ЖЖЖ (12).xls");
  EXPECT_EQ(fit_numbered_name({"Справка", "xls"}, 3, 255), "Справка (3).xls");
  // A first character that does not fit leaves an empty prefix, not half a character.
  EXPECT_EQ(utf8_prefix("Ж", 1), "");
  EXPECT_EQ(utf8_prefix("aЖ", 2), "a");
}

TEST(FileNaming, ChoosesTheDownloadFolder) {
  // The fields are the home folder, the desktop's download folder and the working directory, in
  // that order.
  EXPECT_EQ(download_folder({"/home/u", "/home/u/Загрузки", "/cwd"}), "/home/u/Загрузки");
  EXPECT_EQ(download_folder({"/home/u", std::nullopt, "/cwd"}), "/home/u/Downloads");
  // An empty download folder counts as not set, just like nullopt.
  EXPECT_EQ(download_folder({"/home/u", "", "/cwd"}), "/home/u/Downloads");
  // Without a home folder the working directory itself, not a Downloads folder below it.
  EXPECT_EQ(download_folder({std::nullopt, "/elsewhere", "/cwd"}), "/cwd");
}

TEST(SaveNewFile, NumbersRepeatedNamesAndKeepsEarlierFiles) {
  TempDir dir;
  const std::string folder = dir.path().string();
  auto first = save_new_file(folder, "Справка.xlsx", bytes("first"));
  auto second = save_new_file(folder, "Справка.xlsx", bytes("second"));
  auto third = save_new_file(folder, "Справка.xlsx", bytes("third"));
  ASSERT_TRUE(first.ok && second.ok && third.ok);
  EXPECT_EQ(first.path, (dir.path() / "Справка.xlsx").string());
  // The first repeat gets number 1; the unnumbered file counts as the original.
  EXPECT_EQ(second.path, (dir.path() / "Справка (1).xlsx").string());
  EXPECT_EQ(third.path, (dir.path() / "Справка (2).xlsx").string());
  EXPECT_EQ(read(first.path), "first");
  EXPECT_EQ(read(third.path), "third");

  // A name without an extension is saved as it is. The "bin" from split_for_numbering shows up
  // only once a number is needed, so the second file becomes "README (1).bin".
  auto plain = save_new_file(folder, "README", bytes("x"));
  auto plain2 = save_new_file(folder, "README", bytes("y"));
  EXPECT_EQ(plain2.path, (dir.path() / "README (1).bin").string());
  EXPECT_EQ(read(plain.path), "x");
}

TEST(SaveNewFile, SanitizedNameKeepsSpaces) {
  TempDir dir;
  // The slash must become "_" before the name is joined to the folder; otherwise "Итог: 5" would
  // be read as a subfolder.
  auto r = save_new_file(dir.path().string(), "Итог: 5/6?.xls", bytes("x"));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.path, (dir.path() / "Итог_ 5_6_.xls").string());
}

TEST(SaveNewFile, EmptyNameAndEmptyBytes) {
  TempDir dir;
  auto r = save_new_file(dir.path().string(), "", {});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.path, (dir.path() / "file (1).bin").string());
  EXPECT_TRUE(fs::is_regular_file(r.path));
  EXPECT_EQ(fs::file_size(r.path), 0u);
  for (std::string_view name : {".", ".."}) {
    auto d = save_new_file(dir.path().string(), name, bytes("d"));
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(fs::path(d.path).parent_path(), dir.path()) << name;  // never escapes the folder
  }
  // The three unusable names share one numbering: "" took 1, "." took 2 and ".." took 3.
  EXPECT_TRUE(fs::exists(dir.path() / "file (3).bin"));
}

TEST(SaveNewFile, NeverOverwritesEvenWhenAThousandNamesAreTaken) {
  TempDir dir;
  const std::string folder = dir.path().string();
  std::ofstream(dir.path() / "t.csv") << "original";
  // Together with "t.csv" this takes 1000 names, so the first free number is 1000. Each temporary
  // stream closes at the end of its statement, so the contents are on disk before the save starts.
  for (int n = 1; n <= 999; ++n) std::ofstream(dir.path() / ("t (" + std::to_string(n) + ").csv")) << n;
  auto r = save_new_file(folder, "t.csv", bytes("new"));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.path, (dir.path() / "t (1000).csv").string());
  EXPECT_EQ(read(dir.path() / "t.csv"), "original");
  EXPECT_EQ(read(dir.path() / "t (1).csv"), "1");
  EXPECT_EQ(read(r.path), "new");
}

TEST(SaveNewFile, TakenMeansAnythingAtTheName) {
  TempDir dir;
  fs::create_directory(dir.path() / "folder.pdf");
  // The link's target does not exist, so a check that follows links would report the name as free.
  // Creating the file exclusively still refuses it, and numbering moves on.
  fs::create_symlink(dir.path() / "missing-target", dir.path() / "link.pdf");
  auto a = save_new_file(dir.path().string(), "folder.pdf", bytes("a"));
  auto b = save_new_file(dir.path().string(), "link.pdf", bytes("b"));
  EXPECT_EQ(a.path, (dir.path() / "folder (1).pdf").string());
  EXPECT_EQ(b.path, (dir.path() / "link (1).pdf").string());
  EXPECT_FALSE(fs::exists(dir.path() / "missing-target"));  // the write did not follow the link
}

TEST(SaveNewFile, CreatesMissingFolders) {
  TempDir dir;
  // None of the three levels exists yet, so the whole chain has to be created, not just the last
  // folder.
  const fs::path nested = dir.path() / "a" / "b" / "Downloads";
  auto r = save_new_file(nested.string(), "x.txt", bytes("x"));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(read(nested / "x.txt"), "x");
}

TEST(SaveNewFile, ReportsTheSystemsReasonOnFailure) {
  TempDir dir;
  std::ofstream(dir.path() / "plainfile") << "not a folder";
  // A regular file stands where a parent folder is needed, so creating the folder fails with
  // ENOTDIR. The error must be the system's bare text, because the calling command adds its own
  // prefix.
  auto under_file = save_new_file((dir.path() / "plainfile" / "Downloads").string(), "x.txt", bytes("x"));
  EXPECT_FALSE(under_file.ok);
  EXPECT_EQ(under_file.error, std::system_category().message(ENOTDIR));

  // One folder name of 300 bytes is over the usual 255-byte limit. Only the file name is shortened
  // to fit, never the folder, so this ends in an error.
  auto too_deep = save_new_file((dir.path() / std::string(300, 'd')).string(), "x.txt", bytes("x"));
  EXPECT_FALSE(too_deep.ok);
  EXPECT_EQ(too_deep.error, std::system_category().message(ENAMETOOLONG));
}

// A certificate for an officer with a 129-letter name: "Spravka_" and the Cyrillic name take more than
// the 255 bytes a name may have. The name is shortened, keeps its extension, and a repeat is numbered
// even when the first name used the whole limit.
TEST(SaveNewFile, LongNamesAreShortenedAndStillNumbered) {
  TempDir dir;
  std::string fio;
  for (int i = 0; i < 129; ++i) fio += "Ж";
  // The requested name takes 8 + 258 + 5 = 271 bytes, 16 over the limit.
  const std::string requested = "Spravka_" + fio + ".xlsx";
  auto first = save_new_file(dir.path().string(), requested, bytes("1"));
  auto second = save_new_file(dir.path().string(), requested, bytes("2"));
  ASSERT_TRUE(first.ok) << first.error;
  ASSERT_TRUE(second.ok) << second.error;
  const std::string a = fs::path(first.path).filename().string(), b = fs::path(second.path).filename().string();
  // "Spravka_" takes 8 bytes and ".xlsx" 5, which leaves 242 bytes, or exactly 121 letters, so the
  // result fills all 255.
  EXPECT_EQ(a, "Spravka_" + std::string(utf8_prefix(fio, 255 - 8 - 5)) + ".xlsx");
  EXPECT_EQ(a.size(), 255u);
  // The suffix " (1).xlsx" takes 9 bytes, so the repeat must give up two more letters than the
  // first name did.
  EXPECT_TRUE(b.starts_with("Spravka_ЖЖ") && b.ends_with("Ж (1).xlsx")) << b;
  EXPECT_LE(b.size(), 255u);
  EXPECT_EQ(read(first.path), "1");
  EXPECT_EQ(read(second.path), "2");

  // A name of exactly 255 bytes, taken: the numbered names shorten the stem to fit.
  const std::string exact = std::string(250, 'n') + ".xlsx";
  std::ofstream(dir.path() / exact) << "earlier";
  auto numbered = save_new_file(dir.path().string(), exact, bytes("3"));
  ASSERT_TRUE(numbered.ok) << numbered.error;
  // 250 + 5 bytes fill the limit. The suffix grows by the 4 bytes of " (1)", so the stem drops
  // from 250 to 246.
  EXPECT_EQ(fs::path(numbered.path).filename().string(), std::string(246, 'n') + " (1).xlsx");
  EXPECT_EQ(read(dir.path() / exact), "earlier");
}

TEST(SaveNewFile, RelativeFolderAnswersAnAbsolutePath) {
  TempDir dir;
  const fs::path old = fs::current_path();
  // The working directory belongs to the whole process, so it is put back right after the call. An
  // ASSERT returns from the test on failure and would skip a later restore.
  fs::current_path(dir.path());
  auto r = save_new_file("", "here.txt", bytes("h"));
  fs::current_path(old);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.path, (dir.path() / "here.txt").string());
}

}  // namespace
}  // namespace velort
