// For the installer test under Wine: waits for the message box of the program's window title,
// writes its text (UTF-8) to standard output and presses its OK button, so the test never blocks on
// a dialog no one can see. Exit code 0 when a box was found and dismissed, 1 after the time-out.
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
  const wchar_t* title = argc > 1 ? argv[1] : L"ZARN Diri Vud";
  const DWORD timeout_ms = argc > 2 ? static_cast<DWORD>(_wtoi(argv[2])) : 60000;
  const ULONGLONG until = GetTickCount64() + timeout_ms;
  while (GetTickCount64() < until) {
    // #32770 is the class of dialog boxes, MessageBox's among them.
    if (HWND box = FindWindowW(L"#32770", title)) {
      wchar_t text[4096] = {};
      GetDlgItemTextW(box, 0xFFFF, text, 4096);  // the static text control of a message box
      const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
      std::string utf8(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
      WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), n, nullptr, nullptr);
      std::fwrite(utf8.data(), 1, utf8.size(), stdout);
      std::fflush(stdout);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      return 0;
    }
    Sleep(100);
  }
  return 1;
}
