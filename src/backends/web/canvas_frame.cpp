// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/canvas_frame.h"

#include <cstring>

#include "platform/screen_image.h"

namespace tileeng {

bool CanvasFrame::Outdated(const Hardware& hardware) const {
  // invalid_ starts true, so the first picture is made even if screen and DAC are all zero, like
  // the fresh copies.
  return invalid_ || std::memcmp(shownScreen_.data(), hardware.screen.data(), shownScreen_.size()) != 0 ||
         std::memcmp(shownDac_.data(), hardware.dac.rgb.data(), shownDac_.size()) != 0;
}

void CanvasFrame::Update(const Hardware& hardware) {
  std::memcpy(shownScreen_.data(), hardware.screen.data(), shownScreen_.size());
  shownDac_ = hardware.dac.rgb;
  invalid_ = false;

  // One 4-byte colour a palette index: a table lookup and a copy a pixel.
  std::array<std::array<uint8_t, 4>, 256> table{};
  for (size_t i = 0; i < table.size(); ++i) {
    // shownDac_ is flat, three bytes a colour: the components of colour 5 are bytes 15 to 17.
    for (size_t c = 0; c < 3; ++c) table[i][c] = WidenDacComponent(shownDac_[3 * i + c]);
    table[i][3] = 0xFF;
  }
  uint8_t* out = rgba_.data();
  // A uint8_t index cannot pass the table's 256 entries, so no range check is needed.
  for (uint8_t index : shownScreen_) {
    std::memcpy(out, table[index].data(), 4);
    out += 4;
  }
}

}  // namespace tileeng
