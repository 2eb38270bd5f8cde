// The program's entry: the application with its title and version, the main
// window, and the message loop until the window closes. `tessaro FILE` starts
// with FILE imported; --help and --version print and exit.
#include <QStringList>
#include <iostream>
#include <string>
#include <vector>

#include "ProgramArguments.h"
#include "StartUp.h"
#include "TApplication.h"
#include "Unit1.h"

namespace {

std::vector<std::string> ArgumentsAfterTheProgram(const QStringList& arguments) {
  std::vector<std::string> after;
  for (qsizetype index = 1; index < arguments.size(); ++index) after.push_back(arguments[index].toStdString());
  return after;
}

std::vector<std::string> ArgumentsAfterTheProgram(int argc, char* argv[]) {
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

// Prints help or the version when asked to; true when the program is done.
bool PrintedWhatWasAsked(const ProgramArguments& asked) {
  if (asked.action == ProgramArguments::Action::ShowHelp) std::cout << ProgramUsage();
  if (asked.action == ProgramArguments::Action::ShowVersion) std::cout << ProgramVersion();
  return asked.action == ProgramArguments::Action::ShowHelp || asked.action == ProgramArguments::Action::ShowVersion;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Help and the version need no display, so they are printed before the
  // application connects to one.
  if (PrintedWhatWasAsked(ParseProgramArguments(ArgumentsAfterTheProgram(argc, argv)))) return 0;
  TApplication Application(argc, argv);
  // The application has taken Qt's own options (-platform, -style, ...) off
  // the line and reads the rest in the system's encoding.
  const ProgramArguments line = ParseProgramArguments(ArgumentsAfterTheProgram(TApplication::arguments()));
  if (line.action == ProgramArguments::Action::UsageError) {
    std::cerr << ProgramUsageError(line.error);
    return kExitUsage;
  }
  SetUpApplication(Application);
  auto* form = Application.CreateForm<TForm1>();
  if (!line.file.empty()) form->OpenFile(QString::fromStdString(line.file));
  Application.Run();
  return 0;
}
