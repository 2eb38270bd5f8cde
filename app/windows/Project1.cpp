// The program's entry on Windows: the application with its title, the main
// window, and the message loop until the window closes. `tessaro FILE`
// starts with FILE imported; --help and --version print and exit.
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "ProgramArguments.h"
#include "TApplication.h"
#include "Unit1.h"
#include "Utf8Program.h"
#include "WindowMessages.h"

namespace {

// A program of the window subsystem starts without a console: what it
// prints goes where its output is redirected, or else to the console it was
// started from.
void PrintToTheStartingConsole() {
  const bool redirected = GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) != FILE_TYPE_UNKNOWN;
  if (redirected || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  std::freopen("CONOUT$", "w", stdout);
  std::freopen("CONOUT$", "w", stderr);
}

// Prints help or the version when asked to; true when the program is done.
bool PrintedWhatWasAsked(const ProgramArguments& asked) {
  if (asked.action != ProgramArguments::Action::OpenWindow) PrintToTheStartingConsole();
  if (asked.action == ProgramArguments::Action::ShowHelp) std::cout << ProgramUsage();
  if (asked.action == ProgramArguments::Action::ShowVersion) std::cout << ProgramVersion();
  return asked.action == ProgramArguments::Action::ShowHelp || asked.action == ProgramArguments::Action::ShowVersion;
}

}  // namespace

int main(int argc, char* argv[]) {
  tessaro::UseUtf8Paths();
  const ProgramArguments line = ParseProgramArguments(tessaro::Utf8ArgumentsAfterProgram(argc, argv));
  if (PrintedWhatWasAsked(line)) return 0;
  if (line.action == ProgramArguments::Action::UsageError) {
    std::cerr << ProgramUsageError(line.error);
    return kExitUsage;
  }
  TApplication Application;
  Application.SetTitle(tessaro::messages::kApplicationTitle);
  auto* form = Application.CreateForm<TForm1>();
  if (!line.file.empty()) form->OpenFile(line.file);
  Application.Run();
  return 0;
}
