#pragma once

#include "TOpenOptions.h"

// What a layout row makes.
enum class TComponentKind { Form, Panel, Image, Button, OpenPictureDialog, SavePictureDialog };

// One component of a window's layout description: its kind and name, the
// control it stands in, its place there in the layout's pixels (96 per inch),
// its settings, and the handlers its events are bound to, by name. A field
// that does not apply to the kind stays at its default. The form's own row
// gives its caption, its client size and its close handler; a dialog's row
// its title, filter, default extension and options.
struct TLayoutRow {
  TComponentKind kind;
  const char* name;
  // The name of the form or panel the control stands in; none for the form.
  const char* parent = "";
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  // The form's title bar, a button's face.
  const char* caption = "";
  // Shown when the pointer rests on a button.
  const char* hint = "";
  bool enabled = true;
  // Enter presses the default button when no button has the focus.
  bool isDefault = false;
  // The place in the window's tab order, from 0; -1 for a control that the
  // Tab key does not stop at.
  int tabOrder = -1;
  // Handler names: a button's click, the form's close.
  const char* onClick = "";
  const char* onClose = "";
  // A dialog's settings; the filter as "Shown name|pattern", entries joined
  // by "|".
  const char* title = "";
  const char* filter = "";
  const char* defaultExt = "";
  TOpenOptions options = 0;
};
