#include "ProcessRun.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace tessaro::testing {

namespace fs = std::filesystem;

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

#ifndef _WIN32
namespace {

// The file's whole text ("" when it cannot be read), removing the file.
std::string TakeText(const fs::path& path) {
  std::ostringstream text;
  {
    std::ifstream file(path, std::ios::binary);
    text << file.rdbuf();
  }
  std::error_code ignored;
  fs::remove(path, ignored);
  return text.str();
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const fs::path& folder, const ProcessSetting& setting) {
  const fs::path out = folder / ".out";
  const fs::path err = folder / ".err";
  std::string command = setting.shellSetup + "cd " + ShellQuoted(folder.string()) + " && ";
  if (!setting.environment.empty()) command += "env " + setting.environment + " ";
  command += ShellQuoted(program);
  for (const std::string& argument : arguments) command += " " + ShellQuoted(argument);
  command += " </dev/null >" + ShellQuoted(out.string()) + " 2>" + ShellQuoted(err.string());
  const int raw = std::system(command.c_str());
  ProcessResult result;
  result.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = TakeText(out);
  result.err = TakeText(err);
  return result;
}
#endif

}  // namespace tessaro::testing
