/*
 * Checks how the sources of the library's works are gathered into six shelves of citations. Most
 * tests fill LibraryCitationSources by hand and pass it to assembleLibraryCitations;
 * loadLibraryCitations collects the same data through reader callbacks, and
 * LibraryCitationsProvider keeps a result that loaded well. A catalogue left unset counts as not
 * read and makes the record incomplete, while an empty list counts as read. The shelves come in a
 * fixed order, which some tests rely on by using an index.
 */
#include "services/downloads/library_citations.h"

#include "test_support.h"
#include "utils/errors.h"

#include <gtest/gtest.h>

namespace {

// The address of spaces and the padded period are deliberate: the first must give no link and the
// second must come out as "1706".
CommentaryManifestEntry installedCommentary(const QString &id, const QString &author, std::optional<QString> source)
{
    CommentaryManifestEntry entry;
    entry.id = id;
    entry.author = author;
    entry.source = std::move(source);
    entry.sourceUrl = QStringLiteral("   ");
    entry.period = QStringLiteral(" 1706 ");
    return entry;
}

// Returns a reference into the record, so the record has to be a named object that lives as long
// as the shelf is used.
const LibraryShelf &shelfNamed(const LibraryCitations &record, const QString &title)
{
    for (const LibraryShelf &shelf : record.shelves) {
        if (shelf.title == title) {
            return shelf;
        }
    }
    // Static, so the reference stays valid after a failed lookup and the test can run on to its
    // other checks.
    static const LibraryShelf none;
    ADD_FAILURE() << qPrintable(title);
    return none;
}

} // namespace

TEST(LibraryCitations, OfflineTheShelvesHoldWhatIsInstalledAndTheReferenceWorks)
{
    LibraryCitationSources sources;
    sources.installedCommentaries = {installedCommentary("henry", "Matthew Henry", QStringLiteral("Matthew Henry's Commentary (1706)")),
        installedCommentary("gill", "John Gill", QStringLiteral("   "))};
    const LibraryCitations record = assembleLibraryCitations(sources);

    // No catalogue was set, so the record cannot claim to be whole.
    EXPECT_FALSE(record.complete);
    QStringList titles;
    for (const LibraryShelf &shelf : record.shelves) {
        titles.append(shelf.title);
    }
    EXPECT_EQ(titles,
        (QStringList{"Commentaries", "Letters, Sermons & Treatises", "Confessions, Creeds & Catechisms", "Hymnals", "Bible Audio",
            "Reference Works"}));
    const LibraryShelf &commentaries = record.shelves[0];
    // The size is asserted because the lines below index into the list.
    ASSERT_EQ(commentaries.citations.size(), 2);
    // The fields are key, title, detail, citation and link. The detail is the trimmed period, and
    // the blank address has become no link.
    EXPECT_EQ(commentaries.citations[0],
        (LibraryCitation{"henry", "Matthew Henry", QStringLiteral("1706"), "Matthew Henry's Commentary (1706)", std::nullopt}));
    // A source of spaces is not recorded; a blank address is no link.
    EXPECT_TRUE(commentaries.citations[1].isPending());
    EXPECT_EQ(commentaries.citations[1].link, std::nullopt);
    // Shelves 1 to 4 have nothing installed and no catalogue, yet they are still present and
    // empty.
    for (int shelf = 1; shelf <= 4; ++shelf) {
        EXPECT_TRUE(record.shelves[shelf].citations.isEmpty()) << shelf;
    }
    // The reference works come from no source given here, so they are listed even offline.
    EXPECT_FALSE(record.shelves[5].citations.isEmpty());
    // The hymnals shelf carries its note although it has no entries.
    EXPECT_TRUE(record.shelves[3].note.has_value());
}

TEST(LibraryCitations, TheCatalogueWinsOverTheInstalledCopyAndEveryCatalogueCounts)
{
    LibraryCitationSources sources;
    CatalogEntry online;
    online.id = "henry";
    online.author = "Matthew Henry";
    online.source = QStringLiteral("An Exposition of the Old and New Testament (1828 edition)");
    online.sourceUrl = QStringLiteral("https://www.ccel.org/ccel/henry/mhc.html");
    sources.commentaryCatalog = QList<CatalogEntry>{online};
    // The installed "henry" shares its id with the catalogue entry but differs in author and
    // source, so the result shows which one was used. "builtin" exists on the device alone.
    sources.installedCommentaries = {installedCommentary("henry", "M. Henry", QStringLiteral("older")),
        installedCommentary("builtin", "Built In", QStringLiteral("Its edition"))};
    // An empty list is a catalogue that was read and had nothing in it, so it does not spoil
    // completeness.
    sources.letterCatalog = QList<LetterCollectionCatalogEntry>();
    sources.hymnalCatalog = QList<HymnalCatalogEntry>();
    BibleAudioCatalogEntry audio;
    audio.id = "web-public";
    audio.name = "WEB — Audio";
    audio.license = " Public domain ";
    sources.audioCatalog = QList<BibleAudioCatalogEntry>{audio};
    ConfessionMeta creed;
    creed.id = "nicene-creed";
    creed.title = "Nicene Creed";
    creed.source = "Philip Schaff, The Creeds of Christendom (1877)";
    sources.confessions = {creed};

    const LibraryCitations record = assembleLibraryCitations(sources);
    EXPECT_TRUE(record.complete);
    const LibraryShelf &commentaries = shelfNamed(record, "Commentaries");
    // Three inputs give two lines, because the two entries for "henry" are merged by id.
    ASSERT_EQ(commentaries.citations.size(), 2);
    EXPECT_EQ(commentaries.citations[0].citation, "An Exposition of the Old and New Testament (1828 edition)");
    EXPECT_EQ(commentaries.citations[0].link, QStringLiteral("https://www.ccel.org/ccel/henry/mhc.html"));
    EXPECT_EQ(commentaries.citations[1].key, "builtin");
    // Taking the entry with value(0) gives a default one for an empty shelf, so a missing citation
    // fails the comparison instead of reading out of range.
    EXPECT_EQ(shelfNamed(record, "Confessions, Creeds & Catechisms").citations.value(0).citation, creed.source);
    const LibraryCitation voice = shelfNamed(record, "Bible Audio").citations.value(0);
    // For audio the detail is the licence, trimmed of its spaces.
    EXPECT_EQ(voice.detail, QStringLiteral("Public domain"));
    EXPECT_TRUE(voice.isPending()) << "no reader recorded";

    // One unread catalogue is enough to make the record incomplete again.
    sources.hymnalCatalog = std::nullopt;
    EXPECT_FALSE(assembleLibraryCitations(sources).complete);
}

TEST(LibraryCitations, AHymnalLineCountsItsHymnsOnlyWhenThereAreSome)
{
    const QString suffix = QStringLiteral(" — texts and tunes transcribed from the Open Hymnal Project");
    // A count of 0 drops the whole middle part, including its separator.
    EXPECT_EQ(libraryHymnalLine("Reformed", 0), "Reformed hymnal" + suffix);
    EXPECT_EQ(libraryHymnalLine(" Reformed ", 312), "Reformed hymnal · 312 public-domain hymns" + suffix);
    // A blank name turns into "Hymnal" with a capital letter. The wording stays plural even for a
    // count of 1.
    EXPECT_EQ(libraryHymnalLine("  ", 1), "Hymnal · 1 public-domain hymns" + suffix);
}

TEST(LibraryCitations, AFailedLoadIsNotKeptAndASuccessfulOneIs)
{
    int loads = 0;
    LibraryCitationsProvider provider([&loads]() -> Task<LibraryCitations> {
        // The inner coroutine takes the attempt number as a parameter, which is copied into its
        // frame. A capture would sit in the temporary lambda, which is gone once the call returns.
        return [](int attempt) -> Task<LibraryCitations> {
            if (attempt == 1) {
                throw StateError(QStringLiteral("catalogue read failed"));
            }
            co_return assembleLibraryCitations({});
        }(++loads);
    });
    // Attempt 1 throws; the error reaches the caller and nothing is kept, so the next call loads
    // again.
    EXPECT_THROW(TestSupport::runTask(provider.citations()), StateError);
    EXPECT_FALSE(provider.loaded());
    EXPECT_EQ(TestSupport::runTask(provider.citations()).shelves.size(), 6);
    EXPECT_TRUE(provider.loaded());
    TestSupport::runTask(provider.citations());
    // Three requests led to two loads: the third was served from the result kept by the second.
    EXPECT_EQ(loads, 2);
}

TEST(LibraryCitations, WithoutABackendNoCatalogueIsAskedForAndTheDeviceAloneIsListed)
{
    int catalogueCalls = 0;
    LibraryCitationReaders readers;
    // This answer must stop the four catalogue readers from being called at all.
    readers.backendConfigured = [] { return false; };
    readers.commentaryCatalog = [&catalogueCalls]() -> Task<QList<CatalogEntry>> {
        // Counted in the outer plain function, so the call registers even if the returned task is
        // not awaited.
        ++catalogueCalls;
        return []() -> Task<QList<CatalogEntry>> { co_return QList<CatalogEntry>(); }();
    };
    readers.letterCatalog = [&catalogueCalls]() -> Task<QList<LetterCollectionCatalogEntry>> {
        ++catalogueCalls;
        return []() -> Task<QList<LetterCollectionCatalogEntry>> { co_return QList<LetterCollectionCatalogEntry>(); }();
    };
    readers.hymnalCatalog = [&catalogueCalls]() -> Task<QList<HymnalCatalogEntry>> {
        ++catalogueCalls;
        return []() -> Task<QList<HymnalCatalogEntry>> { co_return QList<HymnalCatalogEntry>(); }();
    };
    readers.audioCatalog = [&catalogueCalls]() -> Task<QList<BibleAudioCatalogEntry>> {
        ++catalogueCalls;
        return []() -> Task<QList<BibleAudioCatalogEntry>> { co_return QList<BibleAudioCatalogEntry>(); }();
    };
    // Has no counter, because confessions are not among the catalogues that need a backend.
    readers.confessions = []() -> Task<QList<ConfessionMeta>> {
        return []() -> Task<QList<ConfessionMeta>> { co_return QList<ConfessionMeta>(); }();
    };
    // The installed readers return their lists directly and not as tasks.
    readers.installedCommentaries = [] {
        return QList<CommentaryManifestEntry>{installedCommentary("henry", "Matthew Henry", QStringLiteral("Commentary (1706)")),
            installedCommentary("gill", "John Gill", std::nullopt)};
    };
    readers.installedLetters = [] { return QList<LetterCollectionManifestEntry>(); };
    readers.installedHymnals = [] { return QList<HymnalManifestEntry>(); };

    const LibraryCitations record = TestSupport::runTask(loadLibraryCitations(readers));
    EXPECT_EQ(catalogueCalls, 0);
    EXPECT_FALSE(record.complete);
    // Both installed commentaries get a line, including the one without a recorded source.
    EXPECT_EQ(record.shelves[0].citations.size(), 2);
}

TEST(LibraryCitations, AReferenceWorkIsKeyedByItsLinkOrItsTitleAndCitesItsEditionAndUse)
{
    // value(5) returns a copy, so the shelf outlives the temporary record it came from.
    const LibraryShelf works = assembleLibraryCitations({}).shelves.value(5);
    ASSERT_FALSE(works.citations.isEmpty());
    bool sawUnlinked = false;
    for (const LibraryCitation &work : works.citations) {
        // A work with a link is keyed by that link, any other by its title.
        EXPECT_EQ(work.key, work.link.value_or(work.title)) << qPrintable(work.title);
        EXPECT_TRUE(work.citation.contains(QStringLiteral(" · "))) << qPrintable(work.citation);
        sawUnlinked = sawUnlinked || !work.link;
    }
    EXPECT_TRUE(sawUnlinked) << "Whitaker's Words has no link";
    // Section -1 is the text after the last separator, which is where the use of the work stands.
    EXPECT_EQ(works.citations.first().citation.section(QStringLiteral(" · "), -1), "The encyclopedia articles on the word sheet");
}

TEST(LibraryCitations, OnlyTheExactPlaceholderIsPending)
{
    LibraryCitation citation;
    citation.citation = kLibraryCitationPending;
    EXPECT_TRUE(citation.isPending());
    // Three near misses: other letter case, a doubled space before "the" and a trailing space. The
    // comparison neither trims nor folds case. The placeholder needs a capital letter and the word
    // " the " inside it, or the first two variants would equal it and this test would fail.
    for (const QString &near : {QString(kLibraryCitationPending).toLower(),
             QString(kLibraryCitationPending).replace(QStringLiteral(" the "), QStringLiteral("  the ")),
             QString(kLibraryCitationPending) + QLatin1Char(' ')}) {
        citation.citation = near;
        EXPECT_FALSE(citation.isPending()) << near.toStdString();
    }
}
