// A topic's Scripture tab rules: the empty rule over lists 2–4, the by-book counts (one
// per distinct verse, canonical order, unknown books last), the summary line, the bar's
// floor of 3 %, and the verse chip's look by group.

#include "features/topics/domain/topic_scripture_rules.h"

#include "shared/state/app_colors.h"

#include <gtest/gtest.h>

namespace {

// The author count is left at 0 by default, since these tests depend only on which verse is meant.
TopicVerseRef ref(const char *book, int chapter, int verse, int authors = 0)
{
    TopicVerseRef r;
    r.bookId = QString::fromLatin1(book);
    r.chapter = chapter;
    r.verse = verse;
    r.authorCount = authors;
    return r;
}

TEST(TopicScriptureRulesTest, AnyVerseOfTheFourListsIsScriptureToShowAndCounts)
{
    TopicScriptureSources sources;
    EXPECT_TRUE(topicScriptureIsEmpty(sources));
    EXPECT_EQ(topicScriptureVerseCount(sources), 0);
    // Pointers to members let one loop body fill each list in turn. The fresh "one" shows that any
    // single list makes the tab non-empty, while "sources" gathers a verse in all four.
    for (auto list : {&TopicScriptureSources::confessional, &TopicScriptureSources::citations, &TopicScriptureSources::scanLetters,
             &TopicScriptureSources::suggested}) {
        TopicScriptureSources one;
        (one.*list).append(ref("romans", 3, 24));
        EXPECT_FALSE(topicScriptureIsEmpty(one));
        EXPECT_EQ(topicScriptureVerseCount(one), 1);
        (sources.*list).append(ref("romans", 3, 24));
    }
    // The same Romans verse stands in four lists and counts four times, so this total does not
    // merge duplicates, unlike the counts by book below.
    EXPECT_EQ(topicScriptureVerseCount(sources), 4);
}

TEST(TopicScriptureRulesTest, ByBookCountsEachVerseOnceInCanonOrderUnknownLast)
{
    TopicScriptureSources sources;
    // Revelation is given before Genesis, so the order checked below has to come from the canon
    // and not from the input.
    sources.confessional = {ref("revelation", 1, 1), ref("genesis", 1, 1)};
    // The same Genesis verse suggested again counts once; a second verse of the chapter
    // counts; an unknown book goes last under its id.
    sources.suggested = {ref("genesis", 1, 1), ref("genesis", 1, 2), ref("zz-unknown", 1, 1), ref("aa-unknown", 1, 1)};
    const QList<TopicBookCount> books = topicScriptureByBook(sources);
    ASSERT_EQ(books.size(), 4);
    // Genesis keeps two distinct verses, 1:1 and 1:2. The last value is the share of the largest
    // book: 2 / 2 = 1.0 here, and 1 / 2 = 0.5 for Revelation.
    EXPECT_EQ(books[0], (TopicBookCount{"genesis", "Genesis", 2, 1.0}));
    EXPECT_EQ(books[1], (TopicBookCount{"revelation", "Revelation", 1, 0.5}));
    // Unknown books stay in the order they were met, "zz" before "aa", and are not sorted by name.
    EXPECT_EQ(books[2].label, "zz-unknown");
    EXPECT_EQ(books[3].label, "aa-unknown");
    // The two known books add up to 2 + 1 = 3 verses. The wording has one fixed plural form, as
    // the next check with a single book shows.
    EXPECT_EQ(topicScriptureByBookSummary(books.mid(0, 2)), "2 books · 3 verses. Tap a book to open its Insights with this topic plotted.");
    EXPECT_EQ(topicScriptureByBookSummary({TopicBookCount{"jude", "Jude", 1, 1}}),
        "1 books · 1 verses. Tap a book to open its Insights with this topic plotted.");
    EXPECT_TRUE(topicScriptureByBook({}).isEmpty());
}

TEST(TopicScriptureRulesTest, TheBarNeverFallsUnderThreePercent)
{
    // A book with one verse against a largest of 100 would get a bar of 0.01 and is lifted to
    // 0.03. Shares above the floor pass through unchanged.
    EXPECT_DOUBLE_EQ(topicBookBarFraction(1.0 / 100), 0.03);
    EXPECT_DOUBLE_EQ(topicBookBarFraction(0.5), 0.5);
    EXPECT_DOUBLE_EQ(topicBookBarFraction(1.0), 1.0);
}

TEST(TopicScriptureRulesTest, ChipLooksByGroupAndTheAuthorCountOnlyWhenCitedAndAboveZero)
{
    const Color group = Color::rgb(0x3B7BC0);
    // A cited chip takes the group's colour, thin in the fill and stronger in the outline, with
    // the label in the normal text colour.
    const TopicVerseChipLook cited = topicVerseChipLook(group, false, true, 5);
    EXPECT_EQ(cited.fill, group.withOpacity(0.12));
    EXPECT_EQ(cited.outline, group.withOpacity(0.5));
    EXPECT_EQ(cited.label, AppColors::text());
    EXPECT_TRUE(cited.showsAuthors);
    // Only the count differs from the chip above, so 0 authors alone is enough to hide the number.
    EXPECT_FALSE(topicVerseChipLook(group, false, true, 0).showsAuthors);
    // The muted look ignores the group colour and uses the neutral text and border colours. Its
    // five authors stay hidden because the chip is not cited.
    const TopicVerseChipLook muted = topicVerseChipLook(group, true, false, 5);
    EXPECT_EQ(muted.fill, AppColors::text().withOpacity(0.05));
    EXPECT_EQ(muted.outline, AppColors::border());
    EXPECT_EQ(muted.label, AppColors::textSecondary());
    EXPECT_FALSE(muted.showsAuthors);
}

} // namespace
