#pragma once

#include <span>

#include "TLayoutRow.h"

// The main window's layout: the form, every control with its parent,
// position and size in pixels at 96 per inch, caption, enabled state and tab
// order, the two picture dialogs with their settings, and the handler each
// event is bound to, by name. TForm1 is built from it on every platform.
std::span<const TLayoutRow> Unit1Layout();
