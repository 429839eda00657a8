// The hymn libraries: the installed one from hymnal files and downloaded hymns with the
// catalogue's recordings over them, the catalogue one, the passage lookups through the
// scripture index, the hymn of the day and the picture addresses.

#include "services/hymns/hymn_data_service.h"

#include "services/hymns/downloaded_hymns_store.h"
#include "services/hymns/hymn_media.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/preferences/preference_store.h"

#include "backend_test_fixture.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QUrl>

using TestSupport::runTask;

namespace {

// Each test gets a service over an in-memory preference store, with the emulator as its backend.
// The helpers build further services over the same stores, so a test can ask again with nothing
// kept from earlier loads.
class HymnDataTest : public BackendTest
{
protected:
    HymnDataTest()
        : storage(HymnStorageDeps{&prefs, nullptr, nullptr})
        , downloads(&prefs)
    {
        signInAsServiceClient();
        data = makeData(client.get());
    }

    // A null backend stands for an app with none configured. Every service made here shares the
    // fixture's storage and downloads, so a change made through either is seen by all of them.
    std::unique_ptr<HymnDataService> makeData(SupabaseClient *backend)
    {
        return std::make_unique<HymnDataService>(HymnDataDeps{BackendReader{backend, &scheduler}, &storage, &downloads});
    }

    // Writes the hymnal's rows to disk and then records it in the manifest, in that order, because
    // the entry points at the file. The id also serves as folder name and short code.
    void installHymnal(const QString &id, const QString &name, const Json &rows)
    {
        const QString folder = paths.root() + QStringLiteral("/documents/hymnals/") + id;
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/index.compact.json"));
        // A fatal assertion leaves only this helper, not the calling test, which then goes on
        // without the hymnal installed.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(toJsonBytes(Json{{"hymns", rows}}));
        // Closing flushes the buffered rows, so whoever opens the path in the manifest entry finds
        // the whole file.
        file.close();
        HymnalManifestEntry entry;
        entry.id = id;
        entry.name = name;
        entry.shortCode = id;
        entry.dataPath = file.fileName();
        // The same time for each hymnal, so the order the tests see cannot come from when a hymnal
        // was installed.
        entry.installedAt = 1;
        runTask(storage.install(entry));
    }

    int restRequests() const { return emulator.requestCount(QString(), QStringLiteral("/rest/v1/")); }
    int catalogReads() const { return emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/rest/v1/hymn_catalog")); }

    // Members are built in this order and destroyed in reverse. The stores keep a pointer to the
    // preferences and the service keeps pointers to both stores, so each must be declared after
    // what it points at.
    MemoryPreferenceStore prefs;
    HymnStorageService storage;
    DownloadedHymnsStore downloads;
    std::unique_ptr<HymnDataService> data;
};

// Keeps the list's order, so comparing the result checks the sequence as well as which hymns are
// present.
QStringList hymnDataIds(const QList<Hymn> &hymns)
{
    QStringList ids;
    for (const Hymn &hymn : hymns) {
        ids << hymn.id;
    }
    return ids;
}

TEST_F(HymnDataTest, NothingInstalledIsTheEmptyLibraryWithoutARequest)
{
    // Drops what the fixture's setup may have sent, so the count covers the load alone.
    emulator.clearRequestLog();
    const HymnLibrary library = runTask(data->load());
    EXPECT_EQ(library, HymnLibrary());
    EXPECT_EQ(restRequests(), 0);
}

TEST_F(HymnDataTest, HymnalsAndDownloadsMakeOneLibraryWithCurrentRecordings)
{
    // Installed before "First" although it sorts after it, so the expected order can only come
    // from the names. Both hymnals hold "shared", which must become one hymn with two appearances.
    installHymnal(QStringLiteral("b"), QStringLiteral("Second"),
        Json::parse(R"([{"id":"shared","title":"Later row","hymnal_short_code":"b","hymnal_name":"Second"},
                        {"id":"kept","title":"Kept","hymnal_short_code":"b","audio_url_organ":"https://old/organ.mp3"}])"));
    installHymnal(QStringLiteral("a"), QStringLiteral("First"),
        Json::parse(R"([{"id":"shared","title":"Earlier row","hymnal_short_code":"a","hymnal_name":"First"}])"));
    // This hymn is also in an installed hymnal, so the download adds neither a second hymn nor an
    // appearance, and its title is not used.
    runTask(downloads.put(Json::parse(R"({"id":"kept","title":"From downloads","downloaded_at_ms":3})")));
    runTask(downloads.put(Json::parse(
        R"({"id":"organ","title":"Organ only","instruments":{"Organ":"/d/organ.mp3"},"traditions":["reformed"],"downloaded_at_ms":2})")));
    // A recording under a label that is neither piano nor organ, and no title. Its earlier time
    // places it behind "organ".
    runTask(downloads.put(Json::parse(R"({"id":"horn","instruments":{"Horn":"/d/horn.mp3"},"downloaded_at_ms":1})")));
    // The catalogue only lends addresses to hymns already in the library: "silent" is in no hymnal
    // and no download, so it must not turn up below.
    emulator.seed(QStringLiteral("hymn_catalog"),
        Json::parse(R"([{"id":"kept","audio_url_piano":"https://cdn/piano.mp3"},{"id":"organ","audio_url_piano":"https://cdn/o-piano.mp3"},
                        {"id":"silent","title":"No recordings"}])"));

    const HymnLibrary library = runTask(data->load());
    // Hymnals in manifest order (by name), then downloads not in any, newest first.
    EXPECT_EQ(hymnDataIds(library.hymns),
        QStringList({QStringLiteral("shared"), QStringLiteral("kept"), QStringLiteral("organ"), QStringLiteral("horn")}));
    // A repeated id keeps the place of its first row but takes its content from the later one:
    // "shared" stays at index 0 through hymnal a, while its title comes from hymnal b.
    EXPECT_EQ(library.hymns[0].title, QStringLiteral("Later row"));
    EXPECT_EQ(library.hymns[1].title, QStringLiteral("Kept"));
    // Two for "shared" (a, then b), one for "kept" and one for each of the two remaining
    // downloads: 2 + 1 + 2 = 5.
    ASSERT_EQ(library.appearances.size(), 5);
    EXPECT_EQ(library.appearances[0].hymnalShortCode, QStringLiteral("a"));
    EXPECT_EQ(library.appearances[1].hymnalShortCode, QStringLiteral("b"));
    // Only the piano address came from the catalogue.
    EXPECT_EQ(library.appearances[2].audioUrlPiano, QStringLiteral("https://cdn/piano.mp3"));
    // The catalogue row has no organ column, and an absent address leaves the installed one in
    // place.
    EXPECT_EQ(library.appearances[2].audioUrlOrgan, QStringLiteral("https://old/organ.mp3"));
    const HymnalAppearance &organ = library.appearances[3];
    EXPECT_EQ(organ.hymnalShortCode, QStringLiteral("downloads"));
    EXPECT_EQ(organ.audioUrlPiano, QStringLiteral("https://cdn/o-piano.mp3")) << "the catalogue's over the local file";
    // Downloads store plain paths, while appearances carry addresses, so a local file is given as
    // a file URL.
    EXPECT_EQ(organ.audioUrlOrgan, QUrl::fromLocalFile(QStringLiteral("/d/organ.mp3")).toString());
    // With no piano recording of its own, the hymn's other instrument fills the piano slot, so
    // there is still something to play.
    EXPECT_EQ(library.appearances[4].audioUrlPiano, QUrl::fromLocalFile(QStringLiteral("/d/horn.mp3")).toString());
    EXPECT_FALSE(library.appearances[4].audioUrlOrgan);
    // Hymnals a and b, then one extra source that gathers the downloads. Its tradition comes from
    // the downloaded hymn that has one.
    ASSERT_EQ(library.hymnalSources.size(), 3);
    EXPECT_EQ(library.hymnalSources[2].name, QStringLiteral("Downloaded Hymns"));
    EXPECT_EQ(library.hymnalSources[2].tradition, QStringLiteral("reformed"));

    // Kept until hymn storage or the downloads change.
    emulator.clearRequestLog();
    EXPECT_EQ(runTask(data->load()), library);
    EXPECT_EQ(catalogReads(), 0);
    // Removing a download must discard the kept library: the four hymns become three. The
    // uninstall below does the same through hymn storage, after which b is the first source.
    runTask(downloads.remove(QStringLiteral("horn")));
    EXPECT_EQ(runTask(data->load()).hymns.size(), 3);
    runTask(storage.uninstall(QStringLiteral("a")));
    EXPECT_EQ(runTask(data->load()).hymnalSources[0].id, QStringLiteral("b"));
}

TEST_F(HymnDataTest, TheCatalogueLibraryIsTheApprovedVisibleRowsForTheRun)
{
    // One row for each reason to be left out: h2 is approved but names no hymnal, and h3 names one
    // but is a draft. Only h1 meets both conditions.
    emulator.seed(QStringLiteral("hymn_catalog"), Json::parse(R"([
        {"id":"h1","title":"One","hymnal_short_code":"oh","hymnal_name":"Open","score_svg_url":"https://cdn/1.svg","status":"approved"},
        {"id":"h2","title":"No hymnal","status":"approved"},
        {"id":"h3","title":"Draft","hymnal_short_code":"oh","status":"draft"}])"));
    const HymnLibrary catalogue = runTask(data->loadCatalog());
    EXPECT_EQ(hymnDataIds(catalogue.hymns), QStringList{QStringLiteral("h1")});
    emulator.clearRequestLog();
    EXPECT_EQ(runTask(data->loadCatalog()), catalogue);
    EXPECT_EQ(catalogReads(), 0);

    // Unreachable or unconfigured: the installed library, nothing kept.
    installHymnal(QStringLiteral("local"), QStringLiteral("Local"), Json::parse(R"([{"id":"l1","hymnal_short_code":"local"}])"));
    // The failure is tried on a new service, because the first one already holds the catalogue and
    // would answer without a read.
    emulator.injectFault(Json::parse(R"({"match":{"path_re":"hymn_catalog"},"action":{"type":"status","status":500}})"));
    auto fresh = makeData(client.get());
    EXPECT_EQ(hymnDataIds(runTask(fresh->loadCatalog()).hymns), QStringList{QStringLiteral("l1")});
    emulator.clearFaults();
    // The same service now returns the catalogue, which shows that the fallback was not stored as
    // its answer. Keeping it would hide the catalogue until the app restarts.
    EXPECT_EQ(hymnDataIds(runTask(fresh->loadCatalog()).hymns), QStringList{QStringLiteral("h1")});
    // The shared client is cleared as well as the one handed in, so neither can supply a backend.
    SupabaseService::instance().setClientForTesting(nullptr);
    EXPECT_EQ(hymnDataIds(runTask(makeData(nullptr)->loadCatalog()).hymns), QStringList{QStringLiteral("l1")});
}

TEST_F(HymnDataTest, PassageLookupsReadTheScriptureIndex)
{
    // A lookup returns catalogue hymns, so each indexed id needs an approved row with a hymnal, or
    // it would be missing for the wrong reason.
    Json catalogRows = Json::array();
    for (const char *id : {"a", "b", "c", "d", "e"}) {
        catalogRows.push_back(Json{{"id", id}, {"hymnal_short_code", "oh"}, {"status", "approved"}});
    }
    emulator.seed(QStringLiteral("hymn_catalog"), catalogRows);
    // The shapes a reference can take: one verse (a), a whole chapter (b), whole chapters (c, e)
    // and a range from 4:2 to 9:5 (d). The last row spells the book in capitals and must not
    // match, or e would appear for chapter 3.
    emulator.seed(QStringLiteral("hymn_scripture_index"), Json::parse(R"([
        {"id":"1","hymn_id":"a","book_id":"john","chapter_start":3,"verse_start":16},
        {"id":"2","hymn_id":"b","book_id":"john","chapter_start":3},
        {"id":"3","hymn_id":"c","book_id":"john","chapter_start":1,"chapter_end":2},
        {"id":"4","hymn_id":"d","book_id":"john","chapter_start":4,"chapter_end":9,"verse_start":2,"verse_end":5},
        {"id":"5","hymn_id":"e","book_id":"john","chapter_start":5,"chapter_end":6},
        {"id":"6","hymn_id":"e","book_id":"JOHN","chapter_start":3}])"));
    struct Case
    {
        int chapter;
        int verse;
        QStringList ids;
    };
    // Verse bounds count only in the first and last chapter of a range. For d, 4:1 falls one verse
    // before the start and 9:6 one after the end, yet 6:40 is inside although 40 is greater than
    // 5.
    for (const Case &c : {Case{3, 16, {"a", "b"}}, Case{3, 17, {"b"}}, Case{4, 1, {}}, Case{6, 40, {"d", "e"}}, Case{9, 6, {}}}) {
        EXPECT_EQ(hymnDataIds(runTask(data->catalogHymnsForVerse(QStringLiteral("john"), c.chapter, c.verse))), c.ids)
            << c.chapter << ":" << c.verse;
    }
    // A reference matches when it overlaps the asked chapters at either edge: c ends at 2 and d
    // starts at 4, while e starts at 5 and stays out. The verses play no part here.
    EXPECT_EQ(hymnDataIds(runTask(data->catalogHymnsForChapters(QStringLiteral("john"), 2, 4))),
        QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    EXPECT_TRUE(runTask(data->catalogHymnsForChapters(QStringLiteral("john"), 10, 12)).isEmpty());

    // The same verse gave a and b above, so an empty result shows that the index is read again and
    // that a failed read means no hymns, not an error.
    emulator.injectFault(Json::parse(R"({"match":{"path_re":"hymn_scripture_index"},"action":{"type":"status","status":500}})"));
    EXPECT_TRUE(runTask(data->catalogHymnsForVerse(QStringLiteral("john"), 3, 16)).isEmpty());
}

// The position is (year * 372 + month * 31 + day) modulo the list's length, counted in the list
// sorted by id. Treating every month as 31 days long makes the step uneven where a shorter month
// ends.
TEST(HymnOfTheDay, WalksTheListSortedByIdOneStepADay)
{
    QList<Hymn> hymns;
    for (const char *id : {"d", "a", "e", "c", "b", "f", "g"}) {
        Hymn hymn;
        hymn.id = QString::fromLatin1(id);
        hymns.append(hymn);
    }
    QList<Hymn> reversed(hymns.rbegin(), hymns.rend());
    const HymnOfTheDayService service;
    // Dereferences the result, so the list must not be empty. Noon keeps the time well away from
    // either edge of the day.
    const auto at = [&](const QList<Hymn> &list, int year, int month, int day) {
        return service.hymnForDay(list, QDateTime(QDate(year, month, day), QTime(12, 0), Qt::LocalTime))->id;
    };
    const QString sorted = QStringLiteral("abcdefg");
    const auto position = [&](const QString &id) { return sorted.indexOf(id); };
    EXPECT_EQ(at(hymns, 2027, 2, 28), at(reversed, 2027, 2, 28));
    EXPECT_EQ((position(at(hymns, 2027, 2, 11)) + 1) % 7, position(at(hymns, 2027, 2, 12)));
    // February 28 counts as 2 * 31 + 28 = 90 and March 1 as 3 * 31 + 1 = 94, so the walk moves
    // four places overnight.
    EXPECT_EQ((position(at(hymns, 2027, 2, 28)) + 4) % 7, position(at(hymns, 2027, 3, 1)));
    // 2027 * 372 + 90 = 754134, which leaves 3 when divided by 7, so the hymn is "d".
    EXPECT_EQ(position(at(hymns, 2027, 2, 28)), (2027 * 372 + 2 * 31 + 28) % 7);
    EXPECT_FALSE(service.hymnForDay({}));
    // With one hymn any day leaves remainder 0, so the result holds whatever the current date is.
    EXPECT_EQ(service.hymnForDay({hymns[0]})->id, QStringLiteral("d"));
}

TEST(HymnMedia, PicturesFollowTraditionsAndAuthors)
{
    const QString base = hymnPublicStorageBase();
    EXPECT_TRUE(base.endsWith(QLatin1String("/storage/v1/object/public")));
    const QString wideLutheran = base + QStringLiteral("/hymnal-covers/traditions/lutheran-wide.jpg");
    // The first tradition has no picture and is passed over instead of ending the search. The
    // second matches despite its capital letter.
    EXPECT_EQ(hymnBackgroundUrl(std::nullopt, {QStringLiteral("baptist"), QStringLiteral("Lutheran")}), wideLutheran);
    EXPECT_EQ(hymnBackgroundUrl(std::nullopt, {QStringLiteral("African American")}),
        base + QStringLiteral("/hymnal-covers/traditions/african-american-wide.jpg"));
    // A run of other characters becomes a single hyphen, and one at the end is kept, not trimmed.
    EXPECT_EQ(hymnTraditionSlug(QStringLiteral("African  American!")), QStringLiteral("african-american-"));
    EXPECT_FALSE(hymnBackgroundUrl(std::nullopt, {QStringLiteral("baptist")}));

    const QString watts = base + QStringLiteral("/commentaries/portraits/isaac-watts-128.jpg");
    EXPECT_EQ(authorPortraitUrl(QStringLiteral("Watts, Isaac (1674-1748)")), watts);
    // Two fragments: the table's first entry wins.
    EXPECT_EQ(authorPortraitUrl(QStringLiteral("Charles Wesley and Isaac Watts")),
        base + QStringLiteral("/commentaries/portraits/charles-wesley-128.jpg"));
    EXPECT_FALSE(authorPortraitUrl(QString()));
    EXPECT_FALSE(authorPortraitUrl(QStringLiteral("Anonymous")));
    // The two functions rank their sources differently: the picture prefers the author's portrait,
    // the background prefers the tradition and falls back to the portrait when there is none. The
    // picture also uses the tradition's narrow file, not the "-wide" one.
    EXPECT_EQ(hymnPictureUrl(QStringLiteral("Isaac Watts"), {QStringLiteral("lutheran")}), watts);
    EXPECT_EQ(hymnBackgroundUrl(QStringLiteral("Isaac Watts"), {QStringLiteral("lutheran")}), wideLutheran);
    EXPECT_EQ(hymnPictureUrl(std::nullopt, {QStringLiteral("Reformed")}), base + QStringLiteral("/hymnal-covers/traditions/reformed.jpg"));
    EXPECT_EQ(hymnBackgroundUrl(QStringLiteral("Isaac Watts"), {}), watts);
}

TEST_F(HymnDataTest, TheOverlayKeepsAppearancesItDoesNotChange)
{
    const HymnLibrary library
        = HymnLibrary::fromRows({Json::parse(R"({"id":"kept","hymnal_short_code":"oh","audio_url_piano":"https://cdn/piano.mp3"})")});
    emulator.seed(QStringLiteral("hymn_catalog"), Json::parse(R"([{"id":"kept","audio_url_piano":"https://cdn/piano.mp3"}])"));
    const HymnLibrary same = runTask(applyAudioOverlay(library, BackendReader{client.get(), &scheduler}));
    // Tests for the same underlying list, not just equal contents: when no address differs, the
    // overlay must hand back the appearances without copying them.
    EXPECT_TRUE(same.appearances.isSharedWith(library.appearances));
    emulator.clearTable(QStringLiteral("hymn_catalog"));
    // This row has a different recording and no piano address, so the overlay must add the one and
    // keep the other.
    emulator.seed(QStringLiteral("hymn_catalog"), Json::parse(R"([{"id":"kept","audio_url":"https://cdn/choir.mp3"}])"));
    const HymnLibrary changed = runTask(applyAudioOverlay(library, BackendReader{client.get(), &scheduler}));
    EXPECT_EQ(changed.appearances[0].audioUrl, QStringLiteral("https://cdn/choir.mp3"));
    EXPECT_EQ(changed.appearances[0].audioUrlPiano, QStringLiteral("https://cdn/piano.mp3"));
    // A slow answer leaves the library as it was.
    emulator.injectFault(Json::parse(R"({"match":{"path_re":"hymn_catalog"},"action":{"type":"hang"}})"));
    // Started without waiting, because the hanging request would block. Moving the test scheduler
    // six seconds on passes the overlay's time limit, and the task then finishes with the library
    // it was given.
    auto running = TestSupport::start(applyAudioOverlay(library, BackendReader{client.get(), &scheduler}));
    scheduler.advance(std::chrono::seconds(6));
    EXPECT_TRUE(TestSupport::resultOf(running).appearances.isSharedWith(library.appearances));
}

} // namespace
