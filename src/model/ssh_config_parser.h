#pragma once

#include "ssh_config_document.h"

#include <QStringView>

// Reads and writes the OpenSSH client configuration, with Torvane's comment conventions for groups
// ("# Group: a, b"), section headings ("# PRODUCTION") and disabled blocks ("# Host old").
// Stateless; never fails: unreadable body lines are kept as comments and reported.
class SSHConfigParser {
public:
    struct ParseResult {
        SSHConfigDocument document;
        QList<SSHParseError> errors;
    };

    ParseResult parse(QStringView text) const;
    QString render(const SSHConfigDocument& document) const;
};
