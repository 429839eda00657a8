// The emulator program as `make run` starts it, with its data kept in a folder: what a
// 2xx answer confirmed survives a kill -9, an account made in one run signs in at the
// next, a second emulator on the same folder is refused, and a damaged database is moved
// aside instead of stopping the start. Its bucket folders are served as the build left
// them, with the emulator's own address in their manifests.

#include "emu_client_fixture.h"
#include "emu_persistence.h"

#include "test_support.h"

#include "utils/json.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kSavedDataKey = QStringLiteral("sb_publishable_emu_local");

// One run of the program on a data folder, on a free port.
class SavedDataEmulator
{
public:
    explicit SavedDataEmulator(const QString &dataDir)
        : m_dataDir(dataDir)
    { }

    ~SavedDataEmulator() { killHard(); }

    // Starts the program and waits for its ready file; false when it ended first.
    bool start(const QStringList &extraArgs = {})
    {
        const QString ready = m_dataDir + QStringLiteral("/../ready.json");
        QFile::remove(ready);
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::MergedChannels);
        const QStringList args = QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--autoconfirm"),
                                     QStringLiteral("--data-dir"), m_dataDir, QStringLiteral("--ready-file"), ready}
            + extraArgs;
        m_process->start(TestSupport::backendEmulatorBinary(), args);
        if (!m_process->waitForStarted(10000)) {
            return false;
        }
        const bool up = TestSupport::waitFor(
            [&] { return QFile::exists(ready) || m_process->state() == QProcess::NotRunning; }, std::chrono::seconds(20));
        if (!up || !QFile::exists(ready)) {
            m_process->waitForFinished(5000);
            m_output = m_process->readAll();
            return false;
        }
        QFile file(ready);
        file.open(QIODevice::ReadOnly);
        m_ready = parseJsonObject(file.readAll());
        return true;
    }

    // SIGKILL: nothing of the program's own shutdown runs.
    void killHard()
    {
        if (m_process && m_process->state() != QProcess::NotRunning) {
            m_process->kill();
            m_process->waitForFinished(10000);
        }
    }

    QString url(const QString &path) const { return qs(m_ready["url"].get<std::string>()) + path; }
    Json ready() const { return m_ready; }
    QByteArray output() const { return m_output; }

    EmuReply post(const QString &path, const Json &body, const QString &bearer = {}, const EmuHeaders &extra = {}) const
    {
        return emuSend(url(path), "POST", toJsonBytes(body), headers(bearer, extra));
    }
    EmuReply get(const QString &path, const QString &bearer = {}) const { return emuSend(url(path), "GET", {}, headers(bearer, {})); }

private:
    static EmuHeaders headers(const QString &bearer, const EmuHeaders &extra)
    {
        EmuHeaders all = {{"apikey", kSavedDataKey.toUtf8()}, {"Content-Type", "application/json"},
            {"Authorization", "Bearer " + (bearer.isEmpty() ? kSavedDataKey : bearer).toUtf8()}};
        all.append(extra);
        return all;
    }

    QString m_dataDir;
    std::unique_ptr<QProcess> m_process;
    Json m_ready;
    QByteArray m_output;
};

QString savedDataSignIn(const SavedDataEmulator &emu, const QString &email)
{
    const EmuReply reply = emu.post(QStringLiteral("/auth/v1/token?grant_type=password"),
        Json{{"email", ss(email)}, {"password", "correct horse battery"}});
    EXPECT_EQ(reply.status, 200) << reply.body.constData();
    return reply.status == 200 ? qs(reply.json()["access_token"].get<std::string>()) : QString();
}

} // namespace

TEST(EmuSavedData, AConfirmedRowAndTheAccountOutliveAKill)
{
    QTemporaryDir root;
    const QString data = root.filePath(QStringLiteral("backend"));
    QString userId;
    QString firstToken;
    {
        SavedDataEmulator first(data);
        ASSERT_TRUE(first.start()) << first.output().constData();
        const EmuReply signUp
            = first.post(QStringLiteral("/auth/v1/signup"), Json{{"email", "reader@example.com"}, {"password", "correct horse battery"}});
        ASSERT_EQ(signUp.status, 200) << signUp.body.constData();
        const QString token = qs(signUp.json()["access_token"].get<std::string>());
        userId = qs(signUp.json()["user"]["id"].get<std::string>());
        firstToken = token;
        const EmuReply written = first.post(QStringLiteral("/rest/v1/user_synced_rows"),
            Json{{"user_id", ss(userId)}, {"collection", "bible_bookmarks"}, {"id", "john_3_16"}, {"data", {{"note", "kept"}}},
                {"updated_at", "2025-01-01T00:00:00Z"}},
            token);
        ASSERT_EQ(written.status, 201) << written.body.constData();
        first.killHard();
    }

    SavedDataEmulator second(data);
    ASSERT_TRUE(second.start()) << second.output().constData();
    // A kill -9 never released the lock file: the new start takes it over.
    const QString token = savedDataSignIn(second, QStringLiteral("reader@example.com"));
    ASSERT_FALSE(token.isEmpty());
    const EmuReply rows = second.get(QStringLiteral("/rest/v1/user_synced_rows?select=id,data&user_id=eq.") + userId, token);
    ASSERT_EQ(rows.status, 200);
    EXPECT_EQ(rows.json(), Json::parse(R"([{"id":"john_3_16","data":{"note":"kept"}}])"));
    // The signing secret is kept too, so the first run's session still opens the rows.
    EXPECT_EQ(second.get(QStringLiteral("/rest/v1/user_synced_rows?select=id&user_id=eq.") + userId, firstToken).json().size(), 1u);
}

TEST(EmuSavedData, ASecondStartOnTheSameFolderIsRefused)
{
    QTemporaryDir root;
    const QString data = root.filePath(QStringLiteral("backend"));
    SavedDataEmulator first(data);
    ASSERT_TRUE(first.start()) << first.output().constData();
    SavedDataEmulator second(data);
    EXPECT_FALSE(second.start());
    EXPECT_TRUE(second.output().contains("another backend")) << second.output().constData();
    EXPECT_TRUE(second.output().contains(QDir(data).absolutePath().toUtf8())) << second.output().constData();
    // The first one still answers.
    EXPECT_EQ(first.get(QStringLiteral("/rest/v1/commentary_catalog?select=id")).status, 200);
}

TEST(EmuSavedData, ADamagedDatabaseIsMovedAsideAndTheStartGoesOnEmpty)
{
    QTemporaryDir root;
    const QString data = root.filePath(QStringLiteral("backend"));
    ASSERT_TRUE(QDir().mkpath(data));
    {
        QFile damaged(QDir(data).filePath(EmuPersistence::kDatabaseName));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray("SQLite format 3").append('\0').append(QByteArray(4000, 'x')));
    }
    SavedDataEmulator emu(data);
    ASSERT_TRUE(emu.start()) << emu.output().constData();
    EXPECT_TRUE(qs(emu.ready().value("notice", std::string())).contains(QStringLiteral("started empty")));
    const QStringList aside = QDir(data).entryList({EmuPersistence::kDatabaseName + QStringLiteral(".damaged-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(QFileInfo(QDir(data).filePath(aside[0])).size(), 4016);
    // It works from there: an account made now is kept.
    EXPECT_EQ(emu.post(QStringLiteral("/auth/v1/signup"), Json{{"email", "new@example.com"}, {"password", "correct horse battery"}})
                  .status,
        200);
}

TEST(EmuSavedData, ABucketFolderIsServedWithTheEmulatorsAddressInItsManifests)
{
    QTemporaryDir root;
    const QString packs = root.filePath(QStringLiteral("packs"));
    ASSERT_TRUE(QDir().mkpath(packs + QStringLiteral("/mhcc")));
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const QByteArray chunk("\x1f\x8b binary chunk");
    write(packs + QStringLiteral("/mhcc/index.chunks.json"), R"({"chunks":["{{EMU_BASE_URL}}/storage/v1/object/public/commentaries/mhcc/c0.gz"]})");
    write(packs + QStringLiteral("/mhcc/c0.gz"), chunk);
    write(packs + QStringLiteral("/mhcc/plain.json"), R"({"id":"mhcc"})");

    SavedDataEmulator emu(root.filePath(QStringLiteral("backend")));
    ASSERT_TRUE(emu.start({QStringLiteral("--bucket-dir"), QStringLiteral("commentaries=") + packs})) << emu.output().constData();
    const QString base = QStringLiteral("/storage/v1/object/public/commentaries/mhcc/");
    // Held until the folder is loaded, then answered.
    const EmuReply manifest = emu.get(base + QStringLiteral("index.chunks.json"));
    ASSERT_EQ(manifest.status, 200);
    const std::string chunkUrl = manifest.json()["chunks"][0].get<std::string>();
    EXPECT_EQ(qs(chunkUrl), emu.url(base + QStringLiteral("c0.gz")));
    const EmuReply served = emuSend(qs(chunkUrl), "GET");
    EXPECT_EQ(served.status, 200);
    EXPECT_EQ(served.body, chunk);
    EXPECT_EQ(emu.get(base + QStringLiteral("plain.json")).body, QByteArray(R"({"id":"mhcc"})"));
}
