#pragma once

#include <string>
#include <vector>

namespace tessaro {

// What a program does first so that the system reads and says every string
// as UTF-8: on Windows, std::filesystem reads a path from a narrow string
// in the program's locale (and writes it back as UTF-8), so the locale's
// conversion becomes UTF-8; elsewhere paths are bytes and nothing changes.
void UseUtf8Paths();

// The arguments after the program's name in UTF-8, the form every string
// takes in this program. On Windows they come from the wide command line
// the system keeps, since argv holds them in the ANSI code page, which
// loses every letter it cannot say; elsewhere they are argv as given.
std::vector<std::string> Utf8ArgumentsAfterProgram(int argc, char** argv);

#ifdef _WIN32
// UTF-16 as Windows' wide functions speak it, to and from UTF-8; text that
// is no valid UTF-8 (or UTF-16) has its faulty units replaced.
std::string Utf8FromWide(const std::wstring& wide);
std::wstring WideFromUtf8(const std::string& utf8);
#endif

}  // namespace tessaro
