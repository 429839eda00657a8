/*
 * Stores secrets behind one asynchronous interface: in memory, in private files, in the desktop
 * keyring, or in a pair of stores where the second steps in for the first. The default pair asks
 * the keyring first and turns to the files when that throws SecretStoreUnavailable; other
 * exceptions pass through to the caller. A missing entry is a normal answer, nullopt on read and
 * no error on remove, and so is kept apart from a failing store. The memory and file stores finish
 * without suspending, while the keyring store waits for a job's signal.
 */
#include "services/backend/secret_store.h"

#include "services/assets/asset_source.h"
#include "utils/app_paths.h"
#include "utils/log.h"

#include <QDir>
#include <QFile>
#include <QPointer>

#include <QCoroSignal>

#include <qt6keychain/keychain.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// ---- MemorySecretStore ----

Task<std::optional<QString>> MemorySecretStore::read(QString key)
{
    co_return peek(key);
}

Task<> MemorySecretStore::write(QString key, QString value)
{
    m_values[key] = value;
    // Counts calls, not keys: writing the same key twice gives 2.
    ++m_writes;
    co_return;
}

Task<> MemorySecretStore::remove(QString key)
{
    m_values.erase(key);
    co_return;
}

std::optional<QString> MemorySecretStore::peek(const QString &key) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end()) {
        return std::nullopt;
    }
    return it->second;
}

// ---- FileSecretStore ----

namespace {

// The key becomes a file name as it stands, so it has to pass as a single path segment before any
// path is built from it.
void requireSafeKey(const QString &key)
{
    if (!AssetSource::isSafeSegment(key)) {
        throw ArgumentError(QStringLiteral("Invalid secret key"));
    }
}

// Writes `bytes` to `path` through a side file created 0600 from the start, so the
// secret is never readable by others, not even for a moment.
void writePrivateFile(const QString &path, const QByteArray &bytes)
{
    // The side file lies in the target's own directory, so the rename stays within one file system
    // and replaces the old secret in one step.
    const QByteArray side = QFile::encodeName(path + QStringLiteral(".tmp"));
    const QByteArray target = QFile::encodeName(path);
    ::unlink(side.constData());
    // O_EXCL makes the open fail if the name exists again after the unlink, so the bytes go into a
    // file created here and with this mode.
    const int fd = ::open(side.constData(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        throw StateError(QStringLiteral("Could not write the secret file"));
    }
    // The umask can take bits away from the mode given to open; fchmod sets exactly 0600.
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    qsizetype written = 0;
    // One write may take fewer bytes than asked: if 60 of 100 go out, the next round starts at
    // offset 60 with 40 left. An interrupted call is repeated, and a result of 0 ends the loop as
    // a failure.
    while (ok && written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        ok = n > 0;
        written += ok ? n : 0;
    }
    // The data must reach the disk before the rename, or a crash could leave the target name on
    // incomplete content.
    ok = ok && ::fsync(fd) == 0;
    // The close stands first in the expression so that the descriptor is released even when an
    // earlier step failed.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(side.constData(), target.constData()) == 0;
    if (!ok) {
        ::unlink(side.constData());
        throw StateError(QStringLiteral("Could not write the secret file"));
    }
}

} // namespace

FileSecretStore::FileSecretStore(QString directory)
    : m_directory(std::move(directory))
{ }

QString FileSecretStore::directory() const
{
    const QString dir = m_directory.isEmpty() ? AppPaths::applicationData() + QStringLiteral("/secrets") : m_directory;
    QDir().mkpath(dir);
    ::chmod(QFile::encodeName(dir).constData(), S_IRWXU);
    return dir;
}

QString FileSecretStore::pathFor(const QString &key) const
{
    // Checked before directory() runs, so a refused key creates no directory.
    requireSafeKey(key);
    return directory() + QLatin1Char('/') + key;
}

Task<std::optional<QString>> FileSecretStore::read(QString key)
{
    QFile file(pathFor(key));
    if (!file.exists()) {
        co_return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw StateError(QStringLiteral("Could not read the secret file"));
    }
    co_return QString::fromUtf8(file.readAll());
}

Task<> FileSecretStore::write(QString key, QString value)
{
    writePrivateFile(pathFor(key), value.toUtf8());
    co_return;
}

Task<> FileSecretStore::remove(QString key)
{
    QFile::remove(pathFor(key));
    co_return;
}

// ---- QtKeychainSecretStore ----

namespace {

// A keyring that waits on an unlock prompt nobody answers must not hold the caller for
// ever; after this long the fallback takes over.
constexpr std::chrono::seconds kKeychainLimit(10);

// Runs a started job to its end and answers its error code; the job deletes itself.
Task<QKeychain::Error> finish(QKeychain::Job *job)
{
    // Turns null if the job is destroyed during the wait, which is then reported like a missing
    // answer.
    QPointer<QKeychain::Job> guard(job);
    // With auto-deletion on, the job could be gone before its error and text are read.
    job->setAutoDelete(false);
    job->start();
    const auto done = co_await qCoro(job, &QKeychain::Job::finished, kKeychainLimit);
    if (!done || !guard) {
        if (guard) {
            // The job is still running after a timeout, so its deletion is put off until it
            // finishes.
            QObject::connect(guard.data(), &QKeychain::Job::finished, guard.data(), &QObject::deleteLater);
        }
        throw SecretStoreUnavailable(QStringLiteral("The keyring did not answer"));
    }
    const QKeychain::Error error = job->error();
    job->deleteLater();
    co_return error;
}

[[noreturn]] void throwUnavailable(QKeychain::Error error)
{
    throw SecretStoreUnavailable(QStringLiteral("The keyring is not available (code %1)").arg(int(error)));
}

} // namespace

QtKeychainSecretStore::QtKeychainSecretStore(QString service)
    : m_service(std::move(service))
{ }

Task<std::optional<QString>> QtKeychainSecretStore::read(QString key)
{
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    // Keeps QtKeychain from storing in plain text by itself; without a keyring the job fails and
    // the caller's fallback decides.
    job->setInsecureFallback(false);
    job->setKey(key);
    QPointer<QKeychain::ReadPasswordJob> guard(job);
    const QKeychain::Error error = co_await finish(job);
    if (error == QKeychain::EntryNotFound) {
        co_return std::nullopt;
    }
    if (error != QKeychain::NoError || !guard) {
        throwUnavailable(error);
    }
    co_return guard->textData();
}

Task<> QtKeychainSecretStore::write(QString key, QString value)
{
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setTextData(value);
    const QKeychain::Error error = co_await finish(job);
    if (error != QKeychain::NoError) {
        throwUnavailable(error);
    }
}

Task<> QtKeychainSecretStore::remove(QString key)
{
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setInsecureFallback(false);
    job->setKey(key);
    const QKeychain::Error error = co_await finish(job);
    if (error != QKeychain::NoError && error != QKeychain::EntryNotFound) {
        throwUnavailable(error);
    }
}

// ---- FallbackSecretStore ----

FallbackSecretStore::FallbackSecretStore(std::unique_ptr<SecretStore> primary, std::unique_ptr<SecretStore> fallback)
    : m_primary(std::move(primary))
    , m_fallback(std::move(fallback))
{ }

std::unique_ptr<SecretStore> FallbackSecretStore::createDefault()
{
    return std::make_unique<FallbackSecretStore>(std::make_unique<QtKeychainSecretStore>(), std::make_unique<FileSecretStore>());
}

Task<std::optional<QString>> FallbackSecretStore::read(QString key)
{
    try {
        auto value = co_await m_primary->read(key);
        // An empty answer from a working primary also goes on to the fallback, which may still
        // hold the value.
        if (value) {
            co_return value;
        }
    } catch (const SecretStoreUnavailable &) {
        // Read what an earlier run without a keyring left in the file.
    }
    co_return co_await m_fallback->read(key);
}

Task<> FallbackSecretStore::write(QString key, QString value)
{
    // A co_await is not allowed inside a catch block, so the outcome is carried out of it in this
    // flag.
    bool stored = false;
    try {
        co_await m_primary->write(key, value);
        stored = true;
    } catch (const SecretStoreUnavailable &error) {
        debugPrint(QStringLiteral("[SecretStore] keyring unavailable, using the private file: ") + error.message());
    }
    // The older copy goes only after the primary has accepted the value, so a failed write does
    // not lose both.
    if (stored) {
        co_await m_fallback->remove(key);
    } else {
        co_await m_fallback->write(key, value);
    }
}

Task<> FallbackSecretStore::remove(QString key)
{
    try {
        co_await m_primary->remove(key);
    } catch (const SecretStoreUnavailable &) { }
    // Runs whether or not the primary was available, since either store may hold the key.
    co_await m_fallback->remove(key);
}
