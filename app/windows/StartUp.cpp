#include "StartUp.h"

#include <windows.h>

#include <cstdio>

#include "WindowMessages.h"

// A program of the window subsystem starts without a console: what it
// prints goes where its output is redirected, or else to the console it was
// started from.
void ConnectOutput() {
  const bool redirected = GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) != FILE_TYPE_UNKNOWN;
  if (redirected || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  std::freopen("CONOUT$", "w", stdout);
  std::freopen("CONOUT$", "w", stderr);
}

// The version and the icon are the executable's resources (Project1.rc).
void SetUpApplication(TApplication& Application) { Application.SetTitle(tessaro::messages::kApplicationTitle); }
