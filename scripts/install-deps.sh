#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need.
# Idempotent: does nothing when every package is already present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libzmq3-dev cppzmq-dev python3-zmq python3-pytest
  g++-multilib
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libpugixml-dev
  libsqlite3-dev
  libcairo2-dev libpango1.0-dev fonts-arphic-uming
  libgtk-3-dev xvfb xauth xdotool
  python3 python3-pytest python3-dev
  clang libclang-rt-14-dev clang-format clang-tidy
  libreoffice-calc libreoffice-dev libreoffice-script-provider-python python3-uno
  libreoffice-gtk3 openbox python3-zmq python3-gi gir1.2-gtk-3.0
  libreoffice-l10n-zh-tw libreoffice-l10n-zh-cn
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
