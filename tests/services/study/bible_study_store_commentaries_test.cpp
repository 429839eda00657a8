// The study store's answer for a verse from the installed commentaries, loaded again
// whenever the commentary storage changes.

#include "services/study/bible_study_store.h"

#include "data/local_bible_study_repository.h"
#include "services/preferences/preference_store.h"
#include "services/storage/commentary_storage_service.h"
#include "services/sync/library_sync_service.h"

#include "test_support.h"

#include <QSaveFile>

#include <gtest/gtest.h>

using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// Later members hold pointers to earlier ones, so the declaration order is also the order they
// need: the store is destroyed before the storage and repository it uses. There is no backend
// client, so the answers come from local files alone.
struct StudyCommentariesFixture
{
    TestSupport::ScopedAppPaths paths;
    MemoryPreferenceStore prefs;
    LibrarySyncService sync{nullptr};
    CommentaryStorageService storage{CommentaryStorageDeps{&prefs, &sync, nullptr, BackendReader{}}};
    LocalBibleStudyRepository repository{&prefs};
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, nullptr, &storage}};

    // ASSERT_ macros need a function that returns void, and a failed one leaves only this helper,
    // not the calling test.
    void install(const QString &id, const QByteArray &index, std::optional<QString> period = std::nullopt)
    {
        // Complete on disk before the install: its load reads the file on a worker.
        QSaveFile file(paths.root() + QLatin1Char('/') + id + QStringLiteral(".json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(index);
        ASSERT_TRUE(file.commit());
        CommentaryManifestEntry entry;
        entry.id = id;
        // Just the id, so that a test can tell it from the author in the index's meta, which is
        // the one the answers carry.
        entry.author = id;
        entry.category = QStringLiteral("Puritans");
        entry.dataPath = file.fileName();
        entry.period = period;
        entry.sourceUrl = QStringLiteral("https://src/") + id;
        runTask(storage.install(entry));
    }
};

TEST(BibleStudyStoreCommentaries, AVerseAnswersEveryInstalledCommentarysPassages)
{
    StudyCommentariesFixture f;
    // Attached before the first install, so that the storage's changes make the store load its
    // indexes again.
    f.store.attachCommentaryStorageListener();
    EXPECT_TRUE(f.store.getCommentariesForVerse(QStringLiteral("Psalms"), 23, 1).isEmpty());

    // This file writes the book as "Psalm" and the next one as "Psalms"; a question for "Psalms"
    // must find both.
    f.install(QStringLiteral("mhcc"), R"({"meta":{"category":"Puritans","author":"Matthew Henry","source":"Concise"},
        "entries":{"Psalm":{"23":{"1":[{"t":"A shepherd.","w":"Concise"},{"t":"A second."}]}}}})",
        QStringLiteral("1706"));
    f.install(QStringLiteral("tdavid"), R"({"meta":{"category":"Western Theology","author":"C. H. Spurgeon","portraitPath":"/p.png"},
        "entries":{"Psalms":{"23":{"1":[{"t":"Spurgeon's exposition."}]}}}})");
    // Two passages from the first commentary and one from the second. The reload may still be
    // running when install() returns, hence the polling.
    ASSERT_TRUE(waitFor([&f] { return f.store.getCommentariesForVerse(QStringLiteral("Psalms"), 23, 1).size() == 3; }));

    const QList<CommentaryEntry> entries = f.store.getCommentariesForVerse(QStringLiteral("Psalms"), 23, 1);
    // The id is built from the commentary, the book as asked for, the chapter, the verse and a
    // position counted from 1. The period and the source URL come from the manifest entry, the
    // author from the file.
    EXPECT_EQ(entries[0],
        (CommentaryEntry{QStringLiteral("mhcc-Psalms-23-1-1"), CommentaryCategory::puritans, QStringLiteral("Matthew Henry"),
            QStringLiteral("Concise"), QStringLiteral("A shepherd."), QStringLiteral("Psalms"), 23, 1, std::nullopt, QStringLiteral("1706"),
            QStringLiteral("Concise"), QStringLiteral("https://src/mhcc")}));
    EXPECT_EQ(entries[1].id, QStringLiteral("mhcc-Psalms-23-1-2"));
    // The second passage has no "w", and the gap stays empty instead of being filled with the
    // meta's "Concise".
    EXPECT_EQ(entries[1].work, std::nullopt);
    EXPECT_EQ(entries[2].id, QStringLiteral("tdavid-Psalms-23-1-1"));
    EXPECT_EQ(entries[2].category, CommentaryCategory::westernTheology);
    EXPECT_EQ(entries[2].portrait, QStringLiteral("/p.png"));
    // A verse without passages answers empty; nothing is borrowed from its neighbour, verse 1.
    EXPECT_TRUE(f.store.getCommentariesForVerse(QStringLiteral("Psalms"), 23, 2).isEmpty());
    EXPECT_TRUE(f.store.getCommentariesForVerse(QStringLiteral("Genesis"), 1, 1).isEmpty());

    runTask(f.storage.uninstall(QStringLiteral("mhcc")));
    ASSERT_TRUE(waitFor([&f] { return f.store.getCommentariesForVerse(QStringLiteral("Psalms"), 23, 1).size() == 1; }));
}

TEST(BibleStudyStoreCommentaries, ABookOrChapterAnswersTheFirstSixEntries)
{
    StudyCommentariesFixture f;
    f.store.attachCommentaryStorageListener();
    EXPECT_TRUE(f.store.getCommentariesForRange(QStringLiteral("Psalms")).isEmpty());
    // Seven of the book in the first, in chapters and verses written out of number order.
    f.install(QStringLiteral("first"), R"({"meta":{"category":"Puritans","author":"A"},
        "entries":{"Psalms":{"23":{"2":[{"t":"23:2"}],"1":[{"t":"23:1a"},{"t":"23:1b"}]},"intro":{"1":[{"t":"skipped"}]},
        "1":{"x":[{"t":"1:x"}],"6":[{"t":"1:6"}],"1":[{"t":"1:1"}]},"100":{"1":[{"t":"100:1"}]}}}})");
    f.install(QStringLiteral("second"), R"({"meta":{"category":"Puritans","author":"B"},
        "entries":{"Psalms":{"23":{"1":[{"t":"B 23:1"}]}},"John":{"1":{"1":[{"t":"B John"}]}}}})");
    f.install(QStringLiteral("third"), R"({"meta":{"category":"Puritans","author":"C"},
        "entries":{"Psalms":{"23":{"3":[{"t":"C 23:3"}]}}}})");
    ASSERT_TRUE(waitFor([&f] { return f.store.commentaries().size() == 3; }));

    const auto texts = [](const QList<CommentaryEntry> &entries) {
        QStringList out;
        for (const CommentaryEntry &entry : entries) {
            out.append(entry.text);
        }
        return out;
    };
    const QList<CommentaryEntry> book = f.store.getCommentariesForRange(QStringLiteral("Psalms"));
    // Chapters and verses are sorted as numbers: 1, 23, 100, where text order would put 100 before
    // 23. "intro" is no chapter number and is skipped. That leaves seven, the limit is six, so
    // "100:1" falls away, and the other two commentaries get no place.
    EXPECT_EQ(texts(book), (QStringList{"1:x", "1:1", "1:6", "23:1a", "23:1b", "23:2"}));
    EXPECT_EQ(book[0].verse, 0) << "a verse key that is no number counts as 0";
    // The position counts within the verse, not within the answer: the fifth entry is the second
    // passage of 23:1, hence "-2".
    EXPECT_EQ(book[4].id, QStringLiteral("first-Psalms-23-1-2"));
    // Three, one and one make five, under the limit. The commentaries follow one another in
    // install order and are not merged by verse, so "23:2" of the first stands before "B 23:1".
    EXPECT_EQ(
        texts(f.store.getCommentariesForRange(QStringLiteral("Psalms"), 23)), (QStringList{"23:1a", "23:1b", "23:2", "B 23:1", "C 23:3"}));
    EXPECT_EQ(texts(f.store.getCommentariesForRange(QStringLiteral("John"))), QStringList{"B John"});
    // Chapters are compared as whole numbers, so 2 does not pick up 23.
    EXPECT_TRUE(f.store.getCommentariesForRange(QStringLiteral("Psalms"), 2).isEmpty());
}

} // namespace
