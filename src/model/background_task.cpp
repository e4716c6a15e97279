// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "background_task.h"

#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QThreadPool>

namespace background_task {

QThreadPool& pool() {
    return *QThreadPool::globalInstance();
}

void waitForAll() {
    pool().waitForDone();
}

namespace {

// The owner as a worker may reach it: cleared, under the lock, when the owner is destroyed, so that a
// worker never posts to an object that is going away.
struct OwnerLink {
    QMutex mutex;
    QObject* owner = nullptr;
    QMetaObject::Connection watch;
};

} // namespace

void detail::start(QObject* owner, std::function<void(const Deliver& deliver)> job) {
    auto link = std::make_shared<OwnerLink>();
    link->owner = owner;
    // Direct: destroyed() is sent on the owner's thread before it goes, and waits here for a worker that
    // is posting to it.
    link->watch = QObject::connect(owner, &QObject::destroyed, [weak = std::weak_ptr<OwnerLink>(link)] {
        if (const auto alive = weak.lock()) {
            const QMutexLocker locker(&alive->mutex);
            alive->owner = nullptr;
        }
    });
    pool().start([link, job = std::move(job)] {
        const Deliver deliver = [&link](std::function<void()> call) {
            const QMutexLocker locker(&link->mutex);
            if (link->owner)
                QMetaObject::invokeMethod(link->owner, std::move(call), Qt::QueuedConnection);
        };
        try {
            job(deliver);
        } catch (...) {
            // Nothing leaves a worker: the job ends without its callback.
        }
        const QMutexLocker locker(&link->mutex);
        if (link->owner)
            QObject::disconnect(link->watch);
    });
}

} // namespace background_task
