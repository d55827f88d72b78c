// SPDX-License-Identifier: GPL-2.0-or-later
// The screen as a PNG file: kept apart from the conversions, which the browser build uses
// without libpng.
#include "platform/png_file.h"
#include "platform/screen_image.h"

namespace tileeng {

Status WriteScreenPng(const std::filesystem::path& file, const Hardware& hardware) {
  PngImage image;
  image.width = kScreenWidth;
  image.height = kScreenHeight;
  image.indexed = false;
  image.pixels = ScreenToRgb24(hardware);
  return WritePng(file, image);
}

}  // namespace tileeng
