// The backend an installed app starts beside itself: where it is found, when it is
// started at all, what it is given, and a real start and stop of the project's program
// from an installed layout.

#include "services/local_backend/local_backend_launcher.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// <prefix>/bin, <prefix>/lib/vellumar/vellumar-backend-emu (the build's program) and
// <prefix>/share/vellumar with one seed file and one pack folder.
struct InstalledBackendPrefix
{
    QTemporaryDir prefix;

    QString path(const QString &relative) const { return prefix.filePath(relative); }

    void lay(bool withProgram = true)
    {
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("bin"))));
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("lib/vellumar"))));
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("share/vellumar/seed"))));
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("share/vellumar/packs/samples"))));
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("share/vellumar/packs/hymns"))));
        QFile seed(path(QStringLiteral("share/vellumar/seed/b_rows.json")));
        ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
        seed.write(R"({"tables": {}})");
        seed.close();
        ASSERT_TRUE(QFile::copy(seed.fileName(), path(QStringLiteral("share/vellumar/seed/a_rows.json"))));
        if (withProgram) {
            ASSERT_TRUE(QFile::link(TestSupport::backendEmulatorBinary(), path(QStringLiteral("lib/vellumar/vellumar-backend-emu"))));
        }
    }
};

} // namespace

TEST(LocalBackendLauncher, IsFoundOnlyInAnInstalledLayout)
{
    InstalledBackendPrefix installed;
    installed.lay();
    const auto layout = LocalBackendLauncher::installedLayout(installed.path(QStringLiteral("bin")));
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->program, QDir::cleanPath(installed.path(QStringLiteral("lib/vellumar/vellumar-backend-emu"))));
    EXPECT_EQ(layout->share, QDir::cleanPath(installed.path(QStringLiteral("share/vellumar"))));

    InstalledBackendPrefix withoutProgram;
    withoutProgram.lay(false);
    EXPECT_FALSE(LocalBackendLauncher::installedLayout(withoutProgram.path(QStringLiteral("bin"))).has_value());
    // A build's programs: `make run` starts the backend there.
    EXPECT_FALSE(LocalBackendLauncher::installedLayout(QFileInfo(TestSupport::appBinary()).absolutePath()).has_value());
    EXPECT_FALSE(LocalBackendLauncher::installedLayout(QString()).has_value());
}

TEST(LocalBackendLauncher, StartsOnlyWhenTheAppIsGivenNoBackend)
{
    struct Case
    {
        const char *name;
        QStringList arguments;
        QList<QPair<QString, QString>> environment;
        QString builtInUrl;
        bool wanted;
    };
    const QString placeholder = QStringLiteral("https://YOUR_PROJECT.supabase.co");
    const QList<Case> cases{
        {"nothing given", {QStringLiteral("vellumar")}, {}, placeholder, true},
        {"a link to open", {QStringLiteral("vellumar"), QStringLiteral("vellumar://verse/john_3_16")}, {}, placeholder, true},
        {"a backend on the command line",
            {QStringLiteral("vellumar"), QStringLiteral("--supabase-url=https://example.supabase.co"),
                QStringLiteral("--supabase-publishable-key=key")},
            {}, placeholder, false},
        {"a backend in the environment", {QStringLiteral("vellumar")},
            {{QStringLiteral("VELLUMAR_SUPABASE_URL"), QStringLiteral("https://example.supabase.co")},
                {QStringLiteral("VELLUMAR_SUPABASE_PUBLISHABLE_KEY"), QStringLiteral("key")}},
            placeholder, false},
        {"an address without a key", {QStringLiteral("vellumar"), QStringLiteral("--supabase-url=https://example.supabase.co")}, {},
            placeholder, true},
        {"no backend asked for", {QStringLiteral("vellumar")}, {{QStringLiteral("VELLUMAR_BACKEND"), QStringLiteral("none")}}, placeholder,
            false},
        {"a build with its own hosted backend", {QStringLiteral("vellumar")}, {}, QStringLiteral("https://abc.supabase.co"), false},
    };
    for (const Case &c : cases) {
        QProcessEnvironment environment;
        for (const auto &[name, value] : c.environment) {
            environment.insert(name, value);
        }
        EXPECT_EQ(LocalBackendLauncher::wanted(c.arguments, environment, c.builtInUrl), c.wanted) << c.name;
    }
}

TEST(LocalBackendLauncher, ServesEverySeedFileAndPackFolderAndReadsItsReadyFile)
{
    InstalledBackendPrefix installed;
    installed.lay();
    const auto layout = LocalBackendLauncher::installedLayout(installed.path(QStringLiteral("bin")));
    ASSERT_TRUE(layout.has_value());
    const QString share = layout->share;
    EXPECT_EQ(LocalBackendLauncher::arguments(*layout, QStringLiteral("/run/ready.json")),
        (QStringList{QStringLiteral("--port"), QStringLiteral("54321"), QStringLiteral("--or-any-port"), QStringLiteral("--autoconfirm"),
            QStringLiteral("--keep-data"), QStringLiteral("--ready-file"), QStringLiteral("/run/ready.json"), QStringLiteral("--seed"),
            share + QStringLiteral("/seed/a_rows.json"), QStringLiteral("--seed"), share + QStringLiteral("/seed/b_rows.json"),
            QStringLiteral("--bucket-dir"), QStringLiteral("hymns=") + share + QStringLiteral("/packs/hymns"),
            QStringLiteral("--bucket-dir"), QStringLiteral("samples=") + share + QStringLiteral("/packs/samples")}));

    const auto ready = LocalBackendLauncher::readReadyFile(
        R"({"url":"http://127.0.0.1:54322","publishable_key":"sb_publishable_emu_local","control_token":"t","notice":"started empty"})");
    ASSERT_TRUE(ready.has_value());
    EXPECT_EQ(ready->url, QStringLiteral("http://127.0.0.1:54322"));
    EXPECT_EQ(ready->publishableKey, QStringLiteral("sb_publishable_emu_local"));
    EXPECT_EQ(ready->notice, QStringLiteral("started empty"));
    EXPECT_FALSE(LocalBackendLauncher::readReadyFile(R"({"url":"http://127.0.0.1:1"})").has_value());
    EXPECT_FALSE(LocalBackendLauncher::readReadyFile("{").has_value());
}

TEST(LocalBackendLauncher, StartsTheInstalledProgramOnLoopbackAndStopsIt)
{
    InstalledBackendPrefix installed;
    installed.lay();
    // Its users' data goes below the profile, here a folder of the test's own.
    QTemporaryDir profile;
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", profile.path().toUtf8());
    {
        LocalBackendLauncher launcher(*LocalBackendLauncher::installedLayout(installed.path(QStringLiteral("bin"))));
        const std::optional<BuildConfig::RunTimeBackend> started = launcher.start(std::chrono::seconds(20));
        ASSERT_TRUE(started.has_value());
        const QUrl url(started->url);
        EXPECT_EQ(url.host(), QStringLiteral("127.0.0.1"));
        EXPECT_FALSE(started->publishableKey.isEmpty());
        QTcpSocket socket;
        socket.connectToHost(url.host(), quint16(url.port()));
        EXPECT_TRUE(socket.waitForConnected(5000));
        socket.abort();

        launcher.stop();
        QTcpSocket after;
        after.connectToHost(url.host(), quint16(url.port()));
        EXPECT_FALSE(after.waitForConnected(1000)) << "the backend still listens after stop";
        EXPECT_TRUE(QFileInfo(profile.filePath(QStringLiteral("Vellumar/backend"))).isDir());
    }
    if (previous.isEmpty()) {
        qunsetenv("XDG_DATA_HOME");
    } else {
        qputenv("XDG_DATA_HOME", previous);
    }
}
