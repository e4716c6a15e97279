// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "paint_probe.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <utility>

namespace paint_probe {
namespace {

qint64 monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

QString nameOf(const QObject* object) {
    for (; object != nullptr; object = object->parent()) {
        // Qt's own parts (a scroll area's viewport, a tab bar) count as the named widget they belong to.
        if (!object->objectName().isEmpty() && !object->objectName().startsWith(QLatin1String("qt_")))
            return object->objectName();
    }
    return QStringLiteral("-");
}

class Probe : public QObject {
public:
    Probe(int fd, QObject* parent) : QObject(parent), m_fd(fd) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Paint:
            if (watched->isWidgetType())
                notePainted(watched);
            break;
        case QEvent::UpdateRequest:
            // The widgets paint and the backing store is flushed while this event is delivered: deliver
            // it here, so the time is taken right after the flush rather than a turn of the loop later,
            // when a queued key could already have been handled.
            if (!m_delivering) {
                m_delivering = true;
                const bool handled = QCoreApplication::sendEvent(watched, event);
                m_delivering = false;
                writeFrame();
                event->setAccepted(handled);
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void notePainted(QObject* widget) {
        const QString name = nameOf(widget);
        if (!m_painted.contains(name))
            m_painted.append(name);
        // Paints outside an update request (an expose, a direct repaint) are flushed before the next
        // turn of the loop; the frame is written there.
        if (!m_delivering && !m_flushPending) {
            m_flushPending = true;
            QTimer::singleShot(0, this, [this] {
                m_flushPending = false;
                writeFrame();
            });
        }
    }

    void writeFrame() {
        if (m_painted.isEmpty())
            return;
        const QWidget* focus = QApplication::focusWidget();
        QByteArray line = "frame " + QByteArray::number(monotonicNs()) +
                          " focus=" + (focus != nullptr ? nameOf(focus) : QStringLiteral("-")).toUtf8();
        for (const QString& name : std::as_const(m_painted))
            line += ' ' + name.toUtf8();
        line += '\n';
        m_painted.clear();
        for (qsizetype written = 0; written < line.size();) {
            const ssize_t n = ::write(m_fd, line.constData() + written, size_t(line.size() - written));
            if (n <= 0)
                return; // the reader went away; the app carries on
            written += n;
        }
    }

    int m_fd;
    bool m_delivering = false;
    bool m_flushPending = false;
    QStringList m_painted;
};

} // namespace

void installFromEnvironment() {
    const QByteArray target = qgetenv("TORVANE_PAINT_PROBE");
    if (target.isEmpty())
        return;
    bool isNumber = false;
    int fd = target.toInt(&isNumber);
    if (!isNumber)
        fd = ::open(target.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    qApp->installEventFilter(new Probe(fd, qApp));
}

} // namespace paint_probe
