#include "SheetSlicing.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "BmpBuilder.h"
#include "Canvas.h"
#include "ImageError.h"
#include "PngFixture.h"
#include "ScratchFolder.h"
#include "SliceOption.h"
#include "TileConverter.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

TEST(SheetSlicing, ParsesTheGridOrRefusesIt) {
  struct Case {
    const char* text;
    std::optional<SliceGrid> grid;
  };
  const Case cases[] = {
      {"32x32", SliceGrid{32, 32, 0, 0}},
      {"16x8+2", SliceGrid{16, 8, 2, 0}},
      {"16x8+2+1", SliceGrid{16, 8, 2, 1}},
      {"16x8+0+5", SliceGrid{16, 8, 0, 5}},
      {"1x1048576", SliceGrid{1, 1u << 20, 0, 0}},
      {"1x1048577", std::nullopt},
      {"0x8", std::nullopt},
      {"8x0", std::nullopt},
      {"8", std::nullopt},
      {"8x", std::nullopt},
      {"x8", std::nullopt},
      {"8x8+", std::nullopt},
      {"8x8+1+2+3", std::nullopt},
      {"8x8+-1", std::nullopt},
      {"8X8", std::nullopt},
      {" 8x8", std::nullopt},
      {"8x8x8", std::nullopt},
      {"99999999999x8", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto grid = ParseSliceGrid(c.text);
    ASSERT_EQ(grid.has_value(), c.grid.has_value());
    if (!grid) continue;
    EXPECT_EQ(grid->cellWidth, c.grid->cellWidth);
    EXPECT_EQ(grid->cellHeight, c.grid->cellHeight);
    EXPECT_EQ(grid->spacing, c.grid->spacing);
    EXPECT_EQ(grid->margin, c.grid->margin);
  }
}

// Whole cells are counted from the top left; a cell cut short by the right
// or bottom edge is counted apart, and the far margin is no cell at all.
TEST(SheetSlicing, CountsWholeAndPartialCells) {
  struct Case {
    const char* name;
    SliceGrid grid;
    PictureSize size;
    SheetCells cells;
  };
  const Case cases[] = {
      {"exact, no gaps", {8, 4, 0, 0}, {32, 12}, {4, 3, 0}},
      {"spacing and margin on every side", {8, 4, 2, 1}, {1 + 3 * 8 + 2 * 2 + 1, 1 + 2 * 4 + 2 + 1}, {3, 2, 0}},
      {"no margin on the far sides", {8, 4, 2, 1}, {1 + 3 * 8 + 2 * 2, 1 + 2 * 4 + 2}, {3, 2, 0}},
      {"a column cut short", {8, 4, 0, 0}, {30, 8}, {3, 2, 2}},
      {"a row cut short", {8, 4, 0, 0}, {16, 9}, {2, 2, 2}},
      {"both, and the corner", {8, 4, 1, 0}, {20, 12}, {2, 2, 5}},
      {"smaller than one cell", {8, 4, 0, 0}, {7, 4}, {0, 1, 1}},
      {"only margin", {8, 4, 0, 3}, {6, 6}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SheetCells cells = CellsOf(c.grid, c.size);
    EXPECT_EQ(cells.columns, c.cells.columns);
    EXPECT_EQ(cells.rows, c.cells.rows);
    EXPECT_EQ(cells.partial, c.cells.partial);
  }
}

class SheetSlicingFiles : public ::testing::Test {
 protected:
  const testing::ScratchFolder scratch_{"tessaro-slicer"};
  const fs::path folder_ = scratch_.Path();

  static TBitmap Crop(const TBitmap& sheet, int left, int top, int width, int height) {
    TBitmap cell(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) cell.SetPixel(x, y, sheet.Pixel(left + x, top + y));
    return cell;
  }
};

// Every cell of a sheet with spacing and a margin converts exactly as that
// cell cut out into a file of its own: larger and smaller cells than the
// square, BMP and PNG (interlaced too) sheets, at two sizes.
TEST_F(SheetSlicingFiles, EachCellConvertsAsItsCropAlone) {
  struct Case {
    const char* name;
    SliceGrid grid;
    int columns, rows;
    int side;
    int encoding;  // 0 BMP, 1 PNG, 2 interlaced PNG
  };
  const Case cases[] = {
      {"larger cells, BMP", {40, 36, 3, 2}, 3, 2, 32, 0},
      {"smaller cells, PNG", {10, 14, 1, 4}, 4, 3, 16, 1},
      {"mixed, interlaced PNG", {50, 9, 2, 1}, 2, 3, 32, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int cellWidth = static_cast<int>(c.grid.cellWidth), cellHeight = static_cast<int>(c.grid.cellHeight);
    const int spacing = static_cast<int>(c.grid.spacing), margin = static_cast<int>(c.grid.margin);
    // A few pixels past the last cell: a partial column and row.
    const int width = margin + c.columns * (cellWidth + spacing) + margin + 5;
    const int height = margin + c.rows * (cellHeight + spacing) + margin + 3;
    const TBitmap sheet = testing::DistinctColours(width, height);
    const fs::path sheetPath = folder_ / "sheet.img";
    testing::WriteFile(sheetPath.string(), c.encoding == 0 ? testing::UncompressedBmp(sheet, 24)
                                                           : testing::PngOf(sheet, c.encoding == 2));
    ConversionSettings settings;
    settings.side = c.side;
    settings.slice = c.grid;
    TileConverter sliced(settings);
    sliced.Convert(PlanOutputs({sheetPath.string()}, std::nullopt, settings).inputs.at(0));
    EXPECT_EQ(sliced.LastPartialCells(), static_cast<std::uint64_t>(c.columns + c.rows + 1));

    ConversionSettings alone;
    alone.side = c.side;
    TileConverter converter(alone);
    for (int row = 0; row < c.rows; ++row)
      for (int column = 0; column < c.columns; ++column) {
        SCOPED_TRACE(::testing::Message() << "cell " << row << "," << column);
        const TBitmap crop = Crop(sheet, margin + column * (cellWidth + spacing), margin + row * (cellHeight + spacing),
                                  cellWidth, cellHeight);
        const fs::path cropPath = folder_ / "crop.bmp";
        testing::WriteFile(cropPath.string(), testing::UncompressedBmp(crop, 24));
        converter.Convert(PlanOutputs({cropPath.string()}, std::nullopt, alone).inputs.at(0));
        const std::string cell = "sheet_r" + std::to_string(row) + "_c" + std::to_string(column);
        for (const char* tile : {"_rf.bmp", "_lf.bmp"})
          EXPECT_EQ(testing::ReadWholeFile((folder_ / (cell + tile)).string()),
                    testing::ReadWholeFile((folder_ / (std::string("crop") + tile)).string()))
              << tile;
      }
    // Partial cells make no files.
    EXPECT_FALSE(fs::exists(folder_ / ("sheet_r0_c" + std::to_string(c.columns) + "_rf.bmp")));
    EXPECT_FALSE(fs::exists(folder_ / ("sheet_r" + std::to_string(c.rows) + "_c0_rf.bmp")));
    for (const auto& entry : fs::directory_iterator(folder_))
      if (entry.path().filename().string().starts_with("sheet_")) fs::remove(entry.path());
  }
}

TEST_F(SheetSlicingFiles, SheetsWithoutAWholeCellOrWithTooManyAreRefused) {
  const fs::path small = folder_ / "small.bmp";
  testing::WriteFile(small.string(), testing::UncompressedBmp(TBitmap(20, 10), 24));
  const fs::path empty = folder_ / "empty.bmp";
  testing::WriteFile(empty.string(), {});
  const std::pair<fs::path, std::string> cases[] = {
      {small, "no whole 32x32 cell fits the 20x10 picture"},
      {empty, "no whole 32x32 cell fits the 0x0 picture"},
  };
  for (const auto& [path, message] : cases) {
    SCOPED_TRACE(path.filename().string());
    try {
      SliceSheet(path.string(), SliceGrid{32, 32, 0, 0}, 32, PictureFormats::BmpOrPng);
      FAIL() << "sliced";
    } catch (const ImageError& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
  // Refused from the header, before a pixel is read (the files hold none):
  // too many samples kept, or cells that would become too many pixels.
  const auto headerOnly = [this](const std::string& name, std::int32_t side) {
    testing::BmpFields fields;
    fields.width = fields.height = side;
    const fs::path path = folder_ / name;
    testing::WriteFile(path.string(), testing::BuildBmp(fields));
    return path;
  };
  struct TooMany {
    const char* name;
    fs::path sheet;
    int side;
    std::string message;
  };
  const TooMany tooMany[] = {
      {"16.8M samples", headerOnly("samples.bmp", 4097), 32,
       "the sheet has too many cells to slice at once (4097 x 4097)"},
      {"16.7M one-pixel cells at side 32", headerOnly("cells.bmp", 4096), 32,
       "the sheet has too many cells to slice at once (4096 x 4096)"},
      {"4096 cells at side 1024", headerOnly("large.bmp", 64), 1024,
       "the sheet has too many cells to slice at once (64 x 64)"},
  };
  for (const TooMany& c : tooMany) {
    SCOPED_TRACE(c.name);
    try {
      SliceSheet(c.sheet.string(), SliceGrid{1, 1, 0, 0}, c.side, PictureFormats::BmpOrPng);
      FAIL() << "sliced";
    } catch (const ImageError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
  // Within both bounds: 128 x 128 one-pixel cells at side 32 (81M pixels).
  EXPECT_EQ(SliceSheet(headerOnly("fits.bmp", 128).string(), SliceGrid{1, 1, 0, 0}, 32, PictureFormats::BmpOrPng,
                       ReadRules{})
                .cells.size(),
            128u * 128u);
}

}  // namespace
}  // namespace tessaro
