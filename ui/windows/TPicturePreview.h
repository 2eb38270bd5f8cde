#pragma once

#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "Bitmap.h"

// The preview pane of the picture dialogs, beside the system dialog's own
// controls: the selected BMP file read through the product's own reader,
// its size in pixels above it ("(48x40)"), shown centred as large as the
// pane allows with crisp pixels (enlarged by the largest whole factor, or
// reduced to fit, by nearest neighbour). Anything that is not a readable BMP
// shows "(None)". One preview serves one run of a dialog: Attach sets the
// dialog's settings to show it.
class TPicturePreview {
 public:
  TPicturePreview();
  ~TPicturePreview();
  TPicturePreview(const TPicturePreview&) = delete;
  TPicturePreview& operator=(const TPicturePreview&) = delete;

  // The pane's side in dialog units, and the side of the square pictures
  // are read sampled to fit, which bounds the work for any file.
  static constexpr short kSide = 96;
  static constexpr int kReadSide = 1024;

  // Adds the pane to a dialog about to run: its template and its hook.
  void Attach(OPENFILENAMEW& settings);

  // The size a picture is shown at in an area; empty when either is.
  static SIZE DisplayedSize(SIZE picture, SIZE area);

 private:
  static UINT_PTR CALLBACK Hook(HWND pane, UINT message, WPARAM wParam, LPARAM lParam);
  void ShowFile(HWND pane, const std::wstring& path);
  void Draw(const DRAWITEMSTRUCT& item) const;

  HGLOBAL template_ = nullptr;
  tessaro::TBitmap picture_;
};
