#pragma once

// What users write to a locally run emulator (accounts, sessions, the rows of their own
// tables, objects put after the start), kept in one SQLite file below a data folder so
// that a restart finds it again. Each write is one transaction, committed before the
// request it came from is answered. The folder is held under a lock file for the life of
// the object, so two emulators never write one folder.

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

class QLockFile;
class QSqlQuery;

class EmuPersistence
{
public:
    // Records by kind ("table:user_notes", "auth:users", ...) and id, each as its bytes.
    using Records = std::map<std::string, std::map<std::string, QByteArray>>;

    inline static const QString kDatabaseName = QStringLiteral("backend.sqlite");

    // Takes the folder's lock and opens its database, creating both (owner-only) when
    // missing. Throws StateError when another process holds the folder, or when it cannot
    // be made or opened. A file that is no sound database is moved aside under a dated
    // name ("backend.sqlite.damaged-20250101-120000") and an empty one started in its
    // place; recoveryNotice() then says so.
    // The records of `deferredKinds` are left in the file until readDeferred asks for them.
    explicit EmuPersistence(const QString &folder, const std::set<std::string> &deferredKinds = {});
    ~EmuPersistence();
    EmuPersistence(const EmuPersistence &) = delete;
    EmuPersistence &operator=(const EmuPersistence &) = delete;

    QString folder() const { return m_folder; }
    // Empty unless a damaged database was moved aside at the start.
    QString recoveryNotice() const { return m_notice; }

    // Records changed one by one: kind → id → the new bytes, or none for a removal.
    using Changes = std::map<std::string, std::map<std::string, std::optional<QByteArray>>>;

    // Everything stored, as the last save left it; also what save() compares against.
    const Records &records() const { return m_saved; }
    // The stored records of a deferred kind, read once; afterwards they are part of
    // records(). Throws StateError when the read fails.
    const std::map<std::string, QByteArray> &readDeferred(const std::string &kind);
    // In one transaction: writes what differs between `whole` and what is stored, for the
    // kinds `whole` names (a kind it leaves out is not touched; an empty map for a kind
    // removes all its records), and applies `changes` as they are. Throws StateError when
    // the write fails; the stored records are then as before.
    void save(const Records &whole, const Changes &changes = {});

    // A value kept beside the records (the token signing secret), made by `make` the first
    // time it is asked for.
    QByteArray setting(const QString &name, const std::function<QByteArray()> &make);

private:
    bool openDatabase(QString &error);
    // The statements of a save, prepared at the first; throws StateError when one fails.
    void prepareStatements();
    void closeDatabase();
    // Every record, those of the deferred kinds aside; or only those of `onlyKind`.
    Records readAll(const std::string &onlyKind = {}) const;

    QString m_folder;
    QString m_path;
    QString m_connection;
    QString m_notice;
    std::unique_ptr<QLockFile> m_lock;
    Records m_saved;
    std::set<std::string> m_deferred;
    // Prepared once: a save per request must not parse its statements again.
    std::unique_ptr<QSqlQuery> m_begin;
    std::unique_ptr<QSqlQuery> m_commit;
    std::unique_ptr<QSqlQuery> m_rollback;
    std::unique_ptr<QSqlQuery> m_upsert;
    std::unique_ptr<QSqlQuery> m_remove;
};
