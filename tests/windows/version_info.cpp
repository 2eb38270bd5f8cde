// Prints what Windows reads from a program's resources: its version block
// (the fixed file and product versions, the file type and flags, the
// translation and every string of U.S. English in code page 1252) and the
// size and colours of each image of its icon MAINICON, one fact a line.
// Usage: version_info.exe PROGRAM
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Utf8(const wchar_t* wide) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
  if (size > 1) WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
  return text;
}

void PrintVersionBlock(const wchar_t* program) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(program, &ignored);
  if (size == 0) {
    std::printf("no version block\n");
    return;
  }
  std::vector<unsigned char> block(size);
  GetFileVersionInfoW(program, 0, size, block.data());
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed != nullptr) {
    std::printf("file version %u.%u.%u.%u\n", HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS));
    std::printf("product version %u.%u.%u.%u\n", HIWORD(fixed->dwProductVersionMS),
                LOWORD(fixed->dwProductVersionMS), HIWORD(fixed->dwProductVersionLS),
                LOWORD(fixed->dwProductVersionLS));
    std::printf("file type %lu, flags %lu\n", fixed->dwFileType, fixed->dwFileFlags & fixed->dwFileFlagsMask);
  }
  WORD* translation = nullptr;
  if (VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length) &&
      length >= 4)
    std::printf("translation %04x %u\n", translation[0], translation[1]);
  for (const wchar_t* name : {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName", L"LegalTrademarks",
                              L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040904E4\\") + name;
    wchar_t* value = nullptr;
    if (VerQueryValueW(block.data(), key.c_str(), reinterpret_cast<void**>(&value), &length))
      std::printf("%s \"%s\"\n", Utf8(name).c_str(), length > 0 && value != nullptr ? Utf8(value).c_str() : "");
    else
      std::printf("%s missing\n", Utf8(name).c_str());
  }
}

#pragma pack(push, 2)
struct IconDirectoryEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitsPerPixel;
  DWORD bytes;
  WORD id;
};
struct IconDirectory {
  WORD reserved, type, count;
  IconDirectoryEntry entries[1];
};
#pragma pack(pop)

void PrintIcon(const wchar_t* program) {
  const HMODULE module = LoadLibraryExW(program, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  const HRSRC found = module != nullptr ? FindResourceW(module, L"MAINICON", MAKEINTRESOURCEW(14)) : nullptr;
  if (found == nullptr) {
    std::printf("no icon MAINICON\n");
    return;
  }
  const auto* directory = static_cast<const IconDirectory*>(LockResource(LoadResource(module, found)));
  for (WORD index = 0; index < directory->count; ++index) {
    const IconDirectoryEntry& entry = directory->entries[index];
    std::printf("icon %ux%u, %u bits per pixel\n", entry.width == 0 ? 256u : entry.width,
                entry.height == 0 ? 256u : entry.height, static_cast<unsigned>(entry.bitsPerPixel));
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  PrintVersionBlock(argv[1]);
  PrintIcon(argv[1]);
  return 0;
}
