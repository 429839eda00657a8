// The Open Hymnal as the build generates it for the local backend: one hymnal file of the
// hymns with their passages, its catalogue row, the scripture index read through the
// application's reference parser, and an install from the emulator as a new user makes
// it, with the hymn of the day picked from it.

#include "openhymnal_hymnal.h"

#include "models/hymns/hymn_library.h"
#include "models/hymns/hymn_row.h"
#include "services/bible/bible_reference_parser.h"
#include "services/connectivity/connectivity_service.h"
#include "services/hymns/downloaded_hymns_store.h"
#include "services/hymns/hymn_collection_catalog_service.h"
#include "services/hymns/hymn_data_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/preferences/preference_store.h"

#include "backend_test_fixture.h"
#include "test_support.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace {

QString generatedHymnalRoot()
{
    return TestSupport::generatedAssetRoot();
}

// Throws with the path in the message when a file cannot be opened, so a missing file is reported
// as such and not as a parse error on empty bytes.
QByteArray generatedHymnalRead(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    return file.readAll();
}

// The tests on generated data ask this first and skip when it is false, because the reads after it
// would throw.
bool generatedHymnalPresent()
{
    return QFile::exists(generatedHymnalRoot() + QStringLiteral("/packs/hymnals/openhymnal/index.compact.json"));
}

// Parsed once and shared. The addresses in it still hold the {{EMU_BASE_URL}} token, so the
// install test reads the file again and replaces the token itself.
const Json &generatedHymnalSeed()
{
    static const Json seed = parseJsonObject(generatedHymnalRead(generatedHymnalRoot() + QStringLiteral("/seed/hymn_catalog.json")));
    return seed;
}

QStringList generatedHymnalTitles(const QList<Hymn> &hymns)
{
    QStringList titles;
    for (const Hymn &hymn : hymns) {
        titles << hymn.title;
    }
    return titles;
}

} // namespace

TEST(OpenHymnalHymnal, ReadsTheSourcesScriptureFields)
{
    // The field is read from left to right with the book carried along: "31:3" has none and takes
    // Psalms from the part before it. The doubled backslash puts a written-out backslash and n
    // into the text, not a line break, and the trailing comma must add no reference.
    const OpenHymnalHymnal::ScriptureReading reading
        = OpenHymnalHymnal::readScripture(QStringLiteral("Ps 23:1-3, 31:3, Jn 16:13,\\nIs 53:5, Ps 148, Jude 24, Ps 5:12b, 7, Gen 1-2, "));
    // A lone verse has a null end and a whole chapter such as Psalm 148 a null start as well. Jude
    // has one chapter, so "Jude 24" is read as verse 24 of chapter 1.
    EXPECT_EQ(reading.refs, Json::parse(R"([
        {"book_id":"psalms","chapter_start":23,"verse_start":1,"chapter_end":null,"verse_end":3},
        {"book_id":"psalms","chapter_start":31,"verse_start":3,"chapter_end":null,"verse_end":null},
        {"book_id":"john","chapter_start":16,"verse_start":13,"chapter_end":null,"verse_end":null},
        {"book_id":"isaiah","chapter_start":53,"verse_start":5,"chapter_end":null,"verse_end":null},
        {"book_id":"psalms","chapter_start":148,"verse_start":null,"chapter_end":null,"verse_end":null},
        {"book_id":"jude","chapter_start":1,"verse_start":24,"chapter_end":null,"verse_end":null}])"));
    // Parts that cannot be read are kept as written and not guessed at. The "7" after "Ps 5:12b"
    // is unread too: it gets neither the book nor the chapter of the part that failed.
    EXPECT_EQ(reading.unread, QStringList({QStringLiteral("Ps 5:12b"), QStringLiteral("7"), QStringLiteral("Gen 1-2")}));
    // The braces mark a topic's ends, so the comma inside the second one does not split it, and
    // the HTML entity is decoded to a plain ampersand.
    EXPECT_EQ(OpenHymnalHymnal::readTopics(QStringLiteral("{Assurance}, {God, Majesty &amp; Power of}")),
        QStringList({QStringLiteral("Assurance"), QStringLiteral("God, Majesty & Power of")}));
    EXPECT_EQ(OpenHymnalHymnal::tuneShortCode(QStringLiteral("St. Anne (Croft)")), QStringLiteral("st_anne_croft"));
}

TEST(GeneratedHymnal, TheHymnalFileSetsPassagesOnRealData)
{
    if (!generatedHymnalPresent()) {
        GTEST_SKIP() << "no hymnal generated (the shared data hymns_openhymnal is absent)";
    }
    const Json file
        = parseJsonObject(generatedHymnalRead(generatedHymnalRoot() + QStringLiteral("/packs/hymnals/openhymnal/index.compact.json")));
    // The file goes through the application's own row reader and library builder, so the counts
    // below are of what the app would hold and not of the raw JSON.
    const HymnLibrary library = HymnLibrary::fromRows(hymnRowsOfHymnalFile(file));
    EXPECT_EQ(library.hymns.size(), 305);
    ASSERT_EQ(library.hymnalSources.size(), 1);
    EXPECT_EQ(library.hymnalSources[0].name, QStringLiteral("Open Hymnal"));

    const Json &tables = generatedHymnalSeed()["tables"];
    ASSERT_EQ(tables["hymnal_catalog"].size(), 1u);
    const HymnalCatalogEntry entry = HymnalCatalogEntry::fromJson(tables["hymnal_catalog"][0]);
    EXPECT_EQ(entry.id, QStringLiteral("openhymnal"));
    EXPECT_EQ(entry.hymnCount, 305);
    // The size in the catalogue must be the file's exact length in bytes, so a file rewritten
    // without its catalogue row fails here.
    EXPECT_EQ(
        entry.fileSizeBytes, QFileInfo(generatedHymnalRoot() + QStringLiteral("/packs/hymnals/openhymnal/index.compact.json")).size());
    // The index table and the rows' own lists are the same references.
    EXPECT_EQ(tables["hymn_scripture_index"].size(), size_t(library.scriptureRefs.size()));
    const Json manifest
        = parseJsonObject(generatedHymnalRead(generatedHymnalRoot() + QStringLiteral("/assets/hymns/generated-manifest.json")));
    EXPECT_EQ(manifest["scripture"]["hymnsWithField"], 304);
    EXPECT_EQ(manifest["scripture"]["references"], tables["hymn_scripture_index"].size());
    // The parser's own book list is the measure: a reference with a book id it does not know fails
    // below, named by that id.
    QSet<QString> books;
    for (const BibleBookMeta &book : BibleReferenceParser::bookList()) {
        books.insert(book.id);
    }
    for (const HymnScriptureRef &ref : library.scriptureRefs) {
        EXPECT_TRUE(books.contains(ref.bookId)) << ss(ref.bookId);
    }

    QList<Hymn> psalm23;
    QList<Hymn> psalm148;
    // A hymn can have several references that cover Psalm 23:1, so its id is noted to list it
    // once. The Psalm 148 list has no such check, as it is only tested for being non-empty and
    // printed.
    QSet<QString> seen;
    for (const HymnScriptureRef &ref : library.scriptureRefs) {
        for (const Hymn &hymn : library.hymns) {
            if (hymn.id != ref.hymnId) {
                continue;
            }
            if (ref.covers(QStringLiteral("psalms"), 23, 1) && !seen.contains(QStringLiteral("23 ") + hymn.id)) {
                psalm23.append(hymn);
                seen.insert(QStringLiteral("23 ") + hymn.id);
            }
            // An absent verse start marks a reference to the whole chapter; hymns that cite single
            // verses of Psalm 148 are not collected here.
            if (ref.bookId == QLatin1String("psalms") && ref.chapterStart == 148 && !ref.verseStart) {
                psalm148.append(hymn);
            }
        }
    }
    EXPECT_TRUE(generatedHymnalTitles(psalm23).contains(QStringLiteral("He Leadeth Me"))) << ss(generatedHymnalTitles(psalm23).join(", "));
    EXPECT_FALSE(psalm148.isEmpty());
    std::cout << "[generated hymnal] " << tables["hymn_scripture_index"].size() << " index rows, " << manifest["scripture"]["unread"].size()
              << " parts unread; Psalm 23:1: " << ss(generatedHymnalTitles(psalm23).join(", "))
              << "; Psalm 148 whole: " << ss(generatedHymnalTitles(psalm148).join(", ")) << std::endl;
}

class GeneratedHymnalInstall : public BackendTest
{ };

TEST_F(GeneratedHymnalInstall, ANewUserInstallsTheOpenHymnalAndGetsAHymnOfTheDay)
{
    if (!generatedHymnalPresent()) {
        GTEST_SKIP() << "no hymnal generated";
    }
    // A fixed clock makes the day's pick repeatable. Noon also leaves room to advance by a minute
    // later on without crossing into another day.
    clock.setNow(QDateTime(QDate(2026, 12, 18), QTime(12, 0), Qt::LocalTime));
    signInAsServiceClient();
    QByteArray seed = generatedHymnalRead(generatedHymnalRoot() + QStringLiteral("/seed/hymn_catalog.json"));
    // The token is replaced in the raw bytes before parsing, so an address in any table points at
    // the emulator running for this test.
    seed.replace("{{EMU_BASE_URL}}", emulator.baseUrl().toUtf8());
    const Json tables = parseJsonObject(seed)["tables"];
    for (const auto &[table, rows] : tables.items()) {
        emulator.seed(qs(table), rows);
    }
    // The download needs the file in the emulator's storage as well as its row in the catalogue,
    // so the same bytes the build wrote are put there.
    emulator.putObject(QStringLiteral("hymnals"), QStringLiteral("openhymnal/index.compact.json"),
        generatedHymnalRead(generatedHymnalRoot() + QStringLiteral("/packs/hymnals/openhymnal/index.compact.json")));

    MemoryPreferenceStore prefs;
    auto *source = new FakeConnectivitySource();
    source->setKinds(QList<ConnectionKind>{ConnectionKind::none}); // scores are another test's
    ConnectivityService connectivity(source);
    const BackendReader backend{client.get(), &scheduler};
    // The preference store is shared by the services of this test. It is what lives on across the
    // restart further down, where new service objects are made over it.
    HymnStorageService storage(HymnStorageDeps{&prefs, nullptr, nullptr});
    HymnCollectionCatalogService catalog(HymnCollectionCatalogDeps{backend, &storage, &connectivity, &prefs, &clock, {}});
    const QList<HymnalCatalogEntry> entries = TestSupport::runTask(catalog.fetchCatalog());
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].name, QStringLiteral("Open Hymnal"));
    TestSupport::runTask(catalog.downloadAndInstall(entries[0]));

    DownloadedHymnsStore downloads(&prefs);
    HymnDataService data(HymnDataDeps{backend, &storage, &downloads});
    const HymnLibrary library = TestSupport::runTask(data.load());
    ASSERT_EQ(library.hymns.size(), 305);
    const QDateTime today = clock.now();
    const std::optional<Hymn> pick = HymnOfTheDayService(&clock).hymnForDay(library.hymns);
    ASSERT_TRUE(pick);

    // After a restart the same day: the manifest read again, the same hymn.
    HymnStorageService restarted(HymnStorageDeps{&prefs, nullptr, nullptr});
    TestSupport::runTask(restarted.initialize());
    DownloadedHymnsStore downloadsAgain(&prefs);
    HymnDataService again(HymnDataDeps{backend, &restarted, &downloadsAgain});
    clock.advance(std::chrono::minutes(1));
    const std::optional<Hymn> later = HymnOfTheDayService(&clock).hymnForDay(TestSupport::runTask(again.load()).hymns);
    ASSERT_TRUE(later);
    // Compared by id, so the hymn must be the same although it comes from a separately loaded
    // list.
    EXPECT_EQ(later->id, pick->id);
    std::cout << "[generated hymnal] hymn of the day " << ss(today.date().toString(Qt::ISODate)) << ": " << ss(pick->title) << std::endl;

    // Psalm 23:1 and the whole of Psalm 148 through the backend's index.
    EXPECT_TRUE(generatedHymnalTitles(TestSupport::runTask(data.catalogHymnsForVerse(QStringLiteral("psalms"), 23, 1)))
                    .contains(QStringLiteral("He Leadeth Me")));
    // First and last chapter are the same, which makes the range the one chapter 148.
    EXPECT_FALSE(TestSupport::runTask(data.catalogHymnsForChapters(QStringLiteral("psalms"), 148, 148)).isEmpty());
}
