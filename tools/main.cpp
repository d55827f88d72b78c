#include <iostream>

#include "tools/data_tool_cli.h"

int main(int argc, char** argv) { return tileeng::datatool::RunDataTool(argc, argv, std::cout, std::cerr); }
