// SPDX-License-Identifier: GPL-2.0-or-later
// Every write to the screen or the DAC marks the picture changed, so that a backend that shows
// a new picture only on a change never misses one; reads leave the mark alone.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/block_file.h"
#include "platform/display.h"
#include "platform/files.h"
#include "support/fake_machine.h"
#include "support/game_fixture.h"

namespace tileeng {
namespace {

// Runs a table of named screen, DAC and file operations, each against a newly built machine, and
// checks that the change counter in Hardware moves exactly where the row says it should. Display
// and Files are built on the same Hardware, so a drawing call and a block load from disk are seen
// through one counter.
struct Operation {
  const char* what;
  std::function<void(Display&, Files&)> run;
  bool writes;
};

TEST(PictureChanges, EveryScreenAndDacWriteMarksThePictureAndNoReadDoes) {
  // Four header bytes, {128, 0, 16, 0}, then 256 = 16 x 16 bytes of 7; resize fills only the bytes
  // it adds, so the header stays.
  const std::vector<uint8_t> tile = [] {
    std::vector<uint8_t> image = {16 * 8, 0, 16, 0};
    image.resize(4 + 256, 7);
    return image;
  }();
  const uint8_t dacBlock[] = {1, 2, 3, 4, 5, 6};
  // The cursor row shows that SetTextCursor alone leaves the counter as it was, so in the
  // scrolling row it is PrintText that has to move it.
  const Operation operations[] = {
      {"graphics mode", [](Display& d, Files&) { d.SetGraphicsMode(); }, true},
      {"clear", [](Display& d, Files&) { d.ClearScreen(); }, true},
      {"line", [](Display& d, Files&) { d.DrawLine(int16_t{0}, int16_t{0}, int16_t{10}, int16_t{5}, 3); }, true},
      {"line to a real end", [](Display& d, Files&) { d.DrawLine(int16_t{0}, int16_t{0}, 10.5f, 5.0f, 3); }, true},
      {"line from a screen point", [](Display& d, Files&) { d.DrawLineFromScreenPoint(159, 119, 400.0f, -50.0f, 3); },
       true},
      {"box", [](Display& d, Files&) { d.FillBox(5, 5, 20, 20, 4); }, true},
      {"image", [&](Display& d, Files&) { d.PutImage(16, 16, tile, BlitAction::Copy); }, true},
      {"text", [](Display& d, Files&) { d.PrintText("A", false); }, true},
      {"line feed that scrolls", [](Display& d, Files&) { d.SetTextCursor(24, 1), d.PrintText("", true); }, true},
      {"one DAC component", [](Display& d, Files&) { d.SetDacWriteIndex(9), d.WriteDacData(33); }, true},
      {"a block of DAC components", [&](Display& d, Files&) { d.WriteDacData(dacBlock); }, true},
      {"picture block load", [](Display&, Files& f) { f.BlockLoadToStoredAddress("pic.nif"); }, true},
      {"DAC read", [](Display& d, Files&) { d.SetDacReadIndex(4), (void)d.ReadDacData(); }, false},
      {"status read", [](Display& d, Files&) { (void)d.ReadInputStatus(); }, false},
      {"cursor", [](Display& d, Files&) { d.SetTextCursor(3, 3); }, false},
      {"line wholly off the screen",
       [](Display& d, Files&) { d.DrawLine(int16_t{-5}, int16_t{-5}, int16_t{-1}, int16_t{-9}, 3); }, false},
      {"box wholly off the screen", [](Display& d, Files&) { d.FillBox(400, 0, 500, 10, 3); }, false},
  };
  testing::TempDir dir;
  // The load takes its target from the file, so the header must name the screen segment for the 50
  // bytes to land in the picture.
  testing::WriteBytes(dir.path() / "pic.nif", MakeBlockFile(kScreenSegment, 100, std::vector<uint8_t>(50, 9)));
  for (const Operation& operation : operations) {
    Hardware hardware;
    testing::FakeMachine machine{hardware};
    Display display{hardware, machine};
    Files files{hardware, dir.path()};
    // Read after construction, so that setting up counts for nothing; only a difference is tested,
    // so an operation may mark more than once.
    const uint64_t before = hardware.pictureChanges;
    operation.run(display, files);
    EXPECT_EQ(hardware.pictureChanges != before, operation.writes) << operation.what;
  }
}

}  // namespace
}  // namespace tileeng
