#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <gtest/gtest.h>

namespace TestSupport {

// Makes every new row of `key` in the preference database at `path` fail, as a full disk
// fails a write, through a connection of its own. `key` is a plain name of the test's own:
// a trigger takes no bound values.
inline void refusePreferenceKey(const QString &path, const QString &key)
{
    const QString connection = QStringLiteral("refuse-") + key;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        query.prepare(QStringLiteral("CREATE TRIGGER \"refuse_%1\" BEFORE INSERT ON preferences WHEN NEW.key = '%1' "
                                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                          .arg(key));
        ASSERT_TRUE(query.exec());
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

} // namespace TestSupport
