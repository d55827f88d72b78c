// SPDX-License-Identifier: GPL-2.0-or-later
#include <iostream>

#include "tools/data_tool_cli.h"

int main(int argc, char** argv) { return tileeng::datatool::RunDataTool(argc, argv, std::cout, std::cerr); }
