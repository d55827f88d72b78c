// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/palette_match.h"

#include <array>
#include <limits>
#include <map>
#include <string>

#include "tools/colour_scale.h"
#include "tools/tool_error.h"

namespace tileeng::datatool {

namespace {

using Colour = std::array<uint8_t, 3>;

// An entry takes three bytes, so index 5 lies at 15, 16 and 17. It is widened here because the PNG
// colours it is compared with have 8 bits.
Colour PaletteColour(const DacPalette& palette, size_t index) {
  return {DacTo8Bit(palette[3 * index]), DacTo8Bit(palette[3 * index + 1]), DacTo8Bit(palette[3 * index + 2])};
}

// The bytes are promoted to int before subtracting, so negative differences are kept; the largest
// sum is 3 * 255 * 255 = 195075.
int SquaredDistance(const Colour& a, const Colour& b) {
  int sum = 0;
  for (size_t c = 0; c < 3; ++c) sum += (a[c] - b[c]) * (a[c] - b[c]);
  return sum;
}

uint8_t NearestIndex(const DacPalette& palette, const Colour& colour) {
  uint8_t best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (size_t index = 0; index < 256; ++index) {
    const int distance = SquaredDistance(PaletteColour(palette, index), colour);
    // Strictly less, so that the lowest of equally near indices stays.
    if (distance < bestDistance) {
      best = static_cast<uint8_t>(index);
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

std::vector<uint8_t> MatchColours(const std::filesystem::path& file, const PngImage& image, const DacPalette& palette,
                                  ColourMatch match, bool offerNearest) {
  std::map<Colour, uint8_t> lowestIndexOf;
  // Runs from 255 down to 0 so that lower indices overwrite higher ones: a colour at both 3 and 40
  // ends up as 3. The test comes before the decrement, which lets an unsigned index reach 0 and
  // stop.
  for (size_t index = 256; index-- > 0;) lowestIndexOf[PaletteColour(palette, index)] = static_cast<uint8_t>(index);
  const size_t entries = image.palette.size() / 3;
  const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
  std::vector<uint8_t> indices(count);
  for (size_t at = 0; at < count; ++at) {
    Colour colour;
    const uint8_t own = image.indexed ? image.pixels[at] : 0;
    if (image.indexed) {
      // Must come before the colour is read: a PNG palette of 16 colours has only the indices 0 to
      // 15.
      if (own >= entries) FailIn(file, "pixel index " + std::to_string(own) + " is past the PNG's palette");
      colour = {image.palette[3 * own], image.palette[3 * own + 1], image.palette[3 * own + 2]};
    } else {
      colour = {image.pixels[3 * at], image.pixels[3 * at + 1], image.pixels[3 * at + 2]};
    }
    // The pixel's own index goes first so that duplicate colours stay apart. With one colour at
    // both 3 and 40, a pixel of index 40 keeps 40, where the lookup below would give 3.
    if (image.indexed && PaletteColour(palette, own) == colour) {
      indices[at] = own;
    } else if (auto found = lowestIndexOf.find(colour); found != lowestIndexOf.end()) {
      indices[at] = found->second;
    } else if (match == ColourMatch::Nearest) {
      // Reached only for a colour the palette lacks, so the search through 256 entries is not run
      // for exact matches.
      indices[at] = NearestIndex(palette, colour);
    } else {
      // Pixels lie row by row: at a width of 16, position 35 is x 3, y 2.
      const size_t x = at % static_cast<size_t>(image.width), y = at / static_cast<size_t>(image.width);
      FailIn(file, "the pixel at x " + std::to_string(x) + ", y " + std::to_string(y) + " has the colour " +
                       std::to_string(colour[0]) + " " + std::to_string(colour[1]) + " " + std::to_string(colour[2]) +
                       ", which the palette does not have" +
                       (offerNearest ? " (--nearest takes the nearest colour)" : ""));
    }
  }
  return indices;
}

// An image with an empty alpha list passes, as the loop has nothing to visit. Otherwise even alpha
// 254 is refused, and FailIn ends the check at the first such pixel.
void RequireOpaque(const std::filesystem::path& file, const PngImage& image, const char* why) {
  for (size_t at = 0; at < image.alpha.size(); ++at) {
    if (image.alpha[at] == 255) continue;
    const size_t x = at % static_cast<size_t>(image.width), y = at / static_cast<size_t>(image.width);
    FailIn(file, "the pixel at x " + std::to_string(x) + ", y " + std::to_string(y) + " is not opaque (alpha " +
                     std::to_string(image.alpha[at]) + "): " + why);
  }
}

}  // namespace tileeng::datatool
