// The sound and speech plugins as the programs find them: in the package's private folder
// or the build's lib/, with the entries the app asks for; when one is missing or of
// another version, sound and speech fail with the reason instead of the app failing.

#include "shared/platform/platform_plugin.h"

#include "shared/platform/media_player_port.h"
#include "shared/platform/qt_media_backend.h"
#include "shared/platform/qt_speech_engine.h"
#include "shared/platform/speech_voice_port.h"
#include "test_support.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Points the plugins at a folder of the test's own while it lives.
class PluginFolder
{
public:
    PluginFolder() { PlatformPlugin::setFoldersForTesting({m_dir.path()}); }
    ~PluginFolder() { PlatformPlugin::setFoldersForTesting({}); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST(PlatformPluginTest, TheInstalledFolderComesBeforeTheBuildsLibraryFolder)
{
    struct Case
    {
        QString applicationDir;
        QStringList folders;
    };
    const Case cases[] = {
        {QStringLiteral("/usr/bin"), {QStringLiteral("/usr/lib/vellumar"), QStringLiteral("/usr/lib")}},
        {QStringLiteral("/home/me/vellumar/build/tests"),
            {QStringLiteral("/home/me/vellumar/build/lib/vellumar"), QStringLiteral("/home/me/vellumar/build/lib")}},
        {QStringLiteral("/opt/v/bin/"), {QStringLiteral("/opt/v/lib/vellumar"), QStringLiteral("/opt/v/lib")}},
        {QString(), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.applicationDir.toStdString());
        EXPECT_EQ(PlatformPlugin::foldersFor(c.applicationDir), c.folders);
    }
}

TEST(PlatformPluginTest, TheBuiltPluginsOfferEveryEntryTheAppAsks)
{
    const struct
    {
        const char *plugin;
        const char *entry;
    } entries[] = {
        {MediaPlayerPort::kPlugin, MediaPlayerPort::kMakeEntry},
        {MediaPlayerPort::kPlugin, MediaPlayerPort::kHasOutputEntry},
        {SpeechVoicePort::kPlugin, SpeechVoicePort::kMakeEntry},
    };
    for (const auto &e : entries) {
        SCOPED_TRACE(e.entry);
        QString error;
        EXPECT_NE(PlatformPlugin::entry(QLatin1String(e.plugin), e.entry, &error), nullptr) << error.toStdString();
    }
    // The same library again, not a second copy.
    EXPECT_EQ(PlatformPlugin::entry(QLatin1String(MediaPlayerPort::kPlugin), MediaPlayerPort::kMakeEntry),
        PlatformPlugin::entry(QLatin1String(MediaPlayerPort::kPlugin), MediaPlayerPort::kMakeEntry));
}

TEST(PlatformPluginTest, WithoutTheSoundPluginASourceAndPlayingFailWithWhyAndItIsLoggedOnce)
{
    PluginFolder empty;
    LogCapture log;
    QtMediaBackend backend;
    QSignalSpy failures(&backend, &MediaBackend::failed);
    QSignalSpy loads(&backend, &MediaBackend::loaded);

    backend.setSource(QUrl::fromLocalFile(QStringLiteral("/tmp/tone.wav")));
    // Heard after the call, as a load would be.
    EXPECT_EQ(failures.count(), 0);
    ASSERT_TRUE(TestSupport::waitFor([&] { return failures.count() == 1; }, 2s));
    const QString why = failures.first().first().toString();
    EXPECT_TRUE(why.startsWith(QStringLiteral("sound is not available: vellumar-media is not installed"))) << why.toStdString();
    EXPECT_TRUE(why.contains(empty.path())) << why.toStdString();

    backend.play();
    ASSERT_EQ(failures.count(), 2);
    EXPECT_EQ(failures.last().first().toString(), why);
    // The rest does nothing.
    backend.pause();
    backend.setPosition(5s);
    backend.stop();
    EXPECT_EQ(backend.position(), 0ms);
    EXPECT_EQ(loads.count(), 0);
    EXPECT_FALSE(QtMediaBackend::hasAudioOutput());

    QtMediaBackend another;
    another.play();
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[plugin] vellumar-media:")).size(), 1);
}

TEST(PlatformPluginTest, APluginWithoutTheEntryIsRefusedAsOfAnotherVersion)
{
    PluginFolder folder;
    // The speech plugin under the sound plugin's name: a library, but not one that makes players.
    const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/vellumar-speech.so");
    ASSERT_TRUE(QFile::copy(built, folder.path() + QStringLiteral("/vellumar-media.so")));

    QString error;
    EXPECT_EQ(PlatformPlugin::entry(QLatin1String(MediaPlayerPort::kPlugin), MediaPlayerPort::kMakeEntry, &error), nullptr);
    EXPECT_TRUE(error.endsWith(QStringLiteral("has no vellumarMakeMediaPlayer1 (a plugin of another version)"))) << error.toStdString();

    QtMediaBackend backend;
    QSignalSpy failures(&backend, &MediaBackend::failed);
    backend.play();
    ASSERT_EQ(failures.count(), 1);
    EXPECT_TRUE(failures.first().first().toString().startsWith(QStringLiteral("sound is not available: ")))
        << failures.first().first().toString().toStdString();
}

TEST(PlatformPluginTest, WithoutTheSpeechPluginNoLanguageIsAvailableAndSpeakingFails)
{
    PluginFolder empty;
    QtSpeechEngine engine;
    EXPECT_FALSE(TestSupport::runTask(engine.isLanguageAvailable(QStringLiteral("el-GR"))));
    EXPECT_EQ(TestSupport::failureOf(engine.speak(QStringLiteral("λόγος"))), QStringLiteral("no speech engine on this device"));
    EXPECT_THROW(engine.setLanguage(QStringLiteral("he-IL")), StateError);
    // Stopping and the pace are harmless.
    TestSupport::runTask(engine.stop());
    engine.setSpeechRate(0.5);
    engine.setVolume(1.0);
}
