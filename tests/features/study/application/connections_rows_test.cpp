// What the workspace's connections mode lists for a verse: the letters citing it, and the
// rows of each group from the letters, hymns, commentaries and creeds found.

#include "features/study/application/connections_rows.h"

#include <gtest/gtest.h>

namespace {

// The author is the same for every letter, since the tests only need it to turn up as the row's
// subtitle.
Letter connTestLetter(const QString &id, const QString &title, std::optional<QString> shortTitle = std::nullopt)
{
    Letter letter;
    letter.id = id;
    letter.title = title;
    letter.shortTitle = std::move(shortTitle);
    letter.author = QStringLiteral("Augustine");
    return letter;
}

// Without a verse the reference cites the whole chapter; without an end it cites the single verse.
LetterScriptureRef connTestRef(const QString &letterId, const QString &bookId, int chapter, std::optional<int> verse,
    std::optional<int> verseEnd = std::nullopt)
{
    LetterScriptureRef ref;
    ref.letterId = letterId;
    ref.bookId = bookId;
    ref.chapterStart = chapter;
    ref.verseStart = verse;
    ref.verseEnd = verseEnd;
    return ref;
}

// An absent hymnal leaves the result without a source, while an empty name still creates one; the
// rows must treat both as having no hymnal to show. One name fills three fields of the source, so
// these tests don't tell which of them is displayed.
HymnLookupResult connTestHymn(const QString &id, const QString &title, std::optional<QString> hymnal, std::optional<QString> number)
{
    HymnLookupResult result;
    result.hymn.id = id;
    result.hymn.title = title;
    if (hymnal) {
        result.hymnal = HymnalSource{*hymnal, *hymnal, *hymnal, QStringLiteral("reformed")};
    }
    result.hymnNumber = std::move(number);
    return result;
}

ConfessionSection connTestSection(const QString &title, const QString &text)
{
    ConfessionSection section;
    section.title = title;
    section.text = text;
    return section;
}

ConfessionDocumentMatch connTestCreed(const QString &title, QList<ConfessionSection> sections)
{
    ConfessionDocumentMatch match;
    match.document.meta.title = title;
    match.sections = std::move(sections);
    return match;
}

} // namespace

TEST(ConnectionsRows, BookIdIsThePassageIdUpToItsFirstUnderscore)
{
    EXPECT_EQ(connectionsBookId("romans_5_8"), "romans");
    // Hyphens belong to the book id, and the one in the verse range comes after the first
    // underscore, so neither affects the cut.
    EXPECT_EQ(connectionsBookId("1-john_4_9-10"), "1-john");
    EXPECT_EQ(connectionsBookId("romans"), "romans");
    EXPECT_EQ(connectionsBookId(""), "");
}

TEST(ConnectionsRows, LettersCitingTheVerseInReferenceOrder)
{
    LetterLibrary library;
    library.letters = {connTestLetter("ep1", "Letter to Proba", QStringLiteral("To Proba")), connTestLetter("ep2", "On Grace"),
        connTestLetter("ep1", "Letter to Proba, second copy")};
    // For Romans 5:8 three of the six remain: the exact verse, the range 6-10 under a capitalised
    // "Romans", and the chapter without a verse. The others fail by chapter, by a letter id the
    // library lacks and by book.
    library.scriptureRefs = {connTestRef("ep2", "romans", 5, 8), connTestRef("ep1", "Romans", 5, 6, 10), connTestRef("ep2", "romans", 5, std::nullopt),
        connTestRef("ep2", "romans", 6, 1), connTestRef("missing", "romans", 5, 8), connTestRef("ep1", "john", 5, 8)};
    const QList<LetterCitation> citations = lettersCitingVerse(library, "romans", 5, 8);
    QStringList shown;
    for (const LetterCitation &citation : citations) {
        shown << citation.letter.id + ":" + citation.letter.title;
    }
    // A letter cited twice is listed twice; a repeated letter id is its last letter.
    EXPECT_EQ(shown, (QStringList{"ep2:On Grace", "ep1:Letter to Proba, second copy", "ep2:On Grace"}));
}

TEST(ConnectionsRows, GroupsInOrderWithTheirRows)
{
    // The slash in the first id must be encoded, or it would read as a further path segment. The
    // second letter's blank short title must give way to its full title.
    const QList<LetterCitation> letters{{connTestLetter("ep/1", "Letter to Proba", QStringLiteral("To Proba")), connTestRef("ep/1", "romans", 5, 8)},
        {connTestLetter("ep2", "On Grace", QStringLiteral("  ")), connTestRef("ep2", "romans", 5, 8)}};
    // One hymn in three hymnals stays three rows: rows follow the lookup results and are not
    // merged by hymn id.
    const QList<HymnLookupResult> hymns{connTestHymn("h1", "And Can It Be", QStringLiteral("Psalter Hymnal"), QStringLiteral("267")),
        connTestHymn("h1", "And Can It Be", QStringLiteral("Trinity Hymnal"), std::nullopt),
        connTestHymn("h1", "And Can It Be", QStringLiteral(""), QStringLiteral("12")), connTestHymn("h2", "Amazing Love", std::nullopt, std::nullopt)};
    CommentaryEntry henry;
    henry.author = QStringLiteral("Matthew Henry");
    henry.work = QStringLiteral("Commentary on the Whole Bible");
    henry.text = QStringLiteral("  Christ died for the ungodly.  ");
    CommentaryEntry blank;
    blank.author = QStringLiteral("John Gill");
    blank.text = QStringLiteral("   ");
    const QList<ConfessionDocumentMatch> creeds{
        connTestCreed("Westminster Confession of Faith", {connTestSection(" Of Christ the Mediator ", " It pleased God... "),
                                                             connTestSection("", " Text alone "), connTestSection(" ", " ")}),
        connTestCreed("Heidelberg Catechism", {connTestSection(" ", "")})};

    const QList<ConnGroup> groups = connectionsGroups(letters, hymns, {henry, blank}, creeds);
    ASSERT_EQ(groups.size(), 4);
    EXPECT_EQ(groups[0].title, "Letters");
    EXPECT_EQ(groups[0].rows,
        (QList<ConnRow>{{"To Proba", "Augustine", std::nullopt, "/letters/ep%2F1"}, {"On Grace", "Augustine", std::nullopt, "/letters/ep2"}}));

    EXPECT_EQ(groups[1].title, "Hymns");
    QStringList hymnSubtitles;
    for (const ConnRow &row : groups[1].rows) {
        hymnSubtitles << row.subtitle;
    }
    // The separator appears only when hymnal and number are both there; an empty hymnal name
    // leaves just "No. 12", and with neither the subtitle is empty.
    EXPECT_EQ(hymnSubtitles, (QStringList{"Psalter Hymnal  ·  No. 267", "Trinity Hymnal", "No. 12", ""}));
    EXPECT_EQ(groups[1].rows[0].route, "/now-playing?play=h1");

    EXPECT_EQ(groups[2].title, "Fathers & commentators");
    EXPECT_EQ(groups[2].rows[0].subtitle, "Commentary on the Whole Bible");
    EXPECT_TRUE(groups[2].rows[0].expandable());
    // An entry without a work has an empty subtitle. Its blank text doesn't remove the row, it
    // only leaves nothing to expand.
    EXPECT_EQ(groups[2].rows[1].subtitle, "");
    EXPECT_FALSE(groups[2].rows[1].expandable());

    EXPECT_EQ(groups[3].title, "Creeds");
    // Counts every section matched, including the blank one that adds nothing to the detail below.
    EXPECT_EQ(groups[3].rows[0].subtitle, "3 section(s)");
    // Title and text are trimmed and set on lines of their own, with an empty line between
    // sections. A section without a title starts directly with its text.
    EXPECT_EQ(groups[3].rows[0].detail, "Of Christ the Mediator\nIt pleased God...\n\nText alone");
    EXPECT_TRUE(groups[3].rows[0].expandable());
    // A document whose only section is blank is still listed and counted; it just can't be opened.
    EXPECT_EQ(groups[3].rows[1].subtitle, "1 section(s)");
    EXPECT_EQ(groups[3].rows[1].detail, "");
    EXPECT_FALSE(groups[3].rows[1].expandable());

    // Only groups with rows.
    const QList<ConnGroup> creedsOnly = connectionsGroups({}, {}, {}, creeds);
    // An empty group is left out rather than kept as a placeholder, so Creeds, at index 3 above,
    // is at index 0 here: a group has to be known by its title, not its position.
    ASSERT_EQ(creedsOnly.size(), 1);
    EXPECT_EQ(creedsOnly[0].title, "Creeds");
    EXPECT_TRUE(connectionsGroups({}, {}, {}, {}).isEmpty());
}

TEST(ConnectionsRows, HymnRouteEncodesEveryReservedSign)
{
    EXPECT_EQ(hymnNowPlayingRoute("open-hymnal/123"), "/now-playing?play=open-hymnal%2F123");
    // Left bare, "&" or "#" would end the id early and "+" could be read back as a blank; the
    // blank itself becomes "%20".
    EXPECT_EQ(hymnNowPlayingRoute("a b?c&d=e#f:g+h"), "/now-playing?play=a%20b%3Fc%26d%3De%23f%3Ag%2Bh");
}
