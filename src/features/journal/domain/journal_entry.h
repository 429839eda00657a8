#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

class Clock;
class JsonTapeValue;
class JsonTextWriter;

// What a journal entry is. Stored under "kind" by its wire id.
enum class JournalEntryKind { note, bibleStudy, recordAudio, uploadAudio, youtube, drawing };

namespace JournalEntryKindMeta {

// "note", "bible_study", "record_audio", "upload_audio", "youtube", "drawing".
QString id(JournalEntryKind kind);
// What cards, the kind filter and the PDF's meta line show ("Note", "Bible Study", ...).
QString label(JournalEntryKind kind);
// The Material icon name that stands for the kind.
QString icon(JournalEntryKind kind);
// The kind of that exact wire id (case-sensitive); any other text reads `bibleStudy`, so
// that an entry of a kind this build does not know still opens as something.
JournalEntryKind fromId(const QString &id);
// Recordings, uploaded audio and video links: the kinds that have a transcript.
bool hasTranscript(JournalEntryKind kind);

} // namespace JournalEntryKindMeta

// Where an entry's processing stands. Stored under "status" by its wire id.
enum class JournalIngestStatus { processing, ready, rejected, failed };

namespace JournalIngestStatusMeta {

// "processing", "ready", "rejected", "failed".
QString id(JournalIngestStatus status);
// The status of that wire id; anything else, nothing included, reads `ready`.
JournalIngestStatus fromId(const std::optional<QString> &id);

} // namespace JournalIngestStatusMeta

// A moment of an entry, to the microsecond (entries are ordered, and the sync decides, by
// times that QDateTime would cut to milliseconds), held in the zone it was read in so that
// it is written back the way it was read. Instants compare by `micros`.
struct JournalTime
{
    qint64 micros = 0; // since the epoch
    bool utc = false;

    static JournalTime localAt(qint64 micros) { return {micros, false}; }
    static JournalTime utcAt(qint64 micros) { return {micros, true}; }
    // 1 January 2000, 00:00 local: what a missing or unreadable date reads as.
    static JournalTime fallback();
    // The clock's time, local.
    static JournalTime now(const Clock &clock);
    // ISO-8601 text; one with a zone designator ("Z", "+02:00") reads as UTC, one without
    // as local time. None for anything else.
    static std::optional<JournalTime> parse(const QString &text);

    JournalTime toUtc() const { return {micros, true}; }
    JournalTime toLocal() const { return {micros, false}; }
    // "2026-01-01T12:00:00.123" for local time, "…Z" for UTC; "…12:00:00.123456" when the
    // microseconds are not zero.
    QString toIsoText() const;
    // The moment in its zone, to the millisecond, for display.
    QDateTime toDateTime() const;

    bool operator==(const JournalTime &) const = default;
};

// One item of the user's journal with what the backend's ingest made of it. Immutable:
// a change is a new entry made with copyWith and handed to the store.
struct JournalEntry
{
    QString id;
    JournalEntryKind kind = JournalEntryKind::note;
    QString title;
    // The creating flow's short source line ("Note", "YouTube", "Sketch").
    QString subtitle;
    // A Bible study's passage.
    std::optional<QString> passageId;
    // A video's link as the user gave it, a recording's or upload's storage object path once
    // uploaded, or a drawing's PNG on this device.
    std::optional<QString> sourceUrl;
    // A note document in its stored JSON text form.
    std::optional<QString> content;
    std::optional<QString> transcript;
    // Lines of a bracketed time and the words spoken from it, separated by line feeds.
    std::optional<QString> timedTranscript;
    // The references envelope as JSON text.
    std::optional<QString> references;
    // The generated quiz as JSON text.
    std::optional<QString> quiz;
    JournalIngestStatus status = JournalIngestStatus::ready;
    // The backend's reason for `rejected`, the message shown for `failed`.
    std::optional<QString> moderationReason;
    std::optional<qint64> durationMs;
    bool pinned = false;
    // Empty when the user chose none.
    QString label;
    bool locked = false;
    JournalTime createdAt;
    JournalTime updatedAt;
    // What a stored entry holds beyond the keys above (a newer version's fields), in its
    // stored order: written back after them, so that a write by this version loses none.
    Json otherFields = Json::object();

    // "journal-" and the clock's microseconds since the epoch: the id of every new entry.
    static QString newId(const Clock &clock);

    // The local JSON form, tolerant of missing and null values: a missing or unknown kind
    // reads `bibleStudy`, a missing status `ready`, a missing title "Untitled", a missing
    // date 1 January 2000 local (a missing update time the creation time). Throws
    // JsonDecodeError when "id" is no string, or a member holds a value of another type than
    // its own ("durationMs": "1234", "pinned": "true").
    static JournalEntry fromJson(const Json &json);
    // The same from a stored value read as a tape.
    static JournalEntry fromTape(const JsonTapeValue &json);
    // Every key in the order of the fields, an absent value as null, then `otherFields`.
    Json toJson() const;
    // The same object written as compact text.
    void writeJson(JsonTextWriter &writer) const;

    // id, kind, subtitle, passageId and createdAt are always kept. A change left out (or
    // none) keeps the current value, so nothing can be cleared here; updatedAt is never
    // stamped on its own.
    struct Changes
    {
        std::optional<QString> title = std::nullopt;
        std::optional<QString> sourceUrl = std::nullopt;
        std::optional<QString> content = std::nullopt;
        std::optional<QString> transcript = std::nullopt;
        std::optional<QString> timedTranscript = std::nullopt;
        std::optional<QString> references = std::nullopt;
        std::optional<QString> quiz = std::nullopt;
        std::optional<JournalIngestStatus> status = std::nullopt;
        std::optional<QString> moderationReason = std::nullopt;
        std::optional<qint64> durationMs = std::nullopt;
        std::optional<bool> pinned = std::nullopt;
        std::optional<QString> label = std::nullopt;
        std::optional<bool> locked = std::nullopt;
        std::optional<JournalTime> updatedAt = std::nullopt;
    };
    JournalEntry copyWith(const Changes &changes) const;

    // The storage object to play the entry's audio from: `sourceUrl` trimmed; none for a
    // video, or when it is absent or blank. No other kind is told apart.
    std::optional<QString> audioObjectPath() const;

    bool operator==(const JournalEntry &) const = default;
};
