// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "application_locator.h"
#include "process_runner.h"

#include <memory>

// macOS: Spotlight finds the bundle by its identifier (mdfind), plutil reads Info.plist values in
// whatever format the plist is stored (most are binary, which nothing in Qt reads).
class MacApplicationLocator : public ApplicationLocator {
public:
    explicit MacApplicationLocator(std::shared_ptr<ProcessRunner> processRunner);

    std::optional<QString> locateApplication(const QString& identifier) const override;
    std::optional<ApplicationInfo> applicationInfo(const QString& location) const override;

private:
    std::optional<QString> infoValue(const QString& plistPath, const QString& key) const;

    std::shared_ptr<ProcessRunner> m_processRunner;
};
