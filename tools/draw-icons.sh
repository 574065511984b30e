#!/usr/bin/env bash
# Draws the desktop menu icons of zu and vu into packaging/icons from the
# programs' own pictures (the start-up picture and a toolbar picture); the
# result is committed. Usage: tools/draw-icons.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" --target draw_icons
rm -rf packaging/icons
QT_QPA_PLATFORM=offscreen "$build/tools/draw_icons" data/splash.dat packaging/icons
find packaging/icons -name '*.png' | sort
