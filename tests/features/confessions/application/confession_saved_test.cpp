// The saved confessions' groups and search, and the saved rails' page dots.

#include "features/confessions/application/confession_saved.h"
#include "features/confessions/application/confession_saved_rails.h"

#include <gtest/gtest.h>

namespace {

// Builds small documents by hand and checks how bookmarks turn into groups per document, how a
// query narrows those groups, and how a scroll position turns into page dots. Documents and
// bookmarks go through _groups, its result goes through _filtered, and groupIds flattens either
// one to text, so one comparison covers content and order. Section ids follow the document's, as
// in "one-2" with the label "1.2", and only the first section of a document has a title. The dot
// tests need no documents: _syncDots changes a value in place and returns whether it changed.
ConfessionDocument savedDocument(const QString &id, const QString &title, int sections)
{
    ConfessionDocument document;
    document.meta.id = id;
    document.meta.title = title;
    ConfessionChapter chapter;
    chapter.number = 1;
    for (int i = 1; i <= sections; ++i) {
        ConfessionSection section;
        section.id = id + QStringLiteral("-%1").arg(i);
        section.label = QStringLiteral("1.%1").arg(i);
        section.title = i == 1 ? QStringLiteral("Of Grace") : QString();
        section.text = QStringLiteral("Section %1 of %2").arg(i).arg(title);
        chapter.sections.push_back(section);
    }
    document.chapters = {chapter};
    return document;
}

// Writes each group as its document id, a colon and its section ids, such as "one:one-1,one-3".
// Nothing is sorted, so a wrong order of groups or sections fails the comparison.
QStringList groupIds(const QList<ConfessionSavedGroup> &groups)
{
    QStringList out;
    for (const ConfessionSavedGroup &group : groups) {
        QStringList sections;
        for (const ConfessionSection &section : group.sections)
            sections << section.id;
        out << group.document.meta.id + QLatin1Char(':') + sections.join(QLatin1Char(','));
    }
    return out;
}

// The documents are listed "one", "two" while the newest bookmark is in "two", so load order and
// save order give different results. GoogleTest builds a new fixture for each test.
struct SavedGroups : ::testing::Test
{
    QList<ConfessionDocument> documents{savedDocument(QStringLiteral("one"), QStringLiteral("First Confession"), 3),
        savedDocument(QStringLiteral("two"), QStringLiteral("Second Creed"), 2)};
    // Saved 3 then 1 of "one", then 2 of "two": newest first.
    QList<ConfessionBookmarkRef> bookmarks{{QStringLiteral("two"), QStringLiteral("two-2")},
        {QStringLiteral("one"), QStringLiteral("one-1")}, {QStringLiteral("one"), QStringLiteral("one-3")}};
};

TEST_F(SavedGroups, GroupsFollowTheNewestSaveAndSkipWhatIsGone)
{
    // A document's place comes from its newest bookmark: two-2 heads the list, so "two" leads
    // although it was loaded second.
    EXPECT_EQ(groupIds(_groups(documents, bookmarks)), (QStringList{QStringLiteral("two:two-2"), QStringLiteral("one:one-1,one-3")}));

    QList<ConfessionBookmarkRef> stale = bookmarks;
    // The list becomes unloaded/x-1, two-2, one-99, one-1, one-3. The first names a document that
    // is not loaded and the third a section its document lacks; neither may add a group or move
    // another.
    stale.prepend({QStringLiteral("unloaded"), QStringLiteral("x-1")});
    stale.insert(2, {QStringLiteral("one"), QStringLiteral("one-99")});
    EXPECT_EQ(groupIds(_groups(documents, stale)), groupIds(_groups(documents, bookmarks)));
    EXPECT_TRUE(_groups(documents, {}).isEmpty());
}

TEST_F(SavedGroups, TheSearchKeepsMatchingSectionsAndDropsEmptyGroups)
{
    const QList<ConfessionSavedGroup> groups = _groups(documents, bookmarks);
    const struct
    {
        const char *query;
        QStringList expected;
        int count;
    } cases[] = {
        {"", {QStringLiteral("two:two-2"), QStringLiteral("one:one-1,one-3")}, 3},
        {" GRACE ", {QStringLiteral("one:one-1")}, 1},
        // The document's title counts.
        {"second creed", {QStringLiteral("two:two-2")}, 1},
        {"1.3", {QStringLiteral("one:one-3")}, 1},
        {"nothing like it", {}, 0},
    };
    for (const auto &c : cases) {
        // The query is trimmed and its case ignored, so " GRACE " finds the title of one-1. The
        // section two-1 has the same title but is not bookmarked, so it never reaches the filter.
        // "1.3" finds one-3 by its label.
        const QList<ConfessionSavedGroup> filtered = _filtered(groups, QString::fromUtf8(c.query));
        EXPECT_EQ(groupIds(filtered), c.expected) << c.query;
        EXPECT_EQ(confessionSavedSectionCount(filtered), c.count) << c.query;
    }
}

TEST_F(SavedGroups, SavedDocumentsKeepTheLoadedOrder)
{
    // The predicate only says yes or no for an id; the order comes from the documents list, so
    // "one" stays first.
    const auto saved
        = _savedDocuments(documents, [](const QString &id) { return id == QLatin1String("two") || id == QLatin1String("one"); });
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[0].meta.id, QStringLiteral("one"));
    EXPECT_TRUE(_savedDocuments(documents, [](const QString &) { return false; }).isEmpty());
}

TEST(SavedRailDots, PagesFollowTheScrollAndChangeOnlyWhenTheyMove)
{
    const struct
    {
        double maxExtent;
        double offset;
        ConfessionRailDots expected;
    } cases[] = {
        // One viewport's worth: a single page, so no dots show.
        {0, 0, {1, 0}},
        // Two viewports long: two pages; half a viewport in marks the second.
        {400, 0, {2, 0}},
        {400, 199, {2, 0}},
        {400, 200, {2, 1}},
        // Twenty viewports: eight at most.
        {19 * 400, 0, {8, 0}},
        {19 * 400, 19 * 400, {8, 7}},
    };
    for (const auto &c : cases) {
        ConfessionRailDots dots;
        // With a viewport of 400, the page count is the extent over the viewport plus one, and the
        // active page is the offset over the viewport, rounded. 199 / 400 is just under a half and
        // gives page 0, while 200 / 400 gives page 1. Twenty pages are cut to eight dots, and page
        // 19 to the last dot, 7.
        _syncDots(dots, c.maxExtent, c.offset, 400);
        EXPECT_EQ(dots, c.expected) << c.maxExtent << " at " << c.offset;
    }

    ConfessionRailDots dots;
    // The same value is carried through these calls. The first moves it from its default to two
    // pages, an offset of 10 still rounds to page 0 and reports no change, and 300 / 400 rounds to
    // page 1.
    EXPECT_TRUE(_syncDots(dots, 400, 0, 400));
    EXPECT_FALSE(_syncDots(dots, 400, 10, 400));
    EXPECT_TRUE(_syncDots(dots, 400, 300, 400));
    // Without a viewport nothing changes.
    EXPECT_FALSE(_syncDots(dots, 400, 0, 0));
    // The call with a zero viewport left the second dot active, although its offset of 0 would
    // otherwise select the first.
    EXPECT_EQ(dots, (ConfessionRailDots{2, 1}));
}

TEST(SavedRailDots, TheSectionsRailHoldsItsLastDotOnLaterPages)
{
    // The count is held between 1 and 8: no sections still give one dot, and ten give eight.
    EXPECT_EQ(confessionSectionsRailDotCount(0), 1);
    EXPECT_EQ(confessionSectionsRailDotCount(3), 3);
    EXPECT_EQ(confessionSectionsRailDotCount(10), 8);
    // Pages 7, 8 and 9 all light dot 7, the last of eight. Pages before that light the dot of
    // their own number.
    for (int page = 7; page < 10; ++page)
        EXPECT_EQ(confessionRailActiveDot(page, confessionSectionsRailDotCount(10)), 7) << page;
    EXPECT_EQ(confessionRailActiveDot(2, 8), 2);
}

} // namespace
