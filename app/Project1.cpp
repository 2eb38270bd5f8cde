// The program's entry: the application with its title and version, the main
// window, and the message loop until the window closes. `tessaro FILE` starts
// with FILE imported; --help and --version print and exit.
#include <iostream>

#include "ProgramArguments.h"
#include "StartUp.h"
#include "TApplication.h"
#include "Unit1.h"
#include "Utf8Program.h"

namespace {

// Prints help or the version when asked to; true when the program is done.
bool PrintedWhatWasAsked(const ProgramArguments& asked) {
  if (asked.action != ProgramArguments::Action::OpenWindow) ConnectOutput();
  if (asked.action == ProgramArguments::Action::ShowHelp) std::cout << ProgramUsage();
  if (asked.action == ProgramArguments::Action::ShowVersion) std::cout << ProgramVersion();
  return asked.action == ProgramArguments::Action::ShowHelp || asked.action == ProgramArguments::Action::ShowVersion;
}

}  // namespace

int main(int argc, char* argv[]) {
  tessaro::UseUtf8Paths();
  // Help and the version need no display, so they are printed before the
  // application connects to one.
  if (PrintedWhatWasAsked(ParseProgramArguments(tessaro::Utf8ArgumentsAfterProgram(argc, argv)))) return 0;
  TApplication Application(argc, argv);
  // The application has taken the platform's own options off the line.
  const ProgramArguments line = ParseProgramArguments(Application.Arguments());
  if (line.action == ProgramArguments::Action::UsageError) {
    std::cerr << ProgramUsageError(line.error);
    return kExitUsage;
  }
  SetUpApplication(Application);
  auto* form = Application.CreateForm<TForm1>();
  if (!line.file.empty()) form->OpenFile(line.file);
  Application.Run();
  return 0;
}
