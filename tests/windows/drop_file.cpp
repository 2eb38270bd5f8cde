// Drops a file on a shown window of the program under test, as the shell
// does when a file is dragged onto a window that accepts files: a
// WM_DROPFILES message whose DROPFILES block holds the one path, dropped at
// the middle of the window's client area. Exit status 1 when no window has
// the caption, 3 when the block cannot be handed over.
// Usage: drop_file.exe CAPTION PATH
#include <windows.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The block: its header, then the wide path and the empty name that ends
// the list.
std::vector<char> DropFilesBlock(const std::wstring& path, POINT where) {
  std::vector<char> block(sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t), '\0');
  DROPFILES header{};
  header.pFiles = sizeof(DROPFILES);
  header.pt = where;
  header.fNC = FALSE;
  header.fWide = TRUE;
  std::memcpy(block.data(), &header, sizeof header);
  std::memcpy(block.data() + sizeof header, path.c_str(), path.size() * sizeof(wchar_t));
  return block;
}

// A memory handle is only good in the process that made it, and a posted
// message carries none across. The block is written into the window's
// process instead and handed over as fixed memory, which a fixed memory
// handle is: the address itself, which the receiver's GlobalLock gives
// back as it stands.
void* HandedOver(HWND window, const std::vector<char>& block) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  const HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
  if (process == nullptr) return nullptr;
  void* remote = VirtualAllocEx(process, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (remote != nullptr && !WriteProcessMemory(process, remote, block.data(), block.size(), nullptr)) remote = nullptr;
  CloseHandle(process);
  return remote;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  const HWND window = FindWindowW(nullptr, argv[1]);
  if (window == nullptr || !IsWindowVisible(window)) return 1;
  RECT client;
  GetClientRect(window, &client);
  void* block = HandedOver(window, DropFilesBlock(argv[2], POINT{client.right / 2, client.bottom / 2}));
  if (block == nullptr) return 3;
  return PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0) ? 0 : 3;
}
