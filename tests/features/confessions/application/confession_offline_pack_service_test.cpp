// A document's text and narration kept for offline use: built-in texts, installs from the
// catalogue, narration that needs the text first, and removals that leave the other part.

#include "features/confessions/application/confession_offline_pack_service.h"

#include "features/confessions/application/confession_audio_download_service.h"
#include "services/assets/asset_source.h"
#include "services/confessions/confession_catalog_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/confessions/confession_storage_service.h"
#include "services/confessions/downloaded_confession_audio_store.h"
#include "services/preferences/preference_store.h"

#include "backend_test_fixture.h"

#include <QFileInfo>

using namespace std::chrono_literals;
using TestSupport::runTask;

namespace {

// Catalogue, storage, library and audio services are wired together over an emulated backend, fake
// assets and in-memory preferences, and the pack service is driven through them. A text is offline
// when it is built in or installed; narration consists of files under the documents folder and a
// record in the narration store, and the tests look at both. Request counts show when the
// catalogue was asked. This coroutine hands out the documents folder, taking the string by value
// so that its frame owns a copy.
Task<std::optional<QString>> packDocumentsAt(QString folder)
{
    co_return folder;
}

// The smallest document the tests need: one chapter numbered 1 with a section for each id. The
// same ids name the narration files.
QByteArray packDocumentBytes(const QString &id, const QStringList &sectionIds)
{
    Json sections = Json::array();
    for (const QString &section : sectionIds) {
        sections.push_back(Json{{"id", ss(section)}, {"text", ss(QStringLiteral("Text of ") + section)}});
    }
    return toJsonBytes(Json{{"meta", {{"id", ss(id)}, {"title", ss(QStringLiteral("Title of ") + id)}, {"kind", "creed"}}},
        {"chapters", Json::array({Json{{"number", 1}, {"sections", sections}}})}});
}

class ConfessionOfflinePackTest : public BackendTest
{
protected:
    // Built from the bottom up, as each service takes raw pointers to those made before it. The
    // members are declared in the same order, so they are destroyed in reverse, pack first.
    ConfessionOfflinePackTest()
        : documents(paths.root() + QStringLiteral("/documents"))
    {
        client = makeClient(secrets);
        catalog = std::make_unique<ConfessionCatalogService>(ConfessionCatalogDeps{BackendReader{client.get(), &scheduler}});
        storage = std::make_unique<ConfessionStorageService>(ConfessionStorageDeps{&prefs, nullptr, &clock});
        library = std::make_unique<ConfessionLibraryService>(ConfessionLibraryDeps{catalog.get(), storage.get(), &assets, &prefs});
        ConfessionAudioDownloadDeps audioDeps;
        audioDeps.store = &narration;
        audioDeps.backend = BackendReader{client.get()};
        // The folder is captured by value, so the callback does not depend on the fixture's
        // member.
        audioDeps.documentsDir = [folder = documents] { return packDocumentsAt(folder); };
        audio = std::make_unique<ConfessionAudioDownloadService>(audioDeps);
        pack = std::make_unique<ConfessionOfflinePackService>(
            ConfessionOfflinePackDeps{storage.get(), library.get(), catalog.get(), audio.get(), &clock});
        const std::optional<ConfessionLibraryEntry> nicene = ConfessionLibraryService::bundledEntryById(QStringLiteral("nicene-creed"));
        // The built-in text is read from the assets, so the document goes under the path that the
        // bundled entry names.
        assets.add(nicene->assetPath, packDocumentBytes(QStringLiteral("nicene-creed"), {"nicene-1", "nicene-2"}));
    }

    // A catalogue row whose document the emulator serves.
    ConfessionCatalogEntry catalogueEntry(const QString &id, const QStringList &sections)
    {
        // The bucket and object name have to agree with dataUrl below, which is where the text is
        // downloaded from.
        emulator.putObject(QStringLiteral("confessions"), id + QStringLiteral(".json"), packDocumentBytes(id, sections));
        ConfessionCatalogEntry entry;
        entry.id = id;
        entry.title = QStringLiteral("Title of ") + id;
        entry.kind = QStringLiteral("creed");
        entry.dataUrl = emulator.baseUrl() + QStringLiteral("/storage/v1/object/public/confessions/") + id + QStringLiteral(".json");
        return entry;
    }

    void seedCatalogue(const ConfessionCatalogEntry &entry)
    {
        // Kept apart from catalogueEntry() so that a test can choose whether the catalogue lists a
        // document that can be downloaded.
        emulator.seed(QStringLiteral("confession_catalog"),
            Json::array(
                {Json{{"id", ss(entry.id)}, {"title", ss(entry.title)}, {"kind", ss(entry.kind)}, {"data_url", ss(entry.dataUrl)}}}));
    }

    void putNarration(const QString &id, const QStringList &sections)
    {
        for (const QString &section : sections) {
            emulator.putObject(QStringLiteral("confession-audio"), id + QLatin1Char('/') + section + QStringLiteral(".mp3"), "mp3 bytes");
        }
    }

    int catalogueReads() const { return emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/rest/v1/confession_catalog")); }

    QString documents;
    FakeAssetSource assets;
    MemoryPreferenceStore prefs;
    DownloadedConfessionAudioStore narration{&prefs};
    std::unique_ptr<ConfessionCatalogService> catalog;
    std::unique_ptr<ConfessionStorageService> storage;
    std::unique_ptr<ConfessionLibraryService> library;
    std::unique_ptr<ConfessionAudioDownloadService> audio;
    std::unique_ptr<ConfessionOfflinePackService> pack;
};

TEST_F(ConfessionOfflinePackTest, ABuiltInTextIsOfflineWithoutAskingTheCatalogueAndIsNeverRemoved)
{
    const QString id = QStringLiteral("nicene-creed");
    EXPECT_TRUE(pack->isTextOffline(id));
    // Offline and installed differ: a built-in text is offline without having an installed copy.
    EXPECT_FALSE(pack->isTextInstalled(id));
    EXPECT_TRUE(runTask(pack->ensureTextInstalled(id)));
    EXPECT_EQ(catalogueReads(), 0);

    // Its narration downloads straight away, recorded with the time it started.
    putNarration(id, {"nicene-1", "nicene-2"});
    // Taken before the download, since the record holds its start and not its end.
    const qint64 startedAt = clock.nowMs();
    QList<double> progress;
    EXPECT_TRUE(runTask(pack->downloadAudioOnly(id, [&progress](double share) { progress.append(share); })));
    // Two sections give one report after each: 1/2 and 2/2.
    EXPECT_EQ(progress, (QList<double>{0.5, 1.0}));
    ASSERT_TRUE(narration.entryFor(id));
    EXPECT_EQ(narration.entryFor(id)->downloadedAtMs, startedAt);
    // "mp3 bytes" is 9 bytes long, so the two files make 18.
    EXPECT_EQ(narration.entryFor(id)->sizeBytes, 2 * qint64(QByteArray("mp3 bytes").size()));

    // A built-in text has no installed copy to remove, so it stays offline and still loads.
    runTask(pack->removeText(id));
    EXPECT_TRUE(pack->isTextOffline(id));
    EXPECT_TRUE(runTask(library->loadDocument(id)).meta.id == id);

    // Removing the narration leaves the text.
    runTask(pack->removeAudio(id));
    EXPECT_FALSE(narration.isDownloaded(id));
    EXPECT_FALSE(QFileInfo::exists(documents + QStringLiteral("/confession_audio_downloads/nicene-creed")));
    EXPECT_TRUE(pack->isTextOffline(id));
}

TEST_F(ConfessionOfflinePackTest, AnInstalledTextComesFromTheGivenEntryAndGoesWithoutItsNarration)
{
    // The document is served but its row is not seeded, so the entry handed over is the only way
    // to find its address.
    const ConfessionCatalogEntry entry = catalogueEntry(QStringLiteral("hosted-declaration"), {"s1"});
    EXPECT_FALSE(pack->isTextOffline(entry.id));
    EXPECT_TRUE(runTask(pack->ensureTextInstalled(entry.id, entry)));
    EXPECT_EQ(catalogueReads(), 0) << "the entry given is not asked for again";
    EXPECT_TRUE(pack->isTextInstalled(entry.id));
    EXPECT_TRUE(pack->isTextOffline(entry.id));

    putNarration(entry.id, {"s1"});
    ASSERT_TRUE(runTask(pack->downloadAudioOnly(entry.id, {})));
    // Confirms that there is a cached copy, without which the check after the removal would prove
    // nothing.
    ASSERT_TRUE(library->cachedDocument(entry.id));

    runTask(pack->removeText(entry.id));
    EXPECT_FALSE(pack->isTextInstalled(entry.id));
    EXPECT_FALSE(library->cachedDocument(entry.id)) << "the cached copy of the installed text is dropped";
    EXPECT_TRUE(narration.isDownloaded(entry.id)) << "the narration stays on the device";
    EXPECT_TRUE(QFileInfo::exists(documents + QStringLiteral("/confession_audio_downloads/hosted-declaration/s1.mp3")));
}

TEST_F(ConfessionOfflinePackTest, NarrationOfADocumentNeitherInstalledNorInTheCatalogueIsNotDownloaded)
{
    EXPECT_FALSE(runTask(pack->downloadAudioOnly(QStringLiteral("unknown-creed"), {})));
    // One lookup is enough to learn that the id is unknown, and no narration is recorded after it.
    EXPECT_EQ(catalogueReads(), 1);
    EXPECT_FALSE(narration.isDownloaded(QStringLiteral("unknown-creed")));

    // In the catalogue, it is installed first; a narration that fails leaves the text.
    const ConfessionCatalogEntry entry = catalogueEntry(QStringLiteral("hosted-confession"), {"c1", "c2"});
    seedCatalogue(entry);
    // The first catalogue service has already asked before this row existed. A new one makes the
    // result independent of anything the first may have kept.
    ConfessionCatalogService fresh(ConfessionCatalogDeps{BackendReader{client.get(), &scheduler}});
    ConfessionOfflinePackService again(ConfessionOfflinePackDeps{storage.get(), library.get(), &fresh, audio.get(), &clock});
    // Only c1 of the two sections has audio, so the download fails on c2: the text installed first
    // stays, and half a narration does not count as downloaded.
    putNarration(entry.id, {"c1"});
    EXPECT_FALSE(runTask(again.downloadAudioOnly(entry.id, {})));
    EXPECT_TRUE(again.isTextInstalled(entry.id));
    EXPECT_FALSE(narration.isDownloaded(entry.id));
}

} // namespace
