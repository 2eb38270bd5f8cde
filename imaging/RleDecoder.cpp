#include "RleDecoder.h"

#include <algorithm>

namespace tessaro::bmp {
namespace {

// Escape codes that follow a zero count byte.
constexpr std::uint8_t kEndOfLine = 0;
constexpr std::uint8_t kEndOfBitmap = 1;
constexpr std::uint8_t kDelta = 2;

class RunLengthWriter {
 public:
  RunLengthWriter(const PixelLayout& layout, const PixelDecoder& decoder, const AxisSampler& columns,
                  const AxisSampler& rows, TBitmap& out)
      : layout_(layout), decoder_(decoder), columns_(columns), rows_(rows), out_(out) {
    SelectRow();
  }

  bool Finished() const { return storedRow_ >= layout_.height; }

  // Stores `count` pixels; `indexAt(i)` gives the colour index of the i-th.
  // Only the sampled columns that the run covers are visited, and runs past
  // the row's end are clipped, so a run costs at most as many steps as
  // columns are kept however wide the picture is.
  template <typename IndexAt>
  void Emit(unsigned count, IndexAt indexAt) {
    if (destRow_ && x_ < layout_.width) {
      const std::uint64_t end = std::min<std::uint64_t>(x_ + count, layout_.width);
      for (int column = columns_.FirstDestFrom(x_); column < columns_.DestLength(); ++column) {
        const std::uint64_t x = columns_.SourceOf(static_cast<std::uint64_t>(column));
        if (x >= end) break;
        out_.SetPixel(column, *destRow_, decoder_.FromIndex(indexAt(static_cast<unsigned>(x - x_))));
      }
    }
    x_ += count;
  }

  void EndOfLine() {
    x_ = 0;
    ++storedRow_;
    SelectRow();
  }

  void Delta(unsigned right, unsigned down) {
    x_ += right;
    storedRow_ += down;
    SelectRow();
  }

 private:
  void SelectRow() {
    destRow_.reset();
    if (Finished()) return;
    // Run-length pictures are stored bottom-up.
    destRow_ = rows_.DestOf(layout_.height - 1 - storedRow_);
  }

  const PixelLayout& layout_;
  const PixelDecoder& decoder_;
  const AxisSampler& columns_;
  const AxisSampler& rows_;
  TBitmap& out_;
  std::uint64_t x_ = 0;
  std::uint64_t storedRow_ = 0;
  std::optional<int> destRow_;
};

unsigned Nibble(std::uint8_t byte, unsigned i) { return i % 2 == 0 ? byte >> 4 : byte & 0x0F; }

// An absolute run: `count` pixels stored as they are, padded to a 16-bit word.
void AbsoluteRun(ByteCursor& data, unsigned count, bool fourBit, RunLengthWriter& writer) {
  const unsigned bytes = fourBit ? (count + 1) / 2 : count;
  std::array<std::uint8_t, 256> run{};
  data.Read(std::span(run.data(), bytes));
  if (fourBit) {
    writer.Emit(count, [&](unsigned i) { return Nibble(run[i / 2], i); });
  } else {
    writer.Emit(count, [&](unsigned i) { return unsigned{run[i]}; });
  }
  if (bytes % 2 != 0 && !data.AtEnd()) data.Skip(1);
}

}  // namespace

void DecodeRunLength(ByteCursor& data, const PixelLayout& layout, const PixelDecoder& decoder,
                     const AxisSampler& columns, const AxisSampler& rows, TBitmap& out) {
  const bool fourBit = layout.compression == kRle4;
  RunLengthWriter writer(layout, decoder, columns, rows, out);
  // Every command consumes at least two bytes and touches at most 255
  // pixels, so the work is bounded by the data's length.
  while (!writer.Finished() && data.Remaining() >= 2) {
    const std::uint8_t count = data.ReadU8();
    const std::uint8_t value = data.ReadU8();
    if (count > 0) {
      if (fourBit) {
        writer.Emit(count, [&](unsigned i) { return Nibble(value, i); });
      } else {
        writer.Emit(count, [&](unsigned) { return unsigned{value}; });
      }
    } else if (value == kEndOfLine) {
      writer.EndOfLine();
    } else if (value == kEndOfBitmap) {
      return;
    } else if (value == kDelta) {
      if (data.Remaining() < 2) return;
      const std::uint8_t right = data.ReadU8();
      const std::uint8_t down = data.ReadU8();
      writer.Delta(right, down);
    } else {
      const unsigned bytes = fourBit ? (value + 1u) / 2u : value;
      if (data.Remaining() < bytes) return;
      AbsoluteRun(data, value, fourBit, writer);
    }
  }
}

}  // namespace tessaro::bmp
