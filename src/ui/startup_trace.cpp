// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "startup_trace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace startup_trace {
namespace {

// Prints startup marks to stderr, with the elapsed part read from one shared timer that the first
// mark starts. The first-paint mark takes a longer path: an event filter waits for the window's
// first paint event, then queues the mark, and the quit if asked for, on the event loop. Without
// the environment variable both marking functions return before touching the timer or the window.
QElapsedTimer& sinceFirstMark() {
    static QElapsedTimer timer;
    return timer;
}

class FirstPaintWatcher : public QObject {
public:
    FirstPaintWatcher(QWidget* window, bool quit) : QObject(window), m_quit(quit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // Removed at once, so that a second paint before the queued call runs cannot give a
            // second mark.
            watched->removeEventFilter(this);
            // The paint event is handled and the backing store flushed before the next turn of the
            // event loop; the mark is taken there.
            QTimer::singleShot(0, this, [this] {
                mark("first-paint");
                if (m_quit)
                    QCoreApplication::quit();
                deleteLater();
            });
        }
        return false;
    }

private:
    bool m_quit;
};

} // namespace

bool enabled() {
    static const bool on = qEnvironmentVariableIsSet("TORVANE_STARTUP_TRACE");
    return on;
}

void mark(const char* name) {
    if (!enabled())
        return;
    QElapsedTimer& timer = sinceFirstMark();
    // A default-constructed timer is invalid, so the first mark starts it and prints close to
    // 0.000.
    if (!timer.isValid())
        timer.start();
    const auto wall =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch());
    std::fprintf(stderr, "startup %s %lld %.3f\n", name, static_cast<long long>(wall.count()),
                 timer.nsecsElapsed() / 1e6);
    std::fflush(stderr);
}

void markFirstPaint(QWidget* window) {
    if (!enabled())
        return;
    window->installEventFilter(
        new FirstPaintWatcher(window, qEnvironmentVariable("TORVANE_STARTUP_TRACE") == QLatin1String("quit")));
}

} // namespace startup_trace
