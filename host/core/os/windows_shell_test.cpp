/*
 * Checks the exact Explorer command line and the folders read from the system. The folder test
 * changes USERPROFILE for the whole process and puts it back at its end.
 */
#include "os/windows_shell.h"

#include <gtest/gtest.h>

#include <windows.h>

#include "os/wide.h"

namespace velort::os {
namespace {

TEST(WindowsShell, ExplorerSelectsAnItemOrOpensAFolder) {
  const std::wstring explorer = L"C:\\Windows\\explorer.exe";
  // The space, the parentheses and the Cyrillic letters must come through unchanged inside the
  // quotes.
  EXPECT_EQ(explorer_command_line(explorer, "C:\\Users\\Пётр\\Downloads\\Справка (1).xls", true),
            L"\"C:\\Windows\\explorer.exe\" /select,\"C:\\Users\\Пётр\\Downloads\\Справка (1).xls\"");
  EXPECT_EQ(explorer_command_line(explorer, "C:\\Users\\Пётр\\Downloads", false),
            L"\"C:\\Windows\\explorer.exe\" \"C:\\Users\\Пётр\\Downloads\"");
}

TEST(WindowsShell, UserFoldersComeFromTheProfile) {
  // Copied into a string, as the pointer from _wgetenv need not outlive a change to the variable.
  const std::wstring saved = ::_wgetenv(L"USERPROFILE") ? ::_wgetenv(L"USERPROFILE") : L"";
  ::_wputenv_s(L"USERPROFILE", L"C:\\Users\\Пётр");
  UserFolders folders = windows_user_folders();
  EXPECT_EQ(folders.home, "C:\\Users\\Пётр");
  // ASSERT stops the test here, since the next line dereferences the value.
  ASSERT_TRUE(folders.download_dir);  // the known folder, whether or not it exists yet
  // Only the ending is compared; the rest depends on the machine.
  EXPECT_TRUE(folders.download_dir->ends_with("Downloads")) << *folders.download_dir;
  EXPECT_FALSE(folders.current_dir.empty());

  ::_wputenv_s(L"USERPROFILE", L"");  // an empty value removes the variable
  EXPECT_FALSE(windows_user_folders().home);
  ::_wputenv_s(L"USERPROFILE", saved.c_str());
}

}  // namespace
}  // namespace velort::os
