// Runs an engine's command-line tool as a user does, for the tools' contract tests: the input on standard input,
// the exit code and both output streams captured through files in a private temporary folder.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace velort::engine {

struct CliRun {
  int code;
  std::string out;
  std::string err;
};

inline std::string slurpFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

#ifdef _WIN32

// The folder of the running test program: the Windows build names each tool by its file name, found
// beside the tests (the build machine's absolute paths mean nothing to a Windows program).
inline std::filesystem::path programFolder() {
  std::wstring buf(32768, L'\0');
  buf.resize(::GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size())));
  return std::filesystem::path(buf).parent_path();
}

// The tool started directly (no cmd.exe in between), its standard streams on the three files.
inline int runProcess(const std::filesystem::path& tool, const std::string& args, const std::filesystem::path& dir,
                      std::string& failure) {
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  auto open = [&](const char* name, DWORD access, DWORD disposition) {
    return ::CreateFileW((dir / name).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  HANDLE in = open("in.json", GENERIC_READ, OPEN_EXISTING);
  HANDLE out = open("out", GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE err = open("err", GENERIC_WRITE, CREATE_ALWAYS);
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = in;
  si.hStdOutput = out;
  si.hStdError = err;
  const std::filesystem::path argText(std::u8string(args.begin(), args.end()));
  std::wstring cmd = L"\"" + tool.native() + L"\" " + argText.native();
  PROCESS_INFORMATION pi{};
  int code = -1;
  if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE) {
    failure = "CreateFileW failed: " + std::to_string(::GetLastError());
  } else if (::CreateProcessW(tool.c_str(), cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
    const DWORD waited = ::WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD exitCode = 0;
    if (::GetExitCodeProcess(pi.hProcess, &exitCode))
      code = static_cast<int>(exitCode);
    else
      failure = "GetExitCodeProcess failed: " + std::to_string(::GetLastError()) + ", wait " + std::to_string(waited);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
  } else {
    failure = "CreateProcessW failed: " + std::to_string(::GetLastError());
  }
  for (HANDLE h : {in, out, err}) ::CloseHandle(h);
  return code;
}

inline CliRun runCli(const std::string& tool, const std::string& args, const std::string& stdinText) {
  namespace fs = std::filesystem;
  // A new folder for every run: Windows deletes a folder only once every handle into it is closed, and a
  // finished tool's handles can outlive its exit for a moment, so a reused name could still be on its way out.
  static unsigned runs = 0;
  const fs::path dir = fs::temp_directory_path() /
                       ("velort-cli-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++runs));
  fs::create_directories(dir);
  std::ofstream(dir / "in.json", std::ios::binary) << stdinText;
  std::string failure;
  int code = runProcess(programFolder() / tool, args, dir, failure);
  // The tools end with 0 or 2 and always write something. Anything else with no output at all is the system
  // (Wine, in the cross-build's tests) failing to run the program, seen about once in ten runs: run it once more.
  if (code != 0 && code != 2 && slurpFile(dir / "out").empty() && slurpFile(dir / "err").empty()) {
    failure.clear();
    code = runProcess(programFolder() / tool, args, dir, failure);
  }
  CliRun r{code, slurpFile(dir / "out"), slurpFile(dir / "err") + failure};
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return r;
}

#else

inline CliRun runCli(const std::string& tool, const std::string& args, const std::string& stdinText) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("velort-cli-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "in.json") << stdinText;
  const std::string cmd = "'" + tool + "' " + args + " < '" + (dir / "in.json").string() + "' > '" +
                          (dir / "out").string() + "' 2> '" + (dir / "err").string() + "'";
  const int status = std::system(cmd.c_str());
  CliRun r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurpFile(dir / "out"), slurpFile(dir / "err")};
  fs::remove_all(dir);
  return r;
}

#endif

}  // namespace velort::engine
