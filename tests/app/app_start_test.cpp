/*
 * Starts the app binary as a child process and judges it by its output, its exit status and
 * whether it keeps running. Each child gets its home and XDG folders under a temporary root
 * through startEnvironment(). runUntil() serves the two tests that wait for a line of output; the
 * argument tests drive QProcess themselves, because they need separate output channels or a
 * process that stays up.
 */
#include "test_support.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

using namespace std::chrono_literals;

namespace {

QProcessEnvironment startEnvironment(const QString &root)
{
    // Starts from the caller's environment, so library paths and the like still reach the child;
    // the inserts then move its home and XDG folders under `root`.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), root);
    env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/xdg-data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/xdg-config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root);
    env.remove(QStringLiteral("VELLUMAR_TEST_RUNNER"));
    return env;
}

// Runs the app in a profile of its own until `until` shows in its output (or 20 s pass),
// then ends it as the desktop would and answers everything it printed.
QString runUntil(const QString &root, const QString &until)
{
    QProcess app;
    app.setProcessEnvironment(startEnvironment(root));
    // One channel, so `until` is found whether the app writes it to stdout or to stderr.
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(TestSupport::appBinary(), {});
    if (!app.waitForStarted(10000)) {
        // Contains none of the texts the tests look for, so their EXPECT_TRUE fails and prints it.
        return QStringLiteral("<not started>");
    }
    QString output;
    TestSupport::waitFor(
        [&] {
            // Waits up to 50 ms for output in each round, which also keeps the polling from
            // spinning.
            app.waitForReadyRead(50);
            output += QString::fromUtf8(app.readAll());
            // An app that ends early stops the wait as well, instead of using up the 20 s.
            return output.contains(until) || app.state() != QProcess::Running;
        },
        20s);
    ::kill(pid_t(app.processId()), SIGTERM);
    app.waitForFinished(10000);
    // Picks up what was printed between the last round and the exit.
    output += QString::fromUtf8(app.readAll());
    return output;
}

} // namespace

TEST(AppStart, AFreshProfileStartsAndReportsItsFirstFrame)
{
    QTemporaryDir root;
    const QString output = runUntil(root.path(), QStringLiteral("[startup] first frame"));
    EXPECT_TRUE(output.contains(QStringLiteral("[startup] first frame "))) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("[boot] CRITICAL"))) << output.toStdString();
}

TEST(AppStart, APreferenceDatabaseThatCannotOpenShowsTheFailureScreenNotACrash)
{
    QTemporaryDir root;
    // A folder where the database file goes.
    ASSERT_TRUE(QDir().mkpath(root.path() + QStringLiteral("/xdg-data/Vellumar/preferences.sqlite")));
    // Waits for the failure line; output after it, up to the exit, is collected too, so the check
    // for a first frame covers the whole run.
    const QString output = runUntil(root.path(), QStringLiteral("[boot] CRITICAL onboardingFlag failed"));
    EXPECT_TRUE(output.contains(QStringLiteral("[boot] CRITICAL onboardingFlag failed"))) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("[startup] first frame"))) << output.toStdString();
}

// The arguments are read before the window, the profile or the backend: help and a
// mistyped option end at once, without a display, and say how to start it.
TEST(AppStart, HelpPrintsTheUsageAndAnUnknownArgumentEndsWithStatusTwo)
{
    const struct
    {
        QStringList arguments;
        int status;
        // Where the usage goes: stdout for help, stderr for a mistake.
        bool usageOnStdout;
        // The argument the error has to name; null where no error is expected.
        const char *named;
    } cases[] = {
        {{QStringLiteral("--help")}, 0, true, nullptr},
        {{QStringLiteral("-h")}, 0, true, nullptr},
        {{QStringLiteral("--bogus"), QStringLiteral("--help")}, 0, true, nullptr},
        {{QStringLiteral("--bogus")}, 2, false, "--bogus"},
        {{QStringLiteral("--supabase-url")}, 2, false, "--supabase-url"},
        {{QStringLiteral("notes")}, 2, false, "notes"},
        {{QStringLiteral("vellumar://topics?id=grace"), QStringLiteral("vellumar://topics?id=faith")}, 2, false,
            "vellumar://topics?id=faith"},
        // Qt's own option that wants a value, given none.
        {{QStringLiteral("-platform")}, 2, false, "-platform"},
    };
    for (const auto &c : cases) {
        const std::string shown = c.arguments.join(QLatin1Char(' ')).toStdString();
        QTemporaryDir root;
        QProcessEnvironment env = startEnvironment(root.path());
        // Takes away what a window would need, so the answer has to come before one is opened.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        QProcess app;
        app.setProcessEnvironment(env);
        app.start(TestSupport::appBinary(), c.arguments);
        ASSERT_TRUE(app.waitForFinished(10000)) << shown;
        // exitCode() means something only after a normal exit, so a crash is told apart first.
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit) << shown;
        EXPECT_EQ(app.exitCode(), c.status) << shown;
        // The channels are not merged in this test: the usage must be on one, and the other must
        // stay empty.
        const QString out = QString::fromUtf8(app.readAllStandardOutput());
        const QString err = QString::fromUtf8(app.readAllStandardError());
        const QString usage = c.usageOnStdout ? out : err;
        for (const char *part : {"Usage: vellumar", "--version", "--supabase-url=URL", "vellumar://insights?book=", "/open?to="}) {
            EXPECT_TRUE(usage.contains(QLatin1String(part))) << shown << ": " << part << "\n" << usage.toStdString();
        }
        EXPECT_TRUE((c.usageOnStdout ? err : out).isEmpty()) << shown;
        if (c.named) {
            EXPECT_TRUE(err.contains(QStringLiteral("unknown argument: ") + QLatin1String(c.named))) << err.toStdString();
        }
    }
}

TEST(AppStart, TheOptionsItKnowsStillStartTheApp)
{
    // A link, the backend options and Qt's own options pass the check: the app starts.
    QTemporaryDir root;
    QProcess app;
    app.setProcessEnvironment(startEnvironment(root.path()));
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(TestSupport::appBinary(),
        {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--reverse"), QStringLiteral("-style=Fusion"),
            QStringLiteral("--supabase-url=http://127.0.0.1:9"), QStringLiteral("--supabase-publishable-key=k"),
            QStringLiteral("vellumar://topics?id=grace")});
    ASSERT_TRUE(app.waitForStarted(10000));
    // Running out the 3 s is the pass: a refused argument would have ended the process. The
    // readAll() in the message runs only on failure, so the output is still there for the last
    // check.
    EXPECT_FALSE(app.waitForFinished(3000)) << QString::fromUtf8(app.readAll()).toStdString();
    ::kill(pid_t(app.processId()), SIGTERM);
    app.waitForFinished(10000);
    EXPECT_FALSE(QString::fromUtf8(app.readAll()).contains(QStringLiteral("unknown argument")));
}
