#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Torvane authors
# Installs every Debian package that building, running and testing Torvane needs.
# Safe to run again: packages that are already present are left alone.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git
    # libqt6svg6: the SVG icon engine, without which icon themes drawn in SVG (Breeze, Papirus, the
    # symbolic Adwaita icons) give no toolbar icons.
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6svg6 libgl-dev libxkbcommon-dev
    qt6-tools-dev qt6-l10n-tools qt6-tools-dev-tools python3
    libbenchmark-dev libssl-dev libgit2-dev patch
    libacl1-dev acl
    openssh-client openssh-server
    xvfb xauth x11-utils xterm xdotool
    fonts-dejavu-core adwaita-icon-theme hicolor-icon-theme
    desktop-file-utils appstream
    # The Debian package and its checks (scripts/build-deb.sh, scripts/test-deb-chroot.sh).
    debhelper dpkg-dev fakeroot lintian debootstrap
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "All build, run and test packages are installed."
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
