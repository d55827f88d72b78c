// SPDX-License-Identifier: GPL-2.0-or-later
// The data tool's two palette importers on any text, palette.txt ("INDEX R G B") and a GIMP
// palette (.gpl): 256 colours of DAC values, or a message "FILE:LINE: reason" or
// "FILE: reason". A GIMP palette the tool writes reads back as the same palette file.
#include <algorithm>

#include "fuzz_support.h"
#include "tools/gimp_palette.h"
#include "tools/palette_source.h"
#include "tools/tool_error.h"

namespace tileeng::fuzz {
namespace {

using datatool::ToolError;

bool DacValues(const datatool::DacPalette& palette) {
  return std::all_of(palette.begin(), palette.end(), [](uint8_t v) { return v <= 63; });
}

void ImportPaletteText(std::string_view text) {
  if (auto palette = ResultOrRefusal<ToolError>("palette.txt",
                                                [&] { return datatool::ParsePaletteSource("palette.txt", text); }))
    FUZZ_CHECK(DacValues(*palette));
}

void ImportGimpPalette(std::string_view text) {
  const std::optional<datatool::PaletteFile> parsed = ResultOrRefusal<ToolError>(
      "in.gpl", [&] { return datatool::ParseGimpPalette("in.gpl", text); });
  if (!parsed) return;
  const datatool::PaletteFile& palette = *parsed;
  FUZZ_CHECK(DacValues(palette.palette));
  const datatool::PaletteFile again = datatool::ParseGimpPalette("again.gpl",
                                                                 datatool::GimpPaletteText(palette, "again"));
  FUZZ_CHECK(again.address == palette.address && again.palette == palette.palette);
}

}  // namespace
}  // namespace tileeng::fuzz

TILEENG_FUZZ_TARGET(bytes) {
  const std::string_view text = AsText(bytes);
  ImportPaletteText(text);
  ImportGimpPalette(text);
}
