// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Small source trees and game directories for the data tool's tests, and a way to run its
// command line in-process.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "assets/loaders.h"
#include "platform/png_file.h"
#include "support/game_fixture.h"
#include "tools/data_tool_cli.h"
#include "tools/game_files.h"

namespace tileeng::datatool::testing {

using tileeng::testing::TempDir;
using tileeng::testing::WriteBytes;
using tileeng::testing::WriteText;

struct ToolRun {
  int status = 0;
  std::string out;
  std::string err;
};

inline ToolRun RunTool(const std::vector<std::string>& args) {
  std::vector<const char*> argv = {"tileeng-data"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  std::ostringstream out, err;
  ToolRun run;
  run.status = RunDataTool(static_cast<int>(argv.size()), argv.data(), out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// Colour k of the fixture palette: every colour different, and the battle panels' colours
// 0, 15, 25, 27 and 29 those of the generated battle picture.
inline const uint8_t* FixturePanelColour(int k) {
  static const uint8_t kPanel[][4] = {
      {0, 0, 0, 0}, {15, 63, 63, 63}, {25, 20, 20, 22}, {27, 34, 34, 36}, {29, 48, 48, 50}};
  for (const auto& panel : kPanel)
    if (panel[0] == k) return panel + 1;
  return nullptr;
}
inline uint8_t FixtureRed(int k) {
  return FixturePanelColour(k) ? FixturePanelColour(k)[0] : static_cast<uint8_t>(k % 64);
}
inline uint8_t FixtureGreen(int k) {
  return FixturePanelColour(k) ? FixturePanelColour(k)[1] : static_cast<uint8_t>((k / 4) % 64);
}
inline uint8_t FixtureBlue(int k) {
  return FixturePanelColour(k) ? FixturePanelColour(k)[2] : static_cast<uint8_t>((255 - k) % 64);
}

// Line 1 a comment, then colour k on line k + 2.
inline std::string PaletteSourceText() {
  std::string text = "# fixture palette\n";
  for (int k = 0; k < 256; ++k)
    text += std::to_string(k) + " " + std::to_string(FixtureRed(k)) + " " + std::to_string(FixtureGreen(k)) + " " +
            std::to_string(FixtureBlue(k)) + (k % 16 == 0 ? "  # row start\n" : "\n");
  return text;
}

// The colour of the tile in `slot`, and of the hero's block in a hero picture.
inline uint8_t SlotColour(int slot) { return static_cast<uint8_t>(100 + slot); }
inline constexpr uint8_t kCornerColour = 7;  // pixel (0, 0) of every tile

// Line 1 a comment, lines 2 and 3 the legend, rows on lines 4 to 19. A tile is its colour
// with pixel (0, 0) in kCornerColour; a hero picture a 4 x 4 block (x, y 6 to 9) on clear.
inline std::string ImageSourceText(int slot) {
  const bool hero = IsHeroSprite(slot);
  std::string text = "# " + ImageBaseName(slot) + "\n";
  text += hero ? "legend: . clear\n" : "legend: . " + std::to_string(SlotColour(slot)) + "\n";
  text += hero ? "legend: h " + std::to_string(SlotColour(slot)) + "\n"
               : "legend: c " + std::to_string(kCornerColour) + "\n";
  for (int y = 0; y < 16; ++y) {
    std::string row(16, '.');
    if (!hero && y == 0) row[0] = 'c';
    if (hero && y >= 6 && y < 10) row.replace(6, 4, "hhhh");
    text += row + "\n";
  }
  return text;
}

// Grass with a tree at (3, 3), a ring of coast pieces round it and water round that.
inline std::vector<std::string> FixtureMapRows(int rows = 40, int columns = 40) {
  std::vector<std::string> grid;
  for (int r = 1; r <= rows; ++r) {
    std::string row;
    for (int c = 1; c <= columns; ++c) {
      const bool top = r == 2, bottom = r == rows - 1, left = c == 2, right = c == columns - 1;
      if (r == 1 || c == 1 || r == rows || c == columns)
        row += '~';
      else if (top)
        row += left ? 'q' : right ? 'e' : 'w';
      else if (bottom)
        row += left ? 'z' : right ? 'c' : 'x';
      else if (left || right)
        row += left ? 'a' : 'd';
      else
        row += (r == 3 && c == 3) ? 'T' : '.';
    }
    grid.push_back(row);
  }
  return grid;
}

// The header has 13 lines: the first map row is line 14.
inline std::string MapSourceText(const std::vector<std::string>& rows, const std::string& moreLegend = "") {
  std::string text =
      "# fixture map\nlegend: ~ 0\nlegend: . 1\nlegend: T -1\nlegend: q 3\nlegend: w 11\n"
      "legend: e 7\nlegend: a 14\nlegend: d 12\nlegend: z 5\nlegend: x 13\nlegend: c 9\n" +
      moreLegend + "start: 37 36\n";
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// A complete source tree in `dir`: palette, the 39 image sources and a 40 x 40 map.
inline void WriteSources(const std::filesystem::path& dir) {
  WriteText(dir / "palette.txt", PaletteSourceText());
  for (int slot = 0; slot < kImageSlotCount; ++slot)
    if (!IsHeroMask(slot)) WriteText(dir / "images" / (ImageBaseName(slot) + ".txt"), ImageSourceText(slot));
  WriteText(dir / "map.txt", MapSourceText(FixtureMapRows()));
}

inline std::vector<uint8_t> ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The slot of the image file `name`.
inline int SlotOf(std::string_view name) {
  const auto& names = ImageFileNames();
  return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
}

inline uint8_t PixelAt(const PngImage& png, int x, int y) {
  return png.pixels.at(static_cast<size_t>(y) * png.width + x);
}

// A PNG of any kind libpng writes: `rows` holds the packed rows as PNG stores them.
inline std::vector<uint8_t> RawPng(int width, int height, int colourType, int bitDepth,
                                   const std::vector<std::vector<uint8_t>>& rows,
                                   const std::vector<png_color>& palette = {}, std::vector<uint8_t> entryAlpha = {}) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    ADD_FAILURE() << "libpng could not write the test image";
    return {};
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, size_t n) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
        bytes->insert(bytes->end(), data, data + n);
      },
      nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bitDepth, colourType,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!entryAlpha.empty()) png_set_tRNS(png, info, entryAlpha.data(), static_cast<int>(entryAlpha.size()), nullptr);
  png_write_info(png, info);
  for (const auto& row : rows) png_write_row(png, row.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

// The fixture sources built into game().
class BuiltGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteSources(dir_.path() / "src");
    ToolRun run = RunTool({"build", (dir_.path() / "src").string(), game().string()});
    ASSERT_EQ(run.status, 0) << run.err;
  }
  std::filesystem::path game() const { return dir_.path() / "game"; }
  TempDir dir_;
};

}  // namespace tileeng::datatool::testing
