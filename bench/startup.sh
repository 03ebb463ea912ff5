#!/usr/bin/env bash
# Start-up of a program in batch mode, where no tune plays: as built (no sound library loaded,
# no sound player started) and with the sound server's client library preloaded, as when the
# programs were linked against it.
# Usage: bench/startup.sh [BUILD_DIR]   (default build; needs hyperfine: scripts/deps bench)
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build}/bin/numberfreq"
# awk reads to the end: an early exit would end ldconfig by SIGPIPE, and pipefail the script.
library=$(ldconfig -p | awk '/libpulse-simple\.so\.0 / && !found {print $NF; found = 1}')
[ -x "$bin" ] || { echo "no $bin: build first" >&2; exit 1; }
[ -n "$library" ] || { echo "libpulse-simple.so.0 is not installed" >&2; exit 1; }
# hyperfine gives an empty input: the program says so and exits with status 3 (-i accepts it).
# Both go through env, so that they pay for the same exec.
hyperfine -N -i --warmup 20 --runs 300 \
  --command-name "as built (no sound library)" "env $bin" \
  --command-name "sound library preloaded" "env LD_PRELOAD=$library $bin"
