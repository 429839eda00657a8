// Where features get their letters: the installed library from the installed collections
// and the single downloaded letters, the full library from the backend's catalogue with its
// shared builds, fall-backs and partial retries, letter bodies, and the letter of the day.

#include "services/letters/letter_data_service.h"

#include "services/daily/daily_rotation.h"
#include "services/letters/downloaded_letters_store.h"
#include "services/letters/letter_collection_catalog_service.h"
#include "services/letters/letter_of_the_day_service.h"
#include "services/sync/library_sync_service.h"

#include "backend_test_fixture.h"
#include "recording_preference_store.h"
#include "test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Builds one raw letter. Without a body id the "body" key is missing altogether, which stands for
// a letter that is listed without its text. The paragraph contains the letter's id, so a test can
// see whose body it got.
Json letterDataObject(const char *id, const char *author, const char *bodyId = nullptr)
{
    Json letter{{"id", id}, {"title", std::string("Letter ") + id}, {"author", author}, {"tradition", "Reformed"}};
    if (bodyId) {
        letter["body"] = Json{{"id", bodyId}, {"title", "T"}, {"author", author},
            {"sections", Json::array({Json{{"id", "s1"}, {"paragraphs", Json::array({std::string("Text of ") + id})}}})}};
    }
    return letter;
}

// Keeps the library's own order, because the tests compare the sequence and not just the set.
QStringList letterDataIds(const LetterLibrary &library)
{
    QStringList ids;
    for (const Letter &letter : library.letters) {
        ids << letter.id;
    }
    return ids;
}

// Fills in only id and author, which is all that the body lookups and the daily rotation in these
// tests need to tell letters apart.
Letter letterNamed(const QString &id, const QString &author)
{
    Letter letter;
    letter.id = id;
    letter.author = author;
    return letter;
}

// Joins the three sources of the data service: installed collections, single downloads and the
// hosted catalogue. Storage and downloads share one preference store, as separate users of it.
class LetterDataTest : public BackendTest
{
protected:
    // Downloads take the address of the preferences in the initialiser list, so the preferences
    // must be declared first. In the body, each service is built after those whose pointers it
    // receives, and the data service comes last.
    LetterDataTest()
        : downloads(&prefs)
    {
        signInAsServiceClient();
        sync = std::make_unique<LibrarySyncService>(client.get());
        LetterStorageDeps storageDeps;
        storageDeps.prefs = &prefs;
        storageDeps.librarySync = sync.get();
        storage = std::make_unique<LetterStorageService>(storageDeps);
        LetterCollectionCatalogDeps catalogDeps;
        catalogDeps.backend = BackendReader{client.get(), &scheduler};
        catalogDeps.storage = storage.get();
        catalogDeps.clock = &clock;
        catalog = std::make_unique<LetterCollectionCatalogService>(catalogDeps);
        data = makeData();
    }

    std::unique_ptr<LetterDataService> makeData()
    {
        return std::make_unique<LetterDataService>(LetterDataDeps{storage.get(), &downloads, catalog.get()});
    }

    // Installs without going through the catalogue: it writes the document where storage expects
    // it and registers an entry for it. That keeps the catalogue and document read counts
    // untouched. The assertion inside leaves only this helper when it fails.
    void install(const QString &id, const QString &author, const Json &letters, std::optional<QString> portrait = std::nullopt)
    {
        const QString folder = paths.root() + QStringLiteral("/documents/letters/") + id;
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/index.compact.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(toJsonBytes(Json{{"letters", letters}}));
        // Closing flushes the buffered bytes. The entry is registered after that, so whoever
        // reacts to it finds the complete document.
        file.close();
        LetterCollectionManifestEntry entry;
        entry.id = id;
        entry.author = author;
        entry.dataPath = file.fileName();
        entry.portraitPath = portrait;
        runTask(storage->install(entry));
    }

    // A null portrait is stored as JSON null. The time matters for the result, because downloads
    // are listed newest first.
    void download(const Json &raw, const char *portrait, qint64 at)
    {
        runTask(downloads.put(Json{{"raw", raw}, {"portrait_url", portrait ? Json(portrait) : Json()}, {"size_bytes", 10},
            {"downloaded_at_ms", at}}));
    }

    // A hosted collection: its document in the bucket and its catalogue row.
    Json hosted(const char *id, const char *author, const Json &letters, int sortOrder)
    {
        // Puts the document into the bucket but only returns the catalogue row. The caller has to
        // seed the rows, and does so in one go for several collections.
        const QString path = QString::fromUtf8(id) + QStringLiteral(".json");
        emulator.putObject(QStringLiteral("letters"), path, toJsonBytes(Json{{"letters", letters}}));
        return Json{{"id", id}, {"author", author}, {"sort_order", sortOrder}, {"portrait_url", std::string("https://cdn/") + id + ".png"},
            {"data_url", ss(documentUrl(path))}};
    }
    QString documentUrl(const QString &path) const
    {
        return emulator.baseUrl() + QStringLiteral("/storage/v1/object/public/letters/") + path;
    }
    // The id is given without ".json" and still finds the request, so the match is not on the full
    // name. Use ids that are not the beginning of one another, or their reads would be counted
    // together.
    int documentReads(const char *id) const
    {
        return emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/storage/v1/object/public/letters/") + QString::fromUtf8(id));
    }
    // Failed requests count too, which lets the tests tell a load that asked in vain from one that
    // answered out of memory.
    int catalogueReads() const { return emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/rest/v1/letter_collection_catalog")); }

    // The preferences stay in front because the downloads, sync and storage below are set up after
    // them and destroyed before them.
    RecordingPreferenceStore prefs;
    DownloadedLettersStore downloads;
    std::unique_ptr<LibrarySyncService> sync;
    std::unique_ptr<LetterStorageService> storage;
    std::unique_ptr<LetterCollectionCatalogService> catalog;
    std::unique_ptr<LetterDataService> data;
};

TEST_F(LetterDataTest, TheInstalledLibraryJoinsCollectionsAndDownloadsAndFollowsTheirChanges)
{
    EXPECT_TRUE(runTask(data->loadCatalog()).isEmpty());

    install(QStringLiteral("calvin"), QStringLiteral("Calvin"),
        Json::array({letterDataObject("c1", "Calvin"), letterDataObject("c2", "Calvin")}), QStringLiteral("/p/calvin.png"));
    // This download repeats c2 with a topic and another portrait. The checks below expect neither
    // to show, so the collection's copy replaces the download as a whole and nothing is mixed.
    Json alsoInstalled = letterDataObject("c2", "Calvin");
    alsoInstalled["topics"] = {"prayer"};
    download(alsoInstalled, "https://cdn/other.png", 5);
    Json own = letterDataObject("d1", "Beza");
    // The empty topic must be dropped, leaving "grace" alone.
    own["topics"] = {"", "grace"};
    // The reference names letter "x", but the library must list it under d1, the letter that
    // contains it.
    own["scripture_refs"] = Json::array({Json{{"letter_id", "x"}, {"book_id", "ROM"}, {"chapter_start", 8}}});
    download(own, "https://cdn/beza.png", 9);
    // A number as the title makes this letter undecodable. It must drop out on its own without
    // failing the load.
    download(Json{{"id", "bad"}, {"title", 4}}, nullptr, 1);

    const LetterLibrary library = runTask(data->loadCatalog());
    // The collection's copy wins; downloads follow, newest first; a broken one is left out.
    EXPECT_EQ(letterDataIds(library), QStringList({QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("d1")}));
    EXPECT_EQ(library.portraitPathForLetter(QStringLiteral("c2")), QStringLiteral("/p/calvin.png"));
    EXPECT_EQ(library.portraitPathForLetter(QStringLiteral("d1")), QStringLiteral("https://cdn/beza.png"));
    EXPECT_EQ(library.topicsByLetter, (QHash<QString, QStringList>{{QStringLiteral("d1"), {QStringLiteral("grace")}}}));
    ASSERT_EQ(library.scriptureRefs.size(), 1);
    EXPECT_EQ(library.scriptureRefs[0].letterId, QStringLiteral("d1"));

    // The library was already loaded once, so this shows that a new install reaches the next load.
    // The new l1 lands before d1, because collections come before downloads.
    install(QStringLiteral("luther"), QStringLiteral("Luther"), Json::array({letterDataObject("l1", "Luther")}));
    EXPECT_EQ(letterDataIds(runTask(data->loadCatalog())),
        QStringList({QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("l1"), QStringLiteral("d1")}));
    runTask(downloads.remove(QStringLiteral("d1")));
    EXPECT_EQ(letterDataIds(runTask(data->loadCatalog())), QStringList({QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("l1")}));
}

TEST_F(LetterDataTest, TheFullLibraryIsBuiltOnceForConcurrentCallersAndKept)
{
    // Luther is seeded first but has the lower sort order, so Calvin's letters must lead the full
    // library.
    emulator.seed(QStringLiteral("letter_collection_catalog"),
        Json::array({hosted("luther", "Luther", Json::array({letterDataObject("l1", "Luther", "lb1")}), 1),
            hosted("calvin", "Calvin", Json::array({letterDataObject("c1", "Calvin", "cb1"), letterDataObject("c2", "Calvin")}), 5)}));
    // The installed copy is smaller than the hosted one: it lacks c2 and has no body. This keeps
    // the two libraries distinguishable in the checks below.
    install(QStringLiteral("calvin"), QStringLiteral("Calvin"), Json::array({letterDataObject("c1", "Calvin")}));

    auto one = TestSupport::start(data->loadCatalogFull());
    // Started before the first load has been waited for, so it must join the build in progress. A
    // build of its own would show as a second catalogue read.
    auto two = TestSupport::start(data->loadCatalogFull());
    ASSERT_TRUE(TestSupport::waitUntilReady(two, std::chrono::seconds(10)));
    const LetterLibrary first = TestSupport::resultOf(one);
    EXPECT_EQ(TestSupport::resultOf(two), first);
    EXPECT_EQ(catalogueReads(), 1);
    EXPECT_EQ(letterDataIds(first), QStringList({QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("l1")}));
    EXPECT_EQ(data->portraitUrlFor(QStringLiteral("l1")), QStringLiteral("https://cdn/luther.png"));
    EXPECT_EQ((*data->rawLetterFor(QStringLiteral("c2")))["title"], "Letter c2");
    EXPECT_FALSE(data->rawLetterFor(QStringLiteral("x")));

    // A later call gets the kept library: neither the catalogue nor the document is read again.
    EXPECT_EQ(runTask(data->loadCatalogFull()), first);
    EXPECT_EQ(catalogueReads(), 1);
    EXPECT_EQ(documentReads("luther"), 1);
    // The installed one is unchanged by it, and the installed copy took the catalogue's portrait.
    EXPECT_EQ(letterDataIds(runTask(data->loadCatalog())), QStringList{QStringLiteral("c1")});
    // The portrait reaches the installed entry separately from the load's result, so the test
    // waits for it. The entry was installed without one and then holds the catalogue's web
    // address, not a local path.
    TestSupport::waitFor([this] { return storage->getEntry(QStringLiteral("calvin"))->portraitPath.has_value(); });
    EXPECT_EQ(storage->getEntry(QStringLiteral("calvin"))->portraitPath, QStringLiteral("https://cdn/calvin.png"));

    // Bodies gathered by the build answer without a read; the installed copy's has none.
    const std::optional<LetterBody> body = runTask(data->loadBody(letterNamed(QStringLiteral("l1"), QStringLiteral("Luther"))));
    ASSERT_TRUE(body);
    EXPECT_EQ(body->sections[0].paragraphs, QStringList{QStringLiteral("Text of l1")});
    // The hosted c2 was seeded without a body, so the answer is empty and not an error.
    EXPECT_FALSE(runTask(data->loadBody(letterNamed(QStringLiteral("c2"), QStringLiteral("Calvin")))));
}

TEST_F(LetterDataTest, AnUnreachableCatalogueGivesTheInstalledLibraryUntilItAnswers)
{
    install(QStringLiteral("calvin"), QStringLiteral("Calvin"), Json::array({letterDataObject("c1", "Calvin")}));
    emulator.seed(QStringLiteral("letter_collection_catalog"),
        Json::array({hosted("luther", "Luther", Json::array({letterDataObject("l1", "Luther")}), 1)}));
    // Without a "times" limit the fault lasts until clearFaults.
    emulator.injectFault(Json::parse(R"({"match":{"path_re":"letter_collection_catalog"},"action":{"type":"status","status":500}})"));
    EXPECT_EQ(letterDataIds(runTask(data->loadCatalogFull())), QStringList{QStringLiteral("c1")});
    // The installed library stands in for the full one here, but it does not count as built, so no
    // portrait address is given.
    EXPECT_FALSE(data->portraitUrlFor(QStringLiteral("c1")));
    emulator.clearFaults();
    // The fallback was not kept: this load asks again and returns the hosted letters alone. The
    // installed c1 is absent, so the full library is not a union of the two.
    EXPECT_EQ(letterDataIds(runTask(data->loadCatalogFull())), QStringList{QStringLiteral("l1")});
    // One read for each of the two loads, so a failing catalogue is not asked twice within a load.
    EXPECT_EQ(catalogueReads(), 2);
}

TEST_F(LetterDataTest, ACollectionThatFailsTwiceIsFetchedAloneOnTheNextLoad)
{
    emulator.seed(QStringLiteral("letter_collection_catalog"),
        Json::array({hosted("augustine", "Augustine", Json::array({letterDataObject("a1", "Augustine")}), 3),
            hosted("beza", "Beza", Json::array({letterDataObject("b1", "Beza")}), 2),
            hosted("calvin", "Calvin", Json::array({letterDataObject("c1", "Calvin")}), 1)}));
    emulator.injectFault(Json::parse(R"({"match":{"path_re":"object/public/letters/beza"},"action":{"type":"status","status":503}})"));
    // The capture has to exist before the load whose message it should collect.
    LogCapture log;
    const LetterLibrary partial = runTask(data->loadCatalogFull());
    EXPECT_EQ(letterDataIds(partial), QStringList({QStringLiteral("a1"), QStringLiteral("c1")}));
    // Two reads are the two attempts the catalogue service makes for a document before giving up.
    EXPECT_EQ(documentReads("beza"), 2);
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("LetterDataService:")),
        QStringList{QStringLiteral("LetterDataService: 1 letter collection(s) failed to fetch (beza) — retrying on the next catalog load")});
    // A partial library does not count for portraits.
    EXPECT_FALSE(data->portraitUrlFor(QStringLiteral("a1")));

    // Still failing: the partial library again, from what it held.
    EXPECT_EQ(runTask(data->loadCatalogFull()), partial);
    // The second load spends two more attempts on the missing collection, 2 + 2 = 4, while the
    // others are not fetched again.
    EXPECT_EQ(documentReads("beza"), 4);

    emulator.clearFaults();
    const LetterLibrary complete = runTask(data->loadCatalogFull());
    // The late collection takes its place by sort order, between the other two, and is not
    // appended at the end.
    EXPECT_EQ(letterDataIds(complete), QStringList({QStringLiteral("a1"), QStringLiteral("b1"), QStringLiteral("c1")}));
    EXPECT_EQ(documentReads("augustine"), 1);
    EXPECT_EQ(documentReads("calvin"), 1);
    // Two failed loads with two attempts each and one good read make 5.
    EXPECT_EQ(documentReads("beza"), 5);
    EXPECT_EQ(data->portraitUrlFor(QStringLiteral("b1")), QStringLiteral("https://cdn/beza.png"));
    EXPECT_EQ(runTask(data->loadCatalogFull()), complete);
    // The three loads up to the complete library each read the catalogue. The fourth did not,
    // since a complete library is kept.
    EXPECT_EQ(catalogueReads(), 3);
}

TEST_F(LetterDataTest, ABodyComesFromADownloadOrTheFirstInstalledListing)
{
    download(letterDataObject("d1", "Beza", "db1"), nullptr, 1);
    // The letter x1 is listed in both collections, here without a body and in the next with one.
    // The letter y1 has its body in the first collection, which shows that bodies are found there.
    install(QStringLiteral("a"), QStringLiteral("A"), Json::array({letterDataObject("x1", "A"), letterDataObject("y1", "A", "yb")}));
    install(QStringLiteral("b"), QStringLiteral("B"), Json::array({letterDataObject("x1", "A", "xb")}));
    EXPECT_EQ(runTask(data->loadBody(letterNamed(QStringLiteral("d1"), QStringLiteral("Beza"))))->id, QStringLiteral("db1"));
    EXPECT_EQ(runTask(data->loadBody(letterNamed(QStringLiteral("y1"), QStringLiteral("A"))))->id, QStringLiteral("yb"));
    // The first listing decides, though a later collection holds a body.
    EXPECT_FALSE(runTask(data->loadBody(letterNamed(QStringLiteral("x1"), QStringLiteral("A")))));
    // An id that no source knows gives an empty answer too, so a caller cannot tell it from a
    // letter without a body.
    EXPECT_FALSE(runTask(data->loadBody(letterNamed(QStringLiteral("z"), QStringLiteral("A")))));
}

TEST(LetterOfTheDay, EachAuthorHasADayPerBlockAndWalksTheirLettersByCycle)
{
    FakeClock clock;
    const LetterOfTheDayService service(&clock);
    EXPECT_FALSE(service.letterForDay({}));
    // The seed feeds the choice of letter, so the exact value is pinned: a different hash could
    // silently change which letter a given day shows.
    EXPECT_EQ(LetterOfTheDayService::authorSeed(QStringLiteral("a")), 0x640C292C);

    const QDate start(2026, 5, 4);
    // Noon keeps the moment well away from midnight, so it falls clearly on the intended date.
    const auto at = [&start](int days) { return QDateTime(start.addDays(days), QTime(12, 0)); };
    // One author: the author every day, each letter once in every run of three days.
    const QList<Letter> single = {letterNamed(QStringLiteral("l3"), QStringLiteral("a")), letterNamed(QStringLiteral("l1"), QStringLiteral("a")),
        letterNamed(QStringLiteral("l2"), QStringLiteral("a"))};
    const qint64 first = dailyRotationDayIndex(start);
    // Steps back to a multiple of three, where a run of three days begins. If the first index were
    // 20, the runs would start at 18, 21 and 24. Starting at 20 itself would straddle two runs and
    // could see a letter twice.
    for (qint64 block = first - first % 3; block < first + 6; block += 3) {
        QStringList seen;
        for (qint64 day = block; day < block + 3; ++day) {
            // The offset may be negative, because the aligned run can begin up to two days before
            // the start date.
            const int offset = int(day - first);
            const std::optional<Letter> picked = service.letterForDay(single, at(offset));
            ASSERT_TRUE(picked);
            seen << picked->id;
            // With a single author the day index itself is the step in the shuffle. The result
            // counts from zero, so index 0 means l1.
            const qint64 expected = shuffledIndexForStep(day, LetterOfTheDayService::authorSeed(QStringLiteral("a")) ^ 0x574F524B, 3);
            EXPECT_EQ(picked->id, QStringLiteral("l%1").arg(expected + 1));
        }
        // Sorted, because the order within a run is shuffled and only completeness is checked
        // here.
        seen.sort();
        EXPECT_EQ(seen, QStringList({QStringLiteral("l1"), QStringLiteral("l2"), QStringLiteral("l3")}));
    }

    // Two authors: each gets one of every two days; the order of the list does not matter.
    QList<Letter> two = single;
    // The second author has one letter against three, yet still gets every other day: turns go by
    // author, not by number of letters.
    two.append(letterNamed(QStringLiteral("m1"), QStringLiteral("b")));
    QList<Letter> reversed(two.rbegin(), two.rend());
    for (int day = 0; day < 4; day += 2) {
        QStringList authors;
        for (int d = day; d < day + 2; ++d) {
            // Taking off the remainder aligns the pairs to even day indexes. For an odd index such
            // as 21, the offsets -1 and 0 give the days 20 and 21, one pair.
            const std::optional<Letter> picked = service.letterForDay(two, at(d - int(first % 2)));
            authors << picked->author;
            EXPECT_EQ(service.letterForDay(reversed, at(d - int(first % 2)))->id, picked->id);
        }
        authors.sort();
        EXPECT_EQ(authors, QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    }
    // Without a day the service falls back on its clock, so the clock is set to the same moment
    // that is passed explicitly.
    clock.setNow(at(0));
    EXPECT_EQ(service.letterForDay(single)->id, service.letterForDay(single, at(0))->id);
}

} // namespace
