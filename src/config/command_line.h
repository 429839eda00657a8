#pragma once

#include <QString>
#include <QStringList>

// What the program was started to do, read from its arguments before anything else starts
// (no display, profile or backend is needed to answer --help or a mistyped option).
struct CommandLine
{
    enum class Action {
        // Start the app (or hand the link to the one already running).
        Run,
        // Print the usage and end.
        Help,
        // Print the version and end.
        Version,
        // An argument the program does not know: the usage goes to stderr, the exit
        // status is 2.
        Invalid,
    };

    Action action = Action::Run;
    // The argument that made the line invalid.
    QString offending;
};

// Reads the arguments as given to main (the program's name first). Accepted besides the
// app's own options: one link (anything with a scheme, as the desktop entry passes it) and
// Qt's own options (-platform, -display, -style, …), which QApplication takes away later.
CommandLine readCommandLine(const QStringList &arguments);

// The text of `vellumar --help`: the options and the link forms the app opens.
QString commandLineUsage(const QString &webDomain);
