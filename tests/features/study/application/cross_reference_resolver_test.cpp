// Cross references made ready to show and compare: reference keys, book ids by name or
// id, target names and texts, the keys of a study's links, and the highlight ranges of an
// analysed passage.

#include "features/study/application/cross_reference_resolver.h"
#include "features/study/application/highlight_ranges.h"
#include "services/study/bible_study_store.h"

#include "memory_study_repository.h"
#include "services/bible/bible_text_source.h"
#include "services/preferences/preference_store.h"
#include "study_samples.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Sets only the id and the name, the two fields these tests look books up by and print; the rest
// keep their defaults.
BibleBookMeta resolverBook(const QString &id, const QString &name)
{
    BibleBookMeta book;
    book.id = id;
    book.name = name;
    return book;
}

// Indexes by translation, loaded or not, in the order given; John 3 and Romans 5 in text.
class ResolverText final : public BibleTextSource
{
public:
    QList<std::shared_ptr<const BibleIndex>> indexes;
    QSet<QString> loaded;
    bool failReads = false;

    // The two indexes overlap in John alone: Genesis and 1 John are only in the KJV, Tobit only in
    // the WEB. So the result of a lookup tells which index was searched.
    ResolverText()
    {
        add(QStringLiteral("kjv"), {resolverBook("genesis", "Genesis"), resolverBook("john", "John"), resolverBook("1-john", "1 John")});
        add(QStringLiteral("web"), {resolverBook("tobit", "Tobit"), resolverBook("john", "John")});
    }

    // Adding an index also marks it loaded. Tests unload one by taking its id out of `loaded`; the
    // index itself stays in `indexes`, and every lookup here has to check both.
    void add(const QString &id, QList<BibleBookMeta> books)
    {
        auto index = std::make_shared<BibleIndex>();
        index->id = id;
        index->books = std::move(books);
        indexes.append(index);
        loaded.insert(id);
    }

    Task<> loadBibleData(QString) override { co_return; }
    bool isBibleLoaded(const QString &id) const override { return loaded.contains(id); }
    // The reference points into an index owned by `indexes`, so it stays good while that entry is
    // there. An id that was never added and one that was unloaded throw the same error, whose
    // message the first test compares word for word.
    const BibleIndex &getBibleIndex(const QString &id) const override
    {
        for (const auto &index : indexes) {
            if (index->id == id && loaded.contains(id)) {
                return *index;
            }
        }
        throw StateError("Bible index not loaded for " + id);
    }
    // Keeps the order of adding, KJV before WEB, and leaves out unloaded indexes, so a search over
    // the result is repeatable.
    QList<std::shared_ptr<const BibleIndex>> loadedIndexes() const override
    {
        QList<std::shared_ptr<const BibleIndex>> result;
        for (const auto &index : indexes) {
            if (loaded.contains(index->id)) {
                result.append(index);
            }
        }
        return result;
    }
    bool translationHasBook(const QString &, const QString &) const override { return true; }
    // The body is a coroutine, so the throw goes to the task's promise and surfaces where the task
    // is awaited, not at the call. An unknown book or chapter is no error here but an empty list.
    Task<QList<BibleVerseData>> getChapterVerses(QString bookId, int chapter, QString translationId) override
    {
        if (failReads || translationId != QLatin1String("kjv")) {
            throw StateError("unreadable " + translationId);
        }
        // Only verses 16 to 19 exist, and 18 is a single blank. That gives the tests a normal
        // verse, a blank one inside a span, and a missing one such as verse 40.
        if (bookId == QLatin1String("john") && chapter == 3) {
            co_return QList<BibleVerseData>{
                {16, "For God so loved the world,"}, {17, "For God sent not his Son"}, {18, " "}, {19, "And this is the condemnation"}};
        }
        co_return QList<BibleVerseData>();
    }
    std::optional<QList<BibleVerseData>> getChapterVersesSync(const QString &, int, const QString &) const override { return std::nullopt; }
};

// For a single verse pass the same number as first and last; there is no separate form for it.
CrossReference resolverXref(const QString &book, int chapter, int first, int last, int votes = 0)
{
    return CrossReference{1, book, chapter, first, last, votes};
}

} // namespace

TEST(CrossReferenceResolver, KeysKeepBlanksAndLabelsNameTheKjvBook)
{
    // The key is the trimmed, lower-cased book name, then chapter, first and last verse, joined by
    // bars. A single verse is written twice, and the blank inside "1 John" survives.
    EXPECT_EQ(refKey(QStringLiteral(" John "), 3, 16, 16), "john|3|16|16");
    EXPECT_EQ(refKey(QStringLiteral("1 John"), 4, 7, 8), "1 john|4|7|8");

    ResolverText text;
    // The label needs only the book's name, so no verse is read and the text stays empty. The last
    // verse is printed only when it differs from the first: 7 and 8 give "4:7-8", 3 and 3 give
    // "1:3".
    const ResolvedXref known = resolveCrossRefLabel(resolverXref("1-john", 4, 7, 8), &text);
    EXPECT_EQ(known.bookName, "1 John");
    EXPECT_EQ(known.label(), "1 John 4:7-8");
    EXPECT_TRUE(known.text.isEmpty());
    // Tobit is in the loaded WEB index, but names come from the KJV alone, so the raw id is shown
    // in place of a name.
    const ResolvedXref unknown = resolveCrossRefLabel(resolverXref("tobit", 1, 3, 3), &text);
    EXPECT_EQ(unknown.bookName, "tobit");
    EXPECT_EQ(unknown.label(), "tobit 1:3");

    // The WEB is still loaded here, yet it does not step in: the label asks for the KJV index by
    // id and lets the error through to the caller.
    text.loaded.remove(QStringLiteral("kjv"));
    try {
        resolveCrossRefLabel(resolverXref("john", 3, 16, 16), &text);
        // Reached only if nothing was thrown; without it the test would pass silently in that
        // case.
        FAIL() << "expected the text service's state error";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), "Bible index not loaded for kjv");
    }
}

TEST(CrossReferenceResolver, BookIdsAreFoundByIdOrNameInTheKjvIndexAloneWhileItIsLoaded)
{
    ResolverText text;
    struct Case
    {
        const char *book;
        std::optional<QString> id;
    };
    // An id or a name matches in any case and with blanks around it: " 1 john " is trimmed and
    // meets the name "1 John", while "1-john" meets the id.
    const Case withKjv[] = {
        {"GENESIS", QStringLiteral("genesis")},
        {" 1 john ", QStringLiteral("1-john")},
        {"1-john", QStringLiteral("1-john")},
        // Only the WEB index has it, and the KJV index alone is searched.
        {"Tobit", std::nullopt},
        {"Hezekiah", std::nullopt},
    };
    for (const Case &c : withKjv) {
        EXPECT_EQ(resolveCrossRefBookId(QString::fromUtf8(c.book), &text), c.id) << c.book;
    }
    // Without the KJV the search moves to the indexes still loaded. Tobit is now found in the WEB,
    // and Genesis, which only the KJV has, no longer is.
    text.loaded.remove(QStringLiteral("kjv"));
    EXPECT_EQ(resolveCrossRefBookId(QStringLiteral("tobit"), &text), std::optional<QString>("tobit"));
    EXPECT_EQ(resolveCrossRefBookId(QStringLiteral("Genesis"), &text), std::nullopt);
    // With no index at all the answer is simply no id, unlike the label above, which throws when
    // the KJV is not loaded.
    text.loaded.clear();
    EXPECT_EQ(resolveCrossRefBookId(QStringLiteral("John"), &text), std::nullopt);
}

TEST(CrossReferenceResolver, TargetTextsAreTheVerseAloneOrTheNumberedSpanAndNeverFail)
{
    ResolverText text;
    // A single verse comes without its number; numbers appear only in a span, where they separate
    // the verses.
    EXPECT_EQ(runTask(crossRefText(resolverXref("john", 3, 16, 16), QStringLiteral("kjv"), &text)), "For God so loved the world,");
    // The blank verse 18 is left out of the span.
    EXPECT_EQ(runTask(crossRefText(resolverXref("john", 3, 16, 18), QStringLiteral("kjv"), &text)),
        "16 For God so loved the world, 17 For God sent not his Son");
    // Two ways to an empty text: verse 40 is not in the chapter that was read, and the WEB read
    // throws. The second shows that a read error is swallowed, so a caller cannot tell the two
    // apart.
    EXPECT_EQ(runTask(crossRefText(resolverXref("john", 3, 40, 40), QStringLiteral("kjv"), &text)), "");
    EXPECT_EQ(runTask(crossRefText(resolverXref("john", 3, 16, 16), QStringLiteral("web"), &text)), "");

    // Name and text are filled in together, while the reference itself, its 4 votes included,
    // comes through unchanged.
    const ResolvedXref resolved = runTask(resolveCrossRef(resolverXref("john", 3, 17, 17, 4), QStringLiteral("kjv"), &text));
    EXPECT_EQ(resolved, (ResolvedXref{resolverXref("john", 3, 17, 17, 4), "John", "For God sent not his Son"}));
}

TEST(CrossReferenceResolver, LinkedKeysNameTheOtherEndsThatStillExist)
{
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    // The store keeps pointers to the repository and the preferences, so both are declared before
    // it and outlive it.
    BibleStudyStore store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, nullptr});
    repository.stored.passages = {StudySamples::passageAt("john_3_16", "John", 3, 16, std::nullopt),
        StudySamples::passageAt("1-john_4_7-8", "1 John", 4, 7, 8), StudySamples::passageAt("romans_5_8", "Romans", 5, 8, std::nullopt)};
    // One case each for john_3_16: r1 leaves it, r2 arrives at it, r3 leads to a passage that is
    // not stored, r4 links it to itself, and r5 does not touch it.
    repository.stored.references = {StudySamples::reference("r1", "john_3_16", "1-john_4_7-8"),
        StudySamples::reference("r2", "romans_5_8", "john_3_16"), StudySamples::reference("r3", "john_3_16", "gone_1_1"),
        StudySamples::reference("r4", "john_3_16", "john_3_16"), StudySamples::reference("r5", "romans_5_8", "1-john_4_7-8")};
    runTask(store.initialize());

    // Keys follow the order of the references. r1 gives its target, r2 its source, r3 nothing, r4
    // the passage itself, r5 nothing. They are built from the book's name, so it is "1 john" and
    // not the id "1-john".
    EXPECT_EQ(linkedTargetKeys(store, QStringLiteral("john_3_16")), QStringList({"1 john|4|7|8", "romans|5|8|8", "john|3|16|16"}));
    EXPECT_EQ(linkedTargetKeys(store, QStringLiteral("nothing_1_1")), QStringList());
}

TEST(HighlightRanges, SkipKeepsTheFirstAndCarveGivesSharedLettersToTheShorterPhrase)
{
    const QString text = QStringLiteral("For God so loved the world");
    const QList<ReferenceHighlight> highlights{
        {QStringLiteral("love"), QStringLiteral("echo")}, {QStringLiteral("  God so loved "), QStringLiteral("theme")}};
    // Phrases are trimmed before the search, so the theme starts at the G, 4, and not at the blank
    // before it. Ranges are taken by start, not by list order: the theme at 4 comes before the
    // echo at 11, which lies inside it and is dropped.
    EXPECT_EQ(rwHighlightRanges(text, highlights, RwOverlap::skip), (QList<HighlightRange>{{"theme", 4, 16}}));
    const QList<HighlightRange> carved = rwHighlightRanges(text, highlights, RwOverlap::carve);
    // "love" is the shorter phrase and takes 11 to 15 out of the theme's 4 to 16. What is left is
    // "God so " and "d"; the first loses its trailing blank and ends at 10.
    EXPECT_EQ(carved, (QList<HighlightRange>{{"theme", 4, 10}, {"echo", 11, 15}, {"theme", 15, 16}}));
    QStringList pieces;
    for (const HighlightRange &range : carved) {
        // The end is exclusive, so end minus start is the length: 15 to 16 is the one letter "d".
        pieces << text.mid(range.start, range.end - range.start);
    }
    EXPECT_EQ(pieces, QStringList({"God so", "love", "d"}));
}

TEST(HighlightRanges, PhrasesAreFoundIgnoringCaseAndPiecesWithoutLettersAreDropped)
{
    const QString text = QStringLiteral("For God so loved the world, that he gave");
    struct Case
    {
        QList<ReferenceHighlight> highlights;
        RwOverlap overlap;
        QList<HighlightRange> ranges;
    };
    // Offsets in this text: "God so" is 4 to 10, "world" 21 to 26, the comma and blank 26 to 28,
    // "that" 28 to 32.
    const Case cases[] = {
        {{}, RwOverlap::carve, {}},
        {{{QStringLiteral("   "), "a"}, {QStringLiteral("not there"), "b"}}, RwOverlap::skip, {}},
        // Found only through the lower-case text; the dimension may be empty.
        {{{QStringLiteral("for god"), QString()}}, RwOverlap::skip, {{"", 0, 7}}},
        // "world, " loses the comma and blank to "world"; the ", " left is no word.
        {{{QStringLiteral("world, that"), "a"}, {QStringLiteral("world"), "b"}, {QStringLiteral("that"), "c"}}, RwOverlap::carve,
            {{"b", 21, 26}, {"c", 28, 32}}},
        // Equal starts keep their given order; the second is inside the first.
        {{{QStringLiteral("God so"), "a"}, {QStringLiteral("God"), "b"}}, RwOverlap::skip, {{"a", 4, 10}}},
        {{{QStringLiteral("God so"), "a"}, {QStringLiteral("God"), "b"}}, RwOverlap::carve, {{"b", 4, 7}, {"a", 8, 10}}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(rwHighlightRanges(text, c.highlights, c.overlap), c.ranges);
    }
    // Offsets count UTF-16 units: a letter beyond the basic plane takes two.
    const QString wide = QStringLiteral("\U0001D400 God");
    // The wide letter fills units 0 and 1 and the blank is 2, so "God" starts at 3. Counting
    // characters instead would give 2 to 5.
    EXPECT_EQ(rwHighlightRanges(wide, {{QStringLiteral("God"), "a"}}, RwOverlap::skip), (QList<HighlightRange>{{"a", 3, 6}}));
}
