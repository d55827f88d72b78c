// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/gimp_palette.h"

#include <cstdio>

#include "platform/text_words.h"
#include "tools/colour_scale.h"
#include "tools/text_lines.h"
#include "tools/tool_error.h"

namespace tileeng::datatool {

namespace {
// Writes a 256-colour palette as GIMP palette text and reads such text back. Writer and parser
// share the two strings here, so a change to either string changes both directions at once.
// Components go from DAC steps to 8 bits on the way out and back on the way in.
constexpr std::string_view kMagic = "GIMP Palette";
constexpr std::string_view kAddressComment = "# Stored address: ";
}  // namespace

std::string GimpPaletteText(const PaletteFile& palette, std::string_view name) {
  std::string text = std::string(kMagic) + "\nName: " + std::string(name) + "\nColumns: 16\n";
  text += std::string(kAddressComment) + AddressText(palette.address) + "\n#\n";
  char line[64];
  // Three components lie side by side for each colour, so colour 5 is at 15, 16 and 17.
  for (int colour = 0; colour < 256; ++colour) {
    std::snprintf(line, sizeof line, "%3d %3d %3d\tIndex %d\n", DacTo8Bit(palette.palette[3 * colour]),
                  DacTo8Bit(palette.palette[3 * colour + 1]), DacTo8Bit(palette.palette[3 * colour + 2]), colour);
    text += line;
  }
  return text;
}

PaletteFile ParseGimpPalette(const std::filesystem::path& file, std::string_view text) {
  // The tool's own address stands unless an address comment below replaces it.
  PaletteFile palette{kToolStoredAddress, {}};
  // Comment lines matter here (the stored address), so every line is looked at.
  const std::vector<SourceLine> lines = AllLines(text);
  int colours = 0;
  for (const SourceLine& source : lines) {
    const int number = source.number;
    std::string_view line = source.text;
    if (number == 1) {
      if (line != kMagic) FailAt(file, 1, "not a GIMP palette (the first line is not \"GIMP Palette\")");
      continue;
    }
    // Must come before the general skip of '#' lines, which would swallow the address. If there
    // are several such lines, the last one counts.
    if (line.substr(0, kAddressComment.size()) == kAddressComment) {
      std::optional<BlockAddress> address = ParseAddressText(line.substr(kAddressComment.size()));
      if (!address) FailAt(file, number, "a stored address is SSSS:OOOO in hexadecimal");
      palette.address = *address;
      continue;
    }
    std::vector<std::string_view> words = Words(line);
    // A colour line may carry more than three words; those after the third are the name and are
    // not read.
    if (words.empty() || words[0].front() == '#' || line.starts_with("Name:") || line.starts_with("Columns:")) continue;
    if (words.size() < 3) FailAt(file, number, "a colour line is \"R G B [name]\"");
    // Tested before anything is stored, so the index below never passes 3 * 255 + 2 = 767.
    if (colours == 256) FailAt(file, number, "more than 256 colours");
    for (int component = 0; component < 3; ++component) {
      std::optional<long> value = ParseDecimal(words[component]);
      if (!value || *value < 0 || *value > 255)
        FailAt(file, number, "colour value '" + Printable(words[component]) + "' is not 0 to 255");
      palette.palette[3 * colours + component] = EightBitToDac(static_cast<uint8_t>(*value));
    }
    ++colours;
  }
  // Without any line the first-line test never ran, so empty text gets its own message.
  if (lines.empty()) FailIn(file, "empty file, not a GIMP palette");
  if (colours != 256) FailIn(file, std::to_string(colours) + " colours, the game's palette has 256");
  return palette;
}

}  // namespace tileeng::datatool
