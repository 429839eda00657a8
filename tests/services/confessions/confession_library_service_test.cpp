// The confession library: which documents it lists and in what order (catalogue, installs,
// built-in table, council documents never, built-in rows without a text left out),
// previews of catalogue documents not loaded yet, and the finders of the sections whose
// proofs cite a verse (through the hosted proof index or by reading the documents) or a
// chapter.

#include "services/confessions/confession_library_service.h"

#include "services/assets/asset_source.h"
#include "services/confessions/confession_catalog_service.h"
#include "services/confessions/confession_storage_service.h"
#include "services/preferences/preference_store.h"
#include "utils/file_writes.h"
#include "utils/log.h"

#include "backend_test_fixture.h"
#include "offline_confession_library.h"
#include "test_support.h"

#include <QDir>

using TestSupport::runTask;

namespace {

// A proof of the book: whole chapters from `chapter` to `chapterEnd`, or `verse` of `chapter`.
Json libraryProof(const char *bookId, int chapter, std::optional<int> chapterEnd, std::optional<int> verse)
{
    // An absent chapter end or verse is written as an explicit null, so the key is always there
    // for the reader. The citation names only the starting chapter: a proof of romans 7 to 8 is
    // cited as "romans 7".
    return Json{{"bookId", bookId}, {"chapterStart", chapter}, {"chapterEnd", chapterEnd ? Json(*chapterEnd) : Json(nullptr)},
        {"verseStart", verse ? Json(*verse) : Json(nullptr)}, {"citation", std::string(bookId) + " " + std::to_string(chapter)}};
}

// One chapter of sections, each with its proofs.
QByteArray libraryDocumentBytes(const QString &id, const std::vector<std::pair<const char *, Json>> &sections)
{
    // Starts as an array, not as a default value, so that a document without sections still has
    // "sections": [] and not null.
    Json list = Json::array();
    for (const auto &[sectionId, proofs] : sections) {
        list.push_back(Json{{"id", sectionId}, {"text", std::string("text of ") + sectionId}, {"proofTexts", proofs}});
    }
    // The title in the file, "Title of <id>", differs from the one catalogueRow gives, "Catalogue
    // title of <id>", so a test can tell whether metadata came from the document or from its row.
    // There is one chapter even when the section list is empty, which lets the tests take an empty
    // chapter list to mean "not loaded".
    return toJsonBytes(
        Json{{"meta", {{"id", ss(id)}, {"title", ss("Title of " + id)}}}, {"chapters", Json::array({Json{{"number", 1}, {"sections", list}}})}});
}

// Keeps the order of the list, so a comparison with the result checks the order and the absence of
// duplicates as well as the membership.
QStringList libraryIdsOf(const QList<ConfessionDocument> &documents)
{
    QStringList ids;
    for (const ConfessionDocument &document : documents) {
        ids << document.meta.id;
    }
    return ids;
}

// "document: section, section" per match, in order.
QStringList libraryMatchesOf(const QList<ConfessionDocumentMatch> &matches)
{
    QStringList lines;
    for (const ConfessionDocumentMatch &match : matches) {
        QStringList sections;
        for (const ConfessionSection &section : match.sections) {
            sections << section.id;
        }
        // A match without sections would show as "id: ", so it cannot be mistaken for a document
        // that did not match.
        lines << match.document.meta.id + QStringLiteral(": ") + sections.join(QStringLiteral(", "));
    }
    return lines;
}

// Wires one library to a catalogue read from the emulator, an install store and a fake asset
// source. The offline tests leave this library alone and build an OfflineConfessionLibrary over
// the same assets, which has an install store of its own.
class ConfessionLibraryTest : public BackendTest
{
protected:
    ConfessionLibraryTest()
    {
        // The client comes first because the catalogue's reader takes a plain pointer to it, just
        // as the library below takes plain pointers to the catalogue and the storage.
        client = makeClient(secrets);
        catalog = std::make_unique<ConfessionCatalogService>(ConfessionCatalogDeps{BackendReader{client.get(), &scheduler}});
        // The null stands where the storage tests pass their library sync, so installs made here
        // have nothing to be mirrored through.
        storage = std::make_unique<ConfessionStorageService>(ConfessionStorageDeps{&prefs, nullptr, &clock});
        library = std::make_unique<ConfessionLibraryService>(ConfessionLibraryDeps{catalog.get(), storage.get(), &assets, &prefs});
    }

    // The id must be one of the built-in table, because the looked-up entry is dereferenced
    // unchecked. The text goes to the path the table names: "nicene-creed" is stored as
    // assets/confessions/nicene_creed.json.
    void addBuiltIn(const QString &id, const std::vector<std::pair<const char *, Json>> &sections = {})
    {
        assets.add(ConfessionLibraryService::bundledEntryById(id)->assetPath, libraryDocumentBytes(id, sections));
    }

    // Takes the storage as an argument because the offline library has its own. The file is
    // written before the entry that points to it. The given title differs from the file's "Title
    // of <id>" and decides the place among the installs, which are listed by title.
    void install(ConfessionStorageService &into, const QString &id, const QString &title)
    {
        const QString folder = paths.root() + QStringLiteral("/installed/") + id;
        QDir().mkpath(folder);
        FileWrites::writeValidated(folder + QStringLiteral("/index.json"), libraryDocumentBytes(id, {}));
        ConfessionManifestEntry entry;
        entry.id = id;
        entry.title = title;
        entry.kind = QStringLiteral("confession");
        entry.dataPath = folder + QStringLiteral("/index.json");
        runTask(into.install(entry));
    }

    // Uploads the document as a side effect and returns only its row; the caller seeds the table.
    // The row repeats the built-in version where there is one (2 for westminster-confession) and
    // says 1 otherwise. The hosted copy has no sections unless they are passed, even if the
    // built-in text of the same id has some.
    Json catalogueRow(const QString &id, int sortOrder, const std::vector<std::pair<const char *, Json>> &hostedSections = {})
    {
        const QString path = id + QStringLiteral(".json");
        emulator.putObject(QStringLiteral("confessions"), path, libraryDocumentBytes(id, hostedSections));
        const std::optional<ConfessionLibraryEntry> builtIn = ConfessionLibraryService::bundledEntryById(id);
        return Json{{"id", ss(id)}, {"title", ss("Catalogue title of " + id)}, {"sort_order", sortOrder},
            {"version", builtIn ? builtIn->version : 1},
            {"data_url", ss(emulator.baseUrl() + QStringLiteral("/storage/v1/object/public/confessions/") + path)}};
    }

    FakeAssetSource assets;
    MemoryPreferenceStore prefs;
    // Declared after the assets and the preferences they point to, and with the library last.
    // Members are destroyed in reverse order, so the library goes before the services it borrows.
    std::unique_ptr<ConfessionCatalogService> catalog;
    std::unique_ptr<ConfessionStorageService> storage;
    std::unique_ptr<ConfessionLibraryService> library;
};

TEST(ConfessionLibraryTable, TwentyEightBuiltInDocumentsNamedAfterTheirIds)
{
    const QList<ConfessionLibraryEntry> &entries = ConfessionLibraryService::bundledEntries();
    ASSERT_EQ(entries.size(), 28);
    // The list size alone would not show a repeated id; a duplicate would leave this set smaller
    // than 28.
    QSet<QString> ids;
    for (const ConfessionLibraryEntry &entry : entries) {
        ids.insert(entry.id);
        // The id is copied first because replace changes the string in place. For
        // "westminster-confession" the expected path is
        // assets/confessions/westminster_confession.json.
        EXPECT_EQ(entry.assetPath, QStringLiteral("assets/confessions/") + QString(entry.id).replace('-', '_') + QStringLiteral(".json"));
        // Compares the optional itself with the entry, so an id that is not found fails the
        // expectation instead of being dereferenced.
        EXPECT_EQ(ConfessionLibraryService::bundledEntryById(entry.id), entry);
    }
    EXPECT_EQ(ids.size(), 28);
    // The positions matter because the library lists its built-in documents in table order; moving
    // a row changes what the listing tests below expect.
    EXPECT_EQ(entries[0].id, QStringLiteral("westminster-confession"));
    EXPECT_EQ(entries[0].version, 2);
    EXPECT_EQ(entries[5].id, QStringLiteral("athanasian-creed"));
    EXPECT_EQ(entries[7].id, QStringLiteral("luthers-small-catechism"));
    EXPECT_EQ(entries[7].kind, QStringLiteral("catechism"));
    EXPECT_EQ(entries[25].title, QStringLiteral("Sixty-Seven Articles"));
    EXPECT_EQ(entries[27].id, QStringLiteral("bcp-1662-collects"));
    EXPECT_FALSE(ConfessionLibraryService::bundledEntryById(QStringLiteral("nicaea-i-creed")));
    EXPECT_TRUE(ConfessionLibraryService::isCouncilDocument(QStringLiteral("nicaea-i-creed")));
    // Every text of the councils' pack is named by its council; the library's creeds are not.
    for (const char *id : {"ephesus-letter-of-the-synod-to-pope-celestine", "constantinople-iii-imperial-edict", "nicaea-ii-extracts-from-the-acts-session-1",
             "chalcedon-tome-of-st-leo", "nicaea-i-line-edition"}) {
        EXPECT_TRUE(ConfessionLibraryService::isCouncilDocument(QLatin1String(id))) << id;
    }
    // Near misses: a bare council name such as "nicaea", a numbered council that is not
    // recognised, and creeds whose names merely resemble a council's. A loose match on the
    // council's name would wrongly take them in and drop them from the library's lists.
    for (const char *id : {"nicene-creed", "chalcedonian-definition", "nicaea", "ephesus", "constantinople-iv-canons"}) {
        EXPECT_FALSE(ConfessionLibraryService::isCouncilDocument(QLatin1String(id))) << id;
    }
}

TEST_F(ConfessionLibraryTest, WithoutABackendTheLibraryIsTheInstallsThenTheBuiltInDocumentsThatHaveAText)
{
    // Added in another order than the table's, so the expected tail (shorter catechism, Nicene
    // Creed, collects) can only come from the table.
    for (const char *id : {"bcp-1662-collects", "nicene-creed", "westminster-shorter-catechism", "canons-of-dort"}) {
        addBuiltIn(QString::fromLatin1(id));
    }
    OfflineConfessionLibrary offline(assets);
    // The titles A, B and C set the order of the installs, so "zz-installed" comes first despite
    // its id. canons-of-dort is both installed and built in and must be listed once, as the
    // install. The council document is installed but must stay out of the lists.
    install(offline.storage, QStringLiteral("zz-installed"), QStringLiteral("A Catechism"));
    install(offline.storage, QStringLiteral("canons-of-dort"), QStringLiteral("B Canons"));
    install(offline.storage, QStringLiteral("nicaea-i-creed"), QStringLiteral("C Creed of Nicaea"));
    // Capturing starts after the installs, so the single line expected below comes from the
    // listing and not from the setup.
    LogCapture log;

    const QStringList expected{"zz-installed", "canons-of-dort", "westminster-shorter-catechism", "nicene-creed", "bcp-1662-collects"};
    EXPECT_EQ(libraryIdsOf(runTask(offline.library.loadCatalog())), expected);
    EXPECT_EQ(libraryIdsOf(runTask(offline.library.loadCatalogPreview())), expected);
    EXPECT_EQ(log.lines().size(), 1) << "the rows without a text are named once per run";
    // The count is of texts found among the assets, so canons-of-dort is one of the 4 although its
    // install is what gets listed. Only the start of the line is compared, which spares the test
    // the names of all 24 missing rows.
    EXPECT_TRUE(log.lines().value(0).startsWith(QStringLiteral("[ConfessionLibrary] 4 of 28 built-in documents have their text; left out "
                                                               "for want of one: westminster-confession, westminster-larger-catechism, "
                                                               "apostles-creed")))
        << log.lines().value(0).toStdString();
    EXPECT_TRUE(offline.library.hasBundledText(QStringLiteral("nicene-creed")));
    EXPECT_FALSE(offline.library.hasBundledText(QStringLiteral("apostles-creed")));
    EXPECT_FALSE(offline.library.hasBundledText(QStringLiteral("zz-installed"))) << "an install is no built-in text";

    // Caught by hand because the message is checked as well as the type.
    try {
        runTask(offline.library.loadDocument(QStringLiteral("apostles-creed")));
        ADD_FAILURE() << "a row without its text loaded";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Unknown confession document: apostles-creed"));
    }
    // Being left out of the lists does not block a direct load. The title is the manifest's, which
    // wins over the file's "Title of nicaea-i-creed".
    EXPECT_EQ(runTask(offline.library.loadDocument(QStringLiteral("nicaea-i-creed"))).meta.title, QStringLiteral("C Creed of Nicaea"))
        << "a council document still opens by id";
    // Asking for a cached copy loads nothing: a document not opened in this run gives an empty
    // result.
    EXPECT_FALSE(offline.library.cachedDocument(QStringLiteral("geneva-catechism")));
}

TEST_F(ConfessionLibraryTest, TheCatalogueComesFirstAndItsDocumentsPreviewAsTheirRowsUntilLoaded)
{
    for (const char *id : {"westminster-confession", "nicene-creed", "heidelberg-catechism"}) {
        addBuiltIn(QString::fromLatin1(id));
    }
    install(*storage, QStringLiteral("savoy-declaration"), QStringLiteral("Installed Savoy"));
    // The row with sort_order 3 is listed before the one with 1. The council row lies between them
    // and is dropped, and westminster-confession, also built in, appears once, at its catalogue
    // place.
    emulator.seed(QStringLiteral("confession_catalog"),
        Json::array({catalogueRow(QStringLiteral("westminster-confession"), 3), catalogueRow(QStringLiteral("nicaea-i-creed"), 2),
            catalogueRow(QStringLiteral("remote-only"), 1)}));

    const QStringList expected{"westminster-confession", "remote-only", "savoy-declaration", "nicene-creed", "heidelberg-catechism"};
    const QList<ConfessionDocument> preview = runTask(library->loadCatalogPreview());
    ASSERT_EQ(libraryIdsOf(preview), expected);
    EXPECT_TRUE(preview[0].chapters.isEmpty()) << "not loaded yet: its row only";
    EXPECT_EQ(preview[0].meta.title, QStringLiteral("Catalogue title of westminster-confession"));
    EXPECT_TRUE(preview[1].chapters.isEmpty());
    // Installed and built-in documents are read from the device even for a preview, so they
    // already have their chapter, though its section list is empty.
    EXPECT_FALSE(preview[2].chapters.isEmpty());
    EXPECT_FALSE(preview[3].chapters.isEmpty());
    // Counts requests for stored files only, so the query for the catalogue rows does not disturb
    // the zero.
    EXPECT_EQ(emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/storage/")), 0) << "nothing downloaded";

    const QList<ConfessionDocument> full = runTask(library->loadCatalog());
    ASSERT_EQ(libraryIdsOf(full), expected);
    EXPECT_FALSE(full[1].chapters.isEmpty()) << "downloaded into memory";
    EXPECT_EQ(full[0].meta.title, QStringLiteral("Catalogue title of westminster-confession"));
    EXPECT_FALSE(runTask(library->loadCatalogPreview())[0].chapters.isEmpty()) << "loaded now";
    ASSERT_TRUE(library->cachedDocument(QStringLiteral("remote-only")));

    // A catalogue document that cannot be downloaded fails the full list, not the preview.
    library->invalidateDocument(QStringLiteral("remote-only"));
    // The copy has to go first. With it still in memory the full list would need no download and
    // would never meet the fault injected next.
    EXPECT_FALSE(library->cachedDocument(QStringLiteral("remote-only")));
    emulator.injectFault(Json{{"match", {{"path_re", "^/storage/v1/object/public/confessions/remote-only"}}},
        {"action", {{"type", "status"}, {"status", 404}}}});
    EXPECT_THROW(runTask(library->loadCatalog()), StateError);
    EXPECT_EQ(libraryIdsOf(runTask(library->loadCatalogPreview())), expected);
}

TEST_F(ConfessionLibraryTest, TheRangeFinderTakesEveryProofOfTheBookOrOfTheChapter)
{
    // "eight-28" puts a proof from John before the one from Romans, so a finder that looked only
    // at the first proof of a section would miss it. "none" has an empty proof list and must never
    // turn up.
    addBuiltIn(QStringLiteral("westminster-confession"),
        {{"seven-to-eight", Json::array({libraryProof("romans", 7, 8, std::nullopt)})},
            {"eight-28", Json::array({libraryProof("john", 1, std::nullopt, 1), libraryProof("romans", 8, std::nullopt, 28)})},
            {"nine", Json::array({libraryProof("romans", 9, std::nullopt, 1)})}, {"none", Json::array()},
            {"john-3-16", Json::array({libraryProof("john", 3, std::nullopt, 16)})}});
    addBuiltIn(QStringLiteral("heidelberg-catechism"), {{"hc-1", Json::array({libraryProof("romans", 1, std::nullopt, 1)})}});
    OfflineConfessionLibrary offline(assets);

    // A missing chapter asks for the whole book. For romans 8 the proof over chapters 7 to 8
    // matches by its range and 8:28 by its chapter; for romans 7 only the range is left, and
    // romans 10 is past every proof.
    const struct
    {
        const char *book;
        std::optional<int> chapter;
        QStringList found;
    } cases[] = {
        {"romans", std::nullopt, {"westminster-confession: seven-to-eight, eight-28, nine", "heidelberg-catechism: hc-1"}},
        {"romans", 8, {"westminster-confession: seven-to-eight, eight-28"}},
        {"romans", 7, {"westminster-confession: seven-to-eight"}},
        {"romans", 9, {"westminster-confession: nine"}},
        {"romans", 10, {}},
        {"john", 3, {"westminster-confession: john-3-16"}},
        {"genesis", std::nullopt, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(libraryMatchesOf(runTask(offline.library.findDocumentsForRange(QString::fromLatin1(c.book), c.chapter))), c.found)
            << c.book << " " << c.chapter.value_or(0);
    }
    // The verse finder without a backend reads the same documents, verses included.
    EXPECT_EQ(libraryMatchesOf(runTask(offline.library.findDocumentsForVerse(QStringLiteral("romans"), 8, 28))),
        QStringList{"westminster-confession: seven-to-eight, eight-28"});
    // Verse 29 is covered only by the proof of whole chapters 7 to 8, since the other section
    // cites verse 28 alone. The size counts documents, not sections.
    EXPECT_TRUE(runTask(offline.library.findDocumentsForVerse(QStringLiteral("romans"), 8, 29)).size() == 1);
}

TEST_F(ConfessionLibraryTest, TheVerseFinderFollowsTheProofIndexAndReadsWhatItDoesNotName)
{
    const Json john316 = Json::array({libraryProof("john", 3, std::nullopt, 16)});
    // wcf-2 cites the verse but gets no index row below. It is therefore missing when the index is
    // followed and present when the documents are read, which is how the two ways are told apart.
    addBuiltIn(QStringLiteral("westminster-confession"), {{"wcf-1", john316}, {"wcf-2", john316}, {"wcf-3", Json::array()}, {"wcf-4", john316}});
    addBuiltIn(QStringLiteral("heidelberg-catechism"), {{"hc-1", john316}});
    addBuiltIn(QStringLiteral("nicene-creed"), {{"nc-1", john316}});
    // The hosted copy of westminster-confession has no sections, so the sections expected below
    // can only come from its built-in text. nicene-creed has no row, which makes it a document
    // outside the catalogue.
    emulator.seed(QStringLiteral("confession_catalog"),
        Json::array({catalogueRow(QStringLiteral("westminster-confession"), 3), catalogueRow(QStringLiteral("heidelberg-catechism"), 2),
            catalogueRow(QStringLiteral("nicaea-i-creed"), 1, {{"council-1", john316}})}));
    const auto indexRow = [](const char *document, const char *section, int sortOrder) {
        return Json{{"document_id", document}, {"section_id", section}, {"book_id", "john"}, {"chapter", 3}, {"verse", 16},
            {"sort_order", sortOrder}};
    };
    // "gone" and "missing" name sections that do not exist. One is simply skipped because
    // westminster-confession has other valid rows; the other is the only row of
    // heidelberg-catechism, so that document has to be read. The council row has the highest
    // sort_order, 9, and still must not appear.
    emulator.seed(QStringLiteral("confession_proof_index"),
        Json::array({indexRow("nicaea-i-creed", "council-1", 9), indexRow("westminster-confession", "wcf-4", 8),
            indexRow("heidelberg-catechism", "gone", 7), indexRow("westminster-confession", "missing", 6),
            indexRow("westminster-confession", "wcf-1", 5)}));

    // Index order within a document, the catalogue's order between documents; a document
    // whose named sections are all missing, and the documents outside the catalogue, are
    // read after them. Council documents never.
    const QStringList online{"westminster-confession: wcf-4, wcf-1", "heidelberg-catechism: hc-1", "nicene-creed: nc-1"};
    // wcf-4 (8) comes before wcf-1 (5), so higher index rows go first, against the order of the
    // sections in the document.
    EXPECT_EQ(libraryMatchesOf(runTask(library->findDocumentsForVerse(QStringLiteral("john"), 3, 16))), online);

    // Nothing indexed for the verse, or an index that fails: every document read, in order.
    const QStringList scanned{"westminster-confession: wcf-1, wcf-2, wcf-4", "heidelberg-catechism: hc-1", "nicene-creed: nc-1"};
    emulator.clearTable(QStringLiteral("confession_proof_index"));
    EXPECT_EQ(libraryMatchesOf(runTask(library->findDocumentsForVerse(QStringLiteral("john"), 3, 16))), scanned);
    // The failed index query must not reach the caller as an exception; the finder falls back to
    // reading the documents.
    emulator.injectFault(Json{{"match", {{"path_re", "^/rest/v1/confession_proof_index"}}}, {"action", {{"type", "status"}, {"status", 500}}}});
    EXPECT_EQ(libraryMatchesOf(runTask(library->findDocumentsForVerse(QStringLiteral("john"), 3, 16))), scanned);
    // No proof cites 3:17, and that gives an empty list, not an error.
    EXPECT_TRUE(runTask(library->findDocumentsForVerse(QStringLiteral("john"), 3, 17)).isEmpty());
}

} // namespace
