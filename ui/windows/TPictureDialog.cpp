/*
 * Turns the dialog's UTF-8 settings into the system's structure, attaches the preview and runs the
 * derived class's dialog. The strings, path buffer and preview are locals of Execute that the
 * structure points into, so they must live until RunSystemDialog returns.
 */
#include "TPictureDialog.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "TPicturePreview.h"
#include "Utf8Program.h"

namespace {

// Room for a long path, which the dialog fills with the chosen one.
constexpr std::size_t kPathRoom = 32768;

DWORD SystemFlags(TOpenOptions options) {
  // OFN_NOCHANGEDIR keeps the program's current directory as it was, wherever the user browses.
  DWORD flags = OFN_EXPLORER | OFN_NOCHANGEDIR;
  if (options & ofOverwritePrompt) flags |= OFN_OVERWRITEPROMPT;
  if (options & ofHideReadOnly) flags |= OFN_HIDEREADONLY;
  if (options & ofPathMustExist) flags |= OFN_PATHMUSTEXIST;
  if (options & ofFileMustExist) flags |= OFN_FILEMUSTEXIST;
  if (options & ofEnableSizing) flags |= OFN_ENABLESIZING;
  return flags;
}

}  // namespace

bool TPictureDialog::Execute() {
  // The filter as the system takes it: each shown name and pattern ended by
  // a NUL, the list by another.
  std::wstring filter = tessaro::WideFromUtf8(Filter);
  // "Bitmaps (*.bmp)|*.bmp" becomes two strings parted by a NUL, and the NULs added next close the
  // last one and the list.
  std::replace(filter.begin(), filter.end(), L'|', L'\0');
  filter += std::wstring(2, L'\0');
  const std::wstring title = tessaro::WideFromUtf8(Title);
  const std::wstring extension = tessaro::WideFromUtf8(DefaultExt);
  std::vector<wchar_t> path(kPathRoom, L'\0');
  const std::wstring proposed = tessaro::WideFromUtf8(fileName_);
  // A name too long for the buffer is left out rather than cut; the strict comparison leaves room
  // for at least one closing NUL.
  if (proposed.size() < kPathRoom) std::copy(proposed.begin(), proposed.end(), path.begin());

  OPENFILENAMEW settings{};
  settings.lStructSize = sizeof settings;
  settings.hwndOwner = owner_ != nullptr ? owner_->Handle() : nullptr;
  settings.lpstrFilter = Filter.empty() ? nullptr : filter.c_str();
  settings.nFilterIndex = 1;
  settings.lpstrFile = path.data();
  settings.nMaxFile = static_cast<DWORD>(path.size());
  settings.lpstrTitle = title.c_str();
  settings.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  settings.Flags = SystemFlags(Options);
  TPicturePreview preview;
  preview.Attach(settings);
  if (!RunSystemDialog(settings)) return false;
  // Written after acceptance alone, so a cancelled dialog leaves the earlier name to be proposed
  // again.
  fileName_ = tessaro::Utf8FromWide(path.data());
  return true;
}
