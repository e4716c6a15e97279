// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

class QThreadPool;

// The one way work leaves the window thread: it runs on the shared pool, and its result is handed to a
// callback on the thread of the object that asked for it (its owner), unless the owner is gone or the
// job was cancelled by then. A job only reads values it was given (documents are implicitly shared, so
// a copy is cheap) and never touches its owner: the callback does. No thread is created per job.
//
// At shutdown every job is cancelled by its owner and waitForAll() is the join: after it no job runs.
namespace background_task {

// Shared between the owner and the job; a job started with a cancelled token does nothing, and a result
// that arrives after cancel() is dropped.
class CancelToken {
public:
    CancelToken() : m_cancelled(std::make_shared<std::atomic_bool>(false)) {}
    void cancel() const { m_cancelled->store(true); }
    bool isCancelled() const { return m_cancelled->load(); }

private:
    std::shared_ptr<std::atomic_bool> m_cancelled;
};

// The pool every job runs on (Qt's global one).
QThreadPool& pool();

// Waits until no job is running or queued.
void waitForAll();

namespace detail {
// Starts `job` on the pool; `deliver` posts a call to the owner's thread while the owner lives.
using Deliver = std::function<void(std::function<void()>)>;
void start(QObject* owner, std::function<void(const Deliver& deliver)> job);
} // namespace detail

// Runs `work()` on the pool, then `callback(result)` on the owner's thread. An exception thrown by the
// work (a failed allocation on a huge file) ends the job without a callback.
template <typename Work, typename Callback>
void runThenCallback(QObject* owner, Work work, Callback callback, CancelToken token = {}) {
    detail::start(
        owner, [token, work = std::move(work), callback = std::move(callback)](const detail::Deliver& deliver) mutable {
            if (token.isCancelled())
                return;
            auto result = work();
            if (token.isCancelled())
                return;
            deliver([token, callback = std::move(callback), result = std::move(result)]() mutable {
                if (!token.isCancelled())
                    callback(std::move(result));
            });
        });
}

} // namespace background_task
