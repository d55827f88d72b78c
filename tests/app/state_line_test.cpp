// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/state_line.h"

#include <gtest/gtest.h>

namespace tileeng {
namespace {

// Checks the JSON text that StateLine gives for a GameState whose names need escaping.
TEST(StateLine, NamesAreJsonStrings) {
  GameState state;
  state.weaponName = "Big \"Bad\" \\Sword";
  state.armorName = std::string("V\x01\xE9", 3);
  state.viewX = -11;
  EXPECT_EQ(StateLine(state),
            R"({"hp":0,"mp":0,"novecks":0,"weaponName":"Big \"Bad\" \\Sword","armorName":"V\u0001\u00e9",)"
            R"("experience":0,"viewX":-11,"viewY":0,"facing":0,"walkFrame":0,"playerScreenY":0,"redrawPending":0})");
}

}  // namespace
}  // namespace tileeng
