// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "ssh_config_document.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// What the parser remembers of a text so that renderKeepingLayout can write untouched parts exactly
// as they were. The text is held once, in UTF-8 (as long as the file itself), and cut into runs of
// whole lines, each run belonging to one part of the document: the global part, a block, or the
// group comments after the last block. The runs tile the text in order, so writing all of them in
// order gives the text back byte for byte.
struct SSHSourceLayout {
    enum class RunKind : quint8 {
        body,    // option, comment and blank lines, global lines
        block,   // a Host or Match line and the body lines that follow it
        heading, // a section heading line: sets the heading for the blocks after it
        labels,  // a group comment line: labels the next block
    };
    struct Run {
        quint32 begin16 = 0; // where the run starts, in UTF-16 units of the parsed text
        quint32 begin8 = 0;  // the same place in `text`
        qint32 owner = 0; // -1 the global part, 0..n-1 the blocks as parsed, n after the last block
        // Heading and labels runs: their index in `payloads`.
        qint32 payload : 28 = -1;
        RunKind kind : 2 = RunKind::body;
        // The line end after the run's last line: 0 none (end of text), 1 LF, 2 CR LF.
        quint32 terminator : 2 = 0;
    };
    static_assert(sizeof(Run) == 16);

    QByteArray text;
    // The runs and a last entry that marks the end of the text.
    QList<Run> runs;
    // A heading run's name (one entry) or a labels run's labels, as the parser read them.
    QList<QStringList> payloads;
    // The blocks with a line the parser could not read (in order, possibly repeated): the document
    // holds such a line as a comment, so their text is not what they hold and they are written anew.
    QList<qint32> unreadBlocks;

    // The document as parsed; a part whose value still equals these is untouched. They share their
    // data with the parsed document, so they cost nothing until the document is edited.
    QList<SSHGlobalItem> globalItems;
    QList<SSHHost> hosts;
    LineEnd lineEnd = LineEnd::lf;

    // The memory the remembered text and its runs take (the parsed values are shared and not counted).
    qsizetype textBytes() const {
        qsizetype bytes = text.capacity() + runs.capacity() * qsizetype(sizeof(Run)) +
                          payloads.capacity() * qsizetype(sizeof(QStringList));
        for (const QStringList& p : payloads)
            bytes += p.capacity() * qsizetype(sizeof(QString));
        return bytes;
    }
};
