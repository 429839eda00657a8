// One letter kept on the device: its text from the backend's catalogue with its size and
// portrait, its narration under its body's id, and taking both off again.

#include "features/letters/application/letter_download_service.h"

#include "features/letters/application/letter_audio_download_service.h"
#include "services/letters/downloaded_letters_store.h"
#include "services/letters/letter_collection_catalog_service.h"
#include "services/letters/letter_data_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/sync/library_sync_service.h"

#include "backend_test_fixture.h"
#include "services/preferences/preference_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using TestSupport::runTask;

namespace {

// The folder is taken by value, so the string lives in the coroutine's own frame and stays valid
// for as long as the task runs.
Task<std::optional<QString>> letterDownloadDocumentsAt(QString folder)
{
    co_return folder;
}

// The text goes in twice as two paragraphs of section s1, which is why the narration of such a
// letter has two clips, s1.1 and s1.2. Without a body id the letter gets no "body" key at all and
// the text argument goes unused.
Json letterDownloadObject(const char *id, const std::string &text, const char *bodyId = nullptr)
{
    Json letter{{"id", id}, {"title", std::string("Letter ") + id}, {"author", "Polycarp"}, {"tradition", "Early Church"}};
    if (bodyId) {
        letter["body"] = Json{{"id", bodyId}, {"title", "T"}, {"author", "Polycarp"},
            {"sections", Json::array({Json{{"id", "s1"}, {"paragraphs", Json::array({text, text})}}})}};
    }
    return letter;
}

class LetterDownloadTest : public BackendTest
{
protected:
    // The stores get the address of prefs here, and the services built below hold plain pointers
    // to the stores and to each other. Each service is therefore created after the ones it is
    // given.
    LetterDownloadTest()
        : documents(paths.root() + QStringLiteral("/documents"))
        , letters(&prefs)
        , narration(&prefs)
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
        data = std::make_unique<LetterDataService>(LetterDataDeps{storage.get(), &letters, catalog.get()});
        LetterAudioDownloadDeps audioDeps;
        audioDeps.store = &narration;
        audioDeps.backend = BackendReader{client.get()};
        // The lambda copies the folder and hands it to a coroutine instead of being one itself. A
        // coroutine lambda would read its captures from the lambda object, which may be gone by
        // the time the task resumes.
        audioDeps.documentsDir = [folder = documents] { return letterDownloadDocumentsAt(folder); };
        audio = std::make_unique<LetterAudioDownloadService>(audioDeps);
        service = std::make_unique<LetterDownloadService>(LetterDownloadServiceDeps{data.get(), &letters, audio.get()});

        // The text has to go beyond ASCII: with plain Latin letters the UTF-8 size and the
        // character count would be equal and the size test would prove nothing.
        const std::string greek = "Πολύκαρπος καὶ οἱ σὺν αὐτῷ πρεσβύτεροι";
        // One letter has a body whose id differs from its own, so a mix-up of the two ids shows.
        // The other has no body, for the cases where there is nothing to narrate.
        const Json hostedLetters
            = Json::array({letterDownloadObject("philippians", greek, "polycarp-philippians"), letterDownloadObject("bare", "x")});
        emulator.putObject(QStringLiteral("letters"), QStringLiteral("polycarp.json"), toJsonBytes(Json{{"letters", hostedLetters}}));
        // The portrait address stands in the collection's row and not in the letter's JSON, so a
        // stored portrait must have come by way of the catalogue. The row's data_url leads to the
        // object put just above.
        emulator.seed(QStringLiteral("letter_collection_catalog"),
            Json::array({Json{{"id", "polycarp"}, {"author", "Polycarp"}, {"sort_order", 1}, {"portrait_url", "https://cdn/polycarp.png"},
                {"data_url", ss(emulator.baseUrl() + QStringLiteral("/storage/v1/object/public/letters/polycarp.json"))}}}));
    }

    void putNarration(const QString &bodyId)
    {
        // The clip names follow section id and paragraph number from 1, matching the two
        // paragraphs the hosted letter has in s1.
        for (const QString name : {"s1.1.mp3", "s1.2.mp3"}) {
            emulator.putObject(QStringLiteral("letter-audio"), bodyId + QLatin1Char('/') + name, "ID3", "audio/mpeg");
        }
    }
    // Where the test expects a body's clips to be, so that it can look at the disk itself and not
    // just at the store's records.
    QString folder(const QString &bodyId) const { return documents + QStringLiteral("/letter_audio_downloads/") + bodyId; }

    // The order of these members matters. They are built from top to bottom, so prefs exists
    // before the stores that point to it, and destroyed from bottom to top, so each service goes
    // before what it points to.
    QString documents;
    MemoryPreferenceStore prefs;
    DownloadedLettersStore letters;
    DownloadedLetterAudioStore narration;
    std::unique_ptr<LibrarySyncService> sync;
    std::unique_ptr<LetterStorageService> storage;
    std::unique_ptr<LetterCollectionCatalogService> catalog;
    std::unique_ptr<LetterDataService> data;
    std::unique_ptr<LetterAudioDownloadService> audio;
    std::unique_ptr<LetterDownloadService> service;
};

TEST_F(LetterDownloadTest, TheTextKeepsTheRawLetterItsPortraitAndItsUtf8Size)
{
    // The number is the time of the download in milliseconds. The three downloads use 10, 20 and
    // 30, so the written record tells which one it came from.
    const std::optional<DownloadedLetter> first = runTask(service->downloadText(QStringLiteral("philippians"), 10));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->raw, *data->rawLetterFor(QStringLiteral("philippians")));
    EXPECT_EQ(first->portraitUrl, QStringLiteral("https://cdn/polycarp.png"));
    const QString text = QString::fromStdString(first->raw.dump());
    // QString counts UTF-16 units, so its size is not the number of bytes: "Πο" is 2 units but 4
    // bytes in UTF-8. The size kept must be the byte count.
    EXPECT_EQ(first->sizeBytes, text.toUtf8().size());
    EXPECT_GT(first->sizeBytes, text.size()) << "Greek letters take two bytes each";
    EXPECT_TRUE(service->isTextDownloaded(QStringLiteral("philippians")));

    ASSERT_TRUE(runTask(service->downloadText(QStringLiteral("bare"), 20)));
    // A second download of the same letter with a later time, made after "bare" so that a record
    // moved to the end would show in the order.
    ASSERT_TRUE(runTask(service->downloadText(QStringLiteral("philippians"), 30)));
    QStringList order;
    // The cast picks the base class's all(), which gives the records as raw JSON in their stored
    // order.
    for (const Json &record : static_cast<DownloadedRecordsStore &>(letters).all()) {
        order << JsonRead::stringOr(record["raw"], "id", QString());
    }
    EXPECT_EQ(order, QStringList({QStringLiteral("philippians"), QStringLiteral("bare")}));
    // Read straight from the preferences, so this checks what was persisted under the key and not
    // what the store holds in memory.
    const Json written = TestSupport::json(prefs.getString(DownloadedLettersStore::kKey)->toStdString().c_str());
    EXPECT_EQ(written[0]["raw"]["id"], "philippians") << "replaced in place";
    // 30 and not 10: the repeated download took over the first record's place and renewed its
    // time.
    EXPECT_EQ(written[0]["downloaded_at_ms"], 30);

    EXPECT_FALSE(runTask(service->downloadText(QStringLiteral("unknown"), 40)));
    EXPECT_FALSE(runTask(service->downloadAudio(QStringLiteral("unknown"), 40)));
    EXPECT_FALSE(runTask(service->downloadAudio(QStringLiteral("bare"), 40))) << "no body";
    // Three successful downloads but two records, since one was a repeat. The failed calls above
    // added nothing to either store.
    EXPECT_EQ(letters.count(), 2);
    EXPECT_EQ(narration.count(), 0);
}

TEST_F(LetterDownloadTest, NarrationIsKeptAndRemovedUnderTheBodyId)
{
    // With no text kept yet there is nothing to map the id, so the letter id itself comes back.
    // Once the text is downloaded below, the same call gives the body id.
    EXPECT_EQ(service->bodyIdFor(QStringLiteral("philippians")), QStringLiteral("philippians"));
    putNarration(QStringLiteral("polycarp-philippians"));
    // The text need not be there for the narration.
    EXPECT_TRUE(runTask(service->downloadAudio(QStringLiteral("philippians"), 5)));
    // The record is under the body id although bodyIdFor could not yet name it, so downloadAudio
    // learns the id from the letter's data and not from a kept text.
    EXPECT_TRUE(narration.isDownloaded(QStringLiteral("polycarp-philippians")));
    ASSERT_TRUE(runTask(service->downloadText(QStringLiteral("philippians"), 6)));
    EXPECT_EQ(service->bodyIdFor(QStringLiteral("philippians")), QStringLiteral("polycarp-philippians"));

    // Narration kept under the letter id itself (no text to map it) is what deleteAudio finds then.
    runTask(narration.put(DownloadedLetterAudio{"bare", 1, 1, 1}));
    // The record above was put by hand without any clips, so the folder is made here too, to see
    // that deleteAudio removes both the record and the folder.
    QDir().mkpath(folder(QStringLiteral("bare")));
    runTask(service->deleteAudio(QStringLiteral("bare")));
    EXPECT_FALSE(narration.isDownloaded(QStringLiteral("bare")));
    EXPECT_FALSE(QFileInfo::exists(folder(QStringLiteral("bare"))));

    // Both, the narration under the body id; something kept under the letter id stays.
    runTask(narration.put(DownloadedLetterAudio{"philippians", 1, 1, 1}));
    // The mapping to the body id rests on the kept text, which this call also removes. The body id
    // must be known before the text goes, or the narration would be looked for under the letter id
    // and left behind.
    runTask(service->deleteDownload(QStringLiteral("philippians")));
    EXPECT_FALSE(narration.isDownloaded(QStringLiteral("polycarp-philippians")));
    EXPECT_FALSE(QFileInfo::exists(folder(QStringLiteral("polycarp-philippians"))));
    EXPECT_FALSE(service->isTextDownloaded(QStringLiteral("philippians")));
    EXPECT_TRUE(narration.isDownloaded(QStringLiteral("philippians")));
}

} // namespace
