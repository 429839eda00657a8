#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <gtest/gtest.h>

namespace TestSupport {

// Changes the kind number of the row of `key` in the preference database at `path` and
// leaves its bytes as they are, as a damaged file holds them, through a connection of its
// own.
inline void setPreferenceRowType(const QString &path, const QString &key, int type)
{
    const QString connection = QStringLiteral("damage-") + key;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        query.prepare(QStringLiteral("UPDATE preferences SET type = ? WHERE key = ?"));
        query.addBindValue(type);
        query.addBindValue(key);
        ASSERT_TRUE(query.exec());
        ASSERT_EQ(query.numRowsAffected(), 1);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

} // namespace TestSupport
