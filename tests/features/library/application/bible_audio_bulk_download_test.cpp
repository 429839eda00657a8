/*
 * Drives a bulk download of one translation's audio books against scripted book downloads, so a
 * test decides when each book ends and how. The run asks the injected downloader for one book at a
 * time; the fake parks on a promise until finishCurrent releases it, then reports progress and
 * normally records the book in the storage service. That same storage is read when the result
 * counts installed books, so the fake and the run must share it. The last test stands apart and
 * checks the order in which an index's books are offered.
 */
#include "features/library/application/bible_audio_bulk_download.h"

#include "services/bible/bible_json_service.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "services/licensed_bible/licensed_bible_audio_service.h"
#include "services/preferences/preference_store.h"
#include "utils/async.h"
#include "utils/errors.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Book downloads the test answers: each waits until released, then reports its share done
// once, and answers its chapters or throws.
struct FakeBookDownloads
{
    // Shared between the started list and the waiting coroutine, so a test can push progress or
    // release the book while the coroutine is suspended.
    struct Pending
    {
        QString bookId;
        std::function<void(double)> progress;
        Promise<void> release;
    };

    QHash<QString, int> chapters; // default 1
    QSet<QString> failing;
    // Books that answer their chapters but leave nothing on the device.
    QSet<QString> unwritten;
    // Called just for a book that answers more than zero chapters and is not in unwritten.
    std::function<void(QString)> install;
    // Grows by one per download and is not reset between runs, so size() counts over the whole
    // test and back() is the latest book.
    std::vector<std::shared_ptr<Pending>> started;

    // Static, with its state passed by shared_ptr: the coroutine frame then owns the fake and its
    // own copies of the arguments, and can resume after the downloader that made it is gone.
    static Task<int> book(std::shared_ptr<FakeBookDownloads> self, QString bookId, std::function<void(double)> progress)
    {
        auto pending = std::make_shared<Pending>();
        pending->bookId = bookId;
        pending->progress = progress;
        self->started.push_back(pending);
        const SharedFuture<void> released = pending->release.future();
        // The sets and the chapter map are read after this wait, so a test can still change a
        // book's outcome while it is parked, as is done for jonah's chapter count.
        co_await released;
        // A failing book leaves before the final progress and before install, so it adds neither
        // chapters nor a manifest entry.
        if (self->failing.contains(bookId)) {
            throw StateError(QStringLiteral("no audio for ") + bookId);
        }
        progress(1.0);
        const int chapters = int(self->chapters.value(bookId, 1));
        if (chapters > 0 && !self->unwritten.contains(bookId) && self->install) {
            self->install(bookId);
        }
        co_return chapters;
    }

    // Releases the book downloading now.
    void finishCurrent()
    {
        // ASSERT returns from this helper alone, not from the test. It guards back(), which is
        // undefined on an empty vector.
        ASSERT_FALSE(started.empty());
        // Relies on books running one at a time: the last one started is the one parked. A promise
        // is set once, so each call needs a newly started book.
        started.back()->release.setValue();
        // Lets the run take the answer and start its next book, so callers can look at started
        // straight afterwards.
        TestSupport::pumpEvents();
    }
};

// The metadata says 3 chapters while the fake answers 1 by default, so a total in a result shows
// which of the two was counted.
BibleBookMeta book(const QString &id, int order)
{
    BibleBookMeta meta;
    meta.id = id;
    meta.name = id;
    meta.order = order;
    meta.chapterCount = 3;
    return meta;
}

class BibleAudioBulkDownloadTest : public ::testing::Test
{
protected:
    BibleAudioBulkDownloadTest()
    {
        PreferenceStore::setInstance(&prefs);
        fakes->install = [this](const QString &bookId) { markInstalled(bookId); };
    }
    // The body runs before the members are destroyed, so the global pointer is cleared while prefs
    // still exists.
    ~BibleAudioBulkDownloadTest() override { PreferenceStore::setInstance(nullptr); }

    BibleAudioBulkDownload::BookDownloader downloader()
    {
        // Copies the shared_ptr instead of capturing the fixture, so a downloader moved into
        // another object keeps the fake alive by itself.
        auto fake = fakes;
        return [fake](BibleAudioCatalogEntry, QString bookId, std::function<void(double)> progress) {
            return FakeBookDownloads::book(fake, std::move(bookId), std::move(progress));
        };
    }

    // Records a manifest entry and nothing else. The folder in dataDir is not created, yet the
    // book no longer counts as missing.
    void markInstalled(const QString &bookId)
    {
        BibleAudioManifestEntry entry;
        entry.id = BibleAudioStorageService::idFor("kjv", bookId);
        entry.translation = "kjv";
        entry.bookId = bookId;
        entry.dataDir = QStringLiteral("/nowhere/") + bookId;
        entry.installedAt = 1;
        storage.install(entry);
    }

    // Returns with the run already parked on its first missing book, which is why tests can read
    // started without pumping events first.
    SharedFuture<BibleAudioBulkDownload::Result> start(QList<BibleBookMeta> books)
    {
        BibleAudioCatalogEntry entry;
        entry.id = "kjv-audio";
        entry.translation = "kjv";
        entry.name = "KJV";
        return TestSupport::start(bulk.run(
            std::move(books), entry,
            [this](QString id, double p) {
                bookProgress.append({id, p});
            },
            [this] { ++changes; }));
    }

    // Members initialise in this order: storage takes the address of prefs, and bulk's initialiser
    // calls downloader(), which copies fakes. Moving bulk above either would use a member before
    // it is constructed.
    MemoryPreferenceStore prefs;
    BibleAudioStorageService storage{&prefs};
    std::shared_ptr<FakeBookDownloads> fakes = std::make_shared<FakeBookDownloads>();
    BibleAudioBulkDownload bulk{downloader(), &storage};
    QList<std::pair<QString, double>> bookProgress;
    int changes = 0;
    const QList<BibleBookMeta> books{book("ruth", 8), book("esther", 17), book("jonah", 32)};
};

} // namespace

TEST_F(BibleAudioBulkDownloadTest, AnEditionAlreadyOnTheDeviceEndsAtOnceWithoutCallingBack)
{
    for (const BibleBookMeta &b : books) {
        markInstalled(b.id);
    }
    EXPECT_TRUE(BibleAudioBulkDownload::missing("kjv", books, storage).isEmpty());
    const auto result = start(books);
    // Ready without any pumping: with no missing book the run has nothing to wait for.
    ASSERT_TRUE(result.isReady());
    EXPECT_EQ(TestSupport::resultOf(result), BibleAudioBulkDownload::Result());
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(bookProgress.isEmpty());
    EXPECT_TRUE(fakes->started.empty());
    EXPECT_FALSE(bulk.isRunning("kjv"));
}

TEST_F(BibleAudioBulkDownloadTest, TheEditionsFractionFollowsItsMissingBooks)
{
    markInstalled("esther");
    const auto result = start(books);
    ASSERT_TRUE(bulk.isRunning("kjv"));
    EXPECT_EQ(bulk.running().value("kjv"), 0.0);
    ASSERT_EQ(fakes->started.size(), 1u);
    EXPECT_EQ(fakes->started.back()->bookId, "ruth");

    // During book k+1 at p: (k + p) / m; after k books: k / m (m = 2 missing).
    fakes->started.back()->progress(0.5);
    EXPECT_DOUBLE_EQ(bulk.running().value("kjv"), 0.25);
    fakes->finishCurrent();
    EXPECT_DOUBLE_EQ(bulk.running().value("kjv"), 0.5);
    ASSERT_EQ(fakes->started.size(), 2u);
    EXPECT_EQ(fakes->started.back()->bookId, "jonah");
    fakes->started.back()->progress(0.5);
    // One book done and half of the second gives (1 + 0.5) / 2 = 0.75. The installed esther is in
    // neither the count nor the divisor.
    EXPECT_DOUBLE_EQ(bulk.running().value("kjv"), 0.75);
    fakes->chapters["jonah"] = 4;
    fakes->finishCurrent();

    ASSERT_TRUE(result.isReady());
    // In order: books attempted, cancelled, chapters, first error, books found installed. Chapters
    // are ruth's default 1 plus jonah's 4.
    EXPECT_EQ(TestSupport::resultOf(result), (BibleAudioBulkDownload::Result{2, false, 5, std::nullopt, 2}));
    EXPECT_FALSE(bulk.isRunning("kjv"));
    // This callback gets the book's own fraction, 0.5, where the edition's stood at 0.25.
    EXPECT_EQ(bookProgress.first(), (std::pair<QString, double>{"ruth", 0.5}));
    EXPECT_EQ(bookProgress.last(), (std::pair<QString, double>{"jonah", 1.0}));
    // A lower bound, so the exact number of notifications is left open.
    EXPECT_GT(changes, 4);
}

TEST_F(BibleAudioBulkDownloadTest, AStopTakesEffectBetweenBooksAndAStaleOneIsDropped)
{
    // Not running: nothing to stop, and a later run is not stopped by it.
    bulk.cancel("kjv");
    auto first = start(books);
    ASSERT_EQ(fakes->started.size(), 1u);
    bulk.cancel("kjv");
    // The book in progress finishes; the next one never starts.
    fakes->finishCurrent();
    ASSERT_TRUE(first.isReady());
    EXPECT_EQ(TestSupport::resultOf(first), (BibleAudioBulkDownload::Result{1, true, 1, std::nullopt, 1}));
    EXPECT_EQ(fakes->started.size(), 1u);

    // A stop asked while the last missing book downloads still counts as a stop.
    markInstalled("ruth");
    // The first run already installed ruth, so with esther added jonah alone is missing, and
    // started, shared by both runs, reaches 2.
    markInstalled("esther");
    auto last = start(books);
    ASSERT_EQ(fakes->started.size(), 2u);
    bulk.cancel("kjv");
    fakes->finishCurrent();
    ASSERT_TRUE(last.isReady());
    EXPECT_TRUE(TestSupport::resultOf(last).cancelled);
    EXPECT_EQ(TestSupport::resultOf(last).books, 1);
}

TEST_F(BibleAudioBulkDownloadTest, FailedAndEmptyBooksCountAndTheFirstErrorIsKept)
{
    // A throw does not end the run: ruth and esther both fail, jonah is still tried, and esther's
    // message does not replace ruth's.
    fakes->failing = {"ruth", "esther"};
    fakes->chapters["jonah"] = 0;
    const auto result = start(books);
    fakes->finishCurrent();
    fakes->finishCurrent();
    fakes->finishCurrent();
    ASSERT_TRUE(result.isReady());
    // Attempted, none installed.
    EXPECT_EQ(TestSupport::resultOf(result), (BibleAudioBulkDownload::Result{3, false, 0, QStringLiteral("no audio for ruth"), 0}));
    // The default of -1 tells an entry that was removed from one standing at 0.0, as a run just
    // started does.
    EXPECT_DOUBLE_EQ(bulk.running().value("kjv", -1), -1);
}

TEST_F(BibleAudioBulkDownloadTest, OnlyBooksFoundOnTheDeviceAfterwardsCountAsInstalled)
{
    // Every book answers chapters, but two leave nothing behind (a pack that did not
    // validate): the run installed one.
    fakes->unwritten = {"ruth", "jonah"};
    const auto result = start(books);
    fakes->finishCurrent();
    fakes->finishCurrent();
    fakes->finishCurrent();
    ASSERT_TRUE(result.isReady());
    // Chapters come from the answers, 1 + 1 + 1 = 3, while the installed count comes from the
    // storage, where only esther is found.
    EXPECT_EQ(TestSupport::resultOf(result), (BibleAudioBulkDownload::Result{3, false, 3, std::nullopt, 1}));
    EXPECT_EQ(BibleAudioBulkDownload::missing("kjv", books, storage).size(), 2);
}

TEST_F(BibleAudioBulkDownloadTest, ARunGoesOnWhenItsOwnerIsGone)
{
    auto owner = std::make_unique<BibleAudioBulkDownload>(downloader(), &storage);
    BibleAudioCatalogEntry entry;
    entry.translation = "kjv";
    // Both callbacks are empty functions, so the run also has to cope with having nobody to tell.
    const auto result = TestSupport::start(owner->run(books, entry, {}, {}));
    // Destroyed while the first book is parked. The two later books must still start, so the run
    // cannot depend on members of its owner; the storage belongs to the fixture and lives on.
    owner.reset();
    fakes->finishCurrent();
    fakes->finishCurrent();
    fakes->finishCurrent();
    ASSERT_TRUE(result.isReady());
    EXPECT_EQ(TestSupport::resultOf(result).books, 3);
}

TEST(BibleAudioBooksTest, BooksComeInCanonicalOrderAndAnUnloadedIndexGivesNone)
{
    BibleIndex index;
    index.id = "kjv";
    index.books = {book("jonah", 32), book("ruth", 8), book("esther", 17)};
    LicensedBibleAudioService licensed;
    QStringList ids;
    for (const BibleBookMeta &meta : bibleAudioBooksOf(index, "kjv", licensed)) {
        ids.append(meta.id);
    }
    EXPECT_EQ(ids, (QStringList{"ruth", "esther", "jonah"}));
    // The index itself keeps its order.
    EXPECT_EQ(index.books.first().id, "jonah");

    BibleJsonService bibles;
    EXPECT_TRUE(bibleAudioBooksFor("kjv", bibles, licensed).isEmpty());
}
