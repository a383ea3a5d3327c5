// arx-datagen GAME_DIR [--seed N]   writes the sample world below GAME_DIR
// arx-datagen --preview FILE.png [--seed N]   draws every picture on one sheet
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lib/generator.h"

namespace {

// Status 2 marks a wrong command line, apart from the 1 that main returns when writing fails.
int Usage() {
  std::fprintf(stderr,
               "usage: arx-datagen GAME_DIR [--seed N]\n"
               "       arx-datagen --preview FILE.png [--seed N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string target, preview;
  arx::datagen::GeneratorOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // A `--seed` or `--preview` without a value after it fails this test, falls through to the
    // last branch and prints the usage.
    if (arg == "--seed" && i + 1 < argc) {
      char* end = nullptr;
      unsigned long seed = std::strtoul(argv[++i], &end, 10);
      // strtoul stops at the first character it can't convert, so "12x" leaves `end` on the x and
      // is refused.
      if (!end || *end != '\0') return Usage();
      options.seed = static_cast<uint32_t>(seed);
    } else if (arg == "--preview" && i + 1 < argc) {
      preview = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && target.empty()) {
      target = arg;
    } else {
      return Usage();
    }
  }
  std::string error;
  // The preview takes precedence: with a game folder also given, only the sheet is drawn and no
  // world is written.
  if (!preview.empty()) {
    if (!arx::datagen::WritePreview(preview, options.seed, error)) {
      std::fprintf(stderr, "arx-datagen: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  if (target.empty()) return Usage();
  if (!arx::datagen::WriteWorld(target, options, error)) {
    std::fprintf(stderr, "arx-datagen: %s\n", error.c_str());
    return 1;
  }
  std::printf("arx-datagen: wrote the sample world to %s\n", target.c_str());
  return 0;
}
