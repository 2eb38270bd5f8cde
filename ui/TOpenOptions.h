#pragma once

// How a picture dialog accepts a name, as its owner window's layout sets it;
// the same on every platform.
enum TOpenOption : unsigned {
  ofOverwritePrompt = 0x01,  // choosing an existing file asks before replacing it (save dialogs)
  ofHideReadOnly = 0x02,     // the read-only check box is hidden
  ofPathMustExist = 0x04,    // a name in a folder that does not exist is refused
  ofFileMustExist = 0x08,    // only an existing file is accepted
  ofEnableSizing = 0x10,     // the user can resize the dialog
};
// A set of TOpenOption values, or-ed together.
using TOpenOptions = unsigned;
