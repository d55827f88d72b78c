#include "assets/backdrop.h"

#include <string>

#include "platform/hardware.h"

namespace tileeng {

void LoadBackdrop(Files& files, Display& display, std::string_view name) {
  files.ChangeDirectory("images\\backgrnd\\");
  files.BlockLoadToStoredAddress(std::string(name) + ".nif");
  // The picture's palette sits in the undisplayed bytes just past the pixels.
  display.SetByteReadTarget(display.Memory());
  display.SetDacWriteIndex(0);
  for (int offset = kVisibleBytes; offset < kVisibleBytes + 768; ++offset)
    display.WriteDacData(display.PeekByte(static_cast<uint16_t>(offset)));
  // "images\backgrnd\" is two levels down.
  files.ChangeDirectory("..");
  files.ChangeDirectory("..");
}

}  // namespace tileeng
