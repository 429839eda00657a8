// What the Creeds tab's search finds on each tab, in which order, and how its count line
// reads, over small fixture documents.

#include "features/confessions/application/confession_search.h"

#include <gtest/gtest.h>

namespace {

// Builds a library of three small documents in memory, searches its sections and its documents,
// and compares what comes back with expected ids, titles and count lines. searchSection and
// searchDocument make the parts, searchLibrary puts them together, and hitIds and hitTitles reduce
// results to strings in result order, so one comparison checks both matching and sorting. A
// section's label equals its id, and it gets a proof text only when a citation is given. The
// fixture's wording is chosen for edge cases, so changing one sentence can shift the expectations
// of several tests.
ConfessionSection searchSection(const QString &id, const QString &title, const QString &text, const QString &citation = {})
{
    ConfessionSection section;
    section.id = id;
    section.label = id;
    section.title = title;
    section.text = text;
    if (!citation.isEmpty()) {
        ConfessionProofText proof;
        proof.citation = citation;
        section.proofTexts = {proof};
    }
    return section;
}

// Each description ends in "of the fixture library", which gives all documents a phrase to be
// found by. A document without a period counts as yearless when sorting by age.
ConfessionDocument searchDocument(const QString &id, const QString &title, std::optional<QString> period, QList<ConfessionSection> sections,
    std::optional<QString> tradition = std::nullopt)
{
    ConfessionDocument document;
    document.meta.id = id;
    document.meta.title = title;
    document.meta.period = std::move(period);
    document.meta.tradition = std::move(tradition);
    document.meta.description = title + QStringLiteral(" of the fixture library");
    ConfessionChapter chapter;
    chapter.number = 1;
    chapter.sections = std::move(sections);
    document.chapters = {chapter};
    return document;
}

// Hits are neither sorted nor made unique, so a section returned twice would show up as a failure.
QStringList hitIds(const QList<ConfessionSectionHit> &hits)
{
    QStringList out;
    for (const ConfessionSectionHit &hit : hits)
        out << hit.section.id;
    return out;
}

QStringList hitTitles(const QList<ConfessionDocument> &documents)
{
    QStringList out;
    for (const ConfessionDocument &document : documents)
        out << document.meta.title;
    return out;
}

// The order here is neither alphabetical nor by year, so the relevance order, which follows the
// library, differs from each of the other sorts. The small "b" in "beta Confession" matters too: a
// comparison by character code would put it after "Catechism". The text of a1 gathers the
// word-boundary cases in one sentence.
QList<ConfessionDocument> searchLibrary()
{
    return {
        searchDocument(QStringLiteral("fx-b"), QStringLiteral("beta Confession"), QStringLiteral("1647"),
            {searchSection(QStringLiteral("b1"), QStringLiteral("Of Grace"), QStringLiteral("Saved by grace alone.")),
                searchSection(QStringLiteral("b2"), QStringLiteral("Of Works"), QStringLiteral("The gracious call of God."))},
            QStringLiteral("Presbyterian")),
        searchDocument(QStringLiteral("fx-a"), QStringLiteral("Alpha Creed"), std::nullopt,
            {searchSection(QStringLiteral("a1"), QStringLiteral("Of Sin"), QStringLiteral("No disgrace; grace's work 2grace and gracé."),
                QStringLiteral("Grace 1:1"))}),
        searchDocument(QStringLiteral("fx-c"), QStringLiteral("Catechism"), QStringLiteral("1563"),
            {searchSection(QStringLiteral("c1"), QStringLiteral("Of Faith"), QStringLiteral("By grace (a.b) through faith.")),
                searchSection(
                    QStringLiteral("c2"), QStringLiteral("Of Hope"), QStringLiteral("Only a citation."), QStringLiteral("Titus 2:11"))},
            QStringLiteral("Presbyterian")),
    };
}

TEST(ConfessionSearch, EachTabMatchesByItsOwnRule)
{
    const QList<ConfessionDocument> documents = searchLibrary();
    const struct
    {
        const char *query;
        ConfessionSearchTab tab;
        QStringList expected;
    } cases[] = {
        // A whole word: not inside "gracious" or "disgrace"; a digit or "é" beside it is no letter.
        {"grace", ConfessionSearchTab::exact, {QStringLiteral("b1"), QStringLiteral("a1"), QStringLiteral("c1")}},
        {" GRACE ", ConfessionSearchTab::all, {QStringLiteral("b1"), QStringLiteral("a1"), QStringLiteral("c1")}},
        // Metacharacters match literally.
        {"(a.b)", ConfessionSearchTab::exact, {QStringLiteral("c1")}},
        {"a.b", ConfessionSearchTab::exact, {QStringLiteral("c1")}},
        // Only in a citation: "All" finds it, "Exact" does not.
        {"titus", ConfessionSearchTab::all, {QStringLiteral("c2")}},
        {"titus", ConfessionSearchTab::exact, {}},
        // Titles only.
        {"grace", ConfessionSearchTab::topics, {QStringLiteral("b1")}},
        {"faith", ConfessionSearchTab::topics, {QStringLiteral("c1")}},
        {"   ", ConfessionSearchTab::all, {}},
    };
    for (const auto &c : cases) {
        // Section b2 is missing even on the "all" tab, because "gracious" contains "graci" and not
        // "grace". The query is trimmed first, so a blank one becomes empty and finds nothing
        // rather than everything.
        EXPECT_EQ(hitIds(sectionHitsFor(documents, QString::fromUtf8(c.query), c.tab, ConfessionSearchSort::relevance)), c.expected)
            << c.query << " on " << confessionSearchTabLabel(c.tab).toStdString();
    }
}

TEST(ConfessionSearch, ExactFindsTheQueryOnlyAsAWholeWord)
{
    const struct
    {
        const char *text;
        const char *query;
        bool found;
    } cases[] = {
        {"Saved by grace alone.", "grace", true},
        {"grace's work", "grace", true},
        {"the gracious call", "grace", false},
        {"no disgrace", "grace", false},
        {"2grace3", "grace", true},
        {"égraceé", "grace", true},
        {"By GRACE, through faith", "Grace", true},
        {"see (a.b) here", "(a.b)", true},
        {"a(a.b)b", "(a.b)", false},
        {"axb", "a.b", false},
    };
    for (const auto &c : cases) {
        // One document with one section, so a case gives either one hit or none. The texts contain
        // "é", hence the UTF-8 conversion.
        const QList<ConfessionDocument> one{searchDocument(QStringLiteral("fx"), QStringLiteral("Fixture"), std::nullopt,
            {searchSection(QStringLiteral("s"), QString(), QString::fromUtf8(c.text))})};
        // What counts is the character on either side of the match: an ASCII letter rules it out,
        // while a digit, an accented letter or punctuation does not. A regular expression's \b
        // would differ, as it refuses "2grace3" and accepts "(a.b)" inside "a(a.b)b". The dot is
        // literal, so "a.b" does not find "axb".
        EXPECT_EQ(sectionHitsFor(one, QString::fromUtf8(c.query), ConfessionSearchTab::exact, ConfessionSearchSort::relevance).size() == 1,
            c.found)
            << c.text << " / " << c.query;
    }
}

TEST(ConfessionSearch, DocumentsMatchTheirMetadataAndTraditionLabel)
{
    const QList<ConfessionDocument> documents = searchLibrary();
    // The word stands only in the tradition of two documents. The third has no tradition set and
    // is left out without failing the search.
    EXPECT_EQ(hitTitles(documentHitsFor(documents, QStringLiteral("presbyterian"), ConfessionSearchSort::relevance)),
        (QStringList{QStringLiteral("beta Confession"), QStringLiteral("Catechism")}));
    // This phrase appears only in the descriptions, so all three hits show that the description is
    // searched.
    EXPECT_EQ(hitTitles(documentHitsFor(documents, QStringLiteral("fixture library"), ConfessionSearchSort::relevance)).size(), 3);
    EXPECT_TRUE(documentHitsFor(documents, QStringLiteral("  "), ConfessionSearchSort::relevance).isEmpty());
}

TEST(ConfessionSearch, SortsPutYearlessDocumentsLastBothWaysAndKeepTies)
{
    const QList<ConfessionDocument> documents = searchLibrary();
    const struct
    {
        ConfessionSearchSort sort;
        QStringList documentTitles;
        QStringList sectionIds;
    } cases[] = {
        {ConfessionSearchSort::relevance, {QStringLiteral("beta Confession"), QStringLiteral("Alpha Creed"), QStringLiteral("Catechism")},
            {QStringLiteral("b1"), QStringLiteral("b2"), QStringLiteral("a1"), QStringLiteral("c1")}},
        // Lower-cased titles: "alpha" < "beta" < "catechism".
        {ConfessionSearchSort::title, {QStringLiteral("Alpha Creed"), QStringLiteral("beta Confession"), QStringLiteral("Catechism")},
            {QStringLiteral("a1"), QStringLiteral("b1"), QStringLiteral("b2"), QStringLiteral("c1")}},
        {ConfessionSearchSort::oldest, {QStringLiteral("Catechism"), QStringLiteral("beta Confession"), QStringLiteral("Alpha Creed")},
            {QStringLiteral("c1"), QStringLiteral("b1"), QStringLiteral("b2"), QStringLiteral("a1")}},
        {ConfessionSearchSort::newest, {QStringLiteral("beta Confession"), QStringLiteral("Catechism"), QStringLiteral("Alpha Creed")},
            {QStringLiteral("b1"), QStringLiteral("b2"), QStringLiteral("c1"), QStringLiteral("a1")}},
    };
    for (const auto &c : cases) {
        const QString label = confessionSearchSortLabel(c.sort);
        // "fixture" is in every description, so each sort returns the same three documents and
        // only their order can differ. "Alpha Creed" has no year and comes last for both oldest
        // and newest, which means one order is not simply the other reversed.
        EXPECT_EQ(hitTitles(documentHitsFor(documents, QStringLiteral("fixture"), c.sort)), c.documentTitles) << label.toStdString();
        // "grac" is part of both "grace" and "gracious", so b1 and b2 both match. They belong to
        // the same document and tie under every sort, and b1 must stay ahead of b2. Section c2
        // contains the letters nowhere and never appears.
        EXPECT_EQ(hitIds(sectionHitsFor(documents, QStringLiteral("grac"), ConfessionSearchTab::all, c.sort)), c.sectionIds)
            << label.toStdString();
    }
}

TEST(ConfessionSearch, TheCountLineNamesResultsAndDocuments)
{
    const QList<ConfessionDocument> documents = searchLibrary();
    QList<ConfessionSectionHit> seven;
    for (int i = 0; i < 3; ++i)
        seven << ConfessionSectionHit{documents[0], {}};
    // After three hits in the first document, the other two alternate: 3 + 2 * 2 = 7 hits.
    // Counting changes from one hit to the next would give 5 documents, so the expected 3 requires
    // counting distinct ones.
    for (int i = 0; i < 2; ++i)
        seven << ConfessionSectionHit{documents[1], {}} << ConfessionSectionHit{documents[2], {}};
    EXPECT_EQ(confessionSearchCountLine(ConfessionSearchTab::all, seven, 0), QStringLiteral("7 RESULTS IN 3 DOCUMENTS"));
    // Both nouns take the singular at one, each by its own count.
    EXPECT_EQ(confessionSearchCountLine(ConfessionSearchTab::exact, {seven.first()}, 0), QStringLiteral("1 RESULT IN 1 DOCUMENT"));
    // Without results the line stops after the count and names no documents.
    EXPECT_EQ(confessionSearchCountLine(ConfessionSearchTab::topics, {}, 0), QStringLiteral("0 RESULTS"));
    // On the documents tab the number comes from the last argument and the section hits play no
    // part; the section tabs above pass 0 for it.
    EXPECT_EQ(confessionSearchCountLine(ConfessionSearchTab::documents, {}, 1), QStringLiteral("1 DOCUMENT"));
    EXPECT_EQ(confessionSearchCountLine(ConfessionSearchTab::documents, {}, 2), QStringLiteral("2 DOCUMENTS"));
}

} // namespace
