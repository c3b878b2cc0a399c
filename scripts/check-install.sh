#!/usr/bin/env bash
# Installs the normal build into a temporary prefix and builds small hosts
# against it, C++ and C, each with pkg-config and with CMake, then runs them;
# then imports the installed Python package and plays a dialog with it.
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

# The C interface: the example program of docs/c-api.md, played headless on
# the build's sample data (the prefix has no data folder of its own).
data=$PWD/build/lib/USER/Data
gcc -std=c11 -Wall -Wextra -Werror examples/c/quote_wizard.c $(pkg-config --cflags --libs sheetport) \
  -Wl,-rpath,"$libdir" -o "$prefix/c-host-pkgconfig"
"$prefix/c-host-pkgconfig" --data "$data" 2330 | grep -q '^symbol 2330.TW '
mkdir -p "$prefix/cmake-c-host"
cp examples/c/quote_wizard.c "$prefix/cmake-c-host/"
cp tests/install/CMakeLists-c.txt.in "$prefix/cmake-c-host/CMakeLists.txt"
cmake -S "$prefix/cmake-c-host" -B "$prefix/cmake-c-host/build" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_BUILD_RPATH="$libdir" >/dev/null
cmake --build "$prefix/cmake-c-host/build" >/dev/null
"$prefix/cmake-c-host/build/quote_wizard" --data "$data" 2317 | grep -q '^symbol 2317.TW '

# The Python package loads the installed library, not the build's.
env -u SHEETPORT_C_LIBRARY PYTHONPATH="$prefix/lib/python3/dist-packages" SHEETPORT_PREFIX="$prefix" \
  SHEETPORT_DATA="$data" /usr/bin/python3 - <<'PY'
import os
import sheetport
from sheetport import _library

assert os.path.realpath(_library.library_path()).startswith(os.path.realpath(os.environ["SHEETPORT_PREFIX"]))
with sheetport.Session(data=os.environ["SHEETPORT_DATA"]) as s:
    s.play(lambda d: (d.type(741, "2330 台積電"), d.key("Tab"), d.click("OK")))
    assert s.k_helper().symbol.code == "2330.TW"
PY
echo "install check passed"
