// SPDX-License-Identifier: GPL-2.0-or-later
#include <csignal>
#include <iostream>

#include "app/options.h"
#include "app/run_game.h"

int main(int argc, char** argv) {
  // A write past the file size limit then fails with EFBIG, which a save reports ("The game
  // could not be saved.") and the game goes on, instead of the signal ending it.
  std::signal(SIGXFSZ, SIG_IGN);
  tileeng::ParsedOptions parsed = tileeng::ParseOptions(argc, argv, std::cout, std::cerr);
  if (!parsed.options) return parsed.exitStatus;
  return tileeng::RunGame(*parsed.options, std::cout, std::cerr);
}
