// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window's icon: the program's 64-pixel icon, built into the backend.
#include <SDL.h>

#include <optional>

#include "platform/png_file.h"

namespace tileeng {

// The icon as an RGB image; nothing if the built-in PNG cannot be decoded.
std::optional<PngImage> WindowIconImage();

// Gives `window` the icon; a window without it still plays, so failures are ignored.
void SetWindowIcon(SDL_Window* window);

}  // namespace tileeng
