// The game's executable: parses the command line, sets up the engine and runs
// the frame loop headless or in a window.
#include <iostream>
#include <string>
#include <vector>

#include "app/Runner.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::RunOptions options;
  std::string error;
  if (!app::ParseOptions(args, options, error)) {
    std::cerr << error << "\n" << app::Usage();
    return 2;
  }
  if (options.help) {
    std::cout << app::Usage();
    return 0;
  }
  return app::Run(options);
}
