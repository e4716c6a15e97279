// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "file_manager.h"

#include <QList>

#include <cerrno>
#include <unistd.h>

// The real file system with one step of a write singled out: the Nth step (counting from 1, over
// every FileStep of every write and copy) fails as if its system call had returned EIO, or the
// process ends right there with _exit, as a kill or a crash would end it. With Fault::none it only
// counts, which tells a test how many steps a save takes.
class FaultInjectingFileManager : public LocalFileManager {
public:
    enum class Fault { none, fail, exitProcess };

    static constexpr int exitCode = 86;

    explicit FaultInjectingFileManager(Fault fault = Fault::none, int atStep = 0) : m_fault(fault), m_atStep(atStep) {}

    int stepsTaken() const { return static_cast<int>(m_steps.size()); }
    const QList<FileStep>& steps() const { return m_steps; }

protected:
    int beforeStep(FileStep step, const QByteArray& path) override {
        Q_UNUSED(path);
        m_steps.append(step);
        if (stepsTaken() != m_atStep)
            return 0;
        if (m_fault == Fault::exitProcess)
            ::_exit(exitCode);
        return m_fault == Fault::fail ? EIO : 0;
    }

private:
    Fault m_fault;
    int m_atStep;
    QList<FileStep> m_steps;
};
