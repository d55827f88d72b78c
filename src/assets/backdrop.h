#pragma once
// Full-screen pictures (".nif" in "images\backgrnd\") with their own palette.
#include <string_view>

#include "platform/display.h"
#include "platform/files.h"

namespace tileeng {

// Puts the picture `name` + ".nif" on the screen and sends the 768 palette bytes that follow
// it in screen memory to the DAC. Leaves the current directory as it found it.
void LoadBackdrop(Files& files, Display& display, std::string_view name);

}  // namespace tileeng
