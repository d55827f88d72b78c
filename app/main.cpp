// SPDX-License-Identifier: GPL-2.0-or-later
#include <iostream>

#include "app/options.h"
#include "app/run_game.h"

int main(int argc, char** argv) {
  tileeng::ParsedOptions parsed = tileeng::ParseOptions(argc, argv, std::cout, std::cerr);
  if (!parsed.options) return parsed.exitStatus;
  return tileeng::RunGame(*parsed.options, std::cout, std::cerr);
}
