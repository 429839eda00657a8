// The letters and letter narrations saved one by one: what a downloaded letter derives from
// its raw object, and how both device-wide stores read damaged lists, keep their order,
// write and notify.

#include "services/letters/downloaded_letter_audio_store.h"
#include "services/letters/downloaded_letters_store.h"

#include "recording_preference_store.h"
#include "test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using TestSupport::json;
using TestSupport::runTask;

namespace {

// Keeps the order of all(), which is newest first by download time and can differ from the order
// written to the preferences.
QStringList downloadedLetterIds(const DownloadedLettersStore &store)
{
    QStringList ids;
    for (const DownloadedLetter &letter : store.all()) {
        ids << letter.id();
    }
    return ids;
}

} // namespace

TEST(DownloadedLetter, DerivesItsLetterReferencesBodyAndTopicsFromRaw)
{
    // The raw object mixes good and bad values on purpose: a null flag, topics that are empty,
    // numeric or null, a reference that names another letter, and a bare 7 among the references.
    const DownloadedLetter letter = DownloadedLetter::fromJson(json(R"({"raw":{"id":"l1","title":"T","author":"Luther",
        "tradition":"Lutheran","is_public_domain":null,"topics":["",3,"grace",null],
        "scripture_refs":[{"letter_id":"elsewhere","book_id":"GAL","chapter_start":2,"verse_end":null},7],
        "body":{"id":"b1","title":"T","author":"Luther","sections":[{"id":"s1","paragraphs":["Grace"]}]}},
        "portrait_url":"https://cdn/l.png","size_bytes":null})"));
    EXPECT_EQ(letter.id(), QStringLiteral("l1"));
    // A null flag reads as true, so a letter is public domain unless its raw object says
    // otherwise.
    EXPECT_TRUE(letter.letter().isPublicDomain);
    // The bare 7 is skipped without failing the letter. The reference that remains belongs to
    // "l1", the letter holding it, and not to the "elsewhere" written in it.
    ASSERT_EQ(letter.scriptureRefs().size(), 1);
    EXPECT_EQ(letter.scriptureRefs()[0].letterId, QStringLiteral("l1"));
    EXPECT_EQ(letter.body()->sections[0].paragraphs, QStringList{QStringLiteral("Grace")});
    // The empty text, the number and the null are dropped, leaving one topic out of four entries.
    EXPECT_EQ(letter.topicIds(), QStringList{QStringLiteral("grace")});
    EXPECT_EQ(letter.sizeBytes, 0);
    EXPECT_EQ(letter.downloadedAtMs, 0);
    // The letter must survive being written and read again, since the store keeps it as JSON
    // between runs.
    EXPECT_EQ(DownloadedLetter::fromJson(letter.toJson()), letter);

    // Absent keys take the same defaults as null ones (a required "full_text_url" would
    // throw); present values are the raw object's.
    const DownloadedLetter bare
        = DownloadedLetter::fromJson(json(R"({"raw":{"id":"x","title":"T","author":"A","tradition":"R","body":"text"}})"));
    EXPECT_TRUE(bare.letter().isPublicDomain);
    // A body given as plain text is no body object, so the letter simply has none and still
    // decodes.
    EXPECT_FALSE(bare.body());
    EXPECT_TRUE(bare.scriptureRefs().isEmpty());
    EXPECT_TRUE(bare.topicIds().isEmpty());
    // A stated false is kept; the default applies only to a null or absent flag.
    const DownloadedLetter kept = DownloadedLetter::fromJson(
        json(R"({"raw":{"id":"k","title":"T","author":"A","tradition":"R","full_text_url":"https://x/k","is_public_domain":false}})"));
    EXPECT_FALSE(kept.letter().isPublicDomain);
    EXPECT_FALSE(DownloadedLetter::fromJson(json(R"({"raw":{"id":"n"}})")).body());
    // Even an empty object decodes, to a letter with an empty id. The store has to turn such a
    // record away, as decoding does not.
    EXPECT_EQ(DownloadedLetter::fromJson(json("{}")).id(), QString());
    // A field beside "raw" is strict: a portrait address of the wrong type throws, unlike the odd
    // values inside the raw object above.
    EXPECT_THROW(DownloadedLetter::fromJson(json(R"({"raw":{},"portrait_url":5})")), JsonDecodeError);
}

TEST(DownloadedLettersStore, ReadsStoredListsUpToTheirFirstFault)
{
    struct Case
    {
        const char *name;
        const char *stored;
        QStringList ids; // newest first
    };
    // Faults come in two kinds. An entry that is no object or has no id is skipped and reading
    // goes on, so "a" and "b" survive. A mistyped size ends the read: "a" before it is kept and
    // "c" after it is never reached. In the duplicate case "a" takes the later record's time, 3,
    // and so sorts ahead of "b" at 2.
    const QList<Case> cases = {
        {"not an object, no id",
            R"([7,{"raw":{"title":"no id"}},{"raw":{"id":"a"},"downloaded_at_ms":3},{"raw":{"id":"b"},"downloaded_at_ms":5}])", {"b", "a"}},
        {"a later duplicate",
            R"([{"raw":{"id":"a"},"downloaded_at_ms":1},{"raw":{"id":"b"},"downloaded_at_ms":2},{"raw":{"id":"a","title":"again"},"downloaded_at_ms":3}])",
            {"a", "b"}},
        {"a mistyped size stops the read", R"([{"raw":{"id":"a"}},{"raw":{"id":"bad"},"size_bytes":"many"},{"raw":{"id":"c"}}])", {"a"}},
        {"not JSON", "[{", {}},
        {"not a list", R"({"raw":{"id":"a"}})", {}},
        {"empty", "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPreferenceStore prefs;
        prefs.setString(DownloadedLettersStore::kKey, QString::fromUtf8(c.stored));
        DownloadedLettersStore store(&prefs);
        // Connected before the load, so the signal from initialize is counted. Even damaged or
        // empty text must mark the store loaded and notify once, or views waiting for it would
        // hear nothing.
        QSignalSpy notified(&store, &DownloadedRecordsStore::changed);
        runTask(store.initialize());
        EXPECT_TRUE(store.isLoaded());
        EXPECT_EQ(notified.count(), 1);
        EXPECT_EQ(downloadedLetterIds(store), c.ids);
    }

    // The duplicate took the earlier place: the list written next keeps a before b.
    MemoryPreferenceStore prefs;
    // The times end up as 9 for "a", 0 for "b" and 1 for the "c" added below. Newest first would
    // be a, c, b, so the expected a, b, c shows that the written list follows the order of storing
    // and not the order of display.
    prefs.setString(DownloadedLettersStore::kKey,
        QStringLiteral(
            R"([{"raw":{"id":"a"},"downloaded_at_ms":9},{"raw":{"id":"b"},"size_bytes":null},{"raw":{"id":"a","title":"again"},"downloaded_at_ms":9}])"));
    DownloadedLettersStore store(&prefs);
    runTask(store.initialize());
    // The later duplicate supplies the content even though it takes the earlier one's place.
    EXPECT_EQ(store.entryFor(QStringLiteral("a"))->raw["title"], "again");
    EXPECT_EQ(store.entryFor(QStringLiteral("b"))->sizeBytes, 0);
    EXPECT_EQ(store.entryFor(QStringLiteral("b"))->downloadedAtMs, 0);
    runTask(store.put(DownloadedLetter::fromJson(json(R"({"raw":{"id":"c"},"downloaded_at_ms":1})"))));
    const Json written = json(prefs.getString(DownloadedLettersStore::kKey)->toStdString().c_str());
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[0]["raw"]["id"], "a");
    EXPECT_EQ(written[1]["raw"]["id"], "b");
    EXPECT_EQ(written[2]["raw"]["id"], "c");
}

TEST(DownloadedLettersStore, WritesNotifiesAndCountsAsItChanges)
{
    RecordingPreferenceStore prefs;
    DownloadedLettersStore store(&prefs);
    runTask(store.initialize());
    EXPECT_TRUE(store.all().isEmpty());
    EXPECT_EQ(store.totalSizeBytes(), 0);
    // Connected after initialize, so the load's own signal is not in the counts below.
    QSignalSpy notified(&store, &DownloadedRecordsStore::changed);

    // A record without id is ignored silently.
    runTask(store.put(DownloadedLetter::fromJson(json(R"({"raw":{"title":"x"},"size_bytes":4})"))));
    EXPECT_TRUE(prefs.writes.isEmpty());
    EXPECT_EQ(notified.count(), 0);

    runTask(store.put(DownloadedLetter::fromJson(json(R"({"raw":{"id":"a"},"size_bytes":4,"downloaded_at_ms":1})"))));
    runTask(store.put(DownloadedLetter::fromJson(json(R"({"raw":{"id":"b"},"size_bytes":6,"downloaded_at_ms":2})"))));
    EXPECT_EQ(store.count(), 2);
    // The sizes 4 and 6 are summed over the records held.
    EXPECT_EQ(store.totalSizeBytes(), 10);
    EXPECT_TRUE(store.isDownloaded(QStringLiteral("a")));
    // "b" was downloaded at 2 and "a" at 1, so the newer letter comes first.
    EXPECT_EQ(downloadedLetterIds(store), QStringList({QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(notified.count(), 2);

    // An unknown id neither writes nor notifies.
    prefs.writes.clear();
    runTask(store.remove(QStringLiteral("zzz")));
    EXPECT_TRUE(prefs.writes.isEmpty());
    EXPECT_EQ(notified.count(), 2);

    runTask(store.remove(QStringLiteral("a")));
    // Removing one letter rewrites the list under its key with a single write. "b" is still in it,
    // so the key is set and not removed.
    EXPECT_EQ(prefs.writes, QStringList{QStringLiteral("set downloaded_letters_v1")});
    EXPECT_EQ(notified.count(), 3);

    // Memory changes before the write is awaited; a failed write leaves it changed, unnotified.
    prefs.failWrite = [](const QString &) { return true; };
    // The write's failure reaches the caller, but "b" is already gone from memory. The signal
    // comes only after a successful write, so the count stays at 3.
    EXPECT_ANY_THROW(runTask(store.remove(QStringLiteral("b"))));
    EXPECT_EQ(store.count(), 0);
    EXPECT_EQ(notified.count(), 3);
    // Writes must work again here, or the put below would throw and end the test.
    prefs.failWrite = {};

    runTask(store.put(DownloadedLetter::fromJson(json(R"({"raw":{"id":"c"}})"))));
    runTask(store.clear());
    // Clearing removes the key itself instead of writing an empty list.
    EXPECT_FALSE(prefs.contains(DownloadedLettersStore::kKey));
    EXPECT_EQ(store.count(), 0);
    // The loaded flag stays: a later initialize reads nothing again.
    prefs.setString(DownloadedLettersStore::kKey, QStringLiteral(R"([{"raw":{"id":"back"}}])"));
    // This differs from the recent hymns store, where each initialize reads again. Here a list
    // written past the store is not picked up once it has loaded.
    runTask(store.initialize());
    EXPECT_FALSE(store.isDownloaded(QStringLiteral("back")));
}

TEST(DownloadedLetterAudioStore, KeepsCamelCaseRecordsByBodyIdIncludingAnEmptyOne)
{
    struct Case
    {
        const char *name;
        const char *stored;
        QList<DownloadedLetterAudio> records; // in stored order
    };
    // An empty id is an ordinary key here, while the letters store ignores a record without one. A
    // missing id also reads as empty, so two such records share one place and the later clip
    // count, 2, wins. The bare "x" is skipped, but a mistyped count ends the read as it does for
    // letters.
    const QList<Case> cases = {
        {"nulls and missing numbers", R"([{"id":"b1","clipCount":null,"sizeBytes":7}])", {{"b1", 0, 7, 0}}},
        {"an empty id and a missing one share \"\"", R"([{"id":"","clipCount":1},{"clipCount":2},"x"])", {{"", 2, 0, 0}}},
        {"a duplicate keeps the earlier place", R"([{"id":"a","clipCount":1},{"id":"b"},{"id":"a","clipCount":3}])",
            {{"a", 3, 0, 0}, {"b", 0, 0, 0}}},
        {"a mistyped count stops the read", R"([{"id":"a"},{"id":"b","clipCount":"two"},{"id":"c"}])", {{"a", 0, 0, 0}}},
        {"not JSON", "{{", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPreferenceStore prefs;
        prefs.setString(DownloadedLetterAudioStore::kKey, QString::fromUtf8(c.stored));
        DownloadedLetterAudioStore store(&prefs);
        runTask(store.initialize());
        EXPECT_EQ(store.count(), c.records.size());
        // Each record is looked up by its id, the empty one included, and compared whole, so a
        // missing number must have become 0.
        for (const DownloadedLetterAudio &record : c.records) {
            EXPECT_EQ(store.entryFor(record.id), record);
        }
    }

    RecordingPreferenceStore prefs;
    DownloadedLetterAudioStore store(&prefs);
    runTask(store.initialize());
    QSignalSpy notified(&store, &DownloadedRecordsStore::changed);
    runTask(store.put(DownloadedLetterAudio{"b1", 3, 30, 5}));
    // Both sides are parsed before comparing, so spacing in the stored text does not matter. The
    // values 3, 30 and 5 land in "clipCount", "sizeBytes" and "downloadedAtMs", in the order the
    // record lists them.
    EXPECT_EQ(json(prefs.getString(DownloadedLetterAudioStore::kKey)->toStdString().c_str()),
        json(R"([{"id":"b1","clipCount":3,"sizeBytes":30,"downloadedAtMs":5}])"));
    runTask(store.remove(QStringLiteral("other")));
    // The one signal is from the put; removing an unknown id adds none.
    EXPECT_EQ(notified.count(), 1);
    runTask(store.clear());
    // As with the letters, clearing takes the key away, and the record is gone from memory too.
    EXPECT_FALSE(prefs.contains(DownloadedLetterAudioStore::kKey));
    EXPECT_FALSE(store.isDownloaded(QStringLiteral("b1")));
}
