// The record of downloaded confession narration: its typed records, a stored list that
// goes bad part-way, and the writes that put, remove and clear make.

#include "services/confessions/downloaded_confession_audio_store.h"

#include "recording_preference_store.h"
#include "test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Makes narration records and drives the store over a preference store that logs its writes. One
// test loads a prepared list and checks which records survive, the other changes the list and
// compares the stored JSON, the write log and the change signal. Each test initializes the store
// before using it. Only id and size vary between records, so two made with the same arguments
// compare equal.
DownloadedConfessionAudio narrationRecord(const char *id, qint64 size)
{
    return DownloadedConfessionAudio{QString::fromUtf8(id), QStringLiteral("Title of ") + QString::fromUtf8(id), false, size, 1000};
}

// An absent key reads as JSON null, which is distinct from a stored empty array.
Json storedNarration(const PreferenceStore &prefs)
{
    return parseJson(prefs.getString(DownloadedConfessionAudioStore::kKey).value_or(QStringLiteral("null")));
}

} // namespace

TEST(DownloadedConfessionAudioStoreTest, ReadingSkipsANonObjectStopsAtABadFieldAndStillCountsAsLoaded)
{
    RecordingPreferenceStore prefs;
    const Json a = narrationRecord("a", 10).toJson();
    const Json b = Json{{"id", "b"}, {"hasModern", true}};
    // The five entries are read in order: "a" is complete, 5 is no object and is skipped, "b"
    // lacks fields that take defaults, "c" has text for its size and ends the read, so the valid
    // "d" is never reached.
    prefs.setString(DownloadedConfessionAudioStore::kKey,
        toJsonString(Json::array({a, 5, b, Json{{"id", "c"}, {"sizeBytes", "big"}}, narrationRecord("d", 1).toJson()})));
    DownloadedConfessionAudioStore store(&prefs);
    // Attached before the load so that the one signal sent by initialize is counted.
    QSignalSpy changed(&store, &DownloadedRecordsStore::changed);
    runTask(store.initialize());

    // A bad field does not fail the load: "a" and "b", read before it, are kept, and the store
    // reports itself loaded.
    EXPECT_TRUE(store.isLoaded());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(store.entryFor(QStringLiteral("a")), narrationRecord("a", 10));
    EXPECT_EQ(store.entryFor(QStringLiteral("b")), (DownloadedConfessionAudio{"b", "", true, 0, 0})) << "missing keys take defaults";
    EXPECT_FALSE(store.isDownloaded(QStringLiteral("c")));
    EXPECT_FALSE(store.isDownloaded(QStringLiteral("d"))) << "the read stops at the bad field";
    EXPECT_EQ(store.entryFor(QStringLiteral("e")), std::nullopt);

    // A single record is strict: a field of the wrong type throws, and so does a value that is not
    // an object. Skipping non-objects is done by the list read alone.
    EXPECT_THROW(DownloadedConfessionAudio::fromJson(Json{{"title", 3}}), JsonDecodeError);
    EXPECT_THROW(DownloadedConfessionAudio::fromJson(Json::array()), JsonDecodeError);
    // Comparing the dumped text also fixes the order of the keys, which comparing parsed objects
    // need not do.
    EXPECT_EQ(narrationRecord("a", 10).toJson().dump(),
        R"({"id":"a","title":"Title of a","hasModern":false,"sizeBytes":10,"downloadedAtMs":1000})");
}

TEST(DownloadedConfessionAudioStoreTest, PutKeepsAReplacedRecordsPlaceRemoveOfAnUnknownIdWritesNothingAndClearDeletesTheKey)
{
    RecordingPreferenceStore prefs;
    DownloadedConfessionAudioStore store(&prefs);
    runTask(store.initialize());
    runTask(store.put(narrationRecord("a", 1)));
    runTask(store.put(narrationRecord("b", 2)));
    // The second "a" takes the slot of the first, so the stored order stays a, b with a's size now
    // 3; appending would have given b, a.
    runTask(store.put(narrationRecord("a", 3)));
    EXPECT_EQ(storedNarration(prefs), Json::array({narrationRecord("a", 3).toJson(), narrationRecord("b", 2).toJson()}));
    EXPECT_EQ(store.entryFor(QStringLiteral("a"))->sizeBytes, 3);

    // The spy starts and the log is emptied after the puts, so the counts below cover remove and
    // clear alone.
    QSignalSpy changed(&store, &DownloadedRecordsStore::changed);
    prefs.writes.clear();
    runTask(store.remove(QStringLiteral("unknown")));
    EXPECT_TRUE(prefs.writes.isEmpty());
    EXPECT_EQ(changed.count(), 0);

    runTask(store.clear());
    // Clearing removes the key in one write instead of storing an empty list.
    EXPECT_EQ(prefs.writes, QStringList({QStringLiteral("remove ") + DownloadedConfessionAudioStore::kKey}));
    EXPECT_FALSE(prefs.contains(DownloadedConfessionAudioStore::kKey));
    // The unknown remove sent no signal, so this one comes from clear.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(store.isDownloaded(QStringLiteral("a")));
}
