// Runs an engine's command-line tool as a user does, for the tools' contract tests: the input on standard input,
// the exit code and both output streams captured through files in a private temporary folder.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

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
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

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

}  // namespace velort::engine
