#pragma once

#include "services/preferences/preference_store.h"
#include "utils/errors.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QSqlDatabase>

#include <memory>
#include <optional>

class QSqlError;
class QSqlQuery;

// The database file is no SQLite database or is malformed: it cannot be used as it is.
class DamagedPreferencesError : public StateError
{
public:
    using StateError::StateError;
};

// The preference store on disk: one SQLite database file (WAL journal, file mode 0600),
// every statement with bound parameters. Several instances, in one process or in many,
// may open the same file; SQLite serialises their writes.
class SqlitePreferenceStore final : public PreferenceStore
{
    Q_OBJECT

public:
    // Opens (creating when needed) the database at `path`. Throws StateError when the
    // file cannot be opened or prepared, DamagedPreferencesError when it is no database
    // or a malformed one.
    explicit SqlitePreferenceStore(const QString &path, QObject *parent = nullptr);

    // What openOrStartAfresh did with a file it could not use.
    struct SetAside
    {
        // Where the file went (moveAside).
        QString keptAs;
        // It was an empty file rather than a damaged one.
        bool wasEmpty = false;
    };
    // Opens the database at `path` as the constructor does, except that a file that is no
    // database, a malformed one or an empty one (with no journal beside it holding its
    // data) is first moved aside under a name dated `when`, and an empty database made in
    // its place; `setAside` then tells where it went. Throws StateError when the file
    // cannot be opened for any other reason, or cannot be moved.
    static std::unique_ptr<SqlitePreferenceStore> openOrStartAfresh(
        const QString &path, const QDateTime &when, std::optional<SetAside> *setAside = nullptr);
    ~SqlitePreferenceStore() override;

    std::optional<PreferenceValue> value(const QString &key) const override;
    std::optional<PreferenceValue> valueAsUtf8(const QString &key) const override;
    void setValue(const QString &key, const PreferenceValue &value) override;
    // One transaction; a failed write rolls every value back and throws StateError.
    void setValues(const PreferenceWrites &values) override;
    void remove(const QString &key) override;
    bool contains(const QString &key) const override;
    std::optional<StoredRow> storedRow(const QString &key) const override;
    bool copyStoredRow(const QString &from, const QString &to) override;
    QStringList keys() const override;
    void clear() override;
    void close() override;

    QString path() const { return m_path; }

    // "<application data>/preferences.sqlite".
    static QString defaultPath();
    // Loads Qt's SQLite driver on a worker of the global pool: the first open (inside the
    // boot, before the first frame) then finds the plugin loaded instead of loading and
    // relocating it on the main thread.
    static void warmDriver();
    // Moves the closed database at `path`, with its journal side files, aside in the same
    // folder as "<name>-damaged-<yyyyMMdd-HHmmss>.sqlite" (a number added when that is
    // taken), so that the next open starts an empty one. Nothing is deleted. Answers the
    // new path; none when there is no database or it could not be moved (a side file moved
    // already is moved back).
    static std::optional<QString> moveAside(const QString &path, const QDateTime &when);

private:
    QSqlDatabase database() const;
    // The statement of `sql` on this store's connection, prepared on first use and kept in
    // `slot` for the next one: preparing costs more than most reads. None when it cannot
    // be prepared (which is logged; the next call tries again).
    QSqlQuery *keptQuery(std::unique_ptr<QSqlQuery> &slot, const QString &sql) const;
    // Lets go of the kept statements, before the connection closes.
    void dropKeptQueries();
    std::optional<PreferenceValue> read(const QString &key, bool utf8) const;
    // Writes one value when it differs from the stored one; answers whether it did.
    bool writeValue(const QString &key, const PreferenceValue &value);

    // What this store last wrote or read of a large text value. Only a hint: a value
    // whose fingerprint differs is written without reading the stored one back to compare
    // (which costs more than the write), one with the same or no fingerprint is compared
    // by SQLite as every other value; a stale hint therefore never loses a write.
    struct Fingerprint
    {
        qsizetype size = 0;
        size_t hash = 0;

        bool operator==(const Fingerprint &) const = default;
    };
    static std::optional<Fingerprint> fingerprintOf(const QByteArray &utf8);
    void noteFingerprint(const QString &key, std::optional<Fingerprint> fingerprint) const;

    QString m_path;
    QString m_connectionName;
    mutable std::unique_ptr<QSqlQuery> m_readQuery;
    mutable std::unique_ptr<QSqlQuery> m_containsQuery;
    mutable QMutex m_fingerprintsLock;
    mutable QHash<QString, Fingerprint> m_fingerprints;
};
