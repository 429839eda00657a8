/*
 * Checks that the manifest of installed audio books, kept as JSON in preferences, stays in step
 * with the files on disk and with the user's library rows on the backend. Tests prepare files and
 * a stored manifest, then start a fresh storage service, whose initialize() prunes lost books,
 * rebases moved folders and sweeps withdrawn recordings. Installs and removals afterwards update
 * all three places, the backend rows with a delay. The last test calls the sweep directly to reach
 * its edge cases.
 */
#include "services/bible_audio/bible_audio_storage_service.h"

#include "features/bible/application/audio/bible_audio_fixture.h"

#include "services/bible_audio/withdrawn_recordings.h"
#include "utils/app_paths.h"

#include <QTemporaryDir>

using TestSupport::runTask;

namespace {

class BibleAudioStorageTest : public BibleAudioTest
{
protected:
    // The folder is taken from the audio root in force at the time of the call. The ids must be
    // plain folder names, since bookDir() gives no path for one like "../john" and its result is
    // used unchecked. All other fields are fixed, so two calls with the same arguments give equal
    // entries.
    BibleAudioManifestEntry entryOf(const QString &translation, const QString &book, int version = 1)
    {
        BibleAudioManifestEntry entry;
        entry.id = BibleAudioStorageService::idFor(translation, book);
        entry.translation = translation;
        entry.bookId = book;
        entry.bookName = book;
        entry.chapterCount = 2;
        entry.dataDir = *BibleAudioStorageService::bookDir(translation, book);
        entry.installedAt = 5;
        entry.version = version;
        return entry;
    }

    // A book on disk and in the stored manifest, as an earlier run left it.
    void storeBook(const QString &translation, const QString &book, int version = 1)
    {
        placeFile(translation, book, QStringLiteral("1.mp3"));
        QList<BibleAudioManifestEntry> entries;
        // Reads the list stored so far and appends to it, so repeated calls build up one manifest
        // in call order.
        if (const auto stored = prefs.getString(BibleAudioStorageService::kManifestKey)) {
            for (const Json &item : parseJson(*stored)) {
                entries.append(BibleAudioManifestEntry::fromJson(item));
            }
        }
        entries.append(entryOf(translation, book, version));
        Json list = Json::array();
        for (const auto &entry : entries) {
            list.push_back(entry.toJson());
        }
        prefs.setString(BibleAudioStorageService::kManifestKey, toJsonString(list));
    }

    // Creates missing parent folders and leaves an empty file. A failed assertion here ends only
    // this helper, not the test that called it.
    static void touch(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QStringList mirroredIds() const
    {
        QStringList ids;
        for (const Json &row : emulator.rows(QStringLiteral("user_installed_library"))) {
            ids.append(qs(row["item_id"].get<std::string>()));
        }
        // Sorted, so comparisons do not depend on the order of the rows.
        ids.sort();
        return ids;
    }

    // Asked anew on each call, so it follows a change of the documents folder.
    QString root() const { return BibleAudioStorageService::audioRoot(); }
};

} // namespace

TEST_F(BibleAudioStorageTest, TheManifestIsLoadedPrunedAndSavedOnlyWhenItChanged)
{
    storeBook("kjv", "john");
    // A book whose edition lacks the first chapter keeps the chapters it has; one whose
    // folder lost every chapter recording (its title aside) goes.
    storeBook("kjv", "luke");
    // Leaves luke with chapter 3 alone, which is enough to keep the book.
    QFile::remove(*BibleAudioStorageService::bookDir("kjv", "luke") + "/1.mp3");
    placeFile("kjv", "luke", "3.mp3");
    storeBook("kjv", "mark");
    // Leaves mark with a title and a timing file, neither of which counts as a chapter recording.
    QFile::remove(*BibleAudioStorageService::bookDir("kjv", "mark") + "/1.mp3");
    placeFile("kjv", "mark", "title.mp3");
    placeFile("kjv", "mark", "2.timing.json");
    const QString before = *prefs.getString(BibleAudioStorageService::kManifestKey);

    BibleAudioStorageService storage(&prefs);
    runTask(storage.initialize());
    EXPECT_EQ(storage.manifest(), (QList<BibleAudioManifestEntry>{entryOf("kjv", "john"), entryOf("kjv", "luke")}));
    const QString pruned = *prefs.getString(BibleAudioStorageService::kManifestKey);
    // The pruned list has been saved, not only held in memory.
    EXPECT_NE(pruned, before);

    // Nothing changed: nothing written.
    int writes = 0;
    // Adds one for each write of the manifest key and ignores writes of other keys.
    QObject::connect(
        &prefs, &PreferenceStore::changed, [&](const QString &key) { writes += key == BibleAudioStorageService::kManifestKey; });
    runTask(storage.initialize());
    EXPECT_EQ(writes, 0);

    // A stored value that is not a list of entries fails the start and stays stored.
    for (const char *damaged : {"{\"id\": 1}", "[{\"id\": \"kjv:john\"}]"}) {
        // The first value is an object instead of a list; the second is a list whose entry has
        // only an id.
        prefs.setString(BibleAudioStorageService::kManifestKey, damaged);
        EXPECT_ANY_THROW(runTask(storage.initialize())) << damaged;
        // The two books from the earlier start are no longer listed after the failed one.
        EXPECT_TRUE(storage.manifest().isEmpty());
        // The damaged text is still there unchanged, not replaced by an empty list.
        EXPECT_EQ(prefs.getString(BibleAudioStorageService::kManifestKey), damaged);
    }
}

TEST_F(BibleAudioStorageTest, BooksAreFoundAgainAfterTheDocumentsFolderMoved)
{
    // The stored entries carry full folder paths under the present documents folder, which go
    // stale with the move below.
    storeBook("kjv", "john");
    placeFile("kjv", "john", "2.mp3");
    storeBook("esv", "mark", 6);
    const QString oldDocuments = AppPaths::documents();

    // The next start finds the documents folder elsewhere, its content moved along.
    QTemporaryDir moved;
    AppPaths::setRootForTesting(moved.path());
    const QString newDocuments = AppPaths::documents();
    ASSERT_NE(newDocuments, oldDocuments);
    // The rename does not create the target's parent folder, so it has to exist first.
    QDir().mkpath(newDocuments);
    ASSERT_TRUE(QDir().rename(oldDocuments + "/bible-audio", newDocuments + "/bible-audio"));

    BibleAudioStorageService storage(&prefs);
    runTask(storage.initialize());
    ASSERT_EQ(storage.manifest().size(), 2);
    for (const BibleAudioManifestEntry &entry : storage.manifest()) {
        EXPECT_TRUE(entry.dataDir.startsWith(newDocuments + "/bible-audio/")) << qPrintable(entry.dataDir);
        // The folder is derived again from translation and book, whatever path was stored.
        EXPECT_EQ(entry.dataDir, *BibleAudioStorageService::bookDir(entry.translation, entry.bookId));
    }
    // The new paths were saved as well, so later starts read them directly.
    EXPECT_TRUE(prefs.getString(BibleAudioStorageService::kManifestKey)->contains(newDocuments));
    EXPECT_EQ(BibleAudioStorageService::chapterPathsFrom("kjv", "john", 1).size(), 2);

    // Rebased once: the start after it reads the same paths.
    BibleAudioStorageService again(&prefs);
    runTask(again.initialize());
    EXPECT_EQ(again.manifest(), storage.manifest());
    // Puts back the fixture's root before the temporary folder is deleted at the end of this test.
    AppPaths::setRootForTesting(paths.root());
}

TEST_F(BibleAudioStorageTest, InstallsReplaceTheirBookAndRemovalsTakeTheCreditsWithTheLastBook)
{
    signInAsServiceClient();
    BibleAudioStorageService storage(&prefs);
    runTask(storage.initialize());
    // Installed out of order; the manifest is expected sorted by id, with esv:john first.
    const QList<BibleAudioManifestEntry> installs = {entryOf("kjv", "mark"), entryOf("kjv", "john"), entryOf("esv", "john")};
    for (const auto &entry : installs) {
        placeFile(entry.translation, entry.bookId, "1.mp3");
        storage.install(entry);
    }
    // Has the same id as a book already installed, so it replaces that entry and the count stays
    // at three.
    BibleAudioManifestEntry later = entryOf("kjv", "john", 2);
    later.chapterCount = 21;
    storage.install(later);
    ASSERT_EQ(storage.manifest().size(), 3);
    EXPECT_EQ(TestSupport::idsOf(storage.manifest()), (QStringList{"esv:john", "kjv:john", "kjv:mark"}));
    EXPECT_EQ(storage.getEntry("kjv", "john"), later);
    EXPECT_TRUE(storage.hasAnyInstalled("esv"));
    // The backend rows follow the install with a delay, so the check waits for them.
    EXPECT_TRUE(TestSupport::waitFor([&] { return mirroredIds() == QStringList{"esv:john", "kjv:john", "kjv:mark"}; }));

    // The credits belong to the translation as a whole and lie outside its book folders.
    touch(*BibleAudioStorageService::creditsPath("kjv"));
    runTask(storage.uninstall("kjv", "mark"));
    // John is still installed, so kjv keeps its credits until that book goes too.
    EXPECT_TRUE(QFileInfo::exists(*BibleAudioStorageService::creditsPath("kjv")));
    EXPECT_FALSE(QFileInfo::exists(*BibleAudioStorageService::bookDir("kjv", "mark")));
    runTask(storage.uninstall("kjv", "john"));
    EXPECT_FALSE(QFileInfo::exists(*BibleAudioStorageService::creditsPath("kjv")));
    EXPECT_FALSE(storage.hasAnyInstalled("kjv"));
    EXPECT_TRUE(TestSupport::waitFor([&] { return mirroredIds() == QStringList{"esv:john"}; }));
    // Removing what is not installed changes nothing.
    runTask(storage.uninstall("kjv", "ruth"));
    EXPECT_EQ(storage.manifest().size(), 1);
}

TEST_F(BibleAudioStorageTest, ChapterPathsRunWhileTheFilesFollowOneAnother)
{
    // Chapter 5 is missing, so a run from 3 gives 3 and 4 and never reaches 6. A run from 1 is
    // empty at once, because its first file is not there.
    for (const char *name : {"3.mp3", "4.mp3", "6.mp3"}) {
        placeFile("kjv", "john", name);
    }
    const QString dir = *BibleAudioStorageService::bookDir("kjv", "john");
    EXPECT_EQ(BibleAudioStorageService::chapterPathsFrom("kjv", "john", 3), (QStringList{dir + "/3.mp3", dir + "/4.mp3"}));
    EXPECT_TRUE(BibleAudioStorageService::chapterPathsFrom("kjv", "john", 1).isEmpty());
    // A translation id that would leave the audio folder gives an empty list, not paths elsewhere.
    EXPECT_TRUE(BibleAudioStorageService::chapterPathsFrom("../kjv", "john", 3).isEmpty());
    EXPECT_EQ(BibleAudioStorageService::bookDir("kjv", "../john"), std::nullopt);
}

TEST_F(BibleAudioStorageTest, WithdrawnLicensedRevisionsAreSweptOncePerDevice)
{
    signInAsServiceClient();
    // The fixture's start swept an empty device; this one was installed before the sweep
    // came.
    prefs.remove(kWithdrawnSweptKey);
    // Revision 5 is below the esv minimum of 6 and is withdrawn; mark at 6 just meets it. The kjv
    // has no such minimum here, so its version 1 stays.
    storeBook("esv", "john", 5);
    storeBook("esv", "mark", 6);
    storeBook("kjv", "john", 1);
    placeFile("esv", "ruth", "1.mp3"); // on disk, in no manifest
    touch(root() + "/esv/credits.mp3");
    // Both esv books begin with a library row, so the sweep has to remove exactly one of them.
    for (const char *id : {"esv:john", "esv:mark"}) {
        emulator.seed(QStringLiteral("user_installed_library"),
            Json{{"user_id", ss(userId)}, {"content_type", "bible_audio"}, {"item_id", id}, {"updated_at", "2026-01-01T00:00:00Z"}});
    }
    BibleAudioStorageService storage(&prefs);
    runTask(storage.initialize());
    EXPECT_EQ(TestSupport::idsOf(storage.manifest()), (QStringList{"esv:mark", "kjv:john"}));
    EXPECT_FALSE(QFileInfo::exists(root() + "/esv/john"));
    // Goes although no manifest entry names it: the sweep looks at the folders on disk as well as
    // the list.
    EXPECT_FALSE(QFileInfo::exists(root() + "/esv/ruth"));
    EXPECT_TRUE(QFileInfo::exists(root() + "/esv/mark/1.mp3"));
    // One esv book is left, so the translation's credits are kept.
    EXPECT_TRUE(QFileInfo::exists(root() + "/esv/credits.mp3"));
    EXPECT_TRUE(QFileInfo::exists(root() + "/kjv/john/1.mp3"));
    // Records the translation with the minimum that was applied, which is what stops the next
    // sweep.
    EXPECT_EQ(prefs.getStringList(kWithdrawnSweptKey), QStringList{"esv:6"});
    const QString saved = *prefs.getString(BibleAudioStorageService::kManifestKey);
    EXPECT_FALSE(saved.contains("esv:john"));
    EXPECT_TRUE(TestSupport::waitFor([&] { return mirroredIds() == QStringList{"esv:mark"}; }));

    // The second start sweeps nothing, whatever lies there now.
    placeFile("esv", "ruth", "1.mp3");
    BibleAudioStorageService next(&prefs);
    runTask(next.initialize());
    // Survives because the sweep is already recorded; the same folder was removed at the first
    // start.
    EXPECT_TRUE(QFileInfo::exists(root() + "/esv/ruth/1.mp3"));
    EXPECT_EQ(next.manifest(), storage.manifest());
}

TEST_F(BibleAudioStorageTest, TheSweepDropsWhatIsBelowTheMinimumAndRetriesAfterAFailure)
{
    prefs.remove(kWithdrawnSweptKey);
    // The sweep takes the audio root as a function, not as a finished path.
    const auto rootOf = [this] { return root(); };
    const QList<BibleAudioManifestEntry> withdrawnOnly = {entryOf("esv", "john", 5), entryOf("kjv", "john", 1)};

    // Only withdrawn books: everything in the translation's folder goes.
    placeFile("esv", "john", "1.mp3");
    touch(root() + "/esv/credits.mp3");
    touch(root() + "/esv/notes.txt");
    // Returns the entries that remain. With no esv book left, the credits and even the unrelated
    // notes file are removed too.
    EXPECT_EQ(removeWithdrawnRecordings(withdrawnOnly, rootOf, prefs), (QList<BibleAudioManifestEntry>{entryOf("kjv", "john", 1)}));
    // Hidden and system entries are included in the check, so nothing can be left unnoticed. The
    // folder itself may stay.
    EXPECT_TRUE(QDir(root() + "/esv").isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));

    // No folder at all: the stale entries still go.
    prefs.remove(kWithdrawnSweptKey);
    // With the folder gone, the sweep has only the entries to work on, and it still counts as
    // done.
    QDir(root() + "/esv").removeRecursively();
    EXPECT_EQ(removeWithdrawnRecordings(withdrawnOnly, rootOf, prefs).size(), 1);
    EXPECT_EQ(prefs.getStringList(kWithdrawnSweptKey), QStringList{"esv:6"});

    // Nothing to drop: the list as it was.
    prefs.remove(kWithdrawnSweptKey);
    // Version 6 equals the minimum, and only versions below it are dropped.
    const QList<BibleAudioManifestEntry> kept = {entryOf("esv", "mark", 6)};
    EXPECT_EQ(removeWithdrawnRecordings(kept, rootOf, prefs), kept);

    // A folder that cannot be listed leaves the row for the next start.
    prefs.remove(kWithdrawnSweptKey);
    QDir(root() + "/esv").removeRecursively();
    // A plain file now stands where the folder belongs, so listing it fails.
    touch(root() + "/esv");
    // After the failure even the withdrawn esv entry stays in the list, so entries and files are
    // dealt with together at a later start.
    EXPECT_EQ(removeWithdrawnRecordings(withdrawnOnly, rootOf, prefs), withdrawnOnly);
    // Without the record, the next start tries the sweep again.
    EXPECT_EQ(prefs.getStringList(kWithdrawnSweptKey), std::nullopt);
}
