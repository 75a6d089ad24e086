#!/usr/bin/env bash
# Installs a build under a temporary prefix and builds a user's project against
# it, as a user would: with find_package(zyapi), and by hand with pkg-config.
# usage: run_consumer.sh <build dir> [cmake] [C compiler] [CMake generator]
set -euo pipefail

build=${1:?usage: run_consumer.sh <build dir> [cmake] [C compiler] [generator]}
cmake=${2:-cmake}
cc=${3:-cc}
generator=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$here/consumer

tmp=$(mktemp -d "${TMPDIR:-/tmp}/zyapi-package.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
log=$tmp/log

fail() { echo "FAILED: $*" >&2; exit 1; }
# Runs a command quietly; shows its output only when it fails.
quiet() {
  "$@" >"$log" 2>&1 || { cat "$log" >&2; fail "$*"; }
}
# Runs a built consumer with no library path from outside, in a folder of its own.
run_consumer() {
  local name=$1; shift
  local parts=$tmp/parts-$name
  mkdir -p "$parts"
  echo "== $name"
  env -u LD_LIBRARY_PATH "$@" "$parts" || fail "$name exited with $?"
  [ -f "$parts/consumer.prt" ] || fail "$name wrote no part file"
}

echo "== install into $prefix"
quiet "$cmake" --install "$build" --prefix "$prefix"
for f in include/zyapi/zy_core.h include/zyapi/zy_types.h; do
  [ -f "$prefix/$f" ] || fail "$f not installed"
done
# Only the public headers: one folder, no host internals.
[ -z "$(find "$prefix/include" -mindepth 2 -type d)" ] || fail "subfolders under include/zyapi"
[ -z "$(find "$prefix/include" -type f ! -name 'zy_*.h')" ] || fail "non-public headers installed"
pc=$(find "$prefix" -name zyapi.pc -path '*/pkgconfig/*' | head -n 1)
[ -n "$pc" ] || fail "zyapi.pc not installed"
libdir=$(dirname "$(dirname "$pc")")
for lib in zyapi zyapi_prev zyapi_early zyhost; do
  [ -f "$libdir/lib$lib.so" ] || fail "lib$lib.so not installed in $libdir"
done

echo "== find_package(zyapi)"
gen_args=()
[ -n "$generator" ] && gen_args=(-G "$generator")
quiet "$cmake" -S "$source_dir" -B "$tmp/build" "${gen_args[@]}" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_C_COMPILER="$cc" -DCMAKE_BUILD_TYPE=Release
found=$(sed -n 's/^zyapi_DIR:PATH=//p' "$tmp/build/CMakeCache.txt")
case "$found" in
  "$prefix"/*) ;;
  *) fail "find_package found zyapi in '$found', not under $prefix" ;;
esac
quiet "$cmake" --build "$tmp/build"
for level in zyapi zyapi_prev zyapi_early; do
  run_consumer "cmake-$level" "$tmp/build/consumer_$level"
done

echo "== pkg-config zyapi"
export PKG_CONFIG_PATH=$(dirname "$pc")
version=$(pkg-config --modversion zyapi) || fail "pkg-config does not know zyapi"
echo "zyapi $version: $(pkg-config --cflags --libs zyapi)"
# shellcheck disable=SC2046  # the flags are words
quiet "$cc" -std=c99 -Wall -Wextra -o "$tmp/consumer_pc" "$source_dir/main.c" $(pkg-config --cflags --libs zyapi)
# The flags alone make a program that starts: they carry the run path.
run_consumer pkg-config "$tmp/consumer_pc"

# The program names only libzyapi; the library finds libzyhost beside itself.
echo "== libzyhost found beside the interface library"
# shellcheck disable=SC2046
quiet "$cc" -std=c99 -o "$tmp/consumer_origin" "$source_dir/main.c" $(pkg-config --cflags zyapi) \
  -L"$libdir" -Wl,-rpath,"$libdir" -Wl,--as-needed -lzyapi
run_consumer origin "$tmp/consumer_origin"

echo "package: ok"
