// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "app_composition.h"
#include "app_icon.h"
#include "check_command.h"
#include "command_line.h"
#include "language_choice.h"
#include "home_directory.h"
#include "main_window.h"
#include "paint_probe.h"
#include "settings_store.h"
#include "ssh_config_view_model.h"
#include "startup_trace.h"

#include <QApplication>
#include <QSettings>

#include <QTextStream>

#include <cstdio>
#include <cstring>

namespace {

void print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// --help, --version and mistakes are answered without a window system, so that they work on a
// server, in a chroot or over ssh without a display.
int answerOnTheTerminal(int argc, char* argv[], const CommandLineRequest& request) {
    if (request.action == CommandLineRequest::Action::showVersion) {
        print(stdout, CommandLine::versionText() + u'\n');
        return 0;
    }
    QCoreApplication app(argc, argv);
    configureApplicationIdentity();
    // The help speaks the interface language the user chose in the window.
    QSettingsStore settings(makeSettings());
    LanguageChoice(&settings).apply();
    if (request.action == CommandLineRequest::Action::showHelp) {
        print(stdout, CommandLine::helpText());
        return 0;
    }
    print(stderr, QCoreApplication::applicationName().toLower() + QStringLiteral(": ") + request.error +
                      QStringLiteral("\n\n") + CommandLine::helpText());
    return 1;
}

QStringList processArguments(int argc, char* argv[]) {
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

int main(int argc, char* argv[]) {
    startup_trace::mark("main");
    // `torvane check` runs without the window and has options of its own, so it is dispatched before
    // the window's command line is read.
    if (argc >= 2 && std::strcmp(argv[1], "check") == 0) {
        QCoreApplication app(argc, argv);
        configureApplicationIdentity();
        QSettingsStore settings(makeSettings());
        LanguageChoice(&settings).apply();
        QTextStream out(stdout);
        QTextStream err(stderr);
        return runCheckCommand(processArguments(argc, argv).mid(2), processHomeDirectory(), out, err);
    }
    const CommandLineRequest request = CommandLine::parse(processArguments(argc, argv));
    if (request.action != CommandLineRequest::Action::openWindow)
        return answerOnTheTerminal(argc, argv, request);

    QApplication app(argc, argv);
    configureApplicationIdentity();
    // The icon comes first: composing the editor state loads both files and looks for terminals.
    QApplication::setWindowIcon(applicationIcon());
    startup_trace::mark("qt-init");

    AppCompositionOptions options;
    options.configPath = request.configPath;
    options.knownHostsPath = request.knownHostsPath;
    const std::unique_ptr<SSHConfigViewModel> viewModel = composeViewModel(options);
    startup_trace::mark("files-loaded");
    const std::unique_ptr<QSettings> settings = makeSettings(options);
    MainWindow window(viewModel.get(), configuredDonationURL());
    window.rememberWindowState(settings.get());
    startup_trace::mark("window-built");
    startup_trace::markFirstPaint(&window);
    paint_probe::installFromEnvironment();
    window.show();
    startup_trace::mark("shown");
    return QApplication::exec();
}
