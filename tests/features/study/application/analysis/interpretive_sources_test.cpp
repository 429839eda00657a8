// The sources of a verse as the interpretive tab lists them: the five groups and their
// rows, book names, ranges, confession details, letters that cover the verse, and loads
// that fail counting as empty.

#include "features/study/application/analysis/interpretive_sources.h"
#include "utils/errors.h"

#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Votes and the verse range are passed through unchecked, so a test can also build a range whose
// last verse comes before its first.
CrossReference sourcesReference(const char *book, int chapter, int first, int last, int votes)
{
    CrossReference reference;
    reference.sourceVerse = 28;
    reference.targetBook = QString::fromLatin1(book);
    reference.targetChapter = chapter;
    reference.targetVerseStart = first;
    reference.targetVerseEnd = last;
    reference.votes = votes;
    return reference;
}

// Titles and texts keep their outer blanks, because the trimming under test has to happen in the
// grouping.
ConfessionSection sourcesSection(const char *title, const char *text)
{
    ConfessionSection section;
    section.title = QString::fromUtf8(title);
    section.text = QString::fromUtf8(text);
    return section;
}

// A row without a subtitle is written as its bare title, so one string comparison also shows that
// a subtitle is missing.
QStringList sourcesTitles(const InterpretiveSourceGroup &group)
{
    QStringList titles;
    for (const InterpretiveSourceRow &row : group.rows) {
        titles.append(row.subtitle.isEmpty() ? row.title : row.title + QStringLiteral(" | ") + row.subtitle);
    }
    return titles;
}

} // namespace

TEST(InterpretiveSources, ScriptureShowsEightReferencesAndCountsTheRest)
{
    struct Case
    {
        int references;
        int rows;
        int more;
    };
    // Eight rows are the limit: 8 references leave nothing over, 9 show 8 and count 1 more, and 12
    // count 4 more.
    for (const Case &c : QList<Case>{{12, 8, 4}, {8, 8, 0}, {9, 8, 1}, {1, 1, 0}}) {
        InterpretiveSourcesLoaded loaded;
        for (int i = 0; i < c.references; ++i) {
            loaded.crossReferences.append(sourcesReference("romans", 8, i + 1, i + 1, 0));
        }
        const QList<InterpretiveSourceGroup> groups = interpretiveSourceGroups(loaded, {}, {});
        // Kinds of source with nothing in them make no group, so references alone give one group
        // rather than five.
        ASSERT_EQ(groups.size(), 1);
        EXPECT_EQ(groups.first().rows.size(), c.rows) << c.references;
        EXPECT_EQ(groups.first().more, c.more) << c.references;
    }

    InterpretiveSourcesLoaded loaded;
    // The rows keep the order they were loaded in, although the votes run 0, 3, 1. No votes means
    // no subtitle, 16 to 18 prints as a range, and 4 to 2 prints only the first verse.
    loaded.crossReferences = {sourcesReference("ephesians", 1, 11, 11, 0), sourcesReference("1-john", 4, 16, 18, 3),
        sourcesReference("song-of-songs", 2, 4, 2, 1)};
    EXPECT_EQ(sourcesTitles(interpretiveSourceGroups(loaded, {}, {}).first()),
        (QStringList{"Ephesians 1:11", "1 John 4:16-18 | 3 votes", "Song Of Songs 2:4 | 1 votes"}));
    // A book id outside the canon still gets a readable name: hyphens become spaces and each word
    // a capital.
    EXPECT_EQ(interpretiveSourceBook(QStringLiteral("outside-the-canon")), QStringLiteral("Outside The Canon"));
}

TEST(InterpretiveSources, GroupsInTheirOrderWithTheirRowsAndDetails)
{
    InterpretiveSourcesLoaded loaded;
    loaded.crossReferences = {sourcesReference("romans", 8, 29, 29, 0)};
    ConfessionDocumentMatch westminster;
    westminster.document.meta.title = QStringLiteral("Westminster Confession");
    // The three sections cover a padded title, no title, and blanks only. The last one still
    // counts in "3 section(s)" but adds nothing to the detail text.
    westminster.sections = {sourcesSection(" Of Providence ", " God the great Creator "), sourcesSection("", "All things work together"),
        sourcesSection("  ", "  ")};
    ConfessionDocumentMatch heidelberg;
    heidelberg.document.meta.title = QStringLiteral("Heidelberg Catechism");
    // An empty title and a blank one are treated alike: the text stands alone, without an empty
    // line above it.
    heidelberg.sections = {sourcesSection("", "First text"), sourcesSection(" ", "Second text")};
    loaded.confessions = {westminster, heidelberg};
    Letter augustine;
    augustine.id = QStringLiteral("aug-1");
    augustine.title = QStringLiteral("Letter to Proba on prayer");
    augustine.shortTitle = QStringLiteral("To Proba");
    augustine.author = QStringLiteral("Augustine");
    // The letter comes with no scripture references. Grouping lists it anyway, since choosing the
    // letters that fit is done earlier by interpretiveLetterMatches.
    loaded.letters = {{augustine, {}}};
    CommentaryEntry henry;
    henry.author = QStringLiteral("Matthew Henry");
    henry.work = QStringLiteral("Concise Commentary");
    henry.text = QStringLiteral("All things work for good to them that love God.");
    // This entry has no work and only blanks as text. It keeps its row, but without a subtitle and
    // with nothing to open.
    CommentaryEntry blank;
    blank.author = QStringLiteral("Anonymous");
    blank.text = QStringLiteral("   ");
    HymnLookupResult hymn;
    hymn.hymn.title = QStringLiteral("How Firm a Foundation");

    const QList<InterpretiveSourceGroup> groups = interpretiveSourceGroups(loaded, {henry, blank}, {hymn});
    QStringList titles;
    for (const InterpretiveSourceGroup &group : groups) {
        // Title and icon go into one string per group, so a single comparison checks the names,
        // the icons and the order.
        titles.append(group.title + QLatin1Char('/') + group.icon);
    }
    EXPECT_EQ(titles,
        (QStringList{"Scripture/menu_book_outlined", "Fathers & commentators/history_edu_outlined", "Creeds/account_balance_outlined",
            "Letters/mail_outlined", "Hymns/music_note_outlined"}));
    EXPECT_EQ(sourcesTitles(groups.at(1)), (QStringList{"Matthew Henry | Concise Commentary", "Anonymous"}));
    EXPECT_TRUE(groups.at(1).rows.at(0).expandable());
    EXPECT_FALSE(groups.at(1).rows.at(1).expandable()) << "a comment of blanks opens nothing";
    EXPECT_EQ(sourcesTitles(groups.at(2)), (QStringList{"Westminster Confession | 3 section(s)", "Heidelberg Catechism | 2 section(s)"}));
    // A title and its text are separated by one line break and sections by an empty line. The
    // blank third section leaves no gap at the end.
    EXPECT_EQ(groups.at(2).rows.at(0).detail, QStringLiteral("Of Providence\nGod the great Creator\n\nAll things work together"));
    EXPECT_EQ(groups.at(2).rows.at(1).detail, QStringLiteral("First text\n\nSecond text"));
    // The short title is shown in place of the full "Letter to Proba on prayer".
    EXPECT_EQ(sourcesTitles(groups.at(3)), QStringList{"To Proba | Augustine"});
    EXPECT_EQ(sourcesTitles(groups.at(4)), QStringList{"How Firm a Foundation"}) << "no hymnal, no subtitle";

    EXPECT_TRUE(interpretiveSourceGroups({}, {}, {}).isEmpty());
}

TEST(InterpretiveSources, LettersThatCoverTheVerseAndLoadsThatFail)
{
    LetterLibrary library;
    Letter letter;
    letter.id = QStringLiteral("l1");
    letter.title = QStringLiteral("On providence");
    library.letters = {letter};
    // The reference names a chapter and no verses, so it covers all of Romans 8, verse 28
    // included.
    LetterScriptureRef chapter;
    chapter.letterId = QStringLiteral("l1");
    chapter.bookId = QStringLiteral("romans");
    chapter.chapterStart = 8;
    // Two references that must not match: one is for chapter 9, the other names a letter id the
    // library does not have.
    LetterScriptureRef elsewhere = chapter;
    elsewhere.chapterStart = 9;
    LetterScriptureRef unknown = chapter;
    unknown.letterId = QStringLiteral("gone");
    // Of the four references the first and the last match, which gives the two results expected
    // below.
    library.scriptureRefs = {chapter, elsewhere, unknown, chapter};
    // Cited twice: listed twice.
    EXPECT_EQ(interpretiveLetterMatches(library, QStringLiteral("romans"), 8, 28).size(), 2);

    InterpretiveSourcesDeps deps;
    deps.crossReferences = [](QString, int, int) -> Task<QList<CrossReference>> {
        co_return QList<CrossReference>{sourcesReference("romans", 8, 29, 29, 0)};
    };
    deps.confessions = [](QString, int, int) -> Task<QList<ConfessionDocumentMatch>> {
        // The co_return after the throw is never reached, but it makes the lambda a coroutine. The
        // exception is therefore held in the task and comes out when it is awaited, not when the
        // finder is called.
        throw StateError(QStringLiteral("confession documents did not load"));
        co_return QList<ConfessionDocumentMatch>{};
    };
    // The library is copied into the lambda, and the coroutine reads it from there. `deps` keeps
    // the lambda alive until the load has finished.
    deps.letters = [library]() -> Task<LetterLibrary> { co_return library; };
    // The failing finder sits between two that work, so the result shows both that its error is
    // caught and that the letters are still loaded.
    const InterpretiveSourcesLoaded loaded = runTask(loadInterpretiveSources(deps, QStringLiteral("romans"), 8, 28));
    EXPECT_EQ(loaded.crossReferences.size(), 1);
    EXPECT_TRUE(loaded.confessions.isEmpty());
    EXPECT_EQ(loaded.letters.size(), 2) << "a failing finder does not stop the loads after it";
}
