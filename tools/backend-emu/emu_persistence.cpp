/*
 * Keeps records (kind, id, bytes) and named settings in a SQLite file inside a folder that one
 * process at a time may use. The constructor takes the lock, opens and checks the file, and loads
 * its records into m_saved, which from then on mirrors what is known to be stored. save() compares
 * against that mirror and writes the differences in one transaction. Deferred kinds are skipped at
 * the start and read when readDeferred() first asks for them. A file that cannot be read is set
 * aside and replaced by an empty one.
 */
#include "emu_persistence.h"

#include "utils/errors.h"
#include "utils/log.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <functional>
#include <vector>

#include <sys/stat.h>

namespace {

// Qt's connection names are shared by the whole process, and adding a name twice replaces the
// first connection; the counter gives each instance its own.
QAtomicInt g_emuPersistenceConnections;

void ownerOnlyFile(const QString &path)
{
    if (QFileInfo::exists(path)) {
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

// `error` is written only on failure, so a chain of calls joined with || stops at the first
// failing statement and keeps its message.
bool execQuery(QSqlQuery &query, const QString &text, QString &error)
{
    if (!query.exec(text)) {
        error = query.lastError().text();
        return false;
    }
    return true;
}

} // namespace

EmuPersistence::EmuPersistence(const QString &folder, const std::set<std::string> &deferredKinds)
    : m_folder(QDir(folder).absolutePath())
    , m_path(QDir(m_folder).filePath(kDatabaseName))
    , m_connection(QStringLiteral("vellumar-emu-%1").arg(g_emuPersistenceConnections.fetchAndAddRelaxed(1)))
    , m_deferred(deferredKinds)
{
    // Owner-only from the start: the folder holds the accounts' password hashes.
    const mode_t previousMask = ::umask(0077);
    // The mask belongs to the whole process, so it is put back right after the call. mkpath also
    // succeeds when the folder already exists.
    const bool made = QDir().mkpath(m_folder);
    ::umask(previousMask);
    if (!made) {
        throw StateError(QStringLiteral("cannot make the data folder %1").arg(m_folder));
    }
    // A folder an earlier version made keeps no wider access either.
    QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Taken before the database is touched: the steps below may rename its files, which must not
    // happen under another running backend.
    m_lock = std::make_unique<QLockFile>(QDir(m_folder).filePath(QStringLiteral("backend.lock")));
    // A lock is stale only when its process is gone, never because it is old: the first
    // emulator may run for days.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        qint64 pid = 0;
        QString host;
        QString app;
        m_lock->getLockInfo(&pid, &host, &app);
        throw StateError(QStringLiteral("another backend (process %1) is using the data folder %2; stop it first, or give this one "
                                        "another folder")
                             .arg(pid)
                             .arg(m_folder));
    }

    // SQLite takes an empty file for a new database, so creating it here under the tight mask
    // means it never exists with wider access. Opening for writing truncates, hence only when the
    // file is absent.
    if (!QFileInfo::exists(m_path)) {
        const mode_t previous = ::umask(0077);
        QFile file(m_path);
        file.open(QIODevice::WriteOnly);
        file.close();
        ::umask(previous);
    }
    ownerOnlyFile(m_path);

    QString error;
    bool sound = openDatabase(error);
    if (sound) {
        // Rows can still fail to read after the integrity check passed; that is handled like a
        // failed open.
        try {
            m_saved = readAll();
        } catch (const StateError &failure) {
            sound = false;
            error = failure.message();
        }
    }
    if (!sound) {
        // The connection must be gone before the files are renamed, and its name is needed again
        // for the fresh database.
        closeDatabase();
        const QString aside
            = m_path + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        // SQLite finds the log by the database's name plus "-wal". All three files move together,
        // so an old log cannot be applied to the new database, and the suffix stays last so the
        // set-aside copy still finds its own.
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            if (QFileInfo::exists(m_path + suffix) && !QFile::rename(m_path + suffix, aside + suffix)) {
                throw StateError(QStringLiteral("the database %1 is damaged (%2) and could not be moved aside").arg(m_path, error));
            }
        }
        m_notice = QStringLiteral("The local backend's data could not be read, so it started empty; the damaged file was kept as %1.")
                       .arg(QFileInfo(aside).fileName());
        debugPrint(
            QStringLiteral("[backend] the database %1 is damaged (%2): moved it aside as %3 and started empty").arg(m_path, error, aside));
        // The mirror must be as empty as the new file, or save() would take records for already
        // stored and skip them.
        m_saved.clear();
        if (!openDatabase(error)) {
            throw StateError(QStringLiteral("cannot open the database %1: %2").arg(m_path, error));
        }
    }
}

EmuPersistence::~EmuPersistence()
{
    closeDatabase();
}

bool EmuPersistence::openDatabase(QString &error)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_path);
    if (!db.open()) {
        error = db.lastError().text();
        return false;
    }
    QSqlQuery query(db);
    // quick_check reads every page, so a file cut short or overwritten is found here and
    // not at the first write.
    if (!execQuery(query, QStringLiteral("PRAGMA quick_check"), error)) {
        return false;
    }
    if (!query.next() || query.value(0).toString() != QLatin1String("ok")) {
        // Without a current row there is no text to report, so a message of our own stands in.
        error = query.isValid() ? query.value(0).toString() : QStringLiteral("no answer to the integrity check");
        return false;
    }
    // Ends the check's read, which would otherwise still be open when the journal mode is
    // switched.
    query.finish();
    // A write is on disk when its transaction commits; WAL keeps that cheap.
    if (!execQuery(query, QStringLiteral("PRAGMA journal_mode=WAL"), error)
        || !execQuery(query, QStringLiteral("PRAGMA synchronous=NORMAL"), error)
        || !execQuery(query,
            QStringLiteral("CREATE TABLE IF NOT EXISTS records (kind TEXT NOT NULL, id TEXT NOT NULL, data BLOB NOT NULL, "
                           "PRIMARY KEY (kind, id)) WITHOUT ROWID"),
            error)
        || !execQuery(
            query, QStringLiteral("CREATE TABLE IF NOT EXISTS settings (name TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL)"), error)) {
        return false;
    }
    ownerOnlyFile(m_path + QStringLiteral("-wal"));
    ownerOnlyFile(m_path + QStringLiteral("-shm"));
    return true;
}

void EmuPersistence::prepareStatements()
{
    // m_upsert stands for the whole set because it is the last one prepared. If any statement
    // fails, all are reset, so the next save() prepares them afresh instead of finding half a set.
    if (m_upsert) {
        return;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    const std::vector<std::pair<std::unique_ptr<QSqlQuery> *, QString>> statements = {
        {&m_begin, QStringLiteral("BEGIN")},
        {&m_commit, QStringLiteral("COMMIT")},
        {&m_rollback, QStringLiteral("ROLLBACK")},
        {&m_remove, QStringLiteral("DELETE FROM records WHERE kind = ? AND id = ?")},
        {&m_upsert,
            QStringLiteral(
                "INSERT INTO records (kind, id, data) VALUES (?, ?, ?) ON CONFLICT (kind, id) DO UPDATE SET data = excluded.data")},
    };
    for (const auto &[query, text] : statements) {
        auto prepared = std::make_unique<QSqlQuery>(db);
        if (!prepared->prepare(text)) {
            const QString error = prepared->lastError().text();
            for (const auto &[made, unused] : statements) {
                made->reset();
            }
            throw StateError(QStringLiteral("cannot write to %1: %2").arg(m_path, error));
        }
        *query = std::move(prepared);
    }
}

void EmuPersistence::closeDatabase()
{
    // Qt wants no query or database handle left when a connection is removed: the statements go
    // first, and the inner block ends the local handle's life. The contains() test makes a second
    // call harmless.
    m_begin.reset();
    m_commit.reset();
    m_rollback.reset();
    m_upsert.reset();
    m_remove.reset();
    if (QSqlDatabase::contains(m_connection)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connection, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connection);
    }
}

EmuPersistence::Records EmuPersistence::readAll(const std::string &onlyKind) const
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    query.setForwardOnly(true);
    bool ran = false;
    if (!onlyKind.empty()) {
        ran = query.prepare(QStringLiteral("SELECT kind, id, data FROM records WHERE kind = ?"));
        query.addBindValue(QString::fromStdString(onlyKind));
        ran = ran && query.exec();
    } else if (!m_deferred.empty()) {
        // Their rows are the bulk of the file: as ranges of the key, they are not even read.
        QStringList outside;
        // One pair of bounds per deferred kind. For kinds a and b the condition is "(kind < ? OR
        // kind > ?) AND (kind < ? OR kind > ?)", bound below as a, a, b, b. The table is stored in
        // (kind, id) order, so each kind is one contiguous range.
        for (size_t i = 0; i < m_deferred.size(); ++i) {
            outside.append(QStringLiteral("(kind < ? OR kind > ?)"));
        }
        ran = query.prepare(QStringLiteral("SELECT kind, id, data FROM records WHERE %1").arg(outside.join(QStringLiteral(" AND "))));
        for (const std::string &kind : m_deferred) {
            query.addBindValue(QString::fromStdString(kind));
            query.addBindValue(QString::fromStdString(kind));
        }
        ran = ran && query.exec();
    } else {
        ran = query.exec(QStringLiteral("SELECT kind, id, data FROM records"));
    }
    if (!ran) {
        throw StateError(query.lastError().text());
    }
    Records records;
    while (query.next()) {
        records[query.value(0).toString().toStdString()][query.value(1).toString().toStdString()] = query.value(2).toByteArray();
    }
    // next() returns false at the end and on an error alike. Without this test a read that broke
    // off would pass for the complete contents.
    if (query.lastError().isValid()) {
        throw StateError(query.lastError().text());
    }
    return records;
}

// `whole` gives the full contents of each kind it names, so an id missing there is deleted; kinds
// it does not name stay as they are. With a=1, b=2 saved and a=1, c=3 passed, c is written, b
// removed and a skipped. A kind still deferred has its stored rows missing from the mirror, so
// those cannot be compared here; `changes` is the way to write it.
void EmuPersistence::save(const Records &whole, const Changes &changes)
{
    struct Change
    {
        const std::string *kind;
        const std::string *id;
        const QByteArray *data; // null: remove
    };
    // Holds pointers into `whole`, `changes` and m_saved, so none of them may change until the
    // writes have run.
    std::vector<Change> writes;
    static const std::map<std::string, QByteArray> noRecords;
    for (const auto &[kind, now] : whole) {
        const auto savedKind = m_saved.find(kind);
        // A reference, not a copy: the removals below keep pointers to its ids.
        const auto &before = savedKind != m_saved.end() ? savedKind->second : noRecords;
        for (const auto &[id, data] : now) {
            const auto old = before.find(id);
            if (old == before.end() || old->second != data) {
                writes.push_back({&kind, &id, &data});
            }
        }
        for (const auto &[id, data] : before) {
            if (!now.count(id)) {
                writes.push_back({&kind, &id, nullptr});
            }
        }
    }
    // These are written without comparison, and after `whole`, so they win where both name the
    // same record. An empty optional means delete.
    for (const auto &[kind, records] : changes) {
        for (const auto &[id, data] : records) {
            writes.push_back({&kind, &id, data ? &*data : nullptr});
        }
    }
    if (writes.empty()) {
        return;
    }
    prepareStatements();
    if (!m_begin->exec()) {
        throw StateError(QStringLiteral("cannot begin a write: %1").arg(m_begin->lastError().text()));
    }
    QSqlQuery &upsert = *m_upsert;
    QSqlQuery &remove = *m_remove;
    bool ok = true;
    for (const Change &change : writes) {
        QSqlQuery &query = change.data ? upsert : remove;
        query.bindValue(0, QString::fromStdString(*change.kind));
        query.bindValue(1, QString::fromStdString(*change.id));
        if (change.data) {
            query.bindValue(2, *change.data);
        }
        if (!query.exec()) {
            ok = false;
            break;
        }
    }
    const QString error = !ok ? (upsert.lastError().isValid() ? upsert.lastError().text() : remove.lastError().text()) : QString();
    // COMMIT is tried only if every write went through. After a failure the mirror is untouched,
    // so the next save() finds the same differences in `whole` again; `changes` must be passed
    // again by the caller.
    if (!ok || !m_commit->exec()) {
        const QString reason = ok ? m_commit->lastError().text() : error;
        m_rollback->exec();
        throw StateError(QStringLiteral("cannot write to %1: %2").arg(m_path, reason));
    }
    // Follows the commit, in the same order as the writes, so that the mirror ends up equal to the
    // file.
    for (const auto &[kind, now] : whole) {
        m_saved[kind] = now;
    }
    for (const auto &[kind, records] : changes) {
        auto &saved = m_saved[kind];
        for (const auto &[id, data] : records) {
            if (data) {
                saved[id] = *data;
            } else {
                saved.erase(id);
            }
        }
    }
}

const std::map<std::string, QByteArray> &EmuPersistence::readDeferred(const std::string &kind)
{
    // erase() reports 1 only the first time, so the file is read once per deferred kind; later
    // calls answer from the mirror. A kind without rows gives an empty map. The returned reference
    // is into m_saved, so later saves show through it.
    if (m_deferred.erase(kind)) {
        Records read = readAll(kind);
        // What was saved of the kind since the start is in the file too.
        m_saved[kind] = std::move(read[kind]);
    }
    return m_saved[kind];
}

// `make` runs only when no stored value was read, and its result is kept for later runs. The plain
// INSERT fails on a name that already exists, so a stored value is never overwritten.
QByteArray EmuPersistence::setting(const QString &name, const std::function<QByteArray()> &make)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT value FROM settings WHERE name = ?"));
    query.bindValue(0, name);
    if (query.exec() && query.next()) {
        return query.value(0).toByteArray();
    }
    const QByteArray value = make();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO settings (name, value) VALUES (?, ?)"));
    insert.bindValue(0, name);
    insert.bindValue(1, value);
    if (!insert.exec()) {
        throw StateError(QStringLiteral("cannot write to %1: %2").arg(m_path, insert.lastError().text()));
    }
    return value;
}
