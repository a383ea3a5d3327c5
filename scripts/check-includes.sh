#!/usr/bin/env bash
# House rules on #include lines: the platform layer includes nothing of the
# game, and no file outside the platform layer (or the benchmarks, which compare
# against SDL itself) includes an SDL header.
set -u
cd "$(dirname "$0")/.."
bad=0
game='#include *"(core|net|render|ui|payload|common)/'
if hits=$(grep -rnE "$game" src/platform); then
  echo "platform includes game code:"; echo "$hits"; bad=1
fi
if hits=$(grep -rnE '#include *[<"]SDL' src server tools fuzz tests --include='*.cpp' --include='*.h' \
          | grep -v '^src/platform/'); then
  echo "SDL included outside src/platform:"; echo "$hits"; bad=1
fi
[ $bad -eq 0 ] && echo "include rules hold"
exit $bad
