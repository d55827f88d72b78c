// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The program's icon and the published screenshot: pictures of the game enlarged by whole
// pixels, so that every pixel of the art stays a sharp square.
#include <filesystem>

#include "platform/png_file.h"

namespace tileeng::datatool {

// Icon sizes are whole multiples of the 16-pixel tile, up to this.
inline constexpr int kLargestIconSize = 1024;

// The hero facing down, as a new game would draw him (mask with And, picture with Or), on the
// grass tile, from the images and zk.pal of a game directory: an indexed SIZE x SIZE image.
// Throws ToolError for a size that is no multiple of 16 from 16 to kLargestIconSize.
PngImage RenderIcon(const std::filesystem::path& gameDirectory, int size);

// Each pixel of an indexed or RGB image as `factor` x `factor` pixels; the palette is kept.
PngImage Enlarge(const PngImage& image, int factor);

}  // namespace tileeng::datatool
