#include "data/known_study_deletions.h"
#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/bible/application/marks/verse_bookmark_store.h"
#include "features/bible/application/reader_chrome/reader_tab_store.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/review/application/review_store.h"
#include "features/topics/application/topic_scan_results_store.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "services/hymns/downloaded_hymns_store.h"
#include "services/preferences/kept_aside_values.h"
#include "services/preferences/per_user_json_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "test_support.h"
#include "utils/log.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using TestSupport::runTask;

// One store that keeps a JSON collection: its key, and one run of it (load, then one
// change, which writes the key again).
struct StoreCase
{
    const char *name;
    QString key;
    // A value of JSON that has the wrong shape for the store; none for a store that takes
    // any JSON value.
    std::optional<QString> wrongShape;
    std::function<void(PreferenceStore &)> loadAndChange;
};

const std::vector<StoreCase> &storeCases()
{
    static const std::vector<StoreCase> cases = {
        {"verse bookmarks", QStringLiteral("bible_bookmarks_user_1"), QStringLiteral("{\"john_3_16\":{\"color\":1}}"),
            [](PreferenceStore &prefs) {
                VerseBookmarkStore store(&prefs);
                runTask(store.initialize());
                store.bookmark(QStringLiteral("john"), 3, 16, 1, QStringLiteral("kjv"));
            }},
        {"reader tabs", QStringLiteral("bible_tabs_user_1"), QStringLiteral("{\"john_3_16\":{\"color\":1}}"),
            [](PreferenceStore &prefs) {
                ReaderTabStore store(&prefs);
                runTask(store.initialize());
                store.openNew(QStringLiteral("john"), 3, 16, QStringLiteral("genesis"), 1, 1);
                store.flush();
            }},
        {"assistant conversations", QStringLiteral("ai_chat_conversations_v1_user_1"), QStringLiteral("{\"john_3_16\":{\"color\":1}}"),
            [](PreferenceStore &prefs) {
                AiChatConversationsStore store(AiChatConversationsStoreDeps{&prefs, nullptr});
                runTask(store.initialize());
                store.startConversation();
            }},
        {"devotional days", QStringLiteral("devotional_completed_days_user_1"), QStringLiteral("{\"john_3_16\":{\"color\":1}}"),
            [](PreferenceStore &prefs) {
                DevotionalStreakStore store(DevotionalStoreDeps{&prefs, nullptr});
                runTask(store.initialize());
                runTask(store.setStepDone(QStringLiteral("read")));
            }},
        {"downloaded hymns", QStringLiteral("downloaded_hymns_v1"), QStringLiteral("{\"john_3_16\":{\"color\":1}}"),
            [](PreferenceStore &prefs) {
                DownloadedHymnsStore store(&prefs);
                runTask(store.initialize());
                runTask(store.put(Json{{"id", "h1"}, {"title", "Abide with Me"}, {"kind", "hymn"}, {"version", 1},
                    {"instruments", Json::object()}, {"size_bytes", 10}, {"downloaded_at_ms", 1}}));
            }},
        {"bible audio manifest", QStringLiteral("bible_audio_manifest"), QStringLiteral("{\"john_3_16\":{\"color\":1}}"),
            [](PreferenceStore &prefs) {
                BibleAudioStorageService storage(&prefs);
                // A damaged manifest fails the start-up step and leaves the list empty.
                try {
                    runTask(storage.initialize());
                } catch (const std::exception &) { }
                BibleAudioManifestEntry entry;
                entry.id = QStringLiteral("kjv_john");
                entry.translation = QStringLiteral("kjv");
                entry.bookId = QStringLiteral("john");
                entry.dataDir = QStringLiteral("/nowhere/kjv/john");
                entry.installedAt = 1;
                storage.install(entry);
            }},
        {"known study deletions", QStringLiteral("study_known_deletions_v1_user_u1"), QStringLiteral("[\"mark-1\"]"),
            [](PreferenceStore &prefs) {
                KnownStudyDeletions known(&prefs);
                StudyRowIds ids = known.load(QStringLiteral("u1"));
                ids.markups.insert(QStringLiteral("mark-1"));
                known.store(QStringLiteral("u1"), ids);
            }},
        {"quiz cards", QStringLiteral("review_leitner_user_1"), QStringLiteral("[{\"john_3_16\":{\"box\":1}}]"),
            [](PreferenceStore &prefs) {
                ReviewStore store(ReviewStoreDeps{&prefs, nullptr});
                runTask(store.initialize());
                runTask(store.grade(QStringLiteral("topic:grace"), true));
            }},
        {"topic scan results", UserSession::key(TopicScanResultsStore::kBaseKey), QStringLiteral("{\"grace\":{\"topicName\":\"Grace\"}}"),
            [](PreferenceStore &prefs) {
                TopicScanResultsStore store(&prefs);
                runTask(store.initialize());
                TopicScanResult result;
                result.topicId = QStringLiteral("grace");
                result.verses = {TopicScanVerse{QStringLiteral("john"), 1, 17, std::nullopt, std::nullopt, std::nullopt}};
                runTask(store.save(result, {}));
            }},
        {"per-user JSON values", QStringLiteral("personal_letter_refs_v1_user_1"), std::nullopt,
            [](PreferenceStore &prefs) {
                PerUserJsonStore store(QStringLiteral("PersonalLetterRefs"), {QStringLiteral("personal_letter_refs_v1")},
                    PerUserJsonStore::Reads::once, &prefs);
                runTask(store.initialize());
                store.setValue(QStringLiteral("personal_letter_refs_v1"), Json::array({"romans"}));
            }},
    };
    return cases;
}

// A store that loads a value it cannot read as empty (or as the part it could read) keeps
// the stored row under "<key>_damaged_v1" before its first write; the copy outlives the
// write and a restart, and a second damage is kept beside it, never over it.
TEST(DamagedStoredValueTest, EveryCollectionStoreKeepsEachDamagedValueBeforeItsWrite)
{
    const struct
    {
        const char *what;
        QString value;
    } unreadable[] = {
        {"cut short", QStringLiteral("[{\"id\":\"john_3_16\",\"bookId\":\"jo")},
        {"not JSON", QStringLiteral("{not json")},
        {"random bytes", QString::fromLatin1("\x8f\x01{\x7f\xfe]\"\\u12")},
    };
    for (const StoreCase &store : storeCases()) {
        QList<std::pair<const char *, QString>> damages;
        for (const auto &damage : unreadable) {
            damages.append({damage.what, damage.value});
        }
        if (store.wrongShape) {
            damages.append({"wrong shape", *store.wrongShape});
        }
        for (const auto &[what, value] : damages) {
            SCOPED_TRACE(std::string(store.name) + ", " + what);
            MemoryPreferenceStore prefs;
            const QString first = KeptAsideValues::copyKey(store.key, 1);
            const QString second = KeptAsideValues::copyKey(store.key, 2);
            EXPECT_EQ(first, store.key + QStringLiteral("_damaged_v1"));
            prefs.setString(store.key, value);

            store.loadAndChange(prefs);
            EXPECT_NE(prefs.getString(store.key), value);
            EXPECT_EQ(prefs.getString(first), value);

            // A restart reads the new value and leaves the copy; a later damage is kept
            // beside the first one.
            store.loadAndChange(prefs);
            prefs.setString(store.key, QStringLiteral("[{"));
            store.loadAndChange(prefs);
            EXPECT_EQ(prefs.getString(first), value);
            EXPECT_EQ(prefs.getString(second), QStringLiteral("[{"));
            EXPECT_FALSE(prefs.contains(KeptAsideValues::copyKey(store.key, 3)));
        }
    }
}

// A row whose kind changed under its text, or that holds a kind this build does not know,
// is damage too, never an absent value: the copy is the row itself, kind and bytes as they
// were stored, not what it failed to read as.
TEST(DamagedStoredValueTest, ARowOfTheWrongKindIsKeptAsItWasStored)
{
    for (const StoreCase &store : storeCases()) {
        for (const int kind : {int(PreferenceType::Bool), int(PreferenceType::Int), int(PreferenceType::StringList), 99}) {
            SCOPED_TRACE(std::string(store.name) + ", kind " + std::to_string(kind));
            MemoryPreferenceStore prefs;
            const StoredRow row{kind, QByteArrayLiteral("[{\"id\":\"john_3_16\",\"color\":1}]")};
            prefs.setStoredRow(store.key, row);
            LogCapture log;
            store.loadAndChange(prefs);
            EXPECT_EQ(prefs.storedRow(KeptAsideValues::copyKey(store.key, 1)), std::optional<StoredRow>(row));
            EXPECT_NE(prefs.storedRow(store.key), std::optional<StoredRow>(row)) << "the store wrote its key again";
            EXPECT_TRUE(log.contains(QStringLiteral("kept as ") + store.key + QStringLiteral("_damaged_v1")))
                << log.lines().join(u'|').toStdString();
        }
    }
}

// A value that reads well is never copied.
TEST(DamagedStoredValueTest, AReadableValueLeavesNoCopy)
{
    for (const StoreCase &store : storeCases()) {
        SCOPED_TRACE(store.name);
        MemoryPreferenceStore prefs;
        store.loadAndChange(prefs);
        store.loadAndChange(prefs);
        EXPECT_TRUE(KeptAsideValues::copies(prefs).isEmpty());
    }
}

} // namespace
