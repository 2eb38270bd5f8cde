#pragma once

#include "TApplication.h"

// The application as the program starts it: its title (the task bar's text
// for the program and the caption of its error boxes), its version and its
// icon. The tests start their application the same way.
void SetUpApplication(TApplication& Application);
