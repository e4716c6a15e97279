// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// Writes the drawn application icon as PNG files, so the installed icons are the same artwork the
// running application draws for itself.
//
//   torvane_render_icons hicolor <dir>   <dir>/<n>x<n>/apps/<app id>.png for the hicolor sizes
//   torvane_render_icons iconset <dir>   <dir>/icon_<n>x<n>[@2x].png, the input of macOS iconutil

#include "app_icon.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

bool writeIcon(int side, const QString& path) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        std::fprintf(stderr, "cannot create the folder of %s\n", qPrintable(path));
        return false;
    }
    if (!drawAppIcon(side).save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Painting on a QImage needs no window system; the offscreen platform keeps build machines
    // without a display happy.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3 || (arguments[1] != u"hicolor" && arguments[1] != u"iconset")) {
        std::fprintf(stderr, "usage: torvane_render_icons hicolor|iconset <dir>\n");
        return 2;
    }
    const QString dir = arguments[2];
    bool ok = true;
    if (arguments[1] == u"hicolor") {
        for (int side : {TORVANE_ICON_SIZES}) {
            const QString size = QString::number(side) + u'x' + QString::number(side);
            ok = writeIcon(side, dir + u'/' + size + QStringLiteral("/apps/" TORVANE_APP_ID ".png")) && ok;
        }
    } else {
        for (int side : {16, 32, 128, 256, 512}) {
            const QString size = QString::number(side) + u'x' + QString::number(side);
            ok = writeIcon(side, dir + QStringLiteral("/icon_") + size + QStringLiteral(".png")) && ok;
            ok = writeIcon(side * 2, dir + QStringLiteral("/icon_") + size + QStringLiteral("@2x.png")) && ok;
        }
    }
    return ok ? 0 : 1;
}
