/*
 * Checks the rules that find confessions, letters and hymns for a verse, and the labels, snack
 * texts and routes that go with them. The helpers build small records, which the tests put into a
 * section, a library or a result list before calling the rule. The letter tests cover matching,
 * counting and order, and one passes the section and paragraph it found on to the reader route, so
 * lookup and navigation are checked together.
 */
#include "shared/state/verse_sources_rules.h"

#include <gtest/gtest.h>

namespace {

// The empty optionals carry meaning in the lookup: without chapterEnd the proof covers one
// chapter, without verseStart it covers whole chapters, and without verseEnd it covers a single
// verse.
ConfessionProofText sourcesProof(QString bookId, int chapterStart, std::optional<int> chapterEnd, std::optional<int> verseStart,
    std::optional<int> verseEnd, QString citation)
{
    ConfessionProofText proof;
    proof.bookId = std::move(bookId);
    proof.chapterStart = chapterStart;
    proof.chapterEnd = chapterEnd;
    proof.verseStart = verseStart;
    proof.verseEnd = verseEnd;
    proof.citation = std::move(citation);
    return proof;
}

Letter sourcesLetter(const QString &id)
{
    Letter letter;
    letter.id = id;
    letter.title = QStringLiteral("Letter ") + id;
    letter.author = QStringLiteral("Author");
    letter.tradition = QStringLiteral("Reformed");
    return letter;
}

// Leaving out both verses makes a reference to the whole chapter, which then covers any verse in
// it.
LetterScriptureRef sourcesLetterRef(const QString &letterId, std::optional<QString> section, QString bookId, int chapter,
    std::optional<int> verseStart = std::nullopt, std::optional<int> verseEnd = std::nullopt)
{
    LetterScriptureRef ref;
    ref.letterId = letterId;
    ref.sectionId = std::move(section);
    ref.bookId = std::move(bookId);
    ref.chapterStart = chapter;
    ref.verseStart = verseStart;
    ref.verseEnd = verseEnd;
    return ref;
}

// The link is fixed at Romans 8:28, the verse that the test looks up, so what decides whether it
// is found is its letter id.
PersonalLetterRef sourcesLetterLink(const QString &id, const QString &letterId)
{
    PersonalLetterRef link;
    link.id = id;
    link.letterId = letterId;
    link.bookId = QStringLiteral("romans");
    link.chapterStart = link.chapterEnd = 8;
    link.verseStart = link.verseEnd = 28;
    return link;
}

// Results with the same hymnId differ in their hymnal alone, which lets the grouping test tell
// them apart.
HymnLookupResult sourcesResult(const QString &hymnId, const QString &hymnal)
{
    HymnLookupResult result;
    result.hymn.id = hymnId;
    result.hymn.title = hymnId;
    result.hymnal = HymnalSource{hymnal, hymnal, hymnal, QStringLiteral("Reformed")};
    return result;
}

} // namespace

TEST(VerseSourcesRules, ConfessionCitationsNameTheProofsThatCiteTheVerse)
{
    ConfessionSection section;
    section.proofTexts = {sourcesProof(QStringLiteral("romans"), 8, std::nullopt, 28, std::nullopt, QStringLiteral("A")),
        sourcesProof(QStringLiteral("romans"), 8, std::nullopt, 28, 30, QStringLiteral("B")),
        sourcesProof(QStringLiteral("romans"), 8, std::nullopt, 28, std::nullopt, QStringLiteral("A")),
        sourcesProof(QStringLiteral("psalms"), 23, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("Ps 23")),
        sourcesProof(QStringLiteral("psalms"), 1, 3, std::nullopt, std::nullopt, QStringLiteral("Ps 1-3")),
        sourcesProof(QStringLiteral("Romans"), 9, std::nullopt, 1, std::nullopt, QStringLiteral("Rom 9:1")),
        // A verse span into the next chapter is read in its first chapter only.
        sourcesProof(QStringLiteral("romans"), 7, 8, 24, 2, QStringLiteral("Rom 7:24-8:2"))};

    // Romans 8:28 meets A twice and B once and gives "A; B": a repeated citation is shown once, in
    // proof order. Verse 29 lies only within B's 28 to 30. Ps 1-3 names no verses, so it covers
    // 2:5 but not 4:1. No match gives an empty string; Qt compares a null and an empty QString as
    // equal, so the test does not tell them apart.
    const struct
    {
        const char *book;
        int chapter;
        int verse;
        QString expected;
    } cases[] = {
        {"romans", 8, 28, QStringLiteral("A; B")},
        {"romans", 8, 29, QStringLiteral("B")},
        {"romans", 8, 31, QString()},
        {"psalms", 23, 4, QStringLiteral("Ps 23")},
        {"psalms", 2, 5, QStringLiteral("Ps 1-3")},
        {"psalms", 4, 1, QString()},
        {"romans", 9, 1, QString()}, // "Romans" is another book id
        {"romans", 8, 1, QString()},
        {"romans", 7, 25, QString()},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(matchingConfessionCitations(section, QString::fromLatin1(c.book), c.chapter, c.verse), c.expected)
            << c.book << ' ' << c.chapter << ':' << c.verse;
    }
}

TEST(VerseSourcesRules, LabelsAndSnacks)
{
    // The abbreviation is still empty here, and the separator stays in front of the title.
    ConfessionMeta meta;
    meta.title = QStringLiteral("Westminster Confession of Faith");
    EXPECT_EQ(confessionDocumentLine(meta), QStringLiteral(" · Westminster Confession of Faith"));
    meta.abbreviation = QStringLiteral("WCF");
    EXPECT_EQ(confessionDocumentLine(meta), QStringLiteral("WCF · Westminster Confession of Faith"));

    // Equal ends collapse to one verse with "v."; a range takes "vv." and an en dash, not a
    // hyphen.
    EXPECT_EQ(linkedVersesLabel(4, 4), QStringLiteral("v.4"));
    EXPECT_EQ(linkedVersesLabel(3, 5), QStringLiteral("vv.3–5"));

    // The last argument tells a new link (true) from one that was there before (false). A section,
    // when given, follows the title after a middle dot.
    EXPECT_EQ(letterLinkedSnack(QStringLiteral("To Melanchthon"), std::nullopt, true), QStringLiteral("Linked to To Melanchthon"));
    EXPECT_EQ(letterLinkedSnack(QStringLiteral("To Melanchthon"), QStringLiteral("Part 2"), false),
        QStringLiteral("To Melanchthon · Part 2 is already linked to this verse"));
    EXPECT_EQ(hymnLinkedSnack(QStringLiteral("Abide with Me"), false), QStringLiteral("Abide with Me is already linked to this verse"));

    EXPECT_EQ(hymnsMatchedLine(1), QStringLiteral("1 hymn matched for this verse"));
    EXPECT_EQ(hymnsMatchedLine(3), QStringLiteral("3 hymns matched for this verse"));

    EXPECT_EQ(confessionSectionRoute(QStringLiteral("doc-1"), QStringLiteral("Q1")), QStringLiteral("/confessions/doc-1?section=Q1"));
    // Ids from downloaded documents cannot reach another route or add a parameter.
    EXPECT_EQ(confessionSectionRoute(QStringLiteral("../x?y"), QStringLiteral("a&b=c d")),
        QStringLiteral("/confessions/..%2Fx%3Fy?section=a%26b%3Dc%20d"));
    // The slash in the id becomes %2F, so luther/1 stays one path segment instead of splitting
    // into two.
    EXPECT_EQ(letterReaderRoute(QStringLiteral("luther/1")), QStringLiteral("/letters/luther%2F1"));
}

TEST(VerseSourcesRules, InstalledLettersCountOnlyInstalledOnes)
{
    LetterLibrary library;
    library.letters = {sourcesLetter(QStringLiteral("l1")), sourcesLetter(QStringLiteral("l2"))};
    // Of these three references one covers 8:28: l1 names the whole chapter, gone has no letter in
    // the library, and l2 stops at verse 3.
    library.scriptureRefs = {sourcesLetterRef(QStringLiteral("l1"), std::nullopt, QStringLiteral("Romans"), 8),
        sourcesLetterRef(QStringLiteral("gone"), std::nullopt, QStringLiteral("romans"), 8),
        sourcesLetterRef(QStringLiteral("l2"), std::nullopt, QStringLiteral("romans"), 8, 1, 3)};
    // p1 points to a letter that the library lacks and is dropped; p2 is returned together with
    // its letter l2.
    const QList<PersonalLetterRef> links
        = {sourcesLetterLink(QStringLiteral("p1"), QStringLiteral("gone")), sourcesLetterLink(QStringLiteral("p2"), QStringLiteral("l2"))};

    const InstalledLettersForVerse found = installedLettersForVerse(library, links, QStringLiteral("romans"), 8, 28);
    ASSERT_EQ(found.personal.size(), 1);
    EXPECT_EQ(found.personal.first().link.id, QStringLiteral("p2"));
    EXPECT_EQ(found.personal.first().letter.id, QStringLiteral("l2"));
    // Book ids of letter references compare without regard to case.
    EXPECT_EQ(found.coveringReferences, 1);
    EXPECT_TRUE(found.hasMatches());
    // Both sources are empty here: no links are passed, and no reference is in Romans 9.
    EXPECT_FALSE(installedLettersForVerse(library, {}, QStringLiteral("romans"), 9, 1).hasMatches());
}

TEST(VerseSourcesRules, CatalogLettersShowEachLetterOnceWithItsFirstSection)
{
    LetterLibrary library;
    library.letters = {sourcesLetter(QStringLiteral("l1")), sourcesLetter(QStringLiteral("l2")), sourcesLetter(QStringLiteral("l3"))};
    // Both l2 references cover verse 28, one through 26 to 30 and one through the whole chapter.
    // They stand before the l1 reference so that reference order and library order differ. The l3
    // reference is in chapter 9 and must not match.
    library.scriptureRefs = {sourcesLetterRef(QStringLiteral("l2"), QStringLiteral("s-first"), QStringLiteral("romans"), 8, 26, 30),
        sourcesLetterRef(QStringLiteral("l2"), QStringLiteral("s-second"), QStringLiteral("romans"), 8),
        sourcesLetterRef(QStringLiteral("l1"), std::nullopt, QStringLiteral("romans"), 8, 28),
        sourcesLetterRef(QStringLiteral("l3"), QStringLiteral("s"), QStringLiteral("romans"), 9)};
    library.portraitsByLetter.insert(QStringLiteral("l1"), QStringLiteral("https://example.org/p.jpg"));

    const QList<CatalogLetterForVerse> letters = catalogLettersForVerse(library, QStringLiteral("romans"), 8, 28);
    ASSERT_EQ(letters.size(), 2);
    // Library order, not reference order.
    EXPECT_EQ(letters[0].letter.id, QStringLiteral("l1"));
    EXPECT_EQ(letters[0].portrait, QStringLiteral("https://example.org/p.jpg"));
    EXPECT_EQ(letters[0].sectionId, std::nullopt);
    EXPECT_EQ(letters[1].letter.id, QStringLiteral("l2"));
    // The earlier of the two matching references supplies the section, so their order in
    // scriptureRefs matters.
    EXPECT_EQ(letters[1].sectionId, QStringLiteral("s-first"));
    EXPECT_EQ(letters[1].paragraph, std::nullopt);
    EXPECT_TRUE(catalogLettersForVerse(library, QStringLiteral("romans"), 10, 1).isEmpty());

    // A reference that names its paragraph opens the letter there; a later one of the
    // same letter does not move it.
    library.scriptureRefs[0].paragraph = 3;
    // Zero is a set paragraph, not a missing one. If the later reference replaced the first, the
    // result below would be 0 instead of 3.
    library.scriptureRefs[1].paragraph = 0;
    const QList<CatalogLetterForVerse> placed = catalogLettersForVerse(library, QStringLiteral("romans"), 8, 28);
    ASSERT_EQ(placed.size(), 2);
    EXPECT_EQ(placed[1].paragraph, 3);
    // The optionals go from the lookup result into the route as they are, so both functions must
    // agree on what an empty one means.
    EXPECT_EQ(letterReaderRoute(placed[1].letter.id, placed[1].sectionId, placed[1].paragraph),
        QStringLiteral("/letters/l2?section=s-first&paragraph=3"));
    // Without a section or a paragraph the letter opens at its top.
    EXPECT_EQ(letterReaderRoute(QStringLiteral("a b"), std::nullopt, 3), QStringLiteral("/letters/a%20b"));
    EXPECT_EQ(letterReaderRoute(QStringLiteral("a b"), QStringLiteral("s1"), std::nullopt), QStringLiteral("/letters/a%20b"));
}

TEST(VerseSourcesRules, HymnResultsGroupByHymnInFirstOrder)
{
    // The two h1 results have h2 between them, so joining neighbours alone would give three groups
    // instead of two.
    const QList<HymnLookupResult> results = {sourcesResult(QStringLiteral("h1"), QStringLiteral("A")),
        sourcesResult(QStringLiteral("h2"), QStringLiteral("A")), sourcesResult(QStringLiteral("h1"), QStringLiteral("B"))};
    const QList<QList<HymnLookupResult>> groups = groupHymnLookupResults(results);
    ASSERT_EQ(groups.size(), 2);
    // Groups are ordered by the first appearance of their hymn, and the results inside a group
    // keep their input order.
    EXPECT_EQ(groups[0], (QList<HymnLookupResult>{results[0], results[2]}));
    EXPECT_EQ(groups[1], (QList<HymnLookupResult>{results[1]}));

    HymnLibrary library;
    library.hymns = {results[0].hymn};
    PersonalHymnRef kept;
    kept.id = QStringLiteral("phr_1");
    kept.hymnId = QStringLiteral("h1");
    PersonalHymnRef missing = kept;
    missing.id = QStringLiteral("phr_2");
    missing.hymnId = QStringLiteral("elsewhere");
    // The link without a hymn comes first, to show that it is skipped and does not end the search.
    // Only h1 is in the library, so phr_1 is the one match.
    const QList<PersonalHymnMatch> matches = personalHymnMatches(library, {missing, kept});
    ASSERT_EQ(matches.size(), 1);
    EXPECT_EQ(matches.first().link.id, QStringLiteral("phr_1"));
    // Without a library there is no hymn to pair the link with, so even the link that matched
    // above gives nothing.
    EXPECT_TRUE(personalHymnMatches(std::nullopt, {kept}).isEmpty());
}
