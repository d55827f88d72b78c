// SPDX-License-Identifier: GPL-2.0-or-later
#include <csignal>
#include <iostream>

#include "tools/data_tool_cli.h"

int main(int argc, char** argv) {
  // A write past the file size limit then fails with EFBIG and its message, and the output's
  // temporary is removed, instead of the signal ending the tool part way.
  std::signal(SIGXFSZ, SIG_IGN);
  return tileeng::datatool::RunDataTool(argc, argv, std::cout, std::cerr);
}
