#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing,
# then configures the build folder. Safe to run again: a second run does
# nothing but check.
set -euo pipefail

# chromium prints vu's saved page in its test as a browser's print would.
PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev libqt6printsupport6 libgl-dev qt6-translations-l10n
  libfreeimage-dev libnova-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev liberfa-dev
  clang libclang-rt-14-dev xvfb xauth
  fonts-nanum fonts-dejavu-core poppler-utils python3
  file dpkg-dev lintian desktop-file-utils locales
  chromium
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  if ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}"; then
    $SUDO apt-get update
    $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
  fi
fi

# The font tests run once more under the Korean locale, in which Qt names
# the Nanum families in Korean; without the locale they would run in C.
if ! locale -a 2>/dev/null | grep -qix 'ko_KR.utf-\?8'; then
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
  echo "Generating the ko_KR.UTF-8 locale"
  $SUDO localedef -i ko_KR -f UTF-8 ko_KR.UTF-8
fi
