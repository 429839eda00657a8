/*
 * Opens a SQLite file under a connection name no other instance has, runs statements on it and
 * takes the connection down again at the end. A failed step throws std::runtime_error.
 */
#include "bibledit_database.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>

#include <stdexcept>

namespace {

// Relaxed order is enough, since the names need to differ and nothing else hangs on the count.
QAtomicInt connections;

} // namespace

BibleditDatabase::BibleditDatabase(const QString &path)
    : m_path(path)
    , m_connection(QStringLiteral("bibledit-%1").arg(connections.fetchAndAddRelaxed(1)))
{
    if (!QFileInfo(path).isFile()) {
        throw std::runtime_error(
            (path + QStringLiteral(" not found: the package bibledit-data is not installed (run scripts/setup.sh)")).toStdString());
    }
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    database.setDatabaseName(path);
    database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!database.open()) {
        const QString error = database.lastError().text();
        // Qt wants no handle left on a connection being removed, so this one is emptied first.
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
        throw std::runtime_error(("cannot open " + path + ": " + error).toStdString());
    }
}

BibleditDatabase::~BibleditDatabase()
{
    {
        // The block ends the handle's life before removeDatabase.
        QSqlDatabase database = QSqlDatabase::database(m_connection, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

QSqlQuery BibleditDatabase::query(const QString &statement) const
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    // Forward-only results spare the row cache, so callers step through them with next().
    query.setForwardOnly(true);
    if (!query.exec(statement)) {
        throw std::runtime_error(("cannot read " + m_path + ": " + query.lastError().text()).toStdString());
    }
    return query;
}
