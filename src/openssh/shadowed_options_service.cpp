// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "shadowed_options_service.h"

#include <QMetaObject>

// Runs SSHConfigEvaluator on a pool of one thread and hands the results back to the thread this
// object lives in. update() gives each accepted request a higher number in m_wanted; the worker
// and the queued result both compare their own number with it and give up once a newer request has
// come. The result members are written in the queued call, so they need no lock.
ShadowedOptionsService::ShadowedOptionsService(QString homeDirectory, QString localUser, QObject* parent)
    : QObject(parent), m_homeDirectory(std::move(homeDirectory)), m_localUser(std::move(localUser)) {
    m_pool.setMaxThreadCount(1);
}

ShadowedOptionsService::~ShadowedOptionsService() {
    // The work reads only what it was given and the wanted number; what has not started never will.
    m_wanted = 0;
    m_pool.clear();
    // A job that is already running still reads m_wanted through this object, so the members must
    // outlive it.
    m_pool.waitForDone();
}

void ShadowedOptionsService::update(const QString& text, const QString& configPath, bool reread) {
    // m_wanted is 0 until the first request, so a first call with an empty text and path still
    // runs.
    if (!reread && m_wanted.load() != 0 && text == m_requestedText && configPath == m_requestedPath)
        return;
    m_requestedText = text;
    m_requestedPath = configPath;
    if (reread)
        m_readSince = std::chrono::steady_clock::now();
    const quint64 request = m_wanted.load() + 1;
    m_wanted = request;
    m_pool.start(
        [this, request, text, configPath, home = m_homeDirectory, user = m_localUser, readSince = m_readSince] {
            if (m_wanted.load() != request)
                return;
            // The effective pane reads the same text: one evaluator serves both.
            const std::shared_ptr<const SSHConfigEvaluator> evaluator =
                SSHConfigEvaluator::shared(text, configPath, home, user, readSince);
            auto options = std::make_shared<QList<ShadowedOption>>(evaluator->shadowedOptions());
            options->squeeze(); // kept while the text is shown
            const QList<ConfigBlock> blocks = evaluator->blocks();
            auto lines = std::make_shared<QList<int>>();
            for (const ConfigBlock& block : blocks)
                if (block.includeDepth == 0)
                    lines->append(block.source.line);
            QMetaObject::invokeMethod(
                this,
                [this, request, text, options, lines] {
                    // update() may have been called while this result waited in the event queue.
                    if (m_wanted.load() != request)
                        return;
                    m_text = text;
                    m_options = std::move(*options);
                    m_mainBlockLines = std::move(*lines);
                    // Set before ready() is emitted, since isBusy() compares it with m_wanted.
                    m_shown = request;
                    Q_EMIT ready();
                },
                Qt::QueuedConnection);
        });
}
