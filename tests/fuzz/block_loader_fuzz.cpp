// SPDX-License-Identifier: GPL-2.0-or-later
// The block load in both forms on any file, through the game's three loaders: as an image
// (to a given slot), as the palette file (to its buffer) and as the battle picture (to its
// stored address). Each either copies exactly the body its header announces into the place
// it names, or refuses with "Bad file mode" what is short or does not fit.
#include <algorithm>

#include "assets/loaders.h"
#include "fuzz_support.h"
#include "platform/display.h"
#include "support/fake_machine.h"

namespace tileeng::fuzz {
namespace {

namespace fs = std::filesystem;

struct BlockScene {
  BlockScene() {
    fs::create_directories(ScratchDirectory() / "Images");
    fs::create_directories(ScratchDirectory() / "images" / "backgrnd");
  }
  Hardware hardware;
  testing::FakeMachine machine{hardware};
  Display display{hardware, machine};
  ImageBank bank{};
  PaletteFileBuffer palette{};
};

// What the file announces, when it holds its whole body.
struct Announced {
  BlockHeader header;
  std::span<const uint8_t> body;
};
std::optional<Announced> Complete(std::span<const uint8_t> file) {
  std::optional<BlockHeader> header = ParseBlockHeader(file);
  if (!header || file.size() < kBlockHeaderBytes + size_t{header->length}) return std::nullopt;
  return Announced{*header, file.subspan(kBlockHeaderBytes, header->length)};
}

bool AllZero(std::span<const uint8_t> bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

// The first image file read goes to slot 0; the next one is missing, so a good first file
// ends in "File not found".
void LoadAsImage(BlockScene& scene, std::span<const uint8_t> file, const std::optional<Announced>& announced) {
  WriteInput(ScratchDirectory() / "Images" / "grass1.mdt", file);
  scene.bank = ImageBank{};
  Files files(scene.hardware, ScratchDirectory());
  const bool fits = announced && announced->body.size() <= kSpriteImageBytes;
  try {
    LoadImageBank(files, scene.bank);
    FUZZ_CHECK(false);  // build01.mdt is missing
  } catch (const RuntimeError& error) {
    FUZZ_CHECK(error.code() == (fits ? kFileNotFound : kBadFileMode));
  }
  if (!fits) return;
  std::span<const uint8_t> slot = scene.bank[0].bytes;
  FUZZ_CHECK(std::equal(announced->body.begin(), announced->body.end(), slot.begin()));
  FUZZ_CHECK(AllZero(slot.subspan(announced->body.size())));
}

void LoadAsPalette(BlockScene& scene, std::span<const uint8_t> file, const std::optional<Announced>& announced) {
  WriteInput(ScratchDirectory() / "zk.pal", file);
  scene.palette = PaletteFileBuffer{};
  Files files(scene.hardware, ScratchDirectory());
  const bool fits = announced && announced->body.size() <= kPaletteFileBufferBytes;
  try {
    LoadPaletteFile(files, scene.display, scene.palette);
    FUZZ_CHECK(fits);
  } catch (const RuntimeError& error) {
    FUZZ_CHECK(!fits && error.code() == kBadFileMode);
    return;
  }
  FUZZ_CHECK(std::equal(announced->body.begin(), announced->body.end(), scene.palette.begin()));
  for (int k = 0; k < 256; ++k)
    for (int c = 0; c < 3; ++c) FUZZ_CHECK(scene.hardware.dac.rgb[3 * k + c] == (scene.palette[4 * k + c] & 0x3F));
}

void LoadAsPicture(BlockScene& scene, std::span<const uint8_t> file, const std::optional<Announced>& announced) {
  WriteInput(ScratchDirectory() / "images" / "backgrnd" / "back01.nif", file);
  scene.hardware.screen.fill(0);
  Files files(scene.hardware, ScratchDirectory());
  const bool fits = announced && announced->header.storedSegment == kScreenSegment &&
                    size_t{announced->header.storedOffset} + announced->body.size() <= kScreenMemoryBytes;
  try {
    LoadBackdrop(files, scene.display, "back01");
    FUZZ_CHECK(fits);
    FUZZ_CHECK(files.CurrentDirectory() == ScratchDirectory());
  } catch (const RuntimeError& error) {
    FUZZ_CHECK(!fits && error.code() == kBadFileMode);
    return;
  }
  std::span<const uint8_t> screen = scene.hardware.screen;
  const size_t at = announced->header.storedOffset;
  FUZZ_CHECK(AllZero(screen.first(at)));
  FUZZ_CHECK(
      std::equal(announced->body.begin(), announced->body.end(), screen.begin() + static_cast<std::ptrdiff_t>(at)));
  FUZZ_CHECK(AllZero(screen.subspan(at + announced->body.size())));
}

}  // namespace
}  // namespace tileeng::fuzz

TILEENG_FUZZ_TARGET(bytes) {
  static BlockScene scene;
  const std::span<const uint8_t> file = bytes;
  const std::optional<Announced> announced = Complete(file);
  LoadAsImage(scene, file, announced);
  LoadAsPalette(scene, file, announced);
  LoadAsPicture(scene, file, announced);
}
