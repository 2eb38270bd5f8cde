/*
 * Shows a picture that is created on first request and painted straight from its pixels at the
 * form's scale. Callers draw through Picture() and then call Invalidate, which leads to WM_PAINT
 * and Paint; drawing alone does not refresh the window.
 */
#include "TImage.h"

#include <cstdint>
#include <vector>

namespace {
constexpr const wchar_t* kClassName = L"TImage";
}

TImage::TImage(TWinControl* parent) : TControl(parent) {
  RegisterOwnClass(kClassName, GetSysColorBrush(COLOR_BTNFACE));
  CreateHandle(kClassName, L"", WS_CHILD | WS_VISIBLE, 0);
}

tessaro::TPicture& TImage::Picture() {
  // Bounds must be set before the first call, as a control without them still has size 0 by 0 and
  // the picture would take that.
  if (!picture_) picture_.emplace(Width(), Height());
  return *picture_;
}

void TImage::Invalidate() { InvalidateRect(Handle(), nullptr, TRUE); }

LRESULT TImage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    Paint();
    return 0;
  }
  return TControl::HandleMessage(message, wParam, lParam);
}

void TImage::Paint() {
  PAINTSTRUCT paint;
  // BeginPaint and EndPaint run even with nothing to show, since they mark the area as painted;
  // otherwise WM_PAINT would keep coming.
  const HDC device = BeginPaint(Handle(), &paint);
  if (const tessaro::TBitmap* bitmap = picture_ ? picture_->Bitmap() : nullptr; bitmap != nullptr && !bitmap->Empty()) {
    // A top-down 32-bit bitmap: TColor's 0x00RRGGBB is its blue, green, red
    // and reserved bytes in memory order.
    const int width = bitmap->Width();
    const int height = bitmap->Height();
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
      for (const tessaro::TColor colour : bitmap->Row(y, 0, width)) pixels.push_back(colour & 0xFFFFFFu);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // The negative height says that the first row in memory is the top one; a positive height
    // would show the picture upside down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Each picture pixel becomes a block of device pixels, copied, never
    // blended.
    SetStretchBltMode(device, COLORONCOLOR);
    StretchDIBits(device, 0, 0, Scaled(width), Scaled(height), 0, 0, width, height, pixels.data(), &info,
                  DIB_RGB_COLORS, SRCCOPY);
  }
  EndPaint(Handle(), &paint);
}
