#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Torvane authors
#
# Runs the OpenSSH tool this link is named after (ssh, ssh-keygen, ssh-add) on the host, with the
# arguments unchanged, the environment the app gives it for HOME and the agent, and the exit status
# passed back. Installed in the Flatpak as /app/bin/<tool> -> /app/libexec/torvane/host-command.
set -eu
tool="$(basename "$0")"
case "$tool" in
ssh | ssh-keygen | ssh-add) ;;
*)
    echo "host-command: not an OpenSSH tool: $tool" >&2
    exit 127
    ;;
esac
exec flatpak-spawn --host --watch-bus \
    --env=HOME="${HOME}" \
    ${SSH_AUTH_SOCK:+--env=SSH_AUTH_SOCK="${SSH_AUTH_SOCK}"} \
    "/usr/bin/$tool" "$@"
