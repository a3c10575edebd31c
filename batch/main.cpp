// varn-batch: many designs at once, or the field of one design over a grid.
#include <iostream>
#include <string>
#include <vector>

#include "batch/command_line.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return varn::batch::RunCommandLine(args, std::cin, std::cout, std::cerr);
}
