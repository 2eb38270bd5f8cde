#pragma once

#include "TApplication.h"

// What starting the program takes that differs between platforms.

// Connects standard output and error to where the program was started from,
// for what it prints instead of opening its window (help, the version, a
// usage error).
void ConnectOutput();

// The application as the program starts it: its title (the task bar's text
// for the program and the caption of its error boxes), its version and its
// icon. The tests start their application the same way.
void SetUpApplication(TApplication& Application);
