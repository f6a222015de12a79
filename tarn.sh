#!/usr/bin/env bash
# Tarn's one entry point: sets the machine up (Debian 12), builds, and plays or tests.
#   ./tarn.sh play [tarn switches...]   build the release preset and start the game on its stage screen
#   ./tarn.sh test                      build and run every test: release, sanitizers, fuzzers
#   ./tarn.sh bench                     build the release preset and run every benchmark
#   ./tarn.sh package [PREFIX]          build the release preset, make the .deb and check it; with
#                                       PREFIX, also install the game there
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libbox2d-dev libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev libxxhash-dev
  libcpp-httplib-dev libssl-dev libtweeny-dev libgtest-dev libgmock-dev libbenchmark-dev
  libprotobuf-dev protobuf-compiler dpkg-dev file
  fonts-dejavu-core fonts-wqy-microhei fonts-noto-color-emoji
)
JOBS=$(nproc)
FUZZ_SECONDS=${FUZZ_SECONDS:-30}

ensure_packages() {
  local missing=()
  for package in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "tarn: these Debian packages are missing: ${missing[*]}" >&2
    echo "tarn: install them with:  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "tarn: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build() {
  local preset=$1
  shift
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --parallel "$JOBS" "$@"
}

# The fuzzers run side by side, one core each, for FUZZ_SECONDS; the run fails when one of them does.
run_fuzzers() {
  build fuzz --target fuzzers
  local fuzzer log pids=() logs=() names=() failed=0
  for fuzzer in build/fuzz/tests/fuzz/*_fuzzer; do
    [ -x "$fuzzer" ] || continue
    log=$(mktemp)
    echo "tarn: fuzzing $(basename "$fuzzer") for ${FUZZ_SECONDS}s"
    fuzz_one "$fuzzer" "$log" &
    pids+=($!)
    logs+=("$log")
    names+=("$(basename "$fuzzer")")
  done
  for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
      echo "tarn: ${names[$i]} found nothing"
      tail -n 3 "${logs[$i]}"
    else
      failed=1
      echo "tarn: ${names[$i]} failed" >&2
      tail -n 40 "${logs[$i]}" >&2
    fi
    rm -f "${logs[$i]}"
  done
  return $failed
}

fuzz_one() {
  local corpus status=0
  corpus=$(mktemp -d)
  "$1" -max_total_time="$FUZZ_SECONDS" -print_final_stats=1 "$corpus" >"$2" 2>&1 || status=$?
  rm -rf "$corpus"
  return $status
}

command=${1:-}
[ $# -gt 0 ] && shift
case "$command" in
  play)
    ensure_packages
    build release --target tarn
    exec build/release/game/app/tarn "$@"
    ;;
  test)
    ensure_packages
    build release
    ctest --preset release --parallel "$JOBS"
    build asan
    ctest --preset asan --parallel "$JOBS"
    run_fuzzers
    ;;
  bench)
    ensure_packages
    build release
    for program in build/release/bench/*_bench; do
      [ -x "$program" ] && "$program" "$@"
    done
    ;;
  package)
    ensure_packages
    build release
    (cd build/release && cpack -G DEB)
    version=$(sed -n 's/^project(Tarn VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
    tools/package/check_deb.sh "build/release/tarn_${version}_$(dpkg --print-architecture).deb"
    if [ $# -gt 0 ]; then
      cmake --install build/release --prefix "$1"
      echo "tarn: installed under $1 (run $1/bin/tarn)"
    fi
    ;;
  *)
    echo "usage: ./tarn.sh play [tarn switches...] | test | bench | package [PREFIX]" >&2
    exit 2
    ;;
esac
