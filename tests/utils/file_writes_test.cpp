/*
 * Checks that new content goes through a side file and takes the target's place only after
 * validation. When the validator throws, its error reaches the caller, the side file is removed
 * and the target stays as it was.
 */
#include "utils/file_writes.h"

#include "utils/errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(FileWrites, ValidatedWriteReplacesTheFileOnlyWhenValid)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/nested/book.json");
    // The nested folder does not exist yet, so the write has to create it.
    FileWrites::writeValidated(path, "first");
    QByteArray read;
    ASSERT_TRUE(FileWrites::readAll(path, &read));
    EXPECT_EQ(read, "first");

    auto refuse = [](const QByteArray &) { throw FormatError(QStringLiteral("bad json")); };
    EXPECT_THROW(FileWrites::writeValidated(path, "second", refuse), FormatError);
    ASSERT_TRUE(FileWrites::readAll(path, &read));
    EXPECT_EQ(read, "first");
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));

    // No validator and a different side suffix: the listing below shows that no side file is left
    // under either name.
    FileWrites::writeValidated(path, "third", {}, FileWrites::kPartSuffix);
    ASSERT_TRUE(FileWrites::readAll(path, &read));
    EXPECT_EQ(read, "third");
    EXPECT_EQ(QDir(dir.path() + QStringLiteral("/nested")).entryList(QDir::Files), QStringList{QStringLiteral("book.json")});
}

TEST(FileWrites, FailedSideFileValidationRemovesIt)
{
    QTemporaryDir dir;
    const QString side = dir.path() + QStringLiteral("/pack.zip.part");
    QFile file(side);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("short");
    // Closed first so that the buffered bytes are in the file before it is committed.
    file.close();
    EXPECT_THROW(FileWrites::commitSideFile(side, dir.path() + QStringLiteral("/pack.zip"),
                     [](const QString &) { throw StateError(QStringLiteral("size mismatch")); }),
        StateError);
    EXPECT_FALSE(QFile::exists(side));
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/pack.zip")));
}
