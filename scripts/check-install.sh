#!/usr/bin/env bash
# Installs the normal build into a temporary prefix and builds two small hosts
# against it, one with pkg-config and one with CMake, then runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install build --prefix "$prefix" >/dev/null
libdir="$prefix/lib"
export PKG_CONFIG_PATH="$libdir/pkgconfig"
g++ -std=c++20 tests/install/host.cpp $(pkg-config --cflags --libs sheetport) -Wl,-rpath,"$libdir" \
  -o "$prefix/host-pkgconfig"
"$prefix/host-pkgconfig"
mkdir -p "$prefix/cmake-host"
cp tests/install/host.cpp "$prefix/cmake-host/"
cp tests/install/CMakeLists.txt.in "$prefix/cmake-host/CMakeLists.txt"
cmake -S "$prefix/cmake-host" -B "$prefix/cmake-host/build" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_BUILD_RPATH="$libdir" >/dev/null
cmake --build "$prefix/cmake-host/build" >/dev/null
"$prefix/cmake-host/build/host"
echo "install check passed"
