/*
 * Tests the store that downloads a translation's audio book by book and keeps progress,
 * cancellation and errors for each translation. The real book download is replaced by answer(),
 * which logs the book and then waits, fails or reports a number of chapters, as the test has set
 * up. The store works out the list of books first, asks for them in order and sums up the result
 * at the end. Installed books are counted and removed through the storage on disk, apart from any
 * running download.
 */
#include "features/bible/application/audio/bible_audio_download_store.h"

#include "bible_audio_fixture.h"

#include "services/bible/bible_json_service.h"
#include "services/licensed_bible/licensed_bible_audio_service.h"
#include "utils/async.h"

#include <QFileInfo>
#include <QSignalSpy>

using TestSupport::runTask;
using TestSupport::start;

namespace {

class BibleAudioDownloadStoreTest : public BibleAudioTest
{
protected:
    // The KJV index must be loaded before a download starts: it supplies the 66 books used by most
    // tests and is the fallback for translations without an index of their own.
    BibleAudioDownloadStoreTest() { runTask(BibleJsonService::instance().loadBibleData("kjv")); }

    std::unique_ptr<BibleAudioDownloadStore> makeStore()
    {
        BibleAudioDownloadStore::Deps deps;
        deps.licensed = &licensed;
        deps.downloadBook = [this](BibleAudioCatalogEntry, QString bookId, std::function<void(double)> progress) {
            // Logged before the answer is produced, so `asked` also contains a book that is still
            // waiting or about to fail.
            asked.append(bookId);
            return answer(bookId, std::move(progress));
        };
        return std::make_unique<BibleAudioDownloadStore>(deps);
    }

    // Each book waits for its promise when the test holds one for it, else answers `chapters`.
    Task<int> answer(QString bookId, std::function<void(double)> progress)
    {
        if (onBook) {
            onBook(bookId, progress);
        }
        if (held.contains(bookId)) {
            const SharedFuture<int> future = held.value(bookId).future();
            co_return co_await future;
        }
        if (failing.contains(bookId)) {
            throw StateError(QStringLiteral("server said no"));
        }
        co_return chapters;
    }

    static BibleAudioCatalogEntry edition(const QString &translation)
    {
        BibleAudioCatalogEntry entry;
        entry.id = translation + QStringLiteral("-public");
        entry.translation = translation;
        return entry;
    }

    LicensedBibleAudioService licensed{LicensedBibleAudioService::Deps{{}, &clock, &scheduler}};
    QStringList asked;
    // Copies of a promise share one state, so a test can complete the copy returned by
    // held.value() and wake the download waiting on its future.
    QHash<QString, Promise<int>> held;
    QSet<QString> failing;
    // The number of chapters reported for each book that is neither held nor failing; zero means
    // there was nothing to download.
    int chapters = 1;
    std::function<void(const QString &, const std::function<void(double)> &)> onBook;
};

} // namespace

TEST_F(BibleAudioDownloadStoreTest, AStopDuringABookEndsAfterThatBookWithoutAnError)
{
    auto store = makeStore();
    // Genesis and Exodus answer at once and Leviticus waits, which stops the download at a known
    // point: two of 66 books done and the third in progress.
    held.insert("leviticus", Promise<int>());
    // Started without waiting, since this download can't finish until the test releases the held
    // book.
    auto running = start(store->downloadTranslation(edition("kjv")));
    ASSERT_TRUE(TestSupport::waitFor([&] { return asked.size() == 3; }));
    EXPECT_EQ(store->progressFor("kjv"), (BibleAudioDownloadProgress{2.0 / 66, 2, 66, "Leviticus"}));
    // Only one download per translation runs.
    runTask(store->downloadTranslation(edition("kjv")));
    EXPECT_EQ(asked.size(), 3);

    store->cancel("kjv");
    EXPECT_TRUE(store->isCancelling("kjv"));
    // Cancelling doesn't interrupt the book in progress. Only after it completes does the store
    // see the request and leave out Numbers and the rest.
    held.value("leviticus").setValue(3);
    ASSERT_TRUE(TestSupport::waitUntilReady(running, std::chrono::seconds(2)));
    EXPECT_EQ(asked, (QStringList{"genesis", "exodus", "leviticus"}));
    // A stop asked for by the user is no failure, and the progress and the cancelling mark are
    // cleared so that the translation can be downloaded again.
    EXPECT_EQ(store->errorFor("kjv"), std::nullopt);
    EXPECT_EQ(store->progressFor("kjv"), std::nullopt);
    EXPECT_FALSE(store->isCancelling("kjv"));
}

TEST_F(BibleAudioDownloadStoreTest, ProgressCountsWithinTheCurrentBook)
{
    auto store = makeStore();
    std::optional<BibleAudioDownloadProgress> seen;
    onBook = [&](const QString &bookId, const std::function<void(double)> &progress) {
        if (bookId == QLatin1String("leviticus")) {
            // Half of the third book on top of two finished ones gives (2 + 0.5) / 66, while
            // booksDone stays at 2 until the book is complete.
            progress(0.5);
            // Read inside the callback because the progress entry is gone once the download has
            // ended.
            seen = store->progressFor("kjv");
        }
    };
    runTask(store->downloadTranslation(edition("kjv")), std::chrono::seconds(20));
    ASSERT_TRUE(seen);
    EXPECT_DOUBLE_EQ(seen->fraction, 2.5 / 66);
    EXPECT_EQ(seen->booksDone, 2);
    EXPECT_EQ(asked.size(), 66);
}

TEST_F(BibleAudioDownloadStoreTest, FailuresEndInTheirErrorTexts)
{
    auto store = makeStore();
    LogCapture log;
    // Two kinds of bad result in one run: Genesis throws and the other books report zero chapters.
    // The throw is logged and doesn't end the run, and the final error comes from a total of zero.
    chapters = 0;
    failing.insert("genesis");
    runTask(store->downloadTranslation(edition("kjv")), std::chrono::seconds(20));
    EXPECT_EQ(store->errorFor("kjv"), "No audio was available to download yet.");
    EXPECT_TRUE(log.lines().contains("Bible audio kjv/genesis failed: server said no"));

    // A licensed recording that lists none of the translation's books.
    emulator.scriptFunction("licensed-bible",
        parseJson(QByteArray(R"({"reply": {"mode": "json", "body": {"revision": 6, "books": {"tobit": {"chapters": [1]}}}}})")));
    // The summary has to be fetched first, so that the licensed service knows the recorded books
    // when the store builds its list.
    ASSERT_TRUE(runTask(licensed.summary("esv")));
    runTask(store->downloadTranslation(edition("esv")));
    EXPECT_EQ(store->errorFor("esv"), "No books found for this translation.");

    // An error stays until it is cleared or the next download starts.
    QSignalSpy changes(store.get(), &BibleAudioDownloadStore::changed);
    store->clearError("kjv");
    // The second call finds no error to remove and must stay silent, hence one signal for two
    // calls. That one signal also shows that the "kjv" error survived the "esv" download.
    store->clearError("kjv");
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(store->errorFor("kjv"), std::nullopt);
}

TEST_F(BibleAudioDownloadStoreTest, BooksComeFromTheTranslationsIndexElseTheKjvsAndTheRecordedOnes)
{
    auto store = makeStore();
    // A translation id whose own index is not loaded uses the KJV book list.
    runTask(store->downloadTranslation(edition("zz-unlisted")), std::chrono::seconds(20));
    EXPECT_EQ(asked.size(), 66);
    EXPECT_EQ(asked.first(), "genesis");
    EXPECT_EQ(store->knownBookCount("kjv"), 66);
    // The fallback serves downloads only: a count for a translation that isn't loaded stays
    // unknown and doesn't borrow the KJV's 66.
    EXPECT_EQ(store->knownBookCount("never-loaded"), std::nullopt);
}

TEST_F(BibleAudioDownloadStoreTest, InstalledBooksAreCountedAndRemovedPerTranslation)
{
    auto store = makeStore();
    installBook("kjv", "john");
    installBook("kjv", "mark");
    installBook("web", "john");
    EXPECT_EQ(store->installedBookCount("kjv"), 2);
    // Created after the three installs, so that only signals from the removal are counted.
    QSignalSpy changes(store.get(), &BibleAudioDownloadStore::changed);
    runTask(store->removeTranslation("kjv"));
    EXPECT_EQ(store->installedBookCount("kjv"), 0);
    // The same book is installed for two translations, which shows that removal goes by
    // translation and not by book id.
    EXPECT_EQ(store->installedBookCount("web"), 1);
    EXPECT_FALSE(QFileInfo::exists(*BibleAudioStorageService::bookDir("kjv", "john")));
    EXPECT_EQ(changes.size(), 3); // two uninstalls, then the store's own
}
