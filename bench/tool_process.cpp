// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// One whole process of reading a file as the app does (whole, UTF-8), and of parsing and rendering
// it, for whole_process.sh to time beside `ssh -G` and `ssh-keygen -F`, which are whole processes too.
//   torvane_process start              nothing: what starting a process with Qt costs by itself
//   torvane_process read FILE          read and decode only: the floor
//   torvane_process config FILE        read, decode, parse and render as a client configuration
//   torvane_process known_hosts FILE   read, parse and render as a known_hosts file (the parse takes the
//                                      UTF-8 bytes and decodes fields only where it must)
// Each mode ends the process as soon as its result is known, without freeing what it built: freeing
// is neither reading, parsing nor rendering, and OpenSSH's tools end the same way.
#include "known_hosts_service.h"
#include "ssh_config_parser.h"
#include "text_scan.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc == 2 && QByteArrayView(argv[1]) == "start")
        std::_Exit(0);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s start | read|config|known_hosts FILE\n", argv[0]);
        return 2;
    }
    const QByteArray mode(argv[1]);
    QFile file(QString::fromLocal8Bit(argv[2]));
    // As the app readies the heap for loading a configuration (SSHConfigViewModel::loadConfigFile). The
    // floor is a plain read and decode, with the heap as a new process has it.
    const text_scan::HeapReservation heap(mode == "config" ? SSHConfigParser::workingMemoryFor(file.size()) : 0);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    QByteArray bytes = file.readAll();
    if (mode == "known_hosts") {
        // The document keeps the bytes as its text: no decoded copy of the whole file.
        const KnownHostsService service;
        const auto parsed = service.parseUtf8(std::move(bytes));
        std::_Exit(service.renderUtf8(parsed.document).size() > 0 ? 0 : 1);
    }
    if (mode != "config" && mode != "read") {
        std::fprintf(stderr, "unknown mode %s\n", argv[1]);
        return 2;
    }
    const QString text = QString::fromUtf8(bytes);
    bytes.clear();
    if (mode == "read")
        std::_Exit(text.isEmpty() ? 1 : 0);
    const SSHConfigParser parser;
    const auto parsed = parser.parse(text);
    // Used, so that nothing above is optimised away; a file is never empty here.
    std::_Exit(parser.render(parsed.document).isEmpty() ? 1 : 0);
}
