/*
 * Checks how BibleCanon answers lookups around its one asynchronous load, using a fake asset
 * source. The lookups are synchronous and read the list that books() fills, so they give fallbacks
 * until that task has finished. The second test swaps the asset between calls to show that a
 * failed load is not remembered.
 */
#include "services/assets/asset_source.h"
#include "services/bible_canon.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// The order in the list is what nextAfter() follows, so Malachi leads straight to Matthew and
// Revelation has nothing after it.
const QByteArray kCanonFile = QByteArrayLiteral(R"({"books":[{"id":"malachi","name":"Malachi","chapterCount":4},)"
                                                R"({"id":"matthew","name":"Matthew","chapterCount":28},)"
                                                R"({"id":"revelation","name":"Revelation","chapterCount":22}]})");

} // namespace

TEST(BibleCanon, AnswersAbsentBeforeLoadAndFromTheFileAfter)
{
    FakeAssetSource assets;
    assets.add(QString::fromLatin1(BibleCanon::kAssetPath), kCanonFile);
    BibleCanon canon({&assets});

    // Until the list is loaded a name falls back to the id itself and a count to 0, so a caller
    // always has something to show.
    EXPECT_EQ(canon.nameOf(QStringLiteral("malachi")), QStringLiteral("malachi"));
    EXPECT_EQ(canon.chapterCount(QStringLiteral("malachi")), 0);
    EXPECT_FALSE(canon.byId(QStringLiteral("malachi")).has_value());
    EXPECT_FALSE(canon.nextAfter(QStringLiteral("malachi")).has_value());

    const QList<CanonBook> books = TestSupport::runTask(canon.books());
    ASSERT_EQ(books.size(), 3);
    EXPECT_EQ(canon.nameOf(QStringLiteral("matthew")), QStringLiteral("Matthew"));
    EXPECT_EQ(canon.chapterCount(QStringLiteral("revelation")), 22);
    EXPECT_EQ(canon.nextAfter(QStringLiteral("malachi"))->id, QStringLiteral("matthew"));
    EXPECT_FALSE(canon.nextAfter(QStringLiteral("revelation")).has_value());
    EXPECT_FALSE(canon.nextAfter(QStringLiteral("tobit")).has_value());
    // Ids are compared exactly.
    EXPECT_FALSE(canon.byId(QStringLiteral("Matthew")).has_value());
    // This is the fallback again, not a match: the id passed in comes back and happens to be spelt
    // like the book's name.
    EXPECT_EQ(canon.nameOf(QStringLiteral("Matthew")), QStringLiteral("Matthew"));
    EXPECT_EQ(canon.chapterCount(QStringLiteral("MALACHI")), 0);

    // The kept list answers later calls without reading again, and stays whole.
    EXPECT_EQ(TestSupport::runTask(canon.books()).size(), 3);
    EXPECT_EQ(TestSupport::runTask(canon.books()).size(), 3);
    EXPECT_EQ(canon.nameOf(QStringLiteral("matthew")), QStringLiteral("Matthew"));
    EXPECT_EQ(assets.readCount(QString::fromLatin1(BibleCanon::kAssetPath)), 1);
}

TEST(BibleCanon, FailureKeepsNothingAndTheNextCallRetries)
{
    FakeAssetSource assets;
    BibleCanon canon({&assets});
    const QString path = QString::fromLatin1(BibleCanon::kAssetPath);

    EXPECT_THROW(TestSupport::runTask(canon.books()), StateError);
    // Valid JSON this time, but the book has no chapterCount, so decoding fails rather than
    // parsing.
    assets.add(path, QByteArrayLiteral(R"({"books":[{"id":"genesis","name":"Genesis"}]})"));
    EXPECT_THROW(TestSupport::runTask(canon.books()), JsonDecodeError);
    assets.add(path, QByteArrayLiteral("{not json"));
    EXPECT_THROW(TestSupport::runTask(canon.books()), FormatError);
    EXPECT_FALSE(canon.isLoaded());

    assets.add(path, kCanonFile);
    EXPECT_EQ(TestSupport::runTask(canon.books()).size(), 3);
    // Every call read again, the missing one included.
    EXPECT_EQ(assets.readCount(path), 4);
}
