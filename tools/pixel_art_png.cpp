// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/pixel_art_png.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "tools/png_assets.h"
#include "tools/text_lines.h"
#include "tools/tool_error.h"

namespace tileeng::datatool {

namespace {

// The PNG text chunk that carries the source.
constexpr const char* kSourceKeyword = "Pixel art";
// Lies below the palette indices 0 to 255, so one int can hold either a colour or clear.
constexpr int kClear = -1;
// Legend characters for colours a text does not have yet, in the order they are taken; '.' is
// kept for clear.
constexpr std::string_view kFreshSymbols =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!$%&*+-/:;<=>?@^_`|~()[]{},'\"\\";

// What each pixel shows: a palette index, or kClear.
std::array<int, kTilePixels> Values(const ImageSource& image) {
  std::array<int, kTilePixels> values{};
  // The clear flag decides first; the index stored under a clear pixel is ignored.
  for (int i = 0; i < kTilePixels; ++i) values[i] = image.clear[i] ? kClear : image.pixels[i];
  return values;
}

std::string LegendText(char symbol, int value) {
  return "legend: " + std::string(1, symbol) + " " + (value == kClear ? "clear" : std::to_string(value));
}

// A source's lines with what each is: a legend entry, picture row `row`, or neither.
struct SourceShape {
  std::vector<SourceLine> lines;
  std::vector<int> rowOfLine;  // -1 for a line that is no picture row
  std::vector<std::pair<char, int>> legend;
  size_t afterLegend = 0;  // the index of the line after the last legend line
};

// Relies on a text that ParseImageSource has accepted, as any line that is not empty, a comment or
// a legend entry is counted as the next picture row. The caller uses these row numbers to index
// arrays of 16.
SourceShape ShapeOf(const std::filesystem::path& file, std::string_view text) {
  SourceShape shape;
  shape.lines = AllLines(text);
  int row = 0;
  for (size_t i = 0; i < shape.lines.size(); ++i) {
    const SourceLine& line = shape.lines[i];
    // Every line gets an entry, so lines and rowOfLine share their indices; only a picture row
    // replaces the -1.
    shape.rowOfLine.push_back(-1);
    if (line.text.empty() || line.text.front() == '#') continue;
    if (std::optional<LegendLine> entry = ParseLegendLine(file, line)) {
      const std::optional<long> index = ParseDecimal(entry->value);
      // A legend value that is not a number is taken as clear.
      shape.legend.emplace_back(entry->symbol, index ? static_cast<int>(*index) : kClear);
      // Each legend line moves this on, so it ends after the last one: with legend lines at
      // indices 0 to 2 it is 3. Without a legend line it stays 0.
      shape.afterLegend = i + 1;
    } else {
      shape.rowOfLine.back() = row++;
    }
  }
  return shape;
}

// Finds the character for a value, or gives it a new one. A new pair goes into both lists: into
// `legend` so that the next pixel of that value finds it and the character is not taken twice,
// into `added` so that the caller can write just the new lines.
char SymbolFor(std::vector<std::pair<char, int>>& legend, std::vector<std::pair<char, int>>& added, int value,
               const std::filesystem::path& file) {
  for (const auto& [symbol, shown] : legend)
    if (shown == value) return symbol;
  auto used = [&](char c) {
    return std::any_of(legend.begin(), legend.end(), [c](const auto& entry) { return entry.first == c; });
  };
  char symbol = 0;
  // Clear takes '.' if the legend has not used it for something else; otherwise it gets a fresh
  // character as a colour does.
  if (value == kClear && !used('.')) {
    symbol = '.';
  } else {
    // With a and c already in the legend, b is taken.
    auto free = std::find_if(kFreshSymbols.begin(), kFreshSymbols.end(), [&](char c) { return !used(c); });
    if (free == kFreshSymbols.end())
      FailIn(file,
             "more colours than the " + std::to_string(kFreshSymbols.size()) + " characters a legend can give them");
    symbol = *free;
  }
  legend.emplace_back(symbol, value);
  added.emplace_back(symbol, value);
  return symbol;
}

}  // namespace

ImageSource ImageFromPng(const std::filesystem::path& file, const PngImage& png, const DacPalette& palette,
                         ColourMatch match, bool heroPicture, bool offerNearest) {
  // Comes first because the loops below run over a fixed 16 x 16 pixels.
  if (png.width != kTileSize || png.height != kTileSize)
    FailIn(file,
           "the image is " + std::to_string(png.width) + " x " + std::to_string(png.height) + ", it must be 16 x 16");
  ImageSource image;
  // An empty alpha list means a fully opaque image and skips this check.
  for (size_t at = 0; at < png.alpha.size(); ++at) {
    const uint8_t alpha = png.alpha[at];
    // Alpha 0 passes only for a hero picture. A value between, such as 128, is refused in both
    // cases, since the text can show a pixel only as a colour or as clear.
    if (alpha == 255 || (alpha == 0 && heroPicture)) continue;
    FailIn(file, "the pixel at x " + std::to_string(at % kTileSize) + ", y " + std::to_string(at / kTileSize) +
                     " is not opaque (alpha " + std::to_string(alpha) + "): " +
                     (heroPicture ? "a pixel of a hero picture is opaque or, clear, fully transparent"
                                  : "only hero pictures have clear pixels"));
  }
  const std::vector<uint8_t> indices = MatchColours(file, png, palette, match, offerNearest);
  for (int i = 0; i < kTilePixels; ++i) {
    image.clear[i] = !png.alpha.empty() && png.alpha[i] == 0;
    // A clear pixel gets index 0 whatever colour the PNG holds under it, so equal pictures give
    // equal images.
    image.pixels[i] = image.clear[i] ? uint8_t{0} : indices[i];
  }
  return image;
}

PngImage PixelArtPng(const std::filesystem::path& file, std::string_view text, const DacPalette& palette) {
  const ImageSource image = ParseImageSource(file, text, true);
  // Marks the indices that visible pixels use, to find one that can stand for clear.
  std::array<bool, 256> drawn{};
  bool anyClear = false;
  for (int i = 0; i < kTilePixels; ++i) {
    anyClear = anyClear || image.clear[i];
    if (!image.clear[i]) drawn[image.pixels[i]] = true;
  }
  std::vector<uint8_t> pixels(image.pixels.begin(), image.pixels.end());
  // Stays empty when no pixel is clear, which ImageFromPng reads as opaque throughout.
  std::vector<uint8_t> alpha;
  if (anyClear) {
    // With at least one pixel clear, at most 255 indices are drawn: the highest free one shows clear.
    int free = 255;
    while (drawn[free]) --free;
    alpha.assign(kTilePixels, 255);
    for (int i = 0; i < kTilePixels; ++i) {
      // Visible pixels keep their index and alpha 255. If the picture draws with 255 but not 254,
      // its clear pixels get index 254.
      if (!image.clear[i]) continue;
      pixels[i] = static_cast<uint8_t>(free);
      alpha[i] = 0;
    }
  }
  PngImage png = IndexedPng(kTileSize, kTileSize, pixels, palette);
  png.alpha = std::move(alpha);
  // Carries the source along unchanged; PixelArtText looks it up by the same keyword.
  png.texts.emplace_back(kSourceKeyword, std::string(text));
  return png;
}

// Works in two steps. It first builds all 16 rows from the pixels, keeping an old character
// wherever it still shows the right value, and then copies the stored text with only the differing
// rows replaced. Without a usable stored text the shape stays empty, and the legend and rows are
// made from nothing.
std::string PixelArtText(const std::filesystem::path& file, const PngImage& png, const DacPalette& palette,
                         ColourMatch match) {
  const std::array<int, kTilePixels> values = Values(ImageFromPng(file, png, palette, match, true));
  std::optional<std::string> stored;
  // Should several chunks have the keyword, the last one counts.
  for (const auto& [keyword, text] : png.texts)
    if (keyword == kSourceKeyword) stored = text;
  SourceShape shape;
  if (stored) {
    // Kept only while it is still a picture of 16 rows of 16 legend characters.
    try {
      // Called for its exception only, the image is dropped. It must run before ShapeOf, whose
      // rows are used below as 16 strings of 16 characters without further checks.
      ParseImageSource(file, *stored, true);
      shape = ShapeOf(file, *stored);
    } catch (const ToolError&) {
      // An empty shape sends a text that no longer parses down the same path as a PNG without one.
      shape = SourceShape{};
    }
  }
  // `legend` is a copy that SymbolFor extends, while shape.legend keeps only the stored entries
  // that shownBy answers from.
  std::vector<std::pair<char, int>> legend = shape.legend, added;
  auto shownBy = [&](char symbol) -> std::optional<int> {
    for (const auto& [c, value] : shape.legend)
      if (c == symbol) return value;
    return std::nullopt;
  };
  std::array<std::string, kTileSize> rows;
  std::array<std::string, kTileSize> oldRows;
  for (size_t i = 0; i < shape.lines.size(); ++i)
    if (shape.rowOfLine[i] >= 0) oldRows[shape.rowOfLine[i]] = shape.lines[i].text;
  for (int y = 0; y < kTileSize; ++y) {
    for (int x = 0; x < kTileSize; ++x) {
      const int value = values[y * kTileSize + x];
      // Without a stored text the old rows are empty, and the null character makes the next line
      // ask SymbolFor.
      const char old = oldRows[y].empty() ? '\0' : oldRows[y][x];
      // Keeping the old character matters when two of them show one value. With a and b both
      // standing for 5, an unchanged b stays b, where SymbolFor would return a and alter the row.
      rows[y] += old && shownBy(old) == value ? old : SymbolFor(legend, added, value, file);
    }
  }
  std::string text;
  if (shape.lines.empty()) {
    // `added` is in the order in which the values first appear, reading the picture row by row.
    for (const auto& [symbol, value] : added) text += LegendText(symbol, value) + "\n";
    for (const std::string& row : rows) text += row + "\n";
    return text;
  }
  // The stored text line by line, in its own line ends, with the rows redrawn.
  const std::string_view source = *stored;
  size_t at = 0;
  for (size_t i = 0; i < shape.lines.size(); ++i) {
    const size_t end = source.find('\n', at);
    // The piece includes its line feed; a last line without one runs to the end of the text. `at`
    // has to advance once for each entry of shape.lines, or the row numbers would be applied to
    // the wrong lines.
    const std::string_view original = source.substr(at, end == std::string_view::npos ? end : end - at + 1);
    at = end == std::string_view::npos ? source.size() : end + 1;
    const std::string lineEnd = original.ends_with("\r\n") ? "\r\n" : original.ends_with("\n") ? "\n" : "";
    // New entries go in front of the line that follows the legend, in that line's own line end. If
    // it has none, a line feed is still added, because the line itself comes after them.
    if (i == shape.afterLegend)
      for (const auto& [symbol, value] : added) text += LegendText(symbol, value) + (lineEnd.empty() ? "\n" : lineEnd);
    const int row = shape.rowOfLine[i];
    // A row whose characters did not change is copied as it was, like comments, blank lines and
    // legend lines. A changed row takes the new characters and the old line end.
    text += row >= 0 && rows[row] != oldRows[row] ? rows[row] + lineEnd : std::string(original);
  }
  return text;
}

}  // namespace tileeng::datatool
