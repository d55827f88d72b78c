// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/game_fixture.h"
#include "window/game_controllers.h"

namespace tileeng {
namespace {

namespace fs = std::filesystem;

// SDL's controller support for the life of each test, with only its own mappings.
class ControllerMappings : public ::testing::Test {
 protected:
  // A failed start is fatal here, so the test body is skipped. SDL_Quit in TearDown drops the
  // mappings a test added, so the counts in the next test start afresh.
  void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
  void TearDown() override { SDL_Quit(); }
  fs::path file() const { return dir_.path() / "gamecontrollerdb.txt"; }

  testing::TempDir dir_;
};

// A mapping line of a controller of its own for `platform`.
std::string MappingLine(int number, const char* platform = "Linux") {
  // The id is padded to 32 hex digits, the length of an SDL GUID: number 3 gives 24 zeros and then
  // 7e570003. The tests cut it back out with substr(0, 32), so it must stay first and keep that
  // width.
  char line[128];
  std::snprintf(line, sizeof line, "%032x,Pad %d,a:b0,b:b1,platform:%s,\n", 0x7e570000 + number, number, platform);
  return line;
}

// The stop question for loads that are to run to their end.
bool Never() { return false; }

TEST_F(ControllerMappings, TheLinesForThisSystemAreAddedFromTheFile) {
  testing::WriteText(file(), "# a player's own mappings\n" + MappingLine(1) + MappingLine(2, "Windows") +
                                 MappingLine(3).substr(0, MappingLine(3).size() - 1));  // no last line end
  Result<int> added = AddControllerMappings(file(), Never);
  ASSERT_TRUE(added) << added.error().message;
  EXPECT_EQ(*added, 2);
  const std::string guid = MappingLine(3).substr(0, 32);
  char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid.c_str()));
  ASSERT_NE(mapping, nullptr);
  EXPECT_EQ(std::string(mapping), guid + ",Pad 3,a:b0,b:b1,platform:Linux,");
  // SDL allocates the mapping string and the caller must free it with SDL_free.
  SDL_free(mapping);
  const std::string otherSystem = MappingLine(2).substr(0, 32);
  EXPECT_EQ(SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(otherSystem.c_str())), nullptr);
}

TEST_F(ControllerMappings, AStopRequestEndsTheLoadBetweenBatches) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += MappingLine(i);
  testing::WriteText(file(), text);
  int asked = 0;
  // The first question is answered with no and the second with yes, so one batch of 256 of the
  // 1000 lines goes in. A stopped load is still a success and reports what it added.
  Result<int> added = AddControllerMappings(file(), [&] { return ++asked > 1; });
  ASSERT_TRUE(added) << added.error().message;
  EXPECT_EQ(*added, 256) << "the first batch only";
  EXPECT_EQ(asked, 2);
}

TEST_F(ControllerMappings, AFilePastTheCapIsNotRead) {
  // The mapping, the "#" and the spaces add up to exactly the cap. The padding is a comment line,
  // so only one mapping is counted.
  testing::WriteText(file(),
                     MappingLine(1) + "#" + std::string(kMaxControllerMappingsBytes - MappingLine(1).size() - 1, ' '));
  Result<int> atTheCap = AddControllerMappings(file(), Never);
  ASSERT_TRUE(atTheCap) << "a file of exactly the cap is read";
  EXPECT_EQ(*atTheCap, 1);

  // The shift is done in uintmax_t because 2 << 30 overflows a 32-bit int. The file still begins
  // with a good mapping, so only its size can cause the refusal.
  fs::resize_file(file(), uintmax_t{2} << 30);  // 2 GB, sparse
  Result<int> added = AddControllerMappings(file(), Never);
  ASSERT_FALSE(added);
  EXPECT_EQ(added.error().message, file().string() + ": too large (more than 1048576 bytes)");

  Result<int> missing = AddControllerMappings(dir_.path() / "none.txt", Never);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().systemError, ENOENT);
}

}  // namespace
}  // namespace tileeng
