# The start of every end-to-end script: the build and output folders, the
# tools and programs it needs, a work folder removed at the end with every
# process the script started, and `fail`. A script sets E2E_NAME, E2E_TOOLS and
# E2E_PROGRAMS and sources this file with its two arguments.
build=$(cd "${1:-build}" && pwd)
out=$(mkdir -p "${2:-$build/e2e-${E2E_NAME%_e2e}}" && cd "${2:-$build/e2e-${E2E_NAME%_e2e}}" && pwd)
for tool in $E2E_TOOLS; do
  command -v "$tool" >/dev/null || { echo "$E2E_NAME: $tool is missing" >&2; exit 2; }
done
for program in $E2E_PROGRAMS; do
  [ -x "$build/$program" ] || { echo "$E2E_NAME: $build/$program is not built" >&2; exit 2; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "$E2E_NAME: FAIL: $*" >&2
  exit 1
}
