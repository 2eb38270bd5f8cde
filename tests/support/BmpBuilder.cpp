#include "BmpBuilder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace tessaro::testing {
namespace {

void Put16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(Bytes& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

unsigned IndexIn(const std::vector<TColor>& table, TColor colour) {
  const auto found = std::find(table.begin(), table.end(), colour);
  if (found == table.end()) throw std::invalid_argument("colour missing from the table");
  return static_cast<unsigned>(found - table.begin());
}

}  // namespace

Bytes BuildBmp(const BmpFields& f) {
  Bytes tail;
  if (f.headerSize == 12) {
    Put16(tail, static_cast<std::uint32_t>(f.width));
    Put16(tail, static_cast<std::uint32_t>(f.height));
    Put16(tail, f.planes);
    Put16(tail, f.bitsPerPixel);
  } else {
    // Bytes of the header after its size field; a too-short size still gets
    // the 36 bytes of an info header, which the reader must refuse.
    const std::size_t headerRest = f.headerSize >= 4 ? f.headerSize - 4 : 0;
    Put32(tail, static_cast<std::uint32_t>(f.width));
    Put32(tail, static_cast<std::uint32_t>(f.height));
    Put16(tail, f.planes);
    Put16(tail, f.bitsPerPixel);
    Put32(tail, f.compression);
    Put32(tail, f.imageSize.value_or(static_cast<std::uint32_t>(f.pixels.size())));
    Put32(tail, 0);
    Put32(tail, 0);
    Put32(tail, f.coloursUsed);
    Put32(tail, 0);
    for (std::uint32_t mask : f.headerMasks) {
      if (tail.size() + 4 > headerRest) break;
      Put32(tail, mask);
    }
    while (tail.size() < headerRest) tail.push_back(0);
  }
  for (std::uint32_t mask : f.masksAfterHeader) Put32(tail, mask);
  for (TColor colour : f.colourTable) {
    tail.push_back(BlueOf(colour));
    tail.push_back(GreenOf(colour));
    tail.push_back(RedOf(colour));
    if (f.headerSize != 12) tail.push_back(0);
  }
  tail.insert(tail.end(), f.gap.begin(), f.gap.end());
  const auto headersEnd = static_cast<std::uint32_t>(14 + 4 + tail.size());

  Bytes out{'B', 'M'};
  Put32(out, static_cast<std::uint32_t>(headersEnd + f.pixels.size()));
  Put32(out, 0);
  Put32(out, f.dataOffset.value_or(headersEnd));
  Put32(out, f.headerSize);
  out.insert(out.end(), tail.begin(), tail.end());
  out.insert(out.end(), f.pixels.begin(), f.pixels.end());
  return out;
}

Bytes EncodeRows(const TBitmap& picture, std::uint16_t bits, const std::vector<TColor>& table, bool topDown) {
  const std::size_t stride = (static_cast<std::size_t>(picture.Width()) * bits + 31) / 32 * 4;
  Bytes out;
  for (int i = 0; i < picture.Height(); ++i) {
    const int y = topDown ? i : picture.Height() - 1 - i;
    Bytes row(stride, 0);
    for (int x = 0; x < picture.Width(); ++x) {
      const TColor c = picture.Pixel(x, y);
      const auto bitOffset = static_cast<std::size_t>(x) * bits;
      std::uint8_t* p = row.data() + bitOffset / 8;
      switch (bits) {
        case 1:
        case 4:
        case 8:
          p[0] = static_cast<std::uint8_t>(p[0] | IndexIn(table, c) << (8 - bits - bitOffset % 8));
          break;
        case 16: {
          const unsigned v = ((RedOf(c) >> 3u) << 10) | ((GreenOf(c) >> 3u) << 5) | (BlueOf(c) >> 3u);
          p[0] = static_cast<std::uint8_t>(v);
          p[1] = static_cast<std::uint8_t>(v >> 8);
          break;
        }
        default:
          p[0] = BlueOf(c);
          p[1] = GreenOf(c);
          p[2] = RedOf(c);
          break;
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

Bytes UncompressedBmp(const TBitmap& picture, std::uint16_t bits, const std::vector<TColor>& table, bool topDown,
                      std::uint32_t headerSize) {
  BmpFields f;
  f.headerSize = headerSize;
  f.width = picture.Width();
  f.height = topDown ? -picture.Height() : picture.Height();
  f.bitsPerPixel = bits;
  f.colourTable = table;
  if (bits <= 8) {
    f.colourTable.resize(std::size_t{1} << bits, clBlack);
  }
  f.pixels = EncodeRows(picture, bits, table, topDown);
  return BuildBmp(f);
}

Bytes ShortTableBmp(const TBitmap& picture, const std::vector<TColor>& table, std::uint32_t headerSize) {
  BmpFields f;
  f.headerSize = headerSize;
  f.width = picture.Width();
  f.height = picture.Height();
  f.bitsPerPixel = 8;
  f.colourTable = table;
  f.pixels = EncodeRows(picture, 8, table);
  return BuildBmp(f);
}

TBitmap TableSweep(int entries, int width, int height) {
  TBitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int entry = (y * width + x) % entries;
      picture.SetPixel(x, y, RGBColour(static_cast<std::uint8_t>(entry), 0x80, static_cast<std::uint8_t>(255 - entry)));
    }
  return picture;
}

// An absolute run: `count` indices as they are, padded to a 16-bit word.
static void PutAbsoluteRun(Bytes& out, const std::vector<std::uint8_t>& row, std::size_t from, std::size_t count,
                           bool fourBit) {
  out.push_back(0);
  out.push_back(static_cast<std::uint8_t>(count));
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < count; i += fourBit ? 2 : 1, ++bytes) {
    const std::uint8_t high = row[from + i];
    const std::uint8_t low = fourBit && i + 1 < count ? row[from + i + 1] : 0;
    out.push_back(fourBit ? static_cast<std::uint8_t>(high << 4 | low) : high);
  }
  if (bytes % 2 != 0) out.push_back(0);  // absolute runs end on a 16-bit word
}

Bytes EncodeRunLength(const std::vector<std::vector<std::uint8_t>>& rowsTopDown, bool fourBit) {
  Bytes out;
  for (auto row = rowsTopDown.rbegin(); row != rowsTopDown.rend(); ++row) {
    std::size_t x = 0;
    while (x < row->size()) {
      std::size_t same = 1;
      while (x + same < row->size() && same < 255 && (*row)[x + same] == (*row)[x]) ++same;
      std::size_t distinct = 1;
      while (x + distinct < row->size() && distinct < 255 && (*row)[x + distinct] != (*row)[x + distinct - 1])
        ++distinct;
      if ((*row)[x] == 0 && same >= 2) {
        out.insert(out.end(), {0, 2, static_cast<std::uint8_t>(same), 0});
        x += same;
      } else if (same == 1 && distinct >= 3) {
        PutAbsoluteRun(out, *row, x, distinct, fourBit);
        x += distinct;
      } else {
        out.push_back(static_cast<std::uint8_t>(same));
        out.push_back(fourBit ? static_cast<std::uint8_t>((*row)[x] << 4 | (*row)[x]) : (*row)[x]);
        x += same;
      }
    }
    out.push_back(0);
    out.push_back(0);
  }
  out.push_back(0);
  out.push_back(1);
  return out;
}

TBitmap DistinctColours(int width, int height) {
  TBitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.SetPixel(x, y, RGBColour(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0x40));
  return picture;
}

TBitmap TranslucentColours(int width, int height) {
  TBitmap picture = DistinctColours(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const auto alpha = static_cast<std::uint8_t>((y * width + x) * 97 % 256);
      picture.SetPixel(x, y, WithAlpha(picture.Pixel(x, y), alpha));
    }
  return picture;
}

Bytes AlphaMaskBmp(const TBitmap& picture, std::uint32_t headerSize, std::uint32_t compression) {
  BmpFields f;
  f.headerSize = headerSize;
  f.width = picture.Width();
  f.height = picture.Height();
  f.bitsPerPixel = 32;
  f.compression = compression;
  f.headerMasks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
  for (int y = picture.Height() - 1; y >= 0; --y)
    for (int x = 0; x < picture.Width(); ++x) {
      const TColor colour = picture.Pixel(x, y);
      f.pixels.insert(f.pixels.end(), {BlueOf(colour), GreenOf(colour), RedOf(colour), AlphaOf(colour)});
    }
  return BuildBmp(f);
}

std::vector<TColor> ColourTableOf(const TBitmap& picture) {
  std::vector<TColor> table;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      if (std::find(table.begin(), table.end(), picture.Pixel(x, y)) == table.end())
        table.push_back(picture.Pixel(x, y));
  if (table.size() > 256) throw std::invalid_argument("more than 256 colours");
  return table;
}

std::filesystem::path MakeTempFolder(const std::string& stem) {
  std::random_device random;
  for (;;) {
    const auto folder = std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(random()));
    if (std::filesystem::create_directory(folder)) return folder;
  }
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write test file " + path);
}

Bytes ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace tessaro::testing
