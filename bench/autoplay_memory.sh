#!/bin/sh
# The memory of a long autoplayed session: `tarn --headless --autoplay --battles 100` from a fresh data
# folder, with the process's resident set (VmRSS, from /proc) sampled as the 10th and the 100th battle
# are reported. Prints both and the growth between them; fails when it is more than 10 %.
#
# Usage: bench/autoplay_memory.sh [TARN] (default: build/release/game/app/tarn of this checkout)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
tarn=${1:-"$here/build/release/game/app/tarn"}
battles=100
first=10
limit_percent=10

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fifo="$work/lines"
mkfifo "$fifo"

TARN_ASSETS_DIR="$here/assets" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$tarn" --headless --backend off --data-dir "$work/data" --autoplay --battles "$battles" --seed 1 \
  >"$fifo" 2>"$work/err.txt" &
pid=$!

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"; }

early=""
late=""
while IFS= read -r line; do
  case "$line" in
    "{\"battle\":$first,"*) early=$(rss) ;;
    "{\"battle\":$battles,"*) late=$(rss) ;;
  esac
done <"$fifo"
wait "$pid" || { echo "tarn failed:" >&2; cat "$work/err.txt" >&2; exit 1; }

if [ -z "$early" ] || [ -z "$late" ]; then
  echo "tarn did not report battles $first and $battles" >&2
  exit 1
fi
growth=$(awk -v a="$early" -v b="$late" 'BEGIN { printf "%.1f", (b - a) * 100 / a }')
echo "rss_battle_${first}_kib=$early rss_battle_${battles}_kib=$late growth_percent=$growth"
awk -v g="$growth" -v l="$limit_percent" 'BEGIN { exit !(g <= l) }' || {
  echo "memory grew by more than $limit_percent % from battle $first to battle $battles" >&2
  exit 1
}
