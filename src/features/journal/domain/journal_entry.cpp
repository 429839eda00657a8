/*
 * Converts journal entries and their times between memory and stored JSON. Reading goes through
 * one template for both the Json tree and the tape, and fills gaps with defaults; writing exists
 * twice, as a tree and as a text stream, and the two must produce the same members. Members with
 * unknown keys are kept in otherFields at reading and added again at writing, so a rewrite doesn't
 * lose them. Kinds and statuses pass through constant tables that tie each value to its stored
 * text. Times are microseconds since 1970 with a flag for UTC or local, which decides how they are
 * written.
 */
#include "features/journal/domain/journal_entry.h"

#include "utils/clock.h"
#include "utils/iso_time.h"
#include "utils/json_tape.h"
#include "utils/json_writer.h"

#include <QTimeZone>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace {

// Ties a kind to its stored text and to what is shown for it. The id is part of the stored format:
// after a change to one, entries saved with the old text would read as Bible study.
struct JournalKindRow
{
    JournalEntryKind kind;
    const char *id;
    const char *label;
    const char *icon;
};

// The position of the second row matters, as journalKindRow falls back to it by index. A new kind
// needs a row here, or it would be written under that row's id.
constexpr std::array<JournalKindRow, 6> kJournalKinds{{
    {JournalEntryKind::note, "note", "Note", "edit_note"},
    {JournalEntryKind::bibleStudy, "bible_study", "Bible Study", "search"},
    {JournalEntryKind::recordAudio, "record_audio", "Recording", "mic_none"},
    {JournalEntryKind::uploadAudio, "upload_audio", "Audio", "folder_open"},
    {JournalEntryKind::youtube, "youtube", "Video", "smart_display"},
    {JournalEntryKind::drawing, "drawing", "Drawing", "gesture"},
}};

const JournalKindRow &journalKindRow(JournalEntryKind kind)
{
    for (const JournalKindRow &row : kJournalKinds) {
        if (row.kind == kind) {
            return row;
        }
    }
    // Index 1 is the Bible study row, the same fallback that fromId uses for an unknown text.
    return kJournalKinds[1];
}

constexpr std::array<std::pair<JournalIngestStatus, const char *>, 4> kJournalStatuses{{
    {JournalIngestStatus::processing, "processing"},
    {JournalIngestStatus::ready, "ready"},
    {JournalIngestStatus::rejected, "rejected"},
    {JournalIngestStatus::failed, "failed"},
}};

// Floor division, so that a moment before 1970 keeps its fraction positive.
qint64 journalFloorDiv(qint64 value, qint64 by)
{
    // C++ division rounds toward zero, so -1 / 1000 gives 0. The correction makes it -1, and the
    // caller's remainder becomes -1 + 1000 = 999 instead of -1.
    const qint64 quotient = value / by;
    return (value % by != 0 && (value < 0) != (by < 0)) ? quotient - 1 : quotient;
}

// The machine's zone as Qt reads its rules, kept while TZ stays the same. A conversion
// through Qt::LocalTime asks the C library, which looks at the zone file again every time:
// ten times slower, where a journal reads or writes thousands of dates at once.
const QTimeZone &journalLocalZone()
{
    // Each thread has its own copy, so no lock is needed. The reference returned points to that
    // copy, which a later call on the same thread overwrites when TZ has changed.
    thread_local QByteArray readFor;
    thread_local QTimeZone zone;
    // Needed beside readFor: with TZ unset, the value read equals the empty initial readFor, and
    // the zone would never be loaded.
    thread_local bool read = false;
    const QByteArray tz = qgetenv("TZ");
    if (!read || tz != readFor) {
        zone = QTimeZone::systemTimeZone();
        readFor = tz;
        read = true;
    }
    return zone;
}

// The instant of a local wall time (a time the clocks skip reads as after the gap).
qint64 journalLocalToUtcMs(const QDate &date, const QTime &time)
{
    const QTimeZone &zone = journalLocalZone();
    return (zone.isValid() ? QDateTime(date, time, zone) : QDateTime(date, time, Qt::LocalTime)).toMSecsSinceEpoch();
}

// Seconds east of UTC of local time at the instant.
int journalLocalOffsetAt(qint64 utcMs)
{
    // An invalid zone means Qt could not supply the rules; the slower local-time conversion then
    // stands in, as it does in the opposite direction above.
    const QTimeZone &zone = journalLocalZone();
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(utcMs, Qt::UTC);
    return zone.isValid() ? zone.offsetFromUtc(moment) : moment.toLocalTime().offsetFromUtc();
}

// Writes exactly `width` digits, padded with zeros: 7 in width 2 gives "07". Higher digits are cut
// off, so 12345 in width 4 would give "2345"; toIsoText therefore checks the year first. The value
// must not be negative, and the width at most 10, the size of the buffer.
void appendJournalDigits(QString &text, int value, int width)
{
    char digits[10];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = char('0' + value % 10);
        value /= 10;
    }
    text.append(QLatin1String(digits, width));
}

// Digits at `at`..`at + count` of the text as a number, or -1 when any is no digit.
int journalDigitsAt(QStringView text, qsizetype at, int count)
{
    // A range past the end is answered like a wrong character, so callers can probe a short text
    // without checking its length.
    if (at + count > text.size()) {
        return -1;
    }
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[at + i].unicode();
        if (c < u'0' || c > u'9') {
            return -1;
        }
        value = value * 10 + (c - u'0');
    }
    return value;
}

// "YYYY-MM-DDTHH:MM:SS", an optional fraction, then nothing, "Z" or "+HH:MM": the form
// the journal and the backend write, read without a pattern. None for any other form.
std::optional<JournalTime> journalParseWritten(QStringView text)
{
    const int year = journalDigitsAt(text, 0, 4);
    const int month = journalDigitsAt(text, 5, 2);
    const int day = journalDigitsAt(text, 8, 2);
    const int hour = journalDigitsAt(text, 11, 2);
    const int minute = journalDigitsAt(text, 14, 2);
    const int second = journalDigitsAt(text, 17, 2);
    // The number checks must come before the separators. A second read at 17 and 18 proves that
    // the text has at least 19 characters, and only then may positions 4 to 16 be indexed.
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || text[4] != u'-' || text[7] != u'-' || text[10] != u'T'
        || text[13] != u':' || text[16] != u':') {
        return std::nullopt;
    }
    qsizetype at = 19;
    qint64 fractionUs = 0;
    if (at < text.size() && text[at] == u'.') {
        ++at;
        int digits = 0;
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
            // Digits after the sixth are read past but not counted in, so ".1234567" gives 123456
            // microseconds, cut and not rounded.
            if (digits < 6) {
                fractionUs = fractionUs * 10 + (text[at].unicode() - u'0');
            }
            ++digits;
            ++at;
        }
        if (digits == 0) {
            return std::nullopt;
        }
        // Scales a short fraction to microseconds: ".5" has one digit, so 5 is multiplied by ten
        // five times and becomes 500000.
        for (int i = digits; i < 6; ++i) {
            fractionUs *= 10;
        }
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // Catches numbers that fit the pattern but name no moment, such as 30 February or hour 24.
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    // Without a zone the text is a wall time on this machine, so the same text means another
    // instant on a machine in another zone.
    if (at == text.size()) {
        return JournalTime::localAt(journalLocalToUtcMs(date, time) * 1000 + fractionUs);
    }
    qint64 offsetSeconds = 0;
    if (text[at] == u'Z' && at + 1 == text.size()) {
        offsetSeconds = 0;
    } else if ((text[at] == u'+' || text[at] == u'-') && at + 6 == text.size() && text[at + 3] == u':') {
        const int hours = journalDigitsAt(text, at + 1, 2);
        const int minutes = journalDigitsAt(text, at + 4, 2);
        if (hours < 0 || minutes < 0 || hours > 23 || minutes > 59) {
            return std::nullopt;
        }
        // East of UTC is positive: "+02:00" gives 7200 and "-05:30" gives -19800.
        offsetSeconds = (text[at] == u'-' ? -1 : 1) * (hours * 3600 + minutes * 60);
    } else {
        return std::nullopt;
    }
    // The wall time is first read as if it were UTC and the offset then taken off: 12:00 at
    // "+02:00" becomes 10:00 UTC. The offset itself is not kept, so such a time is written back
    // with "Z".
    const qint64 wallMs = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
    return JournalTime::utcAt((wallMs - offsetSeconds * 1000) * 1000 + fractionUs);
}

// Whether the text names a zone: "Z" at the end, or an offset after the date.
bool journalTextHasZone(const QString &text)
{
    if (text.endsWith(QLatin1Char('Z')) || text.endsWith(QLatin1Char('z'))) {
        return true;
    }
    // Starts after the ten characters of "YYYY-MM-DD", whose hyphens would otherwise pass for the
    // sign of an offset.
    for (qsizetype i = 10; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')) {
            return true;
        }
    }
    return false;
}

std::optional<JournalTime> journalTimeOf(const std::optional<QString> &text)
{
    return text ? JournalTime::parse(*text) : std::nullopt;
}

// The keys this version writes, in the order it writes them.
constexpr std::array<std::string_view, 19> kJournalEntryKeys = {"id", "kind", "title", "subtitle", "passageId", "sourceUrl", "content",
    "transcript", "timedTranscript", "references", "quiz", "status", "moderationReason", "durationMs", "pinned", "label", "locked",
    "createdAt", "updatedAt"};

// The key list must match what toJson and writeJson write. A written key missing from it would be
// collected in otherFields as well, and writeJson would write it twice; a listed key that is not
// written would vanish at the next save.
bool journalKnowsKey(std::string_view key)
{
    return std::find(kJournalEntryKeys.cbegin(), kJournalEntryKeys.cend(), key) != kJournalEntryKeys.cend();
}

// The members of a stored entry this version does not know, in their stored order.
Json journalOtherFields(const Json &json)
{
    Json other = Json::object();
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (!journalKnowsKey(it.key())) {
                other[it.key()] = it.value();
            }
        }
    }
    return other;
}

Json journalOtherFields(const JsonTapeValue &json)
{
    Json other = Json::object();
    if (json.is_object()) {
        for (const auto &[key, value] : json.members()) {
            if (!journalKnowsKey(key)) {
                // Turned into Json here, so that otherFields has one form whichever source the
                // entry was read from.
                other[std::string(key)] = value.toJson();
            }
        }
    }
    return other;
}

// One body for both sources, so they can't drift apart in their defaults; it works for any type
// that JsonRead and journalOtherFields accept. The id is the one member without a default.
template<typename J>
JournalEntry decodeJournalEntry(const J &json)
{
    JournalEntry entry;
    entry.id = JsonRead::requiredString(json, "id");
    entry.kind = JournalEntryKindMeta::fromId(JsonRead::optionalString(json, "kind").value_or(QString()));
    entry.title = JsonRead::optionalString(json, "title").value_or(QStringLiteral("Untitled"));
    entry.subtitle = JsonRead::optionalString(json, "subtitle").value_or(QString());
    entry.passageId = JsonRead::optionalString(json, "passageId");
    entry.sourceUrl = JsonRead::optionalString(json, "sourceUrl");
    entry.content = JsonRead::optionalString(json, "content");
    entry.transcript = JsonRead::optionalString(json, "transcript");
    entry.timedTranscript = JsonRead::optionalString(json, "timedTranscript");
    entry.references = JsonRead::optionalString(json, "references");
    entry.quiz = JsonRead::optionalString(json, "quiz");
    entry.status = JournalIngestStatusMeta::fromId(JsonRead::optionalString(json, "status"));
    entry.moderationReason = JsonRead::optionalString(json, "moderationReason");
    entry.durationMs = JsonRead::optionalTruncatedInt(json, "durationMs");
    entry.pinned = JsonRead::optionalBool(json, "pinned").value_or(false);
    entry.label = JsonRead::optionalString(json, "label").value_or(QString());
    entry.locked = JsonRead::optionalBool(json, "locked").value_or(false);
    // The creation time must be settled first, because a missing or unreadable "updatedAt" takes
    // its value. With neither readable, both become the fallback date.
    const std::optional<JournalTime> created = journalTimeOf(JsonRead::optionalString(json, "createdAt"));
    entry.createdAt = created ? *created : JournalTime::fallback();
    entry.updatedAt = journalTimeOf(JsonRead::optionalString(json, "updatedAt")).value_or(entry.createdAt);
    entry.otherFields = journalOtherFields(json);
    return entry;
}

// An absent text is stored as an explicit null, so the key is present in each written entry.
Json journalTextJson(const std::optional<QString> &text)
{
    return text ? Json(ss(*text)) : Json(nullptr);
}

} // namespace

QString JournalEntryKindMeta::id(JournalEntryKind kind)
{
    return QLatin1String(journalKindRow(kind).id);
}

QString JournalEntryKindMeta::label(JournalEntryKind kind)
{
    return QLatin1String(journalKindRow(kind).label);
}

QString JournalEntryKindMeta::icon(JournalEntryKind kind)
{
    return QLatin1String(journalKindRow(kind).icon);
}

// Only the value is kept, not the text: an entry with an unknown kind is stored as "bible_study"
// once it is written again.
JournalEntryKind JournalEntryKindMeta::fromId(const QString &id)
{
    for (const JournalKindRow &row : kJournalKinds) {
        if (id == QLatin1String(row.id)) {
            return row.kind;
        }
    }
    return JournalEntryKind::bibleStudy;
}

bool JournalEntryKindMeta::hasTranscript(JournalEntryKind kind)
{
    return kind == JournalEntryKind::recordAudio || kind == JournalEntryKind::uploadAudio || kind == JournalEntryKind::youtube;
}

QString JournalIngestStatusMeta::id(JournalIngestStatus status)
{
    for (const auto &[value, name] : kJournalStatuses) {
        if (value == status) {
            return QLatin1String(name);
        }
    }
    return QStringLiteral("ready");
}

// Absent and unknown texts both read as ready, so an entry stored without a status does not appear
// as still processing. The comparison is case-sensitive.
JournalIngestStatus JournalIngestStatusMeta::fromId(const std::optional<QString> &id)
{
    if (id) {
        for (const auto &[value, name] : kJournalStatuses) {
            if (*id == QLatin1String(name)) {
                return value;
            }
        }
    }
    return JournalIngestStatus::ready;
}

JournalTime JournalTime::fallback()
{
    // A fixed date and not the present moment, so an undated entry does not look new at each load.
    return localAt(journalLocalToUtcMs(QDate(2000, 1, 1), QTime(0, 0)) * 1000);
}

JournalTime JournalTime::now(const Clock &clock)
{
    return localAt(clock.nowUs());
}

std::optional<JournalTime> JournalTime::parse(const QString &text)
{
    // The strict reader goes first because it handles the common written form cheaply; IsoTime
    // gets just the texts it refuses.
    if (std::optional<JournalTime> written = journalParseWritten(text)) {
        return written;
    }
    const std::optional<qint64> micros = IsoTime::parseMicros(text);
    if (!micros) {
        return std::nullopt;
    }
    // IsoTime yields only the instant, so the UTC flag is worked out from the text. Trimming
    // matters here: the search looks at the last character and counts positions from the start.
    return JournalTime{*micros, journalTextHasZone(text.trimmed())};
}

QString JournalTime::toIsoText() const
{
    // Splits the value for QDateTime, which holds no more than milliseconds: 1500250 gives 1500 ms
    // and 250 µs, written as "00:00:01.500250Z" when UTC. Floor division keeps the rest between 0
    // and 999 before 1970 too.
    const qint64 ms = journalFloorDiv(micros, 1000);
    const qint64 restUs = micros - ms * 1000;
    // Shifts the instant by the local offset and then reads its fields as UTC, which yields the
    // local wall time without a conversion through Qt::LocalTime.
    const qint64 wallMs = utc ? ms : ms + qint64(journalLocalOffsetAt(ms)) * 1000;
    const QDateTime wall = QDateTime::fromMSecsSinceEpoch(wallMs, Qt::UTC);
    const QDate date = wall.date();
    const QTime time = wall.time();
    if (date.year() < 0 || date.year() > 9999) {
        return wall.toString(Qt::ISODateWithMs);
    }
    QString text;
    // The longest form: 19 characters up to the seconds, a point, six digits of fraction and "Z".
    text.reserve(27);
    appendJournalDigits(text, date.year(), 4);
    text.append(u'-');
    appendJournalDigits(text, date.month(), 2);
    text.append(u'-');
    appendJournalDigits(text, date.day(), 2);
    text.append(u'T');
    appendJournalDigits(text, time.hour(), 2);
    text.append(u':');
    appendJournalDigits(text, time.minute(), 2);
    text.append(u':');
    appendJournalDigits(text, time.second(), 2);
    text.append(u'.');
    appendJournalDigits(text, time.msec(), 3);
    // Whole milliseconds are written with three digits and others with six; journalParseWritten
    // reads either back without loss.
    if (restUs != 0) {
        appendJournalDigits(text, int(restUs), 3);
    }
    // A local time gets no suffix, which is how the reader tells it from UTC.
    if (utc) {
        text.append(u'Z');
    }
    return text;
}

QDateTime JournalTime::toDateTime() const
{
    // Microseconds below a full millisecond are dropped, so this value is no substitute for
    // `micros` when times are compared exactly.
    return QDateTime::fromMSecsSinceEpoch(journalFloorDiv(micros, 1000), utc ? Qt::UTC : Qt::LocalTime);
}

QString JournalEntry::newId(const Clock &clock)
{
    // The number is the clock reading in microseconds, so two calls that see the same reading give
    // equal ids.
    return QStringLiteral("journal-") + QString::number(clock.nowUs());
}

JournalEntry JournalEntry::fromJson(const Json &json)
{
    return decodeJournalEntry(json);
}

JournalEntry JournalEntry::fromTape(const JsonTapeValue &json)
{
    return decodeJournalEntry(json);
}

// Members and their order must stay in step with writeJson and the key list: a new field has to be
// added in all three and in decodeJournalEntry.
Json JournalEntry::toJson() const
{
    Json json = Json::object();
    json["id"] = ss(id);
    json["kind"] = ss(JournalEntryKindMeta::id(kind));
    json["title"] = ss(title);
    json["subtitle"] = ss(subtitle);
    json["passageId"] = journalTextJson(passageId);
    json["sourceUrl"] = journalTextJson(sourceUrl);
    json["content"] = journalTextJson(content);
    json["transcript"] = journalTextJson(transcript);
    json["timedTranscript"] = journalTextJson(timedTranscript);
    json["references"] = journalTextJson(references);
    json["quiz"] = journalTextJson(quiz);
    json["status"] = ss(JournalIngestStatusMeta::id(status));
    json["moderationReason"] = journalTextJson(moderationReason);
    json["durationMs"] = durationMs ? Json(*durationMs) : Json(nullptr);
    json["pinned"] = pinned;
    json["label"] = ss(label);
    json["locked"] = locked;
    json["createdAt"] = ss(createdAt.toIsoText());
    json["updatedAt"] = ss(updatedAt.toIsoText());
    for (auto it = otherFields.begin(); it != otherFields.end(); ++it) {
        // A known member wins over one of the same name in otherFields, so an old leftover can't
        // overwrite a current value.
        if (!json.contains(it.key())) {
            json[it.key()] = it.value();
        }
    }
    return json;
}

void JournalEntry::writeJson(JsonTextWriter &writer) const
{
    writer.beginObject();
    writer.key("id").string(id);
    writer.key("kind").string(JournalEntryKindMeta::id(kind));
    writer.key("title").string(title);
    writer.key("subtitle").string(subtitle);
    writer.key("passageId").string(passageId);
    writer.key("sourceUrl").string(sourceUrl);
    writer.key("content").string(content);
    writer.key("transcript").string(transcript);
    writer.key("timedTranscript").string(timedTranscript);
    writer.key("references").string(references);
    writer.key("quiz").string(quiz);
    writer.key("status").string(JournalIngestStatusMeta::id(status));
    writer.key("moderationReason").string(moderationReason);
    writer.key("durationMs");
    if (durationMs) {
        writer.integer(*durationMs);
    } else {
        writer.null();
    }
    writer.key("pinned").boolean(pinned);
    writer.key("label").string(label);
    writer.key("locked").boolean(locked);
    writer.key("createdAt").string(createdAt.toIsoText());
    writer.key("updatedAt").string(updatedAt.toIsoText());
    for (auto it = otherFields.begin(); it != otherFields.end(); ++it) {
        // The stream can't be asked what it already holds, as the tree in toJson can, so the key
        // list decides. Without this test a known key in otherFields would appear twice in the
        // object.
        if (!journalKnowsKey(it.key())) {
            writer.key(it.key()).raw(QByteArray::fromStdString(it.value().dump()));
        }
    }
    writer.endObject();
}

// An unset change keeps the present value, so an optional field can be replaced here but not
// cleared to none. The update time also stays unless the caller gives one.
JournalEntry JournalEntry::copyWith(const Changes &changes) const
{
    // Starting from a full copy carries over what has no line below, such as the id, the kind, the
    // creation time and otherFields.
    JournalEntry copy = *this;
    copy.title = changes.title.value_or(title);
    copy.sourceUrl = changes.sourceUrl ? changes.sourceUrl : sourceUrl;
    copy.content = changes.content ? changes.content : content;
    copy.transcript = changes.transcript ? changes.transcript : transcript;
    copy.timedTranscript = changes.timedTranscript ? changes.timedTranscript : timedTranscript;
    copy.references = changes.references ? changes.references : references;
    copy.quiz = changes.quiz ? changes.quiz : quiz;
    copy.status = changes.status.value_or(status);
    copy.moderationReason = changes.moderationReason ? changes.moderationReason : moderationReason;
    copy.durationMs = changes.durationMs ? changes.durationMs : durationMs;
    copy.pinned = changes.pinned.value_or(pinned);
    copy.label = changes.label.value_or(label);
    copy.locked = changes.locked.value_or(locked);
    copy.updatedAt = changes.updatedAt.value_or(updatedAt);
    return copy;
}

std::optional<QString> JournalEntry::audioObjectPath() const
{
    // For a video entry sourceUrl holds the link to the video, not the path of a stored recording.
    if (kind == JournalEntryKind::youtube || !sourceUrl) {
        return std::nullopt;
    }
    QString path = sourceUrl->trimmed();
    // A source of nothing but spaces counts as absent, so a path that is returned is never empty.
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}
