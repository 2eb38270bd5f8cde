/*
 * Adds a pane with a caption and a picture to the system's file dialog. The constructor builds the
 * pane's template in memory, and Attach hands it to the dialog together with Hook and this object.
 * When the selection changes, Hook calls ShowFile, which loads the picture and invalidates its
 * box; the system then asks for the drawing through WM_DRAWITEM, which ends in Draw. The object
 * must outlive the dialog, which holds both its template and its address.
 */
#include "TPicturePreview.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>

#include "PictureReader.h"
#include "Utf8Program.h"

namespace {

// The system dialog places its own controls where the template's control
// of this identifier stands, and moves the controls right of it along.
constexpr WORD kStandardControls = 0x045f;  // stc32
constexpr WORD kCaption = 0x1001;
constexpr WORD kPicture = 0x1002;
constexpr WORD kStaticClass = 0x0082;
constexpr short kGap = 6;
constexpr short kCaptionHeight = 10;

// A dialog template in memory: the header, then each control, each field
// at the alignment the system reads it at.
class DialogTemplate {
 public:
  // Writes the fields in the fixed order the system reads them. The count in `controls` must equal
  // the number of Control calls that follow, as the system reads that many entries.
  DialogTemplate(DWORD style, short width, short height, WORD controls) {
    Dword(style);
    Dword(0);
    Word(controls);
    for (short value : {short{0}, short{0}, width, height}) Word(static_cast<WORD>(value));
    Word(0);  // no menu
    Word(0);  // the dialog class
    Word(0);  // no title
  }

  // Each entry must start on a multiple of 4 bytes. The header takes 24; a first entry with empty
  // text takes 26 and ends at 50, so the second is padded to start at 52.
  void Control(DWORD style, short left, short top, short width, short height, WORD id, const wchar_t* text) {
    while (bytes_.size() % 4 != 0) bytes_.push_back(0);
    Dword(style);
    Dword(0);
    for (short value : {left, top, width, height}) Word(static_cast<WORD>(value));
    Word(id);
    // This marker says that the class follows as a number instead of a name.
    Word(0xFFFF);
    Word(kStaticClass);
    for (const wchar_t* c = text; *c != L'\0'; ++c) Word(static_cast<WORD>(*c));
    Word(0);
    Word(0);  // no creation data
  }

  // The caller owns the returned block and must free it with GlobalFree; it is null when memory
  // runs out.
  HGLOBAL Copy() const {
    const HGLOBAL memory = GlobalAlloc(GMEM_FIXED, bytes_.size());
    if (memory != nullptr) std::memcpy(memory, bytes_.data(), bytes_.size());
    return memory;
  }

 private:
  void Word(WORD value) {
    // Low byte first, the order in which the system reads words: 0x045f is stored as 5f, 04.
    bytes_.push_back(static_cast<std::uint8_t>(value));
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
  }
  void Dword(DWORD value) {
    Word(static_cast<WORD>(value));
    Word(static_cast<WORD>(value >> 16));
  }

  std::vector<std::uint8_t> bytes_;
};

}  // namespace

TPicturePreview::TPicturePreview() {
  // The last argument is the number of Control calls below and must change with them.
  DialogTemplate pane(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | DS_3DLOOK | DS_CONTROL, 4 + kGap + kSide,
                      kCaptionHeight + kSide + 4, 3);
  // As tall as the pane, so that the pane stays beside the controls, not below.
  pane.Control(WS_CHILD, 0, 0, 4, kCaptionHeight + kSide + 4, kStandardControls, L"");
  pane.Control(WS_CHILD | WS_VISIBLE | SS_CENTER, 4 + kGap, 2, kSide, kCaptionHeight, kCaption, L"(None)");
  pane.Control(WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 4 + kGap, 2 + kCaptionHeight, kSide, kSide, kPicture, L"");
  template_ = pane.Copy();
}

TPicturePreview::~TPicturePreview() {
  if (template_ != nullptr) GlobalFree(template_);
}

void TPicturePreview::Attach(OPENFILENAMEW& settings) {
  if (template_ == nullptr) return;  // no memory for it: the dialog runs without
  settings.Flags |= OFN_ENABLEHOOK | OFN_ENABLETEMPLATEHANDLE;
  // With OFN_ENABLETEMPLATEHANDLE this field carries the template's memory, not a module.
  settings.hInstance = static_cast<HINSTANCE>(template_);
  settings.lpfnHook = &TPicturePreview::Hook;
  settings.lCustData = reinterpret_cast<LPARAM>(this);
}

// Fits a picture into an area with its proportions kept. One that fits grows by a whole factor:
// 30x20 in 100x100 gets min(3, 5) = 3 and becomes 90x60. A larger one shrinks by a fraction:
// 200x50 becomes 100x25. An empty picture or area gives 0x0.
SIZE TPicturePreview::DisplayedSize(SIZE picture, SIZE area) {
  if (picture.cx <= 0 || picture.cy <= 0 || area.cx <= 0 || area.cy <= 0) return SIZE{0, 0};
  if (picture.cx <= area.cx && picture.cy <= area.cy) {
    const LONG factor = std::min(area.cx / picture.cx, area.cy / picture.cy);
    return SIZE{picture.cx * factor, picture.cy * factor};
  }
  const double scale = std::min(static_cast<double>(area.cx) / static_cast<double>(picture.cx),
                                static_cast<double>(area.cy) / static_cast<double>(picture.cy));
  const auto reduced = [scale](LONG length) {
    // Keeps a thin picture visible: 1000x2 in 100x100 has a scale of 0.1, and its height of 0.2
    // would otherwise fall to 0.
    return std::max(LONG{1}, static_cast<LONG>(std::floor(static_cast<double>(length) * scale)));
  };
  return SIZE{reduced(picture.cx), reduced(picture.cy)};
}

UINT_PTR CALLBACK TPicturePreview::Hook(HWND pane, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const auto* settings = reinterpret_cast<const OPENFILENAMEW*>(lParam);
    // Hook is static, so the object's address is kept in the pane for the messages that follow;
    // those that come before this one find null and are left to the dialog.
    SetWindowLongPtrW(pane, GWLP_USERDATA, settings->lCustData);
    return 0;
  }
  auto* preview = reinterpret_cast<TPicturePreview*>(GetWindowLongPtrW(pane, GWLP_USERDATA));
  if (preview == nullptr) return 0;
  if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_SELCHANGE) {
    wchar_t path[MAX_PATH * 4] = {};
    // The pane is a child of the actual file dialog, and it is the parent that answers for the
    // selected path. A result of zero or less is treated as no selection.
    const LRESULT length = SendMessageW(GetParent(pane), CDM_GETFILEPATH, MAX_PATH * 4, reinterpret_cast<LPARAM>(path));
    preview->ShowFile(pane, length > 0 ? std::wstring(path) : std::wstring());
  } else if (message == WM_DRAWITEM) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (item->CtlID == kPicture) {
      preview->Draw(*item);
      return TRUE;
    }
  }
  return 0;
}

void TPicturePreview::ShowFile(HWND pane, const std::wstring& path) {
  std::wstring caption = L"(None)";
  // Emptied before loading, so a file that fails to load does not leave the previous picture
  // beside the caption "(None)".
  picture_ = {};
  if (!path.empty()) {
    try {
      tessaro::FittedPicture fitted =
          tessaro::LoadFittedPicture(tessaro::Utf8FromWide(path), kReadSide, tessaro::PictureFormats::BmpOnly);
      if (!fitted.picture.Empty()) {
        caption = L"(" + std::to_wstring(fitted.size.width) + L"x" + std::to_wstring(fitted.size.height) + L")";
        picture_ = std::move(fitted.picture);
      }
    } catch (const std::exception&) {
      // A file that the import would refuse has no preview; the import
      // itself says why when the user picks it.
    }
  }
  SetDlgItemTextW(pane, kCaption, caption.c_str());
  InvalidateRect(GetDlgItem(pane, kPicture), nullptr, TRUE);
}

void TPicturePreview::Draw(const DRAWITEMSTRUCT& item) const {
  RECT area = item.rcItem;
  FillRect(item.hDC, &area, GetSysColorBrush(COLOR_BTNFACE));
  // BF_ADJUST shrinks the area to the inside of the edge, so the picture is fitted and centred
  // there without covering the frame.
  DrawEdge(item.hDC, &area, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  if (picture_.Empty()) return;
  const SIZE shown = DisplayedSize(SIZE{picture_.Width(), picture_.Height()},
                                   SIZE{area.right - area.left, area.bottom - area.top});
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(picture_.Width()) * static_cast<std::size_t>(picture_.Height()));
  // Copies the rows from the top down without gaps, matching the negative height below; the mask
  // clears the unused top byte.
  for (int y = 0; y < picture_.Height(); ++y)
    for (const tessaro::TColor colour : picture_.Row(y, 0, picture_.Width())) pixels.push_back(colour & 0xFFFFFFu);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture_.Width();
  info.bmiHeader.biHeight = -picture_.Height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetStretchBltMode(item.hDC, COLORONCOLOR);
  // Half of the space left over goes before the picture: an area starting at 1 and 98 wide puts a
  // picture 60 wide at 1 + 38 / 2 = 20.
  StretchDIBits(item.hDC, area.left + (area.right - area.left - shown.cx) / 2,
                area.top + (area.bottom - area.top - shown.cy) / 2, shown.cx, shown.cy, 0, 0, picture_.Width(),
                picture_.Height(), pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}
