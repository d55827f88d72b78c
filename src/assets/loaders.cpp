// SPDX-License-Identifier: GPL-2.0-or-later
#include "assets/loaders.h"

#include <string>

#include "assets/game_layout.h"
#include "platform/hardware.h"

namespace tileeng {

namespace {

constexpr std::array<std::string_view, kImageSlotCount> kFileNames = {
    "grass1.mdt",   "landlc1.mdt",  "landlc2.mdt",  "landlcb1.mdt", "landlcb2.mdt", "landrc1.mdt",  "landrc2.mdt",
    "landrcb1.mdt", "landrcb2.mdt", "Landt1.mdt",   "Landr1.mdt",   "Landb1.mdt",   "Landl1.mdt",   "Landd1.mdt",
    "Landd2.mdt",   "Landd3.mdt",   "Landd4.mdt",   "water1.mdt",   "town01.mdt",   "btile01.mdt",  "tree1.mdt",
    "build01.mdt",  "Castlet1.mdt", "Castlet2.mdt", "Castlet3.mdt", "Castlem1.mdt", "Castlem2.mdt", "Castlem3.mdt",
    "Castleb1.mdt", "Castleb2.mdt", "Castleb3.mdt", "guyl1.mdt",    "guyu1.mdt",    "guyd1.mdt",    "guyr1.mdt",
    "guyl2.mdt",    "guyu2.mdt",    "guyd2.mdt",    "guyr2.mdt",    "guyl1m.mdt",   "guyu1m.mdt",   "guyd1m.mdt",
    "guyr1m.mdt",   "guyl2m.mdt",   "guyu2m.mdt",   "guyd2m.mdt",   "guyr2m.mdt"};

// The slots in the order their files are read: the order matters when a file is missing,
// since the slots read before it keep their images.
constexpr std::array<int, kImageSlotCount> kLoadOrder = {0,  21, 17, 1,  2,  3,  4,  5,  6,  7,  8,  10, 9,  12, 11, 13,
                                                         14, 15, 16, 18, 22, 23, 24, 28, 29, 30, 25, 26, 27, 20, 33, 37,
                                                         41, 45, 31, 35, 39, 43, 34, 38, 42, 46, 32, 36, 40, 44, 19};

// With as many entries as slots, none out of range and none repeated, no slot can be left out, so
// no separate search for a missing one is needed. The range is tested before `seen` is indexed.
constexpr bool LoadsEverySlotOnce() {
  std::array<bool, kImageSlotCount> seen{};
  for (int slot : kLoadOrder) {
    if (slot < 0 || slot >= kImageSlotCount || seen[slot]) return false;
    seen[slot] = true;
  }
  return true;
}
// A repeated or out-of-range slot in kLoadOrder stops the build.
static_assert(LoadsEverySlotOnce());

}  // namespace

const std::array<std::string_view, kImageSlotCount>& ImageFileNames() { return kFileNames; }

void LoadImageBank(Files& files, ImageBank& bank) {
  files.ChangeDirectory(layout::kImageDirectory);
  // The names carry no directory, so the change into the image directory has to come first. One
  // slot number picks both name and destination, so the reading order does not affect where an
  // image lands.
  for (int slot : kLoadOrder) files.BlockLoad(kFileNames[slot], bank[slot].bytes, 0);
  files.ChangeDirectory("..");
}

void LoadBackdrop(Files& files, Display& display, std::string_view name) {
  files.ChangeDirectory(layout::kPictureDirectory);
  // This load must come before the palette loop, which takes its bytes from screen memory and not
  // from the file.
  files.BlockLoadToStoredAddress(std::string(name) + std::string(layout::kPictureExtension));
  // The picture's palette sits in the undisplayed bytes just past the pixels.
  display.SetByteReadTarget(display.Memory());
  // Set once: the DAC moves to the next colour by itself after three data writes, so 768 bytes
  // fill all 256 colours.
  display.SetDacWriteIndex(0);
  for (int offset = kVisibleBytes; offset < kVisibleBytes + 768; ++offset)
    display.WriteDacData(display.PeekByte(static_cast<uint16_t>(offset)));
  // The picture directory is two levels down.
  files.ChangeDirectory("..");
  files.ChangeDirectory("..");
}

void LoadPaletteFile(Files& files, Display& display, PaletteFileBuffer& buffer) {
  files.BlockLoad(layout::kPaletteFile, buffer, 0);
  for (int k = 0; k < 256; ++k) {
    display.SetDacWriteIndex(static_cast<uint8_t>(k));
    // Colours lie four bytes apart and the fourth is skipped: colour 2 comes from bytes 8, 9 and
    // 10. The last byte read is 1022, inside the buffer's 1026.
    for (int c = 0; c < 3; ++c) display.WriteDacData(buffer[4 * k + c]);
  }
}

}  // namespace tileeng
