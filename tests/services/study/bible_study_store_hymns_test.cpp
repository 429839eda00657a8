// The hymns the study store finds for a verse in the hymn library it holds.

#include "services/study/bible_study_store.h"

#include "memory_study_repository.h"
#include "services/preferences/preference_store.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// The library is taken by value, so the coroutine holds its own copy for as long as the task
// lives.
Task<HymnLibrary> readyHymnLibrary(HymnLibrary library)
{
    co_return library;
}

// The optional parts stay unset when omitted. A start verse without an end covers that verse
// alone, while a reference with no verses at all covers whole chapters.
HymnScriptureRef hymnRef(const QString &id, const QString &hymnId, const QString &book, int chapter, std::optional<int> verseStart,
    std::optional<int> chapterEnd = std::nullopt, std::optional<int> verseEnd = std::nullopt)
{
    HymnScriptureRef ref;
    ref.id = id;
    ref.hymnId = hymnId;
    ref.bookId = book;
    ref.chapterStart = chapter;
    ref.verseStart = verseStart;
    ref.chapterEnd = chapterEnd;
    ref.verseEnd = verseEnd;
    return ref;
}

HymnLibrary verseHymnLibrary()
{
    HymnLibrary library;
    // The last id is left out of the library's hymns on purpose, although a scripture reference
    // below names it.
    for (const char *id : {"amazing-grace", "be-thou", "gone-missing"}) {
        Hymn hymn;
        hymn.id = id;
        hymn.title = id;
        if (QString(id) != "gone-missing") {
            library.hymns.append(hymn);
        }
    }
    // Appearances find their hymnal by the code "TPH", not by the record id "h1". No source has
    // the code "XYZ", so the second appearance gets no hymnal.
    library.hymnalSources = {HymnalSource{"h1", "TPH", "Trinity Psalter Hymnal", "reformed"}};
    library.tunes = {Tune{"NEW BRITAIN", "New Britain"}};
    library.appearances = {
        HymnalAppearance{"TPH", "amazing-grace", QStringLiteral("NEW BRITAIN"), QStringLiteral("460"), QStringLiteral("https://a/choir"),
            QStringLiteral("https://a/piano"), QStringLiteral("https://a/organ")},
        HymnalAppearance{"XYZ", "amazing-grace", QStringLiteral("UNKNOWN"), std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    // The first reference names a hymn the library lacks and gives no result. The upper-case book
    // in the second shows that case does not matter when books are matched.
    library.scriptureRefs = {
        hymnRef("r-missing", "gone-missing", "john", 3, 16),
        hymnRef("r-grace", "amazing-grace", "JOHN", 3, 16, std::nullopt, 17),
        hymnRef("r-whole", "be-thou", "john", 2, std::nullopt, 3),
        hymnRef("r-grace-later", "amazing-grace", "john", 3, 17),
    };
    library.externalLinks = {HymnExternalLink{"be-thou", HymnPlatform::youtube, "https://y/2", std::nullopt, 2},
        HymnExternalLink{"amazing-grace", HymnPlatform::spotify, "https://s/1", std::nullopt, 0},
        HymnExternalLink{"be-thou", HymnPlatform::spotify, "https://s/2", std::nullopt, 1}};
    return library;
}

} // namespace

TEST(BibleStudyStoreHymnsTest, AVerseListsEachCoveringReferenceOncePerAppearance)
{
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    int loads = 0;
    const HymnLibrary library = verseHymnLibrary();
    BibleStudyStoreDeps deps{&repository, nullptr, nullptr, nullptr, &prefs};
    // The count is captured by reference and the library by value, so the variable must outlive
    // the store while each call can hand out a fresh copy.
    deps.loadHymnLibrary = [&loads, library] {
        ++loads;
        return readyHymnLibrary(library);
    };
    BibleStudyStore store(deps);
    EXPECT_TRUE(store.getHymnsForVerse("john", 3, 16).isEmpty()) << "nothing before the library is loaded";
    runTask(store.hydrateHymnLibrary());
    // The second call finds the library present and does not run the loader again.
    runTask(store.hydrateHymnLibrary());
    EXPECT_EQ(loads, 1);

    const QList<HymnLookupResult> found = store.getHymnsForVerse("john", 3, 16);
    // r-grace covers the verse and its hymn has two appearances, which makes two results; r-whole
    // adds one for a hymn without appearances. r-grace-later starts only at verse 17.
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0].scriptureRef.id, "r-grace");
    EXPECT_EQ(found[0].hymnal->name, "Trinity Psalter Hymnal");
    EXPECT_EQ(found[0].tune->name, "New Britain");
    EXPECT_EQ(found[0].hymnNumber, QStringLiteral("460"));
    EXPECT_EQ(found[0].audioUrl, QStringLiteral("https://a/choir"));
    EXPECT_EQ(found[0].pianoAudioUrl, QStringLiteral("https://a/piano"));
    EXPECT_EQ(found[0].organAudioUrl, QStringLiteral("https://a/organ"));
    EXPECT_EQ(found[0].externalLinks.size(), 1);
    EXPECT_EQ(found[1].hymnal, std::nullopt) << "a hymnal the library lacks";
    EXPECT_EQ(found[1].tune, std::nullopt);
    // A hymn in no hymnal: one bare result, its links by sort order.
    EXPECT_EQ(found[2].hymn.id, "be-thou");
    EXPECT_EQ(found[2].hymnal, std::nullopt);
    EXPECT_EQ(found[2].hymnNumber, std::nullopt);
    EXPECT_EQ(found[2].audioUrl, std::nullopt);
    ASSERT_EQ(found[2].externalLinks.size(), 2);
    EXPECT_EQ(found[2].externalLinks[0].url, "https://s/2");

    // Without verse bounds a reference runs to verse 999 of its last chapter.
    EXPECT_EQ(store.getHymnsForVerse("john", 3, 999).size(), 1);
    EXPECT_EQ(store.getHymnsForVerse("john", 2, 1).size(), 1);
    EXPECT_TRUE(store.getHymnsForVerse("john", 4, 1).isEmpty());
    // A hymn two of whose references cover the verse is listed for each.
    EXPECT_EQ(store.getHymnsForVerse("john", 3, 17).size(), 5);
    // The store holds no passages or notes here, so a covering hymn is enough for a verse to count
    // as having study material.
    EXPECT_TRUE(store.hasStudyForVerse("john", 2, 5));
    EXPECT_FALSE(store.hasStudyForVerse("john", 4, 1));

    runTask(store.reloadHymnsFromStorage());
    EXPECT_EQ(loads, 2) << "a reload builds the library again";
}
