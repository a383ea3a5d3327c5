#!/usr/bin/env bash
# House rules on #include lines and formatting. Folders are layers and an
# include may only point down:
#   app -> net, render, ui -> core -> common -> platform
# net, render and ui do not include each other; ui sends through
# net/senders.h, the one net header it may include. payload includes nothing.
# server/ and tools/ include common and platform only; nothing but
# src/platform includes SDL (the benchmarks compare against SDL itself).
# Every C++ file matches .clang-format.
set -u
cd "$(dirname "$0")/.."
bad=0

# allowed LAYER: the folders of src/ that files of LAYER may include.
allowed() {
  case "$1" in
    platform) echo "platform" ;;
    payload) echo "payload" ;;
    common) echo "common platform" ;;
    core) echo "core common platform" ;;
    net) echo "net core common platform" ;;
    render) echo "render core common platform" ;;
    ui) echo "ui core common platform payload" ;;
    app) echo "app net render ui core common platform payload" ;;
  esac
}

check_folder() {  # FOLDER LAYER-LIST: every "x/..." include of FOLDER names a listed x
  local folder=$1 ok=" $2 " file line target
  while IFS=: read -r file _ line; do
    target=$(sed -E 's/.*#include *"([a-z]+)\/.*/\1/' <<<"$line")
    case "$target" in core|net|render|ui|app|payload|common|platform|lib|sdl|canvas|headless) ;; *) continue ;; esac
    [[ "$ok" == *" $target "* ]] && continue
    [[ "$folder" == src/ui* && "$line" == *'"net/senders.h"'* ]] && continue
    echo "$file: $line  (layer may include: $2)"
    bad=1
  done < <(grep -rnE '#include *"[a-z]+/' "$folder" --include='*.cpp' --include='*.h')
}

for layer in platform payload common core net render ui app; do
  check_folder "src/$layer" "$(allowed "$layer")"
done
check_folder server "common platform lib"
check_folder tools "common platform lib"

if hits=$(grep -rnE '#include *[<"]SDL' src server tools fuzz tests --include='*.cpp' --include='*.h' |
          grep -v '^src/platform/'); then
  echo "SDL included outside src/platform:"; echo "$hits"; bad=1
fi

# A path that climbs out of its folder would slip past the layer rule above.
if hits=$(grep -rnE '#include *"[^"]*\.\./' src server tools fuzz tests bench --include='*.cpp' --include='*.h'); then
  echo "relative includes (name the folder from the tree's root instead):"; echo "$hits"; bad=1
fi

# A machine without clang-format must not pass the format rule unchecked.
if ! command -v clang-format >/dev/null; then
  echo "clang-format is missing (scripts/install-deps.sh installs it)"; bad=1
else
  unformatted=$(git ls-files -z '*.cpp' '*.h' 2>/dev/null |
    xargs -0 clang-format --dry-run 2>&1 | sed -nE 's/^([^:]+):[0-9]+:[0-9]+: (warning|error):.*/\1/p' | sort -u)
  if [ -n "$unformatted" ]; then
    echo "not formatted (clang-format -i FILE):"; echo "$unformatted"; bad=1
  fi
fi

[ $bad -eq 0 ] && echo "include and format rules hold"
exit $bad
