// The labels, anchors and derived view state of the confession reader, over small
// documents that show each rule's edges.

#include "features/confessions/domain/confession_reader_extras.h"
#include "features/confessions/domain/confession_reader_helpers.h"

#include <gtest/gtest.h>

namespace {

// The text defaults to a non-empty body, so a test that needs a section without words must pass
// blanks itself.
ConfessionSection helperSection(
    const QString &id, int chapter, const QString &label, const QString &title = {}, const QString &text = QStringLiteral("Text."))
{
    ConfessionSection section;
    section.id = id;
    section.chapter = chapter;
    section.label = label;
    section.title = title;
    section.text = text;
    return section;
}

// The title is built from the id, so "self" gives "self title" in the copy and share checks. The
// chapters are the sole source of sections; tests read them back through sections().
ConfessionDocument helperDocument(const QString &id, const QString &abbreviation, const QString &kind, QList<ConfessionChapter> chapters,
    std::optional<QString> tradition = std::nullopt)
{
    ConfessionDocument document;
    document.meta.id = id;
    document.meta.title = id + QStringLiteral(" title");
    document.meta.abbreviation = abbreviation;
    document.meta.kind = kind;
    document.meta.tradition = tradition;
    document.chapters = std::move(chapters);
    return document;
}

// The chapter number and the number inside each section are set separately, so a caller must keep
// the two in step.
ConfessionChapter helperChapter(int number, const QString &title, QList<ConfessionSection> sections)
{
    ConfessionChapter chapter;
    chapter.number = number;
    chapter.label = QStringLiteral("Chapter %1").arg(number);
    chapter.title = title;
    chapter.sections = std::move(sections);
    return chapter;
}

// The two documents take different paths: the confession's label is trimmed and put in capitals
// with its abbreviation kept, while the catechism's loses the abbreviation and keeps its case.
TEST(ConfessionReaderHelpers, ShortLabelsKeepOrDropTheAbbreviation)
{
    const ConfessionDocument wcf = helperDocument("westminster-confession", "WCF", "confession", {});
    // The blanks around the abbreviation are deliberate input: it must be trimmed before it can
    // match the start of "HC Q. 1".
    const ConfessionDocument hc = helperDocument("heidelberg-catechism", " HC ", "catechism", {});
    struct Case
    {
        // Points at one of the two documents above, which live until the end of the test, so the
        // cases need no copies.
        const ConfessionDocument *document;
        QString label;
        QString expected;
    };
    // The abbreviation is dropped only with a blank behind it: "HC  Q. 2" loses both blanks, but
    // "HCQ. 3" stays whole. "Lord's Day 1" has no abbreviation to lose.
    const QList<Case> cases{
        {&wcf, " wcf 1.1 ", "WCF 1.1"},
        {&wcf, "Chapter 2", "CHAPTER 2"},
        {&hc, "HC Q. 1", "Q. 1"},
        {&hc, "HC  Q. 2", "Q. 2"},
        {&hc, "HCQ. 3", "HCQ. 3"},
        {&hc, "Lord's Day 1", "Lord's Day 1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(confessionShortLabel(*c.document, helperSection("s", 1, c.label)), c.expected) << c.label.toStdString();
}

// Text of up to 52 characters is kept whole after runs of blanks shrink to one. Longer text is cut
// at the last blank within the first 52 if its index is above 34, otherwise at 52 exactly; either
// way an ellipsis follows.
TEST(ConfessionReaderHelpers, IncipitsCutAtAWordAfterIndexThirtyFour)
{
    const QString exactly52 = QString(QStringLiteral("a")).repeated(40) + QStringLiteral(" bbbbbbbbbbb");
    ASSERT_EQ(exactly52.size(), 52);
    // 40 letters, a blank and 11 letters make 52, the longest text that is returned without an
    // ellipsis.
    EXPECT_EQ(_sectionIncipit(exactly52), exactly52);
    EXPECT_EQ(_sectionIncipit(QStringLiteral("  one\n\t two  ")), QStringLiteral("one two"));

    // 53 characters whose last blank within the first 52 lies at index 40: cut there.
    const QString fiftyThree = exactly52 + QStringLiteral("c");
    // One more letter passes the limit. Index 40 is above 34, so the blank and the broken word
    // behind it both go.
    EXPECT_EQ(_sectionIncipit(fiftyThree), QString(QStringLiteral("a")).repeated(40) + QStringLiteral("…"));

    // 70 characters whose only early blank lies at index 30: the first 52 kept whole.
    const QString seventy = QString(QStringLiteral("d")).repeated(30) + QStringLiteral(" ") + QString(QStringLiteral("e")).repeated(39);
    ASSERT_EQ(seventy.size(), 70);
    // Cutting at index 30 would leave too short a label, so a word is broken at 52 instead.
    EXPECT_EQ(_sectionIncipit(seventy), seventy.left(52) + QStringLiteral("…"));

    // A blank exactly at index 34 is not above it.
    const QString at34 = QString(QStringLiteral("f")).repeated(34) + QStringLiteral(" ") + QString(QStringLiteral("g")).repeated(30);
    EXPECT_EQ(_sectionIncipit(at34), at34.left(52) + QStringLiteral("…"));
}

// An anchor joins the short label with the chapter title, the section's own title or the opening
// of its text, in that order of choice. The chapter title counts only for a section that opens its
// chapter.
TEST(ConfessionReaderHelpers, AnchorsCarryTheChapterTitleOnlyWhereAChapterOpens)
{
    const ConfessionDocument document = helperDocument("doc", "HC", "catechism",
        {helperChapter(1, "Of Comfort",
             {helperSection("a", 1, "HC Q. 1", {}, "What is thy only comfort in life and death?"),
                 helperSection("b", 1, "HC Q. 2", {}, "How many things are necessary for thee to know?")}),
            helperChapter(2, {}, {helperSection("c", 2, "HC Q. 3", "Of Misery"), helperSection("d", 2, "", {}, "   ")})});

    const QList<ConfessionAnchor> anchors = buildConfessionAnchors(document, document.sections(), false);
    // Section a opens chapter 1 and takes "Of Comfort" over its own text. Section c opens chapter
    // 2, but that chapter has no title, so its own is used and its first flag stays false. Section
    // d has neither label nor words and still gets an anchor, with an empty label and no stray
    // separator.
    const QList<ConfessionAnchor> expected{
        {"a", "Q. 1 · Of Comfort", true, true},
        {"b", "Q. 2 · How many things are necessary for thee to know?", false, true},
        {"c", "Q. 3 · Of Misery", false, true},
        {"d", "", false, true},
    };
    EXPECT_EQ(anchors, expected);

    // A chapter number that no chapter has takes the first chapter's title.
    EXPECT_EQ(_chapterTitleFor(document, helperSection("x", 9, "X")), QStringLiteral("Of Comfort"));
    // With the chapter opening switched off, the borrowed title is not used and the section's text
    // follows the label.
    EXPECT_EQ(confessionAnchorLabel(document, helperSection("x", 9, "X", {}, "Body"), false, false), QStringLiteral("X · Body"));

    // A list that starts inside a chapter opens it there.
    EXPECT_EQ(buildConfessionAnchors(document, {document.sections().at(1)}, false).first().label, QStringLiteral("Q. 2 · Of Comfort"));
}

// Neither the chapter nor the section has a title here, so the label must fall through to the
// text, where the choice of wording shows.
TEST(ConfessionReaderHelpers, AnchorLabelsReadTheChosenWording)
{
    ConfessionSection section = helperSection("a", 1, "WCF 1.1", {}, "Although the light of nature");
    section.modernText = QStringLiteral("Even though nature shows");
    const ConfessionDocument document = helperDocument("doc", "WCF", "confession", {helperChapter(1, {}, {section})});
    EXPECT_EQ(confessionAnchorLabel(document, section, false), QStringLiteral("WCF 1.1 · Although the light of nature"));
    EXPECT_EQ(confessionAnchorLabel(document, section, true), QStringLiteral("WCF 1.1 · Even though nature shows"));
}

TEST(ConfessionReaderHelpers, DocumentTexts)
{
    // The kind decides the unit named: a catechism has questions, and this confession has
    // sections. The search hint follows the same split and puts in the abbreviation.
    const ConfessionDocument wsc = helperDocument("westminster-shorter-catechism", "WSC", "catechism", {});
    const ConfessionDocument scots = helperDocument("scots-confession", "Scots", "confession", {});
    EXPECT_EQ(confessionEntryLabel(wsc), QStringLiteral("questions"));
    EXPECT_EQ(confessionEntryLabel(scots), QStringLiteral("sections"));
    EXPECT_EQ(confessionSearchHint(wsc), QStringLiteral("Search WSC by question, answer, or number"));
    EXPECT_EQ(confessionSearchHint(scots), QStringLiteral("Search Scots by section, text, or proof"));
    EXPECT_EQ(confessionSpellingNote(scots), QStringLiteral("Original 1560 Middle Scots spelling — preserved, not modernized."));
    // A document without a spelling note gives no value, not an empty string.
    EXPECT_EQ(confessionSpellingNote(wsc), std::nullopt);
}

// A query outranks the chapter choice, chapter 0 stands for the whole document, and another number
// or none narrows the list to one chapter.
TEST(ConfessionReaderExtras, DeriveListsQueryThenWholeDocumentThenTheChapterInView)
{
    const ConfessionDocument document = helperDocument("doc", "D", "confession",
        {helperChapter(1, "One", {helperSection("a", 1, "1.1", {}, "grace alone"), helperSection("b", 1, "1.2")}),
            helperChapter(2, "Two", {helperSection("c", 2, "2.1", {}, "by grace")})});

    // Chapter 1 is asked for, yet the search finds a in chapter 1 and c in chapter 2. The unknown
    // id zz is dropped from the recent list and the others keep their order, so b comes first.
    const ConfessionReaderView searching = confessionReaderDerive("c", document, "grace", 1, {"zz", "b", "a"});
    EXPECT_EQ(searching.visibleSections.size(), 2);
    EXPECT_FALSE(searching.wholeDocument);
    EXPECT_EQ(searching.focusSection->id, QStringLiteral("c"));
    ASSERT_EQ(searching.recentSections.size(), 2);
    EXPECT_EQ(searching.recentSections.first().id, QStringLiteral("b"));

    const ConfessionReaderView whole = confessionReaderDerive(std::nullopt, document, {}, 0, {});
    EXPECT_TRUE(whole.wholeDocument);
    EXPECT_EQ(whole.visibleSections.size(), 3);
    // Even with the whole document listed there is a chapter in view, the first, and without an
    // active section the focus falls on the first section.
    EXPECT_EQ(whole.chapterInView.number, 1);
    EXPECT_EQ(whole.focusSection->id, QStringLiteral("a"));

    // Without a chapter the active section's is taken.
    const ConfessionReaderView fromActive = confessionReaderDerive("c", document, {}, std::nullopt, {});
    EXPECT_FALSE(fromActive.wholeDocument);
    EXPECT_EQ(fromActive.chapterInView.number, 2);
    EXPECT_EQ(fromActive.visibleSections.size(), 1);

    // An unknown chapter number falls back to the first chapter.
    const ConfessionReaderView unknown = confessionReaderDerive(std::nullopt, document, {}, 7, {});
    EXPECT_EQ(unknown.chapterInView.number, 1);
    EXPECT_EQ(unknown.visibleSections.size(), 2);
    // The fallback to chapter 1 does not make a section active; that stays empty.
    EXPECT_EQ(unknown.activeSection, std::nullopt);
}

TEST(ConfessionReaderExtras, SummariesRelatedDocumentsCopyAndShare)
{
    // The query wins over the other inputs, so the count 4 is shown as matches. Next comes the
    // whole document, with its chapter count, and last the chapter's own label and title.
    EXPECT_EQ(confessionReaderSummary(33, "Chapter 1", "Of Scripture", 4, "grace", false),
        (ConfessionReaderSummary{"Search Results", "4 matches"}));
    EXPECT_EQ(confessionReaderSummary(33, "Chapter 1", "Of Scripture", 4, {}, true), (ConfessionReaderSummary{"Full Text", "33 chapters"}));
    EXPECT_EQ(
        confessionReaderSummary(33, "Chapter 1", "Of Scripture", 4, {}, false), (ConfessionReaderSummary{"Chapter 1", "Of Scripture"}));

    const ConfessionDocument self = helperDocument("self", "S", "confession", {}, QStringLiteral("Reformed"));
    // The document itself is put in the list to show that it is left out of its own related
    // documents.
    QList<ConfessionDocument> siblings{self};
    // Ids with r become Reformed and those with l Lutheran. They are mixed so that input order
    // alone could not produce the expected result.
    for (const QString id : {"l1", "r1", "l2", "r2", "r3", "r4"})
        siblings.append(helperDocument(id, id, "confession", {},
            id.startsWith('r') ? std::optional<QString>(QStringLiteral("Reformed")) : QStringLiteral("Lutheran")));
    QStringList related;
    for (const ConfessionDocument &document : confessionRelatedDocuments(siblings, self))
        related << document.meta.id;
    // r4 matches too but falls beyond the limit of three.
    EXPECT_EQ(related, (QStringList{"r1", "r2", "r3"}));

    const ConfessionDocument orthodox = helperDocument("o", "O", "creed", {}, QStringLiteral("Orthodox"));
    related.clear();
    for (const ConfessionDocument &document : confessionRelatedDocuments(siblings, orthodox))
        related << document.meta.id;
    // Nobody shares the Orthodox tradition, so the first three documents in list order are taken.
    // The entry self may appear now, since another document is being asked about.
    EXPECT_EQ(related, (QStringList{"self", "l1", "r1"}));

    ConfessionSection section = helperSection("wcf-1-1", 1, "1.1", "Of Scripture", "Although the light");
    section.modernText = QStringLiteral("Modern words");
    // The copied text is the original wording although modernText is set on this section.
    EXPECT_EQ(confessionSectionCopyText(self, section), QStringLiteral("self title\n1.1 — Of Scripture\n\nAlthough the light"));
    // Without a title the dash goes as well, leaving the bare label on its line.
    EXPECT_EQ(confessionSectionCopyText(self, helperSection("x", 1, "1.2", {}, "Plain")), QStringLiteral("self title\n1.2\n\nPlain"));
    EXPECT_EQ(confessionSectionShareSubject(self, section), QStringLiteral("self title · 1.1 — Of Scripture"));

    const QString full = confessionSectionShareUrl(self, section, true);
    // Only the end of the address is compared, which leaves its base free while fixing the order
    // of the keys. The last argument chooses between view=full and view=sections.
    EXPECT_TRUE(full.endsWith(QStringLiteral("/open?to=confessions&id=self&section=wcf-1-1&view=full"))) << full.toStdString();
    EXPECT_TRUE(confessionSectionShareUrl(self, section, false).endsWith(QStringLiteral("&view=sections")));

    // Related documents need both an empty query and a section; each of the first two calls lacks
    // one of these.
    EXPECT_FALSE(confessionShowsRelated("grace", section));
    EXPECT_FALSE(confessionShowsRelated({}, std::nullopt));
    EXPECT_TRUE(confessionShowsRelated({}, section));
}

} // namespace
