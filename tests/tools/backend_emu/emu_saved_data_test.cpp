// The emulator program as `make run` starts it, with its data kept in a folder: what a
// 2xx answer confirmed survives a kill -9, an account made in one run signs in at the
// next, a second emulator on the same folder is refused, and a damaged database is moved
// aside instead of stopping the start. Its bucket folders are served as the build left
// them, with the emulator's own address in their manifests.

#include "emu_client_fixture.h"
#include "emu_jwt.h"
#include "emu_persistence.h"

#include "test_support.h"

#include "utils/json.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>

namespace {

// Goes out as the apikey header of requests made through SavedDataEmulator and KillTestWriter, and
// stands in as the bearer token when a caller passes none.
const QString kSavedDataKey = QStringLiteral("sb_publishable_emu_local");

// One run of the program on a data folder, on a free port.
class SavedDataEmulator
{
public:
    // Nothing runs yet: start() must return true before url(), post() or get() is used, since the
    // address comes from the ready file it reads. Two objects given the same folder share what is
    // on disk and nothing else.
    explicit SavedDataEmulator(const QString &dataDir)
        : m_dataDir(dataDir)
    { }

    // An ASSERT that fails leaves the test early, and this still ends the program. The tests
    // declare their QTemporaryDir first, so it is destroyed last, after the program that writes
    // into it is gone.
    ~SavedDataEmulator() { killHard(); }

    // Starts the program and waits for its ready file; false when it ended first.
    bool start(const QStringList &extraArgs = {})
    {
        // Beside the data folder, named after it: a path through the folder would not
        // resolve before the program makes it.
        const QString ready = QDir::cleanPath(m_dataDir) + QStringLiteral(".ready.json");
        // A run that was killed leaves its ready file behind, and a run still going has one under
        // the same name. Without this the wait below would find that file at once and take the new
        // program for ready. For a folder "backend" the file is "backend.ready.json" next to it.
        QFile::remove(ready);
        m_process = std::make_unique<QProcess>();
        // Error output joins standard output, so m_output holds a refusal message whichever of the
        // two it was written to.
        m_process->setProcessChannelMode(QProcess::MergedChannels);
        // Port 0 leaves the choice of port to the system, so the real address is known only from
        // the ready file. The tests take an access token straight from the sign-up answer, with no
        // confirming step between.
        const QStringList args = QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--autoconfirm"),
                                     QStringLiteral("--data-dir"), m_dataDir, QStringLiteral("--ready-file"), ready}
            + extraArgs;
        m_process->start(TestSupport::backendEmulatorBinary(), args);
        if (!m_process->waitForStarted(10000)) {
            return false;
        }
        // Two things end the wait: the ready file, or the end of the process. The second lets a
        // refused start come back quickly instead of using up the 20 seconds.
        const bool up = TestSupport::waitFor(
            [&] { return QFile::exists(ready) || m_process->state() == QProcess::NotRunning; }, std::chrono::seconds(20));
        // The wait also succeeds when the process has ended, so the file has to be looked for
        // again. The output is read after the process had up to 5 seconds to finish, so that its
        // last message is in it. A program still running after that is killed by the destructor.
        if (!up || !QFile::exists(ready)) {
            m_process->waitForFinished(5000);
            m_output = m_process->readAll();
            return false;
        }
        QFile file(ready);
        file.open(QIODevice::ReadOnly);
        // Kept in memory, so url() goes on working after a second start on the same folder has
        // removed the file.
        m_ready = parseJsonObject(file.readAll());
        return true;
    }

    // SIGKILL: nothing of the program's own shutdown runs.
    void killHard()
    {
        // Holds for an object that was never started and for a second call, as when a test kills
        // the program itself and the destructor follows.
        if (m_process && m_process->state() != QProcess::NotRunning) {
            m_process->kill();
            // kill() does not wait for the process to go. Without this wait the next start could
            // meet the old process still holding the data folder.
            m_process->waitForFinished(10000);
        }
    }

    // The path is appended as it stands, so it needs its leading slash. An empty path gives the
    // bare base address, which is what the kill test hands to its writers.
    QString url(const QString &path) const { return qs(m_ready["url"].get<std::string>()) + path; }
    Json ready() const { return m_ready; }
    // Filled by a start that failed after launching, or by printed(). After a successful start it
    // stays empty until printed() is called.
    QByteArray output() const { return m_output; }
    // What the program has printed so far.
    QByteArray printed()
    {
        if (m_process) {
            // Waits up to 200 ms for something new. readAll() takes the text out of the process,
            // so it is added to what was read before, and a later call still returns the earlier
            // text too.
            m_process->waitForReadyRead(200);
            m_output += m_process->readAll();
        }
        return m_output;
    }

    EmuReply post(const QString &path, const Json &body, const QString &bearer = {}, const EmuHeaders &extra = {}) const
    {
        return emuSend(url(path), "POST", toJsonBytes(body), headers(bearer, extra));
    }
    EmuReply get(const QString &path, const QString &bearer = {}) const { return emuSend(url(path), "GET", {}, headers(bearer, {})); }

private:
    static EmuHeaders headers(const QString &bearer, const EmuHeaders &extra)
    {
        // With an empty bearer the Authorization header carries the public key, so the request is
        // made as no signed-in user. A test that means to act as a user must therefore make sure
        // its token is not empty.
        EmuHeaders all = {{"apikey", kSavedDataKey.toUtf8()}, {"Content-Type", "application/json"},
            {"Authorization", "Bearer " + (bearer.isEmpty() ? kSavedDataKey : bearer).toUtf8()}};
        // Appended, not merged: an extra header with one of the three names above would be a
        // second entry in the list, not a replacement.
        all.append(extra);
        return all;
    }

    QString m_dataDir;
    std::unique_ptr<QProcess> m_process;
    Json m_ready;
    QByteArray m_output;
};

// Works for accounts signed up with the one password these tests share. A failure is recorded with
// EXPECT, because ASSERT cannot be used in a function that returns a value; the caller gets an
// empty string and has to stop on it.
QString savedDataSignIn(const SavedDataEmulator &emu, const QString &email)
{
    const EmuReply reply
        = emu.post(QStringLiteral("/auth/v1/token?grant_type=password"), Json{{"email", ss(email)}, {"password", "correct horse battery"}});
    EXPECT_EQ(reply.status, 200) << reply.body.constData();
    return reply.status == 200 ? qs(reply.json()["access_token"].get<std::string>()) : QString();
}

} // namespace

TEST(EmuSavedData, AConfirmedRowAndTheAccountOutliveAKill)
{
    QTemporaryDir root;
    const QString data = root.filePath(QStringLiteral("backend"));
    // Declared outside the block because the second run needs both after the first emulator object
    // is gone.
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
        // The kill follows the 201 directly, with no pause and no closing request, so the row can
        // be found later only if it was already stored when the answer came.
        first.killHard();
    }

    SavedDataEmulator second(data);
    ASSERT_TRUE(second.start()) << second.output().constData();
    // A kill -9 never released the lock file: the new start takes it over.
    const QString token = savedDataSignIn(second, QStringLiteral("reader@example.com"));
    // An empty token would make get() fall back to the public key, and the query below would fail
    // for a reason that has nothing to do with stored rows.
    ASSERT_FALSE(token.isEmpty());
    const EmuReply rows = second.get(QStringLiteral("/rest/v1/user_synced_rows?select=id,data&user_id=eq.") + userId, token);
    ASSERT_EQ(rows.status, 200);
    // The whole array is compared, so a missing row, a doubled row or changed data fails here
    // alike.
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
    // Both objects use the same ready file path. start() removes the first run's file before
    // launching, so false here means that the second program did not write its own.
    EXPECT_FALSE(second.start());
    EXPECT_TRUE(second.output().contains("another backend")) << second.output().constData();
    // The message has to name the folder by its absolute path, so that it tells which one is in
    // use.
    EXPECT_TRUE(second.output().contains(QDir(data).absolutePath().toUtf8())) << second.output().constData();
    // The first one still answers.
    EXPECT_EQ(first.get(QStringLiteral("/rest/v1/commentary_catalog?select=id")).status, 200);
}

TEST(EmuSavedData, ADamagedDatabaseIsMovedAsideAndTheStartGoesOnEmpty)
{
    QTemporaryDir root;
    const QString data = root.filePath(QStringLiteral("backend"));
    // The program has not run yet, so the folder must be made here before a file can be put in it.
    ASSERT_TRUE(QDir().mkpath(data));
    {
        QFile damaged(QDir(data).filePath(EmuPersistence::kDatabaseName));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        // Text and zero byte make up the 16 bytes an SQLite file begins with, and 4000 filler
        // bytes follow: the file passes for a database by its header but cannot be read as one.
        // The zero is appended separately because a QByteArray made from a literal stops at the
        // first zero.
        damaged.write(QByteArray("SQLite format 3").append('\0').append(QByteArray(4000, 'x')));
    }
    SavedDataEmulator emu(data);
    ASSERT_TRUE(emu.start()) << emu.output().constData();
    // The empty default makes a missing notice fail the expectation instead of throwing.
    EXPECT_TRUE(qs(emu.ready().value("notice", std::string())).contains(QStringLiteral("started empty")));
    const QStringList aside = QDir(data).entryList({EmuPersistence::kDatabaseName + QStringLiteral(".damaged-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    // 15 characters, 1 zero byte and 4000 filler bytes are 4016: the damaged file was set aside at
    // its full length, neither cut short nor replaced by a new one.
    EXPECT_EQ(QFileInfo(QDir(data).filePath(aside[0])).size(), 4016);
    // It works from there: an account made now is kept.
    EXPECT_EQ(
        emu.post(QStringLiteral("/auth/v1/signup"), Json{{"email", "new@example.com"}, {"password", "correct horse battery"}}).status, 200);
}

TEST(EmuSavedData, ABucketFolderIsServedWithTheEmulatorsAddressInItsManifests)
{
    QTemporaryDir root;
    const QString packs = root.filePath(QStringLiteral("packs"));
    ASSERT_TRUE(QDir().mkpath(packs + QStringLiteral("/mhcc")));
    // ASSERT_TRUE inside a lambda leaves the lambda, not the test. A file that cannot be opened is
    // reported here and the test runs on.
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // The byte 0x8b is not valid UTF-8 in this place, so serving the chunk by way of text would
    // change it, and the byte comparison below would show that.
    const QByteArray chunk("\x1f\x8b binary chunk");
    // The placeholder stands where the address belongs, because the port is not known until the
    // program starts.
    write(packs + QStringLiteral("/mhcc/index.chunks.json"),
        R"({"chunks":["{{EMU_BASE_URL}}/storage/v1/object/public/commentaries/mhcc/c0.gz"]})");
    write(packs + QStringLiteral("/mhcc/c0.gz"), chunk);
    write(packs + QStringLiteral("/mhcc/plain.json"), R"({"id":"mhcc"})");

    SavedDataEmulator emu(root.filePath(QStringLiteral("backend")));
    // The argument is bucket name, equals sign, folder. The file packs/mhcc/c0.gz is then found at
    // /storage/v1/object/public/commentaries/mhcc/c0.gz.
    ASSERT_TRUE(emu.start({QStringLiteral("--bucket-dir"), QStringLiteral("commentaries=") + packs})) << emu.output().constData();
    const QString base = QStringLiteral("/storage/v1/object/public/commentaries/mhcc/");
    // Held until the folder is loaded, then answered.
    const EmuReply manifest = emu.get(base + QStringLiteral("index.chunks.json"));
    ASSERT_EQ(manifest.status, 200);
    const std::string chunkUrl = manifest.json()["chunks"][0].get<std::string>();
    EXPECT_EQ(qs(chunkUrl), emu.url(base + QStringLiteral("c0.gz")));
    // Follows the address exactly as the manifest gives it and passes no key or token, so the link
    // has to work by itself.
    const EmuReply served = emuSend(qs(chunkUrl), "GET");
    EXPECT_EQ(served.status, 200);
    EXPECT_EQ(served.body, chunk);
    EXPECT_EQ(emu.get(base + QStringLiteral("plain.json")).body, QByteArray(R"({"id":"mhcc"})"));
}

namespace {

// Qt reports the owner's rights and the current user's rights as separate flags. For a file owned
// by the user running the test, mode 600 sets both pairs. The tests compare with ==, so a single
// flag for the group or for others fails them.
QFileDevice::Permissions ownerReadWrite()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
}

} // namespace

TEST(EmuSavedData, TheDataFolderAndItsDatabaseAreTheOwnersAlone)
{
    QTemporaryDir root;
    const QString data = root.filePath(QStringLiteral("backend"));
    SavedDataEmulator emu(data);
    ASSERT_TRUE(emu.start()) << emu.output().constData();
    // Makes the program write to its database before the files are looked at.
    ASSERT_EQ(
        emu.post(QStringLiteral("/auth/v1/signup"), Json{{"email", "owner@example.com"}, {"password", "correct horse battery"}}).status,
        200);
    EXPECT_EQ(QFileInfo(data).permissions(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
            | QFileDevice::ExeUser);
    // In SQLite's write-ahead mode recent changes are in the -wal file before they reach the main
    // one, so it holds account data too and needs the same rights. It is checked while the program
    // runs, since SQLite normally deletes it on a clean close.
    for (const QString &name : {QStringLiteral("backend.sqlite"), QStringLiteral("backend.sqlite-wal")}) {
        const QFileInfo file(QDir(data).filePath(name));
        ASSERT_TRUE(file.exists()) << name.toStdString();
        EXPECT_EQ(file.permissions(), ownerReadWrite()) << name.toStdString();
    }
}

// The token signing secret comes from a file of the owner's alone, never from the
// command line, where everybody could read it in the process list.
TEST(EmuSavedData, TheSigningSecretIsReadFromAFileOfTheOwnersAlone)
{
    QTemporaryDir root;
    const QByteArray secret = "a-signing-secret-of-the-owners-own-0123456789";
    const QString secretFile = root.filePath(QStringLiteral("jwt.secret"));
    {
        QFile file(secretFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The newline is what an editor or echo would leave. The token is verified below with the
        // secret without it, so the program must not count it as part of the secret.
        file.write(secret + "\n");
    }
    ASSERT_TRUE(QFile::setPermissions(secretFile, ownerReadWrite()));
    {
        SavedDataEmulator emu(root.filePath(QStringLiteral("kept")));
        ASSERT_TRUE(emu.start({QStringLiteral("--jwt-secret-file"), secretFile})) << emu.output().constData();
        const EmuReply signUp
            = emu.post(QStringLiteral("/auth/v1/signup"), Json{{"email", "owner@example.com"}, {"password", "correct horse battery"}});
        ASSERT_EQ(signUp.status, 200) << signUp.body.constData();
        const QByteArray token = QByteArray::fromStdString(signUp.json()["access_token"].get<std::string>());
        // Verifying with the file's secret proves that the program signed with it and not with one
        // it made up itself.
        EXPECT_EQ(EmuJwt(secret).verify(token, 0).status, EmuJwt::Status::Valid);
        EXPECT_FALSE(emu.printed().contains(secret));
    }

    // One refused start: a label for failure messages, the arguments, the rights the secret file
    // is given beforehand, and a text the output must contain.
    struct Case
    {
        const char *what;
        QStringList args;
        QFileDevice::Permissions permissions;
        const char *said;
    };
    // The second and third cases do not use the secret file, so its rights play no part there. The
    // third must point to the option that takes a file.
    const std::vector<Case> refusals = {
        {"a file others may read", {QStringLiteral("--jwt-secret-file"), secretFile}, ownerReadWrite() | QFileDevice::ReadOther,
            "chmod 600"},
        {"a file that is not there", {QStringLiteral("--jwt-secret-file"), root.filePath(QStringLiteral("none"))}, ownerReadWrite(),
            "cannot read"},
        {"the secret as an argument", {QStringLiteral("--jwt-secret"), QString::fromLatin1(secret)}, ownerReadWrite(),
            "--jwt-secret-file"},
    };
    for (const Case &c : refusals) {
        // Set afresh each time round, because the first case leaves the file readable by others.
        ASSERT_TRUE(QFile::setPermissions(secretFile, c.permissions));
        SavedDataEmulator emu(root.filePath(QStringLiteral("refused")));
        EXPECT_FALSE(emu.start(c.args)) << c.what;
        EXPECT_TRUE(emu.output().contains(c.said)) << c.what << ": " << emu.output().constData();
        // Matters most for the last case, where the program was handed the secret as an argument
        // and must not repeat it while refusing it.
        EXPECT_FALSE(emu.output().contains(secret)) << c.what;
    }
}

TEST(EmuSavedData, TheControlApiOpensOnlyWithATokenFileAndNoTokenIsPrinted)
{
    QTemporaryDir root;
    {
        SavedDataEmulator closed(root.filePath(QStringLiteral("closed")));
        ASSERT_TRUE(closed.start()) << closed.output().constData();
        EXPECT_FALSE(closed.ready().contains("control_token"));
        // Without a token file the control path answers 404, as if it did not exist. With one, a
        // wrong token gets 401, as the end of this test shows.
        EXPECT_EQ(closed.post(QStringLiteral("/__emu/reset"), Json::object()).status, 404);
    }
    const QString tokenFile = root.filePath(QStringLiteral("control.token"));
    SavedDataEmulator open(root.filePath(QStringLiteral("open")));
    // The test names a file that does not exist yet: the program itself creates it, with its token
    // inside, and has done so by the time start() returns.
    ASSERT_TRUE(open.start({QStringLiteral("--control-token-file"), tokenFile})) << open.output().constData();
    QFile file(tokenFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray token = file.readAll();
    EXPECT_GE(token.size(), 32);
    EXPECT_EQ(QFileInfo(tokenFile).permissions(), ownerReadWrite());
    EXPECT_FALSE(open.ready().contains("control_token"));
    // Searches the whole ready text, so the token would also be found under some other key.
    EXPECT_FALSE(toJsonBytes(open.ready()).contains(token));
    EXPECT_FALSE(open.printed().contains(token)) << open.printed().constData();
    const EmuReply guessed = open.post(QStringLiteral("/__emu/reset"), Json::object(), {}, {{"X-Emu-Token", "guess"}});
    EXPECT_EQ(guessed.status, 401);
    // The bytes of the file go into the header unchanged, so the file must hold the token and
    // nothing else.
    EXPECT_EQ(open.post(QStringLiteral("/__emu/reset"), Json::object(), {}, {{"X-Emu-Token", token}}).status, 200);
}

namespace {

constexpr int kKillBatchRows = 5;

// One signed-in client streaming upserts of five-row batches, the next as soon as the last
// one is answered, each row carrying its own digest so that a half-written one shows.
class KillTestWriter
{
public:
    // The network is shared and not owned. The handler of a reply uses this object, so a writer
    // has to outlive its pending replies.
    KillTestWriter(QNetworkAccessManager &network, QString baseUrl, QString name, QString token, QString userId)
        : m_network(network)
        , m_baseUrl(std::move(baseUrl))
        , m_name(std::move(name))
        , m_token(std::move(token))
        , m_userId(std::move(userId))
    { }

    // Sends one batch and returns. From then on each 2xx answer sends the next from its handler,
    // so the stream moves only while the event loop runs.
    void start() { sendNext(); }
    // Prevents further batches but does not cancel the one in flight.
    void stop() { m_stopped = true; }
    // Batches the backend answered 2xx, by number.
    const std::set<int> &acknowledged() const { return m_acknowledged; }
    // Batches are numbered from 0, so the next number is also the count sent, including one that
    // was never answered: after batches 0 to 150 it is 151.
    int sent() const { return m_next; }

    // Built from name, batch and row alone, so the test can work out the expected text again from
    // what a stored row says about itself. "first batch 7 row 2 " has 20 characters, which makes
    // 800 after 40 repeats.
    static std::string payloadOf(const QString &name, int batch, int row)
    {
        return QStringLiteral("%1 batch %2 row %3 ").arg(name).arg(batch).arg(row).repeated(40).toStdString();
    }
    static std::string digestOf(const std::string &payload)
    {
        return QCryptographicHash::hash(QByteArray::fromStdString(payload), QCryptographicHash::Sha256).toHex().toStdString();
    }

private:
    void sendNext()
    {
        if (m_stopped) {
            return;
        }
        // The number is used up before the request goes out, so a batch that the kill leaves
        // unanswered still counts as sent.
        const int batch = m_next++;
        Json rows = Json::array();
        for (int row = 0; row < kKillBatchRows; ++row) {
            const std::string payload = payloadOf(m_name, batch, row);
            // Batch 7, row 2 gets the id "000007-2". The padding makes sorting by id follow the
            // batch numbers up to six digits, and no two rows of one writer share an id.
            rows.push_back({{"user_id", ss(m_userId)}, {"collection", "kill_test"},
                {"id", ss(QStringLiteral("%1-%2").arg(batch, 6, 10, QLatin1Char('0')).arg(row))},
                {"data", {{"batch", batch}, {"row", row}, {"payload", payload}, {"digest", digestOf(payload)}}}});
        }
        QNetworkRequest request(QUrl(m_baseUrl + QStringLiteral("/rest/v1/user_synced_rows?on_conflict=user_id,collection,id")));
        request.setRawHeader("apikey", kSavedDataKey.toUtf8());
        request.setRawHeader("Authorization", "Bearer " + m_token.toUtf8());
        request.setRawHeader("Content-Type", "application/json");
        request.setRawHeader("Prefer", "resolution=merge-duplicates,return=minimal");
        QNetworkReply *reply = m_network.post(request, toJsonBytes(rows));
        // The reply is the connection's context object, so the handler goes away together with it.
        QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, batch] {
            // When the kill breaks the connection there is no status attribute, and toInt() gives
            // 0. That falls into the else branch, and the batch stays unacknowledged.
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            reply->deleteLater();
            if (status >= 200 && status < 300) {
                // Recorded before the next batch is sent. A writer therefore never has more than
                // one request in flight, and at most one sent batch is missing from the set.
                m_acknowledged.insert(batch);
                sendNext();
            } else {
                // A failed batch is not tried again. A failure before the kill would end the
                // stream early and let the test's wait run into its time limit.
                m_stopped = true;
            }
        });
    }

    QNetworkAccessManager &m_network;
    QString m_baseUrl;
    QString m_name;
    QString m_token;
    QString m_userId;
    std::set<int> m_acknowledged;
    int m_next = 0;
    bool m_stopped = false;
};

} // namespace

// What a 2xx answer confirmed is on disk, whatever moment a kill -9 comes: two clients
// stream upserts, the backend is killed among them, and the next start holds every
// acknowledged batch whole, and of the rest only whole batches.
TEST(EmuSavedData, EveryAcknowledgedUpsertOutlivesAKillDuringAStreamOfThem)
{
    QTemporaryDir root;
    const QString data = root.filePath(QStringLiteral("backend"));
    const QStringList names = {QStringLiteral("first"), QStringLiteral("second")};
    QStringList userIds;
    // Filled in the order of the names, like userIds, so one index picks the same client in all of
    // them.
    std::vector<std::set<int>> acknowledged;
    std::vector<int> sent;
    {
        SavedDataEmulator emu(data);
        ASSERT_TRUE(emu.start()) << emu.output().constData();
        // The writers outlive the network, which takes their replies with it.
        std::vector<std::unique_ptr<KillTestWriter>> writers;
        QNetworkAccessManager network;
        for (const QString &name : names) {
            const EmuReply signUp = emu.post(QStringLiteral("/auth/v1/signup"),
                Json{{"email", ss(name + QStringLiteral("@example.com"))}, {"password", "correct horse battery"}});
            ASSERT_EQ(signUp.status, 200) << signUp.body.constData();
            userIds.append(qs(signUp.json()["user"]["id"].get<std::string>()));
            writers.push_back(std::make_unique<KillTestWriter>(
                network, emu.url({}), name, qs(signUp.json()["access_token"].get<std::string>()), userIds.back()));
        }
        // Started after both sign-ups are done, so that the two streams overlap.
        for (auto &writer : writers) {
            writer->start();
        }
        // Killed mid-stream: both writers have requests in flight.
        ASSERT_TRUE(
            TestSupport::waitFor([&] { return writers[0]->acknowledged().size() >= 150 && writers[1]->acknowledged().size() >= 150; },
                std::chrono::seconds(60)));
        // At this point each client has at least 150 confirmed batches, which is 750 rows.
        emu.killHard();
        for (auto &writer : writers) {
            writer->stop();
            // Copied, since the writers end with this block. An answer that arrived but was not
            // yet handled counts as unacknowledged: its batch may then be present or absent, but
            // if present it must still be whole.
            acknowledged.push_back(writer->acknowledged());
            sent.push_back(writer->sent());
        }
    }

    SavedDataEmulator again(data);
    ASSERT_TRUE(again.start()) << again.output().constData();
    int acknowledgedRows = 0;
    int foundRows = 0;
    int unacknowledgedWhole = 0;
    for (int client = 0; client < 2; ++client) {
        SCOPED_TRACE(names[client].toStdString());
        const QString token = savedDataSignIn(again, names[client] + QStringLiteral("@example.com"));
        ASSERT_FALSE(token.isEmpty());
        Json stored = Json::array();
        // Reads pages of 1000 rows until one comes back shorter. With exactly 2000 rows a third,
        // empty page ends the loop. The order by id keeps the pages from overlapping or leaving
        // gaps.
        for (int offset = 0;; offset += 1000) {
            const EmuReply page = again.get(
                QStringLiteral("/rest/v1/user_synced_rows?select=id,data&collection=eq.kill_test&order=id&limit=1000&offset=%1&user_id=eq.")
                        .arg(offset)
                    + userIds[client],
                token);
            ASSERT_EQ(page.status, 200);
            for (const Json &row : page.json()) {
                stored.push_back(row);
            }
            if (page.json().size() < 1000) {
                break;
            }
        }
        std::map<int, int> rowsOfBatch;
        for (const Json &row : stored) {
            const Json &written = row["data"];
            const int batch = written["batch"].get<int>();
            const int number = written["row"].get<int>();
            // Whole: the row's own content, and its digest over it.
            EXPECT_EQ(written["payload"], KillTestWriter::payloadOf(names[client], batch, number));
            EXPECT_EQ(written["digest"], KillTestWriter::digestOf(written["payload"].get<std::string>()));
            EXPECT_EQ(row["id"], ss(QStringLiteral("%1-%2").arg(batch, 6, 10, QLatin1Char('0')).arg(number)));
            ++rowsOfBatch[batch];
            ++foundRows;
        }
        for (const int batch : acknowledged[size_t(client)]) {
            // The [] of the map adds a missing batch with 0 rows, so a lost batch fails here as 0
            // against 5.
            EXPECT_EQ(rowsOfBatch[batch], kKillBatchRows) << "acknowledged batch " << batch;
            acknowledgedRows += kKillBatchRows;
        }
        for (const auto &[batch, rows] : rowsOfBatch) {
            // A batch is one transaction: there all of it, or none.
            EXPECT_EQ(rows, kKillBatchRows) << "batch " << batch;
            // A number at or above the sent count would be a batch this client never sent.
            EXPECT_LT(batch, sent[size_t(client)]);
            if (!acknowledged[size_t(client)].count(batch)) {
                // Stored, but killed before its answer was counted. With one request in flight per
                // writer this can happen once per client, so the two together add at most 2
                // batches, or 10 rows.
                ++unacknowledgedWhole;
            }
        }
    }
    // The figures the run is judged by.
    std::printf("[kill test] 2 clients: %d acknowledged rows, %d found after the restart (%d more in %d whole batches the kill "
                "left unanswered)\n",
        acknowledgedRows, foundRows, foundRows - acknowledgedRows, unacknowledgedWhole);
    EXPECT_GE(foundRows, acknowledgedRows);
}

TEST(EmuSavedData, TheProgramServesTheAdminDashboardToTheAddressesItIsGiven)
{
    QTemporaryDir root;
    SavedDataEmulator emu(root.filePath(QStringLiteral("backend")));
    // The option may be repeated, one address each time. The first is given with capitals and
    // signed up without, the second the other way round, so letter case must not matter on either
    // side.
    ASSERT_TRUE(emu.start(
        {QStringLiteral("--admin"), QStringLiteral("Boss@Example.com"), QStringLiteral("--admin"), QStringLiteral("second@example.com")}))
        << emu.output().constData();
    const auto signUp = [&](const char *email) {
        const EmuReply reply = emu.post(QStringLiteral("/auth/v1/signup"), Json{{"email", email}, {"password", "correct horse battery"}});
        EXPECT_EQ(reply.status, 200) << reply.body.constData();
        return reply.status == 200 ? qs(reply.json()["access_token"].get<std::string>()) : QString();
    };
    const Json whoami = {{"action", "whoami"}};
    EXPECT_EQ(
        emu.post(QStringLiteral("/functions/v1/admin-billing"), whoami, signUp("boss@example.com")).json(), Json({{"isAdmin", true}}));
    EXPECT_EQ(
        emu.post(QStringLiteral("/functions/v1/admin-billing"), whoami, signUp("Second@example.com")).json(), Json({{"isAdmin", true}}));
    const QString reader = signUp("reader@example.com");
    // The whoami action tells an ordinary reader false instead of turning the request away. The
    // request for figures that follows is refused to the same token with 403.
    EXPECT_EQ(emu.post(QStringLiteral("/functions/v1/admin-billing"), whoami, reader).json(), Json({{"isAdmin", false}}));
    EXPECT_EQ(emu.post(QStringLiteral("/functions/v1/admin-billing"), Json{{"hours", 24}}, reader).status, 403);
}
