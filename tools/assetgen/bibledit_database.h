#pragma once

#include <QSqlQuery>
#include <QString>

// One SQLite database of the bibledit-data package, opened read-only on a connection of
// its own, so that converters on several threads never share one.
class BibleditDatabase
{
public:
    // Throws std::runtime_error naming the package when the file is missing.
    explicit BibleditDatabase(const QString &path);
    ~BibleditDatabase();
    BibleditDatabase(const BibleditDatabase &) = delete;
    BibleditDatabase &operator=(const BibleditDatabase &) = delete;

    // Runs a fixed statement; throws std::runtime_error with the driver's message.
    QSqlQuery query(const QString &statement) const;

private:
    QString m_path;
    QString m_connection;
};
