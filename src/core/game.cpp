#include "core/game.h"

#include <utility>

#include "assets/image_bank.h"
#include "assets/palette_file.h"

namespace tileeng {

namespace {
// Entries 1 to 15; only the last starts a battle.
constexpr std::array<int16_t, 15> kEncounterList = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
}  // namespace

Game::Game(Platform& platformIn, ScreenHooks hooksIn)
    : platform(platformIn), hooks(std::move(hooksIn)) {}

void Game::Run() {
  StartUp();
  MainLoop();
}

void Game::StartUp() {
  for (size_t i = 0; i < kEncounterList.size(); ++i) encounterTable[i + 1] = kEncounterList[i];
  state.hp = 12;
  state.mp = 3;
  state.novecks = 200;
  state.weaponName = "Sword";
  state.armorName = "Titanium Vest";
  state.experience = 0;
  SetStartPosition();

  // Map and images are read while the display is still in text mode; the palette file
  // comes after the mode switch, which loads the default colours.
  LoadWorldMap(platform.files, map, "main1.map");
  LoadImageBank(platform.files, images);
  platform.display.SetGraphicsMode();
  LoadPaletteFile(platform.files, platform.display, paletteFile);
  DrawView();
  // Every later fade returns to the colours of the palette file.
  CapturePalette(platform.display, paletteStore);
  state.redrawPending = 0;
}

void Game::SetStartPosition() {
  state.viewX = 27;
  state.viewY = 30;
  state.facing = 4;
  state.walkFrame = 1;
  state.playerScreenY = 95;
}

}  // namespace tileeng
