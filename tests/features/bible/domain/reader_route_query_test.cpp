/*
 * Checks the way from a route's text to a place in the Bible. The query is parsed first, and a
 * value in an unusable form becomes absent instead of failing the whole route. The chapter is then
 * chosen from the route, the previous place or the stored one, and chapter and verse are held to
 * what the book and the loaded text contain. The keys built at the end turn a place into a string,
 * each with its own way of writing a missing verse.
 */
#include "features/bible/domain/reader_route_query.h"

#include <gtest/gtest.h>

TEST(ReaderRouteQueryTest, ValuesFromOutsideAreUsedOnlyInTheReadersOwnForm)
{
    struct Case
    {
        const char *location;
        // An empty optional means the parser must report the value as absent, whether the key was
        // missing or its value was refused.
        std::optional<QString> translation;
        std::optional<QString> book;
        std::optional<int> chapter;
        std::optional<int> verse;
    };
    // Translation ids may have up to 32 characters: the 32-letter row passes and the 33-letter row
    // is refused. Book ids get no case folding, so "John" is refused where "KJV" becomes "kjv".
    // Fields are judged separately: a refused book leaves chapter 5 standing. An encoded %26 stays
    // part of the book's value, so it cannot bring in a translation.
    const Case cases[] = {
        {"/bible?book=john&chapter=3&verse=16&translation=kjv", "kjv", "john", 3, 16},
        // Table ids in any case; pack ids of the downloadable form.
        {"/bible?translation=KJV", "kjv", std::nullopt, std::nullopt, std::nullopt},
        {"/bible?translation=my-pack-2", "my-pack-2", std::nullopt, std::nullopt, std::nullopt},
        {"/bible?translation=KJV%2F..", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"/bible?translation=-kjv", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"/bible?translation=abcdefghijabcdefghijabcdefghijab", "abcdefghijabcdefghijabcdefghijab", std::nullopt, std::nullopt,
            std::nullopt},
        {"/bible?translation=abcdefghijabcdefghijabcdefghijabc", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"/bible?book=1-john&chapter=2", std::nullopt, "1-john", 2, std::nullopt},
        {"/bible?book=song-of-solomon", std::nullopt, "song-of-solomon", std::nullopt, std::nullopt},
        {"/bible?book=../x&chapter=5", std::nullopt, std::nullopt, 5, std::nullopt},
        {"/bible?book=John", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"/bible?book=john%26translation%3Desv", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        // A chapter below 1, and text, count as absent; a verse of 0 or less asks for the
        // first; a number that does not fit an int is no number.
        {"/bible?book=john&chapter=0&verse=-2", std::nullopt, "john", std::nullopt, 1},
        {"/bible?book=john&chapter=3&verse=0", std::nullopt, "john", 3, 1},
        {"/bible?book=john&chapter=three&verse=1x", std::nullopt, "john", std::nullopt, std::nullopt},
        {"/bible?book=john&chapter=99999999999&verse=99999999999", std::nullopt, "john", std::nullopt, std::nullopt},
        {"/bible?book=john&chapter=3&verse=2147483647", std::nullopt, "john", 3, 2147483647},
        // The first of a repeated key wins, as links do.
        {"/bible?book=john&book=mark&chapter=3&chapter=4", std::nullopt, "john", 3, std::nullopt},
    };
    for (const Case &c : cases) {
        const ReaderRouteQuery query = ReaderRouteQuery::fromLocation(QString::fromLatin1(c.location));
        EXPECT_EQ(query.translation, c.translation) << c.location;
        EXPECT_EQ(query.book, c.book) << c.location;
        EXPECT_EQ(query.chapter, c.chapter) << c.location;
        EXPECT_EQ(query.verse, c.verse) << c.location;
    }
    EXPECT_TRUE(ReaderRouteQuery::fromLocation("/bible?drawer=open&tab=notes").drawerOpen);
    // Only the exact word "open" opens the drawer; a longer word that starts with it does not.
    EXPECT_FALSE(ReaderRouteQuery::fromLocation("/bible?drawer=opened").drawerOpen);
    EXPECT_EQ(ReaderRouteQuery::fromLocation("/bible?drawer=open&tab=notes").tab, QStringLiteral("notes"));
}

TEST(ReaderRouteQueryTest, TheChapterFallsBackFromTheRouteToTheLastAskedToTheStoredPlace)
{
    const ReaderChapterRef previous{"romans", 8};
    struct Case
    {
        const char *location;
        std::optional<ReaderChapterRef> previous;
        std::optional<QString> storedBook;
        std::optional<int> storedChapter;
        ReaderChapterRef expected;
    };
    // A book and its chapter come from the same source. "book=john" without a chapter gives John
    // 1, not chapter 8 of the previous place or chapter 2 of the stored one. A stored book without
    // a chapter also starts at 1, and Genesis 1 remains when no source names a book.
    const Case cases[] = {
        {"/bible?book=john&chapter=3", previous, "mark", 2, {"john", 3}},
        {"/bible?book=john", previous, "mark", 2, {"john", 1}},
        // A chapter without a book is ignored.
        {"/bible?chapter=7", previous, "mark", 2, {"romans", 8}},
        {"/bible?chapter=7", std::nullopt, "mark", 2, {"mark", 2}},
        {"/bible", std::nullopt, "mark", std::nullopt, {"mark", 1}},
        {"/bible", std::nullopt, std::nullopt, std::nullopt, {"genesis", 1}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(resolveReaderChapter(
                      ReaderRouteQuery::fromLocation(QString::fromLatin1(c.location)), c.previous, c.storedBook, c.storedChapter),
            c.expected)
            << c.location;
    }
}

TEST(ReaderRouteQueryTest, AVerseIsHeldToItsChaptersVerses)
{
    // Verses 1 to 36, so 37 is the nearest number past the end.
    QList<BibleVerseData> john3;
    for (int verse = 1; verse <= 36; ++verse) {
        john3.append(BibleVerseData{verse, QStringLiteral("v"), std::nullopt});
    }
    EXPECT_EQ(clampReaderVerse(1000, john3), 36);
    EXPECT_EQ(clampReaderVerse(37, john3), 36);
    EXPECT_EQ(clampReaderVerse(16, john3), 16);
    EXPECT_EQ(clampReaderVerse(1, john3), 1);
    // A chapter that opens with a verse 0 (a superscription) or later than 1.
    EXPECT_EQ(clampReaderVerse(1, {BibleVerseData{0, {}, {}}, BibleVerseData{1, {}, {}}}), 1);
    // The lower limit is the first verse's own number, not 1: a list of 3 and 4 turns a request
    // for 1 into 3.
    EXPECT_EQ(clampReaderVerse(1, {BibleVerseData{3, {}, {}}, BibleVerseData{4, {}, {}}}), 3);
    EXPECT_EQ(clampReaderVerse(1000, {}), 1000) << "not loaded: as asked";
}

TEST(ReaderRouteQueryTest, ChaptersAreHeldToTheBookAndKeysNameThePlace)
{
    // The upper limit has to be at least 1 even for a count of 0; std::clamp, for one, is
    // undefined when its upper bound is below its lower.
    EXPECT_EQ(clampReaderChapter(999, 21), 21);
    EXPECT_EQ(clampReaderChapter(0, 21), 1);
    EXPECT_EQ(clampReaderChapter(-4, 21), 1);
    // An index entry without a count still has its first chapter.
    EXPECT_EQ(clampReaderChapter(5, 0), 1);

    EXPECT_EQ(readerLocationKey("john", 3, 16), "john|3|16");
    // The closing separator stays when the verse is missing, so the number of fields in the key
    // does not change. The drawer key does the same for a missing tab.
    EXPECT_EQ(readerLocationKey("john", 3, std::nullopt), "john|3|");
    EXPECT_EQ(readerDrawerKey("john|3|16", QStringLiteral("notes")), "john|3|16|notes");
    EXPECT_EQ(readerDrawerKey("john|3|16", std::nullopt), "john|3|16|");
    EXPECT_EQ(readerProgressKey("kjv", "john", 3, 16), "kjv:john:3:16");
    // Here a missing verse is written as 0 instead of being left empty, so the two kinds of key
    // must not be compared or parsed alike.
    EXPECT_EQ(readerProgressKey("kjv", "john", 3, std::nullopt), "kjv:john:3:0");
    EXPECT_EQ(readerJumpKey("john", 3, 16), QStringLiteral("john|3|16"));
    // Without a verse there is no jump key at all, so callers must handle the empty optional.
    EXPECT_EQ(readerJumpKey("john", 3, std::nullopt), std::nullopt);
}
