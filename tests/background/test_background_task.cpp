// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "background_task.h"

#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <memory>
#include <new>

// Work runs off the owner's thread and its result comes back on it; a cancelled job, a job whose owner
// went away and a job that throws deliver nothing, and nothing crashes.
class TestBackgroundTask : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void resultComesBackOnTheOwnersThread();
    void nothingIsDeliveredAfterCancelOrWithoutOwner_data();
    void nothingIsDeliveredAfterCancelOrWithoutOwner();
};

void TestBackgroundTask::resultComesBackOnTheOwnersThread() {
    QObject owner;
    QThread* workThread = nullptr;
    QThread* callbackThread = nullptr;
    int result = 0;
    background_task::runThenCallback(
        &owner,
        [&workThread] {
            workThread = QThread::currentThread();
            return 6 * 7;
        },
        [&](int value) {
            callbackThread = QThread::currentThread();
            result = value;
        });
    QTRY_COMPARE(result, 42);
    QVERIFY(workThread != QThread::currentThread());
    QCOMPARE(callbackThread, QThread::currentThread());
}

void TestBackgroundTask::nothingIsDeliveredAfterCancelOrWithoutOwner_data() {
    QTest::addColumn<QString>("end");
    QTest::newRow("cancelled while running") << "cancel";
    QTest::newRow("owner destroyed while running") << "destroy owner";
    QTest::newRow("work throws") << "throw";
}

void TestBackgroundTask::nothingIsDeliveredAfterCancelOrWithoutOwner() {
    QFETCH(QString, end);
    auto owner = std::make_unique<QObject>();
    background_task::CancelToken token;
    // The job waits until the test has ended it its way, so that the ending falls while it runs.
    auto release = std::make_shared<QSemaphore>();
    bool delivered = false;
    const bool throws = end == u"throw";
    background_task::runThenCallback(
        owner.get(),
        [release, throws] {
            release->acquire();
            if (throws)
                throw std::bad_alloc();
            return 1;
        },
        [&delivered](int) { delivered = true; }, token);
    if (end == u"cancel")
        token.cancel();
    else if (end == u"destroy owner")
        owner.reset();
    release->release();
    background_task::waitForAll();
    // Whatever was posted has had its chance to run.
    QCoreApplication::processEvents();
    QTest::qWait(20);
    QVERIFY(!delivered);
}

QTEST_GUILESS_MAIN(TestBackgroundTask)
#include "test_background_task.moc"
