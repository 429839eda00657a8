#include "services/preferences/sqlite_preference_store.h"

#include "utils/app_paths.h"
#include "utils/errors.h"
#include "utils/json.h"
#include "utils/log.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdio>
#include <sys/stat.h>

namespace {

QAtomicInteger<quint64> g_connectionCounter;

// Text this long is fingerprinted: the study data's lists run to megabytes.
constexpr qsizetype kFingerprintFrom = 16 * 1024;

void restrictToOwner(const QString &path)
{
    if (QFileInfo::exists(path)) {
        ::chmod(QFile::encodeName(path).constData(), S_IRUSR | S_IWUSR);
    }
}

// A text value as read: the UTF-8 bytes of a TEXT row, or (NULL, another kind) as Qt has it.
QString storedText(const QVariant &raw)
{
    if (raw.typeId() == QMetaType::QByteArray) {
        return QString::fromUtf8(raw.toByteArray());
    }
    return raw.toString();
}

QString encodeList(const QStringList &list)
{
    return toJsonString(jsonStringList(list));
}

// SQLite's answer for a file that is not a database, or one whose pages do not hold
// together: no retry will read it.
bool preferencesFileDamaged(const QSqlError &error)
{
    constexpr int kSqliteCorrupt = 11;
    constexpr int kSqliteNotADatabase = 26;
    // Extended result codes keep the primary code in their low byte.
    const int code = error.nativeErrorCode().toInt() & 0xff;
    return code == kSqliteCorrupt || code == kSqliteNotADatabase;
}

[[noreturn]] void throwPreferencesFailure(const QSqlError &error, const QString &what)
{
    const QString message = QStringLiteral("[Preferences] %1 failed: %2").arg(what, error.text());
    if (preferencesFileDamaged(error)) {
        throw DamagedPreferencesError(message);
    }
    throw StateError(message);
}

void execOrThrow(QSqlQuery &query, const QString &what)
{
    if (!query.exec()) {
        throwPreferencesFailure(query.lastError(), what);
    }
}

// Preparing reads the schema, so a file that is no database fails here already, with
// SQLite's own answer (the statement's later run would only say there is none).
void prepareOrThrow(QSqlQuery &query, const QString &sql, const QString &what)
{
    if (!query.prepare(sql)) {
        throwPreferencesFailure(query.lastError(), what);
    }
}

// A database file of no bytes whose journal holds nothing either: nothing was ever kept
// in it, or it was cut to nothing. (A new database in WAL mode keeps its first writes in
// the journal, with the file itself still empty.)
bool preferencesFileEmpty(const QString &path)
{
    const QFileInfo database(path);
    const QFileInfo journal(path + QStringLiteral("-wal"));
    return database.exists() && database.size() == 0 && (!journal.exists() || journal.size() == 0);
}

// Runs the prepared select of one key's row and moves onto it; false when the key has no
// row, or when the read failed (which is logged).
bool selectKeyRow(QSqlQuery &query, const QString &key)
{
    query.addBindValue(key);
    if (!query.exec()) {
        debugPrint(QStringLiteral("[Preferences] read failed: ") + query.lastError().text());
        return false;
    }
    return query.next();
}

} // namespace

SqlitePreferenceStore::SqlitePreferenceStore(const QString &path, QObject *parent)
    : PreferenceStore(parent)
    , m_path(path)
    , m_connectionName(QStringLiteral("vellumar-prefs-%1").arg(g_connectionCounter.fetchAndAddRelaxed(1)))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Create the file ourselves with owner-only bits before SQLite opens it, so it is
    // never readable by others even for a moment.
    if (!QFileInfo::exists(path)) {
        const mode_t previous = ::umask(0077);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.close();
        ::umask(previous);
    }
    restrictToOwner(path);

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open()) {
        const QString error = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw StateError(QStringLiteral("[Preferences] cannot open %1: %2").arg(path, error));
    }

    try {
        QSqlQuery query(db);
        prepareOrThrow(query, QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("journal mode"));
        execOrThrow(query, QStringLiteral("journal mode"));
        prepareOrThrow(query, QStringLiteral("PRAGMA synchronous=NORMAL"), QStringLiteral("synchronous"));
        execOrThrow(query, QStringLiteral("synchronous"));
        prepareOrThrow(query,
            QStringLiteral("CREATE TABLE IF NOT EXISTS preferences ("
                           "key TEXT PRIMARY KEY NOT NULL, "
                           "type INTEGER NOT NULL, "
                           "value)"),
            QStringLiteral("create table"));
        execOrThrow(query, QStringLiteral("create table"));
    } catch (...) {
        // A file that is no database (random bytes) is let go of here: the destructor does
        // not run for a constructor that throws, and the file may be moved aside next.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw;
    }
    // The WAL and shared-memory side files hold the same data as the database.
    restrictToOwner(path + QStringLiteral("-wal"));
    restrictToOwner(path + QStringLiteral("-shm"));
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::openOrStartAfresh(
    const QString &path, const QDateTime &when, std::optional<SetAside> *setAside)
{
    const bool empty = preferencesFileEmpty(path);
    QString reason = QStringLiteral("the file was empty");
    if (!empty) {
        try {
            return std::make_unique<SqlitePreferenceStore>(path);
        } catch (const DamagedPreferencesError &error) {
            reason = error.message();
        }
    }
    const std::optional<QString> kept = moveAside(path, when);
    if (!kept) {
        throw StateError(QStringLiteral("[Preferences] %1 cannot be read (%2) and could not be moved aside").arg(path, reason));
    }
    debugPrint(QStringLiteral("[Preferences] %1 cannot be read (%2): kept as %3, starting with an empty one").arg(path, reason, *kept));
    auto store = std::make_unique<SqlitePreferenceStore>(path);
    if (setAside) {
        *setAside = SetAside{*kept, empty};
    }
    return store;
}

SqlitePreferenceStore::~SqlitePreferenceStore()
{
    close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void SqlitePreferenceStore::close()
{
    dropKeptQueries();
    // Closing the last connection checkpoints the journal into the database file.
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (db.isOpen()) {
        db.close();
    }
}

QString SqlitePreferenceStore::defaultPath()
{
    return AppPaths::applicationData() + QStringLiteral("/preferences.sqlite");
}

void SqlitePreferenceStore::warmDriver()
{
    (void)QtConcurrent::run([] {
        // The driver is made and dropped with a connection of its own; the plugin stays.
        const QString connection = QStringLiteral("vellumar-driver-warm");
        (void)QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        QSqlDatabase::removeDatabase(connection);
    });
}

std::optional<QString> SqlitePreferenceStore::moveAside(const QString &path, const QDateTime &when)
{
    const QFileInfo database(path);
    if (!database.exists()) {
        return std::nullopt;
    }
    const QString stamp = when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target;
    for (int n = 1; target.isEmpty() || QFileInfo::exists(target); ++n) {
        target = database.dir().filePath(database.completeBaseName() + QStringLiteral("-damaged-") + stamp
            + (n > 1 ? QStringLiteral("-%1").arg(n) : QString()) + QStringLiteral(".") + database.suffix());
    }
    // The journal files go with the database under its new name, where SQLite looks for
    // them: what they hold belongs to it.
    QList<std::pair<QString, QString>> moved;
    for (const QString &side : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (!QFileInfo::exists(path + side)) {
            continue;
        }
        if (!QFile::rename(path + side, target + side)) {
            for (const auto &[from, to] : moved) {
                QFile::rename(to, from);
            }
            debugPrint(QStringLiteral("[Preferences] %1 could not be moved aside").arg(path + side));
            return std::nullopt;
        }
        moved.append({path + side, target + side});
    }
    return target;
}

QSqlDatabase SqlitePreferenceStore::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QSqlQuery *SqlitePreferenceStore::keptQuery(std::unique_ptr<QSqlQuery> &slot, const QString &sql) const
{
    if (!slot) {
        auto query = std::make_unique<QSqlQuery>(database());
        if (!query->prepare(sql)) {
            debugPrint(QStringLiteral("[Preferences] prepare failed: ") + query->lastError().text());
            return nullptr;
        }
        slot = std::move(query);
    }
    return slot.get();
}

void SqlitePreferenceStore::dropKeptQueries()
{
    m_readQuery.reset();
    m_containsQuery.reset();
}

std::optional<PreferenceValue> SqlitePreferenceStore::value(const QString &key) const
{
    return read(key, false);
}

std::optional<PreferenceValue> SqlitePreferenceStore::valueAsUtf8(const QString &key) const
{
    return read(key, true);
}

std::optional<PreferenceValue> SqlitePreferenceStore::read(const QString &key, bool utf8) const
{
    // Text comes back as its UTF-8 bytes, as stored: SQLite's own conversion to UTF-16 is
    // several times slower than Qt's for the large values of the study data.
    QSqlQuery *query = keptQuery(m_readQuery,
        QStringLiteral("SELECT type, CASE WHEN typeof(value) = 'text' THEN CAST(value AS BLOB) ELSE value END "
                       "FROM preferences WHERE key = ?"));
    if (!query) {
        return std::nullopt;
    }
    const bool found = selectKeyRow(*query, key);
    const auto type = found ? static_cast<PreferenceType>(query->value(0).toInt()) : PreferenceType::String;
    const QVariant raw = found ? query->value(1) : QVariant();
    // A kept statement left on its row would hold its read open, and with it the journal
    // as it was, until the next read.
    query->finish();
    if (!found) {
        return std::nullopt;
    }
    // Only large text is remembered; a hint left from an earlier large value is harmless.
    if (raw.typeId() == QMetaType::QByteArray) {
        if (const std::optional<Fingerprint> fingerprint = fingerprintOf(raw.toByteArray())) {
            noteFingerprint(key, fingerprint);
        }
    }
    const bool textRow = raw.typeId() == QMetaType::QByteArray;
    switch (type) {
    case PreferenceType::String:
        if (utf8) {
            return PreferenceValue(Utf8Text{textRow ? raw.toByteArray() : raw.toString().toUtf8()});
        }
        return PreferenceValue(storedText(raw));
    case PreferenceType::StringList:
        return valueOfStoredRow(StoredRow{int(type), textRow ? raw.toByteArray() : raw.toString().toUtf8()});
    case PreferenceType::Int:
    case PreferenceType::Bool:
    case PreferenceType::Double:
        // Numbers are stored as numbers; a number row holding text (its kind changed under
        // it) reads as a number only when the text is one, never as the 0 Qt makes of it.
        if (textRow || raw.isNull()) {
            return valueOfStoredRow(StoredRow{int(type), raw.toByteArray()});
        }
        if (type == PreferenceType::Int) {
            return PreferenceValue(qint64(raw.toLongLong()));
        }
        if (type == PreferenceType::Bool) {
            return PreferenceValue(raw.toLongLong() != 0);
        }
        return PreferenceValue(raw.toDouble());
    }
    // A kind this build does not know: the row is there (contains, storedRow) but reads as
    // nothing.
    return std::nullopt;
}

void SqlitePreferenceStore::setValue(const QString &key, const PreferenceValue &value)
{
    if (writeValue(key, value)) {
        Q_EMIT changed(key);
    }
}

void SqlitePreferenceStore::setValues(const PreferenceWrites &values)
{
    QSqlDatabase db = database();
    // IMMEDIATE takes the write lock at once, so another connection's write waits for
    // this one instead of failing it halfway.
    QSqlQuery begin(db);
    begin.prepare(QStringLiteral("BEGIN IMMEDIATE"));
    execOrThrow(begin, QStringLiteral("begin"));
    QStringList altered;
    try {
        for (const auto &[key, value] : values) {
            if (writeValue(key, value) && !altered.contains(key)) {
                altered.append(key);
            }
        }
        QSqlQuery commit(db);
        commit.prepare(QStringLiteral("COMMIT"));
        execOrThrow(commit, QStringLiteral("commit"));
    } catch (...) {
        QSqlQuery rollback(db);
        rollback.prepare(QStringLiteral("ROLLBACK"));
        if (!rollback.exec()) {
            debugPrint(QStringLiteral("[Preferences] rollback failed: ") + rollback.lastError().text());
        }
        throw;
    }
    for (const QString &key : altered) {
        Q_EMIT changed(key);
    }
}

std::optional<SqlitePreferenceStore::Fingerprint> SqlitePreferenceStore::fingerprintOf(const QByteArray &utf8)
{
    if (utf8.size() < kFingerprintFrom) {
        return std::nullopt;
    }
    return Fingerprint{utf8.size(), qHash(QByteArrayView(utf8))};
}

void SqlitePreferenceStore::noteFingerprint(const QString &key, std::optional<Fingerprint> fingerprint) const
{
    const QMutexLocker locked(&m_fingerprintsLock);
    if (fingerprint) {
        m_fingerprints.insert(key, *fingerprint);
    } else {
        m_fingerprints.remove(key);
    }
}

bool SqlitePreferenceStore::writeValue(const QString &key, const PreferenceValue &value)
{
    // Text is bound as its UTF-8 bytes and stored as TEXT (the cast reads the bytes in the
    // database's encoding), so SQLite never converts it from UTF-16.
    const bool text = preferenceTypeOf(value) == PreferenceType::String || preferenceTypeOf(value) == PreferenceType::StringList;
    QByteArray utf8;
    if (const auto *list = std::get_if<QStringList>(&value)) {
        utf8 = encodeList(*list).toUtf8();
    } else if (const auto *string = std::get_if<QString>(&value)) {
        utf8 = string->toUtf8();
    } else if (const auto *bytes = std::get_if<Utf8Text>(&value)) {
        utf8 = bytes->bytes;
    }
    const std::optional<Fingerprint> fingerprint = text ? fingerprintOf(utf8) : std::nullopt;
    bool differs = false;
    if (fingerprint) {
        const QMutexLocker locked(&m_fingerprintsLock);
        const auto known = m_fingerprints.constFind(key);
        differs = known != m_fingerprints.constEnd() && *known != *fingerprint;
    }
    // Otherwise SQLite itself leaves a row that already holds the value alone, so an
    // unchanged value is not written again.
    QSqlQuery query(database());
    query.prepare(
        QStringLiteral("INSERT INTO preferences (key, type, value) VALUES (?, ?, %1) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value%2")
            .arg(text ? QStringLiteral("CAST(? AS TEXT)") : QStringLiteral("?"),
                differs ? QString()
                        : QStringLiteral(" WHERE preferences.type IS NOT excluded.type OR preferences.value IS NOT excluded.value")));
    query.addBindValue(key);
    query.addBindValue(int(preferenceTypeOf(value)));
    std::visit(
        [&query, &utf8](const auto &held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, QStringList> || std::is_same_v<T, QString> || std::is_same_v<T, Utf8Text>) {
                query.addBindValue(utf8);
            } else if constexpr (std::is_same_v<T, bool>) {
                query.addBindValue(held ? 1 : 0);
            } else {
                query.addBindValue(held);
            }
        },
        value);
    if (!query.exec()) {
        noteFingerprint(key, std::nullopt);
        throw StateError(QStringLiteral("[Preferences] write of %1 failed: %2").arg(key, query.lastError().text()));
    }
    noteFingerprint(key, fingerprint);
    return query.numRowsAffected() > 0;
}

void SqlitePreferenceStore::remove(const QString &key)
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("DELETE FROM preferences WHERE key = ?"));
    query.addBindValue(key);
    noteFingerprint(key, std::nullopt);
    if (!query.exec()) {
        throw StateError(QStringLiteral("[Preferences] remove of %1 failed: %2").arg(key, query.lastError().text()));
    }
    if (query.numRowsAffected() > 0) {
        Q_EMIT changed(key);
    }
}

std::optional<StoredRow> SqlitePreferenceStore::storedRow(const QString &key) const
{
    QSqlQuery query(database());
    query.prepare(QStringLiteral("SELECT type, CAST(value AS BLOB) FROM preferences WHERE key = ?"));
    if (!selectKeyRow(query, key)) {
        return std::nullopt;
    }
    return StoredRow{query.value(0).toInt(), query.value(1).toByteArray()};
}

bool SqlitePreferenceStore::copyStoredRow(const QString &from, const QString &to)
{
    // The row itself, kind and storage class as they are: a copy made through a read
    // would hold what the row failed to read as.
    QSqlQuery query(database());
    query.prepare(QStringLiteral("INSERT INTO preferences (key, type, value) SELECT ?, type, value FROM preferences WHERE key = ? "
                                 "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"));
    query.addBindValue(to);
    query.addBindValue(from);
    noteFingerprint(to, std::nullopt);
    if (!query.exec()) {
        throw StateError(QStringLiteral("[Preferences] copy of %1 failed: %2").arg(from, query.lastError().text()));
    }
    if (query.numRowsAffected() == 0) {
        return false;
    }
    Q_EMIT changed(to);
    return true;
}

bool SqlitePreferenceStore::contains(const QString &key) const
{
    QSqlQuery *query = keptQuery(m_containsQuery, QStringLiteral("SELECT 1 FROM preferences WHERE key = ?"));
    if (!query) {
        return false;
    }
    query->addBindValue(key);
    const bool found = query->exec() && query->next();
    query->finish();
    return found;
}

QStringList SqlitePreferenceStore::keys() const
{
    QStringList result;
    QSqlQuery query(database());
    query.prepare(QStringLiteral("SELECT key FROM preferences ORDER BY key"));
    if (!query.exec()) {
        debugPrint(QStringLiteral("[Preferences] key listing failed: ") + query.lastError().text());
        return result;
    }
    while (query.next()) {
        result.append(query.value(0).toString());
    }
    return result;
}

void SqlitePreferenceStore::clear()
{
    const QStringList removed = keys();
    QSqlQuery query(database());
    query.prepare(QStringLiteral("DELETE FROM preferences"));
    {
        const QMutexLocker locked(&m_fingerprintsLock);
        m_fingerprints.clear();
    }
    execOrThrow(query, QStringLiteral("clear"));
    for (const QString &key : removed) {
        Q_EMIT changed(key);
    }
}
