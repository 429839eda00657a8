// A journal entry's stored form: what missing and wrong values read as, what fails, the
// round trip of every field (dates to the microsecond, in the zone they were read in),
// the key order, copyWith's rules and the audio object path.

#include "features/journal/domain/journal_entry.h"
#include "scoped_time_zone.h"

#include "utils/clock.h"
#include "utils/json_tape.h"
#include "utils/json_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace {

// Builds the expected instant from a wall-clock time in the zone in force at the call, so the same
// arguments give other numbers in another zone. QDateTime stops at milliseconds, so the
// microseconds are added after scaling: ms 123 and us 456 end the result in 123456.
qint64 journalLocalMicros(int year, int month, int day, int hour, int minute, int second, int ms, int us = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), Qt::LocalTime).toMSecsSinceEpoch() * 1000 + us;
}

// Sets all 19 stored fields, with values picked to differ from what a missing key reads as, so a
// field lost in a round trip or a copy shows up as an inequality. Its otherFields stay empty,
// which the test of unknown keys relies on.
JournalEntry journalSermon()
{
    JournalEntry entry;
    entry.id = QStringLiteral("journal-1767268800123456");
    entry.kind = JournalEntryKind::youtube;
    entry.title = QStringLiteral("The Prodigal Son");
    entry.subtitle = QStringLiteral("YouTube");
    entry.passageId = QStringLiteral("luke_15_11-32");
    entry.sourceUrl = QStringLiteral("https://www.youtube.com/watch?v=abcdefghijk");
    entry.content = QStringLiteral(R"({"v":1,"blocks":[]})");
    // The quotes, the ellipsis and the line break push the round trip through JSON escaping and
    // through text beyond ASCII.
    entry.transcript = QStringLiteral("He said, \"Father\"…\nand wept.");
    entry.timedTranscript = QStringLiteral("[0:00] He said\n[0:04] and wept");
    entry.references = QStringLiteral(R"({"references":[]})");
    entry.quiz = QStringLiteral(R"({"questions":[]})");
    entry.status = JournalIngestStatus::rejected;
    entry.moderationReason = QStringLiteral("Not a sermon");
    entry.durationMs = 3'600'000;
    entry.pinned = true;
    entry.label = QStringLiteral("Sunday");
    entry.locked = true;
    entry.createdAt = JournalTime::localAt(journalLocalMicros(2026, 1, 2, 8, 0, 0, 123, 456));
    // Takes the number of a local wall-clock time but marks it as UTC, so the hour in its stored
    // text depends on the machine's zone. That is why the key order test checks just the closing Z
    // of updatedAt, while createdAt, a local time, can be compared as a whole text.
    entry.updatedAt = JournalTime::utcAt(journalLocalMicros(2026, 1, 3, 9, 30, 0, 5));
    return entry;
}

} // namespace

TEST(JournalEntryTest, LocalTimesAreTheMachinesWallClockBothWays)
{
    // A zone east of UTC, one west of it and UTC itself, so an offset added with the wrong sign or
    // left out fails in at least one pass.
    for (const char *zone : {"Europe/Berlin", "America/New_York", "UTC"}) {
        SCOPED_TRACE(zone);
        // Has to be a named object: a temporary would be destroyed at the end of its own
        // statement, before the checks below read the local zone.
        const ScopedTimeZone scoped(zone);
        // Local midnight is another instant in each zone, 23:00 UTC the day before in Berlin and
        // 05:00 UTC in New York. A fallback computed once and kept would pass the first zone and
        // fail the next.
        EXPECT_EQ(JournalTime::fallback().micros, QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime).toMSecsSinceEpoch() * 1000);
        // A winter time, the last millisecond of a summer day, and the moment Berlin's clocks jump
        // from 02:00 to 03:00. None falls in the hour that repeats in autumn, where a wall-clock
        // text would stand for two instants and could not be read back with certainty.
        for (const QDateTime &utc : {QDateTime(QDate(2026, 1, 15), QTime(6, 30, 0, 5), Qt::UTC),
                 QDateTime(QDate(2026, 7, 15), QTime(23, 59, 59, 999), Qt::UTC), QDateTime(QDate(2026, 3, 29), QTime(1, 0), Qt::UTC)}) {
            // The 42 microseconds lie below what QDateTime holds, so the expected texts append
            // them by hand as three padded digits, 042.
            const qint64 micros = utc.toMSecsSinceEpoch() * 1000 + 42;
            const QString wall = utc.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
            EXPECT_EQ(JournalTime::localAt(micros).toIsoText(), wall + QStringLiteral("042"));
            EXPECT_EQ(JournalTime::parse(wall + QStringLiteral("042")), JournalTime::localAt(micros));
            // A space may stand in for the T, and a text with three decimals has no microseconds,
            // hence the 42 taken off again.
            EXPECT_EQ(JournalTime::parse(QString(wall).replace(QLatin1Char('T'), QLatin1Char(' '))), JournalTime::localAt(micros - 42));
            EXPECT_EQ(JournalTime::utcAt(micros).toIsoText(), utc.toString(Qt::ISODateWithMs).chopped(1) + QStringLiteral("042Z"));
        }
        // A text with an offset becomes a UTC time whatever the local zone: 12:00 at +02:00 is
        // 10:00 UTC, and the fraction .5 counts as 500000 microseconds, not 5.
        EXPECT_EQ(JournalTime::parse(QStringLiteral("2026-07-01T12:00:00.5+02:00")),
            JournalTime::utcAt(QDateTime(QDate(2026, 7, 1), QTime(10, 0), Qt::UTC).toMSecsSinceEpoch() * 1000 + 500'000));
        // A day that is not in the calendar gives no value; it does not roll over into March.
        EXPECT_EQ(JournalTime::parse(QStringLiteral("2026-02-30T12:00:00")), std::nullopt);
        EXPECT_EQ(JournalTime::parse(QStringLiteral("noon")), std::nullopt);
    }
}

// Separates two outcomes. A missing key, a null or an unknown text reads as a default, while a
// value of the wrong JSON type throws and no entry comes back. The id is the exception, as it has
// no default: without it, or with null, the read fails.
TEST(JournalEntryTest, StoredValuesReadByTheRecordsRules)
{
    const JournalTime fallback = JournalTime::fallback();
    EXPECT_EQ(fallback.micros, journalLocalMicros(2000, 1, 1, 0, 0, 0, 0));
    EXPECT_FALSE(fallback.utc);

    struct Case
    {
        const char *name;
        const char *json;
        // A std::function and not a plain function pointer, because two of the checks capture the
        // fallback time.
        std::function<void(const JournalEntry &)> check;
    };
    // Ids match by exact case, so "Note" reads as bibleStudy and "Failed" as ready. A null title
    // turns into "Untitled", but an empty one was stored on purpose and stays empty. A fractional
    // duration is cut, not rounded: 1234.9 gives 1234.
    const Case cases[] = {
        {"a capitalised kind", R"({"id":"a","kind":"Note"})",
            [](const JournalEntry &e) { EXPECT_EQ(e.kind, JournalEntryKind::bibleStudy); }},
        {"an empty kind", R"({"id":"a","kind":""})", [](const JournalEntry &e) { EXPECT_EQ(e.kind, JournalEntryKind::bibleStudy); }},
        {"no kind", R"({"id":"a"})", [](const JournalEntry &e) { EXPECT_EQ(e.kind, JournalEntryKind::bibleStudy); }},
        {"a note", R"({"id":"a","kind":"note"})", [](const JournalEntry &e) { EXPECT_EQ(e.kind, JournalEntryKind::note); }},
        {"a drawing", R"({"id":"a","kind":"drawing"})", [](const JournalEntry &e) { EXPECT_EQ(e.kind, JournalEntryKind::drawing); }},
        {"no status", R"({"id":"a"})", [](const JournalEntry &e) { EXPECT_EQ(e.status, JournalIngestStatus::ready); }},
        {"processing", R"({"id":"a","status":"processing"})",
            [](const JournalEntry &e) { EXPECT_EQ(e.status, JournalIngestStatus::processing); }},
        {"an unknown status", R"({"id":"a","status":"Failed"})",
            [](const JournalEntry &e) { EXPECT_EQ(e.status, JournalIngestStatus::ready); }},
        {"a null title", R"({"id":"a","title":null})", [](const JournalEntry &e) { EXPECT_EQ(e.title, QStringLiteral("Untitled")); }},
        {"an empty title", R"({"id":"a","title":""})", [](const JournalEntry &e) { EXPECT_EQ(e.title, QString()); }},
        {"nulls everywhere else", R"({"id":"a","subtitle":null,"label":null,"pinned":null,"locked":null,"durationMs":null})",
            [](const JournalEntry &e) {
                EXPECT_EQ(e.subtitle, QString());
                EXPECT_EQ(e.label, QString());
                EXPECT_FALSE(e.pinned);
                EXPECT_FALSE(e.locked);
                EXPECT_FALSE(e.durationMs);
            }},
        {"a fractional duration", R"({"id":"a","durationMs":1234.9})", [](const JournalEntry &e) { EXPECT_EQ(e.durationMs, 1234); }},
        {"no dates", R"({"id":"a"})",
            [&](const JournalEntry &e) {
                EXPECT_EQ(e.createdAt, fallback);
                EXPECT_EQ(e.updatedAt, fallback);
            }},
        {"no update time", R"({"id":"a","createdAt":"2026-01-02T08:00:00.250"})",
            [](const JournalEntry &e) {
                EXPECT_EQ(e.createdAt, JournalTime::localAt(journalLocalMicros(2026, 1, 2, 8, 0, 0, 250)));
                // A missing update time borrows the creation time, not the fallback.
                EXPECT_EQ(e.updatedAt, e.createdAt);
            }},
        {"an unreadable creation time", R"({"id":"a","createdAt":"yesterday","updatedAt":"2026-01-02T08:00:00.000"})",
            [&](const JournalEntry &e) {
                // The borrowing runs one way: a creation time that cannot be read takes the
                // fallback even though a good update time is at hand, and it does not fail the
                // entry as a number in its place would.
                EXPECT_EQ(e.createdAt, fallback);
                EXPECT_EQ(e.updatedAt.micros, journalLocalMicros(2026, 1, 2, 8, 0, 0, 0));
            }},
        {"UTC dates", R"({"id":"a","createdAt":"2026-01-02T08:00:00.000Z","updatedAt":"2026-01-02T08:00:00.000001Z"})",
            [](const JournalEntry &e) {
                const qint64 micros = QDateTime(QDate(2026, 1, 2), QTime(8, 0), Qt::UTC).toMSecsSinceEpoch() * 1000;
                EXPECT_EQ(e.createdAt, JournalTime::utcAt(micros));
                // One microsecond is enough to change the written form: whole milliseconds keep
                // three decimals, .000Z, and anything finer takes six, .000001Z.
                EXPECT_EQ(e.updatedAt, JournalTime::utcAt(micros + 1));
                EXPECT_EQ(e.toJson()["createdAt"], "2026-01-02T08:00:00.000Z");
                EXPECT_EQ(e.toJson()["updatedAt"], "2026-01-02T08:00:00.000001Z");
            }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.check(JournalEntry::fromJson(parseJson(QString::fromUtf8(c.json))));
    }

    const char *failing[] = {
        R"({"title":"no id"})",
        R"({"id":7})",
        R"({"id":null})",
        R"({"id":"a","durationMs":"1234"})",
        R"({"id":"a","pinned":"true"})",
        R"({"id":"a","title":5})",
        R"({"id":"a","createdAt":20260102})",
    };
    for (const char *json : failing) {
        EXPECT_THROW(JournalEntry::fromJson(parseJson(QString::fromUtf8(json))), JsonDecodeError) << json;
    }
}

TEST(JournalEntryTest, EveryFieldSurvivesTheStoredFormInTheTablesKeyOrder)
{
    const JournalEntry sermon = journalSermon();
    const Json json = sermon.toJson();
    QStringList keys;
    // Walks the object to collect the keys as they are stored, so moving a field in the writer
    // fails here even when its value is right.
    for (auto it = json.begin(); it != json.end(); ++it) {
        keys.append(qs(it.key()));
    }
    EXPECT_EQ(keys,
        (QStringList{"id", "kind", "title", "subtitle", "passageId", "sourceUrl", "content", "transcript", "timedTranscript", "references",
            "quiz", "status", "moderationReason", "durationMs", "pinned", "label", "locked", "createdAt", "updatedAt"}));
    EXPECT_EQ(json["kind"], "youtube");
    EXPECT_EQ(json["status"], "rejected");
    EXPECT_EQ(json["createdAt"], "2026-01-02T08:00:00.123456");
    EXPECT_TRUE(json["updatedAt"].get<std::string>().ends_with("Z"));

    // Goes through text and not straight from the parsed value, so the encoder and the parser are
    // part of the trip. The second comparison, of the written forms, does not depend on how two
    // entries are compared.
    const JournalEntry back = JournalEntry::fromJson(parseJson(toJsonString(json)));
    EXPECT_EQ(back, sermon);
    EXPECT_EQ(back.toJson(), json);

    QByteArray text;
    // writeJson is a second way to the stored form, beside toJson. A field added to one of them
    // must be added to the other, or this comparison fails.
    JsonTextWriter writer(text);
    sermon.writeJson(writer);
    EXPECT_EQ(parseJson(QString::fromUtf8(text)), json) << "the written text is the same object";

    JournalEntry bare;
    bare.id = QStringLiteral("journal-1");
    bare.createdAt = JournalTime::localAt(journalLocalMicros(2026, 5, 1, 10, 0, 0, 0));
    bare.updatedAt = bare.createdAt;
    const Json bareJson = bare.toJson();
    EXPECT_EQ(bareJson.size(), 19u) << "absent values are written as null";
    EXPECT_TRUE(bareJson["passageId"].is_null());
    EXPECT_TRUE(bareJson["durationMs"].is_null());
    EXPECT_EQ(bareJson["createdAt"], "2026-05-01T10:00:00.000");
    EXPECT_EQ(JournalEntry::fromJson(bareJson), bare);
}

// What a newer version stores beyond this one's keys is read whole, from a parsed value or
// a tape alike, and written back after the known keys in its order, in both written forms.
TEST(JournalEntryTest, KeysOfANewerVersionAreKeptInBothStoredForms)
{
    Json json = journalSermon().toJson();
    // A text, a nested array and a null: the null has to survive as a key of its own and must not
    // be dropped as if it were absent.
    json["mood"] = "hopeful";
    json["attachments"] = Json::array({1, Json{{"kind", "photo"}, {"path", "a/b.png"}}});
    json["pinnedAt"] = nullptr;
    // Wrapped in an array so that the tape reader starts at an inner element and not at the root
    // of the document.
    const QString text = toJsonString(Json::array({json}));
    const std::unique_ptr<JsonTape> tape = JsonTape::parse(text.toUtf8());
    const JournalEntry fromTape = JournalEntry::fromTape(*tape->root().begin());
    const JournalEntry fromJson = JournalEntry::fromJson(json);
    EXPECT_EQ(fromTape, fromJson);
    EXPECT_EQ(fromJson.otherFields, (Json{{"mood", "hopeful"}, {"attachments", json["attachments"]}, {"pinnedAt", nullptr}}));
    EXPECT_EQ(fromJson.toJson(), json) << "every key, in the stored order";
    QByteArray written;
    JsonTextWriter writer(written);
    // Covers two steps at once: copyWith has to carry the unknown keys over to the copy, and
    // writeJson has to write them out.
    fromJson.copyWith({.title = QStringLiteral("Renamed")}).writeJson(writer);
    Json renamed = json;
    renamed["title"] = "Renamed";
    EXPECT_EQ(parseJson(QString::fromUtf8(written)), renamed);
    EXPECT_TRUE(JournalEntry::fromJson(journalSermon().toJson()).otherFields.empty());
}

TEST(JournalEntryTest, KindsAndStatusesReadBackFromTheirWireIds)
{
    for (JournalEntryKind kind : {JournalEntryKind::note, JournalEntryKind::bibleStudy, JournalEntryKind::recordAudio,
             JournalEntryKind::uploadAudio, JournalEntryKind::youtube, JournalEntryKind::drawing}) {
        EXPECT_EQ(JournalEntryKindMeta::fromId(JournalEntryKindMeta::id(kind)), kind);
        EXPECT_FALSE(JournalEntryKindMeta::icon(kind).isEmpty());
    }
    // The loop above cannot pin this id. An unknown text reads as bibleStudy, so that kind would
    // come back from whatever id it was given; the stored spelling is therefore checked by itself.
    EXPECT_EQ(JournalEntryKindMeta::id(JournalEntryKind::bibleStudy), QStringLiteral("bible_study"));
    EXPECT_EQ(JournalEntryKindMeta::label(JournalEntryKind::recordAudio), QStringLiteral("Recording"));
    EXPECT_EQ(JournalEntryKindMeta::label(JournalEntryKind::youtube), QStringLiteral("Video"));
    for (JournalIngestStatus status :
        {JournalIngestStatus::processing, JournalIngestStatus::ready, JournalIngestStatus::rejected, JournalIngestStatus::failed}) {
        EXPECT_EQ(JournalIngestStatusMeta::fromId(JournalIngestStatusMeta::id(status)), status);
    }
    EXPECT_EQ(JournalIngestStatusMeta::fromId(std::nullopt), JournalIngestStatus::ready);

    FakeClock clock(QDateTime(QDate(2026, 1, 1), QTime(12, 0, 0, 123), Qt::UTC));
    // The id holds the clock's time in microseconds: 12:00:00.123 UTC is 1767268800123
    // milliseconds, and the last three digits are zeros because the clock's QDateTime has nothing
    // finer.
    EXPECT_EQ(JournalEntry::newId(clock), QStringLiteral("journal-1767268800123000"));
}

TEST(JournalEntryTest, CopyWithSetsButNeverClearsAndNeverStamps)
{
    JournalEntry failed = journalSermon();
    failed.status = JournalIngestStatus::failed;
    failed.moderationReason = QStringLiteral("The video could not be read.");

    // An empty optional means "leave as it is", so naming a field with nullopt equals not naming
    // it, and copyWith cannot clear a field.
    EXPECT_EQ(failed.copyWith({.moderationReason = std::nullopt}), failed);
    // The old failure text stays beside the new status, and updatedAt does not move. A caller that
    // wants a new update time has to pass it.
    const JournalEntry ready = failed.copyWith({.status = JournalIngestStatus::ready});
    EXPECT_EQ(ready.status, JournalIngestStatus::ready);
    EXPECT_EQ(ready.moderationReason, failed.moderationReason);
    EXPECT_EQ(ready.updatedAt, failed.updatedAt);

    const JournalTime later = JournalTime::localAt(failed.updatedAt.micros + 1);
    // The false for pinned must count as a value to set, not as "not given": the original is
    // pinned, so mixing up the two would leave it true.
    const JournalEntry renamed
        = failed.copyWith({.title = QStringLiteral("Renamed"), .durationMs = 5, .pinned = false, .updatedAt = later});
    EXPECT_EQ(renamed.title, QStringLiteral("Renamed"));
    EXPECT_EQ(renamed.durationMs, 5);
    EXPECT_FALSE(renamed.pinned);
    EXPECT_EQ(renamed.updatedAt, later);
    EXPECT_EQ(renamed.id, failed.id);
    EXPECT_EQ(renamed.createdAt, failed.createdAt);
    EXPECT_EQ(renamed.transcript, failed.transcript);
}

TEST(JournalEntryTest, TheAudioObjectPathIsTheTrimmedSourceOfAnythingButAVideo)
{
    struct Case
    {
        JournalEntryKind kind;
        std::optional<QString> sourceUrl;
        std::optional<QString> path;
    };
    // The method leaves out videos, whose source is a link, and not other kinds: a drawing's file
    // path is returned although it is no audio. Trimming comes before the test for emptiness, so
    // three spaces give no path.
    const Case cases[] = {
        {JournalEntryKind::youtube, QStringLiteral("https://youtu.be/abcdefghijk"), std::nullopt},
        {JournalEntryKind::recordAudio, QStringLiteral("user/journal-1.m4a "), QStringLiteral("user/journal-1.m4a")},
        {JournalEntryKind::uploadAudio, QStringLiteral("   "), std::nullopt},
        {JournalEntryKind::uploadAudio, std::nullopt, std::nullopt},
        {JournalEntryKind::drawing, QStringLiteral("/home/me/journal_drawings/a.png"), QStringLiteral("/home/me/journal_drawings/a.png")},
    };
    for (const Case &c : cases) {
        JournalEntry entry;
        entry.kind = c.kind;
        entry.sourceUrl = c.sourceUrl;
        EXPECT_EQ(entry.audioObjectPath(), c.path) << JournalEntryKindMeta::id(c.kind).toStdString();
    }
}
