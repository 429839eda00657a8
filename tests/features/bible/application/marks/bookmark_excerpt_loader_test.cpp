/*
 * Runs loadBookmarkExcerpt against stubbed readers, so each step decides where the verse text
 * comes from. The stubs share state with the test body through captured references, and the fetch
 * counter shows which path a call took.
 */
#include "features/bible/application/marks/bookmark_excerpt_loader.h"

#include "support/test_support.h"
#include "utils/errors.h"

#include <gtest/gtest.h>

namespace {

Task<QString> answer(QString text)
{
    co_return text;
}

// The co_return after the throw is never reached, but it makes this function a coroutine, so the
// exception is raised inside the task and not at the plain call.
Task<QString> failing()
{
    throw StateError(QStringLiteral("Bible index not loaded for kjv"));
    co_return QString();
}

} // namespace

TEST(BookmarkExcerptLoaderTest, OnlineTextsReadMemoryOnlyAndEveryFailureIsEmpty)
{
    int fetches = 0;
    std::optional<QList<BibleVerseData>> inMemory;
    BookmarkExcerptReads reads;
    reads.chapterInMemory = [&inMemory](const QString &, int, const QString &) { return inMemory; };
    // Keeps only the text after the last newline, so a verse stored as a heading line followed by
    // "For God so loved" yields the second line alone.
    reads.withoutHeadings = [](const QString &, int, const QString &, const QList<BibleVerseData> &verses) {
        QList<std::pair<int, QString>> texts;
        for (const BibleVerseData &verse : verses) {
            texts.append({verse.number, verse.text.section(QLatin1Char('\n'), -1)});
        }
        return texts;
    };
    reads.getVerse = [&fetches](QString, int, int verse, QString) {
        ++fetches;
        return answer(verse == 16 ? QStringLiteral("  For God so \\add loved\\add* the world ") : QString());
    };

    // A translation read from its files: the verse, cleaned and trimmed.
    EXPECT_EQ(TestSupport::runTask(loadBookmarkExcerpt("kjv", "john", 3, 16, reads)), "For God so loved the world");
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(TestSupport::runTask(loadBookmarkExcerpt("nope", "john", 3, 16, reads)), "");

    // An online translation: only what is in memory, never a fetch.
    const QString online = QStringLiteral("nkjv");
    EXPECT_EQ(TestSupport::runTask(loadBookmarkExcerpt(online, "john", 3, 16, reads)), "");
    inMemory = QList<BibleVerseData>{{15, "that whosoever", std::nullopt}, {16, "Heading\nFor God so loved", std::nullopt}};
    EXPECT_EQ(TestSupport::runTask(loadBookmarkExcerpt(online, "john", 3, 16, reads)), "For God so loved");
    EXPECT_EQ(TestSupport::runTask(loadBookmarkExcerpt(online, "john", 3, 40, reads)), "");
    // Still the 1 from the first call, so neither the unknown translation nor the three online
    // reads reached getVerse.
    EXPECT_EQ(fetches, 1);

    reads.getVerse = [](QString, int, int, QString) { return failing(); };
    EXPECT_EQ(TestSupport::runTask(loadBookmarkExcerpt("kjv", "john", 3, 16, reads)), "");
}
